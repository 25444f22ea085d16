#pragma once

// Runs a job per item on several threads and keeps the results in item
// order, so the output does not depend on which thread made what.

#include <QThread>
#include <algorithm>
#include <atomic>
#include <cstddef>
#include <thread>
#include <vector>

namespace movies {

// make(i) for every i below `count`, on as many threads as this process may
// use cores; `make` must be safe to call from several threads at once.
template <typename Result, typename Make>
std::vector<Result> parallel_map(std::size_t count, const Make& make) {
    std::vector<Result> results(count);
    std::atomic<std::size_t> next{0};
    const auto work = [&] {
        for (std::size_t i = next++; i < count; i = next++)
            results[i] = make(i);
    };
    const std::size_t threads = std::min<std::size_t>(
        count, static_cast<std::size_t>(std::max(1, QThread::idealThreadCount())));
    std::vector<std::jthread> helpers;
    for (std::size_t i = 1; i < threads; ++i)
        helpers.emplace_back(work);
    work();
    return results;
}

} // namespace movies
