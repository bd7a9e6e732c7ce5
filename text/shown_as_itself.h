// Which characters a terminal shows as themselves in a listing: the script
// writes those as they are and every other one as an escape.
#pragma once

#include <cstdint>

// Letters, marks, digits, punctuation and symbols; not spaces or separators
// past ASCII's, controls, formats, surrogates, private-use or unassigned
// code points.
bool IsShownAsItselfLookedUp(int32_t cp);

// The same, remembered for the last characters asked about: a document's
// non-ASCII characters are mostly a few, again and again, and a call for
// each costs more than the answer.
inline bool IsShownAsItself(int32_t cp) {
  struct Entry {
    int32_t cp = -1;
    bool shown = false;
  };
  static Entry cache[64];
  Entry& e = cache[static_cast<uint32_t>(cp) % 64];
  if (e.cp != cp) e = {cp, IsShownAsItselfLookedUp(cp)};
  return e.shown;
}
