/*
 * Passes each settings call on to the store that Store::current() returns. It keeps no state and
 * asks for the store every time, so the calls act on whichever store is current at that moment.
 */
#include "engine/storage/Prefs.h"

#include "engine/storage/Store.h"

namespace vt {

bool Prefs::hasKey(std::string_view key) { return Store::current().has(key); }
// The text is not copied here; a caller that needs it beyond later changes to the settings should
// keep its own copy.
const std::string& Prefs::getString(std::string_view key) { return Store::current().getString(key); }
int32_t Prefs::getInt(std::string_view key) { return Store::current().getInt(key); }
float Prefs::getFloat(std::string_view key) { return Store::current().getFloat(key); }
void Prefs::setString(std::string_view key, std::string_view value) { Store::current().setString(key, value); }
void Prefs::setInt(std::string_view key, int32_t value) { Store::current().setInt(key, value); }
void Prefs::setFloat(std::string_view key, float value) { Store::current().setFloat(key, value); }
void Prefs::deleteAll() { Store::current().deleteAll(); }
bool Prefs::save() { return Store::current().save(); }

}  // namespace vt
