#include "platform/core/worker_wait.h"

#include <QEventLoop>
#include <exception>
#include <thread>

namespace platform {

void run_on_worker(const std::function<void()>& job) {
    QEventLoop loop;
    std::exception_ptr failure;
    std::thread worker([&] {
        try {
            job();
        } catch (...) {
            failure = std::current_exception();
        }
        // Queued, so a job that ends before the loop starts still ends it.
        QMetaObject::invokeMethod(&loop, &QEventLoop::quit, Qt::QueuedConnection);
    });
    loop.exec();
    worker.join();
    if (failure)
        std::rethrow_exception(failure);
}

} // namespace platform
