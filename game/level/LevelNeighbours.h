#pragma once
// What the world map needs of the game around it: the sim's country and level states and its level switch,
// the account's player level and currencies, the game states and music of the app, the pages it opens and
// the reports it sends. The composition root installs the game's answers; this default answers as a game
// with no sim yet (no country, nothing owned, nothing held) and does nothing.
#include "cfg/Enums.h"
#include "engine/async/Task.h"
#include "game/ui/framework/UIPageId.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace Nerith::LightWeightUI {
class UIPage;
}

namespace AppLogic {

enum class LevelGameState { SimState, SimLevelSwitchState };

// The cloud cover a level entry waits on: the clouds in, then out with the page's own close.
class ICloudLoadPage {
public:
    virtual ~ICloudLoadPage() = default;
    virtual engine::Task<void> WaitUntilCloudIn() = 0;
    virtual engine::Task<void> WaitUntilCloudOut() = 0;
    // Closed at once, without waiting for the clouds (an entry that failed).
    virtual void ClosePage() = 0;
};

class LevelNeighbours {
public:
    virtual ~LevelNeighbours() = default;

    // --- The sim.
    virtual bool HasSim() const { return false; }
    virtual std::int32_t TargetCountryId() const { return 0; }
    virtual std::int32_t TargetLevelId() const { return 0; }
    // The areas the player unlocked in the current country; null without a current country state.
    virtual std::set<std::int32_t> *TargetCountryUnlockedAreas() { return nullptr; }
    // A level's saved state: none yet, or whether the level is bought.
    virtual std::optional<bool> LevelRecordIsUnlocked(std::int32_t /*levelId*/) const { return std::nullopt; }
    // Takes the level's state (made with its defaults when there is none) and marks it bought.
    virtual void SetLevelRecordUnlocked(std::int32_t /*levelId*/) {}
    // In the order the levels were first entered.
    virtual std::vector<std::int32_t> EnteredLevels() const { return {}; }
    virtual void UpdateAllSimObjectUnlockCondition() {}
    // The sim's own level switch, to its end.
    virtual engine::Task<void> SimEntryLevel(std::int32_t levelId);

    // --- The app.
    virtual void GoToGameState(LevelGameState) {}
    virtual void PlayMainBGM() {}
    // Pages by id; false when the page could not open.
    virtual bool OpenPage(Nerith::LightWeightUI::UIPageId, bool /*animated*/) { return false; }
    virtual void ClosePage(Nerith::LightWeightUI::UIPageId, bool /*animated*/) {}
    // Opens the cloud page over the current UI, or, with useCustomUIFlow, closes the two pages named and
    // opens it in their place; null when it could not open.
    virtual Nerith::LightWeightUI::UIPage *OpenCloudLoadPage(bool /*useCustomUIFlow*/,
                                                            Nerith::LightWeightUI::UIPageId /*grandParent*/,
                                                            Nerith::LightWeightUI::UIPageId /*parent*/) {
        return nullptr;
    }
    // The top bar over the map, without its settings button.
    virtual void OpenTopInfoPageWithoutSetting() {}

    // --- The account.
    virtual std::int32_t GlobalPlayerLevel() const { return 0; }
    virtual std::int64_t GetCurrency(cfg::Hearthold::GameCurrencyType) const { return 0; }
    virtual bool CheckCurrencyCost(cfg::Hearthold::GameCurrencyType type, std::int64_t cost) const {
        return GetCurrency(type) >= cost;
    }
    virtual void CostCurrency(cfg::Hearthold::GameCurrencyType, std::int64_t) {}
    virtual void AddCurrency(cfg::Hearthold::GameCurrencyType, std::int64_t /*amount*/, bool /*sendMessage*/) {}
    virtual void AddCurrency(cfg::Hearthold::GameCurrencyType, double /*amount*/, bool /*sendMessage*/) {}
    // The cash cap's message page; it runs onConfirm when the grant may go ahead.
    virtual void TryPopCashLimitMessagePage(double /*amount*/, const std::function<void()> &onConfirm) {
        if (onConfirm)
            onConfirm();
    }

    // --- Messages and reports.
    virtual void OpenQuickPage(cfg::Hearthold::GameCurrencyType, std::int64_t /*required*/) {}
    virtual void AddHintToast(const std::string & /*description*/) {}
    // The text of a key, formatted with the arguments given.
    virtual std::string GetText(const std::string &key) const { return key; }
    virtual std::string GetText(const std::string &key, const std::string & /*arg*/) const { return key; }
    // One analytics report by the name of its call ("OnCashConsume", "OnMapSwitch", "OnKeyLevelSwitch_Buy",
    // "ShuShuUserSetOnce", "OnGemConsume", "OnScoreValueUp", "OnCashGet"), with its text and number.
    virtual void Report(std::string_view /*call*/, const std::string & /*text*/, double /*value*/) {}
};

} // namespace AppLogic
