// The whole completion script for one document.
#pragma once

#include <optional>

#include "foundation/error.h"
#include "input/document.h"
#include "script/sink.h"
#include "script/template.h"

// Fills `completion` with `doc` into `out`. Everything that can fail (the
// top-level Name, the base name, every node of the tree) is checked before
// the first byte is written, so on failure `out` holds nothing.
std::optional<Error> Fill(const Template& completion, const Document& doc, Sink& out);
