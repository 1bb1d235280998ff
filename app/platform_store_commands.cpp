// Automation commands for the live store: print a value, write one.
#include <fmt/format.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "app/PlatformCommands.h"
#include "engine/automation/Json.h"
#include "engine/automation/Script.h"
#include "engine/storage/Store.h"

namespace app::platform {
namespace {

using Args = std::vector<std::string>;

// {"key": KEY, "kind": ..., "value": ...} from the live store.
std::string storedValueLine(const std::string& key) {
  vt::Store& s = vt::Store::current();
  vt::JsonLine j;
  vt::StoreKind k = s.kind(key);
  j.add("key", key).add("kind", vt::storeKindName(k));
  switch (k) {
    case vt::StoreKind::Text: j.add("value", s.getString(key)); break;
    case vt::StoreKind::Int: j.add("value", static_cast<int>(s.getInt(key))); break;
    case vt::StoreKind::Float: {
      // Shortest text that reads back as the same float: 0.1f prints as 0.1.
      float f = s.getFloat(key);
      j.addRaw("value", std::isfinite(f) ? fmt::format("{}", f) : "null");
      break;
    }
    case vt::StoreKind::None: j.addRaw("value", "null"); break;
  }
  return j.str();
}

}  // namespace

void registerStoreCommands() {
  vt::Script::addCommand("store", [](vt::ScriptContext& c, const Args& a, std::string& e) {
    if (a.size() != 1) return e = "usage: store KEY", false;
    c.print(storedValueLine(a[0]));
    return true;
  });
  vt::Script::addCommand("store set", [](vt::ScriptContext& c, const Args& a, std::string& e) {
    // Without arguments this is "store KEY" for the key "set".
    if (a.empty()) return c.print(storedValueLine("set")), true;
    if (a.size() != 3) return e = "usage: store set KEY text|int|float VALUE", false;
    vt::Store& s = vt::Store::current();
    long long n;
    float f;
    if (a[1] == "text") {
      s.setString(a[0], a[2]);
    } else if (a[1] == "int" && vt::Script::parseInteger(a[2], n) && n >= std::numeric_limits<int32_t>::min() &&
               n <= std::numeric_limits<int32_t>::max()) {
      s.setInt(a[0], static_cast<int32_t>(n));
    } else if (a[1] == "float" && vt::Script::parseNumber(a[2], f)) {
      s.setFloat(a[0], f);
    } else {
      return e = "usage: store set KEY text|int|float VALUE (int: a whole 32-bit number)", false;
    }
    return true;
  });
}

}  // namespace app::platform
