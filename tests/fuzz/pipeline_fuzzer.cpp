// libFuzzer over the whole pipeline: bytes in, decode, check, script out in
// memory. Beyond "no crash" it asserts what the shell relies on: every entry
// line is one double-quoted word on one line, safe in multibyte locales too,
// reading it back by the quoting
// rules gives a text that quotes to the same line, there is one line per node,
// and a failure leaves the output empty.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include <utf8proc.h>

#include "input/decode.h"
#include "script/completion.h"
#include "script/quote.h"
#include "script/template.h"
#include "tests/test_support.h"

namespace {

void Check(bool ok, const char* what, std::string_view detail = {}) {
  if (ok) return;
  std::fprintf(stderr, "invariant broken: %s\n%.*s\n", what, static_cast<int>(detail.size()),
               detail.data());
  std::abort();
}

// The inside of a quoted entry read back by the quoting rules. Checks on the
// way that nothing the shell would expand or end the word at stands bare, and
// that no backslash follows a non-ASCII byte, where a Big5, GBK, GB18030 or
// Shift-JIS shell would read it as part of that character.
std::string Unquote(std::string_view body) {
  std::string text;
  for (size_t i = 0; i < body.size(); ++i) {
    auto c = static_cast<unsigned char>(body[i]);
    Check(!(c == '\\' && i > 0 && static_cast<unsigned char>(body[i - 1]) >= 0x80),
          "a backslash right after a non-ASCII byte", body);
    if (c == '"') {
      // Quotes closed and reopened: only to set an escape off from the
      // character before it.
      Check(i > 0 && static_cast<unsigned char>(body[i - 1]) >= 0x80 && i + 2 < body.size() &&
                body[i + 1] == '"' && body[i + 2] == '\\',
            "a bare \" in an entry", body);
      ++i;
      continue;
    }
    Check(c != '$' && c != '`', "a bare $ or ` in an entry", body);
    Check(c >= 0x20 && c != 0x7F, "a raw control character in an entry", body);
    if (c != '\\') {
      text += static_cast<char>(c);
      continue;
    }
    Check(i + 1 < body.size(), "a trailing backslash", body);
    char e = body[++i];
    size_t digits = 0;
    switch (e) {
      case '"':
      case '\\':
      case '$':
      case '`': text += e; continue;
      case 'a': text += '\a'; continue;
      case 'b': text += '\b'; continue;
      case 'f': text += '\f'; continue;
      case 'n': text += '\n'; continue;
      case 'r': text += '\r'; continue;
      case 't': text += '\t'; continue;
      case 'v': text += '\v'; continue;
      case 'x': digits = 2; break;
      case 'u': digits = 4; break;
      case 'U': digits = 8; break;
      default: Check(false, "an unknown escape", body);
    }
    Check(i + digits < body.size(), "a short escape", body);
    auto cp = static_cast<utf8proc_int32_t>(
        std::stoul(std::string(body.substr(i + 1, digits)), nullptr, 16));
    utf8proc_uint8_t bytes[4];
    text.append(reinterpret_cast<const char*>(bytes),
                static_cast<size_t>(utf8proc_encode_char(cp, bytes)));
    i += digits;
  }
  return text;
}

// How many nodes lie below the top level: what the entry list must hold.
size_t CountNodes(const Document& doc) {
  size_t count = 0;
  std::vector<const Value*> pending{&doc.root()};
  while (!pending.empty()) {
    const Value* owner = pending.back();
    pending.pop_back();
    for (const char* key : {"Args", "Commands"}) {
      const Value* list = doc.Find(*owner, key);
      if (list == nullptr) continue;
      if (KindOf(*list) == Kind::List) {
        for (const Value& v : doc.Items(*list)) pending.push_back(&v), ++count;
      } else if (KindOf(*list) == Kind::Object) {
        for (const Member& m : doc.Members(*list)) pending.push_back(&m.value), ++count;
      }
    }
  }
  return count;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const Template completion = Prepare(kCompletionTemplate).value();
  Result<Document> doc =
      Decode(InputBytes(std::string_view(reinterpret_cast<const char*>(data), size)));
  if (!doc.ok()) {
    Check(doc.error().description.starts_with("byte "), "a decode failure without its offset",
          doc.error().description);
    return 0;
  }
  StringSink out;
  std::optional<Error> err = Fill(completion, doc.value(), out);
  std::string& script = out.text();
  if (err) {
    Check(script.empty(), "a failure left output behind", script);
    return 0;
  }
  constexpr std::string_view kPrefix = "_generate_";
  Check(script.starts_with(kPrefix) && script.ends_with("fi\n"), "the script's frame", script);
  std::string base =
      script.substr(kPrefix.size(), script.find("_completions() {") - kPrefix.size());
  constexpr std::string_view kOpen = "\n  local array=(";
  size_t open = script.find(kOpen);
  size_t close = script.find("\n  )\n", open);
  Check(open != std::string::npos && close != std::string::npos, "the array block", script);
  std::string_view entries(script.data() + open + kOpen.size(), close - open - kOpen.size());
  size_t lines = 0;
  while (!entries.empty()) {
    Check(entries.starts_with("\n    \""), "an entry line's start", entries);
    size_t end = entries.find('\n', 1);
    std::string_view line = entries.substr(0, end);
    entries.remove_prefix(line.size());
    // The word, and after it the empty quotes that keep zsh's string tree
    // from a chain: '' and "" in turn (two '' in a row read as a quote
    // under rc_quotes).
    std::string_view word = WithoutZshPads(line.substr(5));
    std::string_view pads = line.substr(5 + word.size());
    Check(pads.find(std::string(4, '\'')) == std::string_view::npos &&
              pads.find_first_not_of("'\"") == std::string_view::npos,
          "an entry line's empty quotes", line);
    Check(word.size() >= 2 && word.ends_with('"'), "an entry line's end", line);
    std::string_view body = word.substr(1, word.size() - 2);
    std::string text = Unquote(body);
    std::string requoted;
    AppendQuoted(text, requoted);
    Check(requoted == body, "quoting does not read back", body);
    Check(text.starts_with(base + "/") && text.find(": ") != std::string::npos,
          "an entry text's shape", text);
    ++lines;
  }
  Check(lines == CountNodes(doc.value()), "one entry line per node", script);
  return 0;
}
