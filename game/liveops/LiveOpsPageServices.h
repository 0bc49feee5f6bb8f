#pragma once
// What the live-ops pages ask of the game beyond their managers: rewarded ads, the shared price button, the
// store's price texts and the shop's display packs. The composition root installs the answers; the default
// answers as a game without them.
#include "cfg/Enums.h"
#include "game/framework/events/Event.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace engine {
class Behaviour;
class Sprite;
class Transform;
}
namespace cfg::Hearthold {
struct CommonRewardInfo;
}

namespace AppLogic {

// How a tenant reward shows: portrait, backing, name and the buff at its top level.
struct LiveOpsTenantFace {
    std::string IconPath, IapIconBg, Name;
    bool HaveBuff = false;
    std::string MaxLevelBuffDesc;
    // The first entry of the buff's first level.
    std::optional<cfg::Hearthold::TenantBuffType> FirstBuff;
};
// How a pet reward shows: its head, name and rarity.
struct LiveOpsPetFace {
    engine::Sprite *HeadSprite = nullptr;
    std::string Name;
    cfg::Hearthold::PetRarityType Rarity{};
};

class LiveOpsPageServices {
public:
    virtual ~LiveOpsPageServices() = default;
    // True when the ad was asked for (or paid at once); the ad service shows its own hint otherwise.
    virtual bool TryCallAd(cfg::Hearthold::AdEventId, std::function<void()> /*onReward*/) { return false; }
    // The shared price button: shows the goods item's price; its tap runs `click` after its own checks.
    virtual void BindPurchaseButton(engine::Behaviour & /*button*/, int /*goodsId*/, std::function<void()> /*click*/,
                                    bool /*isClickShow*/) {}
    // The store's price text of a goods item; empty while the store has none.
    virtual std::string GoodsPrice(int /*goodsId*/) const { return {}; }
    // Calls `onSuccess` after every successful store purchase while the subscription lives.
    virtual Nerith::Framework::ScopedSubscription OnPurchaseSuccess(std::function<void()> /*onSuccess*/) {
        return {};
    }
    // The localised name of a tenant.
    virtual std::string TenantName(int /*tenantId*/) const { return {}; }
    // A page's display pack: the goods item's shop view placed under `slot` (and given the item again when
    // already there); false when the goods item is unknown, which logs the shop's warning.
    virtual bool PlaceDisplayPack(int /*goodsId*/, engine::Transform & /*slot*/) { return false; }
    // Cash worth that many minutes of the player's income now.
    virtual std::int64_t DynamicCash(float /*minutes*/) const { return 0; }
    // The star that flies from a closed offer to the pack's entry.
    virtual void FlyStar(engine::Transform & /*from*/, engine::Transform & /*to*/) {}
    virtual std::optional<LiveOpsTenantFace> TenantFace(int /*tenantId*/) const { return std::nullopt; }
    virtual std::optional<LiveOpsPetFace> PetFace(int /*petId*/) const { return std::nullopt; }
    // The experience the active tenants would gain in that many seconds.
    virtual std::int64_t ActiveTenantTotalExpByAds(float /*seconds*/) const { return 0; }
    // Whether some tenant would take experience for that many seconds; false shows nobody to give it to.
    virtual bool HasTenantExpPreview(float /*seconds*/) const { return false; }
    virtual void ShowNoTenantTips() {}
    // Fills the shared reward cell on `cell`'s object; the reward must outlive the cell's use of it.
    virtual void ShowRewardCell(engine::Behaviour & /*cell*/, const cfg::Hearthold::CommonRewardInfo & /*reward*/) {}

    static LiveOpsPageServices &Current();
    // Null puts back the default. The caller keeps the answers alive.
    static void Install(LiveOpsPageServices *services);
};

} // namespace AppLogic
