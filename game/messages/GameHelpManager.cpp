/*
 * Decides which help entries are shown, drives their red point and grants each entry's reward.
 * Init splits the rows into shown and hidden by the saved unlock ids, then events and watched
 * condition sources trigger rechecks that move entries from hidden to shown. Every recheck ends in
 * CheckRedPoint, which publishes an event only when the state flips. The saved id lists, player
 * progress and payouts are reached through neighbours_; without it no reward can be taken.
 */
#include "game/messages/GameHelpManager.h"

#include "cfg/TbGameHelpInfo.h"
#include "cfg/TbGlobalSystemConfig.h"
#include "cfg/rows/GameHelpInfo.h"
#include "cfg/rows/GlobalSystemConfig.h"
#include "game/config/TableManager.h"
#include "game/framework/events/EventBus.h"
#include "game/messages/GameHelpEvents.h"
#include "game/messages/GameHelpNeighbours.h"
#include "game/messages/GuideEvents.h"
#include "game/record/RecordManager.h"

#include "engine/core/Log.h"

#include <algorithm>

namespace AppLogic {

using Nerith::Framework::EventBus;
using Nerith::Framework::RecordHelper::ETransactionName;
using Nerith::Framework::RecordHelper::RecordTransaction;
namespace H = cfg::Hearthold;

namespace {
GameHelpManager *g_instance = nullptr;

bool contains(const std::vector<int> &ids, int id) { return std::find(ids.begin(), ids.end(), id) != ids.end(); }
} // namespace

GameHelpManager::GameHelpManager() { g_instance = this; }

GameHelpManager::~GameHelpManager() {
    // The handlers capture this, so they must be dropped before the manager goes.
    for (auto &token : tokens_) token.Dispose();
    // A newer manager may have taken the slot; it is cleared only if it still points here.
    if (g_instance == this) g_instance = nullptr;
}

GameHelpManager *GameHelpManager::Instance() { return g_instance; }

// Replaces the config table as the source, even with an empty list. Init copies row pointers into
// the shown and hidden lists, so call this before it.
void GameHelpManager::SetRows(Rows rows) {
    rows_ = std::move(rows);
    rowsSet_ = true;
}

const GameHelpManager::Rows &GameHelpManager::AllRows() const {
    // The table is read at first use, not at construction. Only raw pointers are kept, so the rows
    // must outlive the manager.
    if (!rowsSet_) {
        rowsSet_ = true;
        for (const auto &row : cfg::TableManager::Tables().TbGameHelpInfo().DataList()) rows_.push_back(row.get());
    }
    return rows_;
}

int GameHelpManager::UnlockPlayerLevel() const {
    // Any value from 0 up overrides the configured level; a negative one means not set.
    if (unlockLevel_ >= 0) return unlockLevel_;
    return cfg::TableManager::Tables().TbGlobalSystemConfig().Data().GameHelpUnlockPlayerLevel;
}

const H::GameHelpInfo *GameHelpManager::FindRow(int id) const {
    for (const auto *row : AllRows())
        if (row && row->Id == id) return row;
    return nullptr;
}

void GameHelpManager::Init() {
    // Lets Init run again without each event being handled twice.
    for (auto &token : tokens_) token.Dispose();
    tokens_.clear();
    auto &bus = EventBus::Global();
    tokens_.push_back(bus.Subscribe<GuideEndEvent>([this](GuideEndEvent &) { CheckUnShowHelpsConditions(); }));
    tokens_.push_back(bus.Subscribe<LuckDropOpenEvent>([this](LuckDropOpenEvent &) { CheckUnShowHelpsConditions(); }));
    if (neighbours_) {
        // Conditions first on a level change: the red point of this change still sees the feature as it was.
        auto watched = neighbours_->WatchConditionSources([this] { CheckUnShowHelpsConditions(); },
                                                          [this] {
                                                              CheckUnShowHelpsConditions();
                                                              CheckUnlock();
                                                          });
        for (auto &token : watched)
            tokens_.push_back(std::move(token));
    }

    CheckUnlock();
    CurrentShowHelps.clear();
    _unShowHelps.clear();
    // Has the type of the other branch so the choice below binds a reference instead of copying;
    // without neighbours every row starts hidden.
    static std::vector<int> none;
    const auto &unlocked = neighbours_ ? neighbours_->GameHelpUnlockIds() : none;
    for (const auto *row : AllRows()) {
        if (!row) continue;
        (contains(unlocked, row->Id) ? CurrentShowHelps : _unShowHelps).push_back(row);
    }
    // Highest id first, because the check walks from the back: ids 3, 1, 2 are stored as 3, 2, 1
    // and tested as 1, 2, 3, so entries unlocked together are appended in rising id order.
    std::stable_sort(_unShowHelps.begin(), _unShowHelps.end(),
                     [](const H::GameHelpInfo *a, const H::GameHelpInfo *b) { return a->Id > b->Id; });
    CheckUnShowHelpsConditions();
}

void GameHelpManager::CheckUnlock() {
    // One way only: once unlocked, a lower level does not lock it again.
    if (IsUnlock) return;
    const int level = neighbours_ ? neighbours_->GlobalPlayerLevel() : 0;
    if (level >= UnlockPlayerLevel()) {
        IsUnlock = true;
        // The unlocking change raises the red point of entries already waiting.
        CheckRedPoint();
    }
}

// Without neighbours every known kind fails. InLevel wants the exact level, so 3 fails in level 4,
// while PlayerLevel 3 holds from 3 upward.
bool GameHelpManager::Holds(const H::GameHelpUnlockType &condition) const {
    const auto *n = neighbours_;
    if (auto *c = dynamic_cast<const H::TutorialComplete *>(&condition)) return n && n->IsGuideCompleted(c->TutorialId);
    if (auto *c = dynamic_cast<const H::InLevel *>(&condition)) return n && n->TargetLevelId() == c->Level;
    // A zone of another level is not built here: the entry waits for that level.
    if (auto *c = dynamic_cast<const H::DevZoneBuilt *>(&condition)) return n && n->IsDevZoneBuilt(c->DevZoneId);
    if (auto *c = dynamic_cast<const H::PlayerLevel *>(&condition)) return n && n->GlobalPlayerLevel() >= c->Level;
    if (dynamic_cast<const H::LuckDropOpened *>(&condition)) return n && n->IsLuckDropOpened();
    return true; // a kind this build does not know is skipped
}

// All conditions must hold; null ones are skipped, and a row with none is shown at once.
bool GameHelpManager::Holds(const H::GameHelpInfo &row) const {
    for (const auto &condition : row.GameHelpUnlockType)
        if (condition && !Holds(*condition)) return false;
    return true;
}

void GameHelpManager::CheckUnShowHelpsConditions() {
    // Going backwards lets the erase happen in the loop: only elements already visited shift down.
    for (std::size_t i = _unShowHelps.size(); i-- > 0;) {
        const auto *row = _unShowHelps[i];
        if (!Holds(*row)) continue;
        CurrentShowHelps.push_back(row);
        _unShowHelps.erase(_unShowHelps.begin() + static_cast<std::ptrdiff_t>(i));
        // Saved with the next save; unlocking opens no transaction of its own.
        if (neighbours_ && !contains(neighbours_->GameHelpUnlockIds(), row->Id))
            neighbours_->GameHelpUnlockIds().push_back(row->Id);
    }
    // Also with nothing left hidden: after a restart with every entry shown, a reward still waiting keeps
    // its red point.
    CheckRedPoint();
}

void GameHelpManager::CheckRedPoint() {
    const bool old = HasRedPoint;
    HasRedPoint = false;
    // Lit while the feature is unlocked and at least one shown entry is not recorded as gained. An
    // entry without a reward counts too, until TryGetGameHelpReward records its id.
    if (IsUnlock)
        for (const auto *row : CurrentShowHelps)
            if (!IsGameHelpRewardGain(row->Id)) {
                HasRedPoint = true;
                break;
            }
    // HasRedPoint already holds the new value when listeners are called, and a recheck with the
    // same result stays silent.
    if (HasRedPoint != old) {
        GameHelpRedPointChangedEvent e;
        EventBus::Global().Publish(e);
    }
}

bool GameHelpManager::IsGameHelpRewardGain(int id) const {
    return neighbours_ && contains(neighbours_->GameHelpRewardGainIds(), id);
}

void GameHelpManager::TryGetGameHelpReward(int id) {
    const auto *row = FindRow(id);
    if (!row || !neighbours_) return;
    // A second tap (or a stale button) must not pay twice.
    if (IsGameHelpRewardGain(id)) {
        engine::logWarning("GameHelpManager: the reward of help entry " + std::to_string(id) + " was taken already");
        return;
    }
    auto grant = [this, row, id] {
        {
            // The gained id and the reward are written inside one transaction. The inner braces
            // end it before the event goes out, so listeners run outside it.
            RecordTransaction transaction(ETransactionName::GetGameHelpReward);
            neighbours_->GameHelpRewardGainIds().push_back(id);
            // Cash is additionally reported through OnCashGet, before the reward is applied; other
            // currencies go through ApplyReward alone.
            if (row->Reward && row->Reward->GameCurrencyReward &&
                row->Reward->GameCurrencyReward->Type == H::GameCurrencyType::Cash)
                neighbours_->OnCashGet("管理指南获取", row->Reward->GameCurrencyReward->Num);
            if (row->Reward) neighbours_->ApplyReward(row->Reward);
        }
        GameHelpRewardGainEvent e;
        e.Id = id;
        EventBus::Global().Publish(e);
        // The id is recorded by now, so the red point goes out if this was the last entry waiting.
        CheckRedPoint();
    };
    // An entry with a reward hands grant to the cash limit check, which gets to run it; one
    // without has nothing to check, but its id is still recorded and the event sent.
    if (row->Reward)
        neighbours_->TryPopCashLimitMessagePage(*row->Reward, grant);
    else
        grant();
}

} // namespace AppLogic
