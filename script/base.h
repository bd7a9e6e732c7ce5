// The base name: the command the script completes and the middle of its
// function names.
#pragma once

#include <string>
#include <string_view>

// The last element of `name` taken as a slash-separated path.
std::string Base(std::string_view name);

// Whether `base` can stand unquoted as a command name and inside a function
// name: ASCII letters, digits and "_", ".", "+", "-" only, and not "-" first.
bool IsAcceptedBase(std::string_view base);
