// The deciding side of room troubles: which trouble starts when, with which chances and intervals. The sim's
// trouble services start them (archive, event, staff) and the sim's ticks call these checks.
#include "cfg/rows/DevZoneInfo.h"
#include "cfg/rows/DevZoneTroubleData.h"
#include "engine/core/Log.h"
#include "game/framework/events/EventBus.h"
#include "game/framework/settings/GuideIds.h"
#include "game/sim/DevZoneModel.h"
#include "game/sim/SimModelEvents.h"

#include <algorithm>
#include <cmath>

namespace AppLogic {

namespace {
const char *const kGarbageGuide = Nerith::Framework::GuideIds::Garbage;
const char *const kPetSickGuide = Nerith::Framework::GuideIds::PetSick;
const char *const kNoPetProtestGuide = Nerith::Framework::GuideIds::NoPetProtest;
} // namespace

bool DevZoneModel::IsGuideCompleted(const std::string &guideId) const {
    // Without a tutorial service every guide counts as completed, so the pet checks are not held
    // back.
    return !_context.Tutorial || _context.Tutorial->IsGuideCompleted(guideId);
}

int DevZoneModel::GetTroubleWeight(const DevZoneTroubleData &trouble, int weightIndex) const {
    const auto &weights = trouble.TroubleTriggerWeight;
    if (weights.empty())
        return 0;
    if (weightIndex >= 0 && weightIndex < static_cast<int>(weights.size()))
        return weights[weightIndex];
    // An index outside the list, for instance one archived when the row had more weights, falls
    // back to the first weight.
    return weights.front();
}

bool DevZoneModel::TryTriggerDevZoneTroubleEvent(int hour, int minute, bool forceTrigger) {
    if (!IsBuilt() || CurrentTroubleType != TroubleType::NoTrouble || IsTroubleMaintains)
        return false;
    // Only room types need a valid signed tenant here; other kinds of zone go straight on to the
    // table.
    if (IsRoomType() && !(Archive && Archive->SignTenantId >= 1 && CheckSignTenantIsValid()))
        return false;

    std::vector<const DevZoneTroubleData *> candidates;
    for (const DevZoneTroubleData *trouble : Info.TroubleIds_Ref) {
        // StartHour is inclusive and EndHour exclusive: 8 to 20 covers 8:00 through 19:59. The
        // minute must also be listed exactly, so a minute the caller skips is a lost chance.
        if (!trouble || hour < trouble->StartHour || hour >= trouble->EndHour)
            continue;
        const auto &minutes = trouble->TroubleTriggerTime;
        if (std::find(minutes.begin(), minutes.end(), minute) != minutes.end())
            candidates.push_back(trouble);
    }
    SimRolls &rolls = *_context.Rolls;
    // Shuffles the candidates because the first winner ends the loop below; in table order the
    // earlier rows would be favoured. Range leaves out its upper bound, so i + 1 lets an entry
    // stay where it is.
    for (int i = static_cast<int>(candidates.size()) - 1; i > 0; --i)
        std::swap(candidates[i], candidates[rolls.Range(0, i + 1)]);

    SimModelHost &sim = *_context.Sim;
    for (const DevZoneTroubleData *trouble : candidates) {
        const int count = static_cast<int>(trouble->TroubleTriggerWeight.size());
        // A forced trigger may pass with no weights: it returns before the modulo below, so count
        // is never 0 there.
        if (count == 0 && !forceTrigger) {
            // No weights: never starts, and the ladder has nowhere to go.
            if (_reportedEmptyWeightRows.insert(trouble->Id).second)
                engine::logError("DevZoneModel: 故障权重配置为空 故障id " + std::to_string(trouble->Id) + " 房间 " +
                                 std::to_string(Info.Id));
            continue;
        }
        const int index = sim.GetDevZoneTroubleArchiveIndex(*this, trouble->Id);
        const int weight = GetTroubleWeight(*trouble, index);
        // A weight w wins w of the TotalWeight values.
        const int roll = rolls.Range(0, trouble->TotalWeight);
        if (forceTrigger || roll < weight) {
            sim.AdjustDevZoneTroubleType(*this, trouble->Id, 0, trouble->TroubleType);
            return true;
        }
        // A lost roll moves this trouble to its next weight and wraps at the end. With weights 10,
        // 30, 60 and TotalWeight 100, a roll of 45 at index 1 loses and stores 2; a loss at index
        // 2 stores 0. Candidates after a winner keep their index.
        sim.AdjustDevZoneTroubleArchiveIndex(*this, trouble->Id, (index + 1) % count);
    }
    return false;
}

void DevZoneModel::UpdateDevZoneTroubleType(TroubleType type) {
    const TroubleType old = CurrentTroubleType;
    CurrentTroubleType = type;
    if (RefController)
        RefController->RefreshElectricMeterArt();
    auto listed = [](TroubleType t) { return t == TroubleType::PowerOutage || t == TroubleType::TenantReqProtest; };
    // The to-do list is told only when a listed trouble starts, ends or replaces another; going
    // from Garbage to NoTrouble publishes nothing.
    if (old != type && (listed(old) || listed(type)))
        Nerith::Framework::EventBus::Global().Publish(ToDoListDevZoneUpdateEvent{});
}

// Only announces the current trouble to listeners; the zone's own state is not changed here.
void DevZoneModel::ApplyTroubleMaintains() {
    DevZoneManualTroubleEvent e;
    e.DevZoneModel = this;
    e.TroubleType = CurrentTroubleType;
    Nerith::Framework::EventBus::Global().Publish(e);
}

// --- Garbage.

void DevZoneModel::TryTriggerRoomGarbageEvent() {
    SimModelHost &sim = *_context.Sim;
    RoomGarbageArchive &garbage = sim.GetRoomGarbageArchiveOrCreate(Info.Id);
    // The wait is counted in calls, not in seconds. From a count of 0 with DurationTime 5, six
    // calls just count and the seventh rolls. Neither value is reset here, so the next wait
    // depends on what the sim calls below do to the archive.
    if (garbage.TimeCount <= garbage.DurationTime) {
        ++garbage.TimeCount;
        return;
    }
    const int roll = _context.Rolls->Range(0, 100);
    // The probability is in percent: 30 wins on rolls 0 to 29.
    if (roll < _context.Settings.GarbageTriggerProbability)
        sim.ApplyRoomGarbageTrouble(*this);
    else
        sim.AdjustRoomGarbageTroubleDurationTime(*this);
}

void DevZoneModel::TryTriggerGarbageStinkingEvent() {
    if (IsGarbageCleaning)
        return;
    SimModelHost &sim = *_context.Sim;
    if (sim.GetRoomGarbageArchiveOrCreate(Info.Id).GarbageSubType == GarbageSubType::GarbageStinking)
        return;
    const DevZoneArchive &archive = sim.GetDevZoneArchiveOrCreate(Info.Id);
    // Compares against the stored start time instead of counting ticks, so a late call still turns
    // the garbage.
    if (sim.Now() >= archive.TroubleEventTime + GetGarbageStinkingTime())
        sim.ApplyRoomGarbageStinking(*this);
}

double DevZoneModel::GetGarbageStinkingTime() const {
    // While the garbage guide is running, a fixed short delay replaces the configured one.
    if (_context.Tutorial && _context.Tutorial->IsGuideRunning(kGarbageGuide))
        return 3;
    return _context.Settings.GarbageStinkingTime;
}

// --- Pets.

void DevZoneModel::RandomPetSickRandomDur() {
    if (Archive)
        Archive->PetSickRandomDur =
            _context.Rolls->Range(_context.Settings.SickCheckMinMin, _context.Settings.SickCheckMinMax) * 60;
}

void DevZoneModel::ResetSickTimeCount() {
    RandomPetSickRandomDur();
}

void DevZoneModel::TryTriggerPetSickEvent(float realTimeDelta) {
    if (!Archive || !IsGuideCompleted(kPetSickGuide))
        return;
    // The call that brings the countdown to zero or below still returns; the roll comes on the
    // next call.
    if (Archive->PetSickRandomDur > 0) {
        Archive->PetSickRandomDur -= realTimeDelta;
        return;
    }
    // Redrawn before the roll, so a lost roll also waits a full interval, and so the cooldown
    // added below is not overwritten.
    RandomPetSickRandomDur();
    const float x = _context.Rolls->Range(0.0f, 1.0f);
    // The tenant buff is in percentage points: a probability of 0.30 with a buff of 10 leaves
    // 0.20. Without a pet the base is 0, so with a buff of zero or more the roll cannot win.
    const float chance = (PetModel ? PetModel->SickProbability() : 0.0f) -
                         static_cast<float>(TenantBuff(TenantBuffType::AllPetConstitution)) / 100.0f;
    if (x < chance) {
        _context.Sim->ApplyPetSickTrouble(*this);
        // The cooldown is added on top of the countdown: 300 left with a SickCD of 10 gives 900.
        Archive->PetSickRandomDur += _context.Settings.SickCD * 60;
    }
}

void DevZoneModel::RandomNoPetProtestRandomDur() {
    if (Archive)
        Archive->PetProtestRandomDur = _context.Rolls->Range(_context.Settings.NoPetProtestCheckMinMin,
                                                             _context.Settings.NoPetProtestCheckMinMax) *
                                       60;
}

void DevZoneModel::ResetProtestTimeCount() {
    RandomNoPetProtestRandomDur();
}

void DevZoneModel::TryTriggerNoPetProtestEvent(float realTimeDelta) {
    // While one of these conditions holds, the countdown is paused, not reset. Once
    // NoPetProtestHappend is set, no further protest is rolled.
    if (!Archive || !IsGuideCompleted(kNoPetProtestGuide) || !IsSignTalent() || Archive->NoPetProtestHappend)
        return;
    if (Archive->PetProtestRandomDur > 0) {
        Archive->PetProtestRandomDur -= realTimeDelta;
        return;
    }
    RandomNoPetProtestRandomDur();
    const float x = _context.Rolls->Range(0.0f, 1.0f);
    if (x < _context.Settings.NoPetProtestCheckProbability)
        _context.Sim->ApplyNoPetProtestTrouble(*this);
}

// --- Room-requirement protest.

bool DevZoneModel::CheckIsRoomReqProtestTroublAlready() const {
    return TenantModel && TenantModel->IsRoomReqProtestTroubleAlready();
}

bool DevZoneModel::CheckTenantSignTimeIsFit() const {
    if (!TenantModel)
        return false;
    // Time is cut to whole seconds. With a sign time of 1000 and a limit of 60, 1059.9 is still
    // too early and 1060 fits.
    const auto now = static_cast<std::int64_t>(std::floor(_context.Sim->Now()));
    return now >= TenantModel->SignTime() + _context.Settings.TenantReqMoodTimeLimit;
}

int DevZoneModel::GetTenantRoomReqProtestTime() {
    // A negative value means not drawn yet. The draw is kept so that successive ticks compare with
    // one threshold; a new draw each tick would make the wait drift.
    if (_tenantReqMoodRandomTime < 0)
        _tenantReqMoodRandomTime = _context.Rolls->Range(_context.Settings.TenantReqMoodRandomTimeMin,
                                                         _context.Settings.TenantReqMoodRandomTimeMax);
    return _tenantReqMoodRandomTime;
}

void DevZoneModel::Update_TenantRoomReqProtestTrouble(float realTimeDelta) {
    // Any of these conditions stops the count without clearing it, so time already gathered counts
    // again when they lift.
    if (!TenantModel || TenantModel->IsMoodSatisfied() || !CheckTenantSignTimeIsFit() ||
        CheckIsRoomReqProtestTroublAlready() || TenantModel->LeaseExpired())
        return;
    _tenantReqMoodTimeCount += realTimeDelta;
    if (_tenantReqMoodTimeCount >= GetTenantRoomReqProtestTime())
        TryTriggerRoomReqProtestEvent();
}

void DevZoneModel::TryTriggerRoomReqProtestEvent() {
    const int roll = _context.Rolls->Range(0, 100);
    // The tenant buff is taken off in percentage points: 50 less 20 leaves 30, which wins on rolls
    // 0 to 29. At zero or below no roll wins.
    const int chance = _context.Settings.TenantReqMoodProbably - TenantBuff(TenantBuffType::ProtestProbabilityReduce);
    if (roll < chance)
        _context.Sim->ApplyRoomReqProtestTrouble(*this);
    // Cleared whether the roll won or lost; otherwise the threshold would stay passed and every
    // eligible tick would roll again.
    _tenantReqMoodTimeCount = 0;
}

} // namespace AppLogic
