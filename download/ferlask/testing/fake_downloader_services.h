#pragma once

#include "download/ferlask/download_library.h"
#include "download/ferlask/downloader_services.h"

#include <QMap>
#include <QPair>
#include <QStringList>
#include <vector>

namespace ferlask_testing {

// A download library that records every call, one line each, and answers
// the reads from what the test put in.
class FakeDownloadLibrary : public DownloadLibrary {
  public:
    QStringList calls;
    QMap<QPair<long, unsigned long>, QString> info; // (field code, slot) -> text
    QMap<long, QString> states;                     // slot -> state line, tab-separated

    int QoInitializtion(const QString& verid, const QString& tpath, const QString& opath,
                        const QString& listpath, const QString& userid, const QString& password,
                        WindowHandle mhandle) override;
    int QoUnInitializtion() override;
    int QoBindStateWindow(WindowHandle phandle) override;
    int QoStartDownItem(int itemindex) override;
    int QoPauseDownItem(int itemindex) override;
    int QoStopDownItem(int itemindex) override;
    int QoDeleteDownItem(int itemindex) override;
    QString QoReadItemInfo(long ftype, unsigned long itemindex) override;
    QString QoReadAllItemState(const QString& comparttag) override;
    QString QoReadItemState(long itemindex, const QString& comparttag) override;
};

// A clock the test moves on by hand; every timer started on it ticks as the
// time passes its intervals.
class ManualTime {
  public:
    void advance(int ms);
    int now() const { return now_; }

  private:
    friend class ManualClock;
    struct Timer {
        const void* owner;
        int interval;
        int next;
        std::function<void()> tick;
    };
    std::vector<Timer> timers_;
    int now_ = 0;
};

// Puts the fake library, the manual clock and a recorder of the program's end
// in place for its lifetime, and the previous services back afterwards.
class ScopedDownloaderServices {
  public:
    ScopedDownloaderServices();
    ~ScopedDownloaderServices();

    FakeDownloadLibrary library;
    ManualTime time;
    int program_ends = 0;

  private:
    DownloaderServices previous_;
};

} // namespace ferlask_testing
