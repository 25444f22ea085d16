#pragma once

#include <QDateTime>
#include <QString>
#include <functional>

// One item a page offers for the notebook: the "chinese" and "version"
// attributes of the item element (a missing one is the empty text) and its
// outer HTML.
struct notebook_item {
    QString chinese;
    QString version;
    QString html;
};

// The texts of the save's boxes, in the language of the window that saves.
struct notebook_messages {
    QString hint;     // the title of every box
    QString replace;  // asks whether an item of the same Chinese text is replaced
    QString finished; // the item is saved
    QString failing;  // nothing was saved
};

// Saving into the learner's syntax notebook, for every window that saves
// (the syntax exercise, the new-words book). The item becomes a page of its
// own, "save_template.html" with "#savedata#" replaced by the item's HTML,
// and a row of the list. The notebook is never left damaged: a list that
// cannot be read stops the save before anything is written; the page is
// written first, the list then replaced whole, and only after that the
// replaced row's old page is deleted.
class syntax_notebook {
  public:
    using Clock = std::function<QDateTime()>;

    // `folder` is the notebook folder, ending in "/"; `template_file` the
    // page template. The clock gives the page names' stamp (the current
    // time unless a test gives its own).
    syntax_notebook(QString folder, QString template_file, Clock clock = {});

    // Saves the item, asking before it replaces the first row of the same
    // Chinese text. 0 when the learner declined, 1 otherwise: saved, or a
    // failure the learner was told of (no notebook folder, a list that
    // cannot be read, no template, a page or list that cannot be written),
    // which leaves the notebook as it was.
    int save(const notebook_item& item, const notebook_messages& messages);

    QString list_file() const { return m_folder + QStringLiteral("syntaxlist.txt"); }

    // Raised for every page name a save takes; a page name is the stamp
    // "yymmddhhmmss" and this number, and never reuses a file's name.
    int m_syntax_count = 0;

  private:
    QString new_page_name();

    const QString m_folder;
    const QString m_template;
    const Clock m_clock;
};
