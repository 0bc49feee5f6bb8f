#pragma once
// The account page (800): the user id with its copy button, the last upload with a manual upload, the
// binding panes and the road to deletion; and the four deletion pages (801 to 804) that stand between the
// player and the loss of the cloud save and every local save.
#include "game/framework/events/Event.h"
#include "game/ui/framework/UIPage.h"

#include "engine/async/Routine.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

#include <string>

namespace NxGame::UI {
class ActiveButtonItem;
}

namespace AppLogic {

class AccountPage final : public Nerith::LightWeightUI::UIPage {
public:
    engine::Ref<engine::Button> btnClose, btnCopyUid, btnUpload, btnLoginGoogle, btnLoginApple, btnDelete;
    engine::Ref<engine::Text> txtUid, txtLastUpload;
    engine::Ref<engine::GameObject> paneBeforeBind, paneAfterBind, googleBind, appleBind;

    void OnCreate() override;
    void OnOpenBefore() override;
    void OnCloseBefore() override;
    bool OnMobileNativeBackEvent() override;
    void RefreshLastUpload();
    void RefreshLoginInfo();
    // While open only: a closed page hears neither event.
    bool IsListening() const { return _loginThirdBindToken.IsValid(); }

    static void describe(engine::data::Describe<AccountPage> &d);

private:
    engine::Routine CheckCloudSave();
    void OnChoice();
    Nerith::Framework::SubscriptionToken _loginThirdBindToken, _uploadCloudSaveSuccessToken;
};

// Shared by the four: the close button, a back key that does nothing, the click of every confirm.
class AccountDeletePageBase : public Nerith::LightWeightUI::UIPage {
public:
    engine::Ref<engine::Button> btnClose, btnConfirm;
    engine::Ref<NxGame::UI::ActiveButtonItem> activeButtonItemConfirm;

    void OnCreate() override;
    bool OnMobileNativeBackEvent() override { return false; }
    // Whether confirm can be pressed now.
    bool IsConfirmActive() const { return confirmActive_; }

    static void describe(engine::data::Describe<AccountDeletePageBase> &d);

protected:
    void SetConfirmActive(bool active);
    virtual void OnConfirm() = 0;

private:
    bool confirmActive_ = true;
};

// A five-second countdown on the confirm label.
class AccountDeletePage1 final : public AccountDeletePageBase {
public:
    static constexpr float kCountdown = 4.99f;
    engine::Ref<engine::Text> txtConfirm, txtDiamond, txtCash;
    void OnOpenBefore() override;
    void update() override;
    static void describe(engine::data::Describe<AccountDeletePage1> &d);

protected:
    void OnConfirm() override;

private:
    void ShowSecond(const std::string &arg);
    float _timer = 0;
    int _second = 0;
};

// A box to tick.
class AccountDeletePage2 final : public AccountDeletePageBase {
public:
    engine::Ref<engine::Button> btnCheck;
    engine::Ref<engine::GameObject> imageCheck;
    engine::Ref<engine::RectTransform> contentRect;
    void OnCreate() override;
    void OnOpenBefore() override;
    bool IsCheck() const { return _isCheck; }
    static void describe(engine::data::Describe<AccountDeletePage2> &d);

protected:
    void OnConfirm() override;

private:
    void Show();
    bool _isCheck = false;
};

// The word to type.
class AccountDeletePage3 final : public AccountDeletePageBase {
public:
    engine::Ref<engine::InputField> inputField;
    engine::Ref<engine::GameObject> txtError;
    void OnCreate() override;
    void OnOpenBefore() override;
    static void describe(engine::data::Describe<AccountDeletePage3> &d);

protected:
    void OnConfirm() override;

private:
    void OnInputChanged(const std::string &text);
    std::string _strConfirm = "Confirm";
};

// The last word: the deletion itself.
class AccountDeletePage4 final : public AccountDeletePageBase {
public:
    static void describe(engine::data::Describe<AccountDeletePage4> &d) { d.base<AccountDeletePageBase>(); }

protected:
    void OnConfirm() override;
};

} // namespace AppLogic
