// Text as the inside of a double-quoted shell word that bash and zsh read
// back literally.
#pragma once

#include <string>
#include <string_view>

// Appends `text` (UTF-8) escaped for use between double quotes: the four
// characters special there get a backslash; controls, spaces other than the
// blank, format, private-use and unassigned characters become \a-style,
// \xHH, \uHHHH or \UHHHHHHHH escapes, which the shell keeps as they stand.
void AppendQuoted(std::string_view text, std::string& out);
