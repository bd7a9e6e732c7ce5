/*
 * Checks the entry lines that a walk over a decoded document writes, and the messages it fails
 * with. Each table case is walked twice, first without a sink and then with one, and both walks
 * must agree before the output is split into lines and compared. The last test walks the deepest
 * chain of commands the decoder admits.
 */
#include "script/entries.h"

#include <gtest/gtest.h>

#include "input/decode.h"
#include "tests/test_support.h"

namespace {

struct Case {
  const char* document;
  // The entry lines as written, without their leading line end and indent,
  // one per line; or "error: ..." in full.
  const char* expected;
};

void PrintTo(const Case& c, std::ostream* os) { *os << Printable(c.document); }

// Gives the entry lines, or the failure in full after "error: ". The root's path is the "tool"
// passed to the walk, so the documents need no Name at the top.
std::string Entries(std::string_view json) {
  Result<Document> doc = Decode(InputBytes(json));
  if (!doc.ok()) return "decode error: " + doc.error().description;
  StringSink out;
  WalkSpace space;
  // The check walk builds no paths; its messages name the same places.
  auto checked = Recurse(doc.value(), doc.value().root(), "tool", space, nullptr);
  // Runs even when the check walk failed, so that the two messages can be compared. It reuses the
  // same WalkSpace, so what the first walk left there, after a failure too, must not change the
  // second.
  auto written = Recurse(doc.value(), doc.value().root(), "tool", space, &out);
  // Once the first test has found both set or both unset, a set `checked` means that `written` may
  // be read as well.
  if (checked.has_value() != written.has_value() ||
      (checked && checked->description != written->description)) {
    return "the walks differ: " + (checked ? checked->description : "none") + " | " +
           (written ? written->description : "none");
  }
  if (written) return "error: " + written->description;
  std::string lines = out.text();
  std::string result;
  // An entry starts with a line end and four spaces, five bytes in all, hence the steps of 5. A
  // line end inside a description is written as the two characters \n, so it cannot split an
  // entry.
  for (size_t at = 0; (at = lines.find("\n    ", at)) != std::string::npos; at += 5) {
    size_t end = lines.find("\n    ", at + 5);
    // The pads depend on each line's hash; they are taken off so that the expected lines can be
    // written by hand. The last entry has no separator after it, and its npos length takes the
    // rest of the text.
    result += std::string(WithoutZshPads(std::string_view(lines).substr(
                  at + 5, end == std::string::npos ? end : end - at - 5))) +
              "\n";
  }
  return result;
}

class EntriesTable : public testing::TestWithParam<Case> {};

TEST_P(EntriesTable, Lists) {
  EXPECT_EQ(Entries(GetParam().document), GetParam().expected) << GetParam().document;
}

// The walk goes depth first: a, a/b and a/b/c all come before d. In the first case build's own
// flag stands before its subcommand "all", while the flag of the root comes after everything under
// build.
INSTANTIATE_TEST_SUITE_P(
    Order, EntriesTable,
    testing::Values(
        Case{R"j({"Args":[{"Name":"help","IsFlag":true,"Description":"Show help"}],
                "Commands":[{"Name":"build","Description":"Build it",
                  "Commands":[{"Name":"all","Description":"Everything"}],
                  "Args":[{"Name":"verbose","IsFlag":true,"Description":"Talk more"}]}]})j",
             "\"tool/build: Build it\"\n"
             "\"tool/build/--verbose: Talk more\"\n"
             "\"tool/build/all: Everything\"\n"
             "\"tool/--help: Show help\"\n"},
        Case{R"j({"Commands":[{"Name":"a","Commands":[{"Name":"b","Commands":[{"Name":"c"}]}]},
                             {"Name":"d"}]})j",
             "\"tool/a: \"\n\"tool/a/b: \"\n\"tool/a/b/c: \"\n\"tool/d: \"\n"},
        // An object in a list's place gives its values in byte order of keys.
        Case{R"j({"Commands":{"z":{"Name":"last"},"B":{"Name":"first"},"a":{"Name":"mid"}}})j",
             "\"tool/first: \"\n\"tool/mid: \"\n\"tool/last: \"\n"},
        Case{R"j({"Commands":null,"Args":null})j", ""}, Case{R"j({})j", ""},
        Case{R"j({"Commands":[],"Args":{}})j", ""}));

// IsFlag counts by whether it is empty or zero, not by its type: the text "false", [0] and {"a":0}
// make a flag, while 0, "", [], {} and null do not. The two dashes are put before whatever the
// Name is, so "--x" becomes "----x". An empty Name is allowed, but a Name that is not text is
// accepted for flags alone; without IsFlag it is one of the failures below.
INSTANTIATE_TEST_SUITE_P(
    Words, EntriesTable,
    testing::Values(
        Case{R"j({"Args":[{"Name":"x","IsFlag":"false"},{"Name":"y","IsFlag":0},
                         {"Name":"z","IsFlag":""},{"Name":"w","IsFlag":[]},
                         {"Name":"v","IsFlag":[0]},{"Name":"u","IsFlag":{}},
                         {"Name":"t","IsFlag":{"a":0}},{"Name":"s","IsFlag":-0.5},
                         {"Name":"r","IsFlag":null},{"Name":"q","isFlag":true}]})j",
             "\"tool/--x: \"\n\"tool/y: \"\n\"tool/z: \"\n\"tool/w: \"\n\"tool/--v: \"\n"
             "\"tool/u: \"\n\"tool/--t: \"\n\"tool/--s: \"\n\"tool/r: \"\n\"tool/q: \"\n"},
        Case{R"j({"Args":[{"Name":"--x","IsFlag":true},{"Name":"","Description":"d"},
                         {"Name":"a","Name":"b"}]})j",
             "\"tool/----x: \"\n\"tool/: d\"\n\"tool/b: \"\n"},
        // A flag's Name that is not text is rendered, like a Description.
        Case{R"j({"Args":[{"Name":5,"IsFlag":true},{"IsFlag":true},{"Name":null,"IsFlag":true},
                         {"Name":["a",1],"IsFlag":true}]})j",
             "\"tool/--5: \"\n\"tool/--: \"\n\"tool/--: \"\n\"tool/--[\\\"a\\\",1]: \"\n"}));

INSTANTIATE_TEST_SUITE_P(
    Descriptions, EntriesTable,
    testing::Values(Case{R"j({"Args":[{"Name":"a"},{"Name":"b","Description":null},
                         {"Name":"c","Description":1.5},{"Name":"d","Description":1e21},
                         {"Name":"e","Description":false},
                         {"Name":"f","Description":{"k":[1,"x"],"a":{}}}]})j",
                         "\"tool/a: \"\n\"tool/b: \"\n\"tool/c: 1.5\"\n\"tool/d: 1e+21\"\n"
                         "\"tool/e: false\"\n\"tool/f: {\\\"a\\\":{},\\\"k\\\":[1,\\\"x\\\"]}\"\n"},
                    Case{R"j({"Args":[{"Name":"q","Description":"say \"hi\" \\ $HOME `id` $(id)"},
                         {"Name":"t","Description":"a\tb\nc"},
                         {"Name":"u","Description":"caf\u00e9 \u4e2d\u00a0!"}]})j",
                         "\"tool/q: say \\\"hi\\\" \\\\ \\$HOME \\`id\\` \\$(id)\"\n"
                         "\"tool/t: a\\tb\\nc\"\n"
                         "\"tool/u: caf\xC3\xA9 \xE4\xB8\xAD\"\"\\u00a0!\"\n"},
                    // Names are quoted the same way as descriptions.
                    Case{R"j({"Commands":[{"Name":"$(x)","Commands":[{"Name":"a\"b"}]}]})j",
                         "\"tool/\\$(x): \"\n\"tool/\\$(x)/a\\\"b: \"\n"}));

// Messages name parents by their path and the faulty element by its place: [2] in a list, ["k"] in
// an object. An element without a usable Name is named by its place too, having no path of its
// own. Entries under Args are walked for children like commands, so a fault below --v is found.
INSTANTIATE_TEST_SUITE_P(
    Failures, EntriesTable,
    testing::Values(
        Case{R"j({"Commands":[{"Name":"a"},{"Name":"b","Args":[{"Name":"x"},{"Name":"y"},3]}]})j",
             "error: tool/b/Args[2] must be an object, not a number"},
        Case{R"j({"Commands":{"k":"text"}})j",
             "error: tool/Commands[\"k\"] must be an object, not text"},
        Case{R"j({"Commands":[{"Description":"no name"}]})j",
             "error: tool/Commands[0]: the Name is missing"},
        Case{R"j({"Args":[{"Name":true}]})j",
             "error: tool/Args[0]: the Name must be text, not a boolean"},
        Case{R"j({"Args":[{"Name":null}]})j",
             "error: tool/Args[0]: the Name must be text, not null"},
        Case{R"j({"Commands":"build"})j", "error: tool: Commands must be a list, not text"},
        Case{R"j({"Commands":[{"Name":"a","Commands":[{"Name":"b","Args":7}]}]})j",
             "error: tool/a/b: Args must be a list, not a number"},
        Case{R"j({"Args":[{"Name":"x"}],"Commands":[{"Name":"a","Commands":false}]})j",
             "error: tool/a: Commands must be a list, not a boolean"},
        // A path through quoted names and a flag, as the entry lines have it.
        Case{R"j({"Commands":[{"Name":"$(x)","Args":[{"Name":"v","IsFlag":1,"Commands":[5]}]}]})j",
             "error: tool/\\$(x)/--v/Commands[0] must be an object, not a number"},
        Case{R"j({"Commands":[{"Name":"é\n","Commands":[{"Name":"b","Args":{"k":[]}}]}]})j",
             "error: tool/é\"\"\\n/b/Args[\"k\"] must be an object, not a list"}));

TEST(Entries, DeepChainsNeedNoStack) {
  // The deepest Commands chain the decoder admits, written in full.
  size_t levels = (kMaxNesting - 1) / 2;
  // With a limit of 10000 levels this makes 4999 commands: the root object takes one level and
  // each command two, its list and its object, 9999 in all. One more command would need 10001. The
  // innermost command has no Commands, hence the repeats of one less.
  std::string doc =
      "{\"Name\":\"t\",\"Commands\":" + Repeat("[{\"Name\":\"n\",\"Commands\":", levels - 1) +
      "[{\"Name\":\"n\"}]" + Repeat("}]", levels - 1) + "}";
  Result<Document> decoded = Decode(InputBytes(doc));
  ASSERT_TRUE(decoded.ok()) << decoded.error().description;
  StringSink out;
  WalkSpace space;
  ASSERT_FALSE(Recurse(decoded.value(), decoded.value().root(), "t", space, &out));
  const std::string& text = out.text();
  // Each entry holds one line end, its leading one, so the line ends count the entries.
  EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), static_cast<long>(levels));
  // The text is compared as written, pads included, so this ending also relies on the last line
  // needing no pad. A failure shows the last 20 bytes alone, as the paths add up to about 25 MB.
  EXPECT_TRUE(text.ends_with("/n/n: \"")) << text.substr(text.size() - 20);
}

}  // namespace
