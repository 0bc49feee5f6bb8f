#pragma once
// What the home needs of the game around it: the player's level and the two unlock levels, currencies,
// unlock conditions, quick-purchase pages, reports and sounds, the home's scenes, its pages and the sim's
// camera. The composition root installs the game's answers; this default answers as an empty game.
#include "cfg/Enums.h"
#include "cfg/rows/GameCurrencyNum.h"
#include "engine/async/Task.h"
#include "game/ui/framework/UIPageId.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace cfg::Hearthold {
class ConditionBase;
}
namespace engine {
class GameObject;
class RectTransform;
class Transform;
} // namespace engine

namespace AppLogic {

class HomeNeighbours {
public:
    using ConditionList = std::vector<std::shared_ptr<cfg::Hearthold::ConditionBase>>;
    virtual ~HomeNeighbours() = default;

    // --- The account.
    virtual std::int32_t GlobalPlayerLevel() const { return 0; }
    virtual std::int32_t HomeEntryUnlockLevel() const { return 0; }
    virtual std::int32_t CarEntryUnlockLevel() const { return 0; }
    virtual bool CanPay(const cfg::Hearthold::GameCurrencyNum &) const { return false; }
    virtual void Cost(const cfg::Hearthold::GameCurrencyNum &) {}
    virtual void Add(const cfg::Hearthold::GameCurrencyNum &) {}
    // Every condition is checked; the unmet ones go to the out-list when one is given.
    virtual bool CheckConditions(const ConditionList &conditions, ConditionList * /*outFailed*/) const {
        return conditions.empty();
    }
    virtual void OpenQuickPage(cfg::Hearthold::GameCurrencyType, std::int64_t /*amount*/) {}
    virtual bool GuideRunning() const { return false; }
    // One guide by its text id: running now, or completed (every guide counts as completed here).
    virtual bool GuideRunning(const std::string & /*guide*/) const { return false; }
    virtual bool GuideCompleted(const std::string & /*guide*/) const { return true; }
    // The levels: whether the level of that number was entered once, the id of a level number, a level's name.
    virtual bool LevelEntered(std::int32_t /*levelNumber*/) const { return false; }
    virtual std::int32_t LevelIdByNumber(std::int32_t number) const { return number; }
    virtual std::string LevelName(std::int32_t levelId) const { return std::to_string(levelId); }

    // --- Reports and sounds. A report by the name of its call ("OnCashConsume", "OnCarGet", ...).
    virtual void Report(std::string_view /*call*/, const std::string & /*text*/, double /*value*/) {}
    virtual void ReportHomeLevelUp(bool /*isArea*/, cfg::Hearthold::HomeDevZoneType /*zone*/,
                                   std::optional<cfg::Hearthold::HomeFacilityType> /*facility*/, int /*level*/) {}
    virtual void PlaySound(std::int32_t /*clip*/) {}
    virtual void Toast(const std::string & /*text*/) {}

    // --- The home's scenes: the package and both scenes, additively; false when one failed.
    virtual engine::Task<bool> LoadHomeScenes();

    // A new instance of the car template at that address under parent; none when there is no template.
    virtual engine::GameObject *InstantiateCar(const std::string & /*address*/, engine::Transform * /*parent*/) {
        return nullptr;
    }

    // --- Pages and camera.
    virtual void CloseAllBubbles() {}
    virtual bool OpenPage(Nerith::LightWeightUI::UIPageId, bool /*animated*/) { return false; }
    virtual void ClosePage(Nerith::LightWeightUI::UIPageId, bool /*animated*/) {}
    virtual bool IsPageOpen(Nerith::LightWeightUI::UIPageId) const { return false; }
    // The UI state machine: its current state, and a page opened to return to the state given.
    virtual std::int32_t CurrentUIState() const { return 0; }
    virtual bool OpenPageAssignState(Nerith::LightWeightUI::UIPageId, std::int32_t /*state*/) { return false; }
    // The operate page's own answers: its zone, and a spot selected on it.
    virtual void SetOperatePageData(std::int32_t /*devZoneId*/) {}
    virtual void SelectOperatePageFacility(std::int32_t /*facilityId*/) {}
    // The dealership's own answer: the spot it was opened for (0: none).
    virtual void SetCarPageData(std::int32_t /*facilityId*/) {}
    // The sim camera frames the first active focus box at or below focusRoot inside viewArea, below the top
    // bar; false when there is no focus box.
    virtual bool FocusCamera(engine::GameObject & /*focusRoot*/, engine::RectTransform * /*viewArea*/,
                             float /*viewMultiple*/) {
        return false;
    }
    virtual void OpenTopInfoPage() {}
    virtual void LevelSystemUIEnter() {}
    virtual void FocusWorldMapOn(std::int32_t /*levelId*/) {}
    // The camera object of that name becomes the sim's camera, drawing maskName and selecting in layerName.
    // False when the scenes hold no such camera (the camera stays).
    virtual bool SetMainCamera(const std::string & /*sceneName*/, const std::string & /*maskName*/,
                               const std::string & /*layerName*/) {
        return true;
    }
    // One more (true) or one fewer (false) move block on the sim camera; the blocks held.
    virtual void BlockCameraMoves(bool /*block*/) {}
    virtual int CameraMoveBlocks() const { return 0; }
    // The reward dialog showing one car; onClose runs when it closes.
    virtual void ShowCarReward(std::int32_t /*carId*/, std::function<void()> onClose) {
        if (onClose)
            onClose();
    }
};

} // namespace AppLogic
