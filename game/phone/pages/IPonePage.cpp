/*
 * Draws the phone's home screen from the installed services and keeps it current in three ways: a
 * full refresh before opening, single-entry refreshes from events between onEnable and onDisable,
 * and a pass on each update for the to-do dot and the clock. An entry's number picks its row in
 * the path table as well as its cached button and dot. Taps run through OnEntryClicked, which
 * opens a page or hands the entry to the services. The file also holds the button that opens this
 * screen and registers the phone's page and cell types with the engine.
 */
#include "game/phone/pages/IPonePage.h"

#include "game/phone/pages/PhoneChatPages.h"

#include "game/framework/audio/AudioManager.h"
#include "game/framework/events/EventBus.h"
#include "game/phone/PhoneChatEvents.h"
#include "game/phone/PhoneChatManager.h"
#include "game/ui/phone/PhoneUI.h"
#include "game/ui/widgets/WidgetLookup.h"

#include "engine/data/Describe.h"
#include "engine/data/TypeRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

#include <cstdio>

namespace AppLogic {

using Nerith::Framework::EventBus;
using Nerith::Framework::Audio::AudioClipName;
using Nerith::Framework::Audio::AudioManager;
using Nerith::LightWeightUI::UIPage;
using Nerith::LightWeightUI::UIPageId;

namespace {

PhonePageServices *g_services = nullptr;

void play(AudioClipName clip) { AudioManager::PlaySound(clip, std::nullopt, false, true); }

struct EntryPaths {
    const char *button;
    const char *dot; // none for the income entry
};
// Each widget's fixed place in the template.
constexpr EntryPaths kEntries[6] = {
    {"MainLayer/Bottom/@mIncomeEntry", nullptr},
    {"MainLayer/Bottom/Group1/@mPhoneChatEntry", "MainLayer/Bottom/Group1/@mPhoneChatEntry/@mPhoneChat_Redpoint"},
    {"MainLayer/Bottom/Group2/@mTenantHoodbookEntry", "MainLayer/Bottom/Group2/@mTenantHoodbookEntry/@mTenant_Redpoint"},
    {"MainLayer/Bottom/Group2/@mToDoListEntry", "MainLayer/Bottom/Group2/@mToDoListEntry/@mToDoList_Redpoint"},
    {"MainLayer/Bottom/Group3/@mRankEntry", "MainLayer/Bottom/Group3/@mRankEntry/@mRankEntryRedpoint"},
    {"MainLayer/Bottom/Group4/@mCardCollectionEntry",
     "MainLayer/Bottom/Group4/@mCardCollectionEntry/@mCardCollection_Redpoint"},
};

// The result indexes kEntries, entries_ and dots_ without a check, so the enum's values must run
// from 0 to 5 in the table's order.
int index(PhoneAppEntry e) { return static_cast<int>(e); }

} // namespace

// Hands out a default instance while nothing is installed, so callers never get a null object.
// What it returns, such as Chat(), may still be null and is tested where it is used.
PhonePageServices &PhonePageServices::Get() {
    static PhonePageServices none;
    return g_services ? *g_services : none;
}
// Stores the pointer without taking ownership. The object must outlive its use, or be replaced
// first; passing null brings the default back.
void PhonePageServices::Install(PhonePageServices *services) { g_services = services; }

// --- IPonePage.

engine::Button *IPonePage::EntryButton(PhoneAppEntry e) { return FindWidget(*this, entries_[index(e)], kEntries[index(e)].button); }
// The chat dot prefers the reference set in the page's data and falls back to the path. Income has
// no path, so its result is null.
engine::GameObject *IPonePage::EntryRedPoint(PhoneAppEntry e) {
    if (e == PhoneAppEntry::PhoneChat && PhoneChatEntryRedPoint)
        return PhoneChatEntryRedPoint.get();
    const char *path = kEntries[index(e)].dot;
    return path ? FindWidget(*this, dots_[index(e)], path) : nullptr;
}
engine::Text *IPonePage::ClockText() { return FindWidget(*this, m_txtTimeCount, "MainLayer/TopInfo/@m_txtTimeCount"); }
engine::Button *IPonePage::CloseButton() { return FindWidget(*this, m_btnClose, "MainLayer/TopInfo/@m_btnClose"); }

void IPonePage::OnCreate() {
    UIPage::OnCreate();
    // Each listener takes its button's path as key, which gives the six distinct keys under one
    // owner. The index is captured by value, so each keeps its own entry.
    for (int i = 0; i < 6; ++i)
        if (auto *b = EntryButton(static_cast<PhoneAppEntry>(i)))
            b->onClick.addListener({engine::DelegateKey{this, kEntries[i].button},
                                    [this, i] { OnEntryClicked(static_cast<PhoneAppEntry>(i)); }});
    // The top unit's close button shuts the phone as the frame's does.
    if (auto *b = CloseButton())
        b->onClick.addListener({engine::DelegateKey{this, "IPonePage.close"}, [this] {
                                    if (auto *frame = PhoneUIRef.get())
                                        frame->PhoneClose();
                                }});
    // The chat pages pass the frame a close handler of their own; the home screen passes an empty
    // one.
    if (auto *frame = PhoneUIRef.get())
        frame->Init({}, UIPageId::IPonePage);
}

void IPonePage::OnOpenBefore() {
    UIPage::OnOpenBefore();
    play(AudioClipName::sfx_ui_phone_pop);
    // The subscriptions are dropped while the page is disabled, so anything that changed meanwhile
    // has to be read afresh here.
    RefreshEntries();
}

void IPonePage::OnCloseBefore() {
    UIPage::OnCloseBefore();
    play(AudioClipName::sfx_ui_phone_close);
}

bool IPonePage::OnMobileNativeBackEvent() {
    play(AudioClipName::sfx_ui_common_page_close);
    PhonePageServices::Get().ClosePage(UIPageId::IPonePage, true);
    return false;
}

engine::Transform *IPonePage::GetMainButtonTransform(int i) const {
    // No buttons: no icon to grow from.
    if (PhoneMainButtons.empty())
        return nullptr;
    // Negative numbers fall back too: with three buttons, both 5 and -1 give button 0.
    if (i < 0 || i >= static_cast<int>(PhoneMainButtons.size()))
        i = 0;
    return PhoneMainButtons[static_cast<std::size_t>(i)].get();
}

void IPonePage::RefreshEntry(PhoneAppEntry e) {
    auto &s = PhonePageServices::Get();
    auto *chat = s.Chat();
    // Both start false, so without a chat object the chat entry is hidden and carries no dot.
    bool shown = false, dot = false;
    switch (e) {
    case PhoneAppEntry::Income:
        shown = true;
        break;
    case PhoneAppEntry::PhoneChat:
        shown = chat && chat->IsUnlocked;
        dot = chat && chat->HasRedPoint;
        break;
    default:
        shown = s.EntryShown(e);
        dot = s.EntryRedPoint(e);
        // The card entry has two sources for its dot, the services' flag and the red dot tree;
        // either one lights it.
        if (e == PhoneAppEntry::CardCollection)
            if (auto *rd = Hearthold::RedDotSystem::Instance())
                dot = dot || rd->GetRedDotCount(CardCollectionRedDotPath) > 0;
        break;
    }
    if (auto *b = EntryButton(e))
        b->gameObject().setActive(shown);
    if (auto *d = EntryRedPoint(e))
        d->setActive(dot);
}

void IPonePage::RefreshEntries() {
    for (int i = 0; i < 6; ++i)
        RefreshEntry(static_cast<PhoneAppEntry>(i));
    // Has to follow the loop, because it reads the active flags the loop has just set on the
    // buttons.
    RefreshRowGroups();
}

// Hides a row when none of its children is active, so no empty row is left.
void IPonePage::RefreshRowGroups() {
    for (auto &ref : _verticalGroups) {
        auto *group = ref.get();
        if (!group)
            continue;
        bool any = false;
        // Reads activeSelf, the child's own flag. A state that included the parents would be false
        // for all children of a hidden group, and the group could never be shown again.
        for (auto *child : group->children())
            any = any || child->gameObject().activeSelf();
        group->gameObject().setActive(any);
    }
}

void IPonePage::OnEntryClicked(PhoneAppEntry e) {
    auto &s = PhonePageServices::Get();
    // The handbook opens without a click of its own.
    if (e != PhoneAppEntry::TenantHoodbook)
        play(AudioClipName::sfx_ui_common_click);
    switch (e) {
    case PhoneAppEntry::PhoneChat:
        s.OpenPage(UIPageId::PhoneChatPage, true);
        break;
    case PhoneAppEntry::TenantHoodbook:
        s.OpenPage(UIPageId::TenantHoodBookNewPage, true);
        break;
    case PhoneAppEntry::ToDoList:
        s.OpenPage(UIPageId::GameHelpPage, true);
        break;
    case PhoneAppEntry::CardCollection:
        // The lock is tested again at the tap; a locked card entry answers with a sound and a
        // toast instead of opening.
        if (!s.EntryShown(e)) {
            play(AudioClipName::sfx_ui_common_shortage_playerlevel);
            s.HintToast("General_Tips_No_Level");
            return;
        }
        s.OpenEntry(e);
        break;
    // Income and the rank entry end here; their target is up to the services.
    default:
        s.OpenEntry(e);
        break;
    }
}

void IPonePage::Subscribe() {
    // Clears earlier subscriptions first, so a repeated call does not make each event arrive
    // twice.
    Unsubscribe();
    tokens_.emplace_back(EventBus::Global().Subscribe<PhoneChat::PhoneChatHasRedPointChangedEvent>(
        [this](auto &) { RefreshEntry(PhoneAppEntry::PhoneChat); }));
    // The call returns the function that ends the watch; it is kept for Unsubscribe.
    stopWatching_ = PhonePageServices::Get().WatchEntries([this](PhoneAppEntry e, bool unlocked) {
        RefreshEntry(e);
        // An unlock can make a hidden row appear, so the groups are worked out again only then.
        if (unlocked)
            RefreshRowGroups();
    });
    if (auto *rd = Hearthold::RedDotSystem::Instance()) {
        cardDotCallback_ = {engine::DelegateKey{this, "IPonePage.cardDot"},
                            [this](Hearthold::RedDotNode &) { RefreshEntry(PhoneAppEntry::CardCollection); }};
        // The callback is kept in a member because the removal must pass the same one, key
        // included.
        rd->AddRedDotNodeCallBack(CardCollectionRedDotPath, cardDotCallback_);
        cardDotWatched_ = true;
    }
}

void IPonePage::Unsubscribe() {
    tokens_.clear();
    // The exchange empties the member before the function runs, so it cannot be run a second time,
    // even if it leads back here.
    if (stopWatching_)
        std::exchange(stopWatching_, {})();
    // The red dot system is fetched again rather than remembered, since it may be gone by now.
    if (cardDotWatched_)
        if (auto *rd = Hearthold::RedDotSystem::Instance())
            rd->RemoveRedDotNodeCallBack(CardCollectionRedDotPath, cardDotCallback_);
    cardDotWatched_ = false;
}

void IPonePage::onEnable() {
    UIPage::onEnable();
    Subscribe();
    // No time of day gives -1, so the next update writes the clock even if the minute has not
    // changed.
    shownMinute_ = -1;
}

void IPonePage::onDisable() {
    Unsubscribe();
    UIPage::onDisable();
}

void IPonePage::update() {
    // The help dot has no event of its own.
    RefreshEntry(PhoneAppEntry::ToDoList);
    ShowClock();
}

// Turns the time into minutes of the day and touches the text only when that number changes: 9:05
// gives 545 and is written as "09:05".
void IPonePage::ShowClock() {
    auto &s = PhonePageServices::Get();
    const int hour = s.SimTimeHour(), minute = s.SimTimeMinute();
    auto *clock = ClockText();
    // A missing clock returns before the minute is stored, so the text is written as soon as the
    // widget can be found.
    if (!clock || hour * 60 + minute == shownMinute_)
        return;
    shownMinute_ = hour * 60 + minute;
    char buf[16];
    std::snprintf(buf, sizeof buf, "%02d:%02d", hour, minute);
    clock->setText(buf);
}

// Lists the references that come from the page's data. The cached buttons, dots and clock are left
// out because they are looked up by path.
void IPonePage::describe(engine::data::Describe<IPonePage> &d) {
    d.base<UIPage>()
        .field("PhoneUI", &IPonePage::PhoneUIRef)
        .field("PhoneMainButtons", &IPonePage::PhoneMainButtons)
        .field("PhoneChatEntryRedPoint", &IPonePage::PhoneChatEntryRedPoint)
        .field("_verticalGroups", &IPonePage::_verticalGroups);
}

// --- IPoneSystemEntry.

void IPoneSystemEntry::awake() {
    if (auto *b = gameObject().getComponent<engine::Button>())
        b->onClick.addListener({engine::DelegateKey{this, "IPoneSystemEntry.click"}, [this] { OnClick(); }});
}

void IPoneSystemEntry::OnClick() {
    auto &s = PhonePageServices::Get();
    play(AudioClipName::sfx_ui_common_click);
    s.OpenPage(UIPageId::IPonePage, true);
    if (auto *chat = s.Chat())
        chat->DeletePhoneChatRedpoint();
}

void IPoneSystemEntry::describe(engine::data::Describe<IPoneSystemEntry> &d) { d.base<engine::Behaviour>(); }

} // namespace AppLogic

namespace AppLogic {
// These strings are the names the types are registered under, so renaming a class must not change
// them by accident.
void RegisterPhonePageTypes(engine::data::TypeRegistry &r) {
    r.add<IPonePage>("IPonePage");
    r.add<IPoneSystemEntry>("IPoneSystemEntry");
    r.add<PhoneChatPage>("PhoneChatPage");
    r.add<PhoneChatNpcCell>("PhoneChatNpcCell");
    r.add<PhoneChatDetailPage>("PhoneChatDetailPage");
    r.add<PhoneChatDetailCell>("PhoneChatDetailCell");
}
} // namespace AppLogic

#include "engine/core/Engine.h"

extern "C" void hh_game_phone_pages_register() { AppLogic::RegisterPhonePageTypes(engine::data::TypeRegistry::instance()); }

namespace {
// The comma expression runs the registration during static initialisation, and the bool exists
// only to trigger it. The same function is also handed to the startup hook, so it can run more
// than once and must bear repetition.
const bool s_types = (hh_game_phone_pages_register(), true);
const engine::RuntimeInit s_registration(engine::StartupHook::SubsystemRegistration, "phone page types",
                                         &hh_game_phone_pages_register);
} // namespace
