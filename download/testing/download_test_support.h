#pragma once

#include "download/download_manager.h"
#include "download/testing/fake_download_service.h"
#include "download/testing/message_log.h"
#include "platform/testing/test_support.h"

#include <memory>
#include <vector>

namespace drovane_testing {

// A scratch current folder with a download folder, a fake service, a main
// and a state window, and a download manager made on demand.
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
    // No queue timer and no pauses between added items.
    drovane::DownloadManager::Timing timing{std::chrono::milliseconds(0),
                                            std::chrono::milliseconds(0)};
    testing_support::ScratchFolder scratch;
    testing_http::FakeDownloadService service;
    MessageLog main_window;
    MessageLog state_window;

  private:
    std::unique_ptr<drovane::DownloadManager> manager_;
};

} // namespace drovane_testing
