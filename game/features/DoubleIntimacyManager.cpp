/*
 * Supplies the intimacy buff's side of a shared buff manager: its settings, unlock level and
 * transaction name, a global event for state changes, and the copying of its state to and from the
 * game record.
 */
#include "game/features/DoubleIntimacyManager.h"

#include "game/features/DoubleBuffEvents.h"
#include "game/framework/events/EventBus.h"
#include "game/record/GameRecord.h"

namespace AppLogic {

using Nerith::Framework::RecordHelper::ETransactionName;

// Dereferenced unchecked, so the config instance must exist before the first call.
const DoubleBuffSettings &DoubleIntimacyManager::Settings() const { return *DoubleIntimacyConfig::Instance(); }
int DoubleIntimacyManager::UnlockLevel() const { return DoubleIntimacyConfig::Instance()->DoubleIntimacySystemUnlockLevel; }
ETransactionName DoubleIntimacyManager::AddTimeTransaction() const { return ETransactionName::DoubleIntimacyAddTime; }

// The event is a snapshot taken here, so change the end time and counts before calling; only the
// transition flag comes from the caller.
void DoubleIntimacyManager::PublishActiveState(bool isNormalToActive) {
    DoubleIntimacyActiveStateChangeEvent e;
    e.IsActive = IsActive();
    e.ActivationCount = ActivationCount;
    e.AdsActivationCount = AdsActivationCount;
    e.IsNormalToActive = isNormalToActive;
    Nerith::Framework::EventBus::Global().Publish(e);
}

void DoubleIntimacyManager::Load(const Nerith::Framework::RecordHelper::GameRecord &record) {
    const auto &r = record.DoubleIntimacyRecord;
    // The first argument tells whether the record was ever saved, judged by its version alone.
    LoadState(r.Version != Nerith::Framework::RecordHelper::DoubleIntimacyRecordVersion::NoVersion, r.BuffEndTime, r.ActivationCount,
              r.AdsActivationCount, r.GetFreeTime);
}

void DoubleIntimacyManager::Save(Nerith::Framework::RecordHelper::GameRecord &record) {
    auto &r = record.DoubleIntimacyRecord;
    r.VersionStr.reset();
    // Anything but NoVersion makes the next Load treat these fields as saved state.
    r.Version = Nerith::Framework::RecordHelper::DoubleIntimacyRecordVersion::Init;
    r.GetFreeTime = GetFreeTime;
    r.ActivationCount = ActivationCount;
    r.AdsActivationCount = AdsActivationCount;
    r.BuffEndTime = _buffEndTime;
}

} // namespace AppLogic
