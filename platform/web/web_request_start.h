#pragma once

#include "platform/web/network_gate.h"

#include <QByteArrayView>

namespace platform {

enum class RequestStart { web, other, incomplete };

// Whether the first bytes of a connection start a web request of the kind
// allowed, or something else, or cannot tell yet. Plain HTTP starts with its
// method, upper-case letters. TLS starts with a handshake whose client hello
// offers HTTP by ALPN ("http/1.1" or "h2"), as the engine's every page and
// socket does. The engine's other protocols start otherwise: a STUN or TURN
// message with 0 or 1, the pretended TLS of peer connections with 0x80, and
// TURN over real TLS with a hello that offers no HTTP.
RequestStart web_request_start(GateAllows allows, QByteArrayView bytes);

} // namespace platform
