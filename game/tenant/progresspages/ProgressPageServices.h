#pragma once
// What the experience, level-up and card help pages ask of their neighbours: the roster, the page roads of
// the UI state machine, the offers that sell cards, the level fly effect, toasts, texts and sounds. Until a
// neighbour is wired its answer is the cautious one (nothing opens, no offer waits); tests install a fake.
#include "cfg/Enums.h"
#include "game/ui/framework/UIPageId.h"

#include <cstdint>
#include <string>

namespace engine {
class Sprite;
class Transform;
}
namespace Nerith::LightWeightUI {
class UIPage;
}

namespace AppLogic {

class TenantManager;

class ProgressPageServices {
public:
    using UIPage = Nerith::LightWeightUI::UIPage;
    using UIPageId = Nerith::LightWeightUI::UIPageId;

    virtual ~ProgressPageServices() = default;

    static ProgressPageServices &Get();
    static void Install(ProgressPageServices *services); // none: the cautious answers

    virtual TenantManager *Tenants() const { return nullptr; }

    virtual UIPage *OpenPage(UIPageId /*id*/, bool /*animated*/) { return nullptr; }
    virtual void ClosePage(UIPageId /*id*/, bool /*animated*/) {}
    virtual UIPage *CloseAndOpenPage(UIPageId /*from*/, UIPageId /*to*/) { return nullptr; }
    virtual void BackToMainPage() {}
    // The shop page's scroll to one of its categories, when the page given is the shop.
    virtual void ScrollShopToCategory(UIPage & /*shop*/, std::int32_t /*category*/) {}

    // The extra-experience ad offer waits to be triggered; the battle pass runs.
    virtual bool IsExtraExpOfferWaiting() const { return false; }
    virtual bool IsBattlePassActive() const { return false; }

    // The level badge flies to the top bar's level; on landing it publishes GlobalPlayerLevelEffectFlyDone.
    virtual void FlyLevelFrame(engine::Transform * /*from*/) {}
    // A currency icon flies from a point to its counter, with its sound.
    virtual void FlyCurrency(cfg::Hearthold::GameCurrencyType /*type*/, engine::Transform * /*from*/) {}
    // The currency's standard sprite; none unless the game answers.
    virtual engine::Sprite *CurrencySprite(cfg::Hearthold::GameCurrencyType /*type*/) const { return nullptr; }

    virtual void AddHintToast(const std::string & /*textKey*/, std::int32_t /*messageId*/) {}
    virtual std::string Text(const std::string &key) const { return key; }
    virtual void PlaySound(const std::string & /*clip*/) {}
};

// A toast id that stays the same for one text key, so the same hint does not stack.
std::int32_t ToastIdOf(const std::string &key);

} // namespace AppLogic
