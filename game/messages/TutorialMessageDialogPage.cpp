/*
 * Shows a message with a tip, a title mark and a confirm and a cancel button, and reports the
 * answer through callbacks. Open finds or opens the page, Init writes the texts and stores the
 * info, and UpdateTextAlignment then lays out the content. A click runs its own callback and asks
 * the UI to close the page; OnCloseBefore takes the stored info and runs its OnClose. That info is
 * the shared state: it is emptied before OnClose runs, so one stored info reports its closing at
 * most once.
 */
#include "game/messages/TutorialMessageDialogPage.h"

#include "game/messages/MessagePageHelpers.h"
#include "game/framework/audio/AudioManager.h"
#include "game/framework/localization/UiUtilityText.h"
#include "game/messages/GameMessageUIConfig.h"
#include "game/messages/MessageNeighbours.h"
#include "game/ui/widgets/WidgetLookup.h"

#include "engine/data/Describe.h"
#include "engine/data/TypeRegistry.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

namespace AppLogic {

using Nerith::Framework::Audio::AudioClipName;
using Nerith::LightWeightUI::UIPage;
using Nerith::LightWeightUI::UIPageId;
namespace UiUtility = Nerith::Framework::UiUtility;

namespace {

} // namespace

engine::GameObject *TutorialMessageDialogPage::TitleIconCheckMark() {
    return FindWidget(*this, checkMark_, "MainLayer/@TitleIconCheckMark");
}
engine::GameObject *TutorialMessageDialogPage::TitleTextExclamationMark() {
    return FindWidget(*this, exclamationMark_, "MainLayer/@TitleTextExclamationMark");
}
engine::Text *TutorialMessageDialogPage::TitleText() {
    return FindWidget(*this, title_, "MainLayer/@TitleText");
}
engine::Text *TutorialMessageDialogPage::ContentText() {
    return FindWidget(*this, content_, "MainLayer/@ContentText");
}
engine::Text *TutorialMessageDialogPage::TipText() {
    return FindWidget(*this, tip_, "MainLayer/@TipText");
}
engine::Button *TutorialMessageDialogPage::ConfirmButton() {
    return FindWidget(*this, confirm_, "MainLayer/@ConfirmButton");
}
engine::Button *TutorialMessageDialogPage::CancelButton() {
    return FindWidget(*this, cancel_, "MainLayer/@CancelButton");
}
// The label is looked up below its button, so renaming or moving the button node breaks this path
// too.
engine::Text *TutorialMessageDialogPage::ConfirmText() {
    return FindWidget(*this, confirmText_, "MainLayer/@ConfirmButton/@ConfirmText");
}
engine::Text *TutorialMessageDialogPage::CancelText() {
    return FindWidget(*this, cancelText_, "MainLayer/@CancelButton/@CancelText");
}

void TutorialMessageDialogPage::OnCreate() {
    UIPage::OnCreate();
    // The key pairs this page with a name, which tells the confirm and cancel listeners of one
    // page apart.
    if (auto *b = ConfirmButton())
        b->onClick.addListener(
            {engine::DelegateKey{this, "TutorialMessageDialogPage.confirm"}, [this] { OnConfirmClick(); }});
    if (auto *b = CancelButton())
        b->onClick.addListener(
            {engine::DelegateKey{this, "TutorialMessageDialogPage.cancel"}, [this] { OnCancelClick(); }});
}

// On a fresh page nothing is stored and no callback runs. On a page that is already open, the
// earlier OnClose runs before any widget is touched, and HasInfo is false during that call.
void TutorialMessageDialogPage::Init(Info info) {
    // Unlike the plain dialog, the earlier asker hears that its dialog went away.
    if (auto earlier = std::exchange(_info, std::nullopt); earlier && earlier->OnClose)
        earlier->OnClose();
    const auto &config = GameMessageUIConfig::Current();
    setText(TitleText(), info.Title);
    setText(ContentText(), info.Content);
    setText(TipText(), info.Tip);
    // An empty label falls back to the configured text; title, content and tip are written as
    // given, even when empty.
    setText(ConfirmText(),
            info.ConfirmText.empty() ? UiUtility::GetText(config.MessageDialogPage_ConfirmIdt) : info.ConfirmText);
    setText(CancelText(),
            info.CancelText.empty() ? UiUtility::GetText(config.MessageDialogPage_CancelIdt) : info.CancelText);
    // Set both ways, because an open page is reused and may still show the button state of the
    // earlier info.
    if (auto *cancel = CancelButton())
        cancel->gameObject().setActive(info.IsShowCancel);
    // The two marks exclude each other: CheckMark shows this one and hides the other, and None
    // hides both.
    if (auto *check = TitleIconCheckMark())
        check->setActive(info.TitleType == TitleIconType::CheckMark);
    if (auto *mark = TitleTextExclamationMark())
        mark->setActive(info.TitleType == TitleIconType::ExclamationMark);
    // Stored last, since the move empties info and the lines above still read from it.
    _info = std::move(info);
}

void TutorialMessageDialogPage::UpdateTextAlignment() {
    auto *content = ContentText();
    if (!content)
        return;
    // Twice: the line count is only right once measured with the alignment just set.
    for (int pass = 0; pass < 2; ++pass) {
        // Example: the count still reads 3 from an earlier text and the new one fits one line. The
        // first pass sets Left and the rebuild measures 1; the second pass then sets Center. A
        // count of 0 gives Left.
        content->alignment = content->lineCount() == 1 ? engine::TextAlign::Center : engine::TextAlign::Left;
        content->forceMeshUpdate();
    }
}

void TutorialMessageDialogPage::OnConfirmClick() {
    play(AudioClipName::sfx_ui_common_click);
    // The callback runs before the page is asked to close, so it comes ahead of the OnClose that
    // closing triggers.
    if (_info && _info->OnConfirm)
        _info->OnConfirm();
    if (auto *ui = MessageNeighbours::UI())
        ui->ClosePlainPage(UIPageId::TutorialMessageDialogPage, true);
}

// Also serves the back key, and does not look at the button's visibility: with IsShowCancel false,
// the back key still runs OnCancel and closes the page.
void TutorialMessageDialogPage::OnCancelClick() {
    play(AudioClipName::sfx_ui_common_click);
    if (_info && _info->OnCancel)
        _info->OnCancel();
    if (auto *ui = MessageNeighbours::UI())
        ui->ClosePlainPage(UIPageId::TutorialMessageDialogPage, true);
}

void TutorialMessageDialogPage::OnCloseBefore() {
    play(AudioClipName::sfx_ui_common_page_close);
    UIPage::OnCloseBefore();
    // The info moves into a local that lives to the end of the method, so the running OnClose is
    // not destroyed if it stores a new info on this page.
    auto info = std::exchange(_info, std::nullopt);
    if (info && info->OnClose)
        info->OnClose();
}

bool TutorialMessageDialogPage::OnMobileNativeBackEvent() {
    OnCancelClick();
    return false;
}

// On a null return the info is dropped and none of its callbacks run, so a caller that waits for
// an answer must check the result.
TutorialMessageDialogPage *TutorialMessageDialogPage::Open(Info info) {
    auto *ui = MessageNeighbours::UI();
    if (!ui)
        return nullptr;
    UIPage *page = ui->IsPageOpen(UIPageId::TutorialMessageDialogPage)
                       ? ui->GetOpenPage(UIPageId::TutorialMessageDialogPage)
                       : ui->OpenPlainPage(UIPageId::TutorialMessageDialogPage, true);
    // The cast gives null for a null page as well as for a page of another class, so one test
    // covers both.
    auto *dialog = dynamic_cast<TutorialMessageDialogPage *>(page);
    if (!dialog)
        return nullptr;
    dialog->Init(std::move(info));
    // Has to follow Init, because it measures the content text that Init has just written.
    dialog->UpdateTextAlignment();
    return dialog;
}

void TutorialMessageDialogPage::describe(engine::data::Describe<TutorialMessageDialogPage> &d) {
    d.base<UIPage>();
}

void RegisterTutorialDialogTypes(engine::data::TypeRegistry &r) {
    r.add<TutorialMessageDialogPage>("TutorialMessageDialogPage");
}

} // namespace AppLogic
