#pragma once

#include <new>

namespace platform {

// A value made on first use and never destroyed, kept in static storage: it
// outlives main for a thread that still reaches it, and in a library loaded
// by name it goes with the library's own memory when that is unloaded,
// where a value left on the heap would be lost.
template <class T> class NeverDestroyed {
  public:
    NeverDestroyed() { new (storage_) T; }
    NeverDestroyed(const NeverDestroyed&) = delete;
    NeverDestroyed& operator=(const NeverDestroyed&) = delete;

    T& get() { return *std::launder(reinterpret_cast<T*>(storage_)); }

  private:
    alignas(T) unsigned char storage_[sizeof(T)];
};

} // namespace platform
