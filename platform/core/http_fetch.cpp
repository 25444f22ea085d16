/*
 * Fetches a web address with a curl handle made for the one call and thrown away after it. The
 * body is gathered piece by piece in append_body, which also enforces the size limit, and is
 * decoded only when the whole transfer has succeeded. Calls share nothing here but curl's one-time
 * global set-up.
 */
#include "platform/core/http_fetch.h"

#include "platform/core/text_encoding.h"

#include <curl/curl.h>

#include <QByteArray>
#include <memory>
#include <mutex>

namespace {

// Worker threads may make their first call together; call_once lets one do the set-up while the
// others wait for it.
void init_curl_once() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// Taking less than was offered makes curl end the transfer with an error.
size_t append_body(char* data, size_t size, size_t count, void* body) {
    auto* text = static_cast<QByteArray*>(body);
    const size_t length = size * count;
    // Checked before appending, so the body never grows past the limit: with 1048570 bytes held, a
    // piece of 6 is taken and a piece of 7 ends the transfer.
    if (size_t(text->size()) + length > size_t(longest_url_text))
        return 0;
    text->append(data, qsizetype(length));
    return length;
}

} // namespace

QString QoReadUrlTxt(const QString& aurl, long readtimerout, bool allowcookies) {
    init_curl_once();
    const std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> curl(curl_easy_init(),
                                                                   curl_easy_cleanup);
    if (!curl)
        return QStringLiteral("");
    const QByteArray url = aurl.toUtf8();
    QByteArray body;
    CURL* handle = curl.get();
    curl_easy_setopt(handle, CURLOPT_URL, url.constData());
    curl_easy_setopt(handle, CURLOPT_PROTOCOLS_STR, "http,https");
    // Redirects are followed, so the protocol limit has to be set for them as well, or a reply
    // could lead on to another kind of address.
    curl_easy_setopt(handle, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(handle, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(handle, CURLOPT_MAXREDIRS, 5L);
    // Without this an error page, status 400 or above, would count as a success and its text would
    // be returned.
    curl_easy_setopt(handle, CURLOPT_FAILONERROR, 1L);
    // Worker threads must not be interrupted by the resolver's alarm signal.
    curl_easy_setopt(handle, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(handle, CURLOPT_TIMEOUT_MS, readtimerout > 0 ? readtimerout : 0L);
    if (allowcookies)
        curl_easy_setopt(handle, CURLOPT_COOKIEFILE, "");
    curl_easy_setopt(handle, CURLOPT_WRITEFUNCTION, append_body);
    // curl keeps just the address, so body has to live until the transfer has ended.
    curl_easy_setopt(handle, CURLOPT_WRITEDATA, &body);
    if (curl_easy_perform(handle) != CURLE_OK)
        return QStringLiteral("");
    return decode_utf8(body);
}
