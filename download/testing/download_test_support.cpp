/*
 * Sets up and tears down a download manager against the fake service for each test. Starting a
 * manager ends the one before it, so a test can restart on the same folder and see what was kept
 * there. The checks then read the windows' message logs or the files on disk.
 */
#include "download/testing/download_test_support.h"

#include "download/item_file.h"

#include <QCoreApplication>
#include <QDir>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>

namespace drovane_testing {

DownloadFixture::DownloadFixture(testing_http::Document document, std::string document_name)
    : service(std::move(document_name), std::move(document)) {
    QDir().mkpath(QString::fromStdString(tpath()));
}

// Ends the manager while the windows, the service and the stall clock it uses still exist.
DownloadFixture::~DownloadFixture() {
    end_manager();
}

drovane::Settings DownloadFixture::settings() const {
    return {"2.1",           tpath(),           tpath(),         listpath(),
            {"u1", "p&w d"}, service.address(), longest_document};
}

drovane::DownloadManager& DownloadFixture::start_manager() {
    end_manager();
    manager_ = std::make_unique<drovane::DownloadManager>(settings(), main_window.handle(), timing);
    // Bound before the start, so that the first states already have a window to go to.
    manager_->bind_state_window(state_window.handle());
    manager_->start();
    return *manager_;
}

void DownloadFixture::end_manager() {
    if (manager_) {
        EXPECT_TRUE(manager_->shut_down(std::chrono::seconds(10)));
    }
    manager_.reset();
    // Messages posted before the end are delivered; nothing comes later.
    QCoreApplication::processEvents();
}

std::string DownloadFixture::line(const std::string& elements) const {
    return service.base_url() + "{u1}{7}{" + elements + "}";
}

bool DownloadFixture::wait_for_state(int code, int slot) {
    return wait_until([&] {
        const auto seen = states(slot);
        // Only the latest code counts: a state that another has already followed does not end the
        // wait.
        return !seen.empty() && seen.back() == code;
    });
}

std::string DownloadFixture::read(const std::string& path) const {
    // A file that cannot be opened reads as empty, just like an empty one.
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

drovane::DownState DownloadFixture::item_file_header(const std::string& itemid) const {
    drovane::DownState info;
    drovane::ItemFile file;
    EXPECT_EQ(drovane::ItemFile::open(tpath() + itemid + ".vxdt", info, file), 1);
    return info;
}

} // namespace drovane_testing
