#include "script/quote.h"

#include <utf8proc.h>

#include <cstdio>

#include "input/plain_run.h"
#include "script/sink.h"

namespace {

bool IsShownAsItself(utf8proc_int32_t cp) {
  switch (utf8proc_category(cp)) {
    case UTF8PROC_CATEGORY_LU:
    case UTF8PROC_CATEGORY_LL:
    case UTF8PROC_CATEGORY_LT:
    case UTF8PROC_CATEGORY_LM:
    case UTF8PROC_CATEGORY_LO:
    case UTF8PROC_CATEGORY_MN:
    case UTF8PROC_CATEGORY_MC:
    case UTF8PROC_CATEGORY_ME:
    case UTF8PROC_CATEGORY_ND:
    case UTF8PROC_CATEGORY_NL:
    case UTF8PROC_CATEGORY_NO:
    case UTF8PROC_CATEGORY_PC:
    case UTF8PROC_CATEGORY_PD:
    case UTF8PROC_CATEGORY_PS:
    case UTF8PROC_CATEGORY_PE:
    case UTF8PROC_CATEGORY_PI:
    case UTF8PROC_CATEGORY_PF:
    case UTF8PROC_CATEGORY_PO:
    case UTF8PROC_CATEGORY_SM:
    case UTF8PROC_CATEGORY_SC:
    case UTF8PROC_CATEGORY_SK:
    case UTF8PROC_CATEGORY_SO:
      return true;
    default:
      return false;
  }
}

// Writes at most 16 bytes.
template <class Out>
void WriteEscaped(utf8proc_int32_t cp, Out& out) {
  char buf[16];
  int n;
  if (cp < 0x80) {
    n = std::snprintf(buf, sizeof buf, "\\x%02x", static_cast<unsigned>(cp));
  } else if (cp < 0x10000) {
    n = std::snprintf(buf, sizeof buf, "\\u%04x", static_cast<unsigned>(cp));
  } else {
    n = std::snprintf(buf, sizeof buf, "\\U%08x", static_cast<unsigned>(cp));
  }
  out.Append(std::string_view(buf, static_cast<size_t>(n)));
}

// The escape for an ASCII byte that is not written as itself.
std::string_view AsciiEscape(unsigned char c) {
  switch (c) {
    case '"': return "\\\"";
    case '\\': return "\\\\";
    case '$': return "\\$";
    case '`': return "\\`";
    case '\a': return "\\a";
    case '\b': return "\\b";
    case '\f': return "\\f";
    case '\n': return "\\n";
    case '\r': return "\\r";
    case '\t': return "\\t";
    case '\v': return "\\v";
    default: return {};
  }
}

template <class Out>
void Quote(std::string_view text, Out& out) {
  // Whether the last byte written is part of a non-ASCII character.
  bool after_wide = false;
  auto escape = [&]() {
    if (after_wide) out.Append("\"\"");
    after_wide = false;
  };
  size_t i = 0;
  while (i < text.size()) {
    // Most text is plain ASCII: copy such runs in one piece.
    size_t run = PlainShellRun(text.data() + i, text.size() - i);
    if (run > 0) {
      out.Append(text.substr(i, run));
      i += run;
      after_wide = false;
      if (i == text.size()) break;
    }
    auto c = static_cast<unsigned char>(text[i]);
    if (c < 0x80) {
      ++i;
      escape();
      std::string_view e = AsciiEscape(c);
      if (e.empty()) {
        WriteEscaped(c, out);
      } else {
        out.Append(e);
      }
      continue;
    }
    utf8proc_int32_t cp;
    auto n = utf8proc_iterate(reinterpret_cast<const utf8proc_uint8_t*>(text.data() + i),
                              static_cast<utf8proc_ssize_t>(text.size() - i), &cp);
    if (n <= 0) {
      // Not reachable from decoded text, which is always valid UTF-8.
      escape();
      WriteEscaped(0xFFFD, out);
      ++i;
      continue;
    }
    if (IsShownAsItself(cp)) {
      out.Append(text.substr(i, static_cast<size_t>(n)));
      after_wide = true;
    } else {
      escape();
      WriteEscaped(cp, out);
    }
    i += static_cast<size_t>(n);
  }
}

struct StringOut {
  std::string& text;
  void Append(std::string_view bytes) { text.append(bytes); }
};

struct SinkOut {
  Sink& sink;
  void Append(std::string_view bytes) { sink.Write(bytes); }
};

}  // namespace

void AppendQuoted(std::string_view text, std::string& out) {
  StringOut to{out};
  Quote(text, to);
}

void WriteQuoted(std::string_view text, Sink& out) {
  SinkOut to{out};
  Quote(text, to);
}
