/*
 * Answers the download library's requests as the current Behaviour says. A request under /lessons/
 * is sorted by its Type value, while one under /mirror/, where redirects lead, goes straight to
 * the document. Each handler works on a copy of the behaviour taken under the mutex, so a change
 * by the test affects later requests, not a body already being sent. The gate and the counters are
 * atomics instead, since they must be seen while a body is under way.
 */
#include "download/testing/fake_download_service.h"

#include <algorithm>
#include <memory>
#include <thread>
#include <vector>

namespace testing_http {

Document Document::of(std::string bytes) {
    // Copies of the Document share these bytes through the captured pointer, so handing one around
    // does not duplicate them.
    auto shared = std::make_shared<const std::string>(std::move(bytes));
    return {std::int64_t(shared->size()),
            [shared](std::int64_t offset, char* out, std::size_t count) {
                // No bounds check: the caller must keep offset + count within size, as the
                // service's own fill does.
                std::copy_n(shared->data() + offset, count, out);
            }};
}

Document Document::pattern(std::int64_t size) {
    constexpr std::size_t period = 251;
    // Whole periods to copy from, so that a large document is served quickly.
    auto cycle = std::make_shared<std::string>(period * 1024, '\0');
    for (std::size_t i = 0; i < cycle->size(); ++i)
        (*cycle)[i] = char(i % period);
    return {size, [cycle](std::int64_t offset, char* out, std::size_t count) {
                while (count > 0) {
                    // Any offset maps into the first period: 300 % 251 = 49, so copying starts at
                    // byte 49. A piece that runs to the end of the cycle stops on a whole period,
                    // and the next one starts at 0.
                    const std::size_t start = std::size_t(offset % std::int64_t(period));
                    const std::size_t piece = std::min(count, cycle->size() - start);
                    std::copy_n(cycle->data() + start, piece, out);
                    out += piece;
                    offset += std::int64_t(piece);
                    count -= piece;
                }
            }};
}

std::string Document::bytes() const {
    // Holds the whole document in memory, so it suits small ones only.
    std::string all(std::size_t(size), '\0');
    fill(0, all.data(), all.size());
    return all;
}

FakeDownloadService::FakeDownloadService(std::string document_name, Document document)
    : document_name_(std::move(document_name)), document_(std::move(document)) {
    server_.routes().Get("/mirror/.*",
                         [this](const httplib::Request& request, httplib::Response& response) {
                             serve_document(request, response);
                         });
    server_.routes().Get("/lessons/.*",
                         [this](const httplib::Request& request, httplib::Response& response) {
                             answer(request, response);
                         });
    // Started last, once both routes are in place. The server is also the last member declared, so
    // it is destroyed first, while the members its handlers use still exist.
    server_.start();
}

void FakeDownloadService::set_behaviour(const Behaviour& behaviour) {
    std::lock_guard lock(mutex_);
    // Replaces everything, including cut_offs that were not used up yet.
    behaviour_ = behaviour;
}

FakeDownloadService::Behaviour FakeDownloadService::behaviour() const {
    std::lock_guard lock(mutex_);
    return behaviour_;
}

std::string FakeDownloadService::base_url() const {
    return server_.url("/lessons/" + document_name_);
}

std::vector<RecordedRequest> FakeDownloadService::requests(const std::string& type,
                                                           const std::string& method) const {
    std::vector<RecordedRequest> chosen;
    for (const RecordedRequest& request : server_.requests()) {
        const bool document = request.path.rfind("/mirror/", 0) == 0;
        // Requests to the mirror count as "down" whatever their query says, because a redirect
        // need not repeat the Type value.
        if (request.method == method && (document ? type == "down" : request.param("Type") == type))
            chosen.push_back(request);
    }
    return chosen;
}

void FakeDownloadService::answer(const httplib::Request& request, httplib::Response& response) {
    const std::string type = request.get_param_value("Type");
    const Behaviour now = behaviour();
    if (type == "getpackagename") {
        response.set_content(now.package_name, "text/plain");
    } else if (type == "down" && now.down_not_found) {
        // Tested before the redirect, so with both set the 404 wins.
        response.status = 404;
    } else if (type == "down" && now.redirect) {
        response.set_redirect(now.redirect_to.empty() ? "/mirror/" + now.redirect_name
                                                      : now.redirect_to);
    } else if (type == "down") {
        serve_document(request, response);
    } else if (type == "finish") {
        response.status = 200;
    } else if (type == "list") {
        std::this_thread::sleep_for(now.list_delay);
        response.status = now.list_status;
        if (now.list_status == 200)
            response.set_content(now.lesson_list, "application/octet-stream");
    } else {
        response.status = 400;
    }
}

void FakeDownloadService::serve_document(const httplib::Request& request,
                                         httplib::Response& response) {
    Behaviour now;
    bool cut = false;
    {
        // Copying the behaviour and using up one cut happen under the same lock, so replies
        // running at once cannot take the same cut. HEAD requests use none.
        std::lock_guard lock(mutex_);
        now = behaviour_;
        if (request.method == "GET" && behaviour_.cut_offs > 0) {
            --behaviour_.cut_offs;
            cut = true;
        }
    }
    if (!now.disposition.empty())
        response.set_header("Content-Disposition", now.disposition);
    // Replies of this kind pay no heed to cuts, gate, piece size or delay, and do not add to
    // body_sent_.
    if (now.no_length) {
        response.set_chunked_content_provider(
            "application/octet-stream", [this](std::size_t offset, httplib::DataSink& sink) {
                if (std::int64_t(offset) >= document_.size) {
                    sink.done();
                    return true;
                }
                std::vector<char> piece(
                    std::size_t(std::min<std::int64_t>(document_.size - offset, 64 * 1024)));
                document_.fill(std::int64_t(offset), piece.data(), piece.size());
                return sink.write(piece.data(), piece.size());
            });
        return;
    }
    if (now.ignore_range) // the server applies ranges by itself otherwise
        const_cast<httplib::Request&>(request).ranges.clear();
    // Bytes sent by this reply, not a place in the document: for a range from 100000 and a
    // cut_after of 5000, the cut falls at offset 105000. It is shared because the callback runs
    // once per piece and must keep the count between runs.
    auto sent = std::make_shared<std::int64_t>(0);
    // With a document of 300000, overlong_by 10 makes GET 300010 and leaves HEAD at 300000;
    // announced_short_by 10 makes HEAD 299990 and leaves GET at 300000.
    const std::int64_t length =
        document_.size + (request.method == "GET" ? now.overlong_by : -now.announced_short_by);
    response.set_content_provider(
        std::size_t(length), "application/octet-stream",
        [this, now, cut, sent](std::size_t offset, std::size_t length, httplib::DataSink& sink) {
            std::vector<char> piece(std::min(length, now.piece_size));
            if (now.piece_delay.count() > 0)
                std::this_thread::sleep_for(now.piece_delay);
            const auto wait_while = [this](const auto& closed) {
                // Gives up when the server is stopping, so a gate never opened or a held cut does
                // not keep its thread waiting for ever.
                while (closed() && !server_.stopping())
                    std::this_thread::sleep_for(std::chrono::milliseconds(10));
            };
            if (cut && *sent >= now.cut_after) {
                if (now.hold_at_cut) {
                    // Counted only during the silence, so a test can wait for held() to rise
                    // before it acts.
                    ++held_;
                    wait_while([] { return true; });
                    --held_;
                }
                // False tells httplib to give up the reply, so the client sees the connection end
                // short of the announced length.
                return false;
            }
            // With gate_after 100 the first piece is trimmed to 100 bytes; on the next call `sent`
            // is 100, the reply is no longer gated and waits here for the gate.
            const bool gated = now.gate_after >= 0 && *sent < now.gate_after;
            if (now.gate_after >= 0 && !gated)
                wait_while([this] { return !gate_open_.load(); });
            std::size_t count = piece.size();
            // Trimmed so that the cut falls on the exact byte, even in the middle of a piece.
            if (cut)
                count = std::min<std::size_t>(count, std::size_t(now.cut_after - *sent));
            if (gated)
                count = std::min<std::size_t>(count, std::size_t(now.gate_after - *sent));
            fill(std::int64_t(offset), piece.data(), count);
            *sent += std::int64_t(count);
            // The stop is checked again because a wait above may have ended for that reason and
            // not because the gate opened.
            if (server_.stopping() || !sink.write(piece.data(), count))
                return false;
            // Added only after a successful write, unlike `sent`, which already includes the
            // piece.
            body_sent_ += std::int64_t(count);
            return true;
        });
}

void FakeDownloadService::fill(std::int64_t offset, char* out, std::size_t count) const {
    // For a document of 300000, an offset of 299990 and a count of 30, 10 bytes are inside and 20
    // become zeros. Past the end the difference is negative and clamps to 0.
    const auto inside =
        std::size_t(std::clamp<std::int64_t>(document_.size - offset, 0, std::int64_t(count)));
    if (inside > 0)
        document_.fill(offset, out, inside);
    std::fill(out + inside, out + count, '\0');
}

} // namespace testing_http
