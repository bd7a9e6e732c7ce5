// The command tree's schema, in one place: the keys a node is read by and
// their spellings, which keys hold lists of nodes, and the IsFlag mark. The
// decoder tags keys and marks flags by it; the writer and the compact JSON
// read them back by it. tests/node_schema_test.cpp puts every spelling
// through every reader.
#pragma once

#include <cstdint>
#include <string_view>

// The keys a node is read by, known to the decoder: a walk over a large tree
// then finds them without going back to their text in the input.
enum NodeKey : uint8_t { kOtherKey, kArgs, kCommands, kDescription, kIsFlag, kName };
// One slot per NodeKey, kOtherKey's unused: fields are indexed by the key itself.
inline constexpr int kNodeKeySlots = kName + 1;
// A Value holds its NodeKey in a field of 3 bits (input/document.h).
static_assert(kNodeKeySlots <= 8);

// Each key's text, indexed by NodeKey; empty for kOtherKey.
inline constexpr std::string_view kNodeKeyTexts[kNodeKeySlots] = {
    "", "Args", "Commands", "Description", "IsFlag", "Name"};

inline constexpr std::string_view NodeKeyText(NodeKey key) { return kNodeKeyTexts[key]; }

// The NodeKey spelt `key`, or kOtherKey.
inline constexpr NodeKey NodeKeyOf(std::string_view key) {
  for (int k = kArgs; k < kNodeKeySlots; ++k) {
    if (key == kNodeKeyTexts[k]) return static_cast<NodeKey>(k);
  }
  return kOtherKey;
}

// The keys whose lists hold nodes: a node's sub-commands and its arguments
// (flags among them).
inline constexpr bool HoldsNodes(NodeKey key) { return key == kArgs || key == kCommands; }

// The key whose true value makes a node a flag. A record holds that value as
// a mark, not as a value of its own (most nodes of a large tree are flags).
inline constexpr NodeKey kFlagMark = kIsFlag;
