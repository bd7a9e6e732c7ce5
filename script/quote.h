// Text as the inside of a double-quoted shell word that bash and zsh read
// back literally, in every locale.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

class Sink;

// Appends `text` (UTF-8) escaped for use between double quotes: the four
// characters special there get a backslash; controls, spaces other than the
// blank, format, private-use and unassigned characters become \a-style,
// \xHH, \uHHHH or \UHHHHHHHH escapes, which the shell keeps as they stand.
//
// In Big5, GBK, GB18030 and Shift-JIS a shell reads a byte from 0x40 up
// after a non-ASCII byte as part of one character: a backslash there would
// escape nothing, and the quotes would end early. So an escape right after a
// non-ASCII character is set off by closing and reopening the quotes (""),
// which changes nothing in UTF-8.
void AppendQuoted(std::string_view text, std::string& out);

// The most AppendQuoted grows `out` by, while it works, for a text of `size`
// bytes: a caller that reserves this beforehand sees no allocation.
size_t MostQuotedSize(size_t size);

// The same into a sink, in pieces of bounded size: a text of any length
// needs no memory beyond the sink's own buffer.
void WriteQuoted(std::string_view text, Sink& out);
