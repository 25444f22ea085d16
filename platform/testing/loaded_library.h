#pragma once

#include <dlfcn.h>
#include <stdexcept>
#include <string>

namespace testing_support {

// A shared library loaded for as long as the object lives, as a program that
// knows only its exported names and their types would load it.
class LoadedLibrary {
  public:
    explicit LoadedLibrary(const char* file) : handle_(dlopen(file, RTLD_NOW | RTLD_LOCAL)) {
        if (!handle_)
            throw std::runtime_error(dlerror());
    }
    ~LoadedLibrary() { dlclose(handle_); }
    LoadedLibrary(const LoadedLibrary&) = delete;
    LoadedLibrary& operator=(const LoadedLibrary&) = delete;

    // The export `name` as a function of the given type; throws when the
    // library exports no such name.
    template <class Function> Function* get(const char* name) const {
        void* address = dlsym(handle_, name);
        if (!address)
            throw std::runtime_error(std::string("no export ") + name);
        return reinterpret_cast<Function*>(address);
    }

  private:
    void* handle_;
};

} // namespace testing_support
