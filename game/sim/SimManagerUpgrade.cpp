// Building and upgrading: a zone level is paid at once and then runs on a real-time timer (an ad shortens
// it, diamonds end it); a facility level is paid and applied in one step.
#include "game/sim/SimManager.h"

#include "cfg/Enums.h"
#include "cfg/rows/DevZoneInfo.h"
#include "cfg/rows/DevZoneLevelInfo.h"
#include "cfg/rows/FacilityInfo.h"
#include "cfg/rows/FacilityLevelInfo.h"
#include "cfg/rows/GameCurrencyNum.h"
#include "engine/core/Log.h"
#include "game/account/AccountManager.h"
#include "game/account/GameCurrencyUtility.h"
#include "game/framework/audio/AudioManager.h"
#include "game/framework/events/EventBus.h"
#include "game/framework/localization/UiUtilityText.h"
#include "game/framework/settings/DebugRoads.h"
#include "game/framework/settings/configs/FeatureConfigs.h"
#include "game/messages/GameMessageManager.h"
#include "game/platform/AdEventManager.h"
#include "game/platform/AnalyticsManager.h"
#include "game/record/RecordManager.h"
#include "game/sim/DevZoneModel.h"
#include "game/sim/FacilityModel.h"
#include "game/sim/SimConfig.h"
#include "game/sim/SimModelEvents.h"
#include "game/sim/SimPresentationNeighbours.h"
#include "game/sim/SimSceneComponents.h"

#include <algorithm>
#include <cmath>

namespace AppLogic {

using cfg::Hearthold::GameCurrencyNum;
using cfg::Hearthold::GameCurrencyType;
using Nerith::Framework::RecordHelper::ETransactionName;
using Nerith::Framework::RecordHelper::RecordTransaction;

namespace {
// These names are passed as the spend source to OnCashConsume and OnGemConsume. Zones and
// facilities share the first for cash and the second for diamonds. The third is used when
// CompleteDevZoneUpgradeAtOnce ends a running timer.
constexpr const char *kBuildSpendSource = "建造/升级建筑设施";
constexpr const char *kDiamondSpendSource = "升级钻石设施";
constexpr const char *kSpeedUpSpendSource = "加速建造";
constexpr int kReqDiamondMessageId = 145;


std::string NameOf(const SimObjectModel &model) { return Nerith::Framework::UiUtility::GetText(model.NameIdt()); }

template <class T> void Publish(T event) { Nerith::Framework::EventBus::Global().Publish(event); }
} // namespace

// --- The game's own answers.

void SimUpgradeNeighbours::OnCashConsume(const std::string &source, std::int64_t amount) {
    AnalyticsManager::OnCashConsume(source, amount);
}
void SimUpgradeNeighbours::OnGemConsume(const std::string &source, std::int64_t amount) {
    AnalyticsManager::OnGemConsume(source, amount);
}
// A null facility means the zone itself gained the level: the first argument becomes true and the
// facility type stays empty. Otherwise the facility's own type is sent beside the type of its
// zone.
void SimUpgradeNeighbours::OnAreaItemLevelUp(const DevZoneModel &zone, const FacilityModel *facility, int level) {
    AnalyticsManager::OnAreaItemLeUp(facility == nullptr, zone.Info.Type,
                                     facility ? std::optional(facility->Info.Type) : std::nullopt, level);
}
void SimUpgradeNeighbours::OpenQuickDiamondPage(std::int64_t amount) { GameMessageManager::OpenQuickDiamondPage(amount); }
void SimUpgradeNeighbours::OpenQuickCashPage(std::int64_t amount) { GameMessageManager::OpenQuickCashPage(amount); }
void SimUpgradeNeighbours::AddHintToast(const std::string &descriptionKey, int messageId) {
    IHintToastView::Info info;
    info.DescriptionIdt = descriptionKey;
    info.MessageId = messageId;
    GameMessageManager::AddHintToast(info);
}
void SimUpgradeNeighbours::PlayDevZoneBuildComplete(bool seaView) {
    using Nerith::Framework::Audio::AudioClipName;
    Nerith::Framework::Audio::AudioManager::PlaySound(seaView ? AudioClipName::sfx_env_devzone_seaview_build_complete
                                                              : AudioClipName::sfx_env_devzone_build_complete);
}
void SimUpgradeNeighbours::PlayBuildQuicklyFinish() {
    Nerith::Framework::Audio::AudioManager::PlaySound(Nerith::Framework::Audio::AudioClipName::sfx_ui_build_quicklyfinish);
}
// True means the ad call was accepted, not that the reward was earned; that arrives later through
// onReward. The lambda drops the pointer the ad system passes. With no ad manager set the answer
// is false and onReward is discarded.
bool SimUpgradeNeighbours::TryCallAccelerateAd(std::function<void()> onReward) {
    if (!_ads)
        return false;
    AdEventErrorCode error = AdEventErrorCode::None;
    auto action = [onReward = std::move(onReward)](const void *) { onReward(); };
    return _ads->TryCallAdEvent(cfg::Hearthold::AdEventId::DevZoneUpgradeAccelerate, action, error);
}

// Without a sim or a presentation this answers false, so the callers skip their zone selection
// instead of touching a null pointer.
bool SimUpgradeNeighbours::IsInBuildPage() const {
    return _sim && _sim->Presentation() && _sim->Presentation()->IsInBuildPage();
}
const DevZoneModel *SimUpgradeNeighbours::SelectedDevZone() const { return _sim ? _sim->SelectedDevZone : nullptr; }
void SimUpgradeNeighbours::SwitchSelectedDevZone(DevZoneModel &zone, bool needCameraFocus) {
    if (_sim) _sim->SwitchSelectedDevZone(zone, needCameraFocus);
}
void SimUpgradeNeighbours::OnZoneStartUpgradeArt(DevZone &devZone, DevZoneModel &) { devZone.StartUpgradeArtUpdate(); }

// Null restores the built-in neighbours, so the pointer is not null after this call; the upgrade
// code uses it without checking. Only the raw pointer is stored, so a replacement object has to
// outlive its use here.
void SimManager::SetUpgradeNeighbours(SimUpgradeNeighbours *neighbours) {
    _upgradeNeighbours = neighbours ? neighbours : &_defaultUpgradeNeighbours;
}

// The stored flag counts only while the debug roads are open. It is evaluated at each use, so
// closing them turns the mode off without clearing the flag.
bool SimManager::DebugUpgradeMode() const { return _debugUpgradeMode && Nerith::Framework::DebugRoadsOpen(); }
void SimManager::SetDebugUpgradeMode(bool on) { _debugUpgradeMode = on; }

// Erases by address and keeps the order of the rest; a zone that is not listed changes nothing.
// Only the timer list is touched: the archive keeps its upgrading state until ApplyDevZoneUpgrade
// writes the new one.
void SimManager::RemoveUpgrading(const DevZoneModel &zone) {
    auto &list = _upgradingDevZoneModels;
    list.erase(std::remove(list.begin(), list.end(), &zone), list.end());
}

// --- Starting a zone level.

bool SimManager::PassStartChecks(DevZoneModel &zone, UpgradeCostList *outFailedList,
                                 UpgradeConditionList *outUnlockFailedList, UpgradeConsumeList *outConsumeFailedList) {
    // The checks run in the order state, price, unlock conditions, consumables, and stop at the
    // first failure. A caller therefore gets details for one kind of failure at a time. The test
    // of NextLevelInfo also protects the payment loop, which dereferences it.
    if (zone.IsUpgrading() || zone.IsMaxLevel() || !zone.NextLevelInfo)
        return false;
    if (!zone.CheckUpgradeCost(outFailedList)) {
        // A currency page opens only for callers that passed a list, because the missing amount is
        // read from it. If the list holds 500 cash and 20 diamonds, only the diamond page opens,
        // with 20.
        if (outFailedList) {
            auto first = [&](GameCurrencyType type) {
                return std::find_if(outFailedList->begin(), outFailedList->end(),
                                    [type](const GameCurrencyNum &c) { return c.Type == type; });
            };
            // One page only, diamonds before cash.
            if (auto d = first(GameCurrencyType::Diamond); d != outFailedList->end())
                _upgradeNeighbours->OpenQuickDiamondPage(d->Num);
            else if (auto c = first(GameCurrencyType::Cash); c != outFailedList->end())
                _upgradeNeighbours->OpenQuickCashPage(c->Num);
        }
        return false;
    }
    if (!zone.CheckAndUpdateNextLvUnlockCondition(outUnlockFailedList))
        return false;
    return zone.CheckUpgradeConsume(outConsumeFailedList);
}

// Checks the build queue first, then the zone, and pays only when both pass, so a refusal costs
// nothing. Debug mode waives the payment alone; PassStartChecks still runs in full.
bool SimManager::TryStartUpgradeDevZone(DevZoneModel &devZoneModel, UpgradeCostList *outFailedList,
                                        UpgradeConditionList *outUnlockFailedList,
                                        UpgradeConsumeList *outConsumeFailedList, bool updateArt) {
    if (!CanStartBuildOrUpgrade(true))
        return false;
    if (!PassStartChecks(devZoneModel, outFailedList, outUnlockFailedList, outConsumeFailedList))
        return false;
    PayDevZoneLevelAndStart(devZoneModel, !DebugUpgradeMode(), nullptr, updateArt);
    return true;
}

// Passes no lists, so a price that cannot be met ends in a plain false with no currency page. An
// unknown id gives the same answer.
bool SimManager::TryStartUpgradeDevZone(int devZoneId, bool updateArt) {
    DevZoneModel *zone = GetDevZoneModelById(devZoneId);
    return zone && TryStartUpgradeDevZone(*zone, nullptr, nullptr, nullptr, updateArt);
}

// Does no checking of its own: with pay set, NextLevelInfo must not be null, which the callers
// test first. The tracker may be null; when present it logs diamonds but not cash.
void SimManager::PayDevZoneLevelAndStart(DevZoneModel &zone, bool pay, UpgradeConsumeTracker *tracker, bool updateArt) {
    // The payment, the start time and the new state all fall inside this transaction. For an
    // instant level, ApplyDevZoneUpgrade opens its own transaction within it.
    RecordTransaction transaction(ETransactionName::DevZoneUpgrade);
    if (pay) {
        // The price belongs to the level being bought, so it has to be read before the model moves
        // on to that level further down.
        for (const GameCurrencyNum &cost : zone.NextLevelInfo->UpgradeCost) {
            GameCurrencyUtility::Cost(cost, std::nullopt, RoundNumbersType::Round);
            if (cost.Type == GameCurrencyType::Cash)
                _upgradeNeighbours->OnCashConsume(kBuildSpendSource, cost.Num);
            else if (cost.Type == GameCurrencyType::Diamond) {
                _upgradeNeighbours->OnGemConsume(kDiamondSpendSource, cost.Num);
                if (tracker)
                    tracker->AddLog(NameOf(zone), "", GameCurrencyType::Diamond, cost.Num, "建造/升级");
            }
        }
    }
    // The record is created here if needed, because StartUpgradeDevZone refuses a zone without
    // one. Start time and accelerated seconds are reset before the level starts, so time won by
    // ads on an earlier level does not shorten this one.
    DevZoneArchive &archive = GetDevZoneArchiveOrCreate(zone);
    archive.LastStartUpgradeTimeStamp = Now();
    archive.AcceleratedUpgrade = 0;
    // A build time that buffs bring below 1 skips the timer: 0.5 completes here, while 1 goes to
    // StartUpgradeDevZone. The zone was never marked as upgrading on this path, hence the false
    // for needDevZoneUpgrading.
    if (zone.NextLevelInfoUpgradeTimeBuffValue() < 1)
        ApplyDevZoneUpgrade(zone.Id(), false, true, updateArt);
    else
        StartUpgradeDevZone(zone.Id());
    // Counts instant and timed levels alike, at the start and not at completion, and also when
    // nothing was paid.
    ++BuildActionCount;
    transaction.Dispose();
}

// Puts a zone on the timer without payment or checks; PayDevZoneLevelAndStart has already stamped
// the start time. A zone below level 1 is marked as under construction, any other as upgrading.
void SimManager::StartUpgradeDevZone(int devZoneId) {
    DevZoneModel *zone = GetDevZoneModelById(devZoneId);
    DevZoneArchive *archive = GetDevZoneArchive(devZoneId);
    if (!zone || !archive) {
        engine::logError("SimManager: zone " + std::to_string(devZoneId) + " cannot start its level: no model or archive");
        return;
    }
    // The state and the timer list never wait for the scene, so a paid level always runs.
    archive->State = archive->Level < 1 ? DevZoneState::UnderConstruction : DevZoneState::Upgrading;
    // Keeps each zone in the list at most once, even if its start is called again.
    if (std::find(_upgradingDevZoneModels.begin(), _upgradingDevZoneModels.end(), zone) == _upgradingDevZoneModels.end())
        _upgradingDevZoneModels.push_back(zone);
    // Runs after the state is written and before the scene and the build page receive the model. A
    // zone with no controller in the scene just skips the art.
    zone->UpdateModel_LevelChange();
    if (auto it = _devZoneControllerMap.find(devZoneId); it != _devZoneControllerMap.end())
        _upgradeNeighbours->OnZoneStartUpgradeArt(*it->second, *zone);
    if (_upgradeNeighbours->IsInBuildPage())
        _upgradeNeighbours->SwitchSelectedDevZone(*zone, true);
}

// --- Completing a zone level.

void SimManager::EndUpgradeDevZone(DevZoneModel &devZoneModel) { ApplyDevZoneUpgrade(devZoneModel.Id(), true, false, true); }

// The shared last step for timers, diamonds, instant levels and the debug panel. With
// needDevZoneUpgrading set, a zone that is not upgrading is left alone, so a late completion adds
// no extra level. It does not take the zone off the timer list: callers with a running timer do
// that first.
void SimManager::ApplyDevZoneUpgrade(int devZoneId, bool needDevZoneUpgrading, bool needCameraFocus, bool updateArt) {
    auto found = _countryDevZoneModelMap.find(devZoneId);
    if (found == _countryDevZoneModelMap.end())
        return;
    DevZoneModel &zone = *found->second;
    if (needDevZoneUpgrading && !zone.IsUpgrading())
        return;
    {
        RecordTransaction transaction(ETransactionName::DevZoneUpgradeComplete);
        if (DevZoneArchive *archive = GetDevZoneArchive(devZoneId)) {
            // The cap keeps the level within the zone's maximum: with a maximum of 5, level 4
            // becomes 5 and 5 stays 5. The ad count goes back to zero so that the next level
            // starts its own count.
            archive->State = DevZoneState::Operational;
            archive->Level = std::min(zone.MaxLevel(), archive->Level + 1);
            archive->NearestUpgradingStateAcceleratedCount = 0;
        } else {
            DevZoneArchive fresh;
            fresh.State = DevZoneState::Operational;
            // A zone built from the start has its level without a record yet: one level above it.
            fresh.Level = std::min(zone.MaxLevel(), zone.Level() + 1);
            // The map stores a copy, so later changes to the local record would not reach it. The
            // model's reference can be updated only once the entry exists.
            _devZoneArchiveMap[devZoneId] = fresh;
            zone.UpdateArchiveRef();
            zone.ResetProtestTimeCount();
            zone.ResetSickTimeCount();
        }
        // Closed before the art, the event and the sound, so this transaction covers the record
        // change alone. If the caller opened one of its own, that one stays open through
        // everything below.
        transaction.Dispose();
    }
    zone.UpdateModel_LevelChange();
    if (auto it = _devZoneControllerMap.find(devZoneId); it != _devZoneControllerMap.end() && updateArt)
        _upgradeNeighbours->OnZoneUpgradeArt(*it->second, zone, true);
    // Conditions and tenant moods are brought up to date before the event goes out, so subscribers
    // do not work with values from the old level.
    UpdateAllSimObjectUnlockCondition(updateArt);
    _upgradeNeighbours->UpdateAllTenantMoodState();
    DevZoneUpgradeEvent upgraded;
    upgraded.DevZoneModel = &zone;
    Publish(upgraded);
    // Refreshes the selection only if this zone is already the selected one; a zone that finishes
    // in the background does not pull the player away from another.
    if (_upgradeNeighbours->IsInBuildPage() && _upgradeNeighbours->SelectedDevZone() == &zone)
        _upgradeNeighbours->SwitchSelectedDevZone(zone, needCameraFocus);
    // Read after the model refresh, so the level reported is the one just reached. The null
    // facility marks it as a zone level.
    _upgradeNeighbours->OnAreaItemLevelUp(zone, nullptr, zone.Level());
    _upgradeNeighbours->PlayDevZoneBuildComplete(zone.Info.Type == cfg::Hearthold::DevZoneType::Level3RoomIAP);
    // Comes last, when the zone is operational and the callers above have already taken it off the
    // timer list.
    CheckBuildQueueStateChange();
}

void SimManager::TickDevZonePart() {
    // Collected first: a completion's subscribers may start or finish other levels.
    std::vector<DevZoneModel *> due;
    // Walks from the back, so zones started later complete first: with A, B and C listed and A and
    // C due, the order is C, then A. Nothing is removed during the walk, which keeps the iterators
    // valid.
    for (auto it = _upgradingDevZoneModels.rbegin(); it != _upgradingDevZoneModels.rend(); ++it)
        if ((*it)->GetUpgradeTimeRemain() <= 0)
            due.push_back(*it);
    for (DevZoneModel *zone : due) {
        // An earlier completion in this pass may already have ended this zone. The pointer is only
        // compared here and is not dereferenced unless it is still listed.
        if (std::find(_upgradingDevZoneModels.begin(), _upgradingDevZoneModels.end(), zone) == _upgradingDevZoneModels.end())
            continue;
        // Removed before completion, so code that runs from the completion event does not find the
        // zone still waiting and the next tick does not complete it again.
        RemoveUpgrading(*zone);
        EndUpgradeDevZone(*zone);
    }
}

// --- Ad acceleration.

float SimManager::GetDevZoneUpgradeAccelerateTime(float remainTime) const {
    // The config is in minutes, while the argument and the result are in seconds. A range includes
    // its start but not its end: for 10 to 30 with an AccelerateTime of 5, 600 up to just under
    // 1800 seconds gives 300, and 1800 belongs to the next range.
    const auto &ranges = SimConfig::Instance()->DevZoneUpgradeAccelerateRangeDatas;
    if (ranges.empty()) {
        engine::logError("SimManager: SimConfig has no DevZoneUpgradeAccelerateRangeDatas; an ad takes nothing off");
        return 0;
    }
    for (const auto &range : ranges) {
        if (range.TimeRange.size() < 2)
            continue;
        if (static_cast<float>(range.TimeRange[0]) * 60 <= remainTime && remainTime < static_cast<float>(range.TimeRange[1]) * 60)
            return static_cast<float>(range.AccelerateTime) * 60;
    }
    // A time that no range covers, whether too long, too short or in a gap, takes the last entry's
    // value.
    return static_cast<float>(ranges.back().AccelerateTime) * 60;
}

// True means an ad was accepted; no time comes off until the reward callback runs. A zone is
// refused if it is not upgrading, has no accelerations left or is still cooling down.
bool SimManager::TryAccelerateDevZoneUpgrade(int devZoneId) {
    DevZoneModel *zone = GetDevZoneModelById(devZoneId);
    if (!zone || !zone->IsUpgrading() || zone->UpgradeAccelerateTimesRemain() < 1 ||
        zone->UpgradeAccelerateCoolDownRemain() > 0)
        return false;
    // Without ranges an ad would buy nothing: no ad is shown.
    if (!(GetDevZoneUpgradeAccelerateTime(zone->GetUpgradeTime()) > 0))
        return false;
    // The id, not the model: a level switch while the video plays rebuilds the models.
    _targetDevZoneToAccelerate = devZoneId;
    auto onReward = [this] { OnDevZoneUpgradeAccelerateAdEventReward(); };
    // The target is set before this call so that a reward delivered during it finds its zone. On
    // refusal it goes back to 0, which stands for no target.
    if (!_upgradeNeighbours->TryCallAccelerateAd(onReward)) {
        _targetDevZoneToAccelerate = 0;
        return false;
    }
    return true;
}

// The target is taken and cleared first, so a second reward for the same ad finds 0 and does
// nothing.
void SimManager::OnDevZoneUpgradeAccelerateAdEventReward() {
    const int id = _targetDevZoneToAccelerate;
    _targetDevZoneToAccelerate = 0;
    // Searches the zones of all levels, since the player may have moved to another level while the
    // video played.
    DevZoneModel *zone = id ? GetDevZoneModelByIdAllLevel(id) : nullptr;
    if (!zone)
        return;
    // Looked up by the level's whole build time, not by the time left.
    DoAccelerateDevZoneUpgrade(id, GetDevZoneUpgradeAccelerateTime(zone->GetUpgradeTime()), true);
    // Stamped when the reward arrives, not when the ad was requested.
    if (DevZoneArchive *archive = GetDevZoneArchive(id))
        archive->LastUpgradeAccelerateTimeStamp = Now();
    Publish(DevZoneUpgradeAcceleratedEvent{});
}

// Only adds to the record, so repeated rewards sum up: 300 and 300 seconds make 600. The start
// time is not moved, and the level itself is completed by TickDevZonePart once no time remains.
void SimManager::DoAccelerateDevZoneUpgrade(int devZoneId, float seconds, bool countAccelerated) {
    DevZoneArchive *archive = GetDevZoneArchive(devZoneId);
    if (!archive)
        return;
    archive->AcceleratedUpgrade += seconds;
    if (countAccelerated)
        ++archive->NearestUpgradingStateAcceleratedCount;
}

// --- Completion for diamonds.

int SimManager::EvaluateDevZoneUpgradeCompleteAtOnceCost(float upgradeTimeRemain) const {
    // A started minute counts in full and the product is cut to a whole number: 121 seconds is 3
    // minutes, and a factor of 2.5 gives 7.5, so 7 diamonds. Both minimums keep the price at 1 or
    // more, even when the remaining time is zero or negative.
    const int minutes = std::max(1, static_cast<int>(std::ceil(upgradeTimeRemain / 60.0f)));
    const int cost = static_cast<int>(SimConfig::Instance()->DevZoneUpgradeCompleteAtOnceCostFactor * static_cast<float>(minutes));
    return std::max(1, cost);
}

bool SimManager::CompleteDevZoneUpgradeAtOnce(int devZoneId) {
    DevZoneModel *zone = GetDevZoneModelById(devZoneId);
    // A zone that is not building has nothing to end: refused, nothing paid.
    if (!zone || zone->IsMaxLevel() || !zone->IsUpgrading())
        return false;
    // The price is worked out once, so the amount checked, charged and reported is the same
    // although the timer keeps running.
    const int cost = EvaluateDevZoneUpgradeCompleteAtOnceCost(zone->GetUpgradeTimeRemain());
    AccountManager *account = AccountManager::Instance();
    // A missing account is handled like a shortage of diamonds: the page and the hint open, and
    // the zone keeps building.
    if (!account || !account->CheckCurrencyCost(GameCurrencyType::Diamond, cost)) {
        _upgradeNeighbours->OpenQuickDiamondPage(cost);
        _upgradeNeighbours->AddHintToast("General_Req_Diamond", kReqDiamondMessageId);
        return false;
    }
    _upgradeNeighbours->PlayBuildQuicklyFinish();
    // The spend and the level it buys are saved together.
    RecordTransaction transaction(ETransactionName::DevZoneUpgradeComplete);
    account->CostCurrency(GameCurrencyType::Diamond, cost);
    // Off the list before the level is applied, so the next tick cannot complete the same level
    // again.
    RemoveUpgrading(*zone);
    _upgradeNeighbours->OnGemConsume(kSpeedUpSpendSource, cost);
    ApplyDevZoneUpgrade(devZoneId, true, false, true);
    transaction.Dispose();
    return true;
}

// --- The management panel's one-key level upgrade and the debug panel.

bool SimManager::TryStartUpgradeDevZoneOneLeveUp(DevZoneModel &devZoneModel, UpgradeConsumeTracker &tracker,
                                                 UpgradeCostList *outFailedList,
                                                 UpgradeConditionList *outUnlockFailedList,
                                                 UpgradeConsumeList *outConsumeFailedList) {
    // One call takes one step: it either ends a running timer for diamonds or pays for the next
    // level. A timed level therefore needs two calls, one to start it and one to finish it.
    // Failures open no currency page here; they show only in the result and the lists.
    if (devZoneModel.IsMaxLevel())
        return false;
    if (devZoneModel.IsUpgrading()) {
        const int cost = EvaluateDevZoneUpgradeCompleteAtOnceCost(devZoneModel.GetUpgradeTimeRemain());
        const GameCurrencyNum price(GameCurrencyType::Diamond, cost);
        if (!GameCurrencyUtility::Check(price))
            return false;
        RecordTransaction transaction(ETransactionName::DevZoneUpgradeComplete);
        GameCurrencyUtility::Cost(price);
        tracker.AddLog(NameOf(devZoneModel), "", GameCurrencyType::Diamond, cost, "加速剩余升级时间");
        RemoveUpgrading(devZoneModel);
        ApplyDevZoneUpgrade(devZoneModel.Id(), true, false, true);
        transaction.Dispose();
        return true;
    }
    if (!devZoneModel.NextLevelInfo || !devZoneModel.CheckUpgradeCost(outFailedList) ||
        !devZoneModel.CheckAndUpdateNextLvUnlockCondition(outUnlockFailedList) ||
        !devZoneModel.CheckUpgradeConsume(outConsumeFailedList))
        return false;
    // Payment is fixed to true, so debug mode does not make this path free. The tracker collects
    // the diamonds spent.
    PayDevZoneLevelAndStart(devZoneModel, true, &tracker, true);
    return true;
}

// Works on idle and building zones alike, because it drops the timer and does not ask for an
// upgrading state. A zone at level 2 that is building level 3 ends at 3, not 4.
bool SimManager::ForceLevelUpDevZone(int devZoneId) {
    if (!Nerith::Framework::DebugRoadsOpen())
        return false;
    DevZoneModel *zone = GetDevZoneModelById(devZoneId);
    if (!zone || zone->IsMaxLevel())
        return false;
    RemoveUpgrading(*zone);
    ApplyDevZoneUpgrade(devZoneId, false, false, true);
    return true;
}

// --- Facilities.

bool SimManager::TryUpgradeSimObject(SimObjectModel *simObjectModel, UpgradeCostList *outFailedList,
                                     UpgradeConditionList *outConditionFailedList,
                                     UpgradeConsumeList *outConsumeFailedList, bool isCost) {
    // The concrete type decides the path: facilities level up in this call, zones may only start a
    // timer. A null pointer fails both casts and gives false.
    if (auto *facility = dynamic_cast<FacilityModel *>(simObjectModel))
        return TryUpgradeFacility(*facility, isCost, true, outFailedList, outConditionFailedList, outConsumeFailedList);
    if (auto *zone = dynamic_cast<DevZoneModel *>(simObjectModel))
        return TryStartUpgradeDevZone(*zone, outFailedList, outConditionFailedList, outConsumeFailedList, true);
    return false;
}

bool SimManager::TryUpgradeFacility(FacilityModel &facilityModel, bool isCost, bool checkCondition,
                                    UpgradeCostList *outFailedList, UpgradeConditionList *outConditionFailedList,
                                    UpgradeConsumeList *outConsumeFailedList) {
    // Debug mode clears only the payment flag. The original isCost still goes through, so the
    // price check runs even when nothing will be charged.
    return UpgradeFacility(facilityModel, isCost && !DebugUpgradeMode(), nullptr, isCost, checkCondition, outFailedList,
                           outConditionFailedList, outConsumeFailedList);
}

bool SimManager::TryUpgradeFacilityOneLvlUp(FacilityModel &facilityModel, UpgradeConsumeTracker &tracker, bool isCost,
                                            bool checkCondition, UpgradeCostList *outFailedList,
                                            UpgradeConditionList *outConditionFailedList,
                                            UpgradeConsumeList *outConsumeFailedList) {
    // Pays whenever isCost is set, without asking for debug mode, and hands the tracker on for the
    // diamond log.
    return UpgradeFacility(facilityModel, isCost, &tracker, isCost, checkCondition, outFailedList,
                           outConditionFailedList, outConsumeFailedList);
}

// Checks, pays and applies the level in one call, with no timer. isCost asks for the price check
// and pay takes the money, so a caller can have the first without the second.
bool SimManager::UpgradeFacility(FacilityModel &facility, bool pay, UpgradeConsumeTracker *tracker, bool isCost,
                                 bool checkCondition, UpgradeCostList *outFailedList,
                                 UpgradeConditionList *outConditionFailedList, UpgradeConsumeList *outConsumeFailedList) {
    // The owner is required because its name goes into the log and its level into the level-up
    // count.
    if (facility.IsMaxLevel() || !facility.OwnerDevZoneModel)
        return false;
    if (isCost && !facility.CheckUpgradeCost(outFailedList))
        return false;
    if (checkCondition && (!facility.CheckAndUpdateNextLvUnlockCondition(outConditionFailedList) ||
                           !facility.CheckUpgradeConsume(outConsumeFailedList)))
        return false;
    DevZoneModel &owner = *facility.OwnerDevZoneModel;
    RecordTransaction transaction(ETransactionName::FacilityUpgrade);
    if (pay && facility.NextLevelInfo) {
        // Charges the reduced price, not the one listed in the config row, and reads it while
        // NextLevelInfo still describes the level being bought.
        for (const GameCurrencyNum &cost : facility.GetReducedUpgradeCost(*facility.NextLevelInfo)) {
            GameCurrencyUtility::Cost(cost, std::nullopt, RoundNumbersType::Round);
            if (cost.Type == GameCurrencyType::Cash)
                _upgradeNeighbours->OnCashConsume(kBuildSpendSource, cost.Num);
            else if (cost.Type == GameCurrencyType::Diamond) {
                _upgradeNeighbours->OnGemConsume(kDiamondSpendSource, cost.Num);
                // The level has not risen yet, so one is added: a facility going from 3 to 4 is
                // logged as 4.
                if (tracker)
                    tracker->AddLog(NameOf(owner), NameOf(facility), GameCurrencyType::Diamond, cost.Num,
                                    "设施升级到Lv." + std::to_string(facility.Level() + 1));
            }
        }
    }
    // Without a record the level comes from the model, for example 1 becomes 2. That branch needs
    // no cap, since a facility at its maximum was refused above. The new record has to be in the
    // map before the model's reference is updated.
    if (FacilityArchive *archive = GetFacilityArchive(facility.Id())) {
        archive->Level = std::min(facility.MaxLevel(), archive->Level + 1);
    } else {
        FacilityArchive fresh;
        fresh.Level = facility.Level() + 1;
        _facilityArchiveMap[facility.Id()] = fresh;
        facility.UpdateArchiveRef();
    }
    // The refresh comes before the art, the conditions and the event, which all receive or depend
    // on the model at its new level.
    facility.UpdateModel_LevelChange();
    if (auto it = _facilityControllerMap.find(facility.Id()); it != _facilityControllerMap.end())
        _upgradeNeighbours->OnFacilityUpgradeArt(*it->second, facility);
    UpdateAllSimObjectUnlockCondition(true);
    _upgradeNeighbours->UpdateAllTenantMoodState();
    FacilityUpgradeEvent upgraded;
    upgraded.FacilityModel = &facility;
    Publish(upgraded);
    ++FacilityUpgradeActionCount;
    // Counted under the level of the owning zone's Info, not under the facility's new level.
    AddLevelUpCount(owner.Info.Level, 1);
    // Unlike a zone completion, the transaction here stays open through the event and both
    // counters, and closes just before the analytics report.
    transaction.Dispose();
    _upgradeNeighbours->OnAreaItemLevelUp(owner, &facility, facility.Level());
    return true;
}

} // namespace AppLogic
