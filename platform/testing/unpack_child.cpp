// Unpacks a pack in place of a folder, with the limits of a settings file,
// for the test that kills an unpack midway. Arguments: settings file, pack,
// folder.
#include "platform/archive.h"

int main(int argc, char** argv) {
    if (argc != 4)
        return 64;
    return unpack_replacing_folder(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]),
                                   read_unpack_limits(QString::fromLocal8Bit(argv[1]))) == 1
               ? 0
               : 1;
}
