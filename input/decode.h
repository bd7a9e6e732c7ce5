// JSON text in, document out: RFC 8259, strict, without recursion.
#pragma once

#include <cstddef>

#include "foundation/error.h"
#include "input/document.h"
#include "input/input.h"

// Lists and objects nest this deep at most, the top-level value being level 1.
inline constexpr size_t kMaxNesting = 10000;

// Any one JSON value, with optional white space around it. (What the
// command tree makes of it, the script writer checks.)
Result<Document> Decode(InputBytes input);
