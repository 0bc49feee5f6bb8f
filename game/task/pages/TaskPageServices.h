#pragma once
// What the task pages ask of the game around them beyond the task manager: the page roads of the UI state
// machine, the fly effects and the weak guides. Until the composition root installs the game's answers, pages
// open through the page manager, clicks play through the audio manager, nothing flies and no guide starts; tests install a recording fake.
#include "cfg/Enums.h"
#include "game/ui/framework/UIPageId.h"

#include <cstdint>

namespace engine {
class Transform;
}
namespace Nerith::LightWeightUI {
class UIPage;
}

namespace AppLogic {

class TaskPageServices {
public:
    virtual ~TaskPageServices() = default;
    static TaskPageServices &Get();
    static void Install(TaskPageServices *services); // none: the defaults

    virtual Nerith::LightWeightUI::UIPage *OpenPage(Nerith::LightWeightUI::UIPageId id, bool needAnim);
    virtual void ClosePage(Nerith::LightWeightUI::UIPageId id, bool needAnim);
    // A currency flying from a start to an end (the currency's counter when none); no fly for a currency
    // that has none.
    virtual void FlyItem(cfg::Hearthold::GameCurrencyType /*type*/, engine::Transform * /*from*/,
                         engine::Transform * /*to*/, bool /*isMute*/) {}
    // The pages' button click.
    virtual void PlayClick();
    // Real time since start-up, unscaled.
    virtual double RealtimeSinceStartup() const;
    // The weak guides of the task buttons.
    virtual void StartTaskButtonWeakGuide(std::int32_t /*taskId*/, bool /*isForceTrigger*/) {}
    virtual void CheckAndStartWeakGuide(std::int32_t /*taskId*/) {}
};

} // namespace AppLogic
