/*
 * Runs the settings screen and its cells. A cell turns clicks into a callback handed over through
 * Init and draws its own look, while the page's callbacks change the audio, performance or
 * language setting. Before each opening the page pushes the stored settings back into the cells
 * through RefreshData, so the looks follow the settings again. References taken from the template
 * are tested before use, so a missing part drops its own feature and the rest still runs. The
 * language entries are built in OnCreate; later only their highlights change.
 */
#include "game/platform/settings/SettingPage.h"

#include "game/platform/settings/SettingsPageHelpers.h"
#include "game/platform/settings/ButtonWiring.h"

#include "game/framework/audio/AudioManager.h"
#include "game/framework/boot/PageStates.h"
#include "game/framework/localization/LocalizationConfig.h"
#include "game/framework/localization/LocalizationHelper.h"
#include "game/framework/performance/PerformanceManager.h"
#include "game/platform/SdkAdManager.h"
#include "game/platform/SdkAppManager.h"
#include "game/ui/framework/UIManager.h"
#include "game/ui/widgets/LocalizationTMP.h"

#include "engine/anim/scene/Shortcuts.h"
#include "engine/anim/scene/UiShortcuts.h"
#include "engine/core/App.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"

namespace AppLogic {

using Nerith::Framework::LocalizationConfig;
using Nerith::Framework::LocalizationHelper;
using Nerith::Framework::PerformanceManager;
using Nerith::Framework::Audio::AudioManager;
using Nerith::LightWeightUI::UIManager;
using Nerith::LightWeightUI::UIPageId;


// --- OptionSwitch2Cell ------------------------------------------------------------------------------------

void OptionSwitch2Cell::awake() {
    if (auto *b = _btnSwitch.get())
        b->onClick.addListener([this] { OnClick(); });
    _isOn = true;
    if (auto *g = BgGreen.get())
        g->alpha = 0;
    // Both kept paused for reuse: a refresh restarts one of them.
    auto build = [this](float x, float alpha) {
        auto s = engine::tw::sequence();
        // The move and the fade share one length and a linear ease, so the green fills in step
        // with the knob.
        if (auto *knob = ImgMuteIcon.get())
            s.append(engine::tw::localMoveX(*knob, x, kSeconds).ease(engine::Ease::Linear));
        if (auto *g = BgGreen.get())
            s.join(engine::tw::fade(*g, alpha, kSeconds).ease(engine::Ease::Linear));
        // autoKill(false) keeps a finished sequence alive, which the repeated restarts in
        // RefreshOptionState depend on.
        s.target(engine::Ref<engine::Object>(this)).autoKill(false);
        s.pause();
        return s;
    };
    // Turning on ends with the knob at 60.8 and the green at full alpha; turning off ends at -1.2
    // with the green at 0.
    sequence_turnOn = build(kOnX, 1);
    sequence_turnOff = build(kOffX, 0);
}

// Both sequences drive the same knob and the same green, so both are stopped before one restarts;
// otherwise a quick second click would leave them pulling against each other. _isOn changes at
// once rather than when the animation ends, so the next click flips from the new value.
void OptionSwitch2Cell::RefreshOptionState(bool isOn, bool isImmediate) {
    (void)isImmediate;
    sequence_turnOn.pause();
    sequence_turnOff.pause();
    (isOn ? sequence_turnOn : sequence_turnOff).restart();
    _isOn = isOn;
}

// The look changes first, then the action runs. The action receives no value, so the owner works
// out the new setting itself: with _isOn true, a click animates to off, sets _isOn to false and
// then calls the action.
void OptionSwitch2Cell::OnClick() {
    RefreshOptionState(!_isOn, false);
    if (_btnAction)
        _btnAction();
}

// --- OptionSwitch3Cell ------------------------------------------------------------------------------------

void OptionSwitch3Cell::describe(engine::data::Describe<OptionSwitch3Cell> &d) {
    using T = OptionSwitch3Cell;
    d.base<engine::Behaviour>()
        .field("_btn_0", &T::_btn_0)
        .field("_btn_1", &T::_btn_1)
        .field("_btn_2", &T::_btn_2)
        .field("_imgHighLightBg_0", &T::_imgHighLightBg_0)
        .field("_imgHighLightBg_1", &T::_imgHighLightBg_1)
        .field("_imgHighLightBg_2", &T::_imgHighLightBg_2)
        .field("_imgBtnIcom_0", &T::_imgBtnIcom_0)
        .field("_imgBtnIcom_1", &T::_imgBtnIcom_1)
        .field("_imgBtnIcom_2", &T::_imgBtnIcom_2)
        .field("_textBtn_0", &T::_textBtn_0)
        .field("_textBtn_1", &T::_textBtn_1)
        .field("_textBtn_2", &T::_textBtn_2)
        .field("_unSelectColor", &T::_unSelectColor);
}

void OptionSwitch3Cell::awake() {
    engine::Ref<engine::Button> *btns[3] = {&_btn_0, &_btn_1, &_btn_2};
    // The index is captured by value, so each button keeps its own number after the loop has moved
    // on.
    for (int i = 0; i < 3; ++i)
        if (auto *b = btns[i]->get())
            b->onClick.addListener([this, i] { OnClick(i); });
}

void OptionSwitch3Cell::Init(bool isImgSwitch, std::function<void()> btn0, std::function<void()> btn1,
                             std::function<void()> btn2) {
    for (auto *icon : {&_imgBtnIcom_0, &_imgBtnIcom_1, &_imgBtnIcom_2})
        show(*icon, isImgSwitch);
    for (auto *label : {&_textBtn_0, &_textBtn_1, &_textBtn_2})
        show(*label, !isImgSwitch);
    // Stored by button position, so btn1 answers a click on index 1. An empty function is allowed:
    // OnClick skips it and still moves the highlight.
    _actions[0] = std::move(btn0);
    _actions[1] = std::move(btn1);
    _actions[2] = std::move(btn2);
}

// Takes the chosen look off all three buttons. It has to run before Highlight, which adds the look
// to one button and removes it from none.
void OptionSwitch3Cell::ClearHighlights() {
    engine::Ref<engine::GameObject> *icons[3] = {&_imgBtnIcom_0, &_imgBtnIcom_1, &_imgBtnIcom_2};
    engine::Ref<engine::GameObject> *bgs[3] = {&_imgHighLightBg_0, &_imgHighLightBg_1, &_imgHighLightBg_2};
    engine::Ref<engine::Text> *labels[3] = {&_textBtn_0, &_textBtn_1, &_textBtn_2};
    for (int i = 0; i < 3; ++i) {
        show(*icons[i], true);
        if (auto *t = labels[i]->get())
            t->color = _unSelectColor;
        show(*bgs[i], false);
    }
}

void OptionSwitch3Cell::Highlight(int index) {
    engine::Ref<engine::GameObject> *icons[3] = {&_imgBtnIcom_0, &_imgBtnIcom_1, &_imgBtnIcom_2};
    engine::Ref<engine::GameObject> *bgs[3] = {&_imgHighLightBg_0, &_imgHighLightBg_1, &_imgHighLightBg_2};
    engine::Ref<engine::Text> *labels[3] = {&_textBtn_0, &_textBtn_1, &_textBtn_2};
    // Checked before the arrays are indexed. Since RefreshOptionState has already cleared the old
    // highlight, an index such as 3 or -1 leaves no button chosen.
    if (index < 0 || index > 2)
        return;
    if (auto *t = labels[index]->get())
        t->color = engine::Color{1, 1, 1, 1};
    show(*bgs[index], true);
    show(*icons[index], false);
}

// Reads the choice back from the background objects, because the cell stores no index. The first
// active background wins, and a missing one counts as not highlighted.
int OptionSwitch3Cell::HighlightedIndex() const {
    const engine::Ref<engine::GameObject> *bgs[3] = {&_imgHighLightBg_0, &_imgHighLightBg_1, &_imgHighLightBg_2};
    for (int i = 0; i < 3; ++i)
        if (auto *g = bgs[i]->get(); g && g->activeSelf())
            return i;
    return -1;
}

void OptionSwitch3Cell::RefreshOptionState(int index) {
    ClearHighlights();
    Highlight(index);
}

// The old highlight goes first, then the action runs, and the clicked button is highlighted last.
// The index comes from the loop in awake, so it fits _actions. The highlight follows the click and
// not the stored setting; RefreshOptionState is the way to show the setting.
void OptionSwitch3Cell::OnClick(int index) {
    ClearHighlights();
    if (_actions[index])
        _actions[index]();
    Highlight(index);
}

// --- LanguageBtn ------------------------------------------------------------------------------------------

void LanguageBtn::describe(engine::data::Describe<LanguageBtn> &d) {
    d.base<engine::Behaviour>()
        .field("_localNormal", &LanguageBtn::_localNormal)
        .field("_localSelect", &LanguageBtn::_localSelect)
        .field("_objHighLight", &LanguageBtn::_objHighLight)
        .field("_btn", &LanguageBtn::_btn);
}

void LanguageBtn::awake() {
    if (auto *b = _btn.get())
        b->onClick.addListener([this] { OnClick(); });
}

// Leaves the entry unselected, so the page must call Init before it marks the current language
// with SetSelectState.
void LanguageBtn::Init(const std::string &language, std::function<void(const std::string &)> onClick) {
    language_ = language;
    _onClick = std::move(onClick);
    // Every entry names its language in that language.
    for (auto *l : {_localNormal.get(), _localSelect.get()}) {
        if (!l)
            continue;
        // Both fields are set before UpdateLocalization, so that the refresh already finds the
        // forced language.
        l->IsForceUseLanguage = true;
        l->ForceUseLanguage = language;
        l->UpdateLocalization();
    }
    SetSelectState(false);
}

void LanguageBtn::SetSelectState(bool selected) { show(_objHighLight, selected); }

// The highlight object is the only record of the selection, so an entry without one always reports
// false.
bool LanguageBtn::IsSelected() const {
    auto *g = _objHighLight.get();
    return g && g->activeSelf();
}

// The callback runs before the highlight because the page's OnLanguageChosen clears the highlight
// of each entry, this one included. In the other order the clicked entry would end up unmarked.
void LanguageBtn::OnClick() {
    const auto *select = _localSelect.get();
    // Init gives the label and language_ the same name, so an entry without a selected label still
    // reports the right language.
    const std::string language = select ? select->ForceUseLanguage : language_;
    if (_onClick)
        _onClick(language);
    SetSelectState(true);
}

// --- OptionSingleCell -------------------------------------------------------------------------------------

void OptionSingleCell::awake() {
    if (auto *b = _btn.get())
        b->onClick.addListener([this] {
            // Tested at click time, so Init may come before or after awake, and a button without
            // an action does nothing.
            if (_btnAction)
                _btnAction();
        });
}

// --- SettingPage ------------------------------------------------------------------------------------------

void SettingPage::describe(engine::data::Describe<SettingPage> &d) {
    using T = SettingPage;
    d.base<Nerith::LightWeightUI::UIPage>()
        .field("_btnClose", &T::_btnClose)
        .field("_btnClose2", &T::_btnClose2)
        .field("_optionMusic", &T::_optionMusic)
        .field("_optionSounds", &T::_optionSounds)
        .field("_optionPerformance", &T::_optionPerformance)
        .field("_btnAccount", &T::_btnAccount)
        .field("_btnService", &T::_btnService)
        .field("_btnPrivacy", &T::_btnPrivacy)
        .field("_btnConsentRevocation", &T::_btnConsentRevocation)
        .field("_txtVersion", &T::_txtVersion)
        .field("_btnLanguage", &T::_btnLanguage)
        .field("_objLanguagePanel", &T::_objLanguagePanel)
        .field("_transLanguageBtns", &T::_transLanguageBtns)
        .field("_btnCloseLanguage", &T::_btnCloseLanguage)
        .field("_languageBtnTemplate", &T::_languageBtnTemplate);
}

// Adds the click listeners and builds the language entries. A second run would add both again, so
// anything that can change between openings belongs in OnOpenBefore.
void SettingPage::OnCreate() {
    UIPage::OnCreate();
    wire(_btnClose, [this] { Close(); });
    wire(_btnClose2, [this] { Close(); });
    wire(_btnAccount, [] {
        if (auto *ui = UIManager::Instance())
            ui->OpenPage(UIPageId::AccountPage, true, false);
    });
    wire(_btnService, [] { SdkAppManager::ShowUserProtocol(); });
    wire(_btnPrivacy, [] { SdkAppManager::ShowPrivacyPolicy(); });
    wire(_btnConsentRevocation, [this] {
        SdkAdManager::RevocationGoogleUMP();
        Close();
    });
    wire(_btnLanguage, [this] { OnLanguageClick(); });
    wire(_btnCloseLanguage, [this] { SetLanguagePanel(false); });
    // The setting flips from its own value, not from the switch's look.
    if (auto *c = _optionMusic.get())
        c->Init([] { AudioManager::SetIsBgmEnabled(!AudioManager::IsBgmEnabled()); });
    if (auto *c = _optionSounds.get())
        c->Init([] { AudioManager::SetIsSoundEnabled(!AudioManager::IsSoundEnabled()); });
    // The leading false picks text labels over icons. RefreshData highlights by
    // CurrQualityLevelIndex, so the order of these actions must match the level numbers 0, 1 and
    // 2.
    if (auto *c = _optionPerformance.get())
        c->Init(
            false, [] { PerformanceManager::SetQualityLevel(0, true); },
            [] { PerformanceManager::SetQualityLevel(1, true); }, [] { PerformanceManager::SetQualityLevel(2, true); });

    auto *parent = _transLanguageBtns.get();
    auto *tmpl = _languageBtnTemplate.get();
    // Without a parent or a template there is no language list, but the buttons above are already
    // wired and keep working.
    if (!parent || !tmpl)
        return;
    // The template is switched off so that it does not appear as an entry itself; each copy is
    // switched on separately.
    tmpl->setActive(false);
    const std::string &current = LocalizationHelper::CurrentLanguage().name;
    for (const auto &culture : LocalizationConfig::Instance()->EnableLanguageInfos()) {
        engine::GameObject *entry = engine::world().instantiate(*tmpl, parent);
        entry->setActive(true);
        auto *btn = entry->getComponent<LanguageBtn>();
        if (!btn)
            continue;
        btn->Init(culture.name, [this](const std::string &language) { OnLanguageChosen(language); });
        btn->SetSelectState(culture.name == current);
        // Kept in the order of EnableLanguageInfos, because OnLanguageClick finds an entry by its
        // position in that list.
        languageBtns_.push_back(btn);
    }
}

// The settings may have changed since the last opening, so the cells are redrawn here, and the
// language panel is shut so that the page starts on its main view.
void SettingPage::OnOpenBefore() {
    UIPage::OnOpenBefore();
    if (auto *t = _txtVersion.get())
        t->text = "v" + engine::app::version();
    RefreshData();
    SetLanguagePanel(false);
    // Asked at each opening instead of being remembered from OnCreate.
    show(_btnConsentRevocation, SdkAdManager::NeedShowRevocation());
}

void SettingPage::OnCloseBefore() {
    UIPage::OnCloseBefore();
    SetLanguagePanel(false);
}

// Works one way, from the settings to the cells: RefreshOptionState runs no action, so nothing is
// written back. The two switches replay their animation even when the value is unchanged.
void SettingPage::RefreshData() {
    if (auto *c = _optionMusic.get())
        c->RefreshOptionState(AudioManager::IsBgmEnabled(), false);
    if (auto *c = _optionSounds.get())
        c->RefreshOptionState(AudioManager::IsSoundEnabled(), false);
    if (auto *c = _optionPerformance.get())
        c->RefreshOptionState(PerformanceManager::CurrQualityLevelIndex());
}

// Back steps out one level at a time: the first press closes an open language panel and keeps the
// page, the next closes the page. The page does this work itself, so the result is false in both
// cases.
bool SettingPage::OnMobileNativeBackEvent() {
    auto *panel = _objLanguagePanel.get();
    if (panel && panel->activeSelf())
        SetLanguagePanel(false);
    else
        Close();
    return false;
}

// The page states get the request when they exist, and UIManager only when they do not, so the
// page is closed by one route and not by both. With neither present, only the language panel
// closes.
void SettingPage::Close() {
    SetLanguagePanel(false);
    const int id = static_cast<int>(UIPageId::SettingPage);
    if (auto *states = NxGame::GameApp::PageStates())
        states->ClosePage(id, true);
    else if (auto *ui = UIManager::Instance())
        ui->ClosePage(UIPageId::SettingPage, true);
}

void SettingPage::SetLanguagePanel(bool shown) { show(_objLanguagePanel, shown); }

// Sets the highlights afresh each time the panel opens, so a language changed elsewhere is marked
// correctly.
void SettingPage::OnLanguageClick() {
    for (auto *b : languageBtns_)
        b->SetSelectState(false);
    const auto &enabled = LocalizationConfig::Instance()->EnableLanguageInfos();
    const std::string &code = LocalizationHelper::CurrentLanguageCode();
    // Position i here is the same entry in languageBtns_, which holds as long as each copy of the
    // template had a LanguageBtn. The size check covers the empty list left by a missing template
    // or parent.
    for (std::size_t i = 0; i < enabled.size(); ++i)
        if (enabled[i].name == code && i < languageBtns_.size())
            languageBtns_[i]->SetSelectState(true);
    _currSelectedLanguage = code;
    SetLanguagePanel(true);
}

// Called by the clicked entry, which highlights itself once this returns. The panel stays open. If
// no culture matches the name, the game's language is left alone, although _currSelectedLanguage
// already holds the new name.
void SettingPage::OnLanguageChosen(const std::string &language) {
    for (auto *b : languageBtns_)
        b->SetSelectState(false);
    _currSelectedLanguage = language;
    if (auto culture = engine::culture::get(language))
        LocalizationHelper::SetCurrentLanguage(*culture);
}

} // namespace AppLogic
