// How far a text runs without a byte that needs attention, sixteen bytes at a
// time (vector types of GCC and Clang: SSE2 on x86-64, NEON on ARM).
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

static_assert(__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__, "FirstFlagged reads lanes little-endian");

namespace plain_run {

typedef unsigned char Bytes16 __attribute__((vector_size(16)));

inline Bytes16 Load(const char* p) {
  Bytes16 v;
  std::memcpy(&v, p, sizeof v);
  return v;
}

// Where the first flagged byte (all ones) is, or 16 where none is; the lanes
// read in memory order (little-endian halves).
template <class Vector>
inline size_t FirstFlagged(Vector flags) {
  uint64_t half[2];
  std::memcpy(half, &flags, sizeof half);
  if (half[0] != 0) return static_cast<size_t>(__builtin_ctzll(half[0])) / 8;
  if (half[1] != 0) return 8 + static_cast<size_t>(__builtin_ctzll(half[1])) / 8;
  return 16;
}

// The bytes that end a plain run: outside printable ASCII [first, last], or
// one of `specials`.
template <unsigned char kFirst, unsigned char kLast, char... kSpecials>
size_t Length(const char* p, size_t n) {
  size_t i = 0;
  for (; i + 16 <= n; i += 16) {
    Bytes16 v = Load(p + i);
    auto stop = (v - kFirst) > static_cast<unsigned char>(kLast - kFirst);
    ((stop |= v == static_cast<unsigned char>(kSpecials)), ...);
    if (size_t at = FirstFlagged(stop); at != 16) return i + at;
  }
  for (; i < n; ++i) {
    auto c = static_cast<unsigned char>(p[i]);
    if (c < kFirst || c > kLast || ((c == static_cast<unsigned char>(kSpecials)) || ...)) break;
  }
  return i;
}

}  // namespace plain_run

// Bytes a JSON string holds as they are: printable ASCII but " and \.
inline size_t PlainJsonRun(const char* p, size_t n) {
  return plain_run::Length<0x20, 0x7F, '"', '\\'>(p, n);
}

// Bytes a double-quoted shell word holds as they are: printable ASCII but
// " \ $ and `.
inline size_t PlainShellRun(const char* p, size_t n) {
  return plain_run::Length<0x20, 0x7E, '"', '\\', '$', '`'>(p, n);
}
