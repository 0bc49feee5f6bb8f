/*
 * Connects the level system to the rest of the app through the LevelNeighbours interface.
 * AppLevelWiring owns one AppLevelNeighbours object, gives its address to the level system when
 * constructed and withdraws it when destroyed. In between, the level system's calls go to the sim,
 * the account, the UI and game state machines, the text lookup or analytics. Sim and account are
 * looked up anew for each call, and while one is missing, its reads give neutral values and its
 * writes do nothing.
 */
#include "game/app/AppLevelWiring.h"

#include "game/account/AccountManager.h"
#include "game/app/App.h"
#include "game/app/AppFeatureRoads.h"
#include "game/app/GameStateMachine.h"
#include "game/app/UIStateMachine.h"
#include "game/framework/localization/UiUtilityText.h"
#include "game/level/LevelNeighbours.h"
#include "game/level/LevelSystem.h"
#include "game/platform/AnalyticsManager.h"
#include "game/sim/SimManager.h"
#include "game/ui/framework/UIManager.h"
#include "game/hud/TopInfoPage.h"

#include "engine/core/Log.h"

namespace NxGame::GameApp {

namespace {

using AppLogic::LevelGameState;
using cfg::Hearthold::GameCurrencyType;
using Nerith::LightWeightUI::UIPageId;

AppLogic::SimManager *simOfLevels() {
    return AppLogic::SimManager::Instance;
}
AppLogic::AccountManager *accountOfLevels() {
    return AppLogic::AccountManager::Instance();
}

class AppLevelNeighbours final : public AppLogic::LevelNeighbours {
public:
    explicit AppLevelNeighbours(App &app) : app_(app) {}

    bool HasSim() const override { return simOfLevels() != nullptr; }
    std::int32_t TargetCountryId() const override { return simOfLevels() ? simOfLevels()->TargetCountryId() : 0; }
    std::int32_t TargetLevelId() const override { return simOfLevels() ? simOfLevels()->TargetLevelId() : 0; }
    // Hands out the live set inside the sim's record, not a copy, so an insertion by the caller
    // changes the sim's state directly. The pointer is good only while that record exists and
    // should not be stored.
    std::set<std::int32_t> *TargetCountryUnlockedAreas() override {
        auto *state = simOfLevels() ? simOfLevels()->TargetCountryRecordState() : nullptr;
        return state ? &state->UnlockedAreasId : nullptr;
    }
    // Three answers: true, false for a record that is still locked, and empty when there is no sim
    // or no record. Using find keeps the question from creating a record.
    std::optional<bool> LevelRecordIsUnlocked(std::int32_t levelId) const override {
        if (!simOfLevels())
            return std::nullopt;
        auto it = simOfLevels()->LevelRecordStates.find(levelId);
        if (it == simOfLevels()->LevelRecordStates.end())
            return std::nullopt;
        return it->second.IsUnlocked;
    }
    // Indexing creates the record if the level has none yet, so unlocking also works for a level
    // that LevelRecordIsUnlocked reported as empty.
    void SetLevelRecordUnlocked(std::int32_t levelId) override {
        if (simOfLevels())
            simOfLevels()->LevelRecordStates[levelId].IsUnlocked = true;
    }
    std::vector<std::int32_t> EnteredLevels() const override {
        return simOfLevels() ? simOfLevels()->EnteredLevels() : std::vector<std::int32_t>{};
    }
    void UpdateAllSimObjectUnlockCondition() override {
        if (simOfLevels())
            simOfLevels()->UpdateAllSimObjectUnlockCondition(true);
    }
    engine::Task<void> SimEntryLevel(std::int32_t levelId) override {
        if (auto *s = simOfLevels())
            return s->EntryLevel(levelId);
        // Without a sim the base class supplies the task, so the caller still receives one to
        // await.
        return LevelNeighbours::SimEntryLevel(levelId);
    }

    // Any state other than SimState leads to the level switch state, so a new LevelGameState value
    // would go there too.
    void GoToGameState(LevelGameState state) override {
        GameStateMachine::GoTo(state == LevelGameState::SimState ? GameStateId::SimState
                                                                 : GameStateId::SimLevelSwitchState);
    }
    void PlayMainBGM() override { app_.PlayMainBGM(); }
    bool OpenPage(UIPageId id, bool animated) override { return UIStateMachine::OpenPage(id, animated) != nullptr; }
    // The grandparent and parent ids matter only in the custom flow, which closes and opens in one
    // call; the plain branch ignores them.
    Nerith::LightWeightUI::UIPage *OpenCloudLoadPage(bool useCustomUIFlow, UIPageId grandParent,
                                                    UIPageId parent) override {
        if (useCustomUIFlow)
            return UIStateMachine::CloseAndOpenPage(grandParent, parent, UIPageId::CloudLoadPage, true);
        return UIStateMachine::OpenPage(UIPageId::CloudLoadPage, true);
    }
    void ClosePage(UIPageId id, bool animated) override { UIStateMachine::ClosePage(id, animated); }
    // Goes to the UIManager directly because it needs the page object to hide its settings button.
    // If the page does not open, the cast gives null and nothing is hidden.
    void OpenTopInfoPageWithoutSetting() override {
        auto *ui = Nerith::LightWeightUI::UIManager::Instance();
        auto *page = ui ? ui->OpenPage(UIPageId::TopInfoPage, false, false) : nullptr;
        if (auto *top = dynamic_cast<AppLogic::UI::TopInfoPage *>(page))
            top->SetSettingBtnActive(false);
    }

    std::int32_t GlobalPlayerLevel() const override {
        return accountOfLevels() ? accountOfLevels()->GlobalPlayerLevel : 0;
    }
    std::int64_t GetCurrency(GameCurrencyType type) const override {
        return accountOfLevels() ? accountOfLevels()->GetCurrencyLong(type) : 0;
    }
    // Without an account nothing is affordable, whatever the cost, even zero.
    bool CheckCurrencyCost(GameCurrencyType type, std::int64_t cost) const override {
        return accountOfLevels() && accountOfLevels()->CheckCurrencyCost(type, cost);
    }
    // Does not test the balance here; CheckCurrencyCost is the separate question to ask first.
    void CostCurrency(GameCurrencyType type, std::int64_t cost) override {
        if (accountOfLevels())
            accountOfLevels()->CostCurrency(type, cost);
    }
    void AddCurrency(GameCurrencyType type, std::int64_t amount, bool sendMessage) override {
        if (accountOfLevels())
            accountOfLevels()->AddCurrency(type, amount, sendMessage);
    }
    // Kept apart from the integer overload so that fractional amounts arrive whole. A plain int
    // argument fits both equally well and will not compile, so callers pass an int64_t or a
    // double.
    void AddCurrency(GameCurrencyType type, double amount, bool sendMessage) override {
        if (accountOfLevels())
            accountOfLevels()->AddCurrency(type, amount, sendMessage);
    }
    void TryPopCashLimitMessagePage(double amount, const std::function<void()> &onConfirm) override {
        if (accountOfLevels())
            accountOfLevels()->TryPopCashLimitMessagePage(amount, onConfirm);
    }

    void OpenQuickPage(GameCurrencyType type, std::int64_t required) override { OpenQuickPurchasePage(type, required); }
    void AddHintToast(const std::string &description) override {
        NxGame::GameApp::AddHintToast({}, description, std::nullopt);
    }
    std::string GetText(const std::string &key) const override { return Nerith::Framework::UiUtility::GetText(key); }
    std::string GetText(const std::string &key, const std::string &arg) const override {
        return Nerith::Framework::UiUtility::GetText(key, arg);
    }
    // Turns a call name into the matching analytics function, whose parameters differ in order and
    // type. The names must match exactly; an unknown one is logged as a warning and sends nothing.
    void Report(std::string_view call, const std::string &text, double value) override {
        using A = AppLogic::AnalyticsManager;
        // The cast cuts toward zero: 250.75 is reported as 250. Only ShuShuUserSetOnce below uses
        // the uncut value, as a float.
        const auto whole = static_cast<std::int64_t>(value);
        if (call == "OnCashConsume")
            A::OnCashConsume(text, whole);
        else if (call == "OnCashGet")
            A::OnCashGet(text, whole);
        else if (call == "OnGemConsume")
            A::OnGemConsume(text, whole);
        else if (call == "OnScoreValueUp")
            A::OnScoreValueUp(static_cast<int>(whole), text);
        else if (call == "OnMapSwitch")
            A::OnMapSwitch(text, static_cast<int>(whole));
        else if (call == "OnKeyLevelSwitch_Buy")
            A::OnKeyLevelSwitch_Buy(static_cast<int>(whole));
        else if (call == "ShuShuUserSetOnce")
            A::ShuShuUserSetOnce(text, static_cast<float>(value));
        else
            engine::logWarning("LevelSystem: no analytics call " + std::string(call));
    }

private:
    App &app_;
};

} // namespace

// Lives on the heap, so the address of neighbours stays the same for as long as the wiring owns
// it. The level system relies on that address.
struct AppLevelWiring::Impl {
    explicit Impl(App &a) : app(a), neighbours(a) {}
    App &app;
    AppLevelNeighbours neighbours;
};

// The level system is used without a null check, so the app must have created it before this
// wiring.
AppLevelWiring::AppLevelWiring(App &app) : impl_(std::make_unique<Impl>(app)) {
    app.LevelSystem()->SetNeighbours(&impl_->neighbours);
}

// Runs before impl_ is destroyed, so the level system lets go of the pointer while the object
// still exists. The level system may already be gone by then, hence the check.
AppLevelWiring::~AppLevelWiring() {
    if (auto *levels = impl_->app.LevelSystem())
        levels->SetNeighbours(nullptr);
}

} // namespace NxGame::GameApp
