#include "script/zsh_strings.h"

namespace {

// zsh's tokens for what the lexer takes out of a word.
constexpr unsigned char kSnull = 0x9d;  // a single quote
constexpr unsigned char kDnull = 0x9e;  // a double quote
constexpr unsigned char kBnull = 0x9f;  // an escaping backslash
constexpr unsigned char kMeta = 0x83;   // before a byte kept escaped (^ 32)

inline uint32_t Add(uint32_t h, unsigned char c) { return h + (h << 5) + c; }

// '' and "" in turn, as many as the most a word needs.
constexpr std::string_view kPads = R"(''""''""''""''""''""''""''""''""''""''""''""''"")";
static_assert(kPads.size() == 2 * kMostZshPads);

// Whether a byte is one the lexer changes: a quote, a backslash, or one
// kept escaped.
inline bool Lexed(unsigned char c) {
  return c == '"' || c == '\\' || static_cast<unsigned char>(c - kMeta) <= 0xa2 - kMeta;
}

}  // namespace

uint32_t ZshLexedHash(std::string_view word) {
  const auto* bytes = reinterpret_cast<const unsigned char*>(word.data());
  const size_t n = word.size();
  uint32_t h = 0;
  for (size_t i = 0; i < n; ++i) {
    // Four plain bytes at once: h * 33^4 and the bytes' own terms, which do
    // not wait on one another (the byte at a time chain is most of the cost).
    while (i + 4 <= n && !Lexed(bytes[i]) && !Lexed(bytes[i + 1]) && !Lexed(bytes[i + 2]) &&
           !Lexed(bytes[i + 3])) {
      h = h * 1185921u + bytes[i] * 35937u + bytes[i + 1] * 1089u + bytes[i + 2] * 33u +
          bytes[i + 3];
      i += 4;
    }
    if (i >= n) break;
    const unsigned char c = bytes[i];
    if (c == '"') {
      // Each quote, the word's own and those of the "" that set an escape
      // off from a wide character before it.
      h = Add(h, kDnull);
    } else if (c == '\\' && i + 1 < n &&
               (bytes[i + 1] == '$' || bytes[i + 1] == '`' || bytes[i + 1] == '"' ||
                bytes[i + 1] == '\\')) {
      h = Add(Add(h, kBnull), bytes[++i]);
    } else if (c >= kMeta && c <= 0xa2) {
      h = Add(Add(h, kMeta), c ^ 32);
    } else {
      h = Add(h, c);
    }
  }
  return h;
}

std::string_view ZshPadding(uint32_t hash) {
  size_t pads = 0;
  while ((hash >> 31) != 0 && pads < kMostZshPads) {
    unsigned char token = pads % 2 == 0 ? kSnull : kDnull;
    hash = Add(Add(hash, token), token);
    ++pads;
  }
  return kPads.substr(0, 2 * pads);
}
