#include "platform/web/service_site.h"

#include <QHostAddress>
#include <QMutex>

namespace platform {

namespace {

struct ServiceSite {
    QMutex mutex;
    QString host;
    int port = -1;
    bool tls = false;
};

// Read by the network gate's thread; never destroyed, as the gate may still
// ask after main.
ServiceSite& service_site() {
    static ServiceSite& site = *new ServiceSite;
    return site;
}

// Addresses are equal only as they are, or an IPv4 address and the same one
// mapped into IPv6; "::1" or "::127.0.0.1" is another address than
// "127.0.0.1", and the gate would connect to it.
bool same_host(const QString& one, const QString& other) {
    const QHostAddress one_address(one);
    const QHostAddress other_address(other);
    if (!one_address.isNull() && !other_address.isNull())
        return one_address.isEqual(other_address, QHostAddress::ConvertV4MappedToIPv4);
    return !one.isEmpty() && one.compare(other, Qt::CaseInsensitive) == 0;
}

} // namespace

void set_service_site(const QUrl& address) {
    const QString scheme = address.scheme().toLower();
    const int default_port = scheme == u"https" ? 443 : scheme == u"http" ? 80 : -1;
    ServiceSite& site = service_site();
    const QMutexLocker lock(&site.mutex);
    site.host = address.host();
    site.port = address.port(default_port);
    site.tls = scheme == u"https";
}

bool service_site_allows(const QString& host, int port) {
    ServiceSite& site = service_site();
    const QMutexLocker lock(&site.mutex);
    return site.port > 0 && port == site.port && same_host(host, site.host);
}

bool service_site_uses_tls() {
    ServiceSite& site = service_site();
    const QMutexLocker lock(&site.mutex);
    return site.tls;
}

} // namespace platform
