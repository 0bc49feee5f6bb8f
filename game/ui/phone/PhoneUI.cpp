/*
 * Runs the frame around each phone page: its buttons, clock, opening zoom and the list of open
 * apps. That list is static, shared by every PhoneUI, oldest first, and leaves out the home page
 * IPonePage. Init or onEnable leads to OnShown, which lists the page; onDisable takes it off
 * again. Sounds, sim time and closing pages go through the services set by SetServices.
 */
#include "game/ui/phone/PhoneUI.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

#include <algorithm>
#include <cstdio>

namespace AppLogic {

using Nerith::Framework::Audio::AudioClipName;
using Nerith::LightWeightUI::UIPageId;

std::vector<UIPageId> PhoneUI::_phonePagesOpened;

namespace {
PhoneFrameServices *g_services = nullptr;
} // namespace

void PhoneUI::SetServices(PhoneFrameServices *services) {
    g_services = services;
    // The listed pages were opened under the previous services, so the list starts afresh.
    _phonePagesOpened.clear();
}

PhoneFrameServices &PhoneUI::Services() {
    // Stands in while none are installed, so callers never test for null.
    static PhoneFrameServices none;
    return g_services ? *g_services : none;
}

std::string PhoneUI::StatusLine() {
    std::string names;
    for (UIPageId id : _phonePagesOpened)
        names += (names.empty() ? "" : ", ") + std::string(Nerith::LightWeightUI::UIPageIdName(id));
    return "phone apps: " + (names.empty() ? std::string("none") : names);
}

// Can be called again on a reused page: the close action, page id and background are replaced,
// while the buttons stay bound once.
void PhoneUI::Init(std::function<void()> closeAction, UIPageId pageId) {
    _closeAction = std::move(closeAction);
    _currentPage = pageId;
    _initialised = true;
    if (auto *bg = PhoneBGImage.get())
        bg->color = pageId == UIPageId::IPonePage ? engine::Color::white() : engine::Color::clear();
    // Binding again would also read the home button's colour again, and after
    // SetHomeBtnEnable(false) that would record the grey as its normal face.
    if (!_bound) {
        _bound = true;
        auto bind = [this](engine::Button *b, const char *key, void (PhoneUI::*fn)()) {
            if (b)
                b->onClick.addListener({engine::DelegateKey{this, key}, [this, fn] { (this->*fn)(); }});
        };
        bind(PhoneCloseBtn.get(), "phone.close", &PhoneUI::OnClose);
        bind(PhoneCloseBtn2.get(), "phone.close2", &PhoneUI::OnClose);
        bind(PhoneHomeBtn.get(), "phone.home", &PhoneUI::OnHome);
        bind(PhoneBackBtn.get(), "phone.back", &PhoneUI::OnBack);
        if (auto *home = PhoneHomeBtn.get())
            _homeBtnImage = engine::Ref<engine::Image>(home->gameObject().getComponent<engine::Image>());
        if (auto *img = _homeBtnImage.get())
            _homeBtnColor = img->color;
    }
    // A page made while already shown announces itself now.
    if (isActiveAndEnabled())
        OnShown();
}

void PhoneUI::SetHomeBtnEnable(bool enable) {
    if (auto *home = PhoneHomeBtn.get())
        home->setInteractable(enable);
    if (auto *img = _homeBtnImage.get())
        // Enabled, the button keeps the face its template gave it.
        img->color = enable ? _homeBtnColor : engine::Color{0.42f, 0.42f, 0.42f, 1};
}

void PhoneUI::onEnable() {
    // Enabled before Init, the frame doesn't know its page yet; Init then calls OnShown itself.
    if (_initialised)
        OnShown();
}

void PhoneUI::onDisable() {
    // However the page closed, it is no longer open.
    if (_shown && _currentPage != UIPageId::IPonePage)
        Forget(_currentPage);
    // Lets the next enable announce the page again.
    _shown = false;
}

void PhoneUI::OnShown() {
    // Init and onEnable can both arrive for one showing; the flag keeps it to one sound and one
    // zoom.
    if (_shown)
        return;
    _shown = true;
    if (_currentPage != UIPageId::IPonePage) {
        // Removing first keeps each page in the list once and moves it to the newest place: with
        // [A, B], showing A gives [B, A].
        Forget(_currentPage);
        _phonePagesOpened.push_back(_currentPage);
    }
    Services().PlaySound(AudioClipName::sfx_ui_phone_app_open);
    if (PhoneBtnIndex >= 0)
        Zoom();
    // No time of day gives -1, so the update below writes the clock at once.
    _shownMinute = -1;
    update();
}

// Sets the pivot of the page root, and of the white image if there is one, to match the
// home-screen button, so that scaling them grows from that button.
void PhoneUI::Zoom() {
    auto *button = Services().GetMainButtonTransform(PhoneBtnIndex);
    auto *icon = IcomImageRect.get();
    auto *root = AnimationRootRect.get();
    // No home screen open, or no icon to grow from: the page opens in place.
    if (!button || !icon || !root)
        return;
    // Must come first: the anchoredPosition read below follows from this move.
    icon->setPosition(button->position());
    const engine::Rect rootRect = root->rect(), iconRect = icon->rect();
    // Turns the icon's offset into a 0 to 1 share of the room it has to move in. Root 400, icon
    // 100 and offset 75 give 75 / 300 = 0.25. An icon as large as the root leaves no room, and the
    // middle is used instead of dividing by zero.
    auto axis = [](float pos, float rootSize, float iconSize) {
        const float span = rootSize - iconSize;
        return span == 0 ? 0.5f : pos / span;
    };
    const engine::vec2 pivot{axis(icon->anchoredPosition.x, rootRect.width, iconRect.width),
                             axis(icon->anchoredPosition.y, rootRect.height, iconRect.height)};
    // The position moves along with the pivot: 0.25 of a 400 wide root is 100.
    const engine::vec2 anchored{pivot.x * rootRect.width, pivot.y * rootRect.height};
    for (auto *rect : {root, WhiteImageRect.get()})
        if (rect) {
            rect->pivot = pivot;
            rect->anchoredPosition = anchored;
        }
}

void PhoneUI::update() {
    auto *clock = TimeCountText.get();
    if (!clock)
        return;
    const int hour = Services().SimTimeHour(), minute = Services().SimTimeMinute();
    // Compared as minutes of the day, so the text is built once a minute and not every frame: 7:05
    // is 425 and shows as "07:05".
    if (hour * 60 + minute == _shownMinute)
        return;
    _shownMinute = hour * 60 + minute;
    char buf[16];
    std::snprintf(buf, sizeof buf, "%02d:%02d", hour, minute);
    clock->setText(buf);
}

void PhoneUI::OnBack() {
    if (_closeAction)
        _closeAction();
    // Covers a close action that doesn't disable this object; if onDisable already took the page
    // off, Forget finds nothing. The action must leave this object alive, as its page id is read
    // here.
    if (_currentPage != UIPageId::IPonePage)
        Forget(_currentPage);
}

void PhoneUI::OnHome() {
    // No app is open, so there is nothing to close and no sound is played.
    if (_phonePagesOpened.empty())
        return;
    Services().PlaySound(AudioClipName::sfx_ui_common_page_close);
    CloseAll("CloseToMenu");
}

void PhoneUI::OnClose() {
    Services().PlaySound(AudioClipName::sfx_ui_common_page_close);
    CloseAll("PhoneClose");
    // The home page is never in the list, so it is closed separately, after the apps.
    Services().ClosePage(UIPageId::IPonePage, true, "");
}

void PhoneUI::CloseAll(const char *newestAnimation) {
    // Closing a page takes it off the list: walk a copy, newest first, each page once.
    const auto pages = _phonePagesOpened;
    // Emptied before the first close, so the list already reads as empty to whatever the closing
    // calls run.
    _phonePagesOpened.clear();
    for (auto it = pages.rbegin(); it != pages.rend(); ++it) {
        // Only the top app gets the flag and the animation: [A, B, C] closes C with true and the
        // given name, then B and A with false and an empty one.
        const bool newest = it == pages.rbegin();
        Services().ClosePage(*it, newest, newest ? newestAnimation : "");
    }
}

void PhoneUI::Forget(UIPageId page) {
    auto it = std::find(_phonePagesOpened.begin(), _phonePagesOpened.end(), page);
    // Erasing one entry is enough, since OnShown never lists a page twice. A page not listed is
    // ignored.
    if (it != _phonePagesOpened.end())
        _phonePagesOpened.erase(it);
}

void PhoneUI::describe(engine::data::Describe<PhoneUI> &d) {
    d.base<engine::Behaviour>()
        .field("PhoneCloseBtn", &PhoneUI::PhoneCloseBtn)
        .field("PhoneCloseBtn2", &PhoneUI::PhoneCloseBtn2)
        .field("PhoneHomeBtn", &PhoneUI::PhoneHomeBtn)
        .field("PhoneBackBtn", &PhoneUI::PhoneBackBtn)
        .field("TimeCountText", &PhoneUI::TimeCountText)
        .field("PhoneBGImage", &PhoneUI::PhoneBGImage)
        .field("AnimationRootRect", &PhoneUI::AnimationRootRect)
        .field("IcomImageRect", &PhoneUI::IcomImageRect)
        .field("WhiteImageRect", &PhoneUI::WhiteImageRect)
        .field("PhoneBtnIndex", &PhoneUI::PhoneBtnIndex);
}

} // namespace AppLogic

#include "engine/core/Engine.h"
#include "engine/data/TypeRegistry.h"

extern "C" void hh_game_ui_phone_register() { engine::data::TypeRegistry::instance().add<AppLogic::PhoneUI>("PhoneUI"); }

namespace {
// The comma expression lets the registration run as a static initialiser, when this file's globals
// are set up. The hook below names the same function for engine startup, so adding the type must
// bear being repeated.
const bool s_types = (hh_game_ui_phone_register(), true);
const engine::RuntimeInit s_registration(engine::StartupHook::SubsystemRegistration, "phone frame types",
                                         &hh_game_ui_phone_register);
} // namespace
