/*
 * Turns an item into a page file and a row of the tab-separated list. Each save reads the list
 * anew, settles whether a row is replaced, takes a free page name, and then writes the page before
 * the list. Only m_syntax_count lasts from one save to the next.
 */
#include "client/notebook/syntax_notebook.h"

#include "client/app/string_tools.h"
#include "client/app/text_files.h"
#include "client/notebook/notebook_list.h"
#include "platform/core/files.h"
#include "platform/widgets/message_box.h"

// Calling an empty std::function throws, so the current time takes the place of a missing clock.
syntax_notebook::syntax_notebook(QString folder, QString template_file, Clock clock)
    : m_folder(std::move(folder)), m_template(std::move(template_file)),
      m_clock(clock ? std::move(clock) : Clock([] { return QDateTime::currentDateTime(); })) {}

QString syntax_notebook::new_page_name() {
    // The stamp is taken once, and the loop varies only the number: if 2612150908071.html exists,
    // 2612150908072.html is tried next.
    const QString stamp = m_clock().toString(QStringLiteral("yyMMddHHmmss"));
    QString name;
    do
        name = stamp + QString::number(++m_syntax_count) + QStringLiteral(".html");
    while (file_exists(m_folder + name) || directory_exists(m_folder + name));
    return name;
}

int syntax_notebook::save(const notebook_item& item, const notebook_messages& messages) {
    platform::DataTable list = make_notebook_list();
    // Without a notebook folder (no user) there is nowhere to save.
    if (m_folder.isEmpty() || !read_notebook_list(list_file(), list) || !file_exists(m_template)) {
        message_box(messages.hint, messages.failing);
        return 1;
    }
    // Compared in the form the list stores: a text with a tab finds the row that holds a space in
    // its place.
    const QString chinese = notebook_field(item.chinese);
    // Plain equality: the Chinese text may hold any character.
    const long replaced = list.find(
        [&](const platform::DataTable::Row& row) { return row[0].value_or(QString()) == chinese; },
        1, list.row_count());
    // Any answer but 1 leaves before a name is taken or a file written.
    if (replaced > 0 && message_box(messages.hint, messages.replace, MessageIcon::Question,
                                    MessageButtons::YesNo) != 1)
        return 0;

    const QString page_text =
        string_replace(filereadtxt(m_template), QStringLiteral("#savedata#"), item.html);
    const QString page = new_page_name();
    if (filewritetxt(m_folder + page, page_text) != 1) {
        message_box(messages.hint, messages.failing);
        return 1;
    }
    long target = replaced;
    QString old_page;
    if (target > 0) {
        // Kept before the row is changed, since set_item overwrites the only record of the old
        // page.
        old_page = list.text(target, QStringLiteral("mhtmlfile"));
    } else {
        // Four tabs make a row of five empty fields, which lands at the end.
        list.import_text(QString(4, u'\t'));
        target = list.row_count();
    }
    list.set_item(target, QStringLiteral("mchinese"), chinese);
    list.set_item(target, QStringLiteral("mversion"), notebook_field(item.version));
    list.set_item(target, QStringLiteral("mhtmlfile"), page);
    list.set_item(target, QStringLiteral("mtype"), QStringLiteral("0"));

    if (!write_file_atomically(list_file(), notebook_list_bytes(list))) {
        // No row names the new page, so it would stay behind as a stray file.
        file_delete(m_folder + page);
        message_box(messages.hint, messages.failing);
        return 1;
    }
    // The old name is text from the list and may point elsewhere: a row naming "../a.html" is
    // replaced, but that file stays.
    if (!old_page.isEmpty() && old_page != page && is_notebook_page_name(old_page))
        file_delete(m_folder + old_page);
    message_box(messages.hint, messages.finished);
    return 1;
}
