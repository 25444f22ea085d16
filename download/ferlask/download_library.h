#pragma once

#include "download/drovane.h"
#include "platform/core/window_messages.h"

#include <QString>

// The download library as the downloader calls it: Drovane, looked up by
// name when first called, or a stand-in that a test installs. Texts are
// copied out at once. Meaning of every call: download/drovane.h.
class DownloadLibrary {
  public:
    virtual ~DownloadLibrary() = default;
    virtual int QoInitializtion(const QString& verid, const QString& tpath, const QString& opath,
                                const QString& listpath, const QString& userid,
                                const QString& password, WindowHandle mhandle) = 0;
    virtual int QoUnInitializtion() = 0;
    virtual int QoBindStateWindow(WindowHandle phandle) = 0;
    virtual int QoStartDownItem(int itemindex) = 0;
    virtual int QoPauseDownItem(int itemindex) = 0;
    virtual int QoStopDownItem(int itemindex) = 0;
    virtual int QoDeleteDownItem(int itemindex) = 0;
    virtual QString QoReadItemInfo(long ftype, unsigned long itemindex) = 0;
    virtual QString QoReadAllItemState(const QString& comparttag) = 0;
    virtual QString QoReadItemState(long itemindex, const QString& comparttag) = 0;
};

// Drovane itself, loaded from the program's folder on the first call.
DownloadLibrary& drovane_library();
