// Unpacks a pack in place of a folder, with the limits of a settings file,
// for the tests that kill an unpack midway or run it on a full disk.
// Arguments: settings file, pack, folder. Exits with 1 less the result: 0
// when it unpacked, 4 for a file it could not write.
#include "platform/core/archive.h"

int main(int argc, char** argv) {
    if (argc != 4)
        return 64;
    return 1 - unpack_replacing_folder(QString::fromLocal8Bit(argv[2]),
                                       QString::fromLocal8Bit(argv[3]),
                                       read_unpack_limits(QString::fromLocal8Bit(argv[1])));
}
