#include "script/quote.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/test_support.h"

namespace {

struct Case {
  const char* text;
  const char* quoted;
};

void PrintTo(const Case& c, std::ostream* os) { *os << Printable(c.text); }

class QuoteTable : public testing::TestWithParam<Case> {};

TEST_P(QuoteTable, Quotes) {
  std::string out;
  AppendQuoted(GetParam().text, out);
  EXPECT_EQ(out, GetParam().quoted);
}

INSTANTIATE_TEST_SUITE_P(Ascii, QuoteTable,
                         testing::Values(Case{"plain text, 1-2/3: (ok) [x] {y} ~!#%^&*|;<>?'",
                                              "plain text, 1-2/3: (ok) [x] {y} ~!#%^&*|;<>?'"},
                                         Case{"\"\\$`", "\\\"\\\\\\$\\`"},
                                         Case{"$(rm -rf ~) `id` ${HOME}",
                                              "\\$(rm -rf ~) \\`id\\` \\${HOME}"},
                                         Case{"\a\b\f\n\r\t\v", "\\a\\b\\f\\n\\r\\t\\v"},
                                         Case{"\x01\x1b[31m\x1f\x7f", "\\x01\\x1b[31m\\x1f\\x7f"}));

TEST(Quote, WritesNulAsHexEscape) {
  std::string out;
  AppendQuoted(std::string_view("a\0b", 3), out);
  EXPECT_EQ(out, "a\\x00b");
}

INSTANTIATE_TEST_SUITE_P(
    Unicode, QuoteTable,
    testing::Values(Case{"caf\xC3\xA9 \xE4\xB8\xAD\xE6\x96\x87",
                         "caf\xC3\xA9 \xE4\xB8\xAD\xE6\x96\x87"},  // letters
                    Case{"e\xCC\x81", "e\xCC\x81"},                // combining mark
                    Case{"\xE2\x82\xAC\xC2\xBD\xE2\x80\x94",
                         "\xE2\x82\xAC\xC2\xBD\xE2\x80\x94"},            // Sc No Pd
                    Case{"\xF0\x9F\x98\x80", "\xF0\x9F\x98\x80"},        // U+1F600 emoji (So)
                    Case{"\xC2\xA0", "\\u00a0"},                         // no-break space (Zs)
                    Case{"\xE3\x80\x80", "\\u3000"},                     // ideographic space
                    Case{"\xC2\x85", "\\u0085"},                         // C1 control
                    Case{"\xE2\x80\x8B\xE2\x80\xAE", "\\u200b\\u202e"},  // format, bidi override
                    Case{"\xE2\x80\xA8", "\\u2028"},                     // line separator
                    Case{"\xEE\x80\x80", "\\ue000"},                     // private use
                    Case{"\xEF\xBF\xBF", "\\uffff"},                     // unassigned
                    Case{"\xF3\xA0\x80\x81", "\\U000e0001"},             // format, astral
                    Case{"\xF4\x8F\xBF\xBF", "\\U0010ffff"}));           // unassigned, astral

// Under Big5, GBK, GB18030 and Shift-JIS the byte after a non-ASCII
// character can join it: no escape may follow such a character directly.
INSTANTIATE_TEST_SUITE_P(
    AfterNonAscii, QuoteTable,
    testing::Values(Case{"\xE4\xB8\xAD\"", "\xE4\xB8\xAD\"\"\\\""},
                    Case{"\xE4\xB8\xAD\\", "\xE4\xB8\xAD\"\"\\\\"},
                    Case{"\xE4\xB8\xAD$(id)", "\xE4\xB8\xAD\"\"\\$(id)"},
                    Case{"\xC3\x81`id`", "\xC3\x81\"\"\\`id\\`"},
                    Case{"\xC3\xA9\n\x01", "\xC3\xA9\"\"\\n\\x01"},
                    Case{"\xE4\xB8\xAD\xC2\xA0", "\xE4\xB8\xAD\"\"\\u00a0"},
                    // Not after plain bytes, however many blocks of them.
                    Case{"\xC3\xA9"
                         "aaaaaaaaaaaaaaaa\"bbbbbbbbbbbbbbb",
                         "\xC3\xA9"
                         "aaaaaaaaaaaaaaaa\\\"bbbbbbbbbbbbbbb"},
                    // Only an escape needs it: plain bytes and characters as before.
                    Case{"\xE4\xB8\xAD\xE6\x96\x87"
                         "a\\",
                         "\xE4\xB8\xAD\xE6\x96\x87"
                         "a\\\\"},
                    Case{"\xC2\xA0\\", "\\u00a0\\\\"}));

}  // namespace

namespace {

// Plain runs are skipped sixteen bytes at a time, and a short text is tested
// whole from two overlapping halves: a special byte is escaped wherever in a
// text of any length it stands, the tail included.
TEST(Quote, FindsSpecialBytesAtEveryOffset) {
  for (std::string_view special : {"\"", "\\", "$", "`", "\x01", "\x7f", "\xC2\xA0"}) {
    std::string escaped;
    AppendQuoted(special, escaped);
    for (size_t length : {2, 3, 5, 7, 10, 15, 40}) {
      for (size_t at = 0; at <= length; ++at) {
        std::string text(length, 'a');
        text.insert(at, special);
        std::string expected(length, 'a');
        expected.insert(at, escaped);
        std::string out;
        AppendQuoted(text, out);
        EXPECT_EQ(out, expected) << "offset " << at << " of " << length;
        StringSink sink;
        WriteQuoted(text, sink);
        EXPECT_EQ(sink.text(), expected) << "offset " << at << " of " << length;
      }
    }
  }
}

}  // namespace

namespace {

// Into a sink the text is quoted in steps that stop short of the buffer's
// end: every kind of piece, at each offset from the place where the buffer
// drains, comes out as it does in one piece.
TEST(Quote, IntoASinkAsInOnePiece) {
  const std::string_view pieces[] = {"plain ",
                                     "\"",
                                     "\xC3\xA9",
                                     "\xE2\x80\x8B",
                                     "\x01",
                                     "\xF0\x9F\x98\x80",
                                     "\xC3\xA9\n",
                                     std::string_view("\0", 1),
                                     "0123456789abcdef0123"};
  std::string body;
  for (size_t i = 0; body.size() < 300 * 1024; ++i) body += pieces[(i * 5 + i / 9) % 9];
  for (size_t shift = 0; shift < 48; ++shift) {
    std::string text = std::string(shift, 'a') + body;
    std::string expected;
    AppendQuoted(text, expected);
    StringSink sink;
    WriteQuoted(text, sink);
    ASSERT_EQ(sink.text(), expected) << "shifted by " << shift;
  }
}

}  // namespace
