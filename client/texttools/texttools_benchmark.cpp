// The text tools on the full generated dictionary: merely reading the
// dictionary file, loading it as the tools bar does (with its word index),
// the bar's two table files read beside loaded as its worker does,
// the analysis, translation and pinyin search of long texts, and making the
// tools bar (what the study window waits for while it opens) next to reading
// its two tables in place and to its first translation. The English and
// pinyin searches next to one plain pass over the dictionary's English
// cells, which a search that reads every row costs at least. The simplified and
// traditional conversion of a long text, and how often it is right (as
// counters: on all of CC-CEDICT's pairs of equal length and on the 3,000
// most frequent words of more than one character).
#include "client/app/class_isnconvert.h"
#include "client/app/globals.h"
#include "client/texttools/cut_marks.h"
#include "client/texttools/dictionary_search.h"
#include "client/texttools/lookup_table.h"
#include "client/texttools/result_document.h"
#include "client/texttools/testing/conversion_measure.h"
#include "client/texttools/text_scan.h"
#include "client/texttools/uo_temp_tool.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <benchmark/benchmark.h>

namespace {

const QString dictionary_path =
    QStringLiteral(MORIVANTA_APP_DIR "/Resource/dictionary/maindic_English.txt");

// A lesson text of 10,000 characters: sentences, punctuation and line breaks.
QString long_text() {
    const QString paragraph = QString::fromUtf8(
        "今天天气很好，我们一起去公园散步吧。你好！你叫什么名字？我叫李明，是北京大学的学生。"
        "我每天早上七点起床，先吃早饭，然后坐公共汽车去学校。中国有很长的历史和丰富的文化。\r\n");
    QString text;
    while (text.size() < 10000)
        text += paragraph;
    text.truncate(10000);
    return text;
}

const lookup_table& dictionary() {
    static const lookup_table table = [] {
        lookup_table loaded(dictionary_columns());
        loaded.import_file(dictionary_path);
        index_for_search(loaded);
        return loaded;
    }();
    return table;
}

// A table file merely read as text, as the reading's floor.
void read_as_text(const QString& path) {
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    benchmark::DoNotOptimize(QString::fromUtf8(file.readAll()));
}

void BM_ReadDictionaryFile(benchmark::State& state) {
    for (auto _ : state)
        read_as_text(dictionary_path);
}
BENCHMARK(BM_ReadDictionaryFile)->Unit(benchmark::kMillisecond);

void BM_LoadDictionary(benchmark::State& state) {
    for (auto _ : state) {
        lookup_table table(dictionary_columns());
        benchmark::DoNotOptimize(table.import_file(dictionary_path));
    }
}
BENCHMARK(BM_LoadDictionary)->Unit(benchmark::kMillisecond);

// As the tools bar loads it: with the word index and the search indexes.
void BM_LoadDictionaryWithIndex(benchmark::State& state) {
    for (auto _ : state) {
        lookup_table table(dictionary_columns());
        table.import_file(dictionary_path);
        index_for_search(table);
        benchmark::DoNotOptimize(table.row_count());
    }
}
BENCHMARK(BM_LoadDictionaryWithIndex)->Unit(benchmark::kMillisecond);

// The indexes alone, which the tools bar's worker makes after reading.
void BM_IndexDictionaryForSearch(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        lookup_table table(dictionary_columns());
        table.import_file(dictionary_path);
        state.ResumeTiming();
        index_for_search(table);
    }
}
BENCHMARK(BM_IndexDictionaryForSearch)->Unit(benchmark::kMillisecond);

// The marks of the column `self` alone, read after the word index.
void BM_ReadCutMarks(benchmark::State& state) {
    lookup_table table(dictionary_columns());
    table.import_file(dictionary_path);
    table.prepare_rows_of(table.column_number(u"chinese_pharse"), {});
    for (auto _ : state)
        benchmark::DoNotOptimize(cut_marks(table).of(0));
}
BENCHMARK(BM_ReadCutMarks)->Unit(benchmark::kMillisecond);

const class_isnconvert& converter() {
    static const class_isnconvert convert = [] {
        class_isnconvert loaded;
        loaded.initialize();
        return loaded;
    }();
    return convert;
}

void BM_Analyse10000Characters(benchmark::State& state) {
    const QString text = long_text();
    const lookup_table& table = dictionary();
    for (auto _ : state) {
        const auto words = analysis_of_text(text, table, u"chinese_pharse", 4);
        benchmark::DoNotOptimize(analysis_document(table, words, u"chinese_pharse", converter()));
    }
}
BENCHMARK(BM_Analyse10000Characters)->Unit(benchmark::kMillisecond);

void BM_Translate10000Characters(benchmark::State& state) {
    const QString text = long_text();
    const lookup_table& table = dictionary();
    for (auto _ : state)
        benchmark::DoNotOptimize(translation_of_text(text, table, u"chinese_pharse", 4));
}
BENCHMARK(BM_Translate10000Characters)->Unit(benchmark::kMillisecond);

void BM_OnePlainPassOverTheEnglishCells(benchmark::State& state) {
    const lookup_table& table = dictionary();
    const int english = table.column_number(u"english_pharse");
    for (auto _ : state) {
        long found = 0;
        for (long row = 0; row < table.row_count(); ++row)
            found += table.item(row, english).value_or(u"").contains(u"/hello/");
        benchmark::DoNotOptimize(found);
    }
}
BENCHMARK(BM_OnePlainPassOverTheEnglishCells)->Unit(benchmark::kMillisecond);

void BM_SearchByPinyin(benchmark::State& state) {
    const lookup_table& table = dictionary();
    for (auto _ : state)
        benchmark::DoNotOptimize(search_rows(table, search_kind::pinyin, QStringLiteral("ni hao")));
}
BENCHMARK(BM_SearchByPinyin)->Unit(benchmark::kMillisecond);

void BM_SearchByTranslation(benchmark::State& state) {
    const lookup_table& table = dictionary();
    for (auto _ : state)
        benchmark::DoNotOptimize(
            search_rows(table, search_kind::translation, QStringLiteral("hello")));
}
BENCHMARK(BM_SearchByTranslation)->Unit(benchmark::kMillisecond);

// A keyword that many meanings hold.
void BM_SearchByTranslationToBe(benchmark::State& state) {
    const lookup_table& table = dictionary();
    for (auto _ : state)
        benchmark::DoNotOptimize(
            search_rows(table, search_kind::translation, QStringLiteral("to be")));
}
BENCHMARK(BM_SearchByTranslationToBe)->Unit(benchmark::kMillisecond);

void BM_ConvertToTraditional10000Characters(benchmark::State& state) {
    const QString text = long_text();
    const class_isnconvert& convert = converter();
    for (auto _ : state)
        benchmark::DoNotOptimize(convert.tobig5(text));
}
BENCHMARK(BM_ConvertToTraditional10000Characters)->Unit(benchmark::kMillisecond);

void BM_ConvertToSimplified10000Characters(benchmark::State& state) {
    const QString text = converter().tobig5(long_text());
    const class_isnconvert& convert = converter();
    for (auto _ : state)
        benchmark::DoNotOptimize(convert.tojianti(text));
}
BENCHMARK(BM_ConvertToSimplified10000Characters)->Unit(benchmark::kMillisecond);

void BM_ConversionAccuracy(benchmark::State& state) {
    conversion_score score;
    double frequent_words = 0;
    for (auto _ : state) {
        score = score_on_pairs(converter(), dictionary());
        frequent_words = share_of_frequent_words_right(
            converter(), dictionary(), QStringLiteral(MORIVANTA_WORD_FREQUENCY_LIST), 3000);
    }
    state.counters["words_3000_right_%"] = 100 * frequent_words;
    state.counters["characters_to_traditional_%"] =
        100.0 * double(score.to_traditional) / double(score.characters);
    state.counters["characters_to_simplified_%"] =
        100.0 * double(score.to_simplified) / double(score.characters);
    state.counters["characters"] = double(score.characters);
}
BENCHMARK(BM_ConversionAccuracy)->Iterations(1)->Unit(benchmark::kMillisecond);

const QString pinyin_path = QStringLiteral(MORIVANTA_APP_DIR "/Resource/dictionary/pinyin.txt");

// Merely reading the bar's two table files, beside loading them as its
// worker does, once per run.
void BM_ReadToolsTableFiles(benchmark::State& state) {
    for (auto _ : state)
        for (const QString& path : {dictionary_path, pinyin_path})
            read_as_text(path);
}
BENCHMARK(BM_ReadToolsTableFiles)->Unit(benchmark::kMillisecond);

void BM_LoadToolsTablesAsTheWorkerDoes(benchmark::State& state) {
    for (auto _ : state) {
        lookup_table dictionary(dictionary_columns());
        lookup_table pinyin(pinyin_columns());
        dictionary.import_file(dictionary_path);
        index_for_search(dictionary);
        benchmark::DoNotOptimize(pinyin.import_file(pinyin_path));
    }
}
BENCHMARK(BM_LoadToolsTablesAsTheWorkerDoes)->Unit(benchmark::kMillisecond);

// The two tables as the bar needs them, read on the calling thread.
void BM_ReadToolsTablesInPlace(benchmark::State& state) {
    for (auto _ : state) {
        lookup_table dictionary(dictionary_columns());
        lookup_table pinyin(pinyin_columns());
        benchmark::DoNotOptimize(dictionary.import_file(dictionary_path));
        benchmark::DoNotOptimize(pinyin.import_file(pinyin_path));
    }
}
BENCHMARK(BM_ReadToolsTablesInPlace)->Unit(benchmark::kMillisecond);

// Making the bar and letting it go; its tables are read on a worker once
// per run, and shared by every bar after the first.
void BM_MakeToolsBar(benchmark::State& state) {
    for (auto _ : state) {
        uo_temp_tool bar(nullptr);
        benchmark::DoNotOptimize(&bar);
    }
}
BENCHMARK(BM_MakeToolsBar)->Unit(benchmark::kMillisecond);

void BM_MakeToolsBarAndTranslate(benchmark::State& state) {
    for (auto _ : state) {
        uo_temp_tool bar(nullptr);
        bar.setcurtxt(QStringLiteral("中国"));
        bar.action_function(QStringLiteral("fy"));
    }
}
BENCHMARK(BM_MakeToolsBarAndTranslate)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    // The bar finds its tables in the application folder, its current folder.
    QDir::setCurrent(QStringLiteral(MORIVANTA_APP_DIR));
    g_currentdir = QStringLiteral(MORIVANTA_APP_DIR "/");
    dic_file = QStringLiteral("maindic_English.txt");
    pinyin_file = QStringLiteral("pinyin.txt");
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
