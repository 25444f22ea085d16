// A stand-in for a program that others start: writes each of its arguments,
// one a line, to "arguments.txt" in the folder it was started from. Built a
// second time as record_input, which also copies its standard input, to its
// end, into "input.txt".
#include <cstdio>
#include <string>

namespace {

// Renamed only when complete, so a reader never sees half the file.
bool write_file(const std::string& name, const std::string& text) {
    const std::string part = name + ".part";
    std::FILE* out = std::fopen(part.c_str(), "wb");
    if (!out)
        return false;
    const bool written = std::fwrite(text.data(), 1, text.size(), out) == text.size();
    return std::fclose(out) == 0 && written && std::rename(part.c_str(), name.c_str()) == 0;
}

#ifdef RECORD_INPUT
bool record_input() {
    std::string input;
    for (int c; (c = std::getchar()) != EOF;)
        input += char(c);
    return write_file("input.txt", input);
}
#else
bool record_input() {
    return true;
}
#endif

} // namespace

int main(int argc, char** argv) {
    std::string arguments;
    for (int i = 1; i < argc; ++i)
        arguments += std::string(argv[i]) + '\n';
    return record_input() && write_file("arguments.txt", arguments) ? 0 : 1;
}
