#pragma once

// The stroke-order movie of a text, drawn from the stroke data's files.

#include <QByteArray>
#include <QString>
#include <optional>

namespace movies {

// The movie of `text` when every character of it has a file
// "<character>.json" in `data_folder` (ending in "/"), else nothing.
std::optional<QByteArray> text_movie(const QString& text, const QString& data_folder,
                                     bool compressed);

} // namespace movies
