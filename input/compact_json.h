// A value written back as JSON text without white space.
#pragma once

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "input/document.h"

// Numbers take their shortest round-trip form; object members come in key
// byte order, duplicates already settled. Iterative: any depth is fine.
// `open` holds the containers the writer has open: kept across calls, it
// lets a value no deeper than one written before go out without allocating.
using CompactJsonStack = std::vector<std::pair<const Value*, size_t>>;
void AppendCompactJson(const Document& doc, const Value& value, std::string& out,
                       CompactJsonStack& open);
