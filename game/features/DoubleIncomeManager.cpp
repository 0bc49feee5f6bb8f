/*
 * Gives the shared buff its income side: settings, unlock level, transaction name, event type and
 * save record. The base class calls these hooks from its own activation and check, and Load and
 * Save carry its fields to and from the record.
 */
#include "game/features/DoubleIncomeManager.h"

#include "game/features/DoubleBuffEvents.h"
#include "game/framework/events/EventBus.h"
#include "game/record/GameRecord.h"

namespace AppLogic {

using Nerith::Framework::RecordHelper::ETransactionName;

const DoubleBuffSettings &DoubleIncomeManager::Settings() const { return *DoubleIncomeConfig::Instance(); }
int DoubleIncomeManager::UnlockLevel() const { return DoubleIncomeConfig::Instance()->DoubleIncomeSystemUnlockLevel; }
ETransactionName DoubleIncomeManager::AddTimeTransaction() const { return ETransactionName::DoubleIncomeAddTime; }

void DoubleIncomeManager::PublishActiveState(bool isNormalToActive) {
    DoubleIncomeActiveStateChangeEvent e;
    // Read at publishing time, so the event already reflects an end time the activation has just
    // moved.
    e.IsActive = IsActive();
    e.ActivationCount = ActivationCount;
    e.AdsActivationCount = AdsActivationCount;
    e.IsNormalToActive = isNormalToActive;
    Nerith::Framework::EventBus::Global().Publish(e);
}

void DoubleIncomeManager::Load(const Nerith::Framework::RecordHelper::GameRecord &record) {
    const auto &r = record.DoubleIncomeRecord;
    // A record without a version counts as no data, and the base then starts with an ended buff
    // and zero counts.
    LoadState(r.Version != Nerith::Framework::RecordHelper::DoubleIncomeRecordVersion::NoVersion, r.BuffEndTime, r.ActivationCount,
              r.AdsActivationCount, r.GetFreeTime);
}

void DoubleIncomeManager::Save(Nerith::Framework::RecordHelper::GameRecord &record) {
    auto &r = record.DoubleIncomeRecord;
    r.VersionStr.reset();
    r.Version = Nerith::Framework::RecordHelper::DoubleIncomeRecordVersion::Init;
    r.GetFreeTime = GetFreeTime;
    r.ActivationCount = ActivationCount;
    r.AdsActivationCount = AdsActivationCount;
    // The absolute end is stored, not the time left, so time between saving and loading uses up
    // the buff.
    r.BuffEndTime = _buffEndTime;
}

} // namespace AppLogic
