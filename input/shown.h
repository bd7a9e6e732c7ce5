// Which characters a terminal shows as themselves in a listing: the script
// writes those as they are and every other one as an escape.
#pragma once

#include <cstdint>

// Letters, marks, digits, punctuation and symbols; not spaces or separators
// past ASCII's, controls, formats, surrogates, private-use or unassigned
// code points.
bool IsShownAsItself(int32_t cp);
