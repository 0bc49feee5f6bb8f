/*
 * Supplies the text, sprite, sound and transition helpers shared by the home pages, runs the main
 * home page, and registers the home page types by name. The page shows its car button and red dot
 * by guide progress, player level and car state, and checks them again on opening and when bus
 * events arrive. Leaving the page and entering the garage both go through runTransition, which
 * hands the state change to the transition page.
 */
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/data/Describe.h"
#include "engine/data/TypeRegistry.h"
#include "engine/text/Format.h"
#include "game/account/AccountEvents.h"
#include "game/account/GameCurrencyUtility.h"
#include "game/framework/assets/GameAssetHelper.h"
#include "game/framework/audio/AudioManager.h"
#include "game/framework/events/EventBus.h"
#include "game/framework/localization/UiUtilityText.h"
#include "game/framework/settings/GuideIds.h"
#include "game/home/pages/HomePageKit.h"
#include "game/home/pages/HomePages.h"
#include "game/messages/GameMessageManager.h"
#include "game/messages/GuideEvents.h"
#include "game/ui/framework/UIManager.h"
#include "game/ui/widgets/CommonOverlays.h"

namespace AppLogic {

using Nerith::Framework::EventBus;
using Nerith::Framework::Audio::AudioClipName;
using Nerith::LightWeightUI::UIManager;
using Nerith::LightWeightUI::UIPage;
using Nerith::LightWeightUI::UIPageId;
using namespace HomePageKit;

// --- The shared helpers.

namespace HomePageKit {

void setSprite(engine::Image *image, engine::Sprite *s) {
    if (image)
        image->sprite = s;
}
std::string text(const std::string &key) {
    return Nerith::Framework::UiUtility::GetText(key);
}
std::string text(const std::string &key, const std::string &arg0) {
    return Nerith::Framework::UiUtility::GetText(key, engine::textfmt::Arg(arg0));
}
std::string text(const std::string &key, const std::string &arg0, const std::string &arg1) {
    return Nerith::Framework::UiUtility::GetText(key, engine::textfmt::Arg(arg0), engine::textfmt::Arg(arg1));
}
// Gives null for an empty address, or before the asset helper is initialised. Passed on to
// setSprite, that null clears the image rather than keeping the old one.
engine::Sprite *sprite(const std::string &address) {
    if (address.empty() || !Nerith::Framework::GameAssetHelper::IsInit())
        return nullptr;
    return Nerith::Framework::GameAssetHelper::FindAsset<engine::Sprite>(address).get();
}
engine::Sprite *currencySprite(cfg::Hearthold::GameCurrencyType type) {
    return GameCurrencyUtility::GetCurrencySprite(type, GameCurrencySpriteType::Standard).get();
}
void sound(AudioClipName clip) {
    Nerith::Framework::Audio::AudioManager::PlaySound(clip);
}
// The caller doesn't wait for the transition, so an action should capture values and look up the
// home manager when it runs. If the transition page can't be opened, the action isn't run.
void runTransition(std::function<void()> action) {
    auto *ui = UIManager::Instance();
    auto *page = ui ? dynamic_cast<TransitionPage *>(ui->OpenPage(UIPageId::TransitionPage, true, false)) : nullptr;
    if (page)
        page->SetData(std::move(action)).forget();
}
engine::Text *firstText(engine::GameObject *go) {
    return go ? go->getComponentInChildren<engine::Text>(true) : nullptr;
}

} // namespace HomePageKit

// The plus sign and the colour are part of the format, so an amount of 500 reads "+500" in bold
// after the wealth label.
std::string HomeWealthLine(std::int64_t amount) {
    return engine::textfmt::format("{0} <b><color=#49AA14>+{1}</color></b>",
                                   {engine::textfmt::Arg(text("Info_Popup_WealthValue")), engine::textfmt::Arg(amount)})
        .text;
}

// --- The home page.

namespace {
constexpr const char *kHomeGuide = Nerith::Framework::GuideIds::Home;
constexpr const char *kNewLevelGuide = Nerith::Framework::GuideIds::NewLevelUnlockTip;
} // namespace

void HomePage::describe(engine::data::Describe<HomePage> &d) {
    d.base<UIPage>().field("_btnCar", &HomePage::_btnCar).field("_redDotCar", &HomePage::_redDotCar);
}

void HomePage::OnCreate() {
    UIPage::OnCreate();
    if (auto *b = FindWidget(*this, m_btnBgClose, "@_btnBgClose"))
        b->onClick.addListener({engine::DelegateKey{this, "HomePage.exit"}, [this] { OnExitClick(); }});
    if (auto *b = FindWidget(*this, mRankEntry, "@RankEntry"))
        b->onClick.addListener({engine::DelegateKey{this, "HomePage.rank"}, [this] { OnRankEntry(); }});
    FindWidget(*this, mRankEntryRedpoint, "@RankEntry/@RankEntryRedpoint");
    // The car button comes from the fields in describe, so unlike the two above it needs no path
    // lookup.
    if (auto *b = _btnCar.get())
        b->onClick.addListener({engine::DelegateKey{this, "HomePage.car"}, [this] { OnCarBtnClick(); }});
}

void HomePage::onEnable() {
    UIPage::onEnable();
    auto &bus = EventBus::Global();
    _exitCarPageToken = bus.Subscribe<HomeManager::HomeExitCarShopEvent>(
        [this](const HomeManager::HomeExitCarShopEvent &) { RefreshRedDot(); });
    // A new player level can affect both the button and its dot, so both are worked out again; the
    // other two events refresh only one of them.
    _globalPlayerLevelChangeToken =
        bus.Subscribe<GlobalPlayerLevelChangeEvent>([this](const GlobalPlayerLevelChangeEvent &) {
            RefreshHomeUiView();
            RefreshRedDot();
        });
    _guideEndToken = bus.Subscribe<GuideEndEvent>([this](const GuideEndEvent &) { RefreshHomeUiView(); });
}

void HomePage::onDisable() {
    _exitCarPageToken.Dispose();
    _globalPlayerLevelChangeToken.Dispose();
    _guideEndToken.Dispose();
    UIPage::onDisable();
}

void HomePage::OnOpenBefore() {
    UIPage::OnOpenBefore();
    UpdateRankUI();
    UpdateRankRedPoint();
    RefreshRedDot();
    auto *h = home();
    // While the home guide runs, the car button is kept hidden whatever else is true. The end of a
    // guide raises GuideEndEvent, whose handler then applies the normal rule.
    if (h && h->N().GuideRunning(kHomeGuide))
        show(_btnCar.get(), false);
    else
        RefreshHomeUiView();
}

bool HomePage::OnMobileNativeBackEvent() {
    OnExitClick();
    return false;
}

// The wealth ladder is not in the game yet: its entry stays hidden and opens nothing.
void HomePage::UpdateRankUI() {
    show(mRankEntry.get(), false);
}
void HomePage::UpdateRankRedPoint() {
    show(mRankEntryRedpoint.get(), false);
}

void HomePage::RefreshRedDot() {
    auto *h = home();
    // The dot needs both a new car and an unlocked car system, so a new car alone doesn't mark an
    // entry that can't be used yet. Without a home manager it is hidden.
    show(_redDotCar.get(), h && h->CheckAnyCarIsNew() && h->CheckCarSysUnlock());
}

void HomePage::RefreshHomeUiView() {
    auto *h = home();
    show(_btnCar.get(), h && h->N().GuideCompleted(kNewLevelGuide));
}

void HomePage::OnExitClick() {
    click();
    runTransition([] {
        // Looked up inside the action because the transition runs it later. The page is closed
        // before the home state is left.
        if (auto *h = home()) {
            h->N().ClosePage(UIPageId::HomePage, true);
            h->ExitHomePageState();
        }
    });
}

void HomePage::OnRankEntry() {
    click();
    engine::logInfo("HomePage: the wealth ladder is not in the game yet");
}

void HomePage::OnCarBtnClick() {
    click();
    auto *h = home();
    if (!h)
        return;
    // Both gates must be open: level number 2 has been entered and the car system is unlocked.
    // Otherwise the tap explains itself with a toast naming both requirements.
    if (h->N().LevelEntered(2) && h->CheckCarSysUnlock()) {
        runTransition([] {
            // Passes 0 because no parking spot is chosen here; the operate page passes the
            // selected facility's id instead.
            if (auto *m = home())
                m->GoGarageState(0);
        });
        return;
    }
    const std::string tag = "<b><color=#F86F24>";
    // LevelName takes a level id, so the number 2 is first turned into its id.
    const std::string name = h->N().LevelName(h->N().LevelIdByNumber(2));
    IHintToastView::Info info;
    info.Description = text("Message_Task_Unlock_And", tag + name + "</color></b>",
                            tag + std::to_string(h->N().CarEntryUnlockLevel()) + "</color></b>");
    GameMessageManager::AddHintToast(info);
}

// Covers the car page and its parts as well as the types defined beside HomePage. A new page
// component has to be added here to be found by its name.
void RegisterHomePageTypes(engine::data::TypeRegistry &r) {
    r.add<HomePage>("HomePage");
    r.add<HomeOperatePage>("HomeOperatePage");
    r.add<HomeBuildRewardUnlockGrid>("HomeBuildRewardUnlockGrid");
    r.add<HomeParkGrid>("HomeParkGrid");
    r.add<HomeCarPage>("HomeCarPage");
    r.add<HomeCarShopTab>("HomeCarShopTab");
    r.add<HomeCarCell>("HomeCarCell");
    r.add<HomeCarScrollView>("HomeCarScrollView");
}

} // namespace AppLogic

extern "C" void hh_game_home_pages_register() {
    AppLogic::RegisterHomePageTypes(engine::data::TypeRegistry::instance());
}

namespace {
// The comma expression registers the types during static initialisation and leaves true as the
// value. The same function is also given to the startup hook below, so the registry may be handed
// the same names more than once.
const bool s_types = (hh_game_home_pages_register(), true);
const engine::RuntimeInit s_registration(engine::StartupHook::SubsystemRegistration, "home page types",
                                         &hh_game_home_pages_register);
} // namespace
