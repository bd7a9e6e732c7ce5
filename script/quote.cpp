#include "script/quote.h"

#include <cstdint>

#include "script/sink.h"
#include "text/plain_run.h"
#include "text/shell_word.h"
#include "text/shown_as_itself.h"
#include "text/utf8.h"

namespace {

// Writes \uHHHH or \UHHHHHHHH for `cp` at `out`; hands back the end.
char* WriteEscaped(uint32_t cp, char* out) {
  using shell_word::kHex;
  int digits = cp < 0x10000 ? 4 : 8;
  *out++ = '\\';
  *out++ = digits == 4 ? 'u' : 'U';
  for (int shift = 4 * (digits - 1); shift >= 0; shift -= 4) *out++ = kHex[(cp >> shift) & 15];
  return out;
}

// The most one step below writes: 16 bytes stored at once, of which at most
// twelve ("" and \UHHHHHHHH) are kept.
constexpr size_t kStepRoom = 32;

// The most a byte of text takes quoted: "" and \ufffd for a stray byte.
constexpr size_t kMostPerByte = 8;

// Quotes from `from` on towards `end` into `out`, for as long as kStepRoom
// bytes of room are left before `limit`; hands back where the output ends,
// with `from` past what was quoted. `wide_before`: whether the last byte
// written is part of a non-ASCII character, carried from call to call.
char* QuoteSome(const char*& from, const char* end, char* out, char* limit, bool& wide_before) {
  // Kept in registers: a store through `out` could be a store into either,
  // so the loop would read them back from memory after every store.
  const char* p = from;
  bool after_wide = wide_before;
  // An escape right after a non-ASCII character is set off by "".
  auto set_off = [&] {
    if (after_wide) {
      *out++ = '"';
      *out++ = '"';
    }
    after_wide = false;
  };
  while (p != end && static_cast<size_t>(limit - out) >= kStepRoom) {
    // Plain runs are copied sixteen bytes at a time as they are scanned; a
    // long one (a description) in a loop of its own.
    if (end - p >= 16) {
      const char* run_start = p;
      size_t run;
      do {
        plain_run::Bytes16 v = plain_run::Load(p);
        plain_run::Store(out, v);
        run = plain_run::FirstFlagged(shell_word::Stops(v));
        p += run;
        out += run;
      } while (run == 16 && end - p >= 16 && static_cast<size_t>(limit - out) >= kStepRoom);
      if (p != run_start) after_wide = false;
      if (run == 16) continue;
    }
    auto c = static_cast<unsigned char>(*p);
    if (c < 0x80) {
      const shell_word::AsciiEscapes::Escape& e = shell_word::kEscapes.of[c];
      if (e.size == 0) {
        *out++ = static_cast<char>(c);
      } else {
        set_off();
        for (int i = 0; i < 4; ++i) out[i] = e.bytes[i];
        out += e.size;
      }
      after_wide = false;
      ++p;
      continue;
    }
    int32_t cp = 0;
    size_t n = NextCharacter(p, end, cp);
    if (n != 0 && IsShownAsItself(cp)) {
      for (size_t i = 0; i < n; ++i) out[i] = p[i];
      out += n;
      p += n;
      after_wide = true;
      continue;
    }
    // Not shown as itself; a byte that starts no character (not reachable
    // from decoded text, which is always valid UTF-8) as U+FFFD.
    set_off();
    out = WriteEscaped(n != 0 ? static_cast<uint32_t>(cp) : 0xFFFD, out);
    p += n != 0 ? n : 1;
  }
  from = p;
  wide_before = after_wide;
  return out;
}

}  // namespace

size_t MostQuotedSize(size_t size) { return kMostPerByte * size + kStepRoom; }

void AppendQuoted(std::string_view text, std::string& out) {
  const char* p = text.data();
  const char* end = p + text.size();
  bool after_wide = false;
  while (p != end) {
    size_t used = out.size();
    out.resize(used + MostQuotedSize(static_cast<size_t>(end - p)));
    char* to = QuoteSome(p, end, out.data() + used, out.data() + out.size(), after_wide);
    out.resize(static_cast<size_t>(to - out.data()));
  }
}

void WriteQuoted(std::string_view text, Sink& out) {
  const char* p = text.data();
  const char* end = p + text.size();
  bool after_wide = false;
  while (p != end) {
    char* to = out.Room(kStepRoom);
    out.Advance(QuoteSome(p, end, to, out.limit(), after_wide));
  }
}
