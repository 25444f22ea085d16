// A stand-in for a program that others start: writes each of its arguments,
// one a line, to "arguments.txt" in the folder it was started from.
#include <cstdio>

int main(int argc, char** argv) {
    std::FILE* out = std::fopen("arguments.txt.part", "w");
    if (!out)
        return 1;
    for (int i = 1; i < argc; ++i)
        std::fprintf(out, "%s\n", argv[i]);
    std::fclose(out);
    // Renamed only when complete, so a reader never sees half the file.
    return std::rename("arguments.txt.part", "arguments.txt") == 0 ? 0 : 1;
}
