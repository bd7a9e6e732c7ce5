#include "script/entries.h"

#include <array>
#include <vector>

#include "input/compact_json.h"
#include "script/quote.h"

void Join(std::string& path, std::string_view word) {
  path += '/';
  AppendQuoted(word, path);
}

void AppendValueText(const Document& doc, const Value* value, std::string& out,
                     CompactJsonStack& json) {
  if (value == nullptr) return;
  switch (KindOf(*value)) {
    case Kind::Null:
      return;
    case Kind::Text:
      out += doc.Text(*value);
      return;
    default:
      AppendCompactJson(doc, *value, out, json);
  }
}

// One node whose lists are being walked, and where the walk is in them.
struct WalkSpace::Frame {
  std::array<std::string_view, 2> keys;  // the lists, in walking order
  std::array<const Value*, 2> places;    // what stands there, or nullptr
  size_t list;                           // index into keys; 2 when done
  const Value* place;                    // the list (or object) walked now
  size_t next;
  size_t path_length;  // the owner's path
};

WalkSpace::WalkSpace() = default;
WalkSpace::~WalkSpace() = default;

namespace {

using Frame = WalkSpace::Frame;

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
std::optional<Error> OpenList(Frame& f, const std::string& path) {
  static const Value kEmpty{};
  for (++f.list; f.list < f.keys.size(); ++f.list) {
    f.next = 0;
    f.place = f.places[f.list] ? f.places[f.list] : &kEmpty;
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

// Writes the entry line of the node at `path`, in pieces: the sink's buffer
// is all the memory it takes.
void mkarry(const Document& doc, const std::string& path, const Value* description,
            const std::string& rendered, Sink& out) {
  out.Write("\n    \"");
  out.Write(path);
  out.Write(": ");
  if (description != nullptr && KindOf(*description) == Kind::Text) {
    WriteQuoted(doc.Text(*description), out);
  } else {
    WriteQuoted(rendered, out);
  }
  out.Write("\"");
}

}  // namespace

std::optional<Error> Recurse(const Document& doc, const Value& top, std::string_view base,
                             WalkSpace& space, Sink* out) {
  std::string& path = space.path;
  std::string& text = space.text;  // a Description or flag Name rendered
  std::vector<Frame>& stack = space.stack;
  path.assign(base);
  stack.clear();
  auto open = [&](std::string_view first, const Value* first_place, std::string_view second,
                  const Value* second_place) {
    stack.push_back({{first, second}, {first_place, second_place}, static_cast<size_t>(-1),
                     nullptr, 0, path.size()});
    return OpenList(stack.back(), path);
  };
  if (auto err = open("Commands", doc.Find(top, "Commands"), "Args", doc.Find(top, "Args"))) {
    return err;
  }
  const Value* fields[kNodeKeySlots];
  while (!stack.empty()) {
    Frame& f = stack.back();
    path.resize(f.path_length);
    if (f.list == f.keys.size()) {
      stack.pop_back();
      continue;
    }
    if (f.next == PlaceSize(*f.place)) {
      if (auto err = OpenList(f, path)) return err;
      continue;
    }
    size_t index = f.next++;
    const Value& node = Element(doc, *f.place, index);
    if (KindOf(node) != Kind::Object) {
      return Error{Where(path, f, index, doc) + " must be an object, not " +
                   KindName(KindOf(node))};
    }
    doc.FindNodeKeys(node, fields);
    const Value* name = fields[kName];
    if (IsTrue(fields[kIsFlag])) {
      text = "--";
      AppendValueText(doc, name, text, space.json);
      Join(path, text);
    } else if (name == nullptr) {
      return Error{Where(path, f, index, doc) + ": the Name is missing"};
    } else if (KindOf(*name) != Kind::Text) {
      return Error{Where(path, f, index, doc) + ": the Name must be text, not " +
                   KindName(KindOf(*name))};
    } else {
      Join(path, doc.Text(*name));
    }
    const Value* description = fields[kDescription];
    if (description == nullptr || KindOf(*description) != Kind::Text) {
      text.clear();
      AppendValueText(doc, description, text, space.json);
    }
    if (out != nullptr) mkarry(doc, path, description, text, *out);
    if (auto err = open("Args", fields[kArgs], "Commands", fields[kCommands])) {
      return err;
    }
  }
  return std::nullopt;
}
