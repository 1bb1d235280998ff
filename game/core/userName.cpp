/*
 * Filters a platform name byte by byte, so every byte outside ASCII is dropped too: "Zoë-7"
 * becomes "Zo7", and a name without allowed characters becomes empty.
 */
#include "game/core/userName.h"

namespace game {

std::string cleanUserName(std::string_view platformName) {
  std::string out;
  out.reserve(platformName.size());
  for (char ch : platformName) {
    const auto c = static_cast<unsigned char>(ch);
    const bool asciiLetterOrDigit = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
    if (asciiLetterOrDigit || c == '_' || c == '.') out.push_back(ch);
  }
  return out;
}

}  // namespace game
