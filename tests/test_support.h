// Small helpers shared by the unit tests.
#pragma once

#include <cstdio>
#include <string>
#include <string_view>

#include "input/compact_json.h"
#include "input/decode.h"
#include "script/sink.h"

// The decoded value written back compactly, or "error: <description>".
inline std::string Roundtrip(std::string_view json) {
  Result<Document> doc = Decode(InputBytes(json));
  if (!doc.ok()) return "error: " + doc.error().description;
  std::string out;
  CompactJsonStack open;
  AppendCompactJson(doc.value(), doc.value().root(), out, open);
  return out;
}

// Collects the script in memory.
class StringSink : public Sink {
 public:
  std::string& text() {
    Flush();
    return text_;
  }

 protected:
  void Drain(std::string_view bytes) override { text_.append(bytes); }

 private:
  std::string text_;
};

inline std::string Repeat(std::string_view s, size_t n) {
  std::string out;
  out.reserve(s.size() * n);
  for (size_t i = 0; i < n; ++i) out += s;
  return out;
}

// `text` as a case's parameter is listed: printable ASCII as it is, other
// bytes as <HH>, and so the bytes that CMake's lists read (\ ; [ ]), since
// the test discovery reads the listing as one.
inline std::string Printable(std::string_view text) {
  std::string out;
  for (char c : text) {
    auto u = static_cast<unsigned char>(c);
    if (u >= 0x20 && u < 0x7F && std::string_view("\\;[]").find(c) == std::string_view::npos) {
      out += c;
    } else {
      char buf[8];
      std::snprintf(buf, sizeof buf, "<%02x>", u);
      out += buf;
    }
  }
  return out;
}
