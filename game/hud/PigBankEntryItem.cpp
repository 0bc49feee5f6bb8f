/*
 * Keeps the pig bank's button, amount and red dot in step with the bank. While enabled, the entry
 * listens to player level, currency and bank events and to the bank's red-dot node; most lead to a
 * redraw of the dot alone or of the whole entry. Changes that may alter whether the slot shows end
 * in a MainPageActivityRefreshEvent, which lets the activity column's side react. IsShow and the
 * button's active state both come from bankOpen, so they follow one rule.
 */
#include "game/hud/PigBankEntryItem.h"
#include "game/framework/events/EventBus.h"

#include "game/account/AccountEvents.h"
#include "game/account/CurrencyChangedEvent.h"
#include "game/framework/boot/PageStates.h"
#include "game/hud/HudFeatureEvents.h"
#include "game/shop/PigBankManager.h"
#include "game/ui/framework/RedDotSystem.h"
#include "game/ui/framework/UIManager.h"
#include "game/ui/widgets/WidgetLookup.h"

#include <string>

namespace AppLogic::UI {

using Nerith::Framework::EventBus;
using Nerith::LightWeightUI::UIPageId;

namespace {
// A missing bank manager counts as closed, so the slot then stays hidden.
bool bankOpen() {
    auto* bank = PigBankManager::Instance();
    return bank && bank->IsPigBankSystemOpen;
}
} // namespace

engine::Button* PigBankEntryItem::m_btnPigBankEntry() { return FindWidget(*this, btn_, "@m_btnPigBankEntry"); }
// The dot and the amount are looked up below the button, so switching the button off hides them
// too.
engine::GameObject* PigBankEntryItem::m_rectRedPoint() {
    return FindWidget(*this, dot_, "@m_btnPigBankEntry/@m_rectRedPoint");
}
engine::Text* PigBankEntryItem::m_txtPingBakCurrentValue() {
    return FindWidget(*this, value_, "@m_btnPigBankEntry/@m_txtPingBakCurrentValue");
}

bool PigBankEntryItem::IsShow() { return bankOpen(); }

void PigBankEntryItem::awake() {
    if (auto* b = m_btnPigBankEntry()) b->onClick.addListener({this, &PigBankEntryItem::OnEntryClick});
}

void PigBankEntryItem::OnEntryClick() {
    // The page states take the request first; the UI manager is asked directly only when there are
    // none.
    if (auto* states = NxGame::GameApp::PageStates()) states->OpenPage(static_cast<int>(UIPageId::PigBankPage));
    else if (auto* ui = Nerith::LightWeightUI::UIManager::Instance()) ui->OpenPage(UIPageId::PigBankPage, true);
}

void PigBankEntryItem::onEnable() {
    auto& bus = EventBus::Global();
    // A new level may change whether the bank is open, so this updates the button and the slot but
    // leaves amount and dot alone.
    tokens_.push_back(bus.Subscribe<GlobalPlayerLevelChangeEvent>([this](auto&) {
        if (auto* b = m_btnPigBankEntry()) b->gameObject().setActive(bankOpen());
        EventBus::Global().Publish(MainPageActivityRefreshEvent{});
    }));
    tokens_.push_back(bus.Subscribe<PigBankProcessRewardTakeEvent>([this](auto&) { RefreshRedPoint(); }));
    tokens_.push_back(bus.Subscribe<CurrencyChangedEvent>([this](auto&) { Refresh(); }));
    tokens_.push_back(bus.Subscribe<PigBankOnGemFlyFinished>([this](auto&) { Refresh(); }));
    if (auto* dots = Hearthold::RedDotSystem::Instance()) {
        dots->AddRedDotNodeCallBack(PigBankManager::kRedDotPath, {this, &PigBankEntryItem::onRedDot});
        listening_ = true;
    }
}

void PigBankEntryItem::onDisable() {
    // Each enable adds a new set of subscriptions, so the old ones must end here or handlers would
    // run twice. A second call, as from onDestroy, finds nothing left to do.
    for (auto& t : tokens_) t.Dispose();
    tokens_.clear();
    if (listening_)
        if (auto* dots = Hearthold::RedDotSystem::Instance())
            dots->RemoveRedDotNodeCallBack(PigBankManager::kRedDotPath, {this, &PigBankEntryItem::onRedDot});
    listening_ = false;
}

void PigBankEntryItem::Refresh() {
    RefreshRedPoint();
    auto* bank = PigBankManager::Instance();
    if (auto* t = m_txtPingBakCurrentValue()) t->setText(std::to_string(bank ? bank->CurrentPigBankGemNum : 0));
    if (auto* b = m_btnPigBankEntry()) b->gameObject().setActive(bankOpen());
    // Goes out on each refresh, changed or not. Refresh must not itself be subscribed to this
    // event, or it would set itself off again.
    EventBus::Global().Publish(MainPageActivityRefreshEvent{});
}

void PigBankEntryItem::RefreshRedPoint() {
    auto* dots = Hearthold::RedDotSystem::Instance();
    if (auto* dot = m_rectRedPoint()) dot->setActive(dots && dots->GetRedDotCount(PigBankManager::kRedDotPath) > 0);
}

void PigBankEntryItem::describe(engine::data::Describe<PigBankEntryItem>& d) { d.base<MainPageActivityItem>(); }

} // namespace AppLogic::UI
