// zsh 5.8 and 5.9 keep each long string of a function they parse in a
// binary tree keyed by a hash of the string as the lexer leaves it, and
// compare a stored signed hash with a new unsigned one: every string whose
// hash has bit 31 set goes the same way at each node. Half the entry lines
// then form one chain, and sourcing a script costs the square of its
// entries (21 s at 100,000). Empty quotes after an entry's closing quote
// change its hash and nothing of its value.
#pragma once

#include <cstdint>
#include <string_view>

// The hash zsh's parser files a double-quoted word under (`word` from its
// opening quote to its closing one, as the entry lines write it: escapes
// only for $, `, " and \, nothing below 0x20, maybe "" within): zsh's
// hasher (h = h * 33 + c) over the lexed bytes, the quotes and escaping
// backslashes as zsh's null tokens and each byte zsh keeps escaped (0x83 to
// 0xa2) as two.
uint32_t ZshLexedHash(std::string_view word);

// The empty quotes to write after a word of that hash so that bit 31 of the
// whole word's is clear: '' and "" in turn (two '' in a row would read as a
// quote under rc_quotes), at most kMostZshPads pairs.
std::string_view ZshPadding(uint32_t hash);

constexpr int kMostZshPads = 24;
