#include "text/shell_word.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "input/decode.h"
#include "script/quote.h"
#include "tests/test_support.h"

namespace {

// A byte is held as itself exactly where it has no escape: the set the
// decoder's plain mark and the quoter's runs stop at, and the table the
// quoter writes the stopped bytes by, agree on every ASCII byte, in a lane
// of sixteen and alone.
TEST(ShellWord, StopsAtEveryByteThatHasAnEscape) {
  for (int c = 0; c < 128; ++c) {
    char sixteen[16];
    std::fill(sixteen, sixteen + 16, 'a');
    sixteen[c % 16] = static_cast<char>(c);
    bool escaped = shell_word::kEscapes.of[c].size != 0;
    EXPECT_EQ(plain_run::FirstFlagged(shell_word::Stops(plain_run::Load(sixteen))) != 16, escaped)
        << c;
    const char one = static_cast<char>(c);
    EXPECT_EQ(shell_word::PlainRun(&one, 1) == 0, escaped) << c;
  }
}

// The decoder marks a text plain (written as it stands) exactly where the
// quoting leaves it as it is: whatever byte or character stands at any
// offset, whether the string ends the input (its last bytes scanned one at a
// time) or more follows; never a text that held an escape or a stray byte.
TEST(Quote, PlainTextsAreThoseTheQuotingLeavesAsTheyAre) {
  std::vector<std::string> insertions = {"\x7f",         "\xC3\xA9",     "\xC2\xA0",
                                         "\xE2\x80\x8B", "\xE4\xB8\xAD", "\xF0\x9F\x98\x80",
                                         "\xEE\x80\x80", "\xEF\xBB\xBF"};
  for (int c = 0x20; c < 0x7F; ++c) {
    if (c != '"' && c != '\\') insertions.emplace_back(1, static_cast<char>(c));
  }
  for (const std::string& insertion : insertions) {
    for (size_t at = 0; at <= 40; ++at) {
      std::string text(40, 'a');
      text.insert(at, insertion);
      for (bool last : {true, false}) {
        std::string json = last ? "\"" + text + "\"" : "{\"Name\":\"" + text + "\",\"x\":1}";
        Result<Document> doc = Decode(InputBytes(json));
        ASSERT_TRUE(doc.ok()) << Printable(json);
        const Value& v = last ? doc.value().root() : *doc.value().Find(doc.value().root(), "Name");
        std::string quoted;
        AppendQuoted(doc.value().Text(v), quoted);
        EXPECT_EQ(Document::IsPlain(v), quoted == text) << Printable(json);
      }
    }
  }
  for (std::string_view json : {R"("\u0041bc")", R"("a\/b")", R"("ab\"")",
                                "\"a\xFF"
                                "b\""}) {
    Result<Document> doc = Decode(InputBytes(json));
    ASSERT_TRUE(doc.ok());
    EXPECT_FALSE(Document::IsPlain(doc.value().root())) << Printable(json);
  }
}

}  // namespace
