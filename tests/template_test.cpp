/*
 * Pins how Prepare cuts a template into parts, literal text between marker pieces, and how it
 * refuses a bad one with an error naming the marker.
 */
#include "script/template.h"

#include <gtest/gtest.h>

namespace {

TEST(Template, TheBuiltInOnePrepares) {
  Result<Template> t = Prepare(kCompletionTemplate);
  ASSERT_TRUE(t.ok()) << t.error().description;
  // front() below is undefined on an empty list, so this check must stop the test.
  ASSERT_FALSE(t.value().parts.empty());
  // Its own notes stay out of the script.
  EXPECT_TRUE(t.value().parts.front().text.starts_with("_generate_"));
}

// In the last case both required markers stand once, leaving only the unknown one to refuse; its
// reported name ends before the "=".
TEST(Template, RefusesMissingDoubledAndUnknownMarkers) {
  struct Case {
    const char* text;
    const char* error;
  };
  for (const Case& c : {
           Case{"f() { a=(TABTREE_ENTRIES\n); }", "the marker TABTREE_BASE is missing"},
           Case{"TABTREE_BASE", "the marker TABTREE_ENTRIES is missing"},
           Case{"TABTREE_BASE TABTREE_ENTRIES TABTREE_ENTRIES",
                "the marker TABTREE_ENTRIES stands more than once"},
           Case{"TABTREE_BASE TABTREE_ENTRIES TABTREE_X=1", "unknown marker TABTREE_X"},
       }) {
    Result<Template> t = Prepare(c.text);
    ASSERT_FALSE(t.ok()) << c.text;
    EXPECT_EQ(t.error().description, c.error);
  }
}

// TABTREE_BASE may repeat and is found even right after "f_"; marker parts carry empty text, and
// the newline after TABTREE_ENTRIES stays in the following text.
TEST(Template, SplitsAtEveryMarker) {
  Result<Template> t = Prepare("f_TABTREE_BASE() (TABTREE_ENTRIES\n) TABTREE_BASE\n");
  ASSERT_TRUE(t.ok());
  using P = Template::Piece;
  std::vector<std::pair<P, std::string>> got;
  for (const auto& part : t.value().parts) got.emplace_back(part.piece, part.text);
  std::vector<std::pair<P, std::string>> want{
      {P::Text, "f_"},   {P::Base, ""}, {P::Text, "() ("}, {P::Entries, ""},
      {P::Text, "\n) "}, {P::Base, ""}, {P::Text, "\n"}};
  EXPECT_EQ(got, want);
}

}  // namespace
