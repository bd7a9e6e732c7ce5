// How far a text runs without a byte that needs attention, sixteen bytes at a
// time (vector types of GCC and Clang: SSE2 on x86-64, NEON on ARM).
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace plain_run {

typedef unsigned char Bytes16 __attribute__((vector_size(16)));

inline Bytes16 Load(const char* p) {
  Bytes16 v;
  std::memcpy(&v, p, sizeof v);
  return v;
}

template <class Vector>
inline bool Any(Vector flags) {
  uint64_t half[2];
  std::memcpy(half, &flags, sizeof half);
  return (half[0] | half[1]) != 0;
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
    if (Any(stop)) break;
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
