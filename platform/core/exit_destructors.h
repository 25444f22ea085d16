#pragma once

// Around a static whose destructor must run, where production code makes
// none else: a thread's own value, which ends with its thread, or one in a
// library loaded by name, which ends as the library is unloaded. Clang's
// check of such statics is off between the two.
// clang-format off
#ifdef __clang__
#define EXIT_DESTRUCTOR_ALLOWED_BEGIN \
    _Pragma("clang diagnostic push") \
    _Pragma("clang diagnostic ignored \"-Wexit-time-destructors\"")
#define EXIT_DESTRUCTOR_ALLOWED_END _Pragma("clang diagnostic pop")
#else
#define EXIT_DESTRUCTOR_ALLOWED_BEGIN
#define EXIT_DESTRUCTOR_ALLOWED_END
#endif
// clang-format on
