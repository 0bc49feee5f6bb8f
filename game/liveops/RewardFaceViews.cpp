/*
 * Picks how a reward is shown and keeps the process-wide pointer to the page services.
 * ShowRewardFace tests the item's type, switches the given images on or off and fetches sprites
 * through FindSprite or the shared reward cell's pet lookup. Until Install has been called,
 * Current hands out a default-constructed services object.
 */
#include "game/liveops/RewardFaceViews.h"

#include "cfg/rows/CommonRewardInfo.h"
#include "cfg/rows/GameItemLuckDrop.h"
#include "cfg/rows/GameItemPet.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/framework/assets/GameAssetHelper.h"
#include "game/liveops/LiveOpsPageServices.h"
#include "game/ui/widgets/CommonRewardCell.h"

namespace AppLogic {

namespace {
LiveOpsPageServices *g_services = nullptr;
}

// Install(nullptr) leads back to the default object too, so callers need no null check. Fetch the
// reference anew instead of keeping it across an Install.
LiveOpsPageServices &LiveOpsPageServices::Current() {
    static LiveOpsPageServices none;
    return g_services ? *g_services : none;
}

void LiveOpsPageServices::Install(LiveOpsPageServices *services) { g_services = services; }

namespace LiveOpsViews {

engine::Sprite *FindSprite(const std::string &address) {
    if (address.empty())
        return nullptr;
    return Nerith::Framework::GameAssetHelper::FindAsset<engine::Sprite>(address).get();
}

void ShowFirstChildren(engine::Transform *root, int count) {
    if (!root)
        return;
    // A count of zero or less hides them all; a count above the number of children shows them all.
    for (int i = 0; i < root->childCount(); ++i)
        root->child(i)->gameObject().setActive(i < count);
}

int ShowRewardFace(const cfg::Hearthold::CommonRewardInfo *reward, engine::Image *rewardImage,
                   engine::Image *luckyDropIcon, engine::Image *petIcon) {
    const auto *item = reward ? reward->GameItemReward.get() : nullptr;
    auto setActive = [](engine::Image *i, bool on) {
        if (i)
            i->gameObject().setActive(on);
    };
    if (const auto *box = dynamic_cast<const cfg::Hearthold::GameItemLuckDrop *>(item)) {
        setActive(rewardImage, false);
        setActive(luckyDropIcon, true);
        // A LuckDropType of 0 gives 1 star and 2 gives 3. The count is returned even when the icon
        // is null.
        const int stars = static_cast<int>(box->LuckDropType) + 1;
        if (luckyDropIcon) {
            luckyDropIcon->sprite = FindSprite(kLuckDropSprite);
            if (luckyDropIcon->transform().childCount() > 0)
                ShowFirstChildren(luckyDropIcon->transform().child(0), stars);
        }
        return stars;
    }
    if (const auto *pet = dynamic_cast<const cfg::Hearthold::GameItemPet *>(item)) {
        setActive(rewardImage, false);
        setActive(luckyDropIcon, false);
        setActive(petIcon, true);
        // The pet's portrait, as the shared reward cell shows it.
        const auto &lookUp = CommonRewardCell::Services().GetPetModelById;
        const auto look = lookUp ? lookUp(pet->PetId) : std::nullopt;
        // With no lookup or no model the sprite becomes null, so an earlier pet's portrait does
        // not linger.
        if (petIcon)
            petIcon->sprite = look ? look->BustSprite.get() : nullptr;
        return -1;
    }
    // Currencies, other items and a null reward end here; the image's sprite is left to the
    // caller.
    setActive(rewardImage, true);
    setActive(luckyDropIcon, false);
    return -1;
}

} // namespace LiveOpsViews
} // namespace AppLogic
