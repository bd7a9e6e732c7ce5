#include "input/decode.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "tests/test_support.h"

namespace {

using namespace std::literals;

struct Case {
  std::string_view input;
  const char* expected;  // compact JSON, or "error: ..." in full
};

void PrintTo(const Case& c, std::ostream* os) { *os << Printable(c.input); }

class DecodeTable : public testing::TestWithParam<Case> {};

TEST_P(DecodeTable, Decodes) {
  const Case& c = GetParam();
  EXPECT_EQ(Roundtrip(c.input), c.expected) << "input: " << c.input;
}

INSTANTIATE_TEST_SUITE_P(
    WhiteSpaceAndStructure, DecodeTable,
    testing::Values(
        Case{" \t\r\n{} \t\r\n", "{}"}, Case{"[1, [2, {}], []]", "[1,[2,{}],[]]"},
        Case{"", "error: byte 0 (line 1, column 1): unexpected end of input"},
        Case{"   ", "error: byte 3 (line 1, column 4): unexpected end of input"},
        Case{"\xEF\xBB\xBF{}",
             "error: byte 0 (line 1, column 1): invalid character '\\xef' looking for a value"},
        Case{"{} {}",
             "error: byte 3 (line 1, column 4): invalid character '{' after top-level value"},
        Case{"{}\0"sv,
             "error: byte 2 (line 1, column 3): invalid character '\\x00' after top-level value"},
        Case{"\f{}",
             "error: byte 0 (line 1, column 1): invalid character '\\x0c' looking for a value"},
        Case{"{\"a\" 1}",
             "error: byte 5 (line 1, column 6): invalid character '1' after object key"},
        Case{
            "{\"a\":1 \"b\":2}",
            "error: byte 7 (line 1, column 8): invalid character '\"' after object key:value pair"},
        Case{"[1 2]",
             "error: byte 3 (line 1, column 4): invalid character '2' after array element"},
        Case{"{1:2}",
             "error: byte 1 (line 1, column 2): invalid character '1' looking for beginning of "
             "object key string"},
        Case{"[1,]", "error: byte 3 (line 1, column 4): invalid character ']' looking for a value"},
        Case{"{\"a\":1,}",
             "error: byte 7 (line 1, column 8): invalid character '}' looking for beginning of "
             "object key string"},
        Case{"[", "error: byte 1 (line 1, column 2): unexpected end of input"},
        Case{"tru", "error: byte 3 (line 1, column 4): unexpected end of input"},
        Case{"nul1", "error: byte 3 (line 1, column 4): invalid character '1' in literal null"},
        Case{"[x]",
             "error: byte 1 (line 1, column 2): invalid character 'x' looking for a value"}));

INSTANTIATE_TEST_SUITE_P(
    Strings, DecodeTable,
    testing::Values(
        Case{R"(["\"\\\/\b\f\n\r\t"])", R"(["\"\\/\b\f\n\r\t"])"},
        Case{R"(["\u00e9\u4e2d"])", "[\"\xC3\xA9\xE4\xB8\xAD\"]"},
        Case{R"(["\u0000"])", R"(["\u0000"])"},
        Case{R"(["\ud834\udd1e"])", "[\"\xF0\x9D\x84\x9E\"]"},
        // Lone, reversed and half-paired surrogates become U+FFFD.
        Case{R"(["\ud800"])", "[\"\xEF\xBF\xBD\"]"}, Case{R"(["\udc00x"])", "[\"\xEF\xBF\xBDx\"]"},
        Case{R"(["\udd1e\ud834"])", "[\"\xEF\xBF\xBD\xEF\xBF\xBD\"]"},
        Case{R"(["\ud800\u0041"])",
             "[\"\xEF\xBF\xBD"
             "A\"]"},
        Case{R"(["\ud800\ud800\udc00"])", "[\"\xEF\xBF\xBD\xF0\x90\x80\x80\"]"},
        // Each byte outside a well-formed UTF-8 sequence becomes one U+FFFD.
        Case{"[\"a\xFF"
             "b\"]",
             "[\"a\xEF\xBF\xBD"
             "b\"]"},
        Case{"[\"\xC0\xAF\"]", "[\"\xEF\xBF\xBD\xEF\xBF\xBD\"]"},
        Case{"[\"\xE2\x82\"]", "[\"\xEF\xBF\xBD\xEF\xBF\xBD\"]"},
        Case{"[\"\xED\xA0\x80\"]", "[\"\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\"]"},
        Case{"[\"\xF4\x90\x80\x80\"]", "[\"\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\"]"},
        Case{"[\"\xF0\x9F\x98\x80\x7F\"]", "[\"\xF0\x9F\x98\x80\x7F\"]"},
        Case{"[\"\x01\"]",
             "error: byte 2 (line 1, column 3): invalid character '\\x01' in string literal"},
        Case{"[\"a\0b\"]"sv,
             "error: byte 3 (line 1, column 4): invalid character '\\x00' in string literal"},
        Case{R"(["\x"])",
             "error: byte 3 (line 1, column 4): invalid character 'x' in string escape code"},
        Case{R"(["\u12g4"])",
             "error: byte 6 (line 1, column 7): invalid character 'g' in \\u hexadecimal character "
             "escape"},
        Case{"[\"abc", "error: byte 5 (line 1, column 6): unexpected end of input"},
        // Decoded in place, or moved to a store of their own once a byte
        // grows into U+FFFD: either way the strings that follow are whole.
        Case{"[\"a\\nb\xFF\\tc\", \"d\\u00e9\\/\", \"\\n\xFF\"]",
             "[\"a\\nb\xEF\xBF\xBD\\tc\",\"d\xC3\xA9/\",\"\\n\xEF\xBF\xBD\"]"},
        Case{R"({"a\u0062":"\u0063d","ab":1,"\"":"\\"})", R"({"\"":"\\","ab":1})"}));

INSTANTIATE_TEST_SUITE_P(
    Numbers, DecodeTable,
    testing::Values(
        Case{"[0, -0, 1.5, -2.5e3, 1E2, 1e+2, 1e-2]", "[0,-0,1.5,-2500,100,100,0.01]"},
        Case{"[123456789012345678901234567890]", "[1.2345678901234568e+29]"},
        Case{"[1.7976931348623158e308]", "[1.7976931348623157e+308]"},
        Case{"[4.9e-324, 1e-325, 1e-400, -1e-400, 0e999999]", "[5e-324,0,0,-0,0]"},
        Case{"[0.000000000000000000001e-400]", "[0]"},
        Case{"[1e400]", "error: byte 1 (line 1, column 2): number 1e400 is too large"},
        Case{"[-1e400]", "error: byte 1 (line 1, column 2): number -1e400 is too large"},
        Case{"[1.7976931348623159e308]",
             "error: byte 1 (line 1, column 2): number 1.7976931348623159e308 is too large"},
        Case{"[0.1e99999999999999999999]",
             "error: byte 1 (line 1, column 2): number 0.1e99999999999999999999 is too large"},
        Case{"[01]", "error: byte 2 (line 1, column 3): invalid character '1' after array element"},
        Case{"[1.]",
             "error: byte 3 (line 1, column 4): invalid character ']' after decimal point in "
             "numeric literal"},
        Case{"[1e]",
             "error: byte 3 (line 1, column 4): invalid character ']' in exponent of numeric "
             "literal"},
        Case{"[-]", "error: byte 2 (line 1, column 3): invalid character ']' in numeric literal"},
        Case{"[+1]", "error: byte 1 (line 1, column 2): invalid character '+' looking for a value"},
        Case{"[.5]",
             "error: byte 1 (line 1, column 2): invalid character '.' looking for a value"}));

INSTANTIATE_TEST_SUITE_P(Objects, DecodeTable,
                         testing::Values(
                             // Members come in byte order of keys; the last of a repeated key wins.
                             Case{R"({"b":1,"a":2,"B":3})", R"({"B":3,"a":2,"b":1})"},
                             Case{R"({"a":1,"a":null,"a":[2]})", R"({"a":[2]})"},
                             Case{R"({"k":{"x":1,"x":2},"k":{"y":3}})", R"({"k":{"y":3}})"},
                             Case{R"({"\u00e9":1,"e":2,"":3})",
                                  "{\"\":3,\"e\":2,\"\xC3\xA9\":1}"}));

INSTANTIATE_TEST_SUITE_P(
    NodeRecords, DecodeTable,
    testing::Values(
        // Below the top level a node keeps its node keys alone, the last of
        // each; what they hold is kept whole.
        Case{R"({"Commands":[{"x":[1,{"y":2}],"Name":"a","IsFlag":true,"Name":"b"}]})",
             R"({"Commands":[{"IsFlag":true,"Name":"b"}]})"},
        // A node key is the same key written with escapes; one that only
        // begins like one is another.
        Case{R"({"Commands":[{"N\u0061me":"a","Names":"b","Nam":"c","Name ":"d","A":1}]})",
             R"({"Commands":[{"Name":"a"}]})"},
        // An IsFlag that is true is a mark on the record, as the last one.
        Case{R"({"Commands":[{"IsFlag":true,"IsFlag":false,"Description":"d"},)"
             R"({"IsFlag":false,"Args":[],"IsFlag":true},{"IsFlag":1,"Name":"n"}]})",
             R"({"Commands":[{"Description":"d","IsFlag":false},{"Args":[],"IsFlag":true},)"
             R"({"IsFlag":1,"Name":"n"}]})"},
        Case{R"({"Commands":[{"Name)",
             "error: byte 19 (line 1, column 20): unexpected end of input"},
        Case{R"({"Commands":[{"Description":{"x":1},"Args":[{"z":0}]}],"other":1})",
             R"({"Commands":[{"Args":[{}],"Description":{"x":1}}],"other":1})"},
        Case{R"({"Commands":{"k":{"Name":"a","q":1}},"Args":{}})",
             R"({"Args":{},"Commands":{"k":{"Name":"a"}}})"},
        // Objects that are no nodes keep every key.
        Case{R"({"Args":[[{"q":1}]],"x":{"Commands":[{"q":2}]}})",
             R"({"Args":[[{"q":1}]],"x":{"Commands":[{"q":2}]}})"},
        Case{R"({"Commands":[{"Description":{"Commands":[{"q":1}]},"Name":{"q":2}}]})",
             R"({"Commands":[{"Description":{"Commands":[{"q":1}]},"Name":{"q":2}}]})"}));

// Plain runs are skipped sixteen bytes at a time: whatever ends a run is seen
// wherever in a long string it stands.
TEST(Decode, FindsWhatEndsAPlainRunAtEveryOffset) {
  struct Case {
    std::string_view inside;
    std::string_view decoded;  // in compact JSON
  };
  for (const Case& c : {Case{"\\n", "\\n"}, Case{"\xC3\xA9", "\xC3\xA9"},
                        Case{"\xFF", "\xEF\xBF\xBD"}, Case{"\\\"", "\\\""}}) {
    for (size_t at = 0; at < 40; ++at) {
      std::string text(40, 'a');
      text.insert(at, c.inside);
      std::string expected(40, 'a');
      expected.insert(at, c.decoded);
      EXPECT_EQ(Roundtrip("[\"" + text + "\"]"), "[\"" + expected + "\"]") << "offset " << at;
    }
  }
  for (size_t at = 0; at < 40; ++at) {
    std::string text(40, 'a');
    text.insert(at, "\x01");
    EXPECT_EQ(Roundtrip("[\"" + text + "\"]"),
              "error: byte " + std::to_string(2 + at) + " (line 1, column " +
                  std::to_string(3 + at) + "): invalid character '\\x01' in string literal");
  }
}

// Lines are the document's: a newline that an escape stands for, decoded
// in place before the failure, is none.
TEST(Decode, TellsTheLineAndColumnOfAFailure) {
  EXPECT_EQ(Roundtrip("{\n  \"a\": [1,\n    }"),
            "error: byte 17 (line 3, column 5): invalid character '}' looking for a value");
  EXPECT_EQ(Roundtrip("[\"x\\ny\\u000az\", \"\\n\"\n, ]"),
            "error: byte 23 (line 2, column 3): invalid character ']' looking for a value");
  EXPECT_EQ(Roundtrip("[\"\\n\\n\", x]"),
            "error: byte 9 (line 1, column 10): invalid character 'x' looking for a value");
  EXPECT_EQ(Roundtrip("\n\n"), "error: byte 2 (line 3, column 1): unexpected end of input");
}

TEST(Decode, KeepsAbsentApartFromNull) {
  Result<Document> doc = Decode(InputBytes(R"({"Name":null})"));
  ASSERT_TRUE(doc.ok());
  const Value* name = doc.value().Find(doc.value().root(), "Name");
  ASSERT_NE(name, nullptr);
  EXPECT_EQ(KindOf(*name), Kind::Null);
  EXPECT_EQ(doc.value().Find(doc.value().root(), "name"), nullptr);
}

// Past 8 MiB a text's size, or a list's length, no longer fits in the
// value itself: it is kept aside, whole.
TEST(Decode, KeepsSizesPastTheValuesOwnFields) {
  constexpr size_t kPast = kSizeField + 3;
  const std::string text(kPast, 'a');
  // As it stands, decoded in place, and into the store (a byte grown into
  // U+FFFD).
  for (auto [before, decoded] :
       {std::pair{"", ""}, std::pair{"\\n", "\n"}, std::pair{"\xFF", "\xEF\xBF\xBD"}}) {
    Result<Document> doc = Decode(InputBytes("[\"" + std::string(before) + text + "\",1]"));
    ASSERT_TRUE(doc.ok());
    auto items = doc.value().Items(doc.value().root());
    ASSERT_EQ(items.size(), 2u);
    EXPECT_TRUE(doc.value().Text(items[0]) == decoded + text) << before;
    EXPECT_EQ(doc.value().Number(items[1]), 1);
  }
  std::string list = "[";
  list += Repeat("[],", kPast);
  list += "true]";
  Result<Document> doc = Decode(InputBytes(list));
  ASSERT_TRUE(doc.ok());
  auto items = doc.value().Items(doc.value().root());
  ASSERT_EQ(items.size(), kPast + 1);
  EXPECT_EQ(KindOf(items[kPast - 1]), Kind::List);
  EXPECT_EQ(KindOf(items[kPast]), Kind::Boolean);
}

// White space is skipped sixteen bytes at a time past the second: runs of
// every length and kind, and the byte after one, are where they stand.
TEST(Decode, SkipsWhiteSpaceOfAnyLength) {
  for (size_t n = 0; n < 40; ++n) {
    std::string ws;
    for (size_t i = 0; i < n; ++i) ws += " \n\t\r"[i % 4];
    std::string json = "[" + ws + "1" + ws + "," + ws + "{" + ws + "\"a\"" + ws + ":" + ws +
                       "true" + ws + "}" + ws + "]" + ws;
    EXPECT_EQ(Roundtrip(json), R"([1,{"a":true}])") << n;
    const std::string before = "[" + ws;
    const size_t line_start = before.rfind('\n') == std::string::npos ? 0 : before.rfind('\n') + 1;
    EXPECT_EQ(Roundtrip(before + "x"),
              "error: byte " + std::to_string(1 + n) + " (line " +
                  std::to_string(1 + std::count(ws.begin(), ws.end(), '\n')) + ", column " +
                  std::to_string(before.size() - line_start + 1) +
                  "): invalid character 'x' looking for a value")
        << n;
  }
}

// A large document's texts are packed at the front of its input, and the
// pages behind them given back as the reading goes: every text stays as it
// was, where the texts are a small part of the document (packed all the way)
// and where they are most of its first pages (left where they stand after).
TEST(Decode, KeepsEveryTextOfALargeDocument) {
  auto name = [](size_t i) { return std::string("n").append(std::to_string(i)) + "\xC3\xA9"; };
  auto description = [](size_t i) {
    return std::string("d\t").append(std::to_string(i)) + " \"q\"";
  };
  for (size_t long_texts : {0, 40}) {
    std::string json = R"({"Name":"big","Commands":[)";
    for (size_t i = 0; i < long_texts; ++i) {
      json += R"({"Name":")" + std::string(100000, 'x') + R"("},)";
    }
    constexpr size_t kNodes = 120000;
    for (size_t i = 0; i < kNodes; ++i) {
      json += R"({"Name":"n)" + std::to_string(i) +
              R"(\u00e9","IsFlag":false,"Other":[1,"ab"],)"
              R"("Description":"d\t)" +
              std::to_string(i) + R"( \"q\""},)";
    }
    json += "{\"Name\":\"\xFF\"}]}";  // a byte not UTF-8: into the store
    ASSERT_GT(json.size(), size_t{8} << 20);
    Result<Document> doc = Decode(InputBytes(json));
    ASSERT_TRUE(doc.ok());
    const Document& d = doc.value();
    EXPECT_EQ(d.Text(*d.Find(d.root(), "Name")), "big");
    auto commands = d.Items(*d.Find(d.root(), "Commands"));
    ASSERT_EQ(commands.size(), long_texts + kNodes + 1);
    for (size_t i = 0; i < long_texts; ++i) {
      ASSERT_EQ(d.Text(*d.Find(commands[i], "Name")), std::string(100000, 'x'));
    }
    for (size_t i = 0; i < kNodes; ++i) {
      const Value& node = commands[long_texts + i];
      ASSERT_EQ(d.Text(*d.Find(node, "Name")), name(i)) << i;
      ASSERT_EQ(d.Text(*d.Find(node, "Description")), description(i)) << i;
    }
    EXPECT_EQ(d.Text(*d.Find(commands.back(), "Name")), "\xEF\xBF\xBD");
  }
}

TEST(Decode, NestsExactlyToTheLimit) {
  for (auto [open, close] : {std::pair{"[", "]"}, std::pair{"{\"k\":", "}"}}) {
    std::string deepest = Repeat(open, kMaxNesting - 1) + "[]" + Repeat(close, kMaxNesting - 1);
    EXPECT_EQ(Roundtrip(deepest), deepest);
    std::string deeper = Repeat(open, kMaxNesting) + "[]" + Repeat(close, kMaxNesting);
    EXPECT_EQ(Roundtrip(deeper).rfind("error: byte ", 0), 0u);
    EXPECT_NE(Roundtrip(deeper).find("nesting deeper than 10000 levels"), std::string::npos);
  }
}

std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// The public conformance suite: y_ must decode, n_ must fail. Of the i_
// files, the ones this decoder's rules settle are checked too.
TEST(Decode, ConformanceSuite) {
  int checked = 0;
  for (const auto& entry : std::filesystem::directory_iterator(JSON_TEST_SUITE_DIR)) {
    std::string name = entry.path().filename().string();
    bool ok = Decode(InputBytes(ReadFile(entry.path()))).ok();
    bool expected;
    if (name.starts_with("y_")) {
      expected = true;
    } else if (name.starts_with("n_")) {
      expected = false;
    } else if (name.find("_overflow") != std::string::npos ||
               name.find("huge_exp") != std::string::npos ||
               name.find("BOM") != std::string::npos || name.find("utf16") != std::string::npos) {
      expected = name.find("neg_exp") != std::string::npos;  // 1e-huge underflows
    } else {
      expected = true;  // big integers, underflow, bad UTF-8, lone surrogates
    }
    EXPECT_EQ(ok, expected) << name;
    ++checked;
  }
  EXPECT_GT(checked, 300);
}

}  // namespace

namespace {

// A value is built in one register from value_bits' positions at run time,
// and field by field at compile time: the two agree, and the fields read
// back what was built (value_bits holds the fields' layout).
TEST(Value, PackedAtRunTimeAsAtCompileTime) {
  constexpr Value kBuilt =
      Packed({.kind = Kind::Object, .alt = true, .mark = true, .key = 5}, 0x9abcdef0, 0x7ffff1);
  volatile uint64_t offset = 0x9abcdef0, size = 0x7ffff1;
  Value v = Packed({.kind = Kind::Object, .alt = true, .mark = true, .key = 5}, offset, size);
  EXPECT_EQ(std::memcmp(&v, &kBuilt, sizeof v), 0);
  EXPECT_EQ(KindOf(v), Kind::Object);
  EXPECT_TRUE(Document::IsRecord(v));
  EXPECT_TRUE(Document::IsFlagRecord(v));
  EXPECT_EQ(v.key, 5u);
  EXPECT_EQ(v.wide, 0u);
  EXPECT_EQ(v.size, 0x7ffff1u);
  EXPECT_EQ(v.offset, 0x9abcdef0u);
}

}  // namespace
