#pragma once

#include <array>
#include <cstddef>
#include <optional>

namespace vocalith {

// The (position, length) of each queued piece whose message is still to be
// posted. Writing and reading each go round the ring on their own; nothing
// checks that an entry was read before it is written again.
class PositionRing {
  public:
    struct Entry {
        std::size_t position = 0;
        std::size_t length = 0; // 0: an empty entry
    };

    // More than the pieces that may wait at the player, so that no entry is
    // written again before it was read.
    static constexpr int size = 12;

    void reset();
    void push(std::size_t position, std::size_t length);
    // Moves on to the next entry and empties it; nullopt when it was empty.
    std::optional<Entry> take_next();

  private:
    std::array<Entry, size> entries_{};
    int written_ = -1;
    int read_ = -1;
};

} // namespace vocalith
