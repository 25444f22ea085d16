/*
 * Turns folders and lesson-list text into the lists shown to the user. Both folder listings go
 * through one helper and so share its rules on hidden entries, links and order. LessonNames
 * gathers rows through add_list, and getitemname searches only what has been added so far.
 */
#include "installer/delivery_listing.h"

#include "download/downloader_text/downloader_text.h"
#include "platform/core/data_table.h"

#include <QDir>
#include <algorithm>

namespace {

QStringList entries(const QString& folder, QDir::Filters kind) {
    // Symbolic links are skipped, and a folder that does not exist gives an empty list rather than
    // an error.
    return QDir(folder).entryList(kind | QDir::Hidden | QDir::NoDotAndDotDot | QDir::NoSymLinks,
                                  QDir::Name);
}

} // namespace

QStringList local_user_ids(const QString& users_folder) {
    return entries(users_folder, QDir::Dirs);
}

DeliveryFiles list_delivery_folder(const QString& folder) {
    DeliveryFiles files;
    for (const QString& name : entries(folder, QDir::Files)) {
        if (getfileexp(name).toLower() == QStringLiteral(".vxp"))
            files.vxpfilelist += name;
        else
            files.otherfilelist += name;
    }
    return files;
}

QString getfilename(const QString& filename) {
    const qsizetype dot = filename.lastIndexOf(u'.');
    return dot < 0 ? filename : filename.left(dot);
}

void LessonNames::add_list(const QString& text) {
    platform::DataTable dw_2{{"id", "name", "pid", "orderid"}};
    dw_2.import_text(text);
    const QString material = dw_2.text(2, QStringLiteral("name"));
    for (long row = 3; row <= dw_2.row_count(); ++row)
        dw_1.push_back({dw_2.text(row, QStringLiteral("id")),
                        material + QStringLiteral("-->") + dw_2.text(row, QStringLiteral("name"))});
}

QString LessonNames::getitemname(const QString& iid) const {
    // Searches from the front, so when two lists share an id, the row added first wins.
    const auto found = std::find_if(dw_1.begin(), dw_1.end(),
                                    [&](const Lesson& lesson) { return lesson.id == iid; });
    return found != dw_1.end() ? found->name : iid;
}
