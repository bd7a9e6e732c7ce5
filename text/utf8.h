// The UTF-8 character at a place in a text, read fast for the common forms.
#pragma once

#include <cstddef>
#include <cstdint>

#include <utf8proc.h>

// The character at `p` (before `end`): its code point in `cp`, and its length
// handed back, 0 where no well-formed one starts (utf8proc's rules: no
// overlong forms, surrogates or code points past U+10FFFF). The two-byte
// forms and the three-byte ones that cannot be ill-formed are read here,
// the rest by utf8proc.
inline size_t NextCharacter(const char* p, const char* end, int32_t& cp) {
  auto b0 = static_cast<unsigned char>(p[0]);
  if (end - p >= 2 && b0 >= 0xC2 && b0 <= 0xDF) {
    auto b1 = static_cast<unsigned char>(p[1]);
    if ((b1 & 0xC0) == 0x80) {
      cp = ((b0 & 0x1F) << 6) | (b1 & 0x3F);
      return 2;
    }
  } else if (end - p >= 3 && b0 >= 0xE1 && b0 <= 0xEF && b0 != 0xED) {
    auto b1 = static_cast<unsigned char>(p[1]);
    auto b2 = static_cast<unsigned char>(p[2]);
    if ((b1 & 0xC0) == 0x80 && (b2 & 0xC0) == 0x80) {
      cp = ((b0 & 0x0F) << 12) | ((b1 & 0x3F) << 6) | (b2 & 0x3F);
      return 3;
    }
  }
  utf8proc_int32_t full;
  auto n = utf8proc_iterate(reinterpret_cast<const utf8proc_uint8_t*>(p), end - p, &full);
  if (n <= 0) return 0;
  cp = full;
  return static_cast<size_t>(n);
}

// Writes `cp` (not a surrogate, at most U+10FFFF) as UTF-8 at `out`; hands
// back how many bytes it took.
inline size_t EncodeUtf8(uint32_t cp, char* out) {
  if (cp < 0x80) {
    out[0] = static_cast<char>(cp);
    return 1;
  }
  if (cp < 0x800) {
    out[0] = static_cast<char>(0xC0 | (cp >> 6));
    out[1] = static_cast<char>(0x80 | (cp & 0x3F));
    return 2;
  }
  if (cp < 0x10000) {
    out[0] = static_cast<char>(0xE0 | (cp >> 12));
    out[1] = static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out[2] = static_cast<char>(0x80 | (cp & 0x3F));
    return 3;
  }
  out[0] = static_cast<char>(0xF0 | (cp >> 18));
  out[1] = static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
  out[2] = static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
  out[3] = static_cast<char>(0x80 | (cp & 0x3F));
  return 4;
}
