#pragma once

#include <cstdint>
#include <string>

// The records the download library keeps. Texts are the 8-bit texts of the
// interface, kept as bytes.

namespace drovane {

// One element of a download source line.
struct SourceElement {
    std::string packageid;
    std::string itemid;
    std::string itemname;
    std::string orderid;
};

// An item's description and progress, as its item file keeps it, and its
// last stored state code.
struct DownState {
    std::string url;
    SourceElement src;
    std::int32_t filesize = 0;
    std::int32_t downsize = 0;
    std::int32_t headsize = 0;
    std::string dfilename;
    std::int32_t state = 0;
};

struct UserInfo {
    std::string userid;
    std::string password;
};

// What the caller hands over at initialisation. Folders end in "/".
struct Settings {
    std::string verid;
    std::string tpath;
    std::string opath;
    std::string listpath;
    UserInfo user;
    // The service's host, as the settings file names it ("host" or "host:port").
    std::string service_address;
    // The longest document an item may be: what an item file can hold, or
    // less. A document of unknown length that grows past it fails.
    std::int64_t longest_document = INT32_MAX;
};

} // namespace drovane
