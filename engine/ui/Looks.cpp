/*
 * Turns picture names into a look and a readable label by looking at their characters alone.
 * lookSuffix is the single table of suffixes: splitLook tries them against the end of a name.
 * labelFromName does not strip a look, so a caller wanting a clean label splits first and passes
 * the base.
 */
#include "engine/ui/Looks.h"

#include <cctype>

namespace vt::ui {
namespace {

bool endsWith(std::string_view s, std::string_view suffix) {
  return s.size() >= suffix.size() && s.substr(s.size() - suffix.size()) == suffix;
}
bool lower(char c) { return std::islower(static_cast<unsigned char>(c)) != 0; }
bool upper(char c) { return std::isupper(static_cast<unsigned char>(c)) != 0; }
bool digit(char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; }

}  // namespace

const char* lookSuffix(Look l) {
  switch (l) {
    case Look::Normal: return "_normal";
    case Look::Over: return "_over";
    case Look::Selected: return "_selected";
    case Look::Disabled: return "_disabled";
  }
  return "_normal";
}

LookName splitLook(std::string_view pictureName) {
  for (Look l : {Look::Normal, Look::Over, Look::Selected, Look::Disabled}) {
    std::string_view suffix = lookSuffix(l);
    // The base must not be empty: "_over" on its own stays whole and counts as a normal look.
    if (endsWith(pictureName, suffix) && pictureName.size() > suffix.size())
      return {std::string(pictureName.substr(0, pictureName.size() - suffix.size())), l};
  }
  return {std::string(pictureName), Look::Normal};
}

std::string labelFromName(std::string_view name) {
  // Only the last part of a resource path names the thing.
  if (auto slash = name.rfind('/'); slash != std::string_view::npos) name = name.substr(slash + 1);
  std::string_view rest = name;
  // "btnPlay" and "btn2" lose the prefix, while "btnx" and a bare "btn" keep it.
  if (rest.size() > 3 && (rest.substr(0, 3) == "btn" || rest.substr(0, 3) == "Btn") &&
      (rest[3] == '_' || rest[3] == '-' || upper(rest[3]) || digit(rest[3])))
    rest = rest.substr(3);
  std::string out;
  char prev = 0;
  for (char c : rest) {
    if (c == '_' || c == '-' || c == ' ') {
      if (!out.empty() && out.back() != ' ') out += ' ';
      prev = ' ';
      continue;
    }
    // "level2b" breaks on both sides of the digit and ends as "Level 2 B"; "ISSMap" stays one
    // word, since no lower-case letter stands before the M.
    bool boundary = (upper(c) && lower(prev)) || (digit(c) && !digit(prev) && prev != ' ' && prev != 0) ||
                    (!digit(c) && digit(prev));
    if (boundary && !out.empty() && out.back() != ' ') out += ' ';
    out += c;
    prev = c;
  }
  while (!out.empty() && out.back() == ' ') out.pop_back();
  for (size_t i = 0; i < out.size(); ++i)
    if (i == 0 || out[i - 1] == ' ') out[i] = static_cast<char>(std::toupper(static_cast<unsigned char>(out[i])));
  // A name of nothing but prefix and separators, such as "btn_", comes back unchanged.
  return out.empty() ? std::string(name) : out;
}

}  // namespace vt::ui
