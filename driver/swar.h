// Eight bytes at a time: whether a word of text holds any byte of interest,
// so that long plain runs are skipped in one step.
#pragma once

#include <cstdint>
#include <cstring>

namespace swar {

inline constexpr uint64_t kOnes = 0x0101010101010101ull;
inline constexpr uint64_t kHighs = 0x8080808080808080ull;

inline uint64_t Load(const char* p) {
  uint64_t x;
  std::memcpy(&x, p, sizeof x);
  return x;
}
// Each is nonzero exactly when some byte of `x` is of the kind.
inline uint64_t AnyEqual(uint64_t x, unsigned char b) {
  uint64_t y = x ^ (kOnes * b);
  return (y - kOnes) & ~y & kHighs;
}
inline uint64_t AnyBelow(uint64_t x, unsigned char n) {  // n <= 128
  return (x - kOnes * n) & ~x & kHighs;
}
inline uint64_t AnyHigh(uint64_t x) { return x & kHighs; }

}  // namespace swar
