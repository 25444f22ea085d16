// Downloads 1 GiB from a local server with the library and with the curl
// program, one after the other, and prints throughput and CPU time of each.
// Not a test: run it by hand. Argument: a scratch folder with 2 GiB free
// (default /tmp).
#include "download/drovane.h"
#include "download/testing/fake_download_service.h"

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <spawn.h>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char** environ;

namespace {

constexpr std::int64_t document_size = std::int64_t(1) << 30;

struct Figures {
    double seconds = 0;
    double cpu_seconds = 0;
    // For the library: when the body was complete, before the copy-out.
    double body_seconds = 0;
};

// User and system time together: 1 s 250000 us of one and 0.5 s of the other give 1.75.
double cpu_of(const rusage& usage) {
    const auto seconds = [](const timeval& t) {
        return double(t.tv_sec) + double(t.tv_usec) / 1e6;
    };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

double since(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// The server runs in a child process, so that its CPU time counts for neither.
pid_t serve(int& port) {
    int to_parent[2], from_parent[2];
    if (pipe(to_parent) != 0 || pipe(from_parent) != 0)
        return -1;
    // The fork comes before the library is initialised, so the child inherits none of its state.
    const pid_t pid = fork();
    if (pid == 0) {
        testing_http::FakeDownloadService service("big.vxp",
                                                  testing_http::Document::pattern(document_size));
        const int served_port =
            std::stoi(service.address().substr(service.address().find(':') + 1));
        if (write(to_parent[1], &served_port, sizeof served_port) != sizeof served_port)
            _exit(1);
        char ignored;
        // Nothing is ever written to this pipe, so the read blocks and keeps the service alive
        // until main ends the process with SIGTERM.
        while (read(from_parent[0], &ignored, 1) > 0) {
        }
        _exit(0);
    }
    // Blocks until the child has built its service and sent the port, so no client can connect too
    // early.
    if (read(to_parent[0], &port, sizeof port) != sizeof port)
        return -1;
    return pid;
}

Figures with_curl(const std::string& url, const std::string& target) {
    // Option and path form one argument. The string needs a name because argv keeps only a pointer
    // into it.
    std::string output = "-o" + target;
    // With -f an HTTP error gives a non-zero exit status instead of a saved error page that would
    // pass for a download.
    const char* argv[] = {"curl", "-s", "-f", output.c_str(), url.c_str(), nullptr};
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    if (posix_spawnp(&pid, "curl", nullptr, nullptr, const_cast<char**>(argv), environ) != 0)
        return {};
    int status = 0;
    rusage usage{};
    // wait4 reports the usage of this one child, so the server process does not enter curl's
    // figures.
    wait4(pid, &status, 0, &usage);
    Figures figures{since(start), cpu_of(usage)};
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        std::fprintf(stderr, "curl failed\n");
    return figures;
}

Figures with_library(const std::string& folder, const std::string& base_url) {
    rusage before{}, after{};
    // RUSAGE_SELF covers all threads of this process, so the difference between the two readings
    // includes the library's threads and also the polling below.
    getrusage(RUSAGE_SELF, &before);
    const auto start = std::chrono::steady_clock::now();
    QoInitializtion("2.1", folder.c_str(), folder.c_str(), folder.c_str(), "u1", "pw", 0);
    // The package id is empty, so the item has no lesson list to fetch; the item id is "big" and
    // the order 7.
    QoAddNewDownItem((base_url + "{u1}{7}{:big:}").c_str(), 1);
    // The size twice, "1073741824,1073741824", which appears in the state line once both byte
    // counts are at the full size.
    const std::string whole = std::to_string(document_size) + "," + std::to_string(document_size);
    double body_seconds = 0;
    for (;;) {
        const std::string line = QoReadItemState(0, ",");
        // Only the first sighting is kept; the 5 ms poll makes it late by about that much at most.
        if (body_seconds == 0 && line.find(whole) != std::string::npos)
            body_seconds = since(start);
        // A test for how the line starts. The comma after the 3 keeps a longer number such as 30
        // from matching.
        if (line.rfind("0,3,", 0) == 0)
            break;
        if (line.rfind("0,-1,", 0) == 0 || line.rfind("0,0,", 0) == 0) {
            std::fprintf(stderr, "the library's download failed: %s\n", line.c_str());
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    // Time and CPU are read before the library is shut down, so its shutdown is not charged to the
    // download.
    const double seconds = since(start);
    getrusage(RUSAGE_SELF, &after);
    QoUnInitializtion();
    return {seconds, cpu_of(after) - cpu_of(before), body_seconds};
}

// The rate is always for the full 1024 MiB: 2 s print as 512.0 MiB/s.
void print(const char* who, const Figures& figures) {
    std::printf("%-8s %7.2f s  %8.1f MiB/s  CPU %6.2f s\n", who, figures.seconds,
                double(document_size) / (1 << 20) / figures.seconds, figures.cpu_seconds);
}

} // namespace

int main(int argc, char** argv) {
    const std::string root = argc > 1 ? argv[1] : "/tmp";
    // The process id keeps two runs under the same root apart, which matters because the whole
    // folder is deleted at the end.
    const std::string folder = root + "/drovane-benchmark-" + std::to_string(getpid()) + "/";
    std::filesystem::create_directories(folder);
    int port = 0;
    const pid_t server = serve(port);
    if (server < 0)
        return 1;
    const std::string address = "127.0.0.1:" + std::to_string(port);
    // The stream is a temporary, closed at the end of this statement, so the file is complete
    // before the library starts.
    std::ofstream(folder + "Morivanta.ini") << "[UrlList]\r\nmAddress=" << address << "\r\n";
    std::filesystem::current_path(folder);
    const std::string base_url = "http://" + address + "/lessons/big.vxp";

    // The service picks its reply by the Type value and answers 400 without one, so curl's address
    // has to carry it.
    const Figures curl = with_curl(base_url + "?Type=down", folder + "curl.out");
    // The library needs room for the body and then for its copy, so curl's 1 GiB must go first to
    // stay within the 2 GiB asked for.
    std::filesystem::remove(folder + "curl.out");
    const Figures library = with_library(folder, base_url);
    // Compares the size only, not the contents; the exit status rests on this too.
    const bool whole =
        std::filesystem::file_size(folder + "big.vxp") == std::uintmax_t(document_size);

    std::printf("1 GiB from 127.0.0.1 (%s)\n",
                whole ? "library output complete" : "LIBRARY OUTPUT WRONG SIZE");
    print("curl", curl);
    print("library", library);
    std::printf("         (body complete after %.2f s, then the copy to the output file)\n",
                library.body_seconds);
    // Both move the same bytes, so throughput is the inverse ratio of the times: curl 2 s and
    // library 4 s give 0.50. Above 1 the library is faster, while for CPU time below 1 is better.
    std::printf("library/curl: throughput %.2f, CPU time %.2f\n", curl.seconds / library.seconds,
                library.cpu_seconds / curl.cpu_seconds);
    std::filesystem::current_path(root);
    std::filesystem::remove_all(folder);
    kill(server, SIGTERM);
    waitpid(server, nullptr, 0);
    return whole ? 0 : 1;
}
