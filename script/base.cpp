#include "script/base.h"

std::string Base(std::string_view name) {
  if (name.empty()) return ".";
  size_t end = name.find_last_not_of('/');
  if (end == std::string_view::npos) return "/";
  name = name.substr(0, end + 1);
  size_t slash = name.rfind('/');
  return std::string(slash == std::string_view::npos ? name : name.substr(slash + 1));
}

bool IsAcceptedBase(std::string_view base) {
  // A leading "-" makes an option of it for complete and compdef, or (as
  // -default-, -command-, ...) one of zsh's own completion contexts.
  if (base.empty() || base.front() == '-') return false;
  for (char c : base) {
    bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
              c == '_' || c == '.' || c == '+' || c == '-';
    if (!ok) return false;
  }
  return true;
}
