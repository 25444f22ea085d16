/*
 * Carries calls on the DownloadLibrary interface over to the C functions that Drovane exports.
 * Texts go out as UTF-8, handles and indexes are cast to the 32-bit integers of the exported
 * signatures, and returned texts come back as QStrings. The class holds no data of its own, so one
 * object serves every caller.
 */
#include "download/ferlask/download_library.h"

#include "platform/core/declared_function.h"

#include <cstdint>

namespace {

using platform::DeclaredFunction;

// The bytes returned are a temporary that lives until the end of the caller's full expression, so
// a constData() pointer taken from it in an argument list holds for that call and no longer.
QByteArray text(const QString& value) {
    return value.toUtf8();
}

class Drovane final : public DownloadLibrary {
  public:
    int QoInitializtion(const QString& verid, const QString& tpath, const QString& opath,
                        const QString& listpath, const QString& userid, const QString& password,
                        WindowHandle mhandle) override {
        // The signature given here must match the exported one exactly, since a function found by
        // name has no types for the compiler to check. Being static, the object is made on the
        // first call and kept for later ones.
        static const DeclaredFunction<std::int32_t(const char*, const char*, const char*,
                                                   const char*, const char*, const char*,
                                                   std::uint32_t)>
            call("Drovane", "QoInitializtion");
        return call(text(verid).constData(), text(tpath).constData(), text(opath).constData(),
                    text(listpath).constData(), text(userid).constData(),
                    text(password).constData(), std::uint32_t(mhandle));
    }
    int QoUnInitializtion() override {
        static const DeclaredFunction<std::int32_t()> call("Drovane", "QoUnInitializtion");
        return call();
    }
    int QoBindStateWindow(WindowHandle phandle) override {
        static const DeclaredFunction<std::int32_t(std::uint32_t)> call("Drovane",
                                                                        "QoBindStateWindow");
        return call(std::uint32_t(phandle));
    }
    int QoStartDownItem(int itemindex) override { return item_call("QoStartDownItem", itemindex); }
    int QoPauseDownItem(int itemindex) override { return item_call("QoPauseDownItem", itemindex); }
    int QoStopDownItem(int itemindex) override { return item_call("QoStopDownItem", itemindex); }
    int QoDeleteDownItem(int itemindex) override {
        return item_call("QoDeleteDownItem", itemindex);
    }
    QString QoReadItemInfo(long ftype, unsigned long itemindex) override {
        static const DeclaredFunction<const char*(std::int32_t, std::uint32_t)> call(
            "Drovane", "QoReadItemInfo");
        // Copied at once, because Drovane returns a pointer into a buffer of the calling thread
        // that the next QoReadItemInfo on that thread overwrites.
        return QString::fromUtf8(call(std::int32_t(ftype), std::uint32_t(itemindex)));
    }
    QString QoReadAllItemState(const QString& comparttag) override {
        static const DeclaredFunction<const char*(const char*)> call("Drovane",
                                                                     "QoReadAllItemState");
        return QString::fromUtf8(call(text(comparttag).constData()));
    }
    QString QoReadItemState(long itemindex, const QString& comparttag) override {
        static const DeclaredFunction<const char*(std::int32_t, const char*)> call(
            "Drovane", "QoReadItemState");
        return QString::fromUtf8(call(std::int32_t(itemindex), text(comparttag).constData()));
    }

  private:
    // The four item operations share one signature; each keeps its own
    // lookup, so a missing export fails only its own call.
    static int item_call(const char* symbol, int itemindex) {
        // Made anew on each call and not static: a static here would keep the first symbol passed,
        // so a pause after a start would start the item again.
        return DeclaredFunction<std::int32_t(std::int32_t)>("Drovane", symbol)(itemindex);
    }
};

} // namespace

DownloadLibrary& drovane_library() {
    // Never destroyed: it holds no state, and a window ending with the program
    // may still call it.
    static Drovane& library = *new Drovane;
    return library;
}
