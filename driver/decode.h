// JSON text in, document out: RFC 8259, strict, without recursion.
#pragma once

#include <cstddef>

#include "driver/document.h"
#include "driver/error.h"
#include "driver/input.h"

// Lists and objects nest this deep at most, the top-level value being level 1.
inline constexpr size_t kMaxNesting = 10000;

// Any one JSON value, with optional white space around it.
Result<Document> ParseJson(InputBytes input);

// The command-tree document: a top-level object, or null for one without keys.
Result<Document> Decode(InputBytes input);
