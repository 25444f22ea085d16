#pragma once

#include <QString>

// Simplified/traditional conversion, one character at a time, by the pair
// table of Resource/dictionary/gb2big5.ini. Each instance reads its own copy.
class class_isnconvert {
  public:
    int initialize();
    QString tobig5(const QString& str) const;
    QString tojianti(const QString& str) const;

  private:
    static QString convert(const QString& str, const QString& from, const QString& to);

    bool m_isinitialize = false;
    QString m_jt; // simplified characters
    QString m_ft; // traditional characters, position by position
};
