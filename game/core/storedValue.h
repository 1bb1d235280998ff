#pragma once
#include <string_view>

#include "engine/storage/Store.h"

namespace game {

/// True when the store holds `key` as a value of `kind`. A value of another kind is left alone, logged with its
/// key, and read as absent, so the reader's default applies instead of the other kind's empty value.
bool storedAs(std::string_view key, vt::StoreKind kind);

}  // namespace game
