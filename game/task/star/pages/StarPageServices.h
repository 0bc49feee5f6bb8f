#pragma once
// What the star pages ask of the game around them beyond the star level manager: the page roads of the UI
// state machine, the fly effects, level and zone names, and the looks of the rewards they draw (cash by
// minutes of income, tenant experience, pets and tenants). Until the composition root installs the game's
// answers, pages open through the page manager, clicks play through the audio manager, nothing flies and
// pets and tenants have no look; tests install a recording fake.
#include "cfg/Enums.h"
#include "game/ui/framework/UIPageId.h"

#include <cstdint>
#include <optional>
#include <string>

namespace cfg::Hearthold {
class GameItemTenant;
}
namespace engine {
class GameObject;
class Sprite;
class Transform;
} // namespace engine
namespace Nerith::LightWeightUI {
class UIPage;
}

namespace AppLogic {

class StarPageServices {
public:
    virtual ~StarPageServices() = default;
    static StarPageServices &Get();
    static void Install(StarPageServices *services); // none: the defaults

    virtual Nerith::LightWeightUI::UIPage *OpenPage(Nerith::LightWeightUI::UIPageId id, bool needAnim);
    virtual void ClosePage(Nerith::LightWeightUI::UIPageId id, bool needAnim);
    virtual void BackToMainPage() {}
    virtual void PlayClick();
    // A currency flying from a start to its counter on the top bar; nothing for one that has no fly.
    virtual void FlyItem(cfg::Hearthold::GameCurrencyType /*type*/, engine::Transform * /*from*/) {}

    // The level's localised name; its id when it has none.
    virtual std::string LevelName(std::int32_t levelId) const { return std::to_string(levelId); }
    // The name text key of a zone of the country; none for a zone the country lacks.
    virtual std::optional<std::string> ZoneNameIdt(std::int32_t /*zoneId*/) const { return std::nullopt; }

    // A sprite by its address; none when the assets hold none (or are not loaded).
    virtual engine::Sprite *FindSprite(const std::string &address) const;
    virtual std::int64_t EvaluateDynamicCashByRealTime(float minutes) const;
    virtual std::int64_t ActiveTenantTotalExpByAds(std::int32_t /*seconds*/) const { return 0; }
    struct PetLook {
        engine::Sprite *HeadSprite = nullptr;
        std::string Name;
    };
    virtual std::optional<PetLook> Pet(std::int32_t /*petId*/) const { return std::nullopt; }
    struct TenantLook {
        std::string IconPath;
        std::string IapIconBg;
        bool HaveBuff = false;
    };
    virtual std::optional<TenantLook> Tenant(std::int32_t /*tenantId*/) const { return std::nullopt; }
    // Draws the tenant's buff badge on the root's buff component.
    virtual void SetTenantBuff(engine::GameObject & /*root*/, const cfg::Hearthold::GameItemTenant & /*item*/) {}
};

} // namespace AppLogic
