/*
 * Wires two main-page buttons to their click targets and to their nodes in the red-dot tree. Both
 * redraw their dot when the node calls back, but they differ in lifetime and source. The
 * management button listens while it is enabled and asks HudQueries whether the dot shows; the
 * story event button listens from awake to destruction and reads the node's count. In each,
 * listening_ records that a callback was really added, so removal pairs with it.
 */
#include "game/hud/ManagementEntries.h"

#include "engine/data/Describe.h"
#include "game/framework/audio/AudioManager.h"
#include "game/hud/HudNeighbours.h"
#include "game/ui/framework/RedDotSystem.h"

namespace AppLogic::UI {

using Nerith::Framework::Audio::AudioClipName;
using Nerith::Framework::Audio::AudioManager;

void GameManagerEntry::awake() {
    if (auto *b = _btnGameManagerPage.get())
        b->onClick.addListener({this, &GameManagerEntry::OnBtnGameManagerPageClick});
}

void GameManagerEntry::onEnable() {
    // Without a red-dot system nothing is added and listening_ stays false; the next enable tries
    // again.
    if (auto *dots = Hearthold::RedDotSystem::Instance()) {
        dots->AddRedDotNodeCallBack(kRedDotPath, {this, &GameManagerEntry::OnRedDotDefineGameManagerEntry});
        listening_ = true;
    }
}

void GameManagerEntry::onDisable() {
    // The system is looked up afresh because it may be gone by now. Path and method must match
    // those given when adding.
    if (listening_)
        if (auto *dots = Hearthold::RedDotSystem::Instance())
            dots->RemoveRedDotNodeCallBack(kRedDotPath, {this, &GameManagerEntry::OnRedDotDefineGameManagerEntry});
    listening_ = false;
}

// The node only signals a change; the answer itself comes from HudQueries.
void GameManagerEntry::OnRedDotDefineGameManagerEntry(Hearthold::RedDotNode &) {
    RefreshRedPoint();
}

void GameManagerEntry::RefreshRedPoint() {
    if (auto *dot = _gameManagerEntryRedPoint.get())
        dot->setActive(HudQueries::Current().GameManagerIsEnterRedPoint());
}

void GameManagerEntry::OnBtnGameManagerPageClick() {
    AudioManager::PlaySound(AudioClipName::sfx_ui_common_click);
    HudQueries::Current().OpenManagementPanel();
}

void GameManagerEntry::describe(engine::data::Describe<GameManagerEntry> &d) {
    d.base<engine::Behaviour>()
        .field("_btnGameManagerPage", &GameManagerEntry::_btnGameManagerPage)
        .field("_gameManagerEntryRedPoint", &GameManagerEntry::_gameManagerEntryRedPoint);
}

void ZevedizAdozEntry::awake() {
    if (auto *b = btnClick.get())
        b->onClick.addListener({this, &ZevedizAdozEntry::OnClicked});
    // Added here and not on enable, so the callback also stays in place while the button is
    // disabled.
    if (auto *dots = Hearthold::RedDotSystem::Instance()) {
        dots->AddRedDotNodeCallBack(kRedDotPath, {this, &ZevedizAdozEntry::OnRedPointZevedizAdozEntry});
        listening_ = true;
    }
}

void ZevedizAdozEntry::onDestroy() {
    if (listening_)
        if (auto *dots = Hearthold::RedDotSystem::Instance())
            dots->RemoveRedDotNodeCallBack(kRedDotPath, {this, &ZevedizAdozEntry::OnRedPointZevedizAdozEntry});
    listening_ = false;
}

void ZevedizAdozEntry::OnRedPointZevedizAdozEntry(Hearthold::RedDotNode &) {
    UpdateRedPoint();
}

void ZevedizAdozEntry::UpdateRedPoint() {
    auto *dots = Hearthold::RedDotSystem::Instance();
    // A count of 0 or a missing red-dot system hides the dot; 1 or more shows it.
    if (auto *dot = redPoint.get())
        dot->setActive(dots && dots->GetRedDotCount(kRedDotPath) > 0);
}

void ZevedizAdozEntry::OnClicked() {
    HudQueries::Current().OpenStoryEventPage();
}

void ZevedizAdozEntry::describe(engine::data::Describe<ZevedizAdozEntry> &d) {
    d.base<engine::Behaviour>()
        .field("btnClick", &ZevedizAdozEntry::btnClick)
        .field("redPoint", &ZevedizAdozEntry::redPoint);
}

} // namespace AppLogic::UI
