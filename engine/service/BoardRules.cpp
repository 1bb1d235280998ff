/*
 * Turns lines of text into rules and finds a board's ranking order by searching them. load fetches
 * the resource and hands it to parse; without the resource the rule set is empty, so order knows
 * no board.
 */
#include "engine/service/BoardRules.h"

#include <sstream>

#include "engine/core/Log.h"
#include "engine/core/Scenes.h"

namespace vt {

BoardRules BoardRules::parse(std::string_view text, std::string_view source) {
  BoardRules out;
  std::istringstream in{std::string(text)};
  std::string line;
  for (int n = 1; std::getline(in, line); ++n) {
    // A line that is blank once its comment is cut off has no first word and is passed over
    // without a log entry.
    if (auto hash = line.find('#'); hash != std::string::npos) line.erase(hash);
    std::istringstream words(line);
    std::string name, order, extra;
    if (!(words >> name)) continue;
    words >> order;
    if (words >> extra || (order != "higher" && order != "lower") || name == "*") {
      logf("{}:{}: expected \"NAME higher\" or \"NAME lower\", got \"{}\"; line skipped", source, n, line);
      continue;
    }
    Rule r;
    // "run_*" is stored as the prefix "run_".
    r.prefix = name.back() == '*';
    if (r.prefix) name.pop_back();
    r.name = name;
    r.order = order == "higher" ? BoardOrder::Higher : BoardOrder::Lower;
    out.rules_.push_back(std::move(r));
  }
  return out;
}

BoardRules BoardRules::load() {
  auto text = Resources::text("service/leaderboards");
  if (!text) {
    Log::line("online service: the board rules resource \"service/leaderboards\" is missing; no leaderboards");
    return {};
  }
  return parse(*text, Resources::filePath("service/leaderboards").value_or("service/leaderboards"));
}

std::optional<BoardOrder> BoardRules::order(std::string_view board) const {
  // An exact name wins over a prefix.
  for (const Rule& r : rules_)
    if (!r.prefix && r.name == board) return r.order;
  // The first matching prefix in text order wins, not the longest. The board name must be longer
  // than the prefix, so "run_*" does not match "run_" itself.
  for (const Rule& r : rules_)
    if (r.prefix && board.size() > r.name.size() && board.substr(0, r.name.size()) == r.name) return r.order;
  return std::nullopt;
}

}  // namespace vt
