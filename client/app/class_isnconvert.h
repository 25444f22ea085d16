#pragma once

#include "client/app/conversion_phrases.h"

#include <QString>
#include <memory>

// Simplified/traditional conversion by the pair table of
// Resource/dictionary/gb2big5.ini, one character at a time where no phrase of
// the phrase table beside it starts: there the longest phrase converts as a
// whole. Each instance reads its own copy of the pair table; the phrase table
// is read at the first conversion and shared.
class class_isnconvert {
  public:
    int initialize();
    QString tobig5(const QString& str) const;
    QString tojianti(const QString& str) const;

  private:
    QString convert(const QString& str, const QString& from, const QString& to,
                    conversion_phrases::direction way) const;

    bool m_isinitialize = false;
    QString m_jt; // simplified characters
    QString m_ft; // traditional characters, position by position
    QString m_phrase_file;
    // Read by the first conversion; an instance serves one thread at a time.
    mutable std::shared_ptr<const conversion_phrases> m_phrases;
};
