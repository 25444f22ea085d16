/*
 * Checks the player and its parser on movies generated in memory, at three levels: the parsed
 * data, frames painted into an image, and the live widget with its timer. Most tests pass the
 * player a clock that moves only when told, so the expected frames are exact numbers. Tests that
 * wait for a tick or a paint still need the event loop, as the repaint timer runs in real time
 * whatever the clock says. Two movies serve them all: a drawn character at twelve frames a second
 * and a plain square with three frames.
 */
#include "platform/testing/event_wait.h"
#include "platform/widgets/movie_painting.h"
#include "platform/widgets/movie_player.h"
#include "tools/movies/character_strokes.h"
#include "tools/movies/stroke_movie.h"

#include <QFile>
#include <QImage>
#include <QPainterPath>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

using platform::MoviePlayer;

// 十: two strokes, a horizontal one and a vertical one crossing it.
std::vector<movies::Stroke> ten_strokes() {
    QFile file(QStringLiteral(STROKE_DATA_DIR "十.json"));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    const auto strokes = movies::read_character_strokes(file.readAll());
    EXPECT_TRUE(strokes && strokes->size() == 2);
    return strokes.value_or(std::vector<movies::Stroke>{});
}

QByteArray ten_movie(bool compressed) {
    return movies::stroke_movie({ten_strokes()}, compressed);
}

// The count for two strokes, taken from the generator so that the tests follow a change of its
// timing.
const int ten_frames = movies::stroke_movie_frames(2);

// A clock the test moves.
struct StepClock {
    // Starts away from 0, so that a player that ignored its start time would show a wrong frame.
    qint64 now = 1000;
    platform::MovieClock clock() {
        // The function refers to this object, which must outlive the player; the tests declare it
        // first for that reason.
        return [this] { return now; };
    }
};

// Three frames of a 20 by 10 pixel stage: a red square placed at the left,
// moved to the right, then removed.
QByteArray moving_square(const std::function<void(movies::MovieWriter&)>& extra = {}) {
    movies::MovieWriter movie(QSize(20, 10), 10);
    movie.background(Qt::white);
    // Shape coordinates are twips: 200 of them are 10 pixels, so the square fills one half of the
    // stage.
    const int square = movie.define_shape({QColor(Qt::red),
                                           std::nullopt,
                                           {{QPoint(0, 0),
                                             {{std::nullopt, QPoint(200, 0)},
                                              {std::nullopt, QPoint(200, 200)},
                                              {std::nullopt, QPoint(0, 200)},
                                              {std::nullopt, QPoint(0, 0)}}}}});
    movie.place(1, square);
    // Extra tags go in before the first frame is shown, so a reader that lost its place in them
    // would miss the frames that follow.
    if (extra)
        extra(movie);
    movie.show_frame();
    // 200 twips move the square by its own width, into the right half.
    movie.move(1, QTransform::fromTranslate(200, 0));
    movie.show_frame();
    movie.remove(1);
    movie.show_frame();
    return movie.finish(false);
}

// `bytes` with the header's file length set to `length`.
QByteArray with_length(QByteArray bytes, qsizetype length) {
    // The length is stored from byte 4 on, lowest byte first: 300 becomes 0x2c, 0x01, 0, 0.
    for (int i = 0; i < 4; ++i)
        bytes[4 + i] = static_cast<char>((length >> (8 * i)) & 0xff);
    return bytes;
}

QImage render(const platform::Movie& movie, int frame, QSize size) {
    QImage image(size, QImage::Format_RGB32);
    QPainter painter(&image);
    // The image starts with undefined pixels, but the target covers it whole and gets filled
    // first. The invalid colour makes the movie's own background show.
    platform::draw_movie_frame(painter, movie, frame, QRectF(QPointF(0, 0), size), QColor());
    return image;
}

// Allows less than 40 of 255 in each channel, for pixels that antialiasing has blended a little.
bool near(QColor a, QColor b) {
    return std::abs(a.red() - b.red()) < 40 && std::abs(a.green() - b.green()) < 40 &&
           std::abs(a.blue() - b.blue()) < 40;
}

TEST(MoviePlayer, PlaysAGeneratedStrokeMovieWhetherCompressedOrNot) {
    for (const bool compressed : {false, true}) {
        SCOPED_TRACE(compressed ? "CWS" : "FWS");
        const QByteArray bytes = ten_movie(compressed);
        EXPECT_EQ(bytes.left(3), compressed ? QByteArray("CWS") : QByteArray("FWS"));
        StepClock time;
        MoviePlayer player(nullptr, time.clock());
        ASSERT_TRUE(player.load_movie_bytes(bytes));
        EXPECT_EQ(player.total_frames(), ten_frames);
        EXPECT_TRUE(player.is_playing());
        EXPECT_EQ(player.current_frame(), 0);
        // No colour was set on the player, so this one comes from the movie's background tag.
        EXPECT_EQ(player.background_color(), QColor(Qt::white));
    }
}

TEST(MoviePlayer, TheCurrentFrameFollowsTheClockAndStartsAgainAtTheEnd) {
    StepClock time;
    MoviePlayer player(nullptr, time.clock());
    ASSERT_TRUE(player.load_movie_bytes(ten_movie(true)));
    // 999 ms give 11.988 frames, one millisecond short of the twelfth.
    time.now += 999; // twelve frames a second
    EXPECT_EQ(player.current_frame(), 11);
    time.now += 1;
    EXPECT_EQ(player.current_frame(), 12);
    // This many milliseconds play 12 * ten_frames frames, a whole number of rounds, so the frame
    // has to be the same as before.
    time.now += 1000 * ten_frames; // twelve times round
    EXPECT_EQ(player.current_frame(), 12);
    EXPECT_TRUE(player.is_playing());
}

TEST(MoviePlayer, StopHoldsTheFrameAndPlayGoesOnFromIt) {
    StepClock time;
    MoviePlayer player(nullptr, time.clock());
    ASSERT_TRUE(player.load_movie_bytes(ten_movie(false)));
    // Half a second is 6 frames.
    time.now += 500;
    player.stop();
    EXPECT_FALSE(player.is_playing());
    // Time that passes while the movie stands still must not count once it plays again.
    time.now += 5000;
    EXPECT_EQ(player.current_frame(), 6);
    player.play();
    // A quarter of a second is 3 frames, counted from the 6 held: 9.
    time.now += 250;
    EXPECT_EQ(player.current_frame(), 9);
}

TEST(MoviePlayer, GotoFrameShowsThatFrameAndAPlayingMoviePlaysOnFromThere) {
    StepClock time;
    MoviePlayer player(nullptr, time.clock());
    ASSERT_TRUE(player.load_movie_bytes(ten_movie(false)));
    player.goto_frame(10);
    EXPECT_EQ(player.current_frame(), 10);
    // 3 frames on from the one set, not from the start of the movie.
    time.now += 250;
    EXPECT_EQ(player.current_frame(), 13);
    player.stop();
    // Frames outside the movie are cut to its last and first, and setting one does not start a
    // stopped movie.
    player.goto_frame(ten_frames + 5);
    EXPECT_EQ(player.current_frame(), ten_frames - 1);
    player.goto_frame(-3);
    EXPECT_EQ(player.current_frame(), 0);
    EXPECT_FALSE(player.is_playing());
}

TEST(MoviePlayer, WithoutLoopingTheMovieEndsOnItsLastFrame) {
    StepClock time;
    MoviePlayer player(nullptr, time.clock());
    // Set on an empty player: loading leaves the looping mode as it is.
    player.set_looping(false);
    ASSERT_TRUE(player.load_movie_bytes(ten_movie(false)));
    // Long enough for twelve rounds, so a player that still looped would be back at frame 0.
    time.now += 1000 * ten_frames;
    EXPECT_EQ(player.current_frame(), ten_frames - 1);
    EXPECT_FALSE(player.is_playing());
}

// Whatever moves the frame otherwise than playing on, or ends the play, is
// said, so that a slider that follows the movie need not ask meanwhile;
// a movie without looping says so as its player finds it at its end.
TEST(MoviePlayer, SaysWhenItStartsStopsEndsOrIsSetToAFrame) {
    StepClock time;
    MoviePlayer player(nullptr, time.clock());
    player.set_looping(false);
    QSignalSpy changes(&player, &MoviePlayer::state_changed);
    ASSERT_TRUE(player.load_movie_bytes(ten_movie(false)));
    // Loading says so once, through play(); setting the first frame on the way emits nothing.
    EXPECT_EQ(changes.count(), 1);
    player.goto_frame(3);
    player.stop();
    player.play();
    // One signal each for the frame set, the stop and the new start.
    EXPECT_EQ(changes.count(), 4);
    time.now += 1000 * ten_frames;
    // The end is noticed by the repaint timer's next tick, so the event loop has to run before the
    // fifth signal comes. That tick also stops the timer, which keeps the count still for the
    // check after the failed load.
    EXPECT_TRUE(testing_support::wait_for([&] { return changes.count() == 5; }));
    EXPECT_FALSE(player.is_playing());
    EXPECT_FALSE(player.load_movie_bytes("not a movie"));
    EXPECT_EQ(changes.count(), 6);
}

TEST(MoviePlayer, ReadsTheFileWholeSoTheCallerMayDeleteItAtOnce) {
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("u5341.swf"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(ten_movie(true));
    file.close();
    MoviePlayer player;
    ASSERT_TRUE(player.load_movie(path));
    ASSERT_TRUE(QFile::remove(path));
    EXPECT_EQ(player.total_frames(), ten_frames);
    // The file is gone, so opening it fails and the empty bytes are refused, which also clears the
    // movie loaded before.
    EXPECT_FALSE(player.load_movie(path));
    EXPECT_EQ(player.total_frames(), 0);
    EXPECT_FALSE(player.is_playing());
}

TEST(MoviePlayer, TagsOutsideTheSubsetAreSkippedAndTheRestPlays) {
    const QByteArray movie = moving_square([](movies::MovieWriter& writer) {
        writer.tag(12, QByteArray("\x96\x02\x00\x07\x00\x00", 6)); // a script, never run
        // 300 bytes do not fit the short form, which ends at 62, so the 32-bit length gets read.
        writer.tag(56, QByteArray(300, 'x'));                      // long form
        // The code needs the full ten bits, and the tag has no body at all.
        writer.tag(1000, QByteArray());
    });
    const std::optional<platform::Movie> parsed = platform::parse_movie(movie);
    ASSERT_TRUE(parsed);
    EXPECT_EQ(parsed->frame_count, 3);
    EXPECT_EQ(render(*parsed, 0, QSize(20, 10)).pixelColor(5, 5), QColor(Qt::red));
}

TEST(MoviePlayer, PlacesMovesAndRemovesShapesByDepth) {
    const std::optional<platform::Movie> movie = platform::parse_movie(moving_square());
    ASSERT_TRUE(movie);
    struct Row {
        int frame;
        QColor left, right;
    };
    for (const Row& row :
         {Row{0, Qt::red, Qt::white}, Row{1, Qt::white, Qt::red}, Row{2, Qt::white, Qt::white}}) {
        SCOPED_TRACE(row.frame);
        // At this size the scale is 20 / 400 = 0.05 pixels a twip. The square's edges fall between
        // pixels and nothing blends, so the colours can be compared exactly; the two points lie in
        // the middle of each half.
        const QImage image = render(*movie, row.frame, QSize(20, 10));
        EXPECT_EQ(image.pixelColor(5, 5), row.left);
        EXPECT_EQ(image.pixelColor(15, 5), row.right);
    }
}

TEST(MoviePlayer, RefusesTruncatedAndMalformedFilesCleanly) {
    const QByteArray plain = moving_square();
    // Cuts below eight bytes fail for want of a header, the longer ones because the header claims
    // more bytes than there are.
    for (qsizetype length = 0; length < plain.size(); ++length)
        EXPECT_FALSE(platform::parse_movie(plain.left(length))) << "cut to " << length;
    const QByteArray packed = ten_movie(true);
    // A single byte too many in the claim must be enough for a refusal.
    const QByteArray claims_more = with_length(plain, plain.size() + 1);
    // A long tag of 65535 bytes just before the end tag.
    const QByteArray tag_past_end = with_length(
        QByteArray(plain).insert(plain.size() - 2, QByteArray("\xff\x00\xff\xff\x00\x00", 6)),
        plain.size() + 6);
    QByteArray broken_stream = packed;
    // Byte 20 lies in the compressed data, which starts at byte 8, so the header still passes and
    // the damage has to be found while inflating.
    broken_stream[20] = static_cast<char>(broken_stream[20] ^ 0x55);
    QByteArray huge = packed;
    // The highest byte of the length: it now claims over two thousand million bytes, far above the
    // 64 MiB limit, and is refused before any memory is taken for the body.
    huge[7] = '\x7f';
    for (const QByteArray& bytes :
         {packed.left(packed.size() - 4), claims_more, tag_past_end, broken_stream, huge,
          QByteArray("GWS\x06\x08\x00\x00\x00", 8), QByteArray()}) {
        StepClock time;
        MoviePlayer player(nullptr, time.clock());
        EXPECT_FALSE(player.load_movie_bytes(bytes));
        // A refused file must leave a player that can still be asked for its state, with zero
        // frames and nothing playing.
        EXPECT_EQ(player.total_frames(), 0);
        EXPECT_EQ(player.current_frame(), 0);
        EXPECT_FALSE(player.is_playing());
    }
}

TEST(MoviePlayer, ARenderedFrameShowsTheStrokesAlongTheirMediansOnTheBackground) {
    const std::vector<movies::Stroke> strokes = ten_strokes();
    const std::optional<platform::Movie> movie =
        platform::parse_movie(movies::stroke_movie({strokes}, true));
    ASSERT_TRUE(movie);
    const QSize size(movies::character_size, movies::character_size);
    // 20 twips make a pixel when the image has the stage's own size. QPoint's division rounds to
    // the nearest whole pixel.
    const auto pixel = [](QPoint twips) { return twips / 20; };

    // The first stroke drawn by the brush up to its end, the second not begun.
    const QImage brushing = render(*movie, movies::frames_per_stroke, size);
    // The middle between the stroke's two ends is well inside the brushed part, while the end of
    // the second stroke must still show the guide.
    const std::vector<QPoint>& first = strokes[0].median;
    EXPECT_TRUE(
        near(brushing.pixelColor(pixel((first.front() + first.back()) / 2)), movies::brush_color));
    const std::vector<QPoint>& second = strokes[1].median;
    EXPECT_TRUE(near(brushing.pixelColor(pixel(second.back())), movies::guide_color));

    // The last frame: both strokes in ink along their medians, the guide gone.
    const QImage done = render(*movie, ten_frames - 1, size);
    // Samples the middle of each median segment, so that a gap anywhere along a stroke is found.
    for (const movies::Stroke& stroke : strokes)
        for (std::size_t i = 1; i < stroke.median.size(); ++i) {
            const QPoint at = pixel((stroke.median[i - 1] + stroke.median[i]) / 2);
            EXPECT_TRUE(near(done.pixelColor(at), movies::ink_color)) << at.x() << "," << at.y();
        }
    // Nothing is drawn near the corners, so there the white has to be exact.
    for (const QPoint corner : {QPoint(5, 5), QPoint(250, 5), QPoint(5, 250), QPoint(250, 250)})
        EXPECT_EQ(done.pixelColor(corner), QColor(Qt::white));
}

// The outline in pixels of the stage.
QPainterPath outline_path(const movies::Contour& contour) {
    QPainterPath path(QPointF(contour.start) / 20);
    for (const movies::Edge& edge : contour.edges)
        if (edge.control)
            path.quadTo(QPointF(*edge.control) / 20, QPointF(edge.to) / 20);
        else
            path.lineTo(QPointF(edge.to) / 20);
    return path;
}

// Where the strokes of 十 cross, the pale guide of the first frame covers
// every pixel: overlapping outlines must not cancel each other out.
TEST(MoviePlayer, TheGuideHasNoHolesWhereStrokesCross) {
    const std::vector<movies::Stroke> strokes = ten_strokes();
    ASSERT_EQ(strokes.size(), 2u);
    const std::optional<platform::Movie> movie =
        platform::parse_movie(movies::stroke_movie({strokes}, true));
    ASSERT_TRUE(movie);
    const QImage guide = render(*movie, 0, QSize(movies::character_size, movies::character_size));
    const QPainterPath crossing =
        outline_path(strokes[0].outline).intersected(outline_path(strokes[1].outline));
    const QRect box = crossing.boundingRect().toAlignedRect();
    // Guards the setup: a crossing of only a few pixels would leave next to nothing to check.
    ASSERT_GT(box.width() * box.height(), 100);
    int checked = 0;
    // Each pixel is tested with a 4 by 4 square around it, from x - 1.5 to x + 2.5, which leaves a
    // margin of 1.5 pixels on every side of the pixel itself.
    for (int y = box.top(); y <= box.bottom(); ++y)
        for (int x = box.left(); x <= box.right(); ++x)
            // Away from the outlines' edges, where antialiasing blends.
            if (crossing.contains(QRectF(x - 1.5, y - 1.5, 4, 4))) {
                ++checked;
                EXPECT_EQ(guide.pixelColor(x, y), movies::guide_color) << x << "," << y;
            }
    // Without this the test would pass if the margin ruled out every pixel.
    EXPECT_GT(checked, 50);
}

TEST(MoviePlayer, ScalesTheMovieToFitAndFillsTheRestWithItsBackgroundColour) {
    StepClock time;
    MoviePlayer player(nullptr, time.clock());
    // The scale is the smaller of 60 / 400 and 10 / 200, so 0.05: the stage becomes 20 by 10
    // pixels and, centred, spans x from 20 to 40.
    player.resize(60, 10);
    player.set_background_color(QColor(0xef, 0xef, 0xef));
    ASSERT_TRUE(player.load_movie_bytes(moving_square()));
    const QImage image = player.grab().toImage();
    EXPECT_EQ(image.pixelColor(5, 5), QColor(0xef, 0xef, 0xef));  // beside the stage
    EXPECT_EQ(image.pixelColor(25, 5), QColor(Qt::red));          // the stage's left half
    EXPECT_EQ(image.pixelColor(35, 5), QColor(0xef, 0xef, 0xef)); // its right half
}

} // namespace

// Counts the paints a widget gets.
struct PaintCounter : QObject {
    int paints = 0;
    bool eventFilter(QObject*, QEvent* event) override {
        // The comparison adds 1 for a paint and 0 for other events; returning false lets each
        // event go on to the widget.
        paints += event->type() == QEvent::Paint;
        return false;
    }
};

TEST(MoviePlayer, APlayingMovieIsDrawnOnlyWhenItsFrameChanges) {
    StepClock time;
    MoviePlayer player(nullptr, time.clock());
    player.resize(40, 20);
    ASSERT_TRUE(player.load_movie_bytes(moving_square()));
    player.show();
    // The first paint of the window has to be over before the counter is put in place.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&player));
    PaintCounter counter;
    player.installEventFilter(&counter);
    // The player's timer is found as its child object, which lets the test count ticks and not
    // guess at a waiting time.
    QSignalSpy ticks(player.findChild<QTimer*>(), &QTimer::timeout);
    // The clock held still for several of the player's ticks.
    ASSERT_TRUE(testing_support::wait_for([&] { return ticks.count() >= 3; }));
    EXPECT_EQ(counter.paints, 0);
    // 100 ms are one frame at ten frames a second.
    time.now += 100;
    EXPECT_TRUE(testing_support::wait_for([&] { return counter.paints == 1; }));
    // Counting anew gives three more ticks after the repaint, enough to show that the frame now on
    // screen is not drawn twice.
    ticks.clear();
    ASSERT_TRUE(testing_support::wait_for([&] { return ticks.count() >= 3; }));
    EXPECT_EQ(counter.paints, 1);
    EXPECT_EQ(player.current_frame(), 1);
}
