#pragma once

#include "platform/testing/local_http_server.h"

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>

namespace testing_http {

// A document the service hands out, made piece by piece so that it may be
// far larger than memory.
struct Document {
    std::int64_t size = 0;
    std::function<void(std::int64_t offset, char* out, std::size_t count)> fill;

    static Document of(std::string bytes);
    // Bytes that repeat only after 251 (a prime), so that a misplaced piece shows.
    static Document pattern(std::int64_t size);
    std::string bytes() const;
};

// The download service's side of the download library's requests, on a
// local server: the package name, the document (HEAD, ranged GET), finish
// and the lesson list, chosen by the "Type" query value. Items are addressed
// as base_url(), whose last part is the document's name.
class FakeDownloadService {
  public:
    struct Behaviour {
        // "down" requests answer 302 to /mirror/<redirect_name>, or to
        // `redirect_to` when it is set.
        bool redirect = false;
        std::string redirect_name = "b.vxp";
        std::string redirect_to = {};
        // Document replies carry this Content-Disposition value, when set.
        std::string disposition = {};
        // "down" requests answer 404.
        bool down_not_found = false;
        // The next `cut_offs` document replies drop the connection after
        // `cut_after` bytes, or with `hold_at_cut` keep it open and silent.
        int cut_offs = 0;
        std::int64_t cut_after = 0;
        bool hold_at_cut = false;
        // A slow body: this long between pieces of `piece_size` bytes.
        std::chrono::milliseconds piece_delay{0};
        std::size_t piece_size = 64 * 1024;
        // Document replies stop after this many bytes (from where their range
        // starts) until the test opens the gate; -1: no gate.
        std::int64_t gate_after = -1;
        // Whole documents with 200, whatever the Range says.
        bool ignore_range = false;
        // Whole documents in chunks, with no length in any reply.
        bool no_length = false;
        // GET bodies run this many bytes (zeros) past the document whose
        // length HEAD announces.
        std::int64_t overlong_by = 0;
        // HEAD announces this many bytes less than the document that GET
        // sends with its true length.
        std::int64_t announced_short_by = 0;
        // Lesson-list replies come this long after their request.
        std::chrono::milliseconds list_delay{0};
        int list_status = 200;
        std::string package_name = "Lesson pack";
        std::string lesson_list = "lesson list\r\n";
    };

    FakeDownloadService(std::string document_name, Document document);

    void set_behaviour(const Behaviour& behaviour);
    std::string address() const { return server_.address(); }
    std::string base_url() const;
    std::vector<RecordedRequest> requests() const { return server_.requests(); }
    // The recorded requests of one kind ("down", "finish", ...) and method.
    std::vector<RecordedRequest> requests(const std::string& type, const std::string& method) const;
    const Document& document() const { return document_; }
    std::string lesson_list() const { return behaviour().lesson_list; }
    std::string package_name() const { return behaviour().package_name; }
    // Replies held open and silent at a cut now.
    int held() const { return held_.load(); }
    // Lets every gated reply go on, now and later.
    void open_gate() { gate_open_ = true; }
    // The document bytes handed to connections so far.
    std::int64_t body_sent() const { return body_sent_.load(); }

  private:
    void answer(const httplib::Request& request, httplib::Response& response);
    void serve_document(const httplib::Request& request, httplib::Response& response);
    // The document's bytes from `offset`, zeros past its end.
    void fill(std::int64_t offset, char* out, std::size_t count) const;
    Behaviour behaviour() const;

    const std::string document_name_;
    const Document document_;
    std::atomic<int> held_{0};
    std::atomic<bool> gate_open_{false};
    std::atomic<std::int64_t> body_sent_{0};
    mutable std::mutex mutex_;
    Behaviour behaviour_;
    LocalHttpServer server_;
};

} // namespace testing_http
