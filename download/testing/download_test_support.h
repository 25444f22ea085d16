#pragma once

#include "download/download_manager.h"
#include "download/testing/fake_download_service.h"
#include "download/testing/message_log.h"
#include "platform/testing/test_support.h"

#include <atomic>
#include <chrono>
#include <memory>
#include <vector>

namespace drovane_testing {

// A clock that moves only when the test moves it.
class ManualClock {
  public:
    std::chrono::steady_clock::time_point now() const {
        return std::chrono::steady_clock::time_point(std::chrono::nanoseconds(ticks_.load()));
    }
    void advance(std::chrono::nanoseconds by) { ticks_ += by.count(); }

  private:
    std::atomic<std::int64_t> ticks_{0};
};

// A scratch current folder with a download folder, a fake service, a main
// and a state window, and a download manager made on demand. Stalls are
// measured by `stall_clock`, so that no transfer stalls unless the test says
// so, however slow the machine.
class DownloadFixture {
  public:
    explicit DownloadFixture(
        testing_http::Document document = testing_http::Document::pattern(300000),
        std::string document_name = "a.vxp");
    ~DownloadFixture();

    drovane::Settings settings() const;
    // A manager with `timing`, state window bound, started.
    drovane::DownloadManager& start_manager();
    drovane::DownloadManager& manager() { return *manager_; }
    // Shuts the manager down, waiting for its threads.
    void end_manager();

    // A source line of the user "u1", order 7, on the service.
    std::string line(const std::string& elements) const;
    std::string tpath() const { return scratch.path().toStdString() + "download/"; }
    std::string listpath() const { return scratch.path().toStdString(); }

    std::vector<int> states(int slot = 0) const {
        return state_window.codes(DROVANE_STATE_MESSAGE, slot);
    }
    std::vector<int> item_events(int slot = 0) const {
        return main_window.codes(DROVANE_ITEM_MESSAGE, slot);
    }
    bool wait_for_state(int code, int slot = 0);
    std::string read(const std::string& path) const;
    drovane::DownState item_file_header(const std::string& itemid) const;

    // The settings' longest document of unknown length.
    std::int64_t longest_document = drovane::Settings{}.longest_document;
    ManualClock stall_clock;
    // No queue timer and no pauses between added items.
    drovane::DownloadManager::Timing timing{std::chrono::milliseconds(0),
                                            std::chrono::milliseconds(0), std::chrono::seconds(60),
                                            [this] { return stall_clock.now(); }};
    testing_support::ScratchFolder scratch;
    testing_http::FakeDownloadService service;
    MessageLog main_window;
    MessageLog state_window;

  private:
    std::unique_ptr<drovane::DownloadManager> manager_;
};

} // namespace drovane_testing
