#pragma once
// Which leaderboards exist and which way each ranks, read from a text resource:
//   NAME higher|lower      (a NAME ending in "*" covers every board whose name starts with the rest)
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vt {

enum class BoardOrder { Higher, Lower };

class BoardRules {
 public:
  /// Parses rules; malformed lines are logged with `source` and line number and skipped.
  static BoardRules parse(std::string_view text, std::string_view source);
  /// Loads the rules resource "service/leaderboards" (logged when missing).
  static BoardRules load();
  /// The order of a board, or nothing for a board that does not exist.
  std::optional<BoardOrder> order(std::string_view board) const;
  /// Number of rules read.
  size_t size() const { return rules_.size(); }

 private:
  struct Rule {
    std::string name;
    bool prefix = false;
    BoardOrder order = BoardOrder::Higher;
  };
  std::vector<Rule> rules_;
};

}  // namespace vt
