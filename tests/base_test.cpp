/*
 * Checks how a path is cut to its base name and which base names are accepted. A table runs both
 * steps on whole names, the second on the result of the first; a sweep then puts every byte value
 * to the acceptance check alone.
 */
#include "script/base.h"

#include <gtest/gtest.h>

#include "tests/test_support.h"

namespace {

struct Case {
  const char* name;
  const char* base;
  bool accepted;
};

void PrintTo(const Case& c, std::ostream* os) { *os << Printable(c.name); }

class BaseTable : public testing::TestWithParam<Case> {};

TEST_P(BaseTable, TakesTheLastElement) {
  const Case& c = GetParam();
  EXPECT_EQ(Base(c.name), c.base) << c.name;
  EXPECT_EQ(IsAcceptedBase(Base(c.name)), c.accepted) << c.name;
}

// An empty name gives ".", which is accepted, while slashes alone give "/", which is refused. A
// dash is refused in front, as in "-p", but not at the end, as in "a-".
INSTANTIATE_TEST_SUITE_P(
    Names, BaseTable,
    testing::Values(Case{"/usr/local/bin/tool", "tool", true}, Case{"tool", "tool", true},
                    Case{"./tool/", "tool", true}, Case{"./tool//", "tool", true},
                    Case{"", ".", true}, Case{"/", "/", false}, Case{"///", "/", false},
                    Case{"a/", "a", true}, Case{"/x/g++", "g++", true},
                    Case{"my_tool-2.0", "my_tool-2.0", true}, Case{"my tool", "my tool", false},
                    Case{"a;b", "a;b", false}, Case{"$x", "$x", false},
                    Case{"t\xC3\xA9", "t\xC3\xA9", false}, Case{"a\nb", "a\nb", false},
                    Case{"a*", "a*", false}, Case{"/bin/-p", "-p", false},
                    Case{"-default-", "-default-", false}, Case{"-", "-", false},
                    Case{"a-", "a-", true}, Case{"+x", "+x", true}));

// Every byte, between two letters and alone: the accepted set is these
// ASCII bytes and no other, and "-" is refused first.
TEST(BaseBytes, OnlyTheShellSafeOnesAreAccepted) {
  const std::string_view accepted =
      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789_.+-";
  // An int counter, since a char could not reach 256 and the loop would not end.
  for (int b = 0; b < 256; ++b) {
    const char c = static_cast<char>(b);
    // The view leaves out the literal's closing NUL, so byte 0 counts as refused.
    const bool allowed = accepted.find(c) != std::string_view::npos;
    EXPECT_EQ(IsAcceptedBase(std::string("a") + c + "b"), allowed) << "byte " << b;
    EXPECT_EQ(IsAcceptedBase(std::string(1, c)), allowed && c != '-') << "byte " << b;
  }
}

}  // namespace
