// The decoded command-tree document: generic JSON values in one arena.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <new>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>

#include "foundation/buffer.h"
#include "input/input.h"
#include "input/node_schema.h"

enum class Kind : uint8_t { Null, Boolean, Number, Text, List, Object };

// 8 bytes, so a document costs a fraction of its text. Lists hold `size`
// children from `offset` in the arena; objects hold `size` key/value pairs
// there, sorted by key bytes with duplicates already settled. A node of the
// command tree below the top level is a record instead: the values of its
// node keys alone, each tagged with its key, in key order (nothing reads a
// node's other keys, and a record takes half the room). An offset or a size
// too large for its field, and every number, stand in the document's wide
// table at `offset` instead (read them through the Document).
// `alt` and `mark` mean what the kind makes them (read them by the names
// below: IsTrueBoolean, IsUnescaped, IsRecord, IsFlagRecord, IsPlain).
struct Value {
  uint64_t kind : 3;
  // boolean: true; text: lives in the unescaped store; object: a node's record
  uint64_t alt : 1;
  uint64_t key : 3;  // an object key, or a value in a record: which NodeKey it is
  uint64_t wide : 1;
  // record: its IsFlag is true, a value it does not hold (most nodes of a
  // large tree are flags, and this is a quarter of their room); text: it is
  // plain (see Document::IsPlain)
  uint64_t mark : 1;
  uint64_t size : 23;
  uint64_t offset : 32;  // text: byte offset; list/object: arena index
};
static_assert(sizeof(Value) == 8);

// What a Value is built from, by name: the kind and its two bits, and the
// NodeKey it is tagged with.
struct ValueParts {
  Kind kind;
  bool alt = false;
  bool mark = false;
  uint64_t key = 0;
};

inline bool IsTrueBoolean(const Value& boolean) { return boolean.alt; }
inline bool IsUnescaped(const Value& text) { return text.alt; }
inline constexpr uint64_t kSizeField = uint64_t{1} << 23;

// A wide Value's offset and size, or its number's bits in `offset`.
struct Wide {
  uint64_t offset;
  uint64_t size;
};

// Makes `v` wide with `entry` at the end of `wide`. Throws std::bad_alloc
// when memory is out, or the table past what an offset field can index (some
// 64 GiB of it).
inline void SetWide(Value& v, Wide entry, Buffer<Wide>& wide) {
  if (wide.size() >= (uint64_t{1} << 32)) throw std::bad_alloc();
  v.wide = 1;
  v.offset = wide.size();
  v.size = 0;
  wide.PushBack(entry);
}

// `v`'s offset and size, from the value itself or from its entry in `wide`.
inline uint64_t OffsetOf(const Value& v, const Wide* wide) {
  return v.wide ? wide[v.offset].offset : v.offset;
}
inline size_t SizeOf(const Value& v, const Wide* wide) {
  return static_cast<size_t>(v.wide ? wide[v.offset].size : v.size);
}

// The fields of a Value as its 64 bits hold them: GCC and Clang lay bit
// fields out from the lowest bit up, in order (a value built here on any
// other layout would decode wrong in every test that reads one back).
namespace value_bits {
inline constexpr int kKind = 0, kAlt = 3, kKey = 4, kWide = 7, kMark = 8, kSize = 9, kOffset = 32;
}  // namespace value_bits

// The one way a Value is built: `parts` at `offset` and `size` (in the wide
// table where they do not fit), made whole in one register: one filled field
// by field where it is stored makes each later read of it wait on those
// partial stores. (Clang cannot bit_cast to bit fields at compile time: a
// constant is built field by field.) Throws as SetWide.
constexpr Value Packed(ValueParts parts, uint64_t offset = 0, uint64_t size = 0) {
  if (std::is_constant_evaluated()) {
    Value v{};
    v.kind = static_cast<uint64_t>(parts.kind);
    v.alt = parts.alt;
    v.key = parts.key;
    v.mark = parts.mark;
    v.size = size;
    v.offset = offset;
    return v;
  }
  using namespace value_bits;
  return std::bit_cast<Value>(static_cast<uint64_t>(parts.kind) << kKind |
                              uint64_t{parts.alt} << kAlt | parts.key << kKey |
                              uint64_t{parts.mark} << kMark | size << kSize | offset << kOffset);
}
inline Value Placed(ValueParts parts, uint64_t offset, uint64_t size, Buffer<Wide>& wide) {
  if (offset < (uint64_t{1} << 32) && size < kSizeField) return Packed(parts, offset, size);
  Value v = Packed(parts);
  SetWide(v, {offset, size}, wide);
  return v;
}

inline Kind KindOf(const Value& v) { return static_cast<Kind>(v.kind); }

// One object member as stored in the arena.
struct Member {
  Value key;
  Value value;
};
static_assert(sizeof(Member) == 2 * sizeof(Value));

// Owns the input bytes, the text of strings that needed unescaping, and the
// arena of values. Nothing in it refers to anything outside it.
class Document {
 public:
  Document(InputBytes input, Buffer<char> unescaped, Buffer<Value> arena, Buffer<Wide> wide,
           Value root, size_t root_offset)
      : input_(std::move(input)),
        unescaped_(std::move(unescaped)),
        arena_(std::move(arena)),
        wide_(std::move(wide)),
        root_(root),
        root_offset_(root_offset) {}

  const Value& root() const { return root_; }
  // Where the top-level value begins in the input, for messages.
  size_t root_offset() const { return root_offset_; }

  // A text's bytes, a list's items or an object's members, from `offset`.
  uint64_t Offset(const Value& v) const { return OffsetOf(v, wide_.data()); }
  // A text's bytes, a list's items or an object's members: how many.
  size_t Size(const Value& v) const { return SizeOf(v, wide_.data()); }
  double Number(const Value& v) const;

  std::string_view Text(const Value& v) const {
    const char* base = IsUnescaped(v) ? unescaped_.data() : input_.data();
    return {base + Offset(v), Size(v)};
  }
  // Whether a text is written in the script's double quotes as it stands:
  // none of its bytes is a control, DEL, '"', '\\', '$' or '`', nor part of a
  // character not shown as itself (see IsShownAsItself), and it held no
  // escape. The writer then copies it without a look at its bytes.
  static bool IsPlain(const Value& text) { return text.mark; }
  std::span<const Value> Items(const Value& list) const {
    return {arena_.data() + Offset(list), Size(list)};
  }
  // An object's members; not a node's record (see Record).
  std::span<const Member> Members(const Value& object) const {
    return {reinterpret_cast<const Member*>(arena_.data() + Offset(object)), Size(object)};
  }
  static bool IsRecord(const Value& object) { return object.alt; }
  // Whether a record's IsFlag is true (it holds that as a mark).
  static bool IsFlagRecord(const Value& record) { return record.mark; }
  // A node record's values, each tagged with its NodeKey, but an IsFlag that
  // is true (see Value::mark): FindNodeKeys finds that too.
  std::span<const Value> Record(const Value& object) const { return Items(object); }

  // The member `key` of `object`, or nullptr when the object lacks it (or
  // `object` is not an object at all, as for a top-level null).
  const Value* Find(const Value& object, std::string_view key) const;
  // The node keys of `object` in one pass: found[k] is the member for
  // NodeKey k, or nullptr. Here, to be inlined: a walk asks it of every node.
  void FindNodeKeys(const Value& object, const Value* found[kNodeKeySlots]) const {
    for (int k = 0; k < kNodeKeySlots; ++k) found[k] = nullptr;
    if (KindOf(object) != Kind::Object) return;
    if (!IsRecord(object)) return FindMemberKeys(object, found);
    static constexpr Value kTrue = Packed({.kind = Kind::Boolean, .alt = true, .key = kFlagMark});
    for (const Value& v : Record(object)) found[v.key] = &v;
    if (IsFlagRecord(object)) found[kFlagMark] = &kTrue;
  }

  // The truth test a node's IsFlag goes through: false for absent, null,
  // false, zero and every empty text, list or object.
  bool IsTrue(const Value* v) const {
    if (v == nullptr) return false;
    switch (KindOf(*v)) {
      case Kind::Null: return false;
      case Kind::Boolean: return IsTrueBoolean(*v);
      case Kind::Number: return Number(*v) != 0;
      case Kind::Text:
      case Kind::List:
      case Kind::Object: return Size(*v) != 0;
    }
    return false;
  }

 private:
  void FindMemberKeys(const Value& object, const Value* found[kNodeKeySlots]) const;

  InputBytes input_;
  Buffer<char> unescaped_;
  Buffer<Value> arena_;
  Buffer<Wide> wide_;
  Value root_;
  size_t root_offset_;
};

// Byte order of two texts, inline: keys are short, and a call to memcmp per
// comparison costs more than the comparison.
inline int CompareBytes(std::string_view a, std::string_view b) {
  size_t n = a.size() < b.size() ? a.size() : b.size();
  for (size_t i = 0; i < n; ++i) {
    auto x = static_cast<unsigned char>(a[i]);
    auto y = static_cast<unsigned char>(b[i]);
    if (x != y) return x < y ? -1 : 1;
  }
  return a.size() < b.size() ? -1 : a.size() > b.size() ? 1 : 0;
}

// "an object", "a list", ...: for messages.
const char* KindName(Kind kind);
