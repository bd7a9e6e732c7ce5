#include "script/entries.h"

#include <array>
#include <vector>

#include "driver/compact_json.h"
#include "script/quote.h"

void Join(std::string& path, std::string_view word) {
  path += '/';
  AppendQuoted(word, path);
}

void AppendValueText(const Document& doc, const Value* value, std::string& out) {
  if (value == nullptr) return;
  switch (KindOf(*value)) {
    case Kind::Null:
      return;
    case Kind::Text:
      out += doc.Text(*value);
      return;
    default:
      AppendCompactJson(doc, *value, out);
  }
}

namespace {

// One node whose lists are being walked, and where the walk is in them.
struct Frame {
  const Value* owner;
  std::array<std::string_view, 2> keys;  // the lists, in walking order
  size_t list;                           // index into keys; 2 when done
  const Value* place;                    // the list (or object) walked now
  size_t next;
  size_t path_length;  // the owner's path
};

std::string Where(const std::string& path, const Frame& f, size_t index,
                  const Document& doc) {
  std::string where = path + "/" + std::string(f.keys[f.list]) + "[";
  if (KindOf(*f.place) == Kind::Object) {
    where += '"';
    AppendQuoted(doc.Text(doc.Members(*f.place)[index].key), where);
    where += '"';
  } else {
    where += std::to_string(index);
  }
  return where + "]";
}

// Moves `f` to its next list, checking what stands in that list's place.
std::optional<Error> OpenList(const Document& doc, Frame& f, const std::string& path) {
  static const Value kEmpty{};
  for (++f.list; f.list < f.keys.size(); ++f.list) {
    f.next = 0;
    f.place = doc.Find(*f.owner, f.keys[f.list]);
    if (f.place == nullptr) f.place = &kEmpty;
    Kind kind = KindOf(*f.place);
    if (kind == Kind::List || kind == Kind::Object) return std::nullopt;
    if (kind != Kind::Null) {
      return Error{path + ": " + std::string(f.keys[f.list]) +
                   " must be a list, not " + KindName(kind)};
    }
  }
  return std::nullopt;
}

size_t PlaceSize(const Value& place) {
  Kind kind = KindOf(place);
  return kind == Kind::List || kind == Kind::Object ? place.size : 0;
}

const Value& Element(const Document& doc, const Value& place, size_t i) {
  if (KindOf(place) == Kind::Object) return doc.Members(place)[i].value;
  return doc.Items(place)[i];
}

// Writes the entry line of the node at `path`.
void mkarry(const Document& doc, const std::string& path, const Value* description,
            std::string& scratch, Sink& out) {
  std::string& buf = out.buffer();
  buf += "\n    \"";
  buf += path;
  buf += ": ";
  if (description != nullptr && KindOf(*description) == Kind::Text) {
    AppendQuoted(doc.Text(*description), buf);
  } else {
    scratch.clear();
    AppendValueText(doc, description, scratch);
    AppendQuoted(scratch, buf);
  }
  buf += '"';
  out.Wrote();
}

}  // namespace

std::optional<Error> Recurse(const Document& doc, const Value& top, std::string path,
                             Sink* out) {
  std::vector<Frame> stack;
  std::string text;  // a Description or flag Name rendered, reused
  auto open = [&](const Value& owner, std::string_view first, std::string_view second) {
    stack.push_back({&owner, {first, second}, static_cast<size_t>(-1), nullptr, 0,
                     path.size()});
    return OpenList(doc, stack.back(), path);
  };
  if (auto err = open(top, "Commands", "Args")) return err;
  while (!stack.empty()) {
    Frame& f = stack.back();
    path.resize(f.path_length);
    if (f.list == f.keys.size()) {
      stack.pop_back();
      continue;
    }
    if (f.next == PlaceSize(*f.place)) {
      if (auto err = OpenList(doc, f, path)) return err;
      continue;
    }
    size_t index = f.next++;
    const Value& node = Element(doc, *f.place, index);
    if (KindOf(node) != Kind::Object) {
      return Error{Where(path, f, index, doc) + " must be an object, not " +
                   KindName(KindOf(node))};
    }
    const Value* name = doc.Find(node, "Name");
    if (IsTrue(doc.Find(node, "IsFlag"))) {
      text = "--";
      AppendValueText(doc, name, text);
      Join(path, text);
    } else if (name == nullptr) {
      return Error{Where(path, f, index, doc) + ": the Name is missing"};
    } else if (KindOf(*name) != Kind::Text) {
      return Error{Where(path, f, index, doc) + ": the Name must be text, not " +
                   KindName(KindOf(*name))};
    } else {
      Join(path, doc.Text(*name));
    }
    if (out != nullptr) mkarry(doc, path, doc.Find(node, "Description"), text, *out);
    if (auto err = open(node, "Args", "Commands")) return err;
  }
  return std::nullopt;
}
