#pragma once
// The looks a button picture comes in, named by suffix: "btn_music_normal", "btn_music_over", ...
#include <string>
#include <string_view>

namespace vt::ui {

enum class Look { Normal, Over, Selected, Disabled };

/// The name suffix of a look: "_normal", "_over", "_selected" or "_disabled".
const char* lookSuffix(Look l);

/// A picture name split into the button name and its look; a name without a look suffix is the normal look.
struct LookName {
  std::string base;
  Look look = Look::Normal;
};
/// Splits "btn_play_over" into "btn_play" and Look::Over.
LookName splitLook(std::string_view pictureName);

/// A readable label from a button or picture name: drops a leading "btn", splits at "_", "-", digits and
/// lower-to-upper case changes, and capitalises each word ("btn_autoFlyOn" -> "Auto Fly On").
std::string labelFromName(std::string_view name);

}  // namespace vt::ui
