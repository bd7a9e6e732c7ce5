// The shell-word rule, in one place for its two readers: the decoder marks a
// text plain (the script copies it as it stands) by the bytes below, and the
// quoter writes every other byte by the escapes below. A byte is held as
// itself exactly where it has no escape; tests/shell_word_test.cpp keeps the
// two readers to that.
#pragma once

#include <cstddef>
#include <cstdint>

#include "text/plain_run.h"

namespace shell_word {

// The digits of the \x, \u and \U escapes.
inline constexpr char kHex[] = "0123456789abcdef";

// The bytes a double-quoted shell word holds as they are: printable ASCII but
// " \ $ and `. (Bytes past ASCII are characters, which the quoter looks up.)
inline plain_run::Bytes16 Stops(plain_run::Bytes16 v) {
  return plain_run::Stops<0x20, 0x7E, '"', '\\', '$', '`'>(v);
}
inline size_t PlainRun(const char* p, size_t n) {
  return plain_run::Length<0x20, 0x7E, '"', '\\', '$', '`'>(p, n);
}

// The escape of each ASCII byte that is not held as itself; size 0 for the
// rest: a backslash before the four specials, \a-style for the controls that
// have a letter, \xHH for the other controls and DEL.
struct AsciiEscapes {
  struct Escape {
    uint8_t size;
    char bytes[4];
  };
  Escape of[128];
  constexpr AsciiEscapes() : of{} {
    for (int c = 0; c < 128; ++c) {
      char named = 0;
      switch (c) {
        case '"': named = '"'; break;
        case '\\': named = '\\'; break;
        case '$': named = '$'; break;
        case '`': named = '`'; break;
        case '\a': named = 'a'; break;
        case '\b': named = 'b'; break;
        case '\f': named = 'f'; break;
        case '\n': named = 'n'; break;
        case '\r': named = 'r'; break;
        case '\t': named = 't'; break;
        case '\v': named = 'v'; break;
        default: break;
      }
      if (named != 0) {
        of[c] = {2, {'\\', named, 0, 0}};
      } else if (c < 0x20 || c == 0x7F) {
        of[c] = {4, {'\\', 'x', kHex[c >> 4], kHex[c & 15]}};
      }
    }
  }
};
inline constexpr AsciiEscapes kEscapes;

}  // namespace shell_word
