// Writes the fuzz targets' starting inputs, made by the project's own
// writers: fuzz_seeds <folder> fills <folder>/<target>/ for each target.
#include "download/item_file.h"
#include "fuzz/scratch_folder.h"
#include "platform/core/message_frame.h"
#include "platform/core/profile.h"
#include "platform/core/text_encoding.h"
#include "speech/voice_library_writer.h"
#include "tools/movies/movie_writer.h"
#include "wavectl/wave_file.h"

#include <QDir>
#include <QFile>
#include <cstdio>
#include <vector>

namespace {

// Must be set before the first write_seed(), which builds its paths from it.
QString seeds_root;

// Writes one input as <root>/<target>/seed-<number>. Numbers must differ within a target, since
// opening for writing empties a file that is already there. A failure ends the whole program with
// status 1.
void write_seed(const char* target, int number, const QByteArray& bytes) {
    const QString folder = seeds_root + u'/' + QString::fromLatin1(target);
    QFile file(folder + QStringLiteral("/seed-%1").arg(number));
    // The folder is made first because opening a file does not create the folders above it; a
    // short write counts as a failure too.
    if (!QDir().mkpath(folder) || !file.open(QIODevice::WriteOnly) ||
        file.write(bytes) != bytes.size()) {
        std::fprintf(stderr, "fuzz_seeds: cannot write %s\n", qPrintable(file.fileName()));
        std::exit(1);
    }
}

// A file that cannot be opened gives the same empty bytes as an empty file.
QByteArray file_bytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

struct Setting {
    const char* section;
    const char* key;
    const char* value;
};

// A settings file written setting by setting, then the next write to try.
void profile_seeds() {
    // Some names come back in other letter case, such as SYSTEM and system or msgtHint and
    // MSGTHINT, so the seeds show how the writer treats them.
    const std::vector<std::vector<Setting>> files = {
        {{"SYSTEM", "LUSER", "demo"}, {"USERINFO", "UserName", "王小明"}, {"system", "sylib", "x"}},
        {{"UrlList", "LoginTimeout", "10000"}, {"UrlList", "Web", "http://127.0.0.1/"}},
        {{"WLOGIN", "msgtHint", "提示"}, {"wlogin", "MSGTHINT", " spaced "}},
    };
    // Entry i goes with settings file i, so both lists must stay equally long.
    const Setting next[] = {{"USERINFO", "LogID", "42"},
                            {"urllist", "web", "https://127.0.0.1/"},
                            {"New", "key", "a=b;c"}};
    int number = 0;
    for (std::size_t i = 0; i < files.size(); ++i) {
        for (const TextEncoding encoding : {TextEncoding::Utf8, TextEncoding::Utf16LE}) {
            // Each file begins as a single comment line in the chosen encoding, which the settings
            // are then written into. Three files in two encodings make seeds 0 to 5.
            const QString path =
                scratch_file(QStringLiteral("seed.ini"),
                             encode_text(QStringLiteral("; settings\r\n"), encoding));
            for (const Setting& s : files[i])
                write_profile_string(path, s.section, s.key, QString::fromUtf8(s.value));
            // The seed is the section, key and value of the next write, each ended by a zero byte,
            // and then the whole file. The first one starts with USERINFO, LogID and 42.
            QByteArray seed;
            for (const char* text : {next[i].section, next[i].key, next[i].value})
                seed.append(text).append('\0');
            write_seed("profile", number++, seed + file_bytes(path));
        }
    }
}

void item_file_seeds() {
    const drovane::SourceElement elements[] = {
        {"pkg1", "item1", "第一课", "order1"},
        {"", "item2", "...", ""},
        {"p", "lesson.03", "Lesson 3", "o-77"},
    };
    const std::string folder = (scratch_folder() + QStringLiteral("/items/")).toStdString();
    QDir().mkpath(QString::fromStdString(folder));
    int number = 0;
    for (const auto& element : elements) {
        const std::string path = drovane::ItemFile::create(
            folder, "http://127.0.0.1/get.aspx?id=" + element.itemid, element);
        drovane::DownState info;
        drovane::ItemFile file;
        // The first file stays as create() left it. The others become downloads stopped midway: a
        // size of 4096 is recorded, but only 16 bytes of body are written, as sizeof body - 1
        // leaves out the closing zero.
        if (number > 0 && drovane::ItemFile::open(path, info, file) == 1) {
            const char body[] = "RIFF....WAVEfmt ";
            file.patch_filesize(4096);
            file.patch_dfilename(element.itemid + ".wav");
            file.write_body(0, body, sizeof body - 1);
            file.patch_downsize(sizeof body - 1);
        }
        file.close();
        write_seed("item_file", number++, file_bytes(QString::fromStdString(path)));
    }
}

void source_line_seeds() {
    // One well-formed line with two elements, one with empty fields, and one that mixes usable
    // elements with a bare word and the item id "..".
    const char* lines[] = {
        "http://127.0.0.1/get.aspx{demo}{order1}{pkg1:item1:第一课|pkg1:item2:...}",
        "http://127.0.0.1:8080/d{u}{}{:only:item}",
        "{a}{b}{p:i:x|bad|p2:i2:y|p3:..:z}",
    };
    int number = 0;
    for (const char* line : lines)
        write_seed("source_line", number++, line);
}

void voice_library_seeds() {
    // One channel of 16 bits takes 2 bytes a sample, and 16000 samples a second make 32000 bytes;
    // these numbers must be changed together.
    const platform::WaveFormat format{1, 1, 16000, 32000, 2, 16};
    // The sound lengths are even because a sample takes two bytes. A syllable without sound and a
    // library without syllables cover the empty cases.
    const std::vector<std::vector<vocalith::RecordedSyllable>> libraries = {
        {{u"ni3", QByteArray(64, 'a')}, {u"hao3", QByteArray(40, 'b')}},
        {{u"xue2", QByteArray(10, 'c')}, {u"zhong1", QByteArray(2, 'd')}, {u"wen2", {}}},
        {},
    };
    int number = 0;
    for (const auto& syllables : libraries)
        write_seed("voice_library", number++,
                   vocalith::build_voice_library({u"标准女声", u"Standard", format}, syllables));
}

void lexicon_seeds() {
    // The lexicon lists 学 twice with different readings, and has 你 only inside a longer word, so
    // looking up 你 meets no entry of its own.
    const std::u16string lexicon = u"word\tpinyin\r\n学\txue2\r\n中文\tzhong1 wen2\r\n"
                                   u"中\tzhong1\r\n学\txue3\r\n你好\tni3 hao3\r\n";
    int number = 0;
    for (const std::u16string word : {u"中文", u"学", u"你", u"\t"}) {
        // The first byte is the word's length in UTF-16 units, which tells where the word ends and
        // the lexicon begins: 中文 gives 2, then four bytes of word.
        QByteArray seed(1, char(word.size()));
        seed += vocalith::utf16le_bytes(word) + vocalith::utf16le_bytes(lexicon);
        write_seed("lexicon", number++, seed);
    }
}

void login_reply_seeds() {
    // Besides two full replies there are a bare "0", one with empty fields and a surplus one at
    // the end, and an empty reply, which makes a seed of no bytes.
    const char* replies[] = {
        "1&L42&vip&Wang&2026-12-14 09:00:00&0&",
        "1&L7&&王小明&2026-12-14&12&https://127.0.0.1/update/setup.exe",
        "0",
        "1&&&&&&&extra",
        "",
    };
    int number = 0;
    for (const char* reply : replies)
        write_seed("login_reply", number++, reply);
}

void wave_file_seeds() {
    // Two channels of 16 bits make 4 bytes a frame, and 22050 frames a second make 88200 bytes.
    const sonarik::WaveFormatRecord stereo{1, 2, 22050, 88200, 4, 16, 0};
    const struct {
        sonarik::WaveFormatRecord format;
        QByteArray data;
    } sounds[] = {
        {sonarik::recording_format, QByteArray(64, 'a')},
        {stereo, QByteArray(32, 'b')},
        {sonarik::recording_format, {}},
    };
    int number = 0;
    for (const auto& sound : sounds) {
        // The scratch file starts empty and only supplies the path; write_wave_file() then fills
        // it.
        const QString path = scratch_file(QStringLiteral("seed.wav"), {});
        if (sonarik::write_wave_file(path, sound.format, sound.data) != 1) {
            std::fprintf(stderr, "fuzz_seeds: cannot write a wave file\n");
            std::exit(1);
        }
        write_seed("wave_file", number++, file_bytes(path));
    }
}

// Frames as a sender writes them, read in pieces of one and of seven bytes.
void message_frame_seeds() {
    const platform::MessageFrame frames[] = {
        {"0123456789abcdef0123456789abcdef", 0x12345601, 1025, 1, 0x12345602, true},
        {"", 1, 1026, 5, -1, false},
    };
    // A seed's first byte is one less than the piece size, so that zero still means a piece: 0
    // stands for one byte and 6 for seven. Two frames with two sizes make four seeds.
    int number = 0;
    for (const platform::MessageFrame& frame : frames)
        for (const char piece : {'\0', '\6'})
            write_seed("message_frame", number++, piece + platform::encode_frame(frame));
}

// A movie of a filled curved shape and a line, placed, scaled and turned,
// moved and removed over three frames, plain and compressed.
void movie_seeds() {
    movies::MovieWriter movie(QSize(40, 30), 12);
    movie.background(Qt::white);
    // Each step of an outline is an optional control point and an end point: the first step here
    // is a curve, the second, without a control point, a straight line.
    const int blob = movie.define_shape(
        {QColor(Qt::blue),
         std::nullopt,
         {{QPoint(0, 0), {{QPoint(200, -100), QPoint(400, 0)}, {std::nullopt, QPoint(0, 300)}}}}});
    const int line = movie.define_shape({std::nullopt,
                                         movies::LineStyle{40, Qt::red},
                                         {{QPoint(10, 10), {{std::nullopt, QPoint(300, 200)}}}}});
    // QTransform applies the later call to the points first, so the shape is scaled along its own
    // axes and then turned.
    QTransform turned;
    turned.rotate(30);
    turned.scale(1.5, 0.5);
    // The first number names the place that later calls refer to. Frame one shows the blob and the
    // line, frame two the moved blob and another blob where the line was, frame three only the
    // latter.
    movie.place(1, blob, turned);
    movie.place(2, line);
    movie.show_frame();
    movie.move(1, QTransform::fromTranslate(100, 50));
    movie.replace(2, blob);
    movie.show_frame();
    movie.remove(1);
    movie.show_frame();
    // finish() is called twice on the same writer, so both seeds hold the same movie and differ
    // only in compression.
    int number = 0;
    for (const bool compressed : {false, true})
        write_seed("movie", number++, movie.finish(compressed));
}

} // namespace

int main(int argc, char** argv) {
    // Wrong usage ends with 2, which tells it from the 1 of a seed that could not be written.
    if (argc != 2) {
        std::fprintf(stderr, "usage: fuzz_seeds <folder>\n");
        return 2;
    }
    seeds_root = QString::fromLocal8Bit(argv[1]);
    profile_seeds();
    item_file_seeds();
    source_line_seeds();
    voice_library_seeds();
    lexicon_seeds();
    login_reply_seeds();
    wave_file_seeds();
    message_frame_seeds();
    movie_seeds();
    return 0;
}
