#include "input/decode.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <new>
#include <string>
#include <system_error>
#include <vector>

#include "foundation/move_few.h"
#include "text/plain_run.h"
#include "text/shell_word.h"
#include "text/shown.h"
#include "text/utf8.h"

namespace {

constexpr char kReplacement[] = "\xEF\xBF\xBD";  // U+FFFD

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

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
constexpr HexDigits kHexDigits;

int HexDigit(char c) { return kHexDigits.of[static_cast<unsigned char>(c)]; }

// Copies `n` bytes from `from` down to `to` (to <= from): the runs between
// escapes are mostly a few bytes, cheaper moved here than through a call.
void MoveDown(char* to, const char* from, size_t n) {
  if (n > kMostMovedFew) {
    std::memmove(to, from, n);
  } else {
    MoveFew(to, from, n);
  }
}

// A byte as a message shows it: printable ASCII as itself, the rest in hex.
std::string Shown(char c) {
  auto u = static_cast<unsigned char>(c);
  if (u >= 0x20 && u < 0x7F) return std::string("'") + c + "'";
  char buf[8];
  std::snprintf(buf, sizeof buf, "'\\x%02x'", u);
  return buf;
}

// The node key spelt out at `p` (its opening quote) up to its closing quote,
// with `length` the bytes that takes; kOtherKey for anything else (another
// key, or a node key written with escapes, which the full read settles).
template <NodeKey kKey>
NodeKey SpeltAt(const char* p, const char* end, size_t& length) {
  // The key with both its quotes, compared in one piece of fixed size.
  constexpr std::string_view text = NodeKeyText(kKey);
  constexpr size_t n = text.size() + 2;
  if (static_cast<size_t>(end - p) < n || std::memcmp(p + 1, text.data(), text.size()) != 0 ||
      p[n - 1] != '"') {
    return kOtherKey;
  }
  length = n;
  return kKey;
}

NodeKey PlainNodeKeyAt(const char* p, const char* end, size_t& length) {
  if (end - p < 2) return kOtherKey;
  switch (p[1]) {
    case NodeKeyText(kArgs)[0]: return SpeltAt<kArgs>(p, end, length);
    case NodeKeyText(kCommands)[0]: return SpeltAt<kCommands>(p, end, length);
    case NodeKeyText(kDescription)[0]: return SpeltAt<kDescription>(p, end, length);
    case NodeKeyText(kIsFlag)[0]: return SpeltAt<kIsFlag>(p, end, length);
    case NodeKeyText(kName)[0]: return SpeltAt<kName>(p, end, length);
    default: return kOtherKey;
  }
}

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
    bool node;         // an object that is a node of the command tree
    bool record;       // a node kept as a record (all but the top level)
    bool holds_nodes;  // a container whose elements (or member values) are nodes
    uint8_t key;       // an object's key being read: which NodeKey
    size_t start;      // first child in scratch_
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
  inline bool ReadHex4(const char* at, uint32_t& cp) const;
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
  size_t packed_ = 0;                   // where the next string's text goes
  size_t next_give_back_ = kHugePage;  // how far the reading goes before then
  // Where a failure is, by line and column too: the bytes before it are
  // the document's own but for the newlines that escapes were decoded to
  // in place (offsets kept here, in order). Not where packing has moved
  // them, in documents far larger than a person writes.
  const bool located_ = !packing_;
  std::vector<size_t> made_newlines_;
};

// "byte N", and where the bytes before it tell, "byte N (line L, column
// C)", the column counted in bytes from 1.
std::string Parser::Where(const char* at) const {
  const auto offset = static_cast<size_t>(at - begin_);
  std::string where = "byte " + std::to_string(offset);
  if (!located_) return where;
  size_t line = 1, start = 0;
  auto made = made_newlines_.begin();
  for (const char* newline = begin_; (newline = static_cast<const char*>(
           std::memchr(newline, '\n', static_cast<size_t>(at - newline)))) != nullptr;
       ++newline) {
    const auto i = static_cast<size_t>(newline - begin_);
    while (made != made_newlines_.end() && *made < i) ++made;
    if (made != made_newlines_.end() && *made == i) continue;
    ++line;
    start = i + 1;
  }
  return where + " (line " + std::to_string(line) + ", column " +
         std::to_string(offset - start + 1) + ")";
}

// Reads `"key" :`; leaves the key on the scratch stack, or for a record, in
// its Open. Inlined where it is read: a key comes with nearly every value.
[[gnu::always_inline]] inline bool Parser::Key() {
  SkipSpace();
  if (p_ == end_ || *p_ != '"') return Unexpected("looking for beginning of object key string");
  Open& object = open_.back();
  size_t length = 0;
  // A record keeps no key's text: its node keys, as they nearly always
  // stand, are known at a glance.
  if (NodeKey known = object.record ? PlainNodeKeyAt(p_, end_, length) : kOtherKey) {
    object.key = known;
    p_ += length;
  } else if (!KeyRead(object)) {
    return false;
  }
  SkipSpace();
  if (p_ == end_ || *p_ != ':') return Unexpected("after object key");
  ++p_;
  return true;
}

// A key read in full, as a string.
bool Parser::KeyRead(Open& object) {
  Value key{};
  if (!String(key)) return false;
  object.key = NodeKeyOf(KeyText(key));
  if (!object.record) {
    key.key = object.key;
    scratch_.push_back(key);
  }
  return true;
}

Result<Document> Parser::Run() {
  SkipSpace();
  size_t root_offset = static_cast<size_t>(p_ - begin_);
  // Each turn reads one value; then the closing brackets and separators that
  // follow it, until the next value is due or the top level is complete.
  for (;;) {
    SkipSpace();
    if (p_ == end_) {
      Unexpected("looking for a value");
      return error_;
    }
    Value v{};
    bool ok = true;
    bool scalar = true;  // containers reach the scratch stack through Close()
    switch (*p_) {
      case '{':
      case '[': {
        if (open_.size() >= kMaxNesting) {
          Fail(p_, "nesting deeper than " + std::to_string(kMaxNesting) + " levels");
          return error_;
        }
        bool object = *p_ == '{';
        OpenContainer(object);
        ++p_;
        SkipSpace();
        if (p_ != end_ && *p_ == (object ? '}' : ']')) {
          ++p_;
          Close();
          scalar = false;
          break;
        }
        if (object && !Key()) return error_;
        continue;
      }
      case '"':
        ok = String(v);
        break;
      case 't':
        ok = Literal("true", v);
        break;
      case 'f':
        ok = Literal("false", v);
        break;
      case 'n':
        ok = Literal("null", v);
        break;
      default:
        if (*p_ == '-' || IsDigit(*p_)) {
          ok = Number(v);
        } else {
          Unexpected("looking for a value");
          return error_;
        }
    }
    if (!ok) return error_;
    if (scalar) Keep(v, arena_.size());
    for (;;) {
      GiveBackRead();
      if (open_.empty()) {
        SkipSpace();
        if (p_ != end_) {
          Unexpected("after top-level value");
          return error_;
        }
        Value root = scratch_.back();
        return Document(std::move(input_), std::move(unescaped_), std::move(arena_),
                        std::move(wide_), root, root_offset);
      }
      SkipSpace();
      bool object = open_.back().object;
      if (p_ != end_ && *p_ == ',') {
        ++p_;
        if (object && !Key()) return error_;
        break;
      }
      if (p_ != end_ && *p_ == (object ? '}' : ']')) {
        ++p_;
        Close();
        continue;
      }
      Unexpected(object ? "after object key:value pair" : "after array element");
      return error_;
    }
  }
}

// Packing, gives back the input's pages between the packed text and the
// reading, now and then: nothing reads them again.
void Parser::GiveBackRead() {
  size_t read = static_cast<size_t>(p_ - begin_);
  if (!packing_ || read < next_give_back_) return;
  next_give_back_ = read + kHugePage;
  // Where the text is most of what is read, moving it costs more than the
  // little memory it would free: from here on it stays where it stands.
  if (packed_ > read / 2) {
    packing_ = false;
    return;
  }
  // A page the packed text reaches later is taken afresh then: at most the
  // packed text's own size in all.
  input_.GiveBack(packed_, read);
}

// Opens a container where a value is due: whether it is a node, or holds
// nodes, follows from where it stands (the top-level object is a node; the
// elements of a node's Args and Commands are nodes).
void Parser::OpenContainer(bool object) {
  const Open* parent = open_.empty() ? nullptr : &open_.back();
  bool node = parent == nullptr ? object : object && parent->holds_nodes;
  bool holds_nodes =
      parent != nullptr && parent->node && HoldsNodes(static_cast<NodeKey>(parent->key));
  // Filled where it stands: a copy of a struct just built a field at a time
  // waits for every one of those stores.
  Open& open = open_.emplace_back();
  open.object = object;
  open.node = node;
  open.record = node && parent != nullptr;
  open.holds_nodes = holds_nodes;
  open.key = kOtherKey;
  open.start = scratch_.size();
  open.arena_mark = arena_.size();
}

// A complete value, onto the scratch stack as its container's next child; in
// a record, tagged with its key, or dropped (with what it put in the arena,
// which lies past `arena_mark`) under a key no node is read by.
void Parser::Keep(Value v, size_t arena_mark) {
  if (!open_.empty() && open_.back().record) {
    if (open_.back().key == kOtherKey) {
      arena_.Truncate(arena_mark);
      return;
    }
    v.key = open_.back().key;
  }
  scratch_.push_back(v);
}

// Moves the children of the innermost open container into the arena and
// keeps the container itself.
void Parser::Close() {
  Open open = open_.back();
  open_.pop_back();
  bool is_flag = false;
  size_t at = arena_.size();
  size_t count = 0;
  auto first = scratch_.begin() + static_cast<std::ptrdiff_t>(open.start);
  if (open.record) {
    // The last value of each key, in key order: one pass, however many
    // duplicates.
    const Value* values = scratch_.data() + open.start;
    size_t n = scratch_.size() - open.start;
    Value slot[kNodeKeySlots];
    unsigned present = 0;  // a bit a key
    for (size_t i = 0; i < n; ++i) {
      slot[values[i].key] = values[i];
      present |= 1u << values[i].key;
    }
    if ((present & 1u << kFlagMark) != 0 && KindOf(slot[kFlagMark]) == Kind::Boolean &&
        IsTrueBoolean(slot[kFlagMark])) {
      is_flag = true;
      present &= ~(1u << kFlagMark);
    }
    arena_.Reserve(kNodeKeySlots);
    Value* kept = arena_.end();
    for (; present != 0; present &= present - 1) *kept++ = slot[__builtin_ctz(present)];
    count = static_cast<size_t>(kept - arena_.end());
    arena_.Grow(count);
  } else if (!open.object) {
    count = scratch_.size() - open.start;
    arena_.Append(scratch_.data() + open.start, count);
  } else {
    // Sorted and settled in place on the scratch stack, then moved over.
    auto* members = reinterpret_cast<Member*>(scratch_.data() + open.start);
    size_t n = (scratch_.size() - open.start) / 2;
    auto less = [this](const Member& a, const Member& b) {
      return CompareBytes(KeyText(a.key), KeyText(b.key)) < 0;
    };
    // Nodes have a handful of keys: an insertion sort (stable) needs no
    // buffer, where std::stable_sort would allocate one per object.
    if (n <= 16) {
      for (size_t i = 1; i < n; ++i) {
        for (size_t j = i; j > 0 && less(members[j], members[j - 1]); --j) {
          std::swap(members[j], members[j - 1]);
        }
      }
    } else {
      std::stable_sort(members, members + n, less);
    }
    // Of equal keys, stable sorting leaves the last occurrence last.
    size_t kept = 0;
    for (size_t i = 0; i < n; ++i) {
      if (i + 1 < n && CompareBytes(KeyText(members[i].key), KeyText(members[i + 1].key)) == 0) {
        continue;
      }
      members[kept++] = members[i];
    }
    arena_.Append(scratch_.data() + open.start, 2 * kept);
    count = kept;
  }
  scratch_.erase(first, scratch_.end());
  // Kept as Keep would, the value made whole with its key (see Placed).
  uint64_t key = 0;
  if (!open_.empty() && open_.back().record) {
    if (open_.back().key == kOtherKey) {
      arena_.Truncate(open.arena_mark);
      return;
    }
    key = open_.back().key;
  }
  Kind kind = open.object ? Kind::Object : Kind::List;
  scratch_.push_back(
      Placed({.kind = kind, .alt = open.record, .mark = is_flag, .key = key}, at, count, wide_));
}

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
    case '/':
      bytes[0] = c;
      return true;
    case 'b':
      bytes[0] = '\b';
      return true;
    case 'f':
      bytes[0] = '\f';
      return true;
    case 'n':
      bytes[0] = '\n';
      return true;
    case 'r':
      bytes[0] = '\r';
      return true;
    case 't':
      bytes[0] = '\t';
      return true;
    case 'u':
      break;
    default:
      return Unexpected(p - 1, "in string escape code");
  }
  uint32_t cp;
  if (!ReadHex4(p, cp)) {
    while (p != end_ && HexDigit(*p) >= 0) ++p;
    return Unexpected(p, "in \\u hexadecimal character escape");
  }
  p += 4;
  if (cp >= 0xD800 && cp <= 0xDBFF) {
    uint32_t low;
    if (end_ - p >= 2 && p[0] == '\\' && p[1] == 'u' && ReadHex4(p + 2, low) &&
        low >= 0xDC00 && low <= 0xDFFF) {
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
  const char* run = p;    // bytes read and not yet moved where they go
  // Where the text goes: packed after the one before, or where it stands.
  size_t text_at = packing_ ? packed_ : static_cast<size_t>(start - begin_);
  // Where the bytes go: in place, only once a byte has changed.
  char* to = packing_ ? writable_ + packed_ : nullptr;
  bool copying = false;   // into unescaped_ instead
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
  // The bytes that end a run plain for JSON and for the script in the block
  // of sixteen at `base`, a bit each: after one is dealt with, the next is
  // found among them, not by a new scan.
  const char* base = p;
  unsigned stops = 0;
  auto scan = [&] {
    for (;;) {
      if (end_ - p < 16) {
        p += shell_word::PlainRun(p, static_cast<size_t>(end_ - p));
        stops = 0;
        return;
      }
      // Once the text is not plain, the bytes only the script minds no
      // longer stop the scan.
      plain_run::Bytes16 v = plain_run::Load(p);
      stops = plain_run::Mask(plain ? shell_word::Stops(v) : JsonStops(v));
      if (stops != 0) {
        base = p;
        p += __builtin_ctz(stops);
        return;
      }
      p += 16;
    }
  };
  // After a stop is dealt with: the next among the same bits, else a scan.
  auto next = [&] {
    auto into = static_cast<size_t>(p - base);
    if (unsigned rest = into < 16 ? stops >> into : 0) {
      p += __builtin_ctz(rest);
    } else {
      scan();
    }
  };
  for (scan();; next()) {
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

}  // namespace

Result<Document> Decode(InputBytes input) {
  try {
    return Parser(std::move(input)).Run();
  } catch (const std::bad_alloc&) {
    return Error{"out of memory"};
  }
}
