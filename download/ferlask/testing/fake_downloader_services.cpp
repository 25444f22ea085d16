/*
 * Lets a test drive the downloader with no real library, waiting or exit. ScopedDownloaderServices
 * swaps the global services for ones that point into itself: library calls land in `library`, new
 * clocks register their timers in `time`, and a request to end the program only raises
 * `program_ends`. Timers tick only inside ManualTime::advance(). As the clocks keep a reference to
 * `time`, they must be destroyed before the scope object.
 */
#include "download/ferlask/testing/fake_downloader_services.h"

#include <QCoreApplication>
#include <algorithm>

namespace ferlask_testing {

class ManualClock final : public TickClock {
  public:
    explicit ManualClock(ManualTime& time) : time_(time) {}
    // Takes out the timers this clock started, so that advance() can't call into an owner that is
    // gone.
    ~ManualClock() override {
        std::erase_if(time_.timers_,
                      [this](const ManualTime::Timer& t) { return t.owner == this; });
    }
    // The first tick comes one interval from now, not at once. The interval must be above 0, or
    // advance() would find the same timer due without end.
    void start(int interval_ms, std::function<void()> tick) override {
        time_.timers_.push_back({this, interval_ms, time_.now_ + interval_ms, std::move(tick)});
    }

  private:
    ManualTime& time_;
};

// Ticks run one at a time, each followed by the messages it posted; a tick
// may destroy its own clock.
void ManualTime::advance(int ms) {
    // With one timer of 2000 started at 0, advance(5000) ticks at 2000 and 4000 and leaves the
    // time at 5000; the next tick is due at 6000.
    const int end = now_ + ms;
    for (;;) {
        // Searched afresh each round, as a tick may add or remove timers. Of timers due at the
        // same time, the one started first ticks first.
        auto due = std::min_element(timers_.begin(), timers_.end(),
                                    [](const Timer& a, const Timer& b) { return a.next < b.next; });
        if (due == timers_.end() || due->next > end)
            break;
        now_ = due->next;
        // The next time is set and the function copied before the call: the tick may erase this
        // entry or make the vector move, and `due` is then no longer valid.
        due->next += due->interval;
        const std::function<void()> tick = due->tick;
        tick();
        QCoreApplication::processEvents();
    }
    now_ = end;
    QCoreApplication::processEvents();
}

namespace {

QString number(long long value) {
    return QString::number(value);
}

} // namespace

int FakeDownloadLibrary::QoInitializtion(const QString& verid, const QString& tpath,
                                         const QString& opath, const QString& listpath,
                                         const QString& userid, const QString& password,
                                         WindowHandle mhandle) {
    // Joined with single spaces, so an empty argument shows as two spaces in a row.
    calls << QStringList{"QoInitializtion", verid,  tpath,    opath,
                         listpath,          userid, password, number(mhandle)}
                 .join(u' ');
    return 1;
}

int FakeDownloadLibrary::QoUnInitializtion() {
    calls << "QoUnInitializtion";
    return 1;
}

int FakeDownloadLibrary::QoBindStateWindow(WindowHandle phandle) {
    // Records only whether a window was given, so an expected line need not know the handle's
    // value.
    calls << "QoBindStateWindow " + QString(phandle ? "window" : "0");
    return 1;
}

int FakeDownloadLibrary::QoStartDownItem(int itemindex) {
    calls << "QoStartDownItem " + number(itemindex);
    return 1;
}

int FakeDownloadLibrary::QoPauseDownItem(int itemindex) {
    calls << "QoPauseDownItem " + number(itemindex);
    return 1;
}

int FakeDownloadLibrary::QoStopDownItem(int itemindex) {
    calls << "QoStopDownItem " + number(itemindex);
    return 1;
}

int FakeDownloadLibrary::QoDeleteDownItem(int itemindex) {
    calls << "QoDeleteDownItem " + number(itemindex);
    return 0;
}

QString FakeDownloadLibrary::QoReadItemInfo(long ftype, unsigned long itemindex) {
    return info.value({ftype, itemindex});
}

// Lines come in ascending slot order, as QMap sorts its keys, and the last one ends in "\r\n" too.
// The argument is ignored.
QString FakeDownloadLibrary::QoReadAllItemState(const QString&) {
    QString lines;
    for (const QString& line : states)
        lines += line + "\r\n";
    return lines;
}

QString FakeDownloadLibrary::QoReadItemState(long itemindex, const QString&) {
    return states.value(itemindex);
}

ScopedDownloaderServices::ScopedDownloaderServices() : previous_(downloader_services()) {
    DownloaderServices& services = downloader_services();
    // These functions hold `this`, so they work only while the object lives; the destructor puts
    // the earlier services back.
    services.library = [this]() -> DownloadLibrary& { return library; };
    services.new_clock = [this] { return std::unique_ptr<TickClock>(new ManualClock(time)); };
    services.end_program = [this] { ++program_ends; };
}

ScopedDownloaderServices::~ScopedDownloaderServices() {
    downloader_services() = previous_;
}

} // namespace ferlask_testing
