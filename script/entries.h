// The entry list: one quoted line per node below the top level, depth first.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "driver/document.h"
#include "driver/error.h"
#include "script/sink.h"

// Appends "/" and `word` to `path`, `word` quoted as the entry lines need it:
// the path grows in one buffer as the walk goes down and is cut back after.
void Join(std::string& path, std::string_view word);

// Walks every node below `top` (the top-level object) with `path` (the
// base name) as its parent path: the top level's Commands, then its Args;
// below it, each node's Args before its Commands. With `out`, writes the
// entry line of each node there; without, only checks that every node can
// be written. Fails on the first node that cannot, naming where it is.
// Iterative: the depth of the tree costs no stack. The check builds no
// paths; only a failure walks again to name its place.
std::optional<Error> Recurse(const Document& doc, const Value& top, std::string path,
                             Sink* out);

// A Description, or a flag's Name, as entry text: text as it is, nothing for
// absent or null, numbers in shortest form, true or false, lists and objects
// as compact JSON.
void AppendValueText(const Document& doc, const Value* value, std::string& out);
