/*
 * Runs whole documents through the decoder and the built-in template, and compares the finished
 * script or the error text. The tests go through one helper that keeps script and error side by
 * side, so a failing document can also be shown to have written nothing.
 */
#include "script/completion.h"

#include <gtest/gtest.h>

#include "input/decode.h"
#include "tests/test_support.h"

namespace {

struct Filled {
  std::string script;
  std::string error;
};

// A decoding failure comes back marked "decode: ", so it cannot pass for one of Fill's own
// messages. After Fill the sink's text is returned even when there is an error, which is how a
// test sees output written before a failure.
Filled FillWith(std::string_view json) {
  Result<Document> doc = Decode(InputBytes(json));
  if (!doc.ok()) return {"", "decode: " + doc.error().description};
  Result<Template> t = Prepare(kCompletionTemplate);
  StringSink out;
  auto err = Fill(t.value(), doc.value(), out);
  // (The empty quotes zsh's string tree wants are the entries test's.)
  return {WithoutZshPadsIn(out.text()), err ? err->description : ""};
}

TEST(Completion, TakesOnlyAnObjectOrNullAtTheTop) {
  EXPECT_EQ(FillWith(" null ").error, "the top-level Name is missing");
  EXPECT_EQ(FillWith("{}").error, "the top-level Name is missing");
  for (const char* input : {"[]", "\"x\"", "1", "true"}) {
    Filled f = FillWith(input);
    // rfind with position 0 matches at the start alone; the rest of the message differs with the
    // kind of value.
    EXPECT_EQ(f.error.rfind("byte 0: the top-level value is ", 0), 0u) << input;
    EXPECT_EQ(f.script, "") << input;
  }
  EXPECT_EQ(FillWith("  [1]").error, "byte 2: the top-level value is a list, not an object");
}

TEST(Completion, NamesEverythingAfterTheBaseName) {
  Filled f = FillWith(R"({"Name":"/usr/local/bin/tool","Description":"x","IsFlag":true,
                          "Commands":[{"Name":"build","Description":"Build it"}]})");
  ASSERT_EQ(f.error, "");
  EXPECT_TRUE(f.script.starts_with("_generate_tool_completions() {\n"));
  EXPECT_NE(f.script.find("\n_complete_tool_bash() {\n"), std::string::npos);
  EXPECT_NE(f.script.find("\n_complete_tool_zsh() {\n"), std::string::npos);
  EXPECT_NE(f.script.find("compdef _complete_tool_zsh tool\n"), std::string::npos);
  EXPECT_NE(f.script.find("complete -o default -F _complete_tool_bash -- tool\n"),
            std::string::npos);
  // One entry and nothing else between the parentheses: the top-level object's own Description and
  // IsFlag leave no line.
  EXPECT_NE(f.script.find("  local array=(\n    \"tool/build: Build it\"\n  )\n"),
            std::string::npos);
  // Both markers begin with this prefix, so one search shows that neither is left in the script.
  EXPECT_EQ(f.script.find("TABTREE_"), std::string::npos);
  // Four blocks, one empty line between each two, a line end at the close.
  EXPECT_EQ(f.script.find("\n\n\n"), std::string::npos);
  size_t blank_lines = 0;
  // Steps on by one byte after each find. With three line ends in a row ruled out above, no blank
  // line is counted twice.
  for (size_t at = 0; (at = f.script.find("\n\n", at)) != std::string::npos; ++at) ++blank_lines;
  EXPECT_EQ(blank_lines, 3u);
  EXPECT_TRUE(f.script.ends_with("fi\n"));
}

TEST(Completion, AnEmptyTreeGivesAnEmptyArray) {
  for (const char* doc : {R"({"Name":"tool"})", R"({"Name":"tool","Commands":null,"Args":null})"}) {
    Filled f = FillWith(doc);
    ASSERT_EQ(f.error, "");
    // Each entry line brings its own leading line end, so with no entries the closing parenthesis
    // follows on the very next line.
    EXPECT_NE(f.script.find("\n  local array=(\n  )\n"), std::string::npos) << doc;
  }
}

TEST(Completion, WritesNothingWhenAnythingFails) {
  struct Case {
    const char* document;
    const char* error;
  };
  for (const Case& c : {
           // Keys are matched by case, so "name" is no Name. The messages quote the base and not
           // the path ("/bin/a;b" is reported as "a;b"), with $ and line ends escaped.
           Case{"null", "the top-level Name is missing"},
           Case{R"({"name":"tool"})", "the top-level Name is missing"},
           Case{R"({"Name":7})", "the top-level Name must be text, not a number"},
           Case{R"({"Name":"/"})", "the base name \"/\" cannot serve as a shell command name"},
           Case{R"({"Name":"my tool"})",
                "the base name \"my tool\" cannot serve as a shell command name"},
           Case{R"({"Name":"/bin/a;b"})",
                "the base name \"a;b\" cannot serve as a shell command name"},
           Case{R"({"Name":"$(x)\n"})",
                "the base name \"\\$(x)\\n\" cannot serve as a shell command name"},
           // A fault deep down and late in the tree still comes before any output.
           Case{R"({"Name":"tool","Commands":[{"Name":"a"},{"Name":"b","Commands":[{}]}]})",
                "tool/b/Commands[0]: the Name is missing"},
       }) {
    Filled f = FillWith(c.document);
    EXPECT_EQ(f.error, c.error) << c.document;
    EXPECT_EQ(f.script, "") << c.document;
  }
}

TEST(Completion, AcceptsTheDotOfAnEmptyName) {
  // The base of an empty Name is ".", an accepted one, so the functions are named with a dot in
  // the middle.
  Filled f = FillWith(R"({"Name":""})");
  ASSERT_EQ(f.error, "");
  EXPECT_TRUE(f.script.starts_with("_generate_._completions() {\n"));
}

}  // namespace
