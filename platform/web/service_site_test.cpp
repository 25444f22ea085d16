#include "platform/web/service_site.h"

#include <gtest/gtest.h>

namespace {

// Only the service's host and port, the host written as it is: another form
// of the address would have the gate connect to another one.
TEST(ServiceSite, AllowsOnlyTheServicesHostAndPortAsWritten) {
    platform::set_service_site(QUrl("http://127.0.0.1:8080/base/"));
    const struct {
        const char* host;
        int port;
        bool allowed;
    } rows[] = {
        {"127.0.0.1", 8080, true},    {"::ffff:127.0.0.1", 8080, true}, {"127.0.0.1", 80, false},
        {"::127.0.0.1", 8080, false}, {"::7f00:1", 8080, false},        {"::1", 8080, false},
        {"localhost", 8080, false},   {"127.0.0.2", 8080, false},
    };
    for (const auto& row : rows)
        EXPECT_EQ(platform::service_site_allows(row.host, row.port), row.allowed) << row.host;
    EXPECT_FALSE(platform::service_site_uses_tls());

    platform::set_service_site(QUrl("https://Service.Example/"));
    EXPECT_TRUE(platform::service_site_allows("service.example", 443));
    EXPECT_FALSE(platform::service_site_allows("service.example", 80));
    EXPECT_TRUE(platform::service_site_uses_tls());
}

} // namespace
