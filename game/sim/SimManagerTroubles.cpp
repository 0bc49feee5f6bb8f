// Room troubles of the open level: the ticks deciding when a zone may get one, and the operations that start
// and end each kind. Every operation saves first, then sets the model's copy, then publishes, so a subscriber
// sees the finished change.
#include "cfg/Enums.h"
#include "cfg/TbGarbageTroubleConfig.h"
#include "cfg/TbGlobalSystemConfig.h"
#include "cfg/rows/DevZoneInfo.h"
#include "cfg/rows/SimLevelInfo.h"
#include "game/account/AccountManager.h"
#include "game/account/GameCurrencyUtility.h"
#include "game/config/TableManager.h"
#include "game/framework/events/EventBus.h"
#include "game/framework/settings/GuideIds.h"
#include "game/framework/settings/configs/FeatureConfigs.h"
#include "game/messages/GameMessageManager.h"
#include "game/record/RecordManager.h"
#include "game/sim/DevZoneModel.h"
#include "game/sim/SimManager.h"
#include "game/sim/SimTroubleEvents.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace AppLogic {

using namespace Nerith::Framework::RecordHelper;

namespace {
// Decides when zones of the open level may get a trouble and carries out its start and end. The
// ticks filter zones by player level, unlocks, cool-downs and caps, then leave the final decision
// to the zone model; the Apply and Complete operations change the archive inside a record
// transaction and bring the model into line. The trouble type thus lives twice: the ticks read the
// model's copy, while cool-down times and tenant ids come from the archive. Player level, unlocks,
// currency and toasts are reached through _troubleNeighbours, and listeners hear of changes
// through the global event bus.
const char *const kGarbageGuide = Nerith::Framework::GuideIds::Garbage;
const cfg::Tables &Tables() { return cfg::TableManager::Tables(); }

// For start events, whose type must have both fields. The event carries the zone's address and not
// a copy, so a handler reads the model as it is at that moment.
template <class E> void PublishStart(DevZoneModel &zone, TroubleType type) {
    E e;
    e.DevZoneModel = &zone;
    e.TroubleType = type;
    Nerith::Framework::EventBus::Global().Publish(e);
}
// For events that need no trouble type, which here are the endings and the start of stinking.
template <class E> void PublishZone(DevZoneModel &zone) {
    E e;
    e.DevZoneModel = &zone;
    Nerith::Framework::EventBus::Global().Publish(e);
}
} // namespace

// --- Neighbours.

int HintToastMessageId(const std::string &textKey) {
    std::uint32_t h = 2166136261u; // FNV-1a: stable across runs and builds
    // Read as unsigned char because plain char may be signed: a UTF-8 byte above 127 would then be
    // widened with its sign and give another hash on another platform.
    for (unsigned char c : textKey)
        h = (h ^ c) * 16777619u;
    // Clears the top bit so that the id is not negative: 0x80000005 becomes 5. Equal keys give
    // equal ids, but being a hash it can also give two different keys the same id.
    return static_cast<int>(h & 0x7fffffff);
}

// Without an account the level is 0, which keeps every gate with a positive trigger level shut.
int SimTroubleNeighbours::GlobalPlayerLevel() const {
    const auto *account = AccountManager::Instance();
    return account ? account->GlobalPlayerLevel : 0;
}

// The id comes from the text key, so repeating a hint repeats its id. The staff variant takes the
// id from its caller instead.
void SimTroubleNeighbours::AddHintToast(const std::string &textKey) {
    IHintToastView::Info info;
    info.DescriptionIdt = textKey;
    info.MessageId = HintToastMessageId(textKey);
    GameMessageManager::AddHintToast(info);
}

void SimTroubleNeighbours::AddStaffHintToast(const std::string &textKey, int messageId) {
    IHintToastView::Info info;
    info.DescriptionIdt = textKey;
    info.MessageId = messageId;
    GameMessageManager::AddHintToast(info);
}

bool SimTroubleNeighbours::CheckCurrency(const cfg::Hearthold::GameCurrencyNum &price) const {
    return GameCurrencyUtility::Check(price);
}

void SimTroubleNeighbours::CostCurrency(const cfg::Hearthold::GameCurrencyNum &price) {
    GameCurrencyUtility::Cost(price);
}

// Opens a page for diamonds or cash; for any other currency nothing opens.
void SimTroubleNeighbours::OpenQuickPurchase(const cfg::Hearthold::GameCurrencyNum &price) {
    if (price.Type == cfg::Hearthold::GameCurrencyType::Diamond)
        GameMessageManager::OpenQuickDiamondPage(price.Num);
    else if (price.Type == cfg::Hearthold::GameCurrencyType::Cash)
        GameMessageManager::OpenQuickCashPage(price.Num);
}

void SimManager::SetTroubleNeighbours(SimTroubleNeighbours *neighbours) {
    // Null restores the built-in neighbours, so the pointer stays usable and the ticks need no
    // null test. The object is not owned here and must outlive its use.
    _troubleNeighbours = neighbours ? neighbours : &_defaultTroubleNeighbours;
}

// --- Counts.

bool SimManager::CheckHasAnyTrouble() const {
    // Looks at all zones of the level, whereas the counts below look only at its rooms.
    return std::any_of(_devZoneModelList.begin(), _devZoneModelList.end(),
                       [](const DevZoneModel *z) { return z->CurrentTroubleType != TroubleType::NoTrouble; });
}

namespace {
// The model keeps its archive at hand; the map is asked only before the model has one.
const DevZoneArchive *ArchiveOfModel(const DevZoneModel &zone, const SimManager &sim) {
    // Null means the zone has no archive yet. Unlike GetDevZoneArchiveOrCreate this makes none, so
    // the ticks can ask without adding entries.
    if (zone.Archive)
        return zone.Archive;
    auto it = sim.DevZoneArchives().find(zone.Id());
    return it == sim.DevZoneArchives().end() ? nullptr : &it->second;
}

int CountRooms(const std::vector<DevZoneModel *> &rooms, TroubleType type) {
    return static_cast<int>(
        std::count_if(rooms.begin(), rooms.end(), [type](const DevZoneModel *z) { return z->CurrentTroubleType == type; }));
}
} // namespace

bool SimManager::TenantRoomReqProtestGreaterCountLime() const {
    // Already true when the limit is reached: with a limit of 3, the third protesting room is
    // enough.
    return CountRooms(_devZoneRoomModelList, TroubleType::TenantReqProtest) >=
           Tables().TbGlobalSystemConfig().Data().TenantReqMoodRoomCountLimit;
}

int SimManager::SickRoomInCurrnetLevel() const { return CountRooms(_devZoneRoomModelList, TroubleType::PetSick); }

// Counts protests over a missing pet. Those over tenant requirements are a separate type with a
// separate limit.
int SimManager::ProtestRoomInCurrnetLevel() const {
    return CountRooms(_devZoneRoomModelList, TroubleType::NoPetProtest);
}

std::string SimManager::TroublesLine() const {
    std::string out;
    for (const DevZoneModel *zone : _devZoneModelList) {
        if (zone->CurrentTroubleType == TroubleType::NoTrouble)
            continue;
        // The separator goes before every entry but the first, which is recognised by the text
        // still being empty.
        out += out.empty() ? "" : ", ";
        out += std::to_string(zone->Id()) + " " + cfg::Hearthold::EnumName(zone->CurrentTroubleType);
        // An outage under repair and garbage being cleared are marked by different flags but shown
        // with the same word.
        if (zone->IsTroubleMaintains || zone->IsGarbageCleaning)
            out += " maintained";
    }
    return "troubles: " + (out.empty() ? std::string("none") : out);
}

// --- Ticks.

void SimManager::TryTriggerDevZoneTroubleEvent(int hour, int minute) {
    if (_troubleNeighbours->GlobalPlayerLevel() < _troubleNeighbours->TroubleTriggerLevel())
        return;
    const std::int64_t cd = Tables().TbGlobalSystemConfig().Data().TroublePowerCutCd;
    // Rounded down to a whole number in the same way as the repair time it is compared with.
    const auto now = static_cast<std::int64_t>(std::floor(Now()));
    for (DevZoneModel *zone : _devZoneModelList) {
        if (zone->CurrentTroubleType != TroubleType::NoTrouble)
            continue;
        // A zone repaired at 1000 with a cool-down of 300 is passed over up to 1299 and may be hit
        // again from 1300. A zone without an archive has no repair to wait for.
        if (const auto *archive = ArchiveOfModel(*zone, *this); archive && now < archive->PowerCutRepairedTime + cd)
            continue;
        zone->TryTriggerDevZoneTroubleEvent(hour, minute, false);
    }
}

// Runs the tick with the loaded tables; the other overload lets the caller supply them.
void SimManager::Update_RoomGarbageTrouble(float realTimeDelta) { Update_RoomGarbageTrouble(realTimeDelta, Tables()); }

void SimManager::Update_RoomGarbageTrouble(float realTimeDelta, const cfg::Tables &tables) {
    const auto &config = tables.TbGarbageTroubleConfig().Data();
    if (_troubleNeighbours->GlobalPlayerLevel() < config.GarbageTriggerLevel)
        return;
    // Garbage waits until its guide is completed. With no Tutorial in the context this gate is
    // skipped.
    if (_context.Tutorial && !_context.Tutorial->IsGuideCompleted(kGarbageGuide))
        return;
    // Placed before the quiet hours and the interval, so garbage already lying there can start to
    // stink at any hour and is checked on each call that passes the two gates above.
    for (DevZoneModel *zone : _devZoneModelList)
        if (zone->CurrentTroubleType == TroubleType::Garbage)
            zone->TryTriggerGarbageStinkingEvent();

    // The hour of the sim's day: a SimTime of 90000 leaves 3600 after whole days are removed,
    // which is hour 1.
    const int hour = static_cast<int>(std::fmod(SimTime(), 86400.0) / 3600.0);
    const auto &quiet = config.GarbageNotTriggerTimeHour;
    // Leaves before the time is added, so the wait for the next pass stands still during quiet
    // hours.
    if (std::find(quiet.begin(), quiet.end(), hour) != quiet.end())
        return;
    _garbageTimeCount += realTimeDelta;
    if (_garbageTimeCount < _petTimeCheckSeconds)
        return;
    // Subtracting keeps the remainder: with an interval of 5, a count of 5.2 leaves 0.2 for the
    // next round. One call makes one pass at most, so a count of 12 leaves 7 and the next call
    // outside quiet hours passes again.
    _garbageTimeCount -= _petTimeCheckSeconds;

    const std::int64_t cd = tables.TbGlobalSystemConfig().Data().TroubleGarbageCd;
    const auto now = static_cast<std::int64_t>(std::floor(Now()));
    for (DevZoneModel *room : _devZoneRoomModelList) {
        // A room needs the garbage setting in its table row and must have no trouble, since a zone
        // holds one trouble type at a time.
        if (!room->Info.GarbageEvent || room->CurrentTroubleType != TroubleType::NoTrouble)
            continue;
        const auto *archive = ArchiveOfModel(*room, *this);
        // A tenant must be signed according to both the archive and the model; if either says no,
        // the room is left out.
        if (!archive || archive->SignTenantId <= 0 || !room->IsSignTalent())
            continue;
        // Measured from GarbageRepairedTime, which CompleteRoomGarbageMaintains stamps. It is
        // independent of the outage cool-down.
        if (now < archive->GarbageRepairedTime + cd)
            continue;
        // Passing the filters only allows the event; the model decides whether garbage appears.
        room->TryTriggerRoomGarbageEvent();
    }
}

void SimManager::Update_TenantRoomReqProtestTrouble(float realTimeDelta) {
    Update_TenantRoomReqProtestTrouble(realTimeDelta, Tables());
}

void SimManager::Update_TenantRoomReqProtestTrouble(float realTimeDelta, const cfg::Tables &tables) {
    const auto &global = tables.TbGlobalSystemConfig().Data();
    if (_troubleNeighbours->GlobalPlayerLevel() < global.TenantReqMoodOpenLevel || !_troubleNeighbours->IsPetUnlock())
        return;
    // The protests are counted once and followed as rooms start theirs: the walk stays linear in the rooms.
    const int limit = global.TenantReqMoodRoomCountLimit;
    // With a limit of 3 and two protests running, the first room that starts one raises this to 3
    // and the rooms after it are skipped.
    int protests = CountRooms(_devZoneRoomModelList, TroubleType::TenantReqProtest);
    for (DevZoneModel *room : _devZoneRoomModelList) {
        if (room->CurrentTroubleType != TroubleType::NoTrouble)
            continue;
        const auto *archive = ArchiveOfModel(*room, *this);
        if (!archive || archive->SignTenantId <= 0 || !room->IsSignTalent())
            continue;
        // Rooms beyond the limit are not handed the elapsed time at all, so this tick does not
        // advance them.
        if (protests >= limit)
            continue;
        room->Update_TenantRoomReqProtestTrouble(realTimeDelta);
        // The call above may have started the protest, so the type is read again instead of
        // relying on a result.
        if (room->CurrentTroubleType == TroubleType::TenantReqProtest)
            ++protests;
    }
}

void SimManager::Update_PetSickTrouble(float realTimeDelta) {
    if (!_troubleNeighbours->IsPetUnlock())
        return;
    _petTimeCount += realTimeDelta;
    if (_petTimeCount < _petTimeCheckSeconds)
        return;
    // Set to zero, so any excess over the interval is dropped, unlike in the garbage tick, which
    // carries it over.
    _petTimeCount = 0;
    // Counted once: one pass may start several troubles.
    const int sick = SickRoomInCurrnetLevel();
    const int protests = ProtestRoomInCurrnetLevel();
    // Without level data both caps are 0, and as 0 is not below 0, no pet trouble starts.
    const int sickCap = TargetLevelInfo ? TargetLevelInfo->PetSickMaxNumInLevel : 0;
    const int protestCap = TargetLevelInfo ? TargetLevelInfo->PetProtestMaxNumInLevel : 0;
    const bool protestUnlocked = _troubleNeighbours->IsPetProtestUnlock();
    for (DevZoneModel *room : _devZoneRoomModelList) {
        if (!room->IsBuilt() || room->CurrentTroubleType != TroubleType::NoTrouble)
            continue;
        // The pet decides which trouble is possible: a room with one can only fall sick, a room
        // without one can only protest.
        if (room->HasPet()) {
            // The model is given the check interval and not this frame's delta, because it is
            // asked once per interval.
            if (sick < sickCap)
                room->TryTriggerPetSickEvent(_petTimeCheckSeconds);
        } else if (protests < protestCap && protestUnlocked) {
            room->TryTriggerNoPetProtestEvent(_petTimeCheckSeconds);
        }
    }
}

// --- Outages.

int SimManager::GetDevZoneTroubleArchiveIndex(DevZoneModel &zone, int troubleId) {
    // Asking is enough to create: a zone without an archive gets one, and a trouble id not seen
    // before gets an entry with index 0.
    return GetDevZoneArchiveOrCreate(zone).DevZoneTroubleIndexMap[troubleId];
}

void SimManager::AdjustDevZoneTroubleArchiveIndex(DevZoneModel &zone, int troubleId, int index) {
    RecordTransaction t(ETransactionName::AdjustDevZoneTroubleArchiveIndex);
    GetDevZoneArchiveOrCreate(zone).DevZoneTroubleIndexMap[troubleId] = index;
    t.Dispose();
}

// Moves the index and starts the trouble in one transaction, so the archive does not hold one
// without the other. It touches neither the model nor the event bus; AdjustDevZoneTroubleType adds
// both.
void SimManager::AdjustDevZoneTroubleArchive(DevZoneModel &zone, int troubleId, int index, TroubleType type) {
    RecordTransaction t(ETransactionName::AdjustDevZoneTroubleArchiveIndex);
    auto &archive = GetDevZoneArchiveOrCreate(zone);
    archive.DevZoneTroubleIndexMap[troubleId] = index;
    archive.CurrentTroubleType = type;
    archive.TroubleEventTime = Now();
    t.Dispose();
}

void SimManager::AdjustDevZoneTroubleType(DevZoneModel &zone, int troubleId, int index, TroubleType type) {
    AdjustDevZoneTroubleArchive(zone, troubleId, index, type);
    // The new type must be in the model before the room state is ticked, since that state is
    // worked out from the model.
    zone.UpdateDevZoneTroubleType(type);
    zone.TickTalentRoomState();
    PublishStart<DevZoneTroubleEvent>(zone, type);
}

void SimManager::CompleteDevZoneTroubleMaintains(DevZoneModel &zone) {
    {
        RecordTransaction t(ETransactionName::CompleteDevZoneTroubleMaintains);
        auto &archive = GetDevZoneArchiveOrCreate(zone);
        archive.CurrentTroubleType = TroubleType::NoTrouble;
        // -1 stands for no trouble running. Every ending in this part writes it together with
        // NoTrouble.
        archive.TroubleEventTime = -1;
        // Starts the cool-down that TryTriggerDevZoneTroubleEvent checks before it allows another
        // outage.
        archive.PowerCutRepairedTime = static_cast<std::int64_t>(std::floor(Now()));
        t.Dispose();
    }
    zone.UpdateDevZoneTroubleType(TroubleType::NoTrouble);
    // Cleared before the finish event, so listeners do not see a repaired zone still marked as
    // under repair.
    zone.IsTroubleMaintains = false;
    zone.TickTalentRoomState();
    PublishZone<DevZoneTroubleFinishEvent>(zone);
}

// --- Garbage.

GarbageSubType SimManager::GetRoomGarbageState(int devZoneId) const {
    auto it = _roomGarbageArchiveMap.find(devZoneId);
    // A room without a garbage archive counts as having no garbage, and none is created by asking.
    return it == _roomGarbageArchiveMap.end() ? GarbageSubType::NoGarbage : it->second.GarbageSubType;
}

int SimManager::RandomGarbageDuration() {
    const auto &config = Tables().TbGarbageTroubleConfig().Data();
    // Each call rolls anew between the two configured limits, so rooms do not share one waiting
    // time.
    return _rolls.Range(config.LowerLimitTriggerFrequency, config.UpperLimitTriggerFrequency);
}

RoomGarbageArchive &SimManager::GetRoomGarbageArchiveOrCreate(int devZoneId) {
    auto it = _roomGarbageArchiveMap.find(devZoneId);
    if (it != _roomGarbageArchiveMap.end())
        return it->second;
    RoomGarbageArchive archive;
    archive.Id = devZoneId;
    // A new archive starts its wait now and with its own rolled duration.
    archive.GarbageEventTime = static_cast<std::int64_t>(Now());
    archive.DurationTime = RandomGarbageDuration();
    // The assignment yields the element stored in the map, so callers change the kept archive and
    // not the local one.
    return _roomGarbageArchiveMap[devZoneId] = archive;
}

// Restarts a room's wait without starting a trouble: new start time, new duration, count back to
// 0. The room state is ticked before the transaction is closed, and no event is sent.
void SimManager::AdjustRoomGarbageTroubleDurationTime(DevZoneModel &zone) {
    RecordTransaction t(ETransactionName::RoomGrabageEvent);
    auto &archive = GetRoomGarbageArchiveOrCreate(zone.Id());
    archive.GarbageSubType = GarbageSubType::NoGarbage;
    archive.GarbageEventTime = static_cast<std::int64_t>(Now());
    archive.DurationTime = RandomGarbageDuration();
    archive.TimeCount = 0;
    zone.TickRoomGarbageState();
    t.Dispose();
}

void SimManager::ApplyRoomGarbageTrouble(DevZoneModel &zone) {
    {
        RecordTransaction t(ETransactionName::RoomGrabageEvent);
        // Two archives change together: the zone's says that there is a garbage trouble, the
        // room's says which stage it has reached.
        auto &zoneArchive = GetDevZoneArchiveOrCreate(zone);
        zoneArchive.CurrentTroubleType = TroubleType::Garbage;
        zoneArchive.TroubleEventTime = Now();
        auto &archive = GetRoomGarbageArchiveOrCreate(zone.Id());
        archive.GarbageSubType = GarbageSubType::GarbageGeneration;
        archive.GarbageEventTime = static_cast<std::int64_t>(Now());
        // The count restarts for the new stage, while DurationTime keeps the value it was last
        // given.
        archive.TimeCount = 0;
        t.Dispose();
    }
    zone.UpdateDevZoneTroubleType(TroubleType::Garbage);
    zone.TickRoomGarbageState();
    PublishStart<RoomGarbageTroubleEvent>(zone, TroubleType::Garbage);
}

void SimManager::ApplyRoomGarbageStinking(DevZoneModel &zone) {
    {
        RecordTransaction t(ETransactionName::RoomGrabageEvent);
        auto &archive = GetRoomGarbageArchiveOrCreate(zone.Id());
        // Only the stage changes. The zone's trouble type stays Garbage, so neither its archive
        // nor the model's type is written here.
        archive.GarbageSubType = GarbageSubType::GarbageStinking;
        archive.GarbageEventTime = static_cast<std::int64_t>(Now());
        archive.DurationTime = RandomGarbageDuration();
        t.Dispose();
    }
    zone.TickRoomGarbageState();
    PublishZone<RoomGarbageStinkingEvent>(zone);
}

void SimManager::CompleteRoomGarbageMaintains(DevZoneModel &zone) {
    {
        RecordTransaction t(ETransactionName::CompleteDevZoneTroubleMaintains);
        auto &zoneArchive = GetDevZoneArchiveOrCreate(zone);
        zoneArchive.CurrentTroubleType = TroubleType::NoTrouble;
        zoneArchive.TroubleEventTime = -1;
        // Cleared while the transaction is open, ahead of the type change and the finish event.
        zone.IsGarbageCleaning = false;
        auto &archive = GetRoomGarbageArchiveOrCreate(zone.Id());
        archive.GarbageSubType = GarbageSubType::NoGarbage;
        archive.GarbageEventTime = static_cast<std::int64_t>(Now());
        // Prepares the next wait at once, with a fresh roll counted from the moment of cleaning.
        archive.DurationTime = RandomGarbageDuration();
        // The cool-down compares with the game clock, so it is stamped from it.
        zoneArchive.GarbageRepairedTime = static_cast<std::int64_t>(std::floor(Now()));
        t.Dispose();
    }
    zone.UpdateDevZoneTroubleType(TroubleType::NoTrouble);
    zone.TickRoomGarbageState();
    PublishZone<RoomGarbageTroubleFinishEvent>(zone);
}

// --- Requirement protests.

void SimManager::ApplyRoomReqProtestTrouble(DevZoneModel &zone) {
    {
        RecordTransaction t(ETransactionName::RoomReqProtestEvent);
        auto &archive = GetDevZoneArchiveOrCreate(zone);
        archive.CurrentTroubleType = TroubleType::TenantReqProtest;
        archive.TroubleEventTime = Now();
        t.Dispose();
    }
    zone.UpdateDevZoneTroubleType(TroubleType::TenantReqProtest);
    zone.EvaluateSelfProperties();
    // Tested after the model's type is set, so the room that just started is counted. With a limit
    // of 3, the third protest resets the waiting time of every room in the level, so rooms start
    // again from the beginning once the tick reaches them.
    if (TenantRoomReqProtestGreaterCountLime())
        for (DevZoneModel *room : _devZoneRoomModelList)
            room->ResetTenantRoomReqTimeCount();
    PublishStart<RoomReqProtestEvent>(zone, TroubleType::TenantReqProtest);
}

// Shared ending of a requirement protest. The callers differ in the transaction name and in
// toastKey, where null also means that the tenant is not marked and no hint is shown.
void SimManager::CompleteRoomReqProtest(DevZoneModel &zone, ETransactionName name, const char *toastKey) {
    {
        RecordTransaction t(name);
        auto &archive = GetDevZoneArchiveOrCreate(zone);
        archive.CurrentTroubleType = TroubleType::NoTrouble;
        archive.TroubleEventTime = -1;
        // Marks the tenant as having had its protest settled. The model may have no tenant, hence
        // the second test.
        if (toastKey && zone.TenantModel)
            zone.TenantModel->SetRoomReqProtestTroubleAlready();
        t.Dispose();
    }
    zone.UpdateDevZoneTroubleType(TroubleType::NoTrouble);
    zone.TickTalentRoomState();
    zone.EvaluateSelfProperties();
    if (toastKey)
        _troubleNeighbours->AddHintToast(toastKey);
    PublishZone<RoomReqProtestTroubleFinishEvent>(zone);
}

void SimManager::CompleteRoomReqProtestTrouble(DevZoneModel &zone) {
    CompleteRoomReqProtest(zone, ETransactionName::CompleteRoomReqProtestTrouble, "Protest_Tips_02");
}

void SimManager::CompleteRoomReqProtestTroubleByTenantMood(DevZoneModel &zone) {
    CompleteRoomReqProtest(zone, ETransactionName::CompleteRoomReqProtestTroubleByTenantMood, "Protest_Tips_01");
}

// For a tenant who is leaving: the protest ends without a hint and without marking the tenant.
void SimManager::CompleteRoomReqProtestTroubleWithTenantUnSign(DevZoneModel &zone) {
    CompleteRoomReqProtest(zone, ETransactionName::CompleteRoomReqProtestTrouble, nullptr);
}

bool SimManager::CompleteRoomReqProtestTroubleWithCost(DevZoneModel *devZoneModel) {
    // A null zone is refused before the price is read, so no currency can be taken for it.
    if (!devZoneModel)
        throw std::invalid_argument("devZoneModel");
    const auto &price = Tables().TbGlobalSystemConfig().Data().TenantRoomReqProtestSolveCostMoney;
    // Too little currency opens the purchase page and returns false with the protest still
    // running. The caller has to ask again after a purchase.
    if (!_troubleNeighbours->CheckCurrency(price)) {
        _troubleNeighbours->OpenQuickPurchase(price);
        return false;
    }
    // Paid only after the check, and before the protest is ended by the same route as a settlement
    // without cost.
    _troubleNeighbours->CostCurrency(price);
    CompleteRoomReqProtestTrouble(*devZoneModel);
    return true;
}

// --- Pets.

void SimManager::ApplyPetSickTrouble(DevZoneModel &zone) {
    {
        // Uses the same transaction name as the garbage operations, so the name alone does not
        // tell which trouble was written.
        RecordTransaction t(ETransactionName::RoomGrabageEvent);
        auto &archive = GetDevZoneArchiveOrCreate(zone);
        archive.CurrentTroubleType = TroubleType::PetSick;
        archive.TroubleEventTime = Now();
        t.Dispose();
    }
    zone.UpdateDevZoneTroubleType(TroubleType::PetSick);
    zone.EvaluateSelfProperties();
    PublishStart<DevZonePetSickTroubleEvent>(zone, TroubleType::PetSick);
}

void SimManager::CompletePetSickTrouble(DevZoneModel &zone) {
    // Leaves any other trouble alone: a room that now has garbage, or none, is not reset by a late
    // or repeated call.
    if (zone.CurrentTroubleType != TroubleType::PetSick)
        return;
    {
        RecordTransaction t(ETransactionName::CompleteDevZoneTroubleMaintains);
        auto &archive = GetDevZoneArchiveOrCreate(zone);
        archive.CurrentTroubleType = TroubleType::NoTrouble;
        archive.TroubleEventTime = -1;
        // The sickness count starts again from the beginning, so time gathered before this illness
        // does not hasten the next one.
        zone.ResetSickTimeCount();
        t.Dispose();
    }
    zone.UpdateDevZoneTroubleType(TroubleType::NoTrouble);
    zone.EvaluateSelfProperties();
    PublishZone<DevZonePetSickTroubleFinishEvent>(zone);
}

void SimManager::ApplyNoPetProtestTrouble(DevZoneModel &zone) {
    {
        RecordTransaction t(ETransactionName::RoomGrabageEvent);
        auto &archive = GetDevZoneArchiveOrCreate(zone);
        archive.CurrentTroubleType = TroubleType::NoPetProtest;
        // Stays set when the protest ends, as the completion clears only the current type and its
        // time.
        archive.NoPetProtestHappend = true;
        archive.TroubleEventTime = Now();
        t.Dispose();
    }
    zone.UpdateDevZoneTroubleType(TroubleType::NoPetProtest);
    zone.EvaluateSelfProperties();
    PublishStart<DevZoneNoPetProtestTroubleEvent>(zone, TroubleType::NoPetProtest);
}

void SimManager::CompleteNoPetProtestTrouble(DevZoneModel &zone) {
    // The same guard as for sickness: without a running protest over a missing pet, nothing is
    // written and no event is sent.
    if (zone.CurrentTroubleType != TroubleType::NoPetProtest)
        return;
    {
        RecordTransaction t(ETransactionName::CompleteDevZoneTroubleMaintains);
        auto &archive = GetDevZoneArchiveOrCreate(zone);
        archive.CurrentTroubleType = TroubleType::NoTrouble;
        archive.TroubleEventTime = -1;
        zone.ResetProtestTimeCount();
        t.Dispose();
    }
    zone.UpdateDevZoneTroubleType(TroubleType::NoTrouble);
    zone.EvaluateSelfProperties();
    PublishZone<DevZoneNoPetProtestTroubleFinishEvent>(zone);
}

// Makes every built room with a pet and no trouble sick at once, bypassing the unlock, the
// interval and the level's cap.
void SimManager::TryTriggerPetSickDebug() {
    for (DevZoneModel *room : _devZoneRoomModelList)
        if (room->IsBuilt() && room->HasPet() && room->CurrentTroubleType == TroubleType::NoTrouble)
            ApplyPetSickTrouble(*room);
}

// The counterpart for built rooms without a pet, again with no regard to unlock, interval or cap.
void SimManager::TryTriggerNoPetProtestDebug() {
    for (DevZoneModel *room : _devZoneRoomModelList)
        if (room->IsBuilt() && !room->HasPet() && room->CurrentTroubleType == TroubleType::NoTrouble)
            ApplyNoPetProtestTrouble(*room);
}

} // namespace AppLogic
