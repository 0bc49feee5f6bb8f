/*
 * Keeps the on/off state of permanent hints and the sets of live hint components, and tells the
 * components to refresh when a state changes. Init seeds the states from the hint table and
 * listens for guides; components then come and go through Register and UnRegister. A guide does
 * not touch the stored states: it lays an override over them that is lifted at its end. Init has
 * to come before any registration, because it empties the component sets.
 */
#include "game/messages/GameUIHintManager.h"

#include "cfg/TbGameUIHint.h"
#include "cfg/rows/OneTimeHint.h"
#include "cfg/rows/PermanentHint.h"
#include "game/config/TableManager.h"
#include "game/framework/events/EventBus.h"
#include "game/messages/GuideEvents.h"
#include "game/messages/UIHintComponents.h"

#include "engine/core/Log.h"

#include <vector>

namespace AppLogic {

namespace {
GameUIHintManager *g_hintManager = nullptr;
}

GameUIHintManager::GameUIHintManager() {
    g_hintManager = this;
}

GameUIHintManager::~GameUIHintManager() {
    // Checked because a newer manager may have taken the place: with A made, then B, destroying A
    // must leave B installed.
    if (g_hintManager == this)
        g_hintManager = nullptr;
}

GameUIHintManager *GameUIHintManager::Instance() {
    return g_hintManager;
}

void GameUIHintManager::Init() {
    _permanentHintDict.clear();
    _runningPermanentHintMap.clear();
    _runningOneTimeHintMap.clear();
    _overridePermanentHint.reset();
    // Only ids seeded here can be switched later; SetPermanentStateHint ignores any other id.
    for (const auto &row : cfg::TableManager::Tables().TbGameUIHint().DataList())
        if (dynamic_cast<const cfg::Hearthold::PermanentHint *>(row.get()))
            _permanentHintDict[row->Id] = false;
    auto &bus = Nerith::Framework::EventBus::Global();
    // The handlers capture this, so the subscriptions are held as members and go when the manager
    // goes.
    guideStart_ = bus.Subscribe<GuideStartEvent>([this](GuideStartEvent &) { OnGuideStart(); });
    guideEnd_ = bus.Subscribe<GuideEndEvent>([this](GuideEndEvent &) { OnGuideEnd(); });
}

// The table row decides which kind a hint is, and the component's class has to agree. On a
// mismatch or a missing row the component is logged and left out, so it gets no updates.
// Registering twice is harmless, as the sets hold each pointer once.
void GameUIHintManager::Register(UIHintController *hintController) {
    const auto *row = cfg::TableManager::Tables().TbGameUIHint().GetOrDefault(hintController->HintId);
    if (!row) {
        engine::logError("GameUIHintManager: hint " + std::to_string(hintController->HintId) + " has no row");
        return;
    }
    if (dynamic_cast<const cfg::Hearthold::OneTimeHint *>(row)) {
        if (auto *oneTime = dynamic_cast<UIHintOneTime *>(hintController))
            _runningOneTimeHintMap[row->Id].insert(oneTime);
        else
            engine::logError("GameUIHintManager: hint " + std::to_string(row->Id) + " is a one-time hint");
    } else if (dynamic_cast<const cfg::Hearthold::PermanentHint *>(row)) {
        if (auto *permanent = dynamic_cast<UIHintPermanent *>(hintController))
            _runningPermanentHintMap[row->Id].insert(permanent);
        else
            engine::logError("GameUIHintManager: hint " + std::to_string(row->Id) + " is a permanent hint");
    }
}

// Goes by the component's class and its HintId, so the id must still be the one it registered
// with. A component that was never registered is ignored.
void GameUIHintManager::UnRegister(UIHintController *hintController) {
    if (auto *permanent = dynamic_cast<UIHintPermanent *>(hintController)) {
        auto it = _runningPermanentHintMap.find(hintController->HintId);
        if (it != _runningPermanentHintMap.end())
            it->second.erase(permanent);
    } else if (auto *oneTime = dynamic_cast<UIHintOneTime *>(hintController)) {
        auto it = _runningOneTimeHintMap.find(hintController->HintId);
        if (it != _runningOneTimeHintMap.end())
            it->second.erase(oneTime);
    }
}

void GameUIHintManager::SetPermanentStateHint(int hintId, bool isActive) {
    auto it = _permanentHintDict.find(hintId);
    if (it == _permanentHintDict.end() || it->second == isActive)
        return;
    // Stored before the components are told, so a query made during their update sees the new
    // value. While a guide runs the value is still stored, but GetPermanentHintState keeps
    // answering false until the guide ends.
    it->second = isActive;
    auto running = _runningPermanentHintMap.find(hintId);
    if (running == _runningPermanentHintMap.end())
        return;
    // A component may leave the set while it updates.
    std::vector<UIHintPermanent *> components(running->second.begin(), running->second.end());
    for (auto *component : components)
        component->UpdateState();
}

bool GameUIHintManager::GetPermanentHintState(int hintId) const {
    // Tests whether an override is present, not its value: the false set by a guide has to win
    // over a stored true.
    if (_overridePermanentHint)
        return *_overridePermanentHint;
    auto it = _permanentHintDict.find(hintId);
    return it != _permanentHintDict.end() && it->second;
}

void GameUIHintManager::OnGuideStart() {
    _overridePermanentHint = false;
    UpdateAllPermanent();
}

void GameUIHintManager::OnGuideEnd() {
    // Emptied rather than set to true, so each hint returns to its own stored state: one switched
    // on during the guide shows now, one that was off stays off.
    _overridePermanentHint.reset();
    UpdateAllPermanent();
}

void GameUIHintManager::UpdateAllPermanent() {
    // Gathered from all ids first, so a component that unregisters during its update does not
    // disturb the loop.
    std::vector<UIHintPermanent *> components;
    for (const auto &[id, set] : _runningPermanentHintMap)
        components.insert(components.end(), set.begin(), set.end());
    for (auto *component : components)
        component->UpdateState();
}

} // namespace AppLogic
