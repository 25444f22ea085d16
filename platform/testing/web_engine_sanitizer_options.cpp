// What AddressSanitizer must let pass in suites that run the web engine, whose
// Chromium is not built for it. Its own code deletes some objects through a
// pointer to a type of another size, and keeps allocations, some through the
// font library, until the process ends. The leak checker learns where each
// thread's storage of a module loaded at run time lies from the calls that
// reach it; with the engine's module loaded it at times takes a range that is
// none and crashes, so it does not track those calls. The sanitizer runtime
// reads these before the environment's options, which still take precedence.

extern "C" const char* __asan_default_options() {
    return "new_delete_type_mismatch=0:intercept_tls_get_addr=0";
}

extern "C" const char* __lsan_default_suppressions() {
    return "leak:libQt6WebEngineCore.so\n"
           "leak:libfontconfig.so\n";
}
