#pragma once

// What the benchmarks of windows with web pages share: their start and how
// they report the lags they measure.

#include "platform/web/web_browser.h"
#include "platform/web/web_engine.h"

#include <QApplication>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <functional>
#include <vector>

namespace testing_support {

// Runs the program's benchmarks offscreen unless another platform is asked
// for, with the web engine prepared before the application object and its
// module loaded right after; `started` runs once the application object
// exists.
inline int run_web_benchmarks(int argc, char** argv, const std::function<void()>& started = {}) {
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    platform::prepare_web_engine();
    QApplication application(argc, argv);
    // Before a benchmark makes a bare view of the engine, whose first profile
    // would close the list of schemes before the module registers its own.
    platform::web_engine();
    if (started)
        started();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

// The median and worst of `lags` (milliseconds) as the benchmark's counters.
inline void report_lags(benchmark::State& state, std::vector<double> lags) {
    std::sort(lags.begin(), lags.end());
    state.counters["median_ms"] = lags.empty() ? 0 : lags[lags.size() / 2];
    state.counters["worst_ms"] = lags.empty() ? 0 : lags.back();
}

} // namespace testing_support
