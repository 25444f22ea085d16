// Downloads the items whose files lie in the download folder until the one
// in slot 0 is finished. Arguments: download folder, list folder. The kill
// test kills it midway, again and again.
#include "download/drovane.h"

#include <chrono>
#include <cstdio>
#include <string>
#include <thread>

int main(int argc, char** argv) {
    if (argc != 3)
        return 64;
    if (QoInitializtion("2.1", argv[1], argv[1], argv[2], "u1", "pw", 0) != 1)
        return 65;
    for (;;) {
        // The count first: a thread stores its outcome before it stops
        // counting, so a line read after a count of none is the item's last.
        const bool none_running = QoGetDownItemTotals() == 0;
        const std::string line = QoReadItemState(0, ",");
        if (line.rfind("0,3,", 0) == 0)
            break;
        if (none_running && !line.empty()) {
            std::fprintf(stderr, "the download ended unfinished: %s\n", line.c_str());
            return 1;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    QoUnInitializtion();
    return 0;
}
