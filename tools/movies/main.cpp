// Writes the animation resources into the application folder: a stroke-order
// movie for every character of the stroke data and a word movie for every
// word of the sample course, the two archives with their index files, named
// by section Resource of Morivanta.ini, and the side panel's start movie.
// The movies are drawn on all cores the process may use; the files come out
// the same whatever their number.
//
//   movies <course source> <hanzi-writer-data folder> <lexicon> <Morivanta.ini>
//          <application folder>

#include "platform/core/profile.h"
#include "tools/course/course_source.h"
#include "tools/course/lesson_pack.h"
#include "tools/movies/movie_set.h"
#include "tools/movies/parallel_map.h"
#include "tools/movies/stroke_movie.h"
#include "tools/movies/text_movie.h"
#include "tools/movies/word_cutting.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <algorithm>
#include <cstdio>

namespace {

QByteArray read_file(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool write_file(const QString& path, const QByteArray& bytes) {
    QSaveFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit();
}

// The characters the data has a file for, "<character>.json", in code point
// order.
QStringList data_characters(const QString& data_folder) {
    std::vector<char32_t> codes;
    for (const QString& name :
         QDir(data_folder).entryList({QStringLiteral("*.json")}, QDir::Files)) {
        const QList<uint> base = name.chopped(5).toUcs4();
        if (base.size() == 1)
            codes.push_back(base.front());
    }
    std::sort(codes.begin(), codes.end());
    QStringList characters;
    for (const char32_t code : codes)
        characters.append(QString::fromUcs4(&code, 1));
    return characters;
}

// The texts that have a movie, and their archive's entries, made in parallel
// and kept in the texts' order; `entry_name` names a text's entry by its
// text and its place among those that have one.
template <typename EntryName>
std::pair<QStringList, course::ZipEntries>
movies_of(const QStringList& texts, const QString& data_folder, const EntryName& entry_name) {
    const std::vector<std::optional<QByteArray>> made =
        movies::parallel_map<std::optional<QByteArray>>(
            static_cast<std::size_t>(texts.size()), [&](std::size_t i) {
                return movies::text_movie(texts[qsizetype(i)], data_folder, true);
            });
    QStringList kept;
    course::ZipEntries entries;
    for (qsizetype i = 0; i < texts.size(); ++i) {
        if (!made[std::size_t(i)]) {
            std::fprintf(stderr, "movies: no stroke data for %s\n", qUtf8Printable(texts[i]));
            continue;
        }
        kept.append(texts[i]);
        entries.emplace_back(entry_name(texts[i], kept.size()), *made[std::size_t(i)]);
    }
    return {kept, entries};
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 6) {
        std::fprintf(stderr, "usage: movies <course source> <stroke data folder> <lexicon> "
                             "<Morivanta.ini> <application folder>\n");
        return 2;
    }
    QString error;
    const std::optional<course::Course> course =
        course::read_course(QString::fromUtf8(read_file(args[1])), &error);
    if (!course) {
        std::fprintf(stderr, "movies: %s\n", qUtf8Printable(error));
        return 1;
    }
    const QString data_folder = args[2] + QLatin1Char('/');
    const QSet<QString> lexicon = movies::lexicon_words(read_file(args[3]));
    if (lexicon.isEmpty()) {
        std::fprintf(stderr, "movies: no words in %s\n", qUtf8Printable(args[3]));
        return 1;
    }
    const auto setting = [&](const char* key) {
        return read_profile_string(args[4], QStringLiteral("Resource"), QLatin1String(key),
                                   QString());
    };
    const QString dictionary = args[5] + QStringLiteral("/Resource/dictionary/");
    const QString help = args[5] + QStringLiteral("/Resource/help/");
    if (!QDir().mkpath(dictionary) || !QDir().mkpath(help))
        return 1;

    const auto [characters, stroke_entries] = movies_of(
        data_characters(data_folder), data_folder,
        [](const QString& character, qsizetype) { return movies::stroke_entry_name(character); });
    const auto [words, word_entries] =
        movies_of(movies::course_words(*course, lexicon), data_folder,
                  [](const QString&, qsizetype id) { return QStringLiteral("%1.swf").arg(id); });
    const std::optional<QByteArray> start =
        movies::text_movie(movies::start_word, data_folder, false);

    const bool written =
        start &&
        course::write_zip(dictionary + setting("writefile"), stroke_entries,
                          course::ZipMethod::store) &&
        course::write_zip(dictionary + setting("Moviefile"), word_entries,
                          course::ZipMethod::store) &&
        write_file(dictionary + setting("writezkfile"),
                   movies::stroke_index(characters).toUtf8()) &&
        write_file(dictionary + setting("moviezkfile"), movies::word_index(words).toUtf8()) &&
        write_file(help + QStringLiteral("stdy_flash.swf"), *start);
    if (!written) {
        std::fprintf(stderr, "movies: the animation resources could not be written\n");
        return 1;
    }
    return 0;
}
