#pragma once

#include "download/stall_watch.h"

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

typedef void CURLM;

namespace drovane {

// HTTP requests of one download thread, one at a time, through libcurl.
// Redirects are followed only on the host of the address asked for (by the
// rules of `is_on_service_host`) and never from https to http: the
// addresses carry the user's password, and a file fetched from elsewhere
// would not be the service's. A request may take as long
// as it needs, but one whose body moves less than a byte a second for
// `longest_stall` by `clock` fails, so that a silent server never holds a
// thread.
class HttpSession {
  public:
    struct Request {
        Request(std::string url_) : url(std::move(url_)) {}

        std::string url;
        bool head = false;
        // Sent as "Range: bytes=<start>-" when above 0.
        std::int64_t range_start = 0;
        // Whether a status of 400 or above fails the request.
        bool fail_on_error = true;
        // Body bytes as they arrive, with the reply's status; false aborts.
        std::function<bool(const char* bytes, std::size_t count, long status)> on_body;
        // Asked again and again during the request; it may block (a pause),
        // and false aborts the request.
        std::function<bool()> keep_going;
    };

    struct Reply {
        bool ok = false;
        long status = 0;
        // -1 when the reply gave none.
        std::int64_t content_length = -1;
        // Where the request ended, after redirects. Its query may carry the
        // password: never logged.
        std::string effective_url;
        // The Content-Disposition header's value of the last reply; empty
        // when it gave none.
        std::string disposition;
        // The failure, for the log; never an address.
        std::string error;
    };

    explicit HttpSession(std::chrono::seconds longest_stall,
                         StallClock clock = std::chrono::steady_clock::now);
    ~HttpSession();
    HttpSession(const HttpSession&) = delete;
    HttpSession& operator=(const HttpSession&) = delete;

    Reply perform(const Request& request);

    // Safe from any thread: the request in progress asks `keep_going` now
    // instead of waiting for its connection.
    void interrupt();

  private:
    const std::chrono::seconds longest_stall_;
    const StallClock clock_;
    CURLM* multi_;
};

} // namespace drovane
