// A value written back as JSON text without white space.
#pragma once

#include <string>

#include "driver/document.h"

// Numbers take their shortest round-trip form; object members come in key
// byte order, duplicates already settled. Iterative: any depth is fine.
void AppendCompactJson(const Document& doc, const Value& value, std::string& out);
