#include "driver/document.h"

#include <algorithm>

const Value* Document::Find(const Value& object, std::string_view key) const {
  if (KindOf(object) != Kind::Object) return nullptr;
  auto members = Members(object);
  auto it = std::lower_bound(
      members.begin(), members.end(), key,
      [this](const Member& m, std::string_view k) { return Text(m.key) < k; });
  if (it == members.end() || Text(it->key) != key) return nullptr;
  return &it->value;
}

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
