// Writes the animation resources into the application folder: the
// stroke-order and word-animation archives with their index files, named by
// section Resource of Morivanta.ini, and the side panel's start movie.
//
//   movies <course source> <hanzi-writer-data folder> <Morivanta.ini> <application folder>

#include "platform/profile.h"
#include "tools/course/course_source.h"
#include "tools/course/lesson_pack.h"
#include "tools/movies/movie_set.h"
#include "tools/movies/stroke_movie.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <cstdio>
#include <map>

namespace {

using CharacterStrokes = std::map<QString, std::vector<movies::Stroke>>;

QByteArray read_file(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool write_file(const QString& path, const QByteArray& bytes) {
    QSaveFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit();
}

// The strokes of each character the data holds; the others get no movie.
CharacterStrokes read_strokes(const QStringList& characters, const QString& data_folder) {
    CharacterStrokes strokes;
    for (const QString& character : characters) {
        auto read = movies::read_character_strokes(
            read_file(data_folder + character + QStringLiteral(".json")));
        if (read)
            strokes[character] = std::move(*read);
        else
            std::fprintf(stderr, "movies: no stroke data for %s\n", qUtf8Printable(character));
    }
    return strokes;
}

// The movie of a text whose every character has strokes, else nothing.
std::optional<QByteArray> text_movie(const QString& text, const CharacterStrokes& strokes,
                                     bool compressed) {
    std::vector<std::vector<movies::Stroke>> characters;
    for (const char32_t code : text.toUcs4()) {
        const auto found = strokes.find(QString::fromUcs4(&code, 1));
        if (found == strokes.end())
            return std::nullopt;
        characters.push_back(found->second);
    }
    if (characters.empty())
        return std::nullopt;
    return movies::stroke_movie(characters, compressed);
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 5) {
        std::fprintf(stderr, "usage: movies <course source> <stroke data folder> <Morivanta.ini> "
                             "<application folder>\n");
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
    const auto setting = [&](const char* key) {
        return read_profile_string(args[3], QStringLiteral("Resource"), QLatin1String(key),
                                   QString());
    };
    const QString dictionary = args[4] + QStringLiteral("/Resource/dictionary/");
    const QString help = args[4] + QStringLiteral("/Resource/help/");
    if (!QDir().mkpath(dictionary) || !QDir().mkpath(help))
        return 1;

    const movies::MovieTexts texts = movies::course_texts(*course);
    const CharacterStrokes strokes = read_strokes(texts.characters, data_folder);

    QStringList characters;
    course::ZipEntries stroke_entries;
    for (const QString& character : texts.characters)
        if (const auto movie = text_movie(character, strokes, true)) {
            characters.append(character);
            stroke_entries.emplace_back(movies::stroke_entry_name(character), *movie);
        }
    QStringList words;
    course::ZipEntries word_entries;
    for (const QString& word : texts.words)
        if (const auto movie = text_movie(word, strokes, true)) {
            words.append(word);
            word_entries.emplace_back(QStringLiteral("%1.swf").arg(words.size()), *movie);
        }
    const std::optional<QByteArray> start = text_movie(movies::start_word, strokes, false);

    const bool written =
        start && course::write_zip(dictionary + setting("writefile"), stroke_entries) &&
        course::write_zip(dictionary + setting("Moviefile"), word_entries) &&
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
