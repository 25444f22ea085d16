// Makes a course from its source: every lesson folder in the work folder,
// every lesson's pack and every material's lesson list in the application
// folder's "packs" folder, and, for one user of the application folder, the
// lesson lists and the named lessons installed as a download would leave
// them. The new words' movies are drawn from the stroke data's files.
//
// Usage: course <source> <stroke data folder> <application folder> <work folder>
//               <user id> <lesson id>...

#include "tools/course/course_writer.h"
#include "tools/course/lesson_files.h"
#include "tools/course/lesson_pack.h"
#include "tools/course/voice_export.h"
#include "tools/movies/text_movie.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <cstdio>

namespace {

int fail(const QString& why) {
    std::fprintf(stderr, "course: %s\n", qPrintable(why));
    return 1;
}

QString folder_argument(const char* argument) {
    return QDir(QString::fromLocal8Bit(argument)).absolutePath() + u'/';
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 6) {
        std::fprintf(stderr, "usage: course <source> <stroke data folder> <application folder> "
                             "<work folder> <user id> <lesson id>...\n");
        return 2;
    }
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QString stroke_data = folder_argument(argv[2]);
    const QString app_folder = folder_argument(argv[3]);
    const QString work = folder_argument(argv[4]);
    const QString packs = app_folder + QStringLiteral("packs/");
    const QString user =
        app_folder + QStringLiteral("users/") + QString::fromLocal8Bit(argv[5]) + u'/';
    QStringList installed;
    for (int i = 6; i < argc; ++i)
        installed.append(QString::fromLocal8Bit(argv[i]));

    QFile source(QString::fromLocal8Bit(argv[1]));
    if (!source.open(QIODevice::ReadOnly))
        return fail(QStringLiteral("cannot read ") + source.fileName());
    QString error;
    const auto course = course::read_course(QString::fromUtf8(source.readAll()), &error);
    if (!course)
        return fail(source.fileName() + QStringLiteral(": ") + error);

    course::VoiceExport voice(app_folder);
    if (!voice.problem().isEmpty())
        return fail(voice.problem());
    const course::Say say = [&voice](const QString& wave, const QString& text) {
        return voice.say(wave, text);
    };
    const course::Animate animate = [&stroke_data](const QString& text) {
        return movies::text_movie(text, stroke_data, true);
    };
    if (!QDir().mkpath(packs) || !QDir().mkpath(user))
        return fail(QStringLiteral("cannot make ") + packs + QStringLiteral(" or ") + user);
    for (const course::Material& material : course->materials) {
        const QByteArray list = course::material_list(*course, material);
        const QString list_name = material.id + QStringLiteral(".vxmi");
        if (!course::write_file(packs + list_name, list) ||
            !course::write_file(user + list_name, list))
            return fail(QStringLiteral("cannot write the list ") + list_name);
        for (const course::Lesson& lesson : material.lessons) {
            const QString folder = work + lesson.id + u'/';
            error = course::write_lesson_folder(*course, material, lesson, folder, say, animate);
            if (!error.isEmpty())
                return fail(error);
            if (!course::write_pack(folder, packs + lesson.id + QStringLiteral(".vxp")))
                return fail(QStringLiteral("cannot pack ") + lesson.id);
            if (installed.removeAll(lesson.id) &&
                !course::copy_folder(folder, user + lesson.id + u'/'))
                return fail(QStringLiteral("cannot install ") + lesson.id);
        }
    }
    if (!installed.isEmpty())
        return fail(QStringLiteral("no lesson ") + installed.join(QStringLiteral(", ")));
    return 0;
}
