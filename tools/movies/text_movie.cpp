/*
 * Reads the strokes of each character from its own file and passes them to stroke_movie in text
 * order. One character whose file cannot be opened or parsed means no movie at all, not one with a
 * gap.
 */
#include "tools/movies/text_movie.h"

#include "tools/movies/character_strokes.h"
#include "tools/movies/stroke_movie.h"

#include <QFile>
#include <vector>

namespace movies {

std::optional<QByteArray> text_movie(const QString& text, const QString& data_folder,
                                     bool compressed) {
    std::vector<std::vector<Stroke>> characters;
    for (const char32_t code : text.toUcs4()) {
        QFile file(data_folder + QString::fromUcs4(&code, 1) + QStringLiteral(".json"));
        if (!file.open(QIODevice::ReadOnly))
            return std::nullopt;
        auto strokes = read_character_strokes(file.readAll());
        if (!strokes)
            return std::nullopt;
        characters.push_back(std::move(*strokes));
    }
    // An empty text would otherwise give a stage of width 0.
    if (characters.empty())
        return std::nullopt;
    return stroke_movie(characters, compressed);
}

} // namespace movies
