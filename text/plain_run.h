// How far a text runs without a byte that needs attention, sixteen bytes at a
// time (vector types of GCC and Clang: SSE2 on x86-64, NEON on ARM).
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

static_assert(__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__, "FirstFlagged reads lanes little-endian");

namespace plain_run {

typedef unsigned char Bytes16 __attribute__((vector_size(16)));

inline Bytes16 Load(const char* p) {
  Bytes16 v;
  std::memcpy(&v, p, sizeof v);
  return v;
}

inline void Store(char* p, Bytes16 v) { std::memcpy(p, &v, sizeof v); }

// A bit for each flagged lane (all ones), the first lane's lowest.
inline unsigned Mask(Bytes16 flags) {
#if defined(__SSE2__)
  return static_cast<unsigned>(_mm_movemask_epi8(reinterpret_cast<__m128i>(flags)));
#else
  unsigned mask = 0;
  for (int i = 0; i < 16; ++i) mask |= (flags[i] >> 7) << i;
  return mask;
#endif
}

// Where the first flagged byte (all ones) is, or 16 where none is; the lanes
// read in memory order.
inline size_t FirstFlagged(Bytes16 flags) {
#if defined(__SSE2__)
  unsigned mask = Mask(flags);
  return mask != 0 ? static_cast<size_t>(__builtin_ctz(mask)) : 16;
#else
  uint64_t half[2];
  std::memcpy(half, &flags, sizeof half);
  if (half[0] != 0) return static_cast<size_t>(__builtin_ctzll(half[0])) / 8;
  if (half[1] != 0) return 8 + static_cast<size_t>(__builtin_ctzll(half[1])) / 8;
  return 16;
#endif
}

// The lanes of `v` that end a plain run: outside printable ASCII [kFirst,
// kLast], or one of `kSpecials`.
template <unsigned char kFirst, unsigned char kLast, char... kSpecials>
inline Bytes16 Stops(Bytes16 v) {
  Bytes16 stop = (v - kFirst) > static_cast<unsigned char>(kLast - kFirst);
  ((stop |= v == static_cast<unsigned char>(kSpecials)), ...);
  return stop;
}

template <unsigned char kFirst, unsigned char kLast, char... kSpecials>
inline bool IsStop(unsigned char c) {
  return c < kFirst || c > kLast || ((c == static_cast<unsigned char>(kSpecials)) || ...);
}

// The length of the plain run at `p`, at most `n`.
template <unsigned char kFirst, unsigned char kLast, char... kSpecials>
size_t Length(const char* p, size_t n) {
  size_t i = 0;
  for (; i + 16 <= n; i += 16) {
    Bytes16 stop = Stops<kFirst, kLast, kSpecials...>(Load(p + i));
    if (size_t at = FirstFlagged(stop); at != 16) return i + at;
  }
  for (; i < n; ++i) {
    if (IsStop<kFirst, kLast, kSpecials...>(static_cast<unsigned char>(p[i]))) break;
  }
  return i;
}

}  // namespace plain_run

// Bytes a JSON string holds as they are: printable ASCII but " and \.
inline plain_run::Bytes16 JsonStops(plain_run::Bytes16 v) {
  return plain_run::Stops<0x20, 0x7F, '"', '\\'>(v);
}
