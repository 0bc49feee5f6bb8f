/*
 * Keeps the battle pass entry in step with the season and turns its taps into the pass page or the
 * star boost. SetData is the one refresh: it reads the manager's state and sets art, texts and
 * panels from it. Bus events call it while the component is enabled, and update calls it on a
 * frame countdown while the entry counts as shown. Since refreshes are frequent, texts and art are
 * remembered with what they were made from and rebuilt only when that differs.
 */
#include "game/hud/BattlePassEntry.h"

#include "cfg/Tables.h"
#include "cfg/TbGlobalSystemConfig.h"
#include "cfg/rows/GlobalSystemConfig.h"
#include "engine/data/Describe.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "game/account/AccountEvents.h"
#include "game/config/TableManager.h"
#include "game/framework/assets/GameAssetHelper.h"
#include "game/framework/audio/AudioManager.h"
#include "game/framework/boot/PageStates.h"
#include "game/framework/events/EventBus.h"
#include "game/framework/format/FormatUtility.h"
#include "game/framework/localization/LocalizationConfig.h"
#include "game/framework/localization/LocalizationHelper.h"
#include "game/framework/localization/UiUtilityText.h"
#include "game/messages/GameMessageManager.h"
#include "game/shop/BattlePassManager.h"
#include "game/shop/BattlePassPages.h"
#include "game/ui/framework/UIManager.h"


namespace AppLogic::UI {

using Nerith::Framework::EventBus;
using Nerith::Framework::Audio::AudioClipName;
using Nerith::Framework::Audio::AudioManager;
using Nerith::LightWeightUI::UIPageId;

namespace {
namespace ui = Nerith::Framework::UiUtility;
constexpr const char *kMainPage = "Assets/Diduzodiz/UI/Sprites/Addressable/MainPage/";

// May be null; SetData checks it before each use.
BattlePassManager *entryPass() { return PassPageServices::Installed().Pass; }
void entryShow(engine::GameObject *o, bool on) {
    if (o) o->setActive(on);
}
void entryText(engine::Text *t, const std::string &s) {
    if (t) t->setText(s);
}
// For example, "battlepass_entry_" and season 2 give the file battlepass_entry_2.png in the main
// page folder.
std::string entryArt(const char *name, int season) { return std::string(kMainPage) + name + std::to_string(season) + ".png"; }

// Whether a kept text was made of these values in the language and table now in use; if not, marks it made
// of them (the caller then fills the text).
bool keptFor(auto &kept, const std::array<double, 4> &of) {
    const std::string &language = Nerith::Framework::LocalizationHelper::CurrentLanguageCode();
    const void *source = Nerith::Framework::LocalizationStringConfig::TextSource();
    // The valid flag keeps a fresh record, whose values are all zero, from passing for a real one.
    // The source is compared by address, so a new text table counts as a change even in the same
    // language.
    if (kept.valid && kept.of == of && kept.source == source && kept.language == language) return true;
    // The record is marked before its text exists, so a caller that got false and did not fill the
    // text would be served the old one next time.
    kept.valid = true;
    kept.of = of;
    kept.source = source;
    kept.language = language;
    return false;
}
} // namespace

void BattlePassEntry::awake() {
    if (auto *b = button.get()) b->onClick.addListener({engine::DelegateKey{this, "passEntry.open"}, [this] { OnEntryBtnClick(); }});
    if (auto *b = _enterPickStarButton.get())
        b->onClick.addListener({engine::DelegateKey{this, "passEntry.star"}, [this] { PickStar(); }});
}

void BattlePassEntry::onEnable() {
    // An empty running flag equals neither true nor false, so the next update that gets that far
    // sets both labels again.
    shownLabels_ = {};
    auto &bus = EventBus::Global();
    // The event's content is ignored, which lets one handler serve all five event types: SetData
    // reads everything from the manager.
    auto refresh = [this](auto &) { SetData(false); };
    tokens_.push_back(bus.Subscribe<CurrBattlePassStateChangeEvent>(refresh));
    tokens_.push_back(bus.Subscribe<ClaimBattlePassRewardEvent>(refresh));
    tokens_.push_back(bus.Subscribe<GetBattlePassExpEvent>(refresh));
    tokens_.push_back(bus.Subscribe<CurrBattlePassLevelUp>(refresh));
    tokens_.push_back(bus.Subscribe<GlobalPlayerLevelChangeEvent>(refresh));
    // Catches up on events missed while disabled. It also gives _isShow its first value, without
    // which update would return at once.
    SetData(false);
}

void BattlePassEntry::onDisable() {
    // onEnable adds a new set of tokens each time, so the old ones must go here or each event
    // would refresh the entry several times.
    for (auto &t : tokens_) t.Dispose();
    tokens_.clear();
}

void BattlePassEntry::update() {
    // Both an empty flag and false stop here. A hidden entry therefore has no periodic refresh and
    // comes back through an event or onEnable.
    if (_isShow != true) return;
    // From 30 the counter takes 31 frames to reach -1 and the next frame refreshes, so the period
    // is 32 frames, about half a second at 60 frames per second.
    if (setDataCountDown < 0) {
        SetData(false);
        setDataCountDown = 30;
    } else {
        --setDataCountDown;
    }
    // The services live as long as the program: found once, not through a guarded static each frame.
    if (!services_) services_ = &PassPageServices::Installed();
    const auto &services = *services_;
    const bool running = services.boostRunning();
    // The time label is written each frame of the boost; a negative time leaves the last text
    // standing.
    if (running && services.BoostTimeLeft) {
        const double left = services.BoostTimeLeft();
        if (left >= 0) entryText(left_pickup_time.get(), FormatUtility::FormatTimeLocalize(left, "0"));
    }
    // Only this shows or hides the two labels: while the boost and the labels stay the same, they stand.
    engine::Text *pick = pick_txt.get(), *leftText = left_pickup_time.get();
    // The label pointers are compared too, so a replaced label gets its visibility set even if the
    // boost has not changed.
    if (shownLabels_.pick == pick && shownLabels_.left == leftText && shownLabels_.running == running) return;
    entryShow(pick ? &pick->gameObject() : nullptr, !running);
    entryShow(leftText ? &leftText->gameObject() : nullptr, running);
    shownLabels_ = {pick, leftText, running};
}

// Reads the manager only: the state moves by the manager's tick and the level hooks, never by this refresh.
void BattlePassEntry::SetData(bool forceHide) {
    ++refreshes_;
    // Leaves before the manager is touched; art and title stay as they were.
    if (!cfg::TableManager::Tables().TbGlobalSystemConfig().Data().BattlePassEnableBattlePassSystem || !entryPass()) {
        Hide();
        return;
    }
    BattlePassManager &manager = *entryPass();
    const int season = manager.CurrentId();
    const BattlePassState s = manager.GetCurrBattlePassState();
    const bool hidden = forceHide || s == BattlePassState::Uninitialized || s == BattlePassState::Locked;
    // The first season cools down towards the second: its entry shows what comes.
    const int entrySeason = !hidden && s == BattlePassState::Cooling && season == 1 ? 2 : season;
    // Art and title are set even when the entry is about to hide. While season 1 cools down only
    // this image moves ahead: it shows battlepass_entry_2 beside battlepass_auto_1 and the title
    // of season 1.
    SetSprite(entryImage.get(), "battlepass_entry_", entrySeason, entryArt_);
    SetSprite(autoImage.get(), "battlepass_auto_", season, autoArt_);
    entryText(titleName.get(), TitleText(season));
    if (hidden) {
        Hide();
        return;
    }
    Show();
    entryShow(ClaimableRewardAlert.get(), manager.HasRewardsToClaimForCurrentBattlePass());
    // The two upper panels exclude each other: exactly one of them is on after each refresh that
    // gets this far.
    entryShow(UpperPanel_DefaultPanel.get(), s != BattlePassState::Settlement);
    entryShow(UpperPanel_SettlementPanel.get(), s == BattlePassState::Settlement);
    entryShow(BottomBar.get(), s != BattlePassState::Preview);
    // Each panel is set once to what it shows: hiding all and showing one again would change the hierarchy at
    // every refresh, and the UI would lay itself out anew.
    enum class Bottom { None, Claimable, MaxLevel, Progress, Collected };
    // Stays None in Preview and Cooling, which turns all four bottom panels off.
    Bottom bottom = Bottom::None;
    // The order matters: a reward still to claim wins over the maximum level, so MaxLevel means
    // that nothing is left to claim.
    if (s == BattlePassState::Activation)
        bottom = manager.HasRewardsToClaimForCurrentBattlePass() ? Bottom::Claimable
                 : manager.IsCurrBattlePassMaxLevel()            ? Bottom::MaxLevel
                                                                 : Bottom::Progress;
    else if (s == BattlePassState::Settlement)
        bottom = Bottom::Collected;
    entryShow(BottomBar_ClaimableRewardExistAlertPanel.get(), bottom == Bottom::Claimable);
    entryShow(BottomBar_MaxLevelPanel.get(), bottom == Bottom::MaxLevel);
    entryShow(BottomBar_UpgradeProgressPanel.get(), bottom == Bottom::Progress);
    entryShow(BottomBar_RewardCollectedPanel.get(), bottom == Bottom::Collected);
    entryShow(cooling_txt ? &cooling_txt->gameObject() : nullptr, s == BattlePassState::Cooling);
    // Refers to the text inside timeLeft_, so it holds until TimeLeftText rebuilds it.
    const std::string &timeLeft = TimeLeftText(manager.GetCurrStateRemainingTime());
    auto *slider = BottomBar_ProgressSlider.get();
    switch (s) {
    case BattlePassState::Preview: {
        entryShow(pickup_root.get(), false);
        entryShow(UpperPanel_ActivationTimeLeft.get(), false);
        entryShow(UpperPanel_ScoreRequired.get(), true);
        const int level = cfg::TableManager::Tables().TbGlobalSystemConfig().Data().BattlePassStarDropUnlockLevel;
        entryText(UpperPanel_ScoreRequiredText.get(),
                ui::GetText("SeasonPass_Icon_Unlock", engine::textfmt::Arg(std::to_string(level))));
        break;
    }
    case BattlePassState::Activation:
        entryShow(pickup_root.get(), true);
        entryShow(UpperPanel_ScoreRequired.get(), false);
        entryShow(UpperPanel_ActivationTimeLeft.get(), true);
        entryText(UpperPanel_ActivationTimeLeftText.get(), timeLeft);
        if (bottom == Bottom::MaxLevel) {
            // Every reward of the last level is taken: the bar reads full.
            if (slider) slider->setValue(1);
        } else if (bottom == Bottom::Progress) {
            const int exp = manager.GetCurrBattlePassCurrExp(), need = manager.GetCurrBattlePassExpRequired();
            entryText(BottomBar_UpgradeProgressText.get(), std::to_string(exp) + "/" + std::to_string(need));
            // The casts keep the fraction: 30 of 120 gives 0.25, where integer division would give
            // 0. A requirement of 0 leaves the bar empty instead of dividing by it.
            if (slider) slider->setValue(need > 0 ? static_cast<float>(exp) / static_cast<float>(need) : 0.f);
        }
        break;
    case BattlePassState::Settlement:
        entryShow(pickup_root.get(), false);
        entryText(UpperPanel_ActivationTimeLeftText.get(), timeLeft);
        // The bar reads full here whatever experience was reached.
        if (slider) slider->setValue(1);
        break;
    case BattlePassState::Cooling:
        entryText(UpperPanel_ActivationTimeLeftText.get(), timeLeft);
        break;
    // Uninitialized and Locked never get here, as they count as hidden and returned above.
    default: break;
    }
}

// The time left is formatted again only when what it shows changes (the days and hours of a season change
// hourly), not at each refresh.
const std::string &BattlePassEntry::TimeLeftText(double remaining) {
    const FormatUtility::TimeShown t = FormatUtility::SplitTime(remaining);
    // The key must hold each part the shown time depends on; a part left out would freeze the
    // label when only that part changes.
    if (!keptFor(timeLeft_, {double(t.largest), t.count, t.next, t.alone ? 1.0 : 0.0}))
        timeLeft_.text = FormatUtility::FormatTimeLocalize(remaining, "0");
    return timeLeft_.text;
}

const std::string &BattlePassEntry::TitleText(int season) {
    // The season alone makes the key, and the other three slots stay zero. The title has its own
    // record, so it cannot be mistaken for a time.
    if (!keptFor(title_, {double(season), 0, 0, 0})) title_.text = ui::GetText(BattlePassSeasonTitleKey(season));
    return title_.text;
}

// The art is looked up by address only when it changes, and the address made only then: the entry refreshes
// twice a second.
void BattlePassEntry::SetSprite(engine::Image *img, const char *name, int season, ShownArt &shown) {
    if (!img) return;
    // Comparing with the image's present sprite notices when something else has changed it. A
    // lookup that found nothing leaves a null sprite, so it is tried again at the next refresh.
    if (shown.sprite && img->sprite.get() == shown.sprite && shown.name == name && shown.season == season) return;
    img->sprite = Nerith::Framework::GameAssetHelper::FindAsset<engine::Sprite>(entryArt(name, season)).get();
    // The view does not copy the characters, so the name must outlive this entry; SetData passes
    // literals.
    shown.name = name;
    shown.season = season;
    shown.sprite = img->sprite.get();
}

void BattlePassEntry::Show() {
    // Only the flag changes: the entry's own object is not switched on here, nor off in Hide.
    if (_isShow != true) _isShow = true;
}

void BattlePassEntry::Hide() {
    // An empty flag is not equal to false, so the first Hide still runs and turns the pickup root
    // off.
    if (_isShow == false) return;
    _isShow = false;
    entryShow(pickup_root.get(), false);
}

void BattlePassEntry::OnEntryBtnClick() {
    AudioManager::PlaySound(AudioClipName::sfx_ui_common_click);
    if (auto *states = NxGame::GameApp::PageStates()) states->OpenPage(static_cast<int>(UIPageId::BattlePassPage));
    else if (auto *uim = Nerith::LightWeightUI::UIManager::Instance()) uim->OpenPage(UIPageId::BattlePassPage, true);
}

void BattlePassEntry::PickStar() {
    AudioManager::PlaySound(AudioClipName::sfx_ui_common_click);
    // Checked after the sound, so a tap during a running boost clicks but opens nothing.
    if (PassPageServices::Installed().boostRunning()) return;
    // The boost starts from the page's callback, not from the tap. The callback holds a bare
    // pointer, so the entry must still exist when it runs.
    GameMessageManager::OpenCommonPopAdPage(ui::GetText("Season_Pass_Title_Auto"), ui::GetText("Season_Pass_Desc_Auto"),
                                            [this] { StartStarBuff(); });
}

void BattlePassEntry::StartStarBuff() {
    // The trigger is optional; while none is installed, nothing starts.
    if (auto &trigger = PassPageServices::Installed().TriggerBoost) trigger();
}

void BattlePassEntry::describe(engine::data::Describe<BattlePassEntry> &d) {
    using T = BattlePassEntry;
    d.base<engine::Behaviour>()
        .field("button", &T::button).field("_enterPickStarButton", &T::_enterPickStarButton)
        .field("entryImage", &T::entryImage).field("autoImage", &T::autoImage).field("titleName", &T::titleName)
        .field("UpperPanel_ScoreRequiredText", &T::UpperPanel_ScoreRequiredText)
        .field("UpperPanel_ActivationTimeLeftText", &T::UpperPanel_ActivationTimeLeftText)
        .field("BottomBar_UpgradeProgressText", &T::BottomBar_UpgradeProgressText).field("pick_txt", &T::pick_txt)
        .field("left_pickup_time", &T::left_pickup_time).field("cooling_txt", &T::cooling_txt)
        .field("ClaimableRewardAlert", &T::ClaimableRewardAlert)
        .field("UpperPanel_DefaultPanel", &T::UpperPanel_DefaultPanel)
        .field("UpperPanel_SettlementPanel", &T::UpperPanel_SettlementPanel)
        .field("UpperPanel_ScoreRequired", &T::UpperPanel_ScoreRequired)
        .field("UpperPanel_ActivationTimeLeft", &T::UpperPanel_ActivationTimeLeft).field("BottomBar", &T::BottomBar)
        .field("BottomBar_ClaimableRewardExistAlertPanel", &T::BottomBar_ClaimableRewardExistAlertPanel)
        .field("BottomBar_MaxLevelPanel", &T::BottomBar_MaxLevelPanel)
        .field("BottomBar_UpgradeProgressPanel", &T::BottomBar_UpgradeProgressPanel)
        .field("BottomBar_RewardCollectedPanel", &T::BottomBar_RewardCollectedPanel).field("pickup_root", &T::pickup_root)
        .field("BottomBar_ProgressSlider", &T::BottomBar_ProgressSlider);
}

} // namespace AppLogic::UI
