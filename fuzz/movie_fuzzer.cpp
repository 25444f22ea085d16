// The movies the animation players load: any bytes either load or are
// refused; a loaded movie keeps no more frames than its header counts, and
// every frame draws.
// Input: the movie file's bytes.
#include "fuzz/scratch_folder.h"
#include "platform/widgets/movie_format.h"
#include "platform/widgets/movie_painting.h"

#include <QImage>
#include <QPainter>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::optional<platform::Movie> movie = platform::parse_movie(input_bytes(data, size));
    if (!movie)
        return 0;
    require(movie->frame_count >= 0 &&
            movie->frames.size() <= static_cast<std::size_t>(movie->frame_count));
    QImage image(16, 16, QImage::Format_RGB32);
    QPainter painter(&image);
    for (const int frame : {0, movie->frame_count - 1, movie->frame_count})
        platform::draw_movie_frame(painter, *movie, frame, QRectF(0, 0, 16, 16), QColor());
    return 0;
}
