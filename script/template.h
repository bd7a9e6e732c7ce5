// The script template, split once at its markers.
#pragma once

#include <string_view>
#include <vector>

#include "foundation/error.h"

// Where the base name goes, wherever it stands in the text.
inline constexpr std::string_view kBaseMarker = "TABTREE_BASE";
// Where the entry lines go: once, right after "local array=(".
inline constexpr std::string_view kEntriesMarker = "TABTREE_ENTRIES";

struct Template {
  enum class Piece { Text, Base, Entries };
  struct Part {
    Piece piece;
    std::string_view text;  // for Piece::Text
  };
  std::vector<Part> parts;
};

// Splits `text` at its markers (the build has left the shell side's notes
// out of the template: cmake/join_parts.cmake). Fails when the base marker is
// missing, the entries marker is missing or doubled, or a word looks like a
// marker and is none.
Result<Template> Prepare(std::string_view text);

// The template built into the program.
extern const std::string_view kCompletionTemplate;
