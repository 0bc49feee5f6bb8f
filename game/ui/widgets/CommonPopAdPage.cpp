/*
 * Open asks the UI manager for the page and hands the texts and action to Set, which binds the
 * action to the ad button. A press runs the action and then closes the page; cancel closes it
 * without running the action. OnCreate wires only the cancel button, because the ad button's
 * handler changes with each opening.
 */
#include "game/ui/widgets/CommonPopAdPage.h"

#include "game/framework/boot/PageStates.h"
#include "game/ui/framework/UIManager.h"
#include "game/ui/widgets/WidgetLookup.h"

namespace AppLogic {

using Nerith::LightWeightUI::UIManager;
using Nerith::LightWeightUI::UIPageId;

namespace {
// Identifies this page's press handler by page and name. Set needs the same key for removing and
// adding, since a lambda cannot be compared with an earlier one.
const engine::DelegateKey kPressKey(const CommonPopAdPage *page) {
    return {page, "CommonPopAdPage.press"};
}
} // namespace

engine::Text *CommonPopAdPage::Text_title() {
    return FindWidget(*this, title_, "MainLayer/bg/@Text_title");
}
engine::Text *CommonPopAdPage::Text_desc() {
    return FindWidget(*this, desc_, "MainLayer/bg/Image (1)/@Text_desc");
}
AdEventBtnCtrlBasic *CommonPopAdPage::AdEventBtn() {
    return FindWidget(*this, adBtn_, "MainLayer/bg/@AdEventBtn");
}
engine::Button *CommonPopAdPage::BTN_Cancel() {
    return FindWidget(*this, cancel_, "MainLayer/bg/@BTN_Cancel");
}

void CommonPopAdPage::OnCreate() {
    UIPage::OnCreate();
    if (auto *cancel = BTN_Cancel())
        cancel->onClick.addListener({this, &CommonPopAdPage::OnCancelClick});
}

void CommonPopAdPage::Set(const std::string &title, const std::string &content, std::function<void()> onClick) {
    if (auto *t = Text_title())
        t->text = title;
    if (auto *t = Text_desc())
        t->text = content;
    auto *btn = AdEventBtn();
    if (!btn)
        return;
    // The empty body does not matter: this delegate exists only to carry the key for the removal.
    // Without the removal a reopened page would run the old action as well as the new one.
    const engine::Delegate<void()> press(kPressKey(this), [] {});
    btn->OnBtnClick.remove(press);
    // The action may close or destroy the page, so the handler keeps a reference and checks it
    // before closing instead of using a bare this.
    engine::Ref<CommonPopAdPage> self(this);
    btn->OnBtnClick.add(engine::Delegate<void()>(kPressKey(this), [self, onClick] {
        if (onClick)
            onClick();
        if (auto *page = self.get())
            page->Close();
    }));
    // The authored button gets its state now, so a press waits while the video still loads.
    btn->Init(btn->ID);
}

void CommonPopAdPage::OnCancelClick() {
    Close();
}

// Closed through the state machine it was opened by, so the main page gets its function areas back.
void CommonPopAdPage::Close() {
    if (auto *states = NxGame::GameApp::PageStates())
        states->ClosePage(static_cast<int>(UIPageId::CommonPopAdPage), true);
    else if (auto *ui = UIManager::Instance())
        ui->ClosePage(UIPageId::CommonPopAdPage, true);
}

// Returns null when there is no UI manager or the opened page is not of this type; the action is
// then dropped without being run.
CommonPopAdPage *CommonPopAdPage::Open(const std::string &title, const std::string &desc,
                                       std::function<void()> action) {
    auto *ui = UIManager::Instance();
    if (!ui)
        return nullptr;
    auto *page = dynamic_cast<CommonPopAdPage *>(ui->OpenPage(UIPageId::CommonPopAdPage, true));
    if (page)
        page->Set(title, desc, std::move(action));
    return page;
}

} // namespace AppLogic
