/*
 * Connects the tenant progress pages to the running game and gives scripts a way to open them. The
 * pages reach the app through a services interface; the class here forwards those calls to the UI
 * state machine, the currency effects, toasts, texts and sounds. It has to be installed before the
 * pages ask for their services. Opening a page follows one pattern throughout: find the room by
 * id, open the page through the state machine, check its type, then hand it the room's data.
 */
#include "ProgressPagesLive.h"

#include "LiveApp.h"
#include "game/account/CurrencyGainEffectConfig.h"
#include "game/account/CurrencyGainEffectHelper.h"
#include "game/account/GameCurrencyUtility.h"
#include "game/app/App.h"
#include "game/app/UIStateMachine.h"
#include "game/framework/audio/AudioManager.h"
#include "game/framework/localization/UiUtilityText.h"
#include "game/framework/script/ScriptRunner.h"
#include "game/messages/GameMessageManager.h"
#include "game/sim/DevZoneModel.h"
#include "game/tenant/TenantManager.h"
#include "game/tenant/TenantModel.h"
#include "game/tenant/progresspages/ProgressPageServices.h"
#include "game/tenant/progresspages/TenantExpOperatePage.h"
#include "game/tenant/progresspages/TenantLevelUpPage.h"

#include <cstdlib>
#include <string>

namespace {

using live::app;
using live::tenants;

using Nerith::Framework::ScriptAnswer;
using Nerith::Framework::ScriptLine;
using Nerith::Framework::ScriptRunner;
using Nerith::LightWeightUI::UIPage;
using Nerith::LightWeightUI::UIPageId;
using NxGame::GameApp::UIStateMachine;

// Holds no state of its own: each call looks up the app or manager at that moment, so one instance
// can serve the whole run.
class LiveProgressServices final : public AppLogic::ProgressPageServices {
public:
    AppLogic::TenantManager *Tenants() const override { return tenants(); }
    UIPage *OpenPage(UIPageId id, bool animated) override { return UIStateMachine::OpenPage(id, animated); }
    void ClosePage(UIPageId id, bool animated) override { UIStateMachine::ClosePage(id, animated); }
    // The interface leaves out the animation choice, and this swap is always asked for with true.
    UIPage *CloseAndOpenPage(UIPageId from, UIPageId to) override { return UIStateMachine::CloseAndOpenPage(from, to, true); }
    void BackToMainPage() override { UIStateMachine::BackToMainPage(false); }
    // The shop, the extra-experience offer and the battle pass come later: their roads open nothing yet.
    void ScrollShopToCategory(UIPage &, std::int32_t category) override {
        // Leaves the page as it is and just writes the category to the log.
        engine::logInfo("the shop is not in the game yet: category " + std::to_string(category) + " stays closed");
    }
    void FlyLevelFrame(engine::Transform *from) override {
        auto *a = app();
        auto *effects = a ? a->CurrencyEffectHelper.get() : nullptr;
        if (!effects) {
            // No fly in this scene: the level still lands.
            AppLogic::GlobalPlayerLevelEffectFlyDone done;
            // The event takes the place of the one that a finished flight would bring, so
            // listeners waiting for it are not left hanging. The return is needed, as there is no
            // helper to fly with.
            Nerith::Framework::EventBus::Global().Publish(done);
            return;
        }
        effects->FlyItem(AppLogic::FlyEffectsType::Frame, from, nullptr, nullptr, false);
    }
    void FlyCurrency(cfg::Hearthold::GameCurrencyType type, engine::Transform *from) override {
        auto *a = app();
        // Unlike the level frame, a currency flight without a helper is simply dropped and no
        // event is published.
        if (auto *effects = a ? a->CurrencyEffectHelper.get() : nullptr) effects->FlyItem(type, from, nullptr, nullptr, false);
    }
    engine::Sprite *CurrencySprite(cfg::Hearthold::GameCurrencyType type) const override {
        // Hands out a bare pointer; the caller does not own the sprite.
        return AppLogic::GameCurrencyUtility::GetCurrencySprite(type, AppLogic::GameCurrencySpriteType::Standard).get();
    }
    void AddHintToast(const std::string &key, std::int32_t messageId) override {
        AppLogic::IHintToastView::Info info;
        info.DescriptionIdt = key;
        // Zero means no message id, and the field then keeps its default.
        if (messageId != 0) info.MessageId = messageId;
        AppLogic::GameMessageManager::AddHintToast(info);
    }
    std::string Text(const std::string &key) const override { return Nerith::Framework::UiUtility::GetText(key); }
    void PlaySound(const std::string &clip) override {
        // A clip name that cannot be parsed plays nothing and raises no error.
        if (auto name = Nerith::Framework::Audio::ParseAudioClipName(clip))
            Nerith::Framework::Audio::AudioManager::PlaySound(*name);
    }
};

// Null when there is no tenant manager or no such room, so callers that use the room must test it.
AppLogic::ITenantZone *roomOf(int zoneId) {
    auto *tm = tenants();
    return tm ? tm->Sim().GetDevZoneModelByIdAllLevel(zoneId) : nullptr;
}

} // namespace

void installProgressPageServices() {
    // A function static, because the interface is given its address and goes on using it after
    // this function returns. Calling this again installs the same object.
    static LiveProgressServices live;
    AppLogic::ProgressPageServices::Install(&live);
}

void openTenantExpOperatePage(AppLogic::DevZoneModel &zone, AppLogic::TenantModel &tenant) {
    // The tenant comes from the caller and is not read from the room. Data is set after opening,
    // since the page object is known only then; if another type or nothing comes back, no data is
    // set.
    auto *room = roomOf(zone.Id());
    if (auto *page = dynamic_cast<AppLogic::TenantExpOperatePage *>(UIStateMachine::OpenPage(UIPageId::TenantExpOperatePage, true)))
        page->SetData(room, &tenant);
}

void registerProgressScriptCommands(ScriptRunner &runner) {
    // tenantexp ROOMID: the experience page of the room's tenant, as the operate page opens it.
    // tenanttasks: the handbook's task page, as its task button opens it.
    // tenantlevelup ROOMID: the level-up show of the room's tenant, as the scene's level-up bubble opens it.
    auto needTenant = [](const ScriptLine &line, AppLogic::ITenantZone *&room) {
        // Shared check for the commands that take a room. Done with an empty text means that the
        // room is set and has a signed tenant; other kinds are final answers to be returned as
        // they are. A word that is not a number becomes room 0 and is looked up like any other id.
        if (line.words.size() < 2) return ScriptAnswer::Failed(line.words[0] + " ROOMID");
        room = roomOf(std::atoi(line.words[1].c_str()));
        if (!room) return ScriptAnswer::Refused("no room " + line.words[1]);
        if (!room->SignedTenantModel()) return ScriptAnswer::Refused("no tenant in room " + line.words[1]);
        return ScriptAnswer::Done("");
    };
    // The check is captured by copy, because the handler runs long after this function and its
    // locals are gone.
    runner.registerScriptCommand("tenantexp", [needTenant](ScriptRunner &, const ScriptLine &line) {
        AppLogic::ITenantZone *room = nullptr;
        if (auto answer = needTenant(line, room); answer.kind != ScriptAnswer::Kind::Done) return answer;
        auto *page = dynamic_cast<AppLogic::TenantExpOperatePage *>(UIStateMachine::OpenPage(UIPageId::TenantExpOperatePage, true));
        if (!page) return ScriptAnswer::Refused("the experience page did not open");
        // The tenant was confirmed by the check above, so the page is given a real one.
        page->SetData(room, room->SignedTenantModel());
        return ScriptAnswer::Done("tenantexp " + line.words[1] + ": open");
    });
    runner.registerScriptCommand("tenanttasks", [](ScriptRunner &, const ScriptLine &) {
        // This page needs no room, and a null from the state machine is the sign that it did not
        // open.
        if (!UIStateMachine::OpenPage(UIPageId::TenantTaskPage, true)) return ScriptAnswer::Refused("the task page did not open");
        return ScriptAnswer::Done("tenanttasks: open");
    });
    runner.registerScriptCommand("tenantlevelup", [needTenant](ScriptRunner &, const ScriptLine &line) {
        AppLogic::ITenantZone *room = nullptr;
        if (auto answer = needTenant(line, room); answer.kind != ScriptAnswer::Kind::Done) return answer;
        // Tested before the page is opened, so a refusal leaves no empty level-up page on the
        // screen.
        if (!room->SignedTenantModel()->IsCanLevelUp()) return ScriptAnswer::Refused("the tenant cannot level up");
        auto *page = dynamic_cast<AppLogic::TenantLevelUpPage *>(UIStateMachine::OpenPage(UIPageId::TenantLevelUpPage, true));
        if (!page) return ScriptAnswer::Refused("the level-up page did not open");
        page->SetData(room, AppLogic::OpenTenantLevelUpFromPage::Default);
        return ScriptAnswer::Done("tenantlevelup " + line.words[1] + ": open");
    });
}
