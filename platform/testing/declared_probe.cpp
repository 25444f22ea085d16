// A library for the tests of declared functions, built beside the test
// programs.
extern "C" __attribute__((visibility("default"))) int probe_answer() {
    return 42;
}
