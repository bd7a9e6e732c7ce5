/*
 * Writes a value as JSON text in a loop, with a stack of open containers in place of recursion.
 * Each turn writes a scalar or an opening bracket, then closes finished containers until one has a
 * next child, whose comma and key it writes first. A record may hold its IsFlag only as a mark, so
 * counting and indexing entries put it back in its place.
 */
#include "input/compact_json.h"

#include <charconv>
#include <cstdio>
#include <span>
#include <vector>

namespace {

// The shortest text that reads back as the same double.
void AppendNumber(double number, std::string& out) {
  // The shortest form of a double takes at most 24 characters, so the result always fits and `ec`
  // needs no look.
  char buf[32];
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, number);
  out.append(buf, end);
}

void AppendString(std::string_view text, std::string& out) {
  out += '"';
  for (char c : text) {
    switch (c) {
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case '\b': out += "\\b"; break;
      case '\f': out += "\\f"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\t': out += "\\t"; break;
      default:
        // Where char is signed, UTF-8 bytes from 0x80 up would compare as negative and be escaped
        // without the cast.
        if (static_cast<unsigned char>(c) < 0x20) {
          char buf[8];
          std::snprintf(buf, sizeof buf, "\\u%04x", c);
          out += buf;
        } else {
          out += c;
        }
    }
  }
  out += '"';
}

void AppendScalar(const Document& doc, const Value& v, std::string& out) {
  switch (KindOf(v)) {
    case Kind::Null: out += "null"; break;
    case Kind::Boolean: out += IsTrueBoolean(v) ? "true" : "false"; break;
    case Kind::Number: AppendNumber(doc.Number(v), out); break;
    case Kind::Text: AppendString(doc.Text(v), out); break;
    case Kind::List:
    case Kind::Object: break;
  }
}

// Items, members, or a record's entries with an IsFlag it holds as a mark.
size_t EntryCount(const Document& doc, const Value& container) {
  return doc.Size(container) +
         (Document::IsRecord(container) && Document::IsFlagRecord(container) ? 1 : 0);
}

// A record's entry `i` in key order, the IsFlag it holds as a mark included.
const Value& RecordEntry(const Document& doc, const Value& record, size_t i) {
  std::span<const Value> values = doc.Record(record);
  if (!Document::IsFlagRecord(record)) return values[i];
  // With two values below the mark, entries 0 and 1 are those, 2 is the mark and 3 is values[2].
  size_t before = 0;
  while (before < values.size() && values[before].key < kFlagMark) ++before;
  if (i < before) return values[i];
  if (i > before) return values[i - 1];
  const Value* found[kNodeKeySlots];
  doc.FindNodeKeys(record, found);
  return *found[kFlagMark];
}

}  // namespace

void AppendCompactJson(const Document& doc, const Value& value, std::string& out,
                       CompactJsonStack& open) {
  open.clear();
  const Value* v = &value;
  for (;;) {
    Kind kind = KindOf(*v);
    if (kind == Kind::List || kind == Kind::Object) {
      out += kind == Kind::List ? '[' : '{';
      open.push_back({v, 0});
    } else {
      AppendScalar(doc, *v, out);
    }
    // Close what is complete, then step to the next element, if any.
    v = nullptr;
    // For [1,[]], the turn that opens the inner list closes both here, since popping leaves `v`
    // null.
    while (!open.empty() && v == nullptr) {
      auto& [container, next] = open.back();
      bool list = KindOf(*container) == Kind::List;
      if (next == EntryCount(doc, *container)) {
        out += list ? ']' : '}';
        open.pop_back();
        continue;
      }
      if (next > 0) out += ',';
      if (list) {
        v = &doc.Items(*container)[next];
      } else if (Document::IsRecord(*container)) {
        v = &RecordEntry(doc, *container, next);
        AppendString(NodeKeyText(static_cast<NodeKey>(v->key)), out);
        out += ':';
      } else {
        const Member& m = doc.Members(*container)[next];
        AppendString(doc.Text(m.key), out);
        out += ':';
        v = &m.value;
      }
      // Raised before the next turn's push_back, which may move the stack that `next` refers into.
      ++next;
    }
    // Null only once the stack is empty; a lone scalar ends here in the first turn.
    if (v == nullptr) return;
  }
}
