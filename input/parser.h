// The decoder's parser, shared by the files that hold its steps:
// decode.cpp (values, keys and containers) and decode_scalars.cpp
// (strings, escapes, numbers). Internal to input/.
#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/error.h"
#include "foundation/move_few.h"
#include "input/document.h"
#include "input/input.h"
#include "text/plain_run.h"

namespace parse {

inline constexpr char kReplacement[] = "\xEF\xBF\xBD";  // U+FFFD

inline bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }
inline bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Each byte's value as a hex digit, or -1: \u escapes are most of an
// escaped text, and a table takes no branch.
struct HexDigits {
  int8_t of[256];
  constexpr HexDigits() : of{} {
    for (int c = 0; c < 256; ++c) {
      of[c] = c >= '0' && c <= '9'   ? static_cast<int8_t>(c - '0')
              : c >= 'a' && c <= 'f' ? static_cast<int8_t>(c - 'a' + 10)
              : c >= 'A' && c <= 'F' ? static_cast<int8_t>(c - 'A' + 10)
                                     : int8_t{-1};
    }
  }
};
inline constexpr HexDigits kHexDigits;

inline int HexDigit(char c) { return kHexDigits.of[static_cast<unsigned char>(c)]; }

// Copies `n` bytes from `from` down to `to` (to <= from): the runs between
// escapes are mostly a few bytes, cheaper moved here than through a call.
inline void MoveDown(char* to, const char* from, size_t n) {
  if (n > kMostMovedFew) {
    std::memmove(to, from, n);
  } else {
    MoveFew(to, from, n);
  }
}

// A byte as a message shows it: printable ASCII as itself, the rest in hex.
std::string Shown(char c);

class Parser {
 public:
  explicit Parser(InputBytes input)
      : input_(std::move(input)),
        writable_(input_.writable()),
        begin_(input_.data()),
        p_(begin_),
        end_(begin_ + input_.size()) {
    // A value per 32 input bytes is about what command trees hold: one block
    // of the right order from the start, grown by remapping if it is short.
    arena_.Reserve(input_.size() / 32);
  }

  Result<Document> Run();

 private:
  struct Open {
    bool object;
    bool node;          // an object that is a node of the command tree
    bool record;        // a node kept as a record (all but the top level)
    bool holds_nodes;   // a container whose elements (or member values) are nodes
    uint8_t key;        // an object's key being read: which NodeKey
    size_t start;       // first child in scratch_
    size_t arena_mark;  // arena_'s size when it opened
  };

  // Each step hands back false on failure, the failure kept in error_: the
  // steps stay small and their values in registers.
  bool Fail(const char* at, const std::string& what) {
    error_ = Error{Where(at) + ": " + what};
    return false;
  }
  std::string Where(const char* at) const;
  bool Unexpected(const char* at, const std::string& context) {
    if (at == end_) return Fail(at, "unexpected end of input");
    return Fail(at, "invalid character " + Shown(*at) + " " + context);
  }
  bool Unexpected(const std::string& context) { return Unexpected(p_, context); }
  void SkipSpace() {
    // Mostly none or one; indentation, sixteen bytes a test.
    if (p_ == end_ || !IsSpace(*p_)) return;
    if (++p_ == end_ || !IsSpace(*p_)) return;
    while (end_ - p_ >= 16) {
      plain_run::Bytes16 v = plain_run::Load(p_);
      plain_run::Bytes16 space = (v == ' ') | (v == '\n') | (v == '\t') | (v == '\r');
      if (unsigned other = ~plain_run::Mask(space) & 0xFFFF) {
        p_ += __builtin_ctz(other);
        return;
      }
      p_ += 16;
    }
    while (p_ != end_ && IsSpace(*p_)) ++p_;
  }

  bool String(Value& out);
  bool Escape(const char*& p, char* bytes, size_t& n);
  bool ReadHex4(const char* at, uint32_t& cp) const;
  bool Number(Value& out);
  template <size_t N>
  bool Literal(const char (&word)[N], Value& out);
  bool Key();
  bool KeyRead(Open& object);
  void OpenContainer(bool object);
  void Close();
  void Keep(Value v, size_t arena_mark);
  void GiveBackRead();

  std::string_view KeyText(const Value& v) const {
    const char* base = IsUnescaped(v) ? unescaped_.data() : begin_;
    return {base + OffsetOf(v, wide_.data()), SizeOf(v, wide_.data())};
  }

  InputBytes input_;
  char* writable_;  // the input, where strings are decoded in place
  const char* begin_;
  const char* p_;
  const char* end_;
  // In the program's own big pages: a string grown by doubling would copy
  // itself and touch fresh small pages at each step.
  Buffer<char> unescaped_;
  Buffer<Value> arena_;
  Buffer<Wide> wide_;
  std::vector<Value> scratch_;
  std::vector<Open> open_;
  Error error_;
  // Packing: each string's text goes right after the one before, at the
  // input's front, so that the pages behind the reading, which then hold
  // nothing, are given back as it goes (GiveBackRead). Only a document of
  // several huge pages has any to give back.
  bool packing_ = input_.size() >= 4 * kHugePage;
  size_t packed_ = 0;                  // where the next string's text goes
  size_t next_give_back_ = kHugePage;  // how far the reading goes before then
  // Where a failure is, by line and column too: the bytes before it are
  // the document's own but for the newlines that escapes were decoded to
  // in place (offsets kept here, in order). Not where packing has moved
  // them, in documents far larger than a person writes.
  const bool located_ = !packing_;
  std::vector<size_t> made_newlines_;
};

template <size_t N>
bool Parser::Literal(const char (&word)[N], Value& out) {
  constexpr size_t n = N - 1;
  // Whole in one comparison of fixed size; else the first byte that differs.
  if (static_cast<size_t>(end_ - p_) >= n && std::memcmp(p_, word, n) == 0) {
    p_ += n;
  } else {
    for (char c : std::string_view(word, n)) {
      if (p_ == end_ || *p_ != c) return Unexpected("in literal " + std::string(word));
      ++p_;
    }
  }
  Kind kind = word[0] == 'n' ? Kind::Null : Kind::Boolean;
  out = Packed({.kind = kind, .alt = word[0] == 't'});
  return true;
}

}  // namespace parse
