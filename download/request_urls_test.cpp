#include "download/file_names.h"
#include "download/request_urls.h"

#include <gtest/gtest.h>

namespace {

drovane::DownState item() {
    drovane::DownState info;
    info.url = "http://127.0.0.1:8480/lessons/a.vxp";
    info.src = {"p 1", "i1", "...", "7"};
    return info;
}

TEST(RequestUrls, EncodeEveryQueryValue) {
    const drovane::UserInfo user{"u 1", "p&w=d?#%"};
    EXPECT_EQ(drovane::build_item_url(item(), "finish", user),
              "http://127.0.0.1:8480/lessons/a.vxp?UserID=u%201&PassWord=p%26w%3Dd%3F%23%25"
              "&OrderID=7&ItemID=i1&Type=finish");
    EXPECT_EQ(drovane::build_list_url(item(), user, "2.1"),
              "http://127.0.0.1:8480/lessons/a.vxp?UserID=u%201&PassWord=p%26w%3Dd%3F%23%25"
              "&OrderID=7&ItemID=p%201&Type=list&ClientVerID=2.1");
}

TEST(RequestUrls, SendOnlyToTheServiceHost) {
    const struct {
        const char* url;
        const char* service;
        bool accepted;
    } cases[] = {
        {"http://127.0.0.1:8480/lessons/a.vxp", "127.0.0.1:8480", true},
        {"https://127.0.0.1:8480/x", "127.0.0.1:8480", true},
        {"HTTP://LocalHost/x", "localhost", true},
        {"https://localhost/x", "localhost", true},
        {"http://localhost:80/x", "localhost", true},
        {"http://127.0.0.1:8481/x", "127.0.0.1:8480", false},
        {"http://127.0.0.1/x", "127.0.0.1:8480", false},
        {"http://localhost:8080/x", "localhost", false},
        {"ftp://127.0.0.1:8480/x", "127.0.0.1:8480", false},
        {"file:///etc/passwd", "127.0.0.1:8480", false},
        {"http://127.0.0.1:8480@evil.example/x", "127.0.0.1:8480", false},
        {"http://evil.example/?127.0.0.1:8480", "127.0.0.1:8480", false},
        {"http://127.0.0.1.evil.example:8480/", "127.0.0.1:8480", false},
        {"127.0.0.1:8480/x", "127.0.0.1:8480", false},
        {"http://127.0.0.1:8480/x", "", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(drovane::is_on_service_host(c.url, c.service), c.accepted)
            << c.url << " on " << c.service;
}

TEST(RequestUrls, RedirectOnlyOnTheHostAskedForAndNeverFromHttpsToHttp) {
    const std::string asked = "http://service.example:8480/lessons/a.vxp?UserID=u";
    const struct {
        const char* from;
        const char* location;
        bool followed;
    } cases[] = {
        {asked.c_str(), "/mirror/b.vxp", true},
        {asked.c_str(), "b.vxp", true},
        {asked.c_str(), "http://SERVICE.example:8480/b.vxp", true},
        {asked.c_str(), "https://service.example:8480/b.vxp", true},
        {"https://service.example:8480/x", "http://service.example:8480/b.vxp", false},
        {"https://service.example:8480/x", "/b.vxp", true},
        {asked.c_str(), "http://127.0.0.2:8480/evil.desktop", false},
        {asked.c_str(), "//127.0.0.2:8480/evil.desktop", false},
        {asked.c_str(), "http://service.example:8481/b.vxp", false},
        {asked.c_str(), "http://service.example/b.vxp", false},
        {asked.c_str(), "http://service.example:8480@evil.example/b.vxp", false},
        {asked.c_str(), "file:///etc/passwd", false},
        {asked.c_str(), "ftp://service.example:8480/b.vxp", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(drovane::may_redirect(asked, c.from, c.location), c.followed)
            << c.from << " to " << c.location;
    // A service named without a port may move between the two schemes' ports.
    EXPECT_TRUE(drovane::may_redirect("http://h/a", "http://h/a", "https://h/b"));
    EXPECT_FALSE(drovane::may_redirect("https://h/a", "https://h/a", "http://h/b"));
}

TEST(FileNames, OutputNameTakesAPlainExtension) {
    const struct {
        const char* dfilename;
        const char* output;
    } cases[] = {
        {"a.vxp", "/out/i1.vxp"}, {"x.tar.gz", "/out/i1.gz"}, {"noext", "/out/i1."},
        {"a.v:x", "/out/i1.v"},   {"a.\\..\\x", "/out/i1."},  {"a.b\x01z", "/out/i1.b"},
    };
    for (const auto& c : cases) {
        drovane::DownState info = item();
        info.dfilename = c.dfilename;
        EXPECT_EQ(drovane::output_file_name(info, "/out/"), c.output) << c.dfilename;
    }
}

TEST(FileNames, DocumentNameIsTheLastPartOfThePathWithin49Bytes) {
    EXPECT_EQ(drovane::document_name("http://h/a/b/c.vxp?x=1/y.z"), "c.vxp");
    EXPECT_EQ(drovane::document_name("http://h/"), "");
    // As the address spells it: an escaped separator stays escaped.
    EXPECT_EQ(drovane::document_name("http://h/..%2F..%2Fx.desktop"), "..%2F..%2Fx.desktop");
    std::string address = "http://h/";
    address.append(60, 'n');
    EXPECT_EQ(drovane::document_name(address), std::string(49, 'n'));
    address.append(".vxp");
    EXPECT_EQ(drovane::document_name(address), std::string(45, 'n').append(".vxp"));
}

TEST(FileNames, DispositionNameIsTheFilenameParameter) {
    const struct {
        const char* value;
        std::optional<std::string> name;
    } cases[] = {
        {"attachment; filename=\"100103.vxp\"", "100103.vxp"},
        {"attachment;filename=a b.vxp ; x=1", "a b.vxp"},
        {"ATTACHMENT; FILENAME=L.VXP", "L.VXP"},
        {"attachment; filename*=UTF-8''x.vxp", ""},
        {"attachment; myfilename=x.vxp", ""},
        {"attachment", ""},
        {"", ""},
        {"attachment; filename=\"\"", ""},
        {"attachment; filename=\"../x.desktop\"", std::nullopt},
        {"attachment; filename=\"a\\b.vxp\"", std::nullopt},
        {"attachment; filename=\"open.vxp", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(drovane::disposition_name(c.value), c.name) << c.value;
}

TEST(FileNames, DocumentNameMustBeAPlainFileName) {
    for (const char* address : {"http://h/a\\b.vxp", "http://h/a:b.vxp", "no address"})
        EXPECT_EQ(drovane::document_name(address), std::nullopt) << address;
}

} // namespace
