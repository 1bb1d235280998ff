#pragma once
// The seventeen goals in table order: row k of the trophy cabinet is entry k - 1.
#include <array>
#include <string_view>

namespace game {

struct AchievementRow {
  std::string_view name;         // also the achievement's name on the platform service
  std::string_view description;  // shown in the cabinet and in the goal-achieved notification
  std::string_view badge;        // picture in kBadgeFolder
};

inline constexpr std::string_view kBadgeFolder = "achievements/badges";  // resource folder of the badges
inline constexpr std::string_view kBlankBadge = "blank";

inline constexpr std::array<AchievementRow, 17> kAchievementTable{{
    {"earth_voidtrek", "Go for a Voidtrek", "voidtrek"},
    {"earth_orbit", "Change the orbit of the Space Shuttle", "orbit"},
    {"earth_timeOfDay", "Change the time of day for a Voidtrek", "timeOfDay"},
    {"earth_sunrise", "Watch a sunrise or sunset during a Voidtrek", "sunrise"},
    {"earth_satellite", "Retrieve a satellite to the Shuttle cargo bay.", "satellite"},
    {"asteroid_asteriod", "Save the world from an asteroid strike", "asteriod"},
    {"iss_exitISS", "Take a Voidtrek from the ISS", "exitISS"},
    {"iss_4gears", "Fix the ISS solar panels (easy - 4 gears)", "4gears"},
    {"iss_5gears", "Fix the ISS solar panels (medium - 5 gears)", "5gears"},
    {"iss_6gears", "Fix the ISS solar panels (harder - 6 gears)", "6gears"},
    {"iss_besttime", "Beat your best time fixing ISS solar panels.", "besttime"},
    {"earth_3satellites", "Retrieve 3 satellite to the Shuttle cargo bay.", "3satellites"},
    {"earth_10voidtreks", "Promoted to Captain after completing 10 voidtreks.", "10voidtreks"},
    {"asteroid_5asteroids", "Save the world from 5 different asteriod strikes", "5asteriods"},
    {"asteroid_asteriodMid", "Complete asteroid challenge, level 3 or above, medium difficulty", "asteriodMid"},
    {"asteroid_asteriodHard", "Complete asteroid challenge, level 3 or above, hardest difficulty", "asteriodHard"},
    {"asteroid_allTunnels", "Complete all asteroid levels", "allTunnels"},
}};

}  // namespace game
