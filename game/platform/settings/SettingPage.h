/*
 * Declares the settings page and the reusable cells it drives. The cells know nothing of audio,
 * quality or localization settings: the page gives them actions through Init, and they call back
 * on a click. Their public references are bound by name through describe, so a renamed field must
 * keep matching its string there. In the switch cells Init stores the action and
 * RefreshOptionState changes only the look, which lets the page redraw them without triggering a
 * setting.
 */
#pragma once
// The settings screen (page 7): music and sound switches, the three performance levels, the account page,
// the two links, consent revocation, the version and the language panel; and the small cells it is made of.
#include "game/ui/framework/UIPage.h"

#include "engine/anim/Tween.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

#include <functional>
#include <string>
#include <vector>

namespace engine {
// Forward declarations are enough for the Ref members below; code that uses the objects includes
// the full headers.
class CanvasGroup;
class Image;
} // namespace engine
namespace Nerith::Framework::Widgets {
class LocalizationTMP;
}

namespace AppLogic {

// An on/off switch whose knob slides and whose green fills in.
class OptionSwitch2Cell : public engine::Behaviour {
public:
    // The knob's local x at each end and the length of the slide, 62 units in 0.24 seconds.
    static constexpr float kOnX = 60.8f, kOffX = -1.2f, kSeconds = 0.24f;
    engine::Ref<engine::Button> _btnSwitch;
    engine::Ref<engine::Transform> ImgMuteIcon;
    engine::Ref<engine::CanvasGroup> BgGreen;

    // Replaces any earlier action, so a switch has one action at a time.
    void Init(std::function<void()> action) { _btnAction = std::move(action); }
    // Animates to the look; isImmediate changes nothing.
    void RefreshOptionState(bool isOn, bool isImmediate);
    // The state last asked for, which may be ahead of the knob while it is still sliding.
    bool IsOn() const { return _isOn; }

    void awake() override;
    static void describe(engine::data::Describe<OptionSwitch2Cell> &d) {
        d.base<engine::Behaviour>()
            .field("_btnSwitch", &OptionSwitch2Cell::_btnSwitch)
            .field("ImgMuteIcon", &OptionSwitch2Cell::ImgMuteIcon)
            .field("BgGreen", &OptionSwitch2Cell::BgGreen);
    }

private:
    void OnClick();
    // Built in awake from the references above, so those must be bound by then and awake must run
    // before the first refresh.
    engine::Sequence sequence_turnOn, sequence_turnOff;
    std::function<void()> _btnAction;
    bool _isOn = true;
};

// A choice of three; the chosen one is highlighted.
class OptionSwitch3Cell : public engine::Behaviour {
public:
    engine::Ref<engine::Button> _btn_0, _btn_1, _btn_2;
    engine::Ref<engine::GameObject> _imgHighLightBg_0, _imgHighLightBg_1, _imgHighLightBg_2;
    engine::Ref<engine::GameObject> _imgBtnIcom_0, _imgBtnIcom_1, _imgBtnIcom_2;
    engine::Ref<engine::Text> _textBtn_0, _textBtn_1, _textBtn_2;
    // Text colour of the buttons not chosen; the chosen one turns white.
    engine::Color _unSelectColor{0.45f, 0.45f, 0.5f, 1};

    void Init(bool isImgSwitch, std::function<void()> btn0, std::function<void()> btn1, std::function<void()> btn2);
    void RefreshOptionState(int index);
    // The highlighted button, or -1.
    int HighlightedIndex() const;

    void awake() override;
    static void describe(engine::data::Describe<OptionSwitch3Cell> &d);

private:
    void ClearHighlights();
    void Highlight(int index);
    void OnClick(int index);
    // Indexed by button, 0 to 2; an empty entry is skipped on a click.
    std::function<void()> _actions[3];
};

// One entry of the language panel, naming its language in that language.
class LanguageBtn : public engine::Behaviour {
public:
    // Two labels for the same language name; Init forces both to the entry's own language.
    engine::Ref<Nerith::Framework::Widgets::LocalizationTMP> _localNormal, _localSelect;
    engine::Ref<engine::GameObject> _objHighLight;
    engine::Ref<engine::Button> _btn;

    void Init(const std::string &language, std::function<void(const std::string &)> onClick);
    // Changes the highlight of this entry alone. Keeping a single entry selected is the page's
    // job, which clears the others first.
    void SetSelectState(bool selected);
    bool IsSelected() const;
    const std::string &Language() const { return language_; }

    void awake() override;
    static void describe(engine::data::Describe<LanguageBtn> &d);

private:
    void OnClick();
    std::string language_;
    std::function<void(const std::string &)> _onClick;
};

// A single button; no page uses it yet.
class OptionSingleCell : public engine::Behaviour {
public:
    engine::Ref<engine::Button> _btn;
    void Init(std::function<void()> action) { _btnAction = std::move(action); }
    void awake() override;
    static void describe(engine::data::Describe<OptionSingleCell> &d) {
        d.base<engine::Behaviour>().field("_btn", &OptionSingleCell::_btn);
    }

private:
    std::function<void()> _btnAction;
};

// Owns the flow between the cells and the game's settings. OnCreate wires the controls,
// OnOpenBefore brings their looks up to date, and every way out goes through Close.
class SettingPage final : public Nerith::LightWeightUI::UIPage {
public:
    engine::Ref<engine::Button> _btnClose, _btnClose2;
    engine::Ref<OptionSwitch2Cell> _optionMusic, _optionSounds;
    engine::Ref<OptionSwitch3Cell> _optionPerformance;
    engine::Ref<engine::Button> _btnAccount, _btnService, _btnPrivacy, _btnConsentRevocation;
    engine::Ref<engine::Text> _txtVersion;
    engine::Ref<engine::Button> _btnLanguage;
    engine::Ref<engine::GameObject> _objLanguagePanel;
    engine::Ref<engine::Transform> _transLanguageBtns;
    engine::Ref<engine::Button> _btnCloseLanguage;
    // The pattern for the language entries: OnCreate hides it and places one copy per enabled
    // language under _transLanguageBtns.
    engine::Ref<engine::GameObject> _languageBtnTemplate;

    void OnCreate() override;
    void OnOpenBefore() override;
    void OnCloseBefore() override;
    bool OnMobileNativeBackEvent() override;
    // Redraws the three option cells from the current settings; it can be called again at any time
    // after their awake.
    void RefreshData();
    const std::vector<LanguageBtn *> &LanguageBtns() const { return languageBtns_; }
    const std::string &CurrSelectedLanguage() const { return _currSelectedLanguage; }

    static void describe(engine::data::Describe<SettingPage> &d);

private:
    void Close();
    void OnLanguageClick();
    void OnLanguageChosen(const std::string &language);
    void SetLanguagePanel(bool shown);
    // Plain pointers that own nothing: the entries live under _transLanguageBtns and must stay
    // there while the page uses them.
    std::vector<LanguageBtn *> languageBtns_;
    // Empty until the language panel first opens; then the current language, and after a click the
    // chosen one.
    std::string _currSelectedLanguage;
};

} // namespace AppLogic
