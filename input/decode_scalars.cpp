// The decoder's steps for scalars: strings (decoded in place), their
// escapes, and numbers.
#include <algorithm>
#include <bit>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <new>
#include <string>
#include <system_error>

#include "input/parser.h"
#include "text/plain_run.h"
#include "text/shell_word.h"
#include "text/shown_as_itself.h"
#include "text/utf8.h"

namespace parse {

namespace {

// The bytes that end a run plain for JSON and for the script (while the
// text may still be plain), found sixteen at a time: the block at `base`
// holds them a bit each, so after one is dealt with the next is found
// among them, not by a new scan.
struct StopScan {
  const char* end;
  const char* base = nullptr;
  unsigned bits = 0;

  // Moves p to the first stop from p on, or to the end.
  void First(const char*& p, bool plain) {
    for (;;) {
      if (end - p < 16) {
        p += shell_word::PlainRun(p, static_cast<size_t>(end - p));
        bits = 0;
        return;
      }
      // Once the text is not plain, the bytes only the script minds no
      // longer stop the scan.
      plain_run::Bytes16 v = plain_run::Load(p);
      bits = plain_run::Mask(plain ? shell_word::Stops(v) : JsonStops(v));
      if (bits != 0) {
        base = p;
        p += __builtin_ctz(bits);
        return;
      }
      p += 16;
    }
  }
  // After a stop is dealt with (p past it): the next among the same bits,
  // else a scan.
  void Next(const char*& p, bool plain) {
    auto into = static_cast<size_t>(p - base);
    if (unsigned rest = into < 16 ? bits >> into : 0) {
      p += __builtin_ctz(rest);
    } else {
      First(p, plain);
    }
  }
};

}  // namespace

bool Parser::ReadHex4(const char* at, uint32_t& cp) const {
  if (end_ - at < 4) return false;
  int d0 = HexDigit(at[0]), d1 = HexDigit(at[1]), d2 = HexDigit(at[2]), d3 = HexDigit(at[3]);
  if ((d0 | d1 | d2 | d3) < 0) return false;
  cp = static_cast<uint32_t>(d0 << 12 | d1 << 8 | d2 << 4 | d3);
  return true;
}

// Decodes the escape at `p` (just past the backslash) into `bytes` (room for
// four), `n` of them: never more than the escape itself took.
bool Parser::Escape(const char*& p, char* bytes, size_t& n) {
  if (p == end_) return Unexpected(p, "in string escape code");
  char c = *p++;
  n = 1;
  switch (c) {
    case '"':
    case '\\':
    case '/': bytes[0] = c; return true;
    case 'b': bytes[0] = '\b'; return true;
    case 'f': bytes[0] = '\f'; return true;
    case 'n': bytes[0] = '\n'; return true;
    case 'r': bytes[0] = '\r'; return true;
    case 't': bytes[0] = '\t'; return true;
    case 'u': break;
    default: return Unexpected(p - 1, "in string escape code");
  }
  uint32_t cp;
  if (!ReadHex4(p, cp)) {
    while (p != end_ && HexDigit(*p) >= 0) ++p;
    return Unexpected(p, "in \\u hexadecimal character escape");
  }
  p += 4;
  if (cp >= 0xD800 && cp <= 0xDBFF) {
    uint32_t low;
    if (end_ - p >= 2 && p[0] == '\\' && p[1] == 'u' && ReadHex4(p + 2, low) && low >= 0xDC00 &&
        low <= 0xDFFF) {
      p += 6;
      cp = 0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00);
    } else {
      cp = 0xFFFD;  // a high surrogate with no low one after it
    }
  } else if (cp >= 0xDC00 && cp <= 0xDFFF) {
    cp = 0xFFFD;
  }
  n = EncodeUtf8(cp, bytes);
  return true;
}

// Strings are decoded in place, in the input: an escape never takes fewer
// bytes than what it stands for. A byte that is not UTF-8 becomes U+FFFD,
// three bytes for one, so a string holding one is decoded into unescaped_.
bool Parser::String(Value& out) {
  const char* p = p_ + 1;  // past the opening quote; p_ itself moves at the end
  const char* start = p;
  const char* run = p;  // bytes read and not yet moved where they go
  // Where the text goes: packed after the one before, or where it stands.
  size_t text_at = packing_ ? packed_ : static_cast<size_t>(start - begin_);
  // Where the bytes go: in place, only once a byte has changed.
  char* to = packing_ ? writable_ + packed_ : nullptr;
  bool copying = false;  // into unescaped_ instead
  size_t offset = 0;
  // Whether the script may write the text as it stands (see
  // Document::IsPlain): the scan stops at the bytes that rule it out as well.
  bool plain = true;
  auto flush = [&] {
    size_t n = static_cast<size_t>(p - run);
    if (copying) {
      unescaped_.Append(run, n);
    } else if (to == nullptr) {
      to = writable_ + (p - begin_);
    } else {
      MoveDown(to, run, n);
      to += n;
    }
  };
  StopScan stops{end_};
  for (stops.First(p, plain);; stops.Next(p, plain)) {
    if (p == end_) return Unexpected(p, "in string literal");
    auto c = static_cast<unsigned char>(*p);
    if (c == '"') break;
    if (c == '\\') {
      flush();
      ++p;
      plain = false;
      char bytes[4] = {};
      size_t n = 0;
      if (!Escape(p, bytes, n)) return false;
      if (copying) {
        unescaped_.Append(bytes, n);
      } else {
        for (size_t i = 0; i < n; ++i) *to++ = bytes[i];
        if (n == 1 && bytes[0] == '\n' && located_) {
          made_newlines_.push_back(static_cast<size_t>(to - 1 - writable_));
        }
      }
      run = p;
      continue;
    }
    if (c < 0x20) return Unexpected(p, "in string literal");
    if (c < 0x80) {  // plain for JSON, not for the script
      plain = false;
      ++p;
      continue;
    }
    int32_t cp;
    if (size_t n = NextCharacter(p, end_, cp)) {
      if (plain && !IsShownAsItself(cp)) plain = false;
      p += n;
      continue;
    }
    flush();
    if (!copying) {
      // What is decoded so far moves over to the store.
      const char* decoded = writable_ + text_at;
      copying = true;
      offset = unescaped_.size();
      unescaped_.Append(decoded, static_cast<size_t>(to - decoded));
    }
    unescaped_.Append(kReplacement, sizeof kReplacement - 1);
    ++p;
    run = p;
  }
  if (copying) {
    unescaped_.Append(run, static_cast<size_t>(p - run));
    out = Placed({.kind = Kind::Text, .alt = true}, offset, unescaped_.size() - offset, wide_);
  } else {
    size_t length = static_cast<size_t>(p - start);
    if (to != nullptr) {
      flush();
      length = static_cast<size_t>(to - (writable_ + text_at));
    }
    out = Placed({.kind = Kind::Text, .mark = plain}, text_at, length, wide_);
    if (packing_) packed_ = text_at + length;
  }
  p_ = p + 1;  // past the closing quote
  return true;
}

bool Parser::Number(Value& out) {
  const char* start = p_;
  if (*p_ == '-') ++p_;
  const char* int_start = p_;
  if (p_ != end_ && *p_ == '0') {
    ++p_;
  } else if (p_ != end_ && IsDigit(*p_)) {
    while (p_ != end_ && IsDigit(*p_)) ++p_;
  } else {
    return Unexpected("in numeric literal");
  }
  const char* int_end = p_;
  const char* frac_start = p_;
  if (p_ != end_ && *p_ == '.') {
    ++p_;
    frac_start = p_;
    if (p_ == end_ || !IsDigit(*p_)) return Unexpected("after decimal point in numeric literal");
    while (p_ != end_ && IsDigit(*p_)) ++p_;
  }
  const char* frac_end = p_;
  int64_t exponent = 0;
  if (p_ != end_ && (*p_ == 'e' || *p_ == 'E')) {
    ++p_;
    bool negative = false;
    if (p_ != end_ && (*p_ == '+' || *p_ == '-')) negative = *p_++ == '-';
    if (p_ == end_ || !IsDigit(*p_)) return Unexpected("in exponent of numeric literal");
    while (p_ != end_ && IsDigit(*p_)) {
      if (exponent < 1'000'000'000) exponent = exponent * 10 + (*p_ - '0');
      ++p_;
    }
    if (negative) exponent = -exponent;
  }
  double d = 0;
  auto [ptr, ec] = std::from_chars(start, p_, d);
  if (ec == std::errc::result_out_of_range) {
    // Out of range one way or the other: the decimal position of the first
    // significant digit tells which.
    int64_t magnitude = 0;
    const char* q = int_start;
    while (q != int_end && *q == '0') ++q;
    if (q != int_end) {
      magnitude = (int_end - q) - 1 + exponent;
    } else {
      q = frac_start;
      while (q != frac_end && *q == '0') ++q;
      magnitude = -(q - frac_start) - 1 + exponent;
    }
    if (magnitude > 0) {
      std::string text(start, std::min<size_t>(p_ - start, 40));
      if (p_ - start > 40) text += "...";
      return Fail(start, "number " + text + " is too large");
    }
    d = *start == '-' ? -0.0 : 0.0;
  } else if (ec != std::errc() || ptr != p_) {
    return Fail(start, "invalid numeric literal");
  }
  Value number{static_cast<uint64_t>(Kind::Number), 0, 0, 0, 0, 0, 0};
  SetWide(number, {std::bit_cast<uint64_t>(d), 0}, wide_);
  out = number;
  return true;
}

}  // namespace parse
