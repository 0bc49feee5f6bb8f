/*
 * Implements the pop-up pages that ask or tell the player something, and the network wait page.
 * Each dialog hooks its buttons up once in OnCreate; the opener then fills in texts and callbacks,
 * and a click runs the stored callback and closes the page by its id. The order differs: the
 * message and operation pages call back first and close after, while the warning page closes
 * first. Callbacks are optional throughout, and an empty one leaves just the closing.
 */
#include "game/messages/MessageDialogPages.h"

#include "game/messages/MessagePageHelpers.h"
#include "game/framework/audio/AudioManager.h"
#include "game/framework/localization/UiUtilityText.h"
#include "game/messages/GameMessageUIConfig.h"
#include "game/messages/MessageNeighbours.h"
#include "game/ui/framework/UIManager.h"
#include "game/ui/widgets/WidgetLookup.h"

#include "engine/core/Engine.h"
#include "engine/data/Describe.h"
#include "engine/data/TypeRegistry.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

namespace AppLogic {

using Nerith::Framework::Audio::AudioClipName;
using Nerith::LightWeightUI::UIManager;
using Nerith::LightWeightUI::UIPage;
using Nerith::LightWeightUI::UIPageId;
namespace UiUtility = Nerith::Framework::UiUtility;

namespace {

void closePage(UIPageId id) {
    if (auto *ui = UIManager::Instance()) ui->ClosePage(id, true);
}

// Binds a button to a member function of the page; a missing button is skipped. The listener keeps
// the raw page pointer, so the page must live as long as the button can fire.
template <class Page> void onClick(Page *page, engine::Button *button, const char *key, void (Page::*handler)()) {
    if (button) button->onClick.addListener({engine::DelegateKey{page, key}, [page, handler] { (page->*handler)(); }});
}

} // namespace

// --- MessageDialogPage.

engine::GameObject *MessageDialogPage::TitleIconCheckMark() {
    return FindWidget(*this, checkMark_, "MainLayer/@TitleIconCheckMark");
}
engine::GameObject *MessageDialogPage::TitleTextExclamationMark() {
    return FindWidget(*this, exclamationMark_, "MainLayer/@TitleTextExclamationMark");
}
engine::Text *MessageDialogPage::TitleText() { return FindWidget(*this, title_, "MainLayer/@TitleText"); }
engine::Text *MessageDialogPage::ContentText() { return FindWidget(*this, content_, "MainLayer/@ContentText"); }
engine::Button *MessageDialogPage::ConfirmButton() { return FindWidget(*this, confirm_, "MainLayer/@ConfirmButton"); }
engine::Button *MessageDialogPage::CancelButton() { return FindWidget(*this, cancel_, "MainLayer/@CancelButton"); }
engine::Text *MessageDialogPage::ConfirmText() {
    return FindWidget(*this, confirmText_, "MainLayer/@ConfirmButton/@ConfirmText");
}
engine::Text *MessageDialogPage::CancelText() {
    return FindWidget(*this, cancelText_, "MainLayer/@CancelButton/@CancelText");
}

void MessageDialogPage::OnCreate() {
    UIPage::OnCreate();
    onClick(this, ConfirmButton(), "MessageDialogPage.confirm", &MessageDialogPage::OnConfirmClick);
    onClick(this, CancelButton(), "MessageDialogPage.cancel", &MessageDialogPage::OnCancelClick);
}

void MessageDialogPage::OnOpenBefore() {
    UIPage::OnOpenBefore();
    play(AudioClipName::sfx_ui_kind_reminder_pop);
}

// Fills the page from a copy of info, which the click and close handlers read later. Title and
// content are shown as given, while an empty button text falls back to the text of the configured
// key.
void MessageDialogPage::Init(const Info &info) {
    _info = info;
    const auto &config = GameMessageUIConfig::Current();
    setText(TitleText(), info.Title);
    setText(ContentText(), info.Content);
    setText(ConfirmText(), info.ConfirmText.empty() ? UiUtility::GetText(config.MessageDialogPage_ConfirmIdt)
                                                    : info.ConfirmText);
    setText(CancelText(),
            info.CancelText.empty() ? UiUtility::GetText(config.MessageDialogPage_CancelIdt) : info.CancelText);
    if (auto *cancel = CancelButton()) cancel->gameObject().setActive(info.IsShowCancel);
    // Both marks are set on each call, so one left from an earlier message is cleared. A title
    // type that is neither of the two hides both.
    if (auto *check = TitleIconCheckMark()) check->setActive(info.TitleType == TitleIconType::CheckMark);
    if (auto *mark = TitleTextExclamationMark()) mark->setActive(info.TitleType == TitleIconType::ExclamationMark);
}

// Centres a single line and left-aligns anything else. It measures the text already in the widget,
// so call it after Init has set the content.
void MessageDialogPage::UpdateTextAlignment() {
    auto *content = ContentText();
    if (!content) return;
    // Twice: the line count is only right once measured with the alignment just set.
    for (int pass = 0; pass < 2; ++pass) {
        content->alignment = content->lineCount() == 1 ? engine::TextAlign::Center : engine::TextAlign::Left;
        content->forceMeshUpdate();
    }
}

void MessageDialogPage::OnConfirmClick() {
    play(AudioClipName::sfx_ui_common_click);
    // Runs while the page is still open; OnClose follows from OnCloseBefore once the page closes.
    // A confirmed dialog therefore calls OnConfirm first and OnClose second.
    if (_info && _info->OnConfirm) _info->OnConfirm();
    Close();
}

void MessageDialogPage::OnCancelClick() {
    play(AudioClipName::sfx_ui_common_click);
    if (_info && _info->OnCancel) _info->OnCancel();
    Close();
}

void MessageDialogPage::OnCloseBefore() {
    play(AudioClipName::sfx_ui_common_page_close);
    UIPage::OnCloseBefore();
    // Taken out of the page before OnClose runs, so a callback that fills the page again through
    // Init keeps its new info, and a second close finds nothing to call. The reset is needed
    // because a moved-from optional still counts as holding a value.
    auto info = std::move(_info);
    _info.reset();
    if (info && info->OnClose) info->OnClose();
}

// The back key counts as cancel, even when the cancel button is hidden: OnCancel runs and the page
// closes.
bool MessageDialogPage::OnMobileNativeBackEvent() {
    OnCancelClick();
    return false;
}

void MessageDialogPage::Close() { closePage(UIPageId::MessageDialogPage); }

// --- OperationPopPage.

void OperationPopPage::OnCreate() {
    UIPage::OnCreate();
    onClick(this, FindWidget(*this, cancel_, "MainLayer/@button_cancel"), "OperationPopPage.cancel",
            &OperationPopPage::OnCancelButtonClick);
    onClick(this, FindWidget(*this, confirm_, "MainLayer/@button_confirm"), "OperationPopPage.confirm",
            &OperationPopPage::OnConfirmButtonClick);
}

void OperationPopPage::SetTitle(const std::string &text) { setText(FindWidget(*this, title_, "MainLayer/@title"), text); }
void OperationPopPage::SetDesc(const std::string &text) { setText(FindWidget(*this, desc_, "MainLayer/@desc"), text); }
// Replaces the stored action, which stays set after a click until the next call. An empty function
// makes confirm only close the page.
void OperationPopPage::SetConfirmCallback(std::function<void()> onConfirm) { _onConfirmCallback = std::move(onConfirm); }

// Cancelling has no callback on this page, so the opener is not told.
void OperationPopPage::OnCancelButtonClick() { closePage(UIPageId::OperationPopPage); }

void OperationPopPage::OnConfirmButtonClick() {
    if (_onConfirmCallback) _onConfirmCallback();
    closePage(UIPageId::OperationPopPage);
}

// --- SDKOperationPopPage.

engine::Text *SDKOperationPopPage::TxtConfirm() {
    return FindWidget(*this, txtConfirm_, "MainLayer/@button_confirm/@txtConfirm");
}
engine::Text *SDKOperationPopPage::TxtCancel() {
    return FindWidget(*this, txtCancel_, "MainLayer/@button_cancel/@txtCancel");
}

void SDKOperationPopPage::OnCreate() {
    UIPage::OnCreate();
    onClick(this, FindWidget(*this, cancel_, "MainLayer/@button_cancel"), "SDKOperationPopPage.cancel",
            &SDKOperationPopPage::OnCancelButtonClick);
    onClick(this, FindWidget(*this, confirm_, "MainLayer/@button_confirm"), "SDKOperationPopPage.confirm",
            &SDKOperationPopPage::OnConfirmButtonClick);
}

void SDKOperationPopPage::SetTitle(const std::string &text) { setText(FindWidget(*this, title_, "MainLayer/@title"), text); }
void SDKOperationPopPage::SetDesc(const std::string &text) { setText(FindWidget(*this, desc_, "MainLayer/@desc"), text); }
void SDKOperationPopPage::SetErrDesc(const std::string &text) {
    setText(FindWidget(*this, errdesc_, "MainLayer/@errdesc"), text);
}

// Each text falls back on its own: an empty confirm with a given cancel shows the default retry
// text beside the caller's cancel text.
void SDKOperationPopPage::SetBtnText(const std::string &textConfirm, const std::string &textCancel) {
    setText(TxtConfirm(), textConfirm.empty() ? UiUtility::GetText("SDK_Button_Retry") : textConfirm);
    setText(TxtCancel(), textCancel.empty() ? UiUtility::GetText("SDK_Button_End") : textCancel);
}

// The keys are turned into texts first, so a key whose text comes out empty also ends in the
// defaults of SetBtnText.
void SDKOperationPopPage::SetBtnIdt(const std::string &idtConfirm, const std::string &idtCancel) {
    SetBtnText(UiUtility::GetText(idtConfirm), UiUtility::GetText(idtCancel));
}

void SDKOperationPopPage::OnCancelButtonClick() {
    if (_onCancelCallback) _onCancelCallback();
    closePage(UIPageId::SDKOperationPopPage);
}

void SDKOperationPopPage::OnConfirmButtonClick() {
    if (_onConfirmCallback) _onConfirmCallback();
    closePage(UIPageId::SDKOperationPopPage);
}

// --- NetWorkWaitingPage.

void NetWorkWaitingPage::OnOpenBefore() {
    UIPage::OnOpenBefore();
    // A page opened again gets the full wait, not what was left of the last one.
    _timer = 0;
    spinAngle_ = 0;
}

// Advances the spinner and the timeout by one frame. The spinner makes one turn a second: a step
// of 0.25 adds 90 degrees, applied as -90 about z.
void NetWorkWaitingPage::Step(float unscaledDeltaTime) {
    spinAngle_ += 360.f * unscaledDeltaTime;
    if (auto *spin = FindWidget(*this, spin_, "MainLayer/@tranSpin")) spin->setLocalEulerAngles({0, 0, -spinAngle_});
    // Unscaled: the wait also runs out while the game is paused.
    _timer += unscaledDeltaTime;
    // With a maxTime of 3 and steps of 0.5, the sixth step reaches 3 and closes the page. The
    // timer restarts at zero, so a further step does not ask for the close again at once.
    if (_timer >= maxTime) {
        _timer = 0;
        closePage(UIPageId::NetWorkWaitingPage);
    }
}

void NetWorkWaitingPage::update() { Step(engine::time().unscaledDeltaTime); }

// --- WarningPopPage.

void WarningPopPage::OnCreate() {
    UIPage::OnCreate();
    onClick(this, FindWidget(*this, cancel_, "MainLayer/buttons/@Button_cancel"), "WarningPopPage.cancel",
            &WarningPopPage::Cancel);
    onClick(this, FindWidget(*this, confirm_, "MainLayer/buttons/@Button_confirm"), "WarningPopPage.confirm",
            &WarningPopPage::Confirm);
}

// Shared by the three Set forms. Whether onCancel holds a function decides if the cancel button
// shows: the one-button forms pass an empty one and hide it.
void WarningPopPage::SetCommon(const std::string &title, std::function<void()> onConfirm,
                               std::function<void()> onCancel) {
    setText(FindWidget(*this, title_, "MainLayer/@TextTitle"), title);
    if (auto *cancel = FindWidget(*this, cancel_, "MainLayer/buttons/@Button_cancel"))
        cancel->gameObject().setActive(static_cast<bool>(onCancel));
    _confirmAction = std::move(onConfirm);
    // Moved only after the button test above, since a moved-from function can no longer be relied
    // on to tell whether it was set.
    _cancelAction = std::move(onCancel);
}

void WarningPopPage::Set(const std::string &title, const std::string &content, std::function<void()> onConfirm) {
    SetCommon(title, std::move(onConfirm), {});
    setText(FindWidget(*this, content_, "MainLayer/titleBg/@common/@txtcontent"), content);
    SetRoot(WarningPopType::Common);
}

void WarningPopPage::Set(const std::string &title, const std::string &content, std::function<void()> onConfirm,
                         std::function<void()> onCancel) {
    // The two-button form always shows its cancel button, also with no cancel action.
    SetCommon(title, std::move(onConfirm), onCancel ? std::move(onCancel) : [] {});
    setText(FindWidget(*this, content_, "MainLayer/titleBg/@common/@txtcontent"), content);
    SetRoot(WarningPopType::Common);
}

// The countdown form writes to its own pair of labels, under a root that the common form hides.
// The type of the third argument, text or function, tells this overload from the two-button one.
void WarningPopPage::Set(const std::string &title, const std::string &content, const std::string &timeText,
                         std::function<void()> onConfirm) {
    SetCommon(title, std::move(onConfirm), {});
    setText(FindWidget(*this, content1_, "MainLayer/titleBg/@countdownTimer/@txtcontent1"), content);
    setText(FindWidget(*this, content2_, "MainLayer/titleBg/@countdownTimer/@txtcontent2"), timeText);
    SetRoot(WarningPopType::CountDownTimer);
}

// Shows one layout and hides the other on each call, so a page reused for the other form does not
// keep both visible.
void WarningPopPage::SetRoot(WarningPopType type) {
    if (auto *common = FindWidget(*this, common_, "MainLayer/titleBg/@common"))
        common->setActive(type == WarningPopType::Common);
    if (auto *countdown = FindWidget(*this, countdown_, "MainLayer/titleBg/@countdownTimer"))
        countdown->setActive(type == WarningPopType::CountDownTimer);
}

void WarningPopPage::Confirm() {
    // Copied, and the page closed, before the action runs. The action may open this page again
    // with a new Set: the copy survives the member being replaced, and the close cannot hit the
    // newly opened warning.
    auto action = _confirmAction;
    Close();
    if (action) action();
}

void WarningPopPage::Cancel() {
    // Same order as Confirm, for the same reason.
    auto action = _cancelAction;
    Close();
    if (action) action();
}

void WarningPopPage::Close() {
    if (auto *ui = MessageNeighbours::UI()) ui->ClosePage(UIPageId::WarningPopPage, true);
}

// Back only closes here: neither the confirm nor the cancel action runs, unlike in
// MessageDialogPage, where back counts as cancel.
bool WarningPopPage::OnMobileNativeBackEvent() {
    Close();
    return false;
}

// --- Registration.

void MessageDialogPage::describe(engine::data::Describe<MessageDialogPage> &d) { d.base<UIPage>(); }
void OperationPopPage::describe(engine::data::Describe<OperationPopPage> &d) { d.base<UIPage>(); }
void SDKOperationPopPage::describe(engine::data::Describe<SDKOperationPopPage> &d) { d.base<UIPage>(); }
void WarningPopPage::describe(engine::data::Describe<WarningPopPage> &d) { d.base<UIPage>(); }
// Only the time limit is described; the timer and the spin angle are run state that OnOpenBefore
// resets.
void NetWorkWaitingPage::describe(engine::data::Describe<NetWorkWaitingPage> &d) {
    d.base<UIPage>().field("maxTime", &NetWorkWaitingPage::maxTime);
}

void RegisterMessageDialogTypes(engine::data::TypeRegistry &r) {
    r.add<MessageDialogPage>("MessageDialogPage");
    r.add<OperationPopPage>("OperationPopPage");
    r.add<SDKOperationPopPage>("SDKOperationPopPage");
    r.add<NetWorkWaitingPage>("NetWorkWaitingPage");
    r.add<WarningPopPage>("WarningPopPage");
}

} // namespace AppLogic
