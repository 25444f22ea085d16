// The text tools on the full generated dictionary: merely reading the
// dictionary file, loading it as the tools bar does (with its word index),
// and the analysis, translation and pinyin search of long texts.
#include "client/texttools/dictionary_search.h"
#include "client/texttools/lookup_table.h"
#include "client/texttools/result_document.h"
#include "client/texttools/text_scan.h"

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
        loaded.rows_of(loaded.column_number(u"chinese_pharse"), u"中国");
        return loaded;
    }();
    return table;
}

void BM_ReadDictionaryFile(benchmark::State& state) {
    for (auto _ : state) {
        QFile file(dictionary_path);
        file.open(QIODevice::ReadOnly);
        benchmark::DoNotOptimize(QString::fromUtf8(file.readAll()));
    }
}
BENCHMARK(BM_ReadDictionaryFile)->Unit(benchmark::kMillisecond);

void BM_LoadDictionary(benchmark::State& state) {
    for (auto _ : state) {
        lookup_table table(dictionary_columns());
        benchmark::DoNotOptimize(table.import_file(dictionary_path));
    }
}
BENCHMARK(BM_LoadDictionary)->Unit(benchmark::kMillisecond);

void BM_LoadDictionaryWithIndex(benchmark::State& state) {
    for (auto _ : state) {
        lookup_table table(dictionary_columns());
        table.import_file(dictionary_path);
        benchmark::DoNotOptimize(table.rows_of(table.column_number(u"chinese_pharse"), u"中国"));
    }
}
BENCHMARK(BM_LoadDictionaryWithIndex)->Unit(benchmark::kMillisecond);

void BM_Analyse10000Characters(benchmark::State& state) {
    const QString text = long_text();
    const lookup_table& table = dictionary();
    for (auto _ : state) {
        const auto words = analysis_of_text(text, table, u"chinese_pharse", 4);
        benchmark::DoNotOptimize(analysis_document(table, words, u"chinese_pharse"));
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

} // namespace

BENCHMARK_MAIN();
