#pragma once
// The pages that ask the player something or make them wait: the message dialog, the operation page, the
// platform layer's failure pop-up and the waiting page. They open and close through the page manager and
// leave the UI state alone.
#include "game/messages/MessagePages.h"
#include "game/ui/framework/UIPage.h"

#include <functional>
#include <optional>
#include <string>

namespace engine {
class Button;
class GameObject;
class Text;
class Transform;
namespace data {
template <class T> class Describe;
class TypeRegistry;
} // namespace data
} // namespace engine

namespace AppLogic {

// MessageDialogPage (81).
class MessageDialogPage final : public Nerith::LightWeightUI::UIPage, public IMessageDialogPage {
public:
    engine::GameObject *TitleIconCheckMark();
    engine::GameObject *TitleTextExclamationMark();
    engine::Text *TitleText();
    engine::Text *ContentText();
    engine::Button *ConfirmButton();
    engine::Button *CancelButton();
    engine::Text *ConfirmText();
    engine::Text *CancelText();

    // Replaces a stored info without running its actions.
    void Init(const Info &info) override;
    // One line is centred, more are aligned left.
    void UpdateTextAlignment() override;
    void OnConfirmClick();
    void OnCancelClick();
    bool HasInfo() const { return _info.has_value(); }

    void OnCreate() override;
    void OnOpenBefore() override;
    void OnCloseBefore() override;
    // The back key cancels.
    bool OnMobileNativeBackEvent() override;
    static void describe(engine::data::Describe<MessageDialogPage> &d);

private:
    void Close();
    std::optional<Info> _info;
    engine::Ref<engine::GameObject> checkMark_, exclamationMark_;
    engine::Ref<engine::Text> title_, content_, confirmText_, cancelText_;
    engine::Ref<engine::Button> confirm_, cancel_;
};

// OperationPopPage (52): a title, a description, cancel and confirm.
class OperationPopPage final : public Nerith::LightWeightUI::UIPage, public IOperationPage {
public:
    void SetTitle(const std::string &text) override;
    void SetDesc(const std::string &text) override;
    // An empty callback clears the earlier one.
    void SetConfirmCallback(std::function<void()> onConfirm) override;
    void OnCancelButtonClick();
    void OnConfirmButtonClick();

    void OnCreate() override;
    // The back key goes on to the page below.
    bool OnMobileNativeBackEvent() override { return true; }
    static void describe(engine::data::Describe<OperationPopPage> &d);

private:
    std::function<void()> _onConfirmCallback;
    engine::Ref<engine::Text> title_, desc_;
    engine::Ref<engine::Button> cancel_, confirm_;
};

// SDKOperationPopPage (53): the platform layer's failure pop-up with a retry and an end button.
class SDKOperationPopPage final : public Nerith::LightWeightUI::UIPage {
public:
    std::function<void()> _onConfirmCallback, _onCancelCallback;

    void SetTitle(const std::string &text);
    void SetDesc(const std::string &text);
    void SetErrDesc(const std::string &text);
    // Empty texts show the localised "SDK_Button_Retry" and "SDK_Button_End".
    void SetBtnText(const std::string &textConfirm, const std::string &textCancel);
    void SetBtnIdt(const std::string &idtConfirm, const std::string &idtCancel);
    void SetOnConfirmCallback(std::function<void()> callback) { _onConfirmCallback = std::move(callback); }
    void SetOnCancelCallback(std::function<void()> callback) { _onCancelCallback = std::move(callback); }
    void OnCancelButtonClick();
    void OnConfirmButtonClick();
    engine::Text *TxtConfirm();
    engine::Text *TxtCancel();

    void OnCreate() override;
    bool OnMobileNativeBackEvent() override { return true; }
    static void describe(engine::data::Describe<SDKOperationPopPage> &d);

private:
    engine::Ref<engine::Text> title_, desc_, errdesc_, txtConfirm_, txtCancel_;
    engine::Ref<engine::Button> cancel_, confirm_;
};

// NetWorkWaitingPage (82): a spinner that closes itself after maxTime seconds of unscaled time.
class NetWorkWaitingPage final : public Nerith::LightWeightUI::UIPage {
public:
    float maxTime = 20;
    void SetMaxTime(float time) { maxTime = time; }
    float Timer() const { return _timer; }
    // Adds one frame's unscaled time; closes the page once the limit is reached.
    void Step(float unscaledDeltaTime);

    void OnOpenBefore() override;
    void update() override;
    bool OnMobileNativeBackEvent() override { return true; }
    static void describe(engine::data::Describe<NetWorkWaitingPage> &d);

private:
    float _timer = 0;
    float spinAngle_ = 0;
    engine::Ref<engine::Transform> spin_;
};

enum class WarningPopType { Common = 0, CountDownTimer = 1 };

// WarningPopPage (200): a notice with one or two buttons; the time form shows a time line its caller wrote.
class WarningPopPage final : public Nerith::LightWeightUI::UIPage, public IWarningPage {
public:
    void Set(const std::string &title, const std::string &content, std::function<void()> onConfirm) override;
    void Set(const std::string &title, const std::string &content, std::function<void()> onConfirm,
             std::function<void()> onCancel) override;
    void Set(const std::string &title, const std::string &content, const std::string &timeText,
             std::function<void()> onConfirm) override;
    void SetRoot(WarningPopType type);
    // Each closes first, so its action may open the next page at once.
    void Confirm();
    void Cancel();
    void Close();

    void OnCreate() override;
    // The back key closes without running either action.
    bool OnMobileNativeBackEvent() override;
    static void describe(engine::data::Describe<WarningPopPage> &d);

private:
    void SetCommon(const std::string &title, std::function<void()> onConfirm, std::function<void()> onCancel);
    std::function<void()> _confirmAction, _cancelAction;
    engine::Ref<engine::Text> title_, content_, content1_, content2_;
    engine::Ref<engine::GameObject> common_, countdown_;
    engine::Ref<engine::Button> cancel_, confirm_;
};

void RegisterMessageDialogTypes(engine::data::TypeRegistry &r);

} // namespace AppLogic
