// The entry list: one quoted line per node below the top level, depth first.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/error.h"
#include "input/compact_json.h"
#include "input/document.h"
#include "script/sink.h"

// Appends "/" and `word` to `path`, `word` quoted as the entry lines need it:
// the path grows in one buffer as the walk goes down and is cut back after.
void Join(std::string& path, std::string_view word);

// What a walk holds besides the document: the path, a rendered value, the
// stack of open nodes. A check walk grows each to the most the tree needs;
// a write walk given the same space after it allocates nothing, so once the
// first byte is out only the writing itself can fail.
struct WalkSpace {
  struct Frame;
  WalkSpace();
  ~WalkSpace();
  std::string path;
  std::string text;
  CompactJsonStack json;
  std::vector<Frame> stack;
};

// Walks every node below `top` (the top-level object) with `base` as its
// parent path: the top level's Commands, then its Args; below it, each
// node's Args before its Commands. With `out`, writes the entry line of each
// node there; without, only checks that every node can be written. Fails on
// the first node that cannot, naming where it is. Iterative: the depth of
// the tree costs no stack.
std::optional<Error> Recurse(const Document& doc, const Value& top, std::string_view base,
                             WalkSpace& space, Sink* out);

// A Description, or a flag's Name, as entry text: text as it is, nothing for
// absent or null, numbers in shortest form, true or false, lists and objects
// as compact JSON.
void AppendValueText(const Document& doc, const Value* value, std::string& out,
                     CompactJsonStack& json);
