#include "download/ferlask/downloader_services.h"

#include "download/ferlask/download_library.h"

#include <QCoreApplication>
#include <QTimer>

namespace {

class QtTickClock final : public TickClock {
  public:
    void start(int interval_ms, std::function<void()> tick) override {
        QObject::connect(&timer_, &QTimer::timeout, &timer_, std::move(tick));
        timer_.start(interval_ms);
    }

  private:
    QTimer timer_;
};

} // namespace

DownloaderServices& downloader_services() {
    // Never destroyed: a window ending with the program still reaches them;
    // they hold calls only, and the download library ends with the program's
    // parts.
    static DownloaderServices& services = *new DownloaderServices{
        []() -> DownloadLibrary& { return drovane_library(); },
        [] { return std::unique_ptr<TickClock>(new QtTickClock); },
        // Queued, so that an end asked for before the event loop runs (an
        // empty command line) still ends it.
        [] {
            QMetaObject::invokeMethod(
                QCoreApplication::instance(), [] { QCoreApplication::exit(0); },
                Qt::QueuedConnection);
        },
    };
    return services;
}
