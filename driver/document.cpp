/*
 * Looks up object members by key, and gives a value's truth and its kind's name. Both lookups
 * count on members standing in key byte order: Find searches by halves for one key, while
 * FindSorted walks members and wanted keys side by side.
 */
#include "driver/document.h"

#include <algorithm>

const Value* Document::Find(const Value& object, std::string_view key) const {
  if (KindOf(object) != Kind::Object) return nullptr;
  auto members = Members(object);
  auto it = std::lower_bound(members.begin(), members.end(), key,
                             [this](const Member& m, std::string_view k) {
                               return CompareBytes(Text(m.key), k) < 0;
                             });
  // The search lands on the first key not below `key`, which may be a later one.
  if (it == members.end() || CompareBytes(Text(it->key), key) != 0) return nullptr;
  return &it->value;
}

// `keys` must ascend without repeats. Wanting Args and Name from members Foo and Name, Foo moves k
// past Args, then Name fills found[1]; found[0] stays null.
void Document::FindSorted(const Value& object, std::span<const std::string_view> keys,
                          const Value** found) const {
  for (size_t i = 0; i < keys.size(); ++i) found[i] = nullptr;
  if (KindOf(object) != Kind::Object) return;
  size_t k = 0;
  for (const Member& m : Members(object)) {
    std::string_view key = Text(m.key);
    int order = -1;
    while (k < keys.size() && (order = CompareBytes(keys[k], key)) < 0) ++k;
    if (k == keys.size()) return;
    if (order == 0) found[k++] = &m.value;
  }
}

// An absent value is false. Text counts by length alone, so "false" is true.
bool IsTrue(const Value* v) {
  if (v == nullptr) return false;
  switch (KindOf(*v)) {
    case Kind::Null:
      return false;
    case Kind::Boolean:
      return v->flag;
    case Kind::Number:
      return v->number != 0;
    case Kind::Text:
    case Kind::List:
    case Kind::Object:
      return v->size != 0;
  }
  return false;
}

const char* KindName(Kind kind) {
  switch (kind) {
    case Kind::Null:
      return "null";
    case Kind::Boolean:
      return "a boolean";
    case Kind::Number:
      return "a number";
    case Kind::Text:
      return "text";
    case Kind::List:
      return "a list";
    case Kind::Object:
      return "an object";
  }
  return "a value";
}
