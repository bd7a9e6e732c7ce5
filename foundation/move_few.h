// Moves of a few bytes without a call: the pieces a text is made of are
// mostly this short, and a call to memcpy or memmove for each costs more
// than the moving.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

// Moves `n` bytes (at most kMostMovedFew) from `from` to `to`, in a few loads
// of fixed size and then as many stores, overlapping where `n` is not a
// multiple of them: right however the two places overlap.
inline constexpr size_t kMostMovedFew = 64;

namespace move_few {

template <class Width>
inline void TwoOverlapping(char* to, const char* from, size_t n) {
  Width head, tail;
  std::memcpy(&head, from, sizeof head);
  std::memcpy(&tail, from + n - sizeof tail, sizeof tail);
  std::memcpy(to, &head, sizeof head);
  std::memcpy(to + n - sizeof tail, &tail, sizeof tail);
}

struct Block {
  uint64_t half[2];
};

inline void Under16(char* to, const char* from, size_t n) {
  if (n >= 8) {
    TwoOverlapping<uint64_t>(to, from, n);
  } else if (n >= 4) {
    TwoOverlapping<uint32_t>(to, from, n);
  } else if (n >= 2) {
    TwoOverlapping<uint16_t>(to, from, n);
  } else if (n == 1) {
    to[0] = from[0];
  }
}

}  // namespace move_few

inline void MoveFew(char* to, const char* from, size_t n) {
  using move_few::Block;
  if (n > 32) {
    Block a, b, c, d;
    std::memcpy(&a, from, sizeof a);
    std::memcpy(&b, from + 16, sizeof b);
    std::memcpy(&c, from + n - 32, sizeof c);
    std::memcpy(&d, from + n - 16, sizeof d);
    std::memcpy(to, &a, sizeof a);
    std::memcpy(to + 16, &b, sizeof b);
    std::memcpy(to + n - 32, &c, sizeof c);
    std::memcpy(to + n - 16, &d, sizeof d);
  } else if (n >= 16) {
    move_few::TwoOverlapping<Block>(to, from, n);
  } else {
    move_few::Under16(to, from, n);
  }
}
