#include "client/newwords/own_recordings.h"

#include "client/app/text_files.h"
#include "client/lesson_files/lesson_files.h"
#include "platform/core/profile.h"
#include "platform/core/string_functions.h"
#include "platform/core/user_folder_names.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

namespace {

constexpr char section[] = "SELFSOUNDFILE";

QString index_file(const QString& lessondir) {
    return lessondir + QLatin1String(user_folder_names::own_recordings_list);
}

// The path of a name that the index may hold; empty for any other.
QString stored_recording(const QString& lessondir, const QString& name) {
    static const QRegularExpression& form =
        *new QRegularExpression(QStringLiteral(R"(^_self_newword[\\/][^\\/]+\.wav$)"),
                                QRegularExpression::CaseInsensitiveOption);
    return form.match(name).hasMatch() ? lesson_file(lessondir, name) : QString();
}

} // namespace

own_recordings::own_recordings(Clock clock)
    : m_clock(clock ? std::move(clock) : [] { return QDateTime::currentDateTime(); }) {}

QString own_recordings::recording_of(const QString& lessondir, const QString& wordid) {
    QDir().mkpath(lessondir + QLatin1String(user_folder_names::own_recordings));
    const QString index = index_file(lessondir);
    const QString key = without_blanks(wordid).toString();
    if (!QFileInfo::exists(index))
        filewritetxt(index, QString());
    if (const QString stored =
            stored_recording(lessondir, read_profile_string(index, section, key, QString()));
        !stored.isEmpty())
        return stored;
    const QString name = new_name(lessondir);
    // An id the index cannot hold as a key keeps its name for this opening only.
    write_profile_string(index, section, key, name);
    return stored_recording(lessondir, name);
}

// Never the name of a file already there, also within one second.
QString own_recordings::new_name(const QString& lessondir) {
    const QString stamp = m_clock().toString(QStringLiteral("yyMMddhhmmss"));
    QString name;
    do {
        ++m_count;
        name = QStringLiteral("_self_newword\\nws_") + stamp + QString::number(m_count) +
               QStringLiteral(".wav");
    } while (QFileInfo::exists(lesson_file(lessondir, name)));
    return name;
}
