#pragma once
// The one road to each small game service that the features' live services share: a sound by its clip name,
// the quick-purchase page of a currency, a hint toast and the currency flight to the top bar.
#include "cfg/Enums.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {
class Transform;
}

namespace NxGame::GameApp {

// A clip of the game's clip list by its name; any other name plays nothing.
void PlayClip(std::string_view clip);
// Cash, diamonds and contracts have a quick-purchase page, handed the price that could not be paid; any other
// currency only warns.
void OpenQuickPurchasePage(cfg::Hearthold::GameCurrencyType type, std::int64_t amount);
// Shows the text of textKey, or the literal text when textKey is empty. A toast whose message id is already
// showing or waiting is dropped; toasts without an id are one kind among themselves.
void AddHintToast(const std::string &textKey, const std::string &text, std::optional<std::int32_t> messageId);
// Flies the currency to its top-bar slot from `from` (the screen's middle when null); a scene without the
// effect helper flies nothing.
void FlyCurrency(cfg::Hearthold::GameCurrencyType type, engine::Transform *from = nullptr);

} // namespace NxGame::GameApp
