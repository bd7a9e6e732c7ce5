#include "input/node_schema.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <utility>

#include "input/decode.h"
#include "tests/test_support.h"

namespace {

// Every node key through every reader: its spelling and back, the decoder's
// fast look at a key spelt plainly and its full read of one spelt with an
// escape (both tag the key in a node's record, where any other key is
// dropped), and the compact JSON that writes a record's keys back.
TEST(NodeSchema, EverySpellingThroughEveryReader) {
  const std::pair<NodeKey, const char*> kSpellings[] = {{kArgs, "Args"},
                                                        {kCommands, "Commands"},
                                                        {kDescription, "Description"},
                                                        {kIsFlag, "IsFlag"},
                                                        {kName, "Name"}};
  for (auto [key, spelling] : kSpellings) {
    int k = key;
    std::string text(NodeKeyText(key));
    SCOPED_TRACE(text);
    EXPECT_EQ(text, spelling);
    EXPECT_EQ(NodeKeyOf(text), key);
    std::string value = key == kIsFlag ? "false" : HoldsNodes(key) ? "[]" : "\"v\"";
    char first[8];
    std::snprintf(first, sizeof first, "\\u%04x", text[0]);
    std::string escaped = first + text.substr(1);
    for (const std::string& spelt : {text, escaped}) {
      std::string json = "{\"Name\":\"t\",\"Commands\":[{\"" + spelt + "\":" + value +
                         ",\"Other\":1,\"" + text + "x\":2}]}";
      Result<Document> doc = Decode(InputBytes(json));
      ASSERT_TRUE(doc.ok()) << json;
      const Document& d = doc.value();
      const Value& node = d.Items(*d.Find(d.root(), "Commands"))[0];
      ASSERT_TRUE(Document::IsRecord(node));
      const Value* found[kNodeKeySlots];
      d.FindNodeKeys(node, found);
      for (int other = kArgs; other < kNodeKeySlots; ++other) {
        EXPECT_EQ(found[other] != nullptr, other == k) << spelt << " found as " << other;
      }
      EXPECT_EQ(Roundtrip(json),
                "{\"Commands\":[{\"" + text + "\":" + value + "}],\"Name\":\"t\"}");
    }
  }
  for (const char* near : {"", "Arg", "Argss", "args", "NAME", "IsFlag ", "Description\\u0000"}) {
    EXPECT_EQ(NodeKeyOf(near), kOtherKey) << near;
  }
}

// A true IsFlag is a record's mark, not a value it holds: found and written
// back as one.
TEST(NodeSchema, TrueIsFlagIsAMark) {
  std::string json = R"({"Name":"t","Args":[{"Name":"v","IsFlag":true}]})";
  Result<Document> doc = Decode(InputBytes(json));
  ASSERT_TRUE(doc.ok());
  const Document& d = doc.value();
  const Value& node = d.Items(*d.Find(d.root(), "Args"))[0];
  const Value* found[kNodeKeySlots];
  d.FindNodeKeys(node, found);
  ASSERT_NE(found[kFlagMark], nullptr);
  EXPECT_TRUE(d.IsTrue(found[kFlagMark]));
  EXPECT_EQ(Roundtrip(json), R"({"Args":[{"IsFlag":true,"Name":"v"}],"Name":"t"})");
}

}  // namespace
