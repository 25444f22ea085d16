/*
 * Performs one HTTP request at a time on a curl multi handle that the session keeps. perform()
 * ties the curl callbacks to a Transfer on its own stack, then drives the handle until the request
 * ends, the caller's keep_going says no or the body stalls. The callbacks note the headers, judge
 * redirects and pass the body on; perform() then gathers the outcome into a Reply.
 */
#include "download/http_session.h"

#include "download/ascii.h"
#include "download/request_urls.h"

#include <curl/curl.h>
#include <memory>
#include <mutex>

namespace drovane {

namespace {

constexpr long receive_buffer = 256 * 1024;
constexpr long most_redirects = 15;
// The longest a quiet transfer waits before keep_going and the stall watch are asked again;
// interrupt() cuts the wait short.
constexpr int idle_wait_ms = 1000;

// Curl holds a plain pointer to this, and it refers to the caller's request, so both must outlive
// the transfer.
struct Transfer {
    const HttpSession::Request& request;
    CURL* easy;
    std::int64_t received = 0; // body bytes
    bool redirect_refused = false;
    // The Content-Disposition value of the reply so far, after redirects.
    std::string disposition;
};

bool starts_with_ignoring_case(std::string_view line, std::string_view start) {
    return line.size() >= start.size() &&
           equal_ignoring_ascii_case(line.substr(0, start.size()), start);
}

// Keeps the last reply's Content-Disposition, and looks at every redirect
// before curl follows it.
std::size_t on_header(char* bytes, std::size_t size, std::size_t count, void* user) {
    auto* transfer = static_cast<Transfer*>(user);
    const std::string_view line(bytes, size * count);
    constexpr std::string_view disposition = "content-disposition:";
    // A status line starts each reply, so a redirect's own disposition is dropped when the next
    // reply begins.
    if (starts_with_ignoring_case(line, "HTTP/"))
        transfer->disposition.clear();
    else if (starts_with_ignoring_case(line, disposition))
        transfer->disposition = std::string(trim_blanks(line.substr(disposition.size())));
    constexpr std::string_view location = "location:";
    long status = 0;
    curl_easy_getinfo(transfer->easy, CURLINFO_RESPONSE_CODE, &status);
    // A Location header counts only in a 3xx reply; in a 200 it is passed over.
    if (status / 100 != 3 || !starts_with_ignoring_case(line, location))
        return size * count;
    // At this point the effective URL is the address that sent the redirect, so after several hops
    // the check sees both the first address and the latest.
    const char* from = nullptr;
    curl_easy_getinfo(transfer->easy, CURLINFO_EFFECTIVE_URL, &from);
    if (from &&
        may_redirect(transfer->request.url, from, trim_blanks(line.substr(location.size()))))
        return size * count;
    // Returning fewer bytes than were handed over makes curl end the transfer with a general write
    // error; the flag lets perform() report the real reason.
    transfer->redirect_refused = true;
    return 0;
}

std::size_t on_write(char* bytes, std::size_t size, std::size_t count, void* user) {
    auto* transfer = static_cast<Transfer*>(user);
    // Counted before the early return, so a body that nobody reads still counts as progress for
    // the stall watch.
    transfer->received += std::int64_t(size * count);
    if (!transfer->request.on_body)
        return size * count;
    // The status lets the receiver tell a whole body (200) from a resumed part (206).
    long status = 0;
    curl_easy_getinfo(transfer->easy, CURLINFO_RESPONSE_CODE, &status);
    return transfer->request.on_body(bytes, size * count, status) ? size * count : 0;
}

int on_progress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    return static_cast<Transfer*>(user)->request.keep_going() ? 0 : 1;
}

// Sessions may be created on several threads, but the process-wide setup must run once.
void global_init() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

void configure(CURL* easy, Transfer& transfer) {
    const auto& request = transfer.request;
    curl_easy_setopt(easy, CURLOPT_URL, request.url.c_str());
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(easy, CURLOPT_MAXREDIRS, most_redirects);
    curl_easy_setopt(easy, CURLOPT_FAILONERROR, request.fail_on_error ? 1L : 0L);
    curl_easy_setopt(easy, CURLOPT_NOBODY, request.head ? 1L : 0L);
    curl_easy_setopt(easy, CURLOPT_BUFFERSIZE, receive_buffer);
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, on_write);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, &transfer);
    curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, on_header);
    curl_easy_setopt(easy, CURLOPT_HEADERDATA, &transfer);
    // Curl calls the progress function only when NOPROGRESS is off.
    curl_easy_setopt(easy, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(easy, CURLOPT_XFERINFOFUNCTION, on_progress);
    curl_easy_setopt(easy, CURLOPT_XFERINFODATA, &transfer);
    // A start of 500 sends "500-", from byte 500 to the end; 0 sends no range. Curl copies the
    // string, so the temporary may go.
    if (request.range_start > 0)
        curl_easy_setopt(easy, CURLOPT_RANGE, (std::to_string(request.range_start) + "-").c_str());
}

} // namespace

HttpSession::HttpSession(std::chrono::seconds longest_stall, StallClock clock)
    : longest_stall_(longest_stall), clock_(std::move(clock)) {
    global_init();
    multi_ = curl_multi_init();
}

HttpSession::~HttpSession() {
    curl_multi_cleanup(multi_);
}

// Only wakes the poll in perform(), and may be called from another thread. The request stops only
// if keep_going then returns false.
void HttpSession::interrupt() {
    curl_multi_wakeup(multi_);
}

HttpSession::Reply HttpSession::perform(const Request& request) {
    Reply reply;
    const std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> easy(curl_easy_init(),
                                                                   &curl_easy_cleanup);
    if (!easy || !multi_) {
        reply.error = "no HTTP client";
        return reply;
    }
    Transfer transfer{request, easy.get(), 0, false, {}};
    configure(easy.get(), transfer);
    StallWatch stall(longest_stall_, clock_);
    curl_multi_add_handle(multi_, easy.get());
    CURLcode result = CURLE_OK;
    for (int running = 1;;) {
        if (curl_multi_perform(multi_, &running) != CURLM_OK) {
            result = CURLE_FAILED_INIT;
            break;
        }
        // Nothing is running any more, so the result waits in the message queue; a missing message
        // counts as a receive error.
        if (running == 0) {
            int queued = 0;
            const CURLMsg* message = curl_multi_info_read(multi_, &queued);
            result = message ? message->data.result : CURLE_RECV_ERROR;
            break;
        }
        if (!request.keep_going()) {
            result = CURLE_ABORTED_BY_CALLBACK;
            break;
        }
        if (stall.stalled(transfer.received)) {
            result = CURLE_OPERATION_TIMEDOUT;
            break;
        }
        curl_multi_poll(multi_, nullptr, 0, idle_wait_ms, nullptr);
    }
    // Every way out of the loop comes through here, because the easy handle must leave the multi
    // handle before it is cleaned up.
    curl_multi_remove_handle(multi_, easy.get());

    curl_easy_getinfo(easy.get(), CURLINFO_RESPONSE_CODE, &reply.status);
    // Stays -1 when the reply gave no length.
    curl_off_t length = -1;
    curl_easy_getinfo(easy.get(), CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length);
    reply.content_length = length;
    // The text belongs to the easy handle, so it is copied before that is released.
    const char* effective = nullptr;
    curl_easy_getinfo(easy.get(), CURLINFO_EFFECTIVE_URL, &effective);
    reply.effective_url = effective ? effective : "";
    reply.disposition = std::move(transfer.disposition);
    reply.ok = result == CURLE_OK;
    if (transfer.redirect_refused)
        reply.error = "a redirect away from the host asked for, refused";
    else if (!reply.ok)
        reply.error = curl_easy_strerror(result);
    return reply;
}

} // namespace drovane
