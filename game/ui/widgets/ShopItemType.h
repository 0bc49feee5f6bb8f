#pragma once
// What an item tip or a reward cell shows: a currency or a game item.
#include <cstdint>

namespace AppLogic {

enum class ShopItemType : std::int32_t { Currency = 0, GameItem = 1 };

} // namespace AppLogic
