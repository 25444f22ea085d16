// How long a lesson tree build takes for a large library and for one ten
// times as large (20 and 200 materials of 100 lessons, every other lesson
// present), next to merely reading the same list files and splitting them
// into fields: each should grow with the library, no faster. Each runs
// with the processor's caches as the previous repetition left them, and
// with cold caches (cold_caches:1), as a learner's rebuild after other work
// meets them: repeated, the small library stays in the caches and the
// large one cannot.

#include "client/app/globals.h"
#include "client/app/text_files.h"
#include "client/library/control_locallessons.h"
#include "client/library/lesson_tree_model.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <vector>

namespace {

constexpr int lessons_per_material = 100;

// An application folder with the learner's lists and lesson folders.
class Library {
  public:
    explicit Library(int materials) {
        g_currentdir = dir_.path() + '/';
        g_currentuser.mid = QStringLiteral("learner");
        const QString user = g_currentdir + "users/learner/";
        QDir().mkpath(user);
        for (int m = 0; m < materials; ++m) {
            QByteArray text = "c" + QByteArray::number(m % 3) + "\tClass\t" +
                              QByteArray::number(m) + "\nm" + QByteArray::number(m) +
                              "\tMaterial\tc" + QByteArray::number(m % 3) + "\t\n";
            for (int l = 0; l < lessons_per_material; ++l) {
                const QByteArray id = QByteArray::number(m * 1000 + l);
                text += id + "\tLesson " + id + "\tm" + QByteArray::number(m) + "\t" +
                        QByteArray::number(lessons_per_material - l) + "\n";
                if (l % 2 == 0)
                    QDir().mkpath(user + QString::fromLatin1(id));
            }
            QFile file(user + "m" + QString::number(m) + ".vxmi");
            file.open(QIODevice::WriteOnly);
            file.write(text);
        }
        files_ = QDir(user).entryList({QStringLiteral("*.vxmi")}, QDir::Files);
        user_ = user;
    }
    const QStringList& files() const { return files_; }
    const QString& user() const { return user_; }

  private:
    QTemporaryDir dir_;
    QStringList files_;
    QString user_;
};

// Writes over a buffer larger than the processor's caches, outside the
// timing, when the benchmark asks for cold caches.
void other_work(benchmark::State& state) {
    if (state.range(1) == 0)
        return;
    static std::vector<char> buffer(64 << 20);
    state.PauseTiming();
    for (size_t at = 0; at < buffer.size(); at += 64)
        ++buffer[at];
    benchmark::ClobberMemory();
    state.ResumeTiming();
}

void sizes(benchmark::internal::Benchmark* benchmark) {
    benchmark->ArgNames({"materials", "cold_caches"})
        ->ArgsProduct({{20, 200}, {0, 1}})
        ->Unit(benchmark::kMillisecond);
}

void ReadAndSplitTheListFiles(benchmark::State& state) {
    Library library(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        other_work(state);
        qsizetype fields = 0;
        for (const QString& name : library.files()) {
            const QString text = filereadtxt2utf8(library.user() + name);
            for (QStringView line : QStringView(text).split(u'\n'))
                fields += line.split(u'\t').size();
        }
        benchmark::DoNotOptimize(fields);
    }
}
BENCHMARK(ReadAndSplitTheListFiles)->Apply(sizes);

void ReadTheLessonTree(benchmark::State& state) {
    Library library(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        other_work(state);
        benchmark::DoNotOptimize(read_lesson_tree(QStringLiteral("Lessons")));
    }
}
BENCHMARK(ReadTheLessonTree)->Apply(sizes);

void BuildThePanelTree(benchmark::State& state) {
    Library library(static_cast<int>(state.range(0)));
    control_locallessons panel(nullptr);
    for (auto _ : state) {
        other_work(state);
        benchmark::DoNotOptimize(panel.initializtion_locallessons());
    }
}
BENCHMARK(BuildThePanelTree)->Apply(sizes);

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
