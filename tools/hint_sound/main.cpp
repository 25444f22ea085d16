// Makes the sound folder's short sounds: the hint played before a recording
// starts, and the word game's sounds.
//
// Usage: sounds <sound folder>

#include "tools/hint_sound/sound_table.h"

#include <cstdio>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: sounds <sound folder>\n");
        return 2;
    }
    if (!write_sound_folder(QString::fromLocal8Bit(argv[1]))) {
        std::fprintf(stderr, "sounds: cannot write into %s\n", argv[1]);
        return 1;
    }
    return 0;
}
