/*
 * Connects the world map pages to the running game: page changes go to the UI state machine, home
 * and car questions to the home manager, level data to the sim, and effects and ads to the app's
 * helpers. One stateless object implements the whole interface and is registered as a static.
 * Where a manager is tested and found missing, the call gives a default or does nothing. Guide and
 * home events travel the other way, through event bus subscriptions that run a page's callback
 * without the event's data.
 */
#include "game/app/LiveWorldMap.h"

#include "cfg/TbGlobalSystemConfig.h"
#include "engine/core/Screen.h"
#include "game/account/AccountManager.h"
#include "game/account/CurrencyGainEffectHelper.h"
#include "game/account/GameCurrencyUtility.h"
#include "game/app/App.h"
#include "game/app/AppFeatureRoads.h"
#include "game/app/LiveApp.h"
#include "game/app/UIStateMachine.h"
#include "game/config/TableManager.h"
#include "game/framework/assets/GameAssetHelper.h"
#include "game/framework/events/EventBus.h"
#include "game/framework/localization/UiUtilityText.h"
#include "game/home/HomeManager.h"
#include "game/hud/MainPage.h"
#include "game/hud/TopInfoPage.h"
#include "game/level/LevelSystem.h"
#include "game/level/pages/WorldMapServices.h"
#include "game/messages/GameMessageManager.h"
#include "game/platform/AdEventManager.h"
#include "game/platform/AnalyticsManager.h"
#include "game/sim/SimManager.h"
#include "game/messages/GuideEvents.h"
#include "game/tutorial/TutorialManager.h"
#include "game/ui/framework/UIManager.h"

#include <optional>

namespace {

using live::app;
using live::sim;
using Nerith::LightWeightUI::UIPage;
using Nerith::LightWeightUI::UIPageId;
using NxGame::GameApp::UIStateMachine;

// Null without an app. The home methods below test the result, so their questions are then
// answered false and their actions do nothing.
AppLogic::HomeManager *home() {
    return app() ? app()->HomeManager() : nullptr;
}

class LiveWorldMapServices final : public AppLogic::WorldMapServices {
public:
    AppLogic::LevelSystem *Levels() const override { return app() ? app()->LevelSystem() : nullptr; }

    UIPage *OpenPage(UIPageId id, bool animated) override { return UIStateMachine::OpenPage(id, animated); }
    void ClosePage(UIPageId id, bool animated) override { UIStateMachine::ClosePage(id, animated); }
    // The overload for a page object instead of an id. Null is accepted and ignored, so callers
    // need no check of their own.
    void ClosePage(UIPage *page, bool animated) override {
        if (page)
            UIStateMachine::ClosePage(page, animated);
    }
    UIPage *CloseAndOpenPage(UIPageId from, UIPageId to, bool animated) override {
        return UIStateMachine::CloseAndOpenPage(from, to, animated);
    }
    UIPage *CloseAndOpenPage(UIPageId grandParent, UIPageId parent, UIPageId to, bool animated) override {
        return UIStateMachine::CloseAndOpenPage(grandParent, parent, to, animated);
    }
    void ClosePageWithParentPage(UIPageId parent, UIPageId owner, bool animated) override {
        UIStateMachine::ClosePageWithParentPage(parent, owner, animated);
    }
    // The page arrives as a plain UIPage; one that is not a MainPage is left alone.
    void MainPageReturned(UIPage &mainPage) override {
        if (auto *main = dynamic_cast<AppLogic::UI::MainPage *>(&mainPage))
            main->PlayFunctionAreaAnim(false);
    }
    void PlayMainBGM() override {
        if (auto *a = app())
            a->PlayMainBGM();
    }
    // Opens the top bar through the UIManager directly, not through UIStateMachine as OpenPage
    // does. The setting button is switched on the returned object, so the page must be opened
    // first. Without a UIManager, or with a page of another class, nothing is switched.
    void OpenTopInfoPage(bool settingButton) override {
        auto *ui = Nerith::LightWeightUI::UIManager::Instance();
        auto *page = ui ? ui->OpenPage(UIPageId::TopInfoPage, false, false) : nullptr;
        if (auto *top = dynamic_cast<AppLogic::UI::TopInfoPage *>(page))
            top->SetSettingBtnActive(settingButton);
    }

    // Without a tutorial manager each guide counts as completed, and IsGuideRunning answers false.
    // The two defaults agree, so a page that depends on guides carries on as if they were over.
    bool IsGuideCompleted(const std::string &guide) const override {
        auto *t = app() ? app()->TutorialManager() : nullptr;
        return !t || t->IsGuideCompleted(guide);
    }
    bool IsGuideRunning() const override {
        auto *t = app() ? app()->TutorialManager() : nullptr;
        return t && t->IsGuideRunning();
    }
    // The handler is copied into the subscription, so whatever it refers to must stay valid while
    // the subscription lasts. It is not told which guide ended; a caller interested in a single
    // guide has to ask IsGuideCompleted. The handler must not be empty, as calling an empty
    // std::function throws.
    Nerith::Framework::SubscriptionToken OnGuideEnd(std::function<void()> handler) override {
        return Nerith::Framework::EventBus::Global().Subscribe<AppLogic::GuideEndEvent>(
            [handler](AppLogic::GuideEndEvent &) { handler(); });
    }

    bool CheckHomeSysUnlock() const override { return home() && home()->CheckHomeSysUnlock(); }
    bool CheckCarSysUnlock() const override { return home() && home()->CheckCarSysUnlock(); }
    bool CheckAnyDevZoneCanUpgrade() const override { return home() && home()->CheckAnyDevZoneCanUpgrade(); }
    void ViewMap() override {
        if (home())
            home()->ViewMap();
    }
    void EnterHomePageState() override {
        if (home())
            home()->EnterHomePageState();
    }
    void GoGarageState() override {
        if (home())
            home()->GoGarageState(0);
    }
    Nerith::Framework::SubscriptionToken OnHomeExitCarShop(std::function<void()> handler) override {
        return Nerith::Framework::EventBus::Global().Subscribe<AppLogic::HomeManager::HomeExitCarShopEvent>(
            [handler](const AppLogic::HomeManager::HomeExitCarShopEvent &) { handler(); });
    }
    // Read from the config tables on each call and without a fallback, as is CarEntryUnlockLevel,
    // whereas TargetLevelId and GlobalPlayerLevel answer 0 when their source is missing.
    std::int32_t HomeEntryUnlockLevel() const override {
        return cfg::TableManager::Tables().TbGlobalSystemConfig().Data().HomeEntryUnlockLevel;
    }
    std::int32_t CarEntryUnlockLevel() const override {
        return cfg::TableManager::Tables().TbGlobalSystemConfig().Data().CarEntryUnlockLevel;
    }

    std::int32_t TargetLevelId() const override { return sim() ? sim()->TargetLevelId() : 0; }
    // Tests only that the level has an entry in LevelRecordStates, not what the entry holds.
    bool HasLevelRecord(std::int32_t levelId) const override {
        return sim() && sim()->LevelRecordStates.count(levelId) > 0;
    }
    std::int32_t GlobalPlayerLevel() const override {
        auto *account = AppLogic::AccountManager::Instance();
        return account ? account->GlobalPlayerLevel : 0;
    }
    // Without an account the answer is false for any cost, even 0.
    bool CheckCurrencyCost(cfg::Hearthold::GameCurrencyType type, std::int64_t cost) const override {
        auto *account = AppLogic::AccountManager::Instance();
        return account && account->CheckCurrencyCost(type, cost);
    }
    void OpenQuickCashPage(std::int64_t requireCashAmount) override {
        AppLogic::GameMessageManager::OpenQuickCashPage(requireCashAmount);
    }

    void AddHintToast(const std::string &textKey, const std::string &text, std::int32_t messageId) override {
        // A messageId of 0 is sent on as an empty optional, so 0 cannot serve as a real id here.
        NxGame::GameApp::AddHintToast(textKey, text, messageId != 0 ? std::optional(messageId) : std::nullopt);
    }
    std::string Text(const std::string &key) const override { return Nerith::Framework::UiUtility::GetText(key); }
    std::string Text(const std::string &key, const std::string &arg0) const override {
        return Nerith::Framework::UiUtility::GetText(key, arg0);
    }
    std::string Text(const std::string &key, const std::string &arg0, const std::string &arg1) const override {
        return Nerith::Framework::UiUtility::GetText(key, arg0, arg1);
    }
    engine::Sprite *Sprite(const std::string &address) const override {
        // Both tests come before the lookup: an empty address names no asset, and the asset helper
        // has to be initialised before it is asked. The caller gets null in both cases.
        if (address.empty() || !Nerith::Framework::GameAssetHelper::IsInit())
            return nullptr;
        return Nerith::Framework::GameAssetHelper::FindAsset<engine::Sprite>(address).get();
    }
    engine::Sprite *CurrencySprite(cfg::Hearthold::GameCurrencyType type) const override {
        return AppLogic::GameCurrencyUtility::GetCurrencySprite(type, AppLogic::GameCurrencySpriteType::Standard).get();
    }
    // Picks the analytics method by its name. The match is exact and case-sensitive, and an
    // unknown name is dropped silently, so a new report needs its own branch. The branches differ
    // in what they use: b goes only to OnMapSwitchEvent, and the two key level reports ignore
    // text. For example, OnMapSwitch with a = 3 and b = 5 sends the text and 3.
    void Report(const std::string &call, const std::string &text, std::int32_t a, std::int32_t b) override {
        using A = AppLogic::AnalyticsManager;
        if (call == "OnMapSwitch")
            A::OnMapSwitch(text, a);
        else if (call == "OnMapSwitchEvent")
            A::OnMapSwitchEvent(text, a, b);
        else if (call == "OnKeyLevelSwitch_Click")
            A::OnKeyLevelSwitch_Click(a);
        else if (call == "OnKeyLevelSwitch_Entry")
            A::OnKeyLevelSwitch_Entry(a);
    }

    void FlyCurrency(cfg::Hearthold::GameCurrencyType type, engine::Transform *from,
                     std::function<void()> onDone) override {
        auto *effects = app() ? app()->CurrencyEffectHelper.get() : nullptr;
        // With no helper there is no flight to wait for, so onDone runs at once and a caller that
        // continues in it is not left hanging. It may be empty, hence the test before the call.
        if (!effects) {
            if (onDone)
                onDone();
            return;
        }
        effects->FlyItem(type, from, nullptr, std::move(onDone), false);
    }
    // Unlike FlyCurrency, a missing manager does not run the callback: no ad, no reward. The id is
    // cast to AdEventId without a range check, so the caller must pass a valid value.
    void TryCallAdEvent(std::int32_t adEventId, std::function<void()> onReward) override {
        auto *ads = app() ? app()->AdEventManager() : nullptr;
        if (!ads)
            return;
        AppLogic::AdEventErrorCode error{};
        // Adapts onReward to a callback that takes a pointer, which is ignored. The capture is by
        // value so that the callback stays usable after this method returns.
        auto reward = [onReward](const void *) {
            if (onReward)
                onReward();
        };
        ads->TryCallAdEvent(static_cast<cfg::Hearthold::AdEventId>(adEventId), reward, error);
    }

    engine::vec2 UiRootCanvasSize() const override {
        auto *a = app();
        auto *canvas = a ? a->UiRootCanvas.get() : nullptr;
        auto *rect = canvas ? dynamic_cast<engine::RectTransform *>(&canvas->transform()) : nullptr;
        // The class name in front selects the base version and switches off virtual dispatch; a
        // bare UiRootCanvasSize() would call this override again without end. The base answers
        // when the app, the canvas or its RectTransform is missing.
        return rect ? rect->rect().size() : WorldMapServices::UiRootCanvasSize();
    }
    float ScreenHeight() const override { return static_cast<float>(engine::screen().height); }
};

} // namespace

void installWorldMapServices() {
    // Install keeps being useful only while this object exists, so it is a static; the address of
    // a plain local would dangle after the return.
    static LiveWorldMapServices live;
    AppLogic::WorldMapServices::Install(&live);
}
