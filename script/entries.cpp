#include "script/entries.h"

#include <algorithm>
#include <array>
#include <vector>

#include "input/compact_json.h"
#include "script/quote.h"
#include "script/zsh_strings.h"

void Join(std::string& path, std::string_view word) {
  path += '/';
  AppendQuoted(word, path);
}

void AppendValueText(const Document& doc, const Value* value, std::string& out,
                     CompactJsonStack& json) {
  if (value == nullptr) return;
  switch (KindOf(*value)) {
    case Kind::Null: return;
    case Kind::Text: out += doc.Text(*value); return;
    default: AppendCompactJson(doc, *value, out, json);
  }
}

// One node whose lists are being walked, and where the walk is in them.
struct WalkSpace::Frame {
  std::array<std::string_view, 2> keys;  // the lists, in walking order
  std::array<const Value*, 2> places;    // what stands there, or nullptr
  size_t list;                           // index into keys; 2 when done
  const Value* place;                    // the list (or object) walked now
  size_t next;
  // Where the visitor's path stood at the owner (see Walk's visitors).
  size_t path_mark;
  const Value* name;  // the owner's Name, nullptr at the top
  bool flag;          // whether the owner is a flag
};

WalkSpace::WalkSpace() = default;
WalkSpace::~WalkSpace() = default;

namespace {

using Frame = WalkSpace::Frame;

std::string Where(const std::string& path, const Frame& f, size_t index, const Document& doc) {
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

// Moves `f` to its next list. Where what stands in that list's place is
// neither a list nor null, stops there and hands back its kind.
std::optional<Kind> OpenList(Frame& f) {
  static const Value kEmpty{};
  for (++f.list; f.list < f.keys.size(); ++f.list) {
    f.next = 0;
    f.place = f.places[f.list] ? f.places[f.list] : &kEmpty;
    Kind kind = KindOf(*f.place);
    if (kind == Kind::List || kind == Kind::Object) return std::nullopt;
    if (kind != Kind::Null) return kind;
  }
  return std::nullopt;
}

Error NotAList(const std::string& path, const Frame& f, Kind kind) {
  return Error{path + ": " + std::string(f.keys[f.list]) + " must be a list, not " +
               KindName(kind)};
}

size_t PlaceSize(const Document& doc, const Value& place) {
  Kind kind = KindOf(place);
  return kind == Kind::List || kind == Kind::Object ? doc.Size(place) : 0;
}

const Value& Element(const Document& doc, const Value& place, size_t i) {
  if (KindOf(place) == Kind::Object) return doc.Members(place)[i].value;
  return doc.Items(place)[i];
}

// A text as the entry lines hold it, into a string or a sink: a plain one
// copied as it stands (see Document::IsPlain), any other quoted.
void PutEntryText(const Document& doc, const Value& text, std::string& out) {
  if (Document::IsPlain(text)) {
    out += doc.Text(text);
  } else {
    AppendQuoted(doc.Text(text), out);
  }
}
void PutEntryText(const Document& doc, const Value& text, Sink& out) {
  if (Document::IsPlain(text)) {
    out.Write(doc.Text(text));
  } else {
    WriteQuoted(doc.Text(text), out);
  }
}

// The word a node stands for in a path: its Name (text, checked), or for a
// flag "--" and its Name as text, rendered into `scratch`.
std::string_view WordOf(const Document& doc, const Value* name, bool flag, std::string& scratch,
                        CompactJsonStack& json) {
  if (!flag) return doc.Text(*name);
  scratch = "--";
  AppendValueText(doc, name, scratch, json);
  return scratch;
}

// Appends "/" and the word a node stands for (see WordOf) to `path`.
void JoinWord(std::string& path, const Document& doc, const Value* name, bool flag,
              std::string& scratch, CompactJsonStack& json) {
  if (name != nullptr && KindOf(*name) == Kind::Text) {
    // "/" and "--" need no quoting, and leave the quoting of the name as
    // it would begin: no copy of the name to join; a plain one as it is.
    path += flag ? "/--" : "/";
    PutEntryText(doc, *name, path);
    return;
  }
  Join(path, WordOf(doc, name, flag, scratch, json));
}

// The size of that word, before quoting.
size_t WordSize(const Document& doc, const Value* name, bool flag, std::string& scratch,
                CompactJsonStack& json) {
  if (name != nullptr && KindOf(*name) == Kind::Text) return (flag ? 2 : 0) + doc.Size(*name);
  return WordOf(doc, name, flag, scratch, json).size();
}

// The path of the owner of the innermost frame, built from the frames: the
// check walk builds none as it goes, only for a message.
std::string PathOf(const Document& doc, std::string_view base, const std::vector<Frame>& stack,
                   CompactJsonStack& json) {
  std::string path(base);
  std::string scratch;
  for (const Frame& f : stack) {
    if (f.name != nullptr) JoinWord(path, doc, f.name, f.flag, scratch, json);
  }
  return path;
}

// A line longer than this may be drained part way, and then goes without
// the empty quotes that keep zsh's string tree from a chain (rare enough).
constexpr size_t kZshHashedLine = 64 * 1024;

// Writes the entry line of the node at `path`, in pieces: the sink's buffer
// is all the memory it takes.
void mkarry(const Document& doc, const std::string& path, const Value* description,
            const std::string& rendered, Sink& out) {
  // The whole line in the buffer, for its hash below: the most its quoting
  // may take, up to a quarter of the buffer.
  const bool text = description != nullptr && KindOf(*description) == Kind::Text;
  const size_t most = 8 + path.size() + 4 * (text ? doc.Size(*description) : rendered.size());
  out.Room(std::min(most, kZshHashedLine));
  out.Write("\n    ");
  const char* word = out.next();
  const size_t drains = out.drains();
  out.Write("\"");
  out.Write(path);
  out.Write(": ");
  if (text) {
    PutEntryText(doc, *description, out);
  } else {
    WriteQuoted(rendered, out);
  }
  out.Write("\"");
  // (A word longer than the buffer, drained as it went, keeps its hash.)
  if (out.drains() == drains) {
    out.Write(ZshPadding(ZshLexedHash({word, static_cast<size_t>(out.next() - word)})));
  }
}

// The walk's two visitors. Each keeps a path of its own kind: a mark of it
// is taken at each owner and gone back to (Mark, Back), the path for a
// message is built on request (Here), and each node is taken in turn: its
// word (Node), then, with its Description rendered, its line (Line).

// Checks that every node can be written and takes, beforehand, the memory
// the write's path will need: no path is built (each would be quoted
// twice), only the most one may take while it is quoted.
class CheckVisitor {
 public:
  CheckVisitor(const Document& doc, std::string_view base, WalkSpace& space)
      : doc_(doc), base_(base), space_(space), length_(base.size()), most_(length_) {}
  size_t Mark() const { return length_; }
  void Back(size_t mark) { length_ = mark; }
  std::string Here() { return PathOf(doc_, base_, space_.stack, space_.json); }
  void Node(const Value* name, bool flag) {
    length_ += 1 + MostQuotedSize(WordSize(doc_, name, flag, space_.text, space_.json));
    most_ = std::max(most_, length_);
  }
  void Line(const Value*) {}
  void Done() { space_.path.reserve(most_); }

 private:
  const Document& doc_;
  std::string_view base_;
  WalkSpace& space_;
  size_t length_;
  size_t most_;
};

// Writes each node's entry line, its path built as the walk goes.
class WriteVisitor {
 public:
  WriteVisitor(const Document& doc, WalkSpace& space, Sink& out)
      : doc_(doc), space_(space), out_(out) {}
  size_t Mark() const { return space_.path.size(); }
  void Back(size_t mark) { space_.path.resize(mark); }
  std::string Here() { return space_.path; }
  void Node(const Value* name, bool flag) {
    JoinWord(space_.path, doc_, name, flag, space_.text, space_.json);
  }
  void Line(const Value* description) { mkarry(doc_, space_.path, description, space_.text, out_); }
  void Done() {}

 private:
  const Document& doc_;
  WalkSpace& space_;
  Sink& out_;
};

// The walk itself, the same for both visitors (see Recurse).
template <class Visitor>
std::optional<Error> Walk(const Document& doc, const Value& top, std::string_view base,
                          WalkSpace& space, Visitor& visit) {
  std::string& text = space.text;  // a Description or flag Name rendered
  std::vector<Frame>& stack = space.stack;
  space.path.assign(base);
  stack.clear();
  auto open = [&](std::string_view first, const Value* first_place, std::string_view second,
                  const Value* second_place, const Value* name, bool flag) {
    stack.push_back({{first, second},
                     {first_place, second_place},
                     static_cast<size_t>(-1),
                     nullptr,
                     0,
                     visit.Mark(),
                     name,
                     flag});
    std::optional<Error> err;
    if (auto kind = OpenList(stack.back())) err = NotAList(visit.Here(), stack.back(), *kind);
    return err;
  };
  if (auto err = open(NodeKeyText(kCommands), doc.Find(top, NodeKeyText(kCommands)),
                      NodeKeyText(kArgs), doc.Find(top, NodeKeyText(kArgs)), nullptr, false)) {
    return err;
  }
  const Value* fields[kNodeKeySlots];
  while (!stack.empty()) {
    Frame& f = stack.back();
    visit.Back(f.path_mark);
    if (f.list == f.keys.size()) {
      stack.pop_back();
      continue;
    }
    if (f.next == PlaceSize(doc, *f.place)) {
      if (auto kind = OpenList(f)) return NotAList(visit.Here(), f, *kind);
      continue;
    }
    size_t index = f.next++;
    const Value& node = Element(doc, *f.place, index);
    if (KindOf(node) != Kind::Object) {
      return Error{Where(visit.Here(), f, index, doc) + " must be an object, not " +
                   KindName(KindOf(node))};
    }
    doc.FindNodeKeys(node, fields);
    const Value* name = fields[kName];
    bool flag = doc.IsTrue(fields[kFlagMark]);
    if (!flag && name == nullptr) {
      return Error{Where(visit.Here(), f, index, doc) + ": the Name is missing"};
    } else if (!flag && KindOf(*name) != Kind::Text) {
      return Error{Where(visit.Here(), f, index, doc) + ": the Name must be text, not " +
                   KindName(KindOf(*name))};
    }
    // (The word may use text as scratch: the Description is rendered after.)
    visit.Node(name, flag);
    const Value* description = fields[kDescription];
    if (description == nullptr || KindOf(*description) != Kind::Text) {
      text.clear();
      AppendValueText(doc, description, text, space.json);
    }
    visit.Line(description);
    // A node without lists (most flags) has nothing to walk: no frame.
    if (fields[kArgs] == nullptr && fields[kCommands] == nullptr) continue;
    if (auto err = open(NodeKeyText(kArgs), fields[kArgs], NodeKeyText(kCommands),
                        fields[kCommands], name, flag)) {
      return err;
    }
  }
  visit.Done();
  return std::nullopt;
}

}  // namespace

std::optional<Error> Recurse(const Document& doc, const Value& top, std::string_view base,
                             WalkSpace& space, Sink* out) {
  if (out == nullptr) {
    CheckVisitor check(doc, base, space);
    return Walk(doc, top, base, space, check);
  }
  WriteVisitor write(doc, space, *out);
  return Walk(doc, top, base, space, write);
}
