#pragma once

#include "platform/core/window_messages.h"

#include <QString>
#include <atomic>
#include <climits>
#include <cstdint>
#include <memory>
#include <mutex>
#include <thread>

class QFile;

// The updater's download engine: one item at a time, fetched over HTTP into
// a temporary file and moved into an output folder when complete, named as
// the download library names a document (`drovane::document_name`) where
// the size request ended. It reports to one bound window with two messages:
// - wm_user (the state message): wparam a state code (-1 failed, 0 stopped,
//   1 running, 3 finished, 4 connecting) or 100 (lparam: bytes received so
//   far) or 101 (lparam: total bytes);
// - wm_user + 1 (the main message): wparam 2 when the file is complete, with
//   lparam the item index for QoReadItemInfo.
// A temporary file that is already there is taken as the start of the same
// file: the engine asks only for the rest. The caller deletes it when the
// address has changed.
class DownloadEngine {
  public:
    virtual ~DownloadEngine() = default;
    virtual int QoBindStateWindow(WindowHandle phandle) = 0;
    virtual int QoActionDownItem(const QString& m_url, const QString& m_tempfile,
                                 const QString& m_outfile) = 0;
    // Field 6 (rd_ffileaddr) of the finished item: its full path.
    virtual QString QoReadItemInfo(int ftype, unsigned itemindex) = 0;
    // 1 while a download runs.
    virtual int QoGetDownState() = 0;
    // Stops the running download and waits until it has stopped.
    virtual int QoStopDownItem(int itemindex) = 0;
};

constexpr unsigned updrift_state_message = wm_user;
constexpr unsigned updrift_main_message = wm_user + 1;
constexpr int updrift_item = 1;
constexpr int rd_ffileaddr = 6;

class Updrift : public DownloadEngine {
  public:
    // A document may be `longest_document` bytes at most, with or without
    // an announced length.
    explicit Updrift(std::int64_t longest_document = INT32_MAX);
    ~Updrift() override; // stops the download

    int QoBindStateWindow(WindowHandle phandle) override;
    // 1 when the download started; a running one is stopped first.
    int QoActionDownItem(const QString& m_url, const QString& m_tempfile,
                         const QString& m_outfile) override;
    QString QoReadItemInfo(int ftype, unsigned itemindex) override;
    int QoGetDownState() override;
    int QoStopDownItem(int itemindex) override;

  private:
    struct Job;
    void run(const std::shared_ptr<Job>& job);
    // Fetches into the open temporary file; the end state.
    int fetch(Job& job, QFile& temp);
    void post(unsigned message, std::uintptr_t wparam, std::intptr_t lparam);

    const std::int64_t longest_document_;
    std::atomic<WindowHandle> window_{0};
    std::atomic<bool> running_{false};
    std::shared_ptr<Job> job_;
    std::thread thread_;
    std::mutex finished_mutex_;
    QString finished_file_;
};
