// Small helpers shared by the unit tests.
#pragma once

#include <string>
#include <string_view>

#include "driver/compact_json.h"
#include "driver/decode.h"

// The decoded value written back compactly, or "error: <description>".
inline std::string Roundtrip(std::string_view json) {
  Result<Document> doc = ParseJson(InputBytes(json));
  if (!doc.ok()) return "error: " + doc.error().description;
  std::string out;
  AppendCompactJson(doc.value(), doc.value().root(), out);
  return out;
}

inline std::string Repeat(std::string_view s, size_t n) {
  std::string out;
  out.reserve(s.size() * n);
  for (size_t i = 0; i < n; ++i) out += s;
  return out;
}
