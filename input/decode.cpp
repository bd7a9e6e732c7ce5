#include "input/decode.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <new>
#include <string>
#include <utility>
#include <vector>

#include "input/parser.h"

namespace parse {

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

// "byte N", and where the bytes before it tell, "byte N (line L, column
// C)", the column counted in bytes from 1.
std::string Parser::Where(const char* at) const {
  const auto offset = static_cast<size_t>(at - begin_);
  std::string where = "byte " + std::to_string(offset);
  if (!located_) return where;
  size_t line = 1, start = 0;
  auto made = made_newlines_.begin();
  for (const char* newline = begin_;
       (newline = static_cast<const char*>(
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
      case '"': ok = String(v); break;
      case 't': ok = Literal("true", v); break;
      case 'f': ok = Literal("false", v); break;
      case 'n': ok = Literal("null", v); break;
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

}  // namespace parse

using parse::Parser;

Result<Document> Decode(InputBytes input) {
  try {
    return Parser(std::move(input)).Run();
  } catch (const std::bad_alloc&) {
    return Error{"out of memory"};
  }
}
