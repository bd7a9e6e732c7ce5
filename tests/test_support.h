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

// An entry line (from its word on) without the empty quotes after the word
// that keep zsh's string tree from a chain: the word as the entry list's
// format has it.
inline std::string_view WithoutZshPads(std::string_view line) {
  size_t end = line.size();
  size_t kept = 0;  // past the last quoted piece that holds something
  for (size_t i = 0; i < line.size();) {
    const char quote = line[i];
    if (quote != '"' && quote != '\'') return line;
    size_t j = i + 1;
    while (j < line.size() && line[j] != quote) j += (quote == '"' && line[j] == '\\') ? 2 : 1;
    if (j >= line.size()) return line;
    if (j > i + 1) kept = j + 1;
    i = j + 1;
    end = i;
  }
  return line.substr(0, kept != 0 ? kept : end);
}

// The script with every entry line so.
inline std::string WithoutZshPadsIn(std::string_view script) {
  std::string out;
  for (size_t at = 0; at < script.size();) {
    size_t eol = script.find('\n', at);
    if (eol == std::string_view::npos) eol = script.size();
    std::string_view line = script.substr(at, eol - at);
    if (line.starts_with("    \"")) {
      out += "    ";
      out += WithoutZshPads(line.substr(4));
    } else {
      out += line;
    }
    if (eol < script.size()) out += '\n';
    at = eol + 1;
  }
  return out;
}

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
