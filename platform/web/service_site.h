#pragma once

#include <QString>
#include <QUrl>

namespace platform {

// The service the client works with is the one server that the web views
// reach: every connection of the web engine, of any view, page, frame or
// worker, passes the engine's network gate, which lets through only
// connections to the service's host and port.

// Names the service by its base address: its host and port (the scheme's
// port when the address gives none). Until a service is named, no view
// reaches any server.
void set_service_site(const QUrl& address);

// True for a connection to the named service's host and port. A host is
// compared as an address where both are addresses (an IPv4 address mapped
// into IPv6 counts as itself, no other form), else as a name in any letter
// case; a name is never looked up.
bool service_site_allows(const QString& host, int port);

// True where the named service is reached over TLS (an "https" address).
bool service_site_uses_tls();

} // namespace platform
