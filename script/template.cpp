/*
 * Scans for the markers' common prefix and cuts the template into parts, text and marker by turns,
 * in the order Fill writes them.
 */
#include "script/template.h"

#include <string>

Result<Template> Prepare(std::string_view text) {
  Template t;
  int bases = 0;
  int entries = 0;
  constexpr std::string_view kPrefix = "TABTREE_";
  size_t from = 0;
  for (size_t at; (at = text.find(kPrefix, from)) != std::string_view::npos;) {
    std::string_view rest = text.substr(at);
    Template::Piece piece;
    size_t length;
    // Only the start is compared, so identifier characters may follow a marker directly and stay
    // text.
    if (rest.starts_with(kBaseMarker)) {
      piece = Template::Piece::Base;
      length = kBaseMarker.size();
      ++bases;
    } else if (rest.starts_with(kEntriesMarker)) {
      piece = Template::Piece::Entries;
      length = kEntriesMarker.size();
      ++entries;
    } else {
      // The message names the whole identifier: "TABTREE_X1-y" is reported as "TABTREE_X1".
      size_t end =
          rest.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZ_abcdefghijklmnopqrstuvwxyz0123456789");
      return Error{"unknown marker " + std::string(rest.substr(0, end))};
    }
    // Empty where two markers touch or one opens the template; writing it adds nothing.
    t.parts.push_back({Template::Piece::Text, text.substr(from, at - from)});
    t.parts.push_back({piece, {}});
    from = at + length;
  }
  t.parts.push_back({Template::Piece::Text, text.substr(from)});
  if (bases == 0) return Error{"the marker " + std::string(kBaseMarker) + " is missing"};
  if (entries != 1) {
    return Error{"the marker " + std::string(kEntriesMarker) +
                 (entries == 0 ? " is missing" : " stands more than once")};
  }
  return t;
}
