/*
 * Runs `web_request_start` over a table of connection openings, each with the kind of request
 * allowed and the expected verdict. The rows cover both kinds of web request, other protocols, and
 * input that is cut short or malformed.
 */
#include "platform/web/web_request_start.h"

#include "platform/testing/tls_hello.h"

#include <gtest/gtest.h>

namespace {

using platform::GateAllows;
using platform::RequestStart;
using testing_support::tls_hello;

TEST(WebRequestStart, TellsAWebRequestOfTheKindAllowedFromAnythingElse) {
    // Also the source of the shortened rows: without its last byte the record is shorter than its
    // header announces, so the verdict must be to wait, not to refuse.
    const QByteArray hello = tls_hello({"h2", "http/1.1"});
    // In the overrunning row the record holds its five bytes, but the hello inside claims 0x00ffff
    // (65535) with one byte left, so it is refused rather than awaited.
    const struct {
        const char* name;
        GateAllows allows;
        QByteArray bytes;
        RequestStart start;
    } rows[] = {
        {"HTTP", GateAllows::http, "GET / HTTP/1.1\r\n", RequestStart::web},
        {"nothing yet", GateAllows::http, "", RequestStart::incomplete},
        {"TURN", GateAllows::http, QByteArray::fromHex("000300102112a442"), RequestStart::other},
        {"TLS to plain HTTP", GateAllows::http, hello, RequestStart::other},
        {"TLS offering HTTP", GateAllows::tls, hello, RequestStart::web},
        {"TLS offering HTTP/1.1 alone", GateAllows::tls, tls_hello({"http/1.1"}),
         RequestStart::web},
        {"TLS offering nothing", GateAllows::tls, tls_hello({}), RequestStart::other},
        {"TLS offering TURN", GateAllows::tls, tls_hello({"stun.turn"}), RequestStart::other},
        {"a hello cut short", GateAllows::tls, hello.left(hello.size() - 1),
         RequestStart::incomplete},
        {"a record header cut short", GateAllows::tls, hello.left(4), RequestStart::incomplete},
        {"a record too long", GateAllows::tls, QByteArray::fromHex("1603014001"),
         RequestStart::other},
        {"a hello whose fields overrun it", GateAllows::tls,
         QByteArray::fromHex("16030100050100ffffff"), RequestStart::other},
        {"HTTP to TLS", GateAllows::tls, "GET / HTTP/1.1\r\n", RequestStart::other},
        {"pretended TLS", GateAllows::tls, QByteArray::fromHex("80460103010000"),
         RequestStart::other},
        {"to nothing", GateAllows::nothing, "GET / HTTP/1.1\r\n", RequestStart::other},
    };
    // The row's name is printed on failure, and the remaining rows still run.
    for (const auto& row : rows)
        EXPECT_EQ(platform::web_request_start(row.allows, row.bytes), row.start) << row.name;
}

} // namespace
