/*
 * Holds the one set of feature hooks the message views read, and wraps sprite lookups so that an
 * unset hook still gives a defined result.
 */
#include "game/messages/MessageViewServices.h"

#include "game/framework/assets/GameAssetHelper.h"

#include "engine/assets/AssetTypes.h"

namespace AppLogic {

MessageViewServices &MessageViewServices::Get() {
    static MessageViewServices services;
    return services;
}

engine::Sprite *MessageViewServices::Sprite(const std::string &address) {
    if (address.empty())
        return nullptr;
    auto &s = Get();
    // An installed hook decides alone: when it returns null, the asset lookup below is not tried.
    if (s.FindSprite)
        return s.FindSprite(address);
    return Nerith::Framework::GameAssetHelper::FindAsset<engine::Sprite>(address).get();
}

engine::Sprite *MessageViewServices::Currency(cfg::Hearthold::GameCurrencyType type, CurrencyIconKind kind) {
    auto &s = Get();
    return s.CurrencySprite ? s.CurrencySprite(type, kind) : nullptr;
}

} // namespace AppLogic
