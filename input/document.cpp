/*
 * Looks values up in a decoded document: by NodeKey tag where there is one, otherwise by binary
 * search, which relies on members being sorted by key bytes.
 */
#include "input/document.h"

#include <algorithm>
#include <bit>

const Value* Document::Find(const Value& object, std::string_view key) const {
  if (KindOf(object) != Kind::Object) return nullptr;
  if (IsRecord(object)) {
    NodeKey k = NodeKeyOf(key);
    // A record keeps node keys alone, so any other key comes back absent, even one the input had.
    if (k == kOtherKey) return nullptr;
    const Value* found[kNodeKeySlots];
    FindNodeKeys(object, found);
    return found[k];
  }
  auto members = Members(object);
  auto it = std::lower_bound(
      members.begin(), members.end(), key,
      [this](const Member& m, std::string_view k) { return CompareBytes(Text(m.key), k) < 0; });
  if (it == members.end() || CompareBytes(Text(it->key), key) != 0) return nullptr;
  return &it->value;
}

void Document::FindMemberKeys(const Value& object, const Value* found[kNodeKeySlots]) const {
  for (const Member& m : Members(object)) {
    // The tag is read from the key, not the value; slots left unmatched keep the nullptr
    // FindNodeKeys put there.
    if (m.key.key != kOtherKey) found[m.key.key] = &m.value;
  }
}

double Document::Number(const Value& v) const {
  // The inner offset is an index into the wide table, the outer one the double's 64 bits.
  return std::bit_cast<double>(wide_.data()[v.offset].offset);
}

const char* KindName(Kind kind) {
  switch (kind) {
    case Kind::Null: return "null";
    case Kind::Boolean: return "a boolean";
    case Kind::Number: return "a number";
    case Kind::Text: return "text";
    case Kind::List: return "a list";
    case Kind::Object: return "an object";
  }
  return "a value";
}
