/*
 * Joins a tenant's configuration row to its saved archive record and derives everything the game
 * asks about that tenant: level data, rolled lease terms, requirements, mood, stories and buffs.
 * Construction loads table data and bounds the saved values; UpdateLevelInfo then selects the rows
 * for the current level, which the requirement builders, the rent roll and the sign checks read,
 * so it has to run before them. Attaching a zone builds the room and service requirement lists
 * first and judges the mood from them afterwards. Buff values go from the level row into a map per
 * tenant and are reported to the manager as old and new pairs, and rent adds up both sources.
 * Separate comparers order tenants, and a grid model works out the lock state of a handbook cell.
 */
#include "game/tenant/TenantModel.h"

#include "cfg/rows/DevZoneTypeInfo.h"
#include "cfg/rows/SimLevelInfo.h"
#include "cfg/rows/Tenant.h"
#include "cfg/rows/TenantBuff.h"
#include "cfg/rows/TenantBuffTypeData.h"
#include "cfg/rows/TenantGridData.h"
#include "cfg/rows/TenantJobInfo.h"
#include "cfg/rows/TenantLevelInfo.h"
#include "cfg/rows/TenantMoodTypeData.h"
#include "cfg/rows/TenantQualityTypeData.h"
#include "cfg/rows/TenantStoryData.h"
#include "engine/core/Log.h"
#include "game/framework/events/EventBus.h"
#include "game/framework/settings/GuideIds.h"
#include "game/tenant/TenantManager.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace AppLogic {

using namespace cfg::Hearthold;
using Nerith::Framework::EventBus;
using Nerith::Framework::RecordHelper::ETransactionName;
using Nerith::Framework::RecordHelper::RecordTransaction;

namespace {
// Static, so that TenantLevelInfos can hand out a reference to an empty list that stays valid when
// a tenant has no quality row.
const cfg::List<std::shared_ptr<TenantLevelInfo>>& noLevels() {
    static const cfg::List<std::shared_ptr<TenantLevelInfo>> none;
    return none;
}
// Fills in the first "{0}" and leaves later ones alone; text without the placeholder comes back
// unchanged. "Lose {0}" with "20" gives "Lose 20".
std::string replaceFirstArg(std::string text, const std::string& arg) {
    auto at = text.find("{0}");
    if (at != std::string::npos) text.replace(at, 3, arg);
    return text;
}
} // namespace

// ---- Room and service requirements ------------------------------------------------------------------------

TenantRoomReqModel::TenantRoomReqModel(ITenantZone& devZoneModel, const TenantRoomRequireInfo& requireInfo,
                                       const TenantModel& tenantModel)
    : ReqLevel(requireInfo.Level), _reqCategory(requireInfo.Type) {
    // The first facility of the required category wins and ends the search. FacilityModel borrows
    // from the zone, so this model must not outlive the zone's facilities.
    for (ITenantFacility* f : devZoneModel.FacilityModelList()) {
        if (f && f->Category() == _reqCategory) {
            FacilityModel = f;
            IconPath = f->IconPath();
            return;
        }
    }
    // Reached when no facility has the category. BuildRoomReqModelList and
    // GetTenantSignFacilityReq pass their requirements through withFacilities first, which drops
    // such entries beforehand.
    engine::logError("租客房间需求id配置错误 【租客id】" + std::to_string(tenantModel.Id));
}

// Reads the facility's level on each call, so an upgrade shows up without rebuilding the
// requirement list.
bool TenantRoomReqModel::IsConditionFit() const { return FacilityModel && FacilityModel->Level() >= ReqLevel; }

// Keeps the tenant's address for later text lookups, so the tenant has to outlive this model and
// stay where it is in memory.
TenantServiceReqModel::TenantServiceReqModel(const TenantServiceRequire& req, const TenantModel& tenantModel)
    : _tenant(&tenantModel) {
    const ITenantZone* own = tenantModel.DevZoneModel;
    if (!own) return;   // only an attached tenant has a level to look on
    // The service may be any zone in the country, but it must have the required type and sit on
    // the same level as the tenant's own zone. The first match is taken.
    for (ITenantZone* zone : tenantModel.Manager().Sim().CountryDevZoneModelList()) {
        if (zone && zone->Type() == req.Type && zone->LevelId() == own->LevelId()) {
            DevZoneModel = zone;
            _reqPlayerLevel = req.Grade;
            NameIdt = zone->NameIdt();
            IconPath = zone->IconPath();
            // Set only on a match. A requirement that leaves this loop without one stays invalid,
            // and BuildServiceModelList discards it.
            _isValid = true;
            return;
        }
    }
}

// A zone that is not built yet counts as having no fame.
std::int32_t TenantServiceReqModel::TotalFameValueIntegerPart() const {
    return DevZoneModel && DevZoneModel->IsBuilt() ? DevZoneModel->TotalFameValueIntegerPart() : 0;
}

bool TenantServiceReqModel::IsConditionFit() const {
    // The IsBuilt test matters for a required grade of 0: an unbuilt zone reports 0 fame, and 0 >=
    // 0 would otherwise pass.
    return _isValid && DevZoneModel && DevZoneModel->IsBuilt() && TotalFameValueIntegerPart() >= _reqPlayerLevel;
}

std::string TenantServiceReqModel::GetConditionStringNew() const {
    if (!_isValid || !DevZoneModel) return "Invalid";
    // A grade of 0 asks for no fame, just for the zone to be built, so the unlock text is shown in
    // place of a bare "0".
    if (_reqPlayerLevel == 0) return _tenant->Manager().Seams().GetText("Common_Button_Unlock");
    return std::to_string(_reqPlayerLevel);
}

// ---- Construction ------------------------------------------------------------------------------------------

TenantModel::TenantModel(TenantManager& manager, std::shared_ptr<const Tenant> row)
    : _manager(&manager), _row(std::move(row)) {
    const TenantTables& tables = manager.Tables();
    Id = _row->Id;
    // Info is a plain pointer into the row that _row keeps alive, so it is good for as long as
    // this object is.
    Info = _row.get();
    Quality = _row->TenantQuality;
    TalentName = _row->NameIdt;
    TalentDesc = _row->DescIdt;
    JobId = _row->JobId;
    if (_row->JobId_Ref) JobIdt = _row->JobId_Ref->JobIdt;
    // Has to come before MaxLevel, because TenantLevelInfos reads the level list out of this row.
    _qualityTypeData = tables.Quality(Quality);
    // Levels are list indexes starting at 0, so six level rows give a MaxLevel of 5. Without a
    // quality row the list is empty and MaxLevel is -1.
    MaxLevel = static_cast<std::int32_t>(TenantLevelInfos().size()) - 1;

    _tenantArchive = manager.GetOrCreateTenantArchivePtr(Id);
    // A save is outside input: keep its level and experience inside what the tables can answer.
    const std::int32_t top = std::max(0, MaxLevel);
    // With MaxLevel 5, a saved 9 becomes 5 and a saved -2 becomes 0. When MaxLevel is -1 the upper
    // bound has been raised to 0, since std::clamp needs a low bound that does not exceed the high
    // one.
    if (_tenantArchive->Level < 0 || _tenantArchive->Level > top) {
        engine::logWarning("tenant " + std::to_string(Id) + ": saved level " + std::to_string(_tenantArchive->Level) +
                           " outside 0.." + std::to_string(top) + ", clamped");
        _tenantArchive->Level = std::clamp(_tenantArchive->Level, 0, top);
    }
    if (_tenantArchive->Exp < 0) {
        engine::logWarning("tenant " + std::to_string(Id) + ": saved experience " +
                           std::to_string(_tenantArchive->Exp) + " below 0, set to 0");
        _tenantArchive->Exp = 0;
    }

    // Both fees are stored before any discount; SigningFee and ContinueSigningFee apply the
    // manager's current buff each time they are read.
    SigningFeeNoBuff = _row->SigningFee;
    ContinueSigningFeeNoBuff = _row->ContinueSigningFee;
    UnlockConditions = _row->UnlockConditions;
    StoryList = _row->StoryList;
    IconPath = tables.IconPathPrefix + _row->IconPath;
    // Without this row the contract range and the quality art keep their declared defaults, and
    // construction carries on after logging.
    if (_qualityTypeData) {
        ConTractDurationMin = _qualityTypeData->ConTractDurationMin;
        ConTractDurationMax = _qualityTypeData->ConTractDurationMax;
        RoleIconBg = tables.IconPathPrefix + _qualityTypeData->RoleIconBg;
        QualityIcon = tables.IconPathPrefix + _qualityTypeData->QualityIcon;
        PhotoIcon = tables.IconPathPrefix + _qualityTypeData->PhotoIconBg;
        HoodbookBgIcon = tables.IconPathPrefix + _qualityTypeData->HoodbookBgIcon;
        GameManagerBg = tables.GameManagerBgPrefix + _qualityTypeData->GameManagerBg;
        IapIconBg = tables.IapIconBgPrefix + _qualityTypeData->IapIconBg;
        // Taken as it stands in the table, unlike the paths above, which get a prefix.
        VipHoodbookBgIcon = _qualityTypeData->HoodbookVipBgIcon;
    } else {
        engine::logError("tenant " + std::to_string(Id) + ": no quality row");
    }
    TenantBuff = tables.Buff(Id);
    // Needs StoryList and the bounded archive level, so it cannot move further up.
    CheckHaveNewWatchStoryUnlock();
    // Starting the cache at the saved level keeps the first UpdateLevelInfo from treating a loaded
    // level as a level-up: with no change in between, the delta is 0 and no event goes out.
    TotalLevelCache = _tenantArchive->Level;
}

const cfg::List<std::shared_ptr<TenantLevelInfo>>& TenantModel::TenantLevelInfos() const {
    return _qualityTypeData ? _qualityTypeData->LevelData : noLevels();
}

// ---- Archive views -----------------------------------------------------------------------------------------

std::int32_t TenantModel::TenantRentNoBuff() const { return _tenantArchive ? _tenantArchive->TenantRent : 0; }

// The percentages are added together before they are applied, not multiplied one after another.
// The extra rent for a happy tenant joins in only while the mood is Satisfied. With 10 from the
// tenant, 10 from the manager and 5 for the mood, the factor is 1.25, and a base of 90 gives
// 112.5, floored to 112.
std::int32_t TenantModel::TenantRent() const {
    const std::int32_t percent = GetTenantBuffValue(TenantBuffType::SelfRentIncome) +
                                 _manager->GetTenantBuffValue(TenantBuffType::AllTenantRent) +
                                 (CurrentTalentMood == TenantMoodType::Satisfied
                                      ? GetTenantBuffValue(TenantBuffType::HappyExtraRent)
                                      : 0);
    const float factor = static_cast<float>(percent) / 100.0f + 1.0f;
    const float rent = factor * static_cast<float>(TenantRentNoBuff());
    return static_cast<std::int32_t>(std::floor(rent));
}

std::int32_t TenantModel::TenantRentOld() const { return _tenantArchive ? _tenantArchive->TenantRentOld : 0; }
std::int32_t TenantModel::ConTractDuration() const { return _tenantArchive ? _tenantArchive->ConTractDuration : 0; }

// Signing and renewal share one buff type, so a change to SignRenewCost moves both fees.
GameCurrencyNum TenantModel::SigningFee() const {
    return SigningFeeNoBuff.ApplyBuff(_manager->GetTenantBuffValue(TenantBuffType::SignRenewCost));
}
GameCurrencyNum TenantModel::ContinueSigningFee() const {
    return ContinueSigningFeeNoBuff.ApplyBuff(_manager->GetTenantBuffValue(TenantBuffType::SignRenewCost));
}

// A mood with no table row yields the bare prefix instead of failing.
std::string TenantModel::MoodIconPath() const {
    const auto* mood = _manager->Tables().Mood(CurrentTalentMood);
    return _manager->Tables().IconPathPrefix + (mood ? mood->IconPath : std::string());
}

// With no level rows MaxLevel is -1, so a tenant at level 0 already counts as being at the top.
bool TenantModel::IsMaxLevel() const { return CurrentLevel() >= MaxLevel; }
std::int32_t TenantModel::CurrentLevel() const { return _tenantArchive ? _tenantArchive->Level : 0; }
std::int64_t TenantModel::CurrentExp() const { return _tenantArchive ? _tenantArchive->Exp : 0; }
bool TenantModel::IsSigned() const { return _tenantArchive && _tenantArchive->IsSigned; }
std::int64_t TenantModel::SignTime() const { return _tenantArchive ? _tenantArchive->SignTime : 0; }
bool TenantModel::IsRoomReqProtestTroubleAlready() const {
    return _tenantArchive && _tenantArchive->IsRoomReqProtestTroubleAlready;
}
bool TenantModel::IsNeedShowSpecialAnime() const { return _tenantArchive && _tenantArchive->IsNeedShowSpecialAnime; }

// The contract duration is in hours and the sign time in seconds. Signed at 1000 for 2 hours, the
// lease ends at 8200: at 5000 there are 3200 seconds left, and at 9000 the result is held at 0
// instead of going negative.
std::int64_t TenantModel::SecondsToTenantLeaseExpired() const {
    if (!_tenantArchive) return 0;
    // The duration is widened to 64 bits before the multiplication, so a long contract cannot
    // overflow 32-bit arithmetic.
    const std::int64_t end = _tenantArchive->SignTime + static_cast<std::int64_t>(_tenantArchive->ConTractDuration) * 3600;
    return std::max<std::int64_t>(0, end - _manager->Seams().TimeStampNow());
}

// Also true when there is no archive, because the remaining time is then reported as 0.
bool TenantModel::LeaseExpired() const { return SecondsToTenantLeaseExpired() == 0; }

// ---- Level and lock ----------------------------------------------------------------------------------------

void TenantModel::UpdateLockState() {
    // Works as a latch: once the conditions have been met, they are not evaluated again and the
    // tenant stays unlocked.
    if (!IsUnLock) IsUnLock = _manager->Account().CheckByLogical(UnlockConditions, LogicalOperator::And);
}

// Brings all data derived from the level back in line with the archive. Run it after the archived
// level changes, and before building requirements or rolling rent, which use the pointers and
// ranges set here.
void TenantModel::UpdateLevelInfo() {
    UpdateLockState();
    const std::int32_t level = CurrentLevel();
    const auto& infos = TenantLevelInfos();
    // A level outside the table, or an empty slot in it, leaves the previous row, requirement
    // pointers and rent range in place.
    if (level >= 0 && level < static_cast<std::int32_t>(infos.size()) && infos[level]) {
        CurrentLevelInfo = infos[level].get();
        _roomRequire = &CurrentLevelInfo->RoomRequire;
        _specialRoomRequire = &CurrentLevelInfo->SpecialRoomRequire;
        _serviceRequire = &CurrentLevelInfo->ServiceRequire;
        TenantRentMin = CurrentLevelInfo->RentMin;
        TenantRentMax = CurrentLevelInfo->RentMax;
        SignRequire = CurrentLevelInfo->SignRequire;
    }
    // For a negative level the cast wraps round, and adding one can land on a valid index (-1
    // becomes 0). The level >= 0 test on the next line stops that index from being used.
    const std::size_t next = static_cast<std::size_t>(level) + 1;
    // The goal is stored on the next level's row. At level 5 of six rows there is no index 6, so
    // the target is 0.
    TargetExp = level >= 0 && next < infos.size() && infos[next] ? infos[next]->FavorExp : 0;
    UpdateBuffLevelInfo();
    // OnLevelChanged moves TotalLevelCache to the new level, so the old value has to be kept here
    // for the comparison and the event.
    const std::int32_t before = TotalLevelCache;
    OnLevelChanged(TotalLevelCache, level);
    CheckHaveNewStoryUnlock();
    CheckHaveNewWatchStoryUnlock();
    // Published last, so listeners find the level row, buffs and story flags already refreshed. A
    // refresh that leaves the level as it was publishes nothing.
    if (level != before) {
        TenantLevelChangeEvent e;
        e.TenantId = Id;
        e.OldLevel = before;
        e.NewLevel = level;
        EventBus::Global().Publish(e);
    }
}

void TenantModel::OnLevelChanged(std::int32_t oldValue, std::int32_t newValue) {
    if (oldValue == newValue) return;
    // The manager keeps a total over tenants and is therefore sent the difference, while the
    // services get the level itself. Going from 3 to 5 sends 2 to the one and 5 to the other.
    const std::int32_t delta = newValue - oldValue;
    TotalLevelCache += delta;
    _manager->OnUpdateTotalLevelChange(delta);
    _manager->Services().OnUpgradeTenant(Id, newValue);
}

// ---- Rolled terms ------------------------------------------------------------------------------------------

void TenantModel::SetRandomRentValueAndConTractDuration() {
    {
        // The inner braces limit the transaction to the archive writes; it has ended by the time
        // EvaluateSelfProperties notifies the manager.
        RecordTransaction t(ETransactionName::RentValueAndConTractDuration);
        if (_tenantArchive) {
            _tenantArchive->ConTractDuration = GetRandomInt(ConTractDurationMin, ConTractDurationMax);
            _tenantArchive->TenantRent = GetRandomMultipleOf5(TenantRentMin, TenantRentMax);
            // A fresh roll sets the old rent to the same figure, so the two start out equal.
            _tenantArchive->TenantRentOld = _tenantArchive->TenantRent;
            // Must be tested before IsSigned is set below. That order makes the unlock notice go
            // out on the first signing of a special tenant and not again on a renewal.
            if (!_tenantArchive->IsSigned && Info->IsSpacialTenant) _manager->Services().Onviptenantunlock(Id);
            _tenantArchive->IsSigned = true;
        }
    }
    // UpdateBuffLevelInfo skips evaluation for unsigned tenants, so a newly signed one has its
    // buffs switched on here.
    EvaluateSelfProperties();
}

void TenantModel::RollTermsIfNone() {
    if (!_tenantArchive) return;
    // Duration and rent are filled in separately, and a value of 0 or less counts as not rolled.
    // Terms already present are kept, and the tenant is not marked as signed.
    if (_tenantArchive->ConTractDuration <= 0)
        _tenantArchive->ConTractDuration = GetRandomInt(ConTractDurationMin, ConTractDurationMax);
    if (_tenantArchive->TenantRent <= 0) {
        _tenantArchive->TenantRent = GetRandomMultipleOf5(TenantRentMin, TenantRentMax);
        _tenantArchive->TenantRentOld = _tenantArchive->TenantRent;
    }
}

std::int32_t TenantModel::GetRandomInt(std::int32_t min, std::int32_t max) const {
    // Bounds given the wrong way round are put in order. One is then added to the upper end: a
    // range of 24 to 72 asks for RandomRange(24, 73).
    const std::int32_t lo = std::min(min, max), hi = std::max(min, max);
    return _manager->Seams().RandomRange(lo, hi + 1);
}

std::int32_t TenantModel::GetRandomMultipleOf5(std::int32_t min, std::int32_t max) const {
    if (min > max) {
        engine::logError("最小值不能大于最大值！已自动交换参数。");
        std::swap(min, max);
    }
    const float r = _manager->Seams().RandomRangeFloat(static_cast<float>(min), static_cast<float>(max) + 0.1f);
    // Rounds to the nearest multiple of 5. A draw of 18 gives 3.6, then 4, then 20; a draw of 22.5
    // gives 4.5, which goes to 4 and also ends at 20.
    const float q = std::nearbyint(r / 5.0f);   // halves go to the even neighbour
    // The range takes priority over the multiple. With 12 to 23, a draw of 12.4 rounds to 10 and
    // is lifted to 12, so a bound that is not a multiple of 5 can itself be the result.
    return std::clamp(static_cast<std::int32_t>(q) * 5, min, max);
}

// ---- The zone ----------------------------------------------------------------------------------------------

bool TenantModel::CheckSignTenantIsValid() const {
    // A tenant with no zone recorded passes as well; the check fails only when a recorded id no
    // longer finds a zone. Callers that need an actual zone must test the id themselves, as
    // IsSignedDevZone does.
    if (!_tenantArchive || _tenantArchive->SignDevZoneId < 1) return true;
    return _manager->Sim().GetDevZoneModelByIdAllLevel(_tenantArchive->SignDevZoneId) != nullptr;
}

// Stricter than IsSigned, which reads the saved flag: here a zone id must be recorded and the zone
// must still be found.
bool TenantModel::IsSignedDevZone() const {
    return _tenantArchive && _tenantArchive->SignDevZoneId > 0 && CheckSignTenantIsValid();
}

// Restores the link to the zone from the saved id. The room list needs DevZoneModel, service
// matching needs its level, and the mood needs both lists, so the order of the calls is fixed.
void TenantModel::InitTenantSignInfo() {
    if (!IsSignedDevZone()) return;
    DevZoneModel = _manager->Sim().GetDevZoneModelByIdAllLevel(_tenantArchive->SignDevZoneId);
    BuildRoomReqModelList();
    BuildServiceModelList();
    BuildTalentMoodInfo();
}

// Changes runtime state only; SignDevZoneId in the archive is not written here. The zone is set
// first because both builders read it.
void TenantModel::ApplySignChange(ITenantZone* zone) {
    DevZoneModel = zone;
    BuildRoomReqModelList();
    BuildServiceModelList();
    BuildTalentMoodInfo();
}

// The requirement lists go together with the zone, since their entries point at its facilities and
// at other zones. The mood keeps its last value until it is evaluated again.
void TenantModel::UnApplySignChange() {
    DevZoneModel = nullptr;
    _talentRoomReqModels.reset();
    _talentServiceReqModels.reset();
}

// ---- Mood --------------------------------------------------------------------------------------------------

TenantMoodType TenantModel::EvaluateTalentMood() const {
    // Until the tenant demand guide is running or completed, the mood is Anxious whatever the
    // requirements say.
    const auto& services = _manager->Services();
    if (!services.IsGuideCompleted(Nerith::Framework::GuideIds::TenantDemand) &&
        !services.IsGuideRunning(Nerith::Framework::GuideIds::TenantDemand))
        return TenantMoodType::Anxious;
    return AreAllRoomConditionsMet() && AreAllServiceConditionsMet() ? TenantMoodType::Satisfied
                                                                      : TenantMoodType::Discontent;
}

void TenantModel::BuildTalentMoodInfo() {
    // Sets the mood without publishing an event, which suits the first evaluation after attaching.
    // Later changes go through SwitchNewTenantMood, which does publish.
    CurrentTalentMood = EvaluateTalentMood();
    TalentMoodTypeData = _manager->Tables().Mood(CurrentTalentMood);
    if (DevZoneModel) DevZoneModel->EvaluateSelfProperties();
}

// Returns true when the mood has changed; an unchanged mood causes no zone update and no event.
bool TenantModel::UpdateTenantMoodState() {
    const TenantMoodType mood = EvaluateTalentMood();
    if (mood == CurrentTalentMood) return false;
    SwitchNewTenantMood(mood);
    return true;
}

void TenantModel::SwitchNewTenantMood(TenantMoodType newMood) {
    const TenantMoodType old = CurrentTalentMood;
    // The new mood is stored before the zone re-evaluates, because TenantRent reads it: with the
    // old value still in place, the extra rent for a happy tenant would be counted wrongly.
    CurrentTalentMood = newMood;
    TalentMoodTypeData = _manager->Tables().Mood(newMood);
    if (DevZoneModel) {
        DevZoneModel->EvaluateSelfProperties();
        // Becoming satisfied also ends a protest over room requirements that is under way in the
        // zone.
        if (newMood == TenantMoodType::Satisfied && DevZoneModel->IsInRoomReqProtestTrouble())
            _manager->Sim().CompleteRoomReqProtestTroubleByTenantMood(*DevZoneModel);
    }
    TenantMoodChangeEvent e;
    e.TenantModel = this;
    e.OldTenantMoodType = old;
    e.NewTenantMoodType = newMood;
    EventBus::Global().Publish(e);
}

std::string TenantModel::GetMoodString() const {
    switch (CurrentTalentMood) {
    case TenantMoodType::Satisfied: return _manager->Seams().GetText("Build_Tenant_Feeling_Happy");
    case TenantMoodType::Discontent:
    case TenantMoodType::Anxious: {
        const auto* mood = _manager->Tables().Mood(CurrentTalentMood);
        // IncomeBuff is the percentage of income that remains, so 80 is shown as a loss of 20%. A
        // missing row is treated as 100, which shows a loss of 0%.
        const std::int32_t lost = 100 - (mood ? mood->IncomeBuff : 100);
        return replaceFirstArg(_manager->Seams().GetText("Build_Tenant_Feeling_Bad_01"), std::to_string(lost)) + "%";
    }
    }
    // Reached for a value outside the three moods handled above.
    throw std::out_of_range("tenant mood " + std::to_string(static_cast<int>(CurrentTalentMood)));
}

// ---- Stories -----------------------------------------------------------------------------------------------

bool TenantModel::CheckHaveNewStoryUnlock() {
    // Both results are cleared first, so an early return or an empty search leaves -1 and false
    // rather than an earlier find.
    NewStoryId = -1;
    _haveNewStoryUnlock = false;
    if (!_tenantArchive) return false;
    for (std::int32_t storyId : StoryList) {
        if (_tenantArchive->StoryIds.contains(storyId)) continue;
        const auto* story = _manager->Tables().Story(storyId);
        if (!story) {
            engine::logError("租客故事表缺失 ID：" + std::to_string(storyId));
            continue;
        }
        // Only stories flagged as triggered qualify, and the first one in StoryList order that the
        // level has reached is reported; later ones wait until its id is in StoryIds.
        if (story->IsTiggerStroy && story->StoryUnlockLevel <= CurrentLevel()) {
            _haveNewStoryUnlock = true;
            NewStoryId = storyId;
            break;
        }
    }
    return _haveNewStoryUnlock;
}

bool TenantModel::CheckHaveNewWatchStoryUnlock() {
    // Differs from the check above in two ways: it goes by WatchStoryIds, and it ignores the
    // trigger flag. It reports only that something is unwatched, not which story.
    _haveNewWatchStoryUnlock = false;
    if (!_tenantArchive) return false;
    for (std::int32_t storyId : StoryList) {
        if (_tenantArchive->WatchStoryIds.contains(storyId)) continue;
        const auto* story = _manager->Tables().Story(storyId);
        if (!story) {
            engine::logError("租客故事表缺失 ID：" + std::to_string(storyId));
            continue;
        }
        if (story->StoryUnlockLevel <= CurrentLevel()) {
            _haveNewWatchStoryUnlock = true;
            break;
        }
    }
    return _haveNewWatchStoryUnlock;
}

void TenantModel::SetNeedShowSpecialAnime(bool value) {
    RecordTransaction t(ETransactionName::NeedShowSpecialAnime);
    if (_tenantArchive) _tenantArchive->IsNeedShowSpecialAnime = value;
}

// ---- Requirements ------------------------------------------------------------------------------------------

std::vector<std::shared_ptr<TenantRoomRequireInfo>> TenantModel::withFacilities(
    const std::vector<std::shared_ptr<TenantRoomRequireInfo>>& source, ITenantZone& zone) const {
    // Drops requirements for facility categories the zone does not have, so a tenant is not held
    // to something that cannot be upgraded there. The source order is kept.
    const auto facilities = zone.FacilityModelList();
    std::vector<std::shared_ptr<TenantRoomRequireInfo>> kept;
    for (const auto& req : source) {
        if (!req) continue;
        const bool present = std::any_of(facilities.begin(), facilities.end(),
                                         [&](ITenantFacility* f) { return f && f->Category() == req->Type; });
        if (present) kept.push_back(req);
    }
    return kept;
}

namespace {
// Puts unmet requirements ahead of met ones. The sort is stable, so each group keeps its order:
// met, unmet, met, unmet becomes second, fourth, first, third.
template <class T> void unmetFirst(std::vector<T>& models) {
    std::stable_sort(models.begin(), models.end(),
                     [](const T& a, const T& b) { return !a.IsConditionFit() && b.IsConditionFit(); });
}
} // namespace

void TenantModel::BuildRoomReqModelList() {
    // Without level data or a zone the existing list is left as it is, not emptied.
    if (!_roomRequire || !DevZoneModel) return;
    // UpdateLevelInfo sets both requirement pointers together, so the test on _roomRequire covers
    // the special one too.
    const auto& source = DevZoneModel->IsSpecial() ? *_specialRoomRequire : *_roomRequire;
    std::vector<TenantRoomReqModel> models;
    for (const auto& req : withFacilities(source, *DevZoneModel)) models.emplace_back(*DevZoneModel, *req, *this);
    unmetFirst(models);
    _talentRoomReqModels = std::move(models);
}

void TenantModel::BuildServiceModelList() {
    if (!_serviceRequire) return;
    std::vector<TenantServiceReqModel> models;
    for (const auto& req : *_serviceRequire) {
        if (!req) continue;
        TenantServiceReqModel m(*req, *this);
        // A service with no matching zone on the tenant's level is left out and so cannot count as
        // unmet. With no zone attached, no entry is valid and the list ends up empty.
        if (m.IsValid()) models.push_back(std::move(m));
    }
    _talentServiceReqModels = std::move(models);
}

// Sorts again on each call, because facilities may have been upgraded since the list was built.
// The pointers refer to entries of the stored list and go stale when it is rebuilt or reset.
std::vector<const TenantRoomReqModel*> TenantModel::GetRoomReqModelsByOrder() const {
    std::vector<const TenantRoomReqModel*> out;
    if (_talentRoomReqModels)
        for (const auto& m : *_talentRoomReqModels) out.push_back(&m);
    std::stable_sort(out.begin(), out.end(), [](const TenantRoomReqModel* a, const TenantRoomReqModel* b) {
        return !a->IsConditionFit() && b->IsConditionFit();
    });
    return out;
}

bool TenantModel::AreAllRoomConditionsMet() const {
    // No list counts as met, and so does an empty one, since std::all_of is true over nothing.
    if (!_talentRoomReqModels) return true;
    return std::all_of(_talentRoomReqModels->begin(), _talentRoomReqModels->end(),
                       [](const TenantRoomReqModel& m) { return m.IsConditionFit(); });
}

bool TenantModel::AreAllServiceConditionsMet() const {
    if (!_talentServiceReqModels) return true;
    return std::all_of(_talentServiceReqModels->begin(), _talentServiceReqModels->end(),
                       [](const TenantServiceReqModel& m) { return m.IsConditionFit(); });
}

bool TenantModel::HasPet() const {
    return _tenantArchive && _manager->Services().CheckHasPet(_tenantArchive->SignDevZoneId);
}

std::vector<TenantRoomReqModel> TenantModel::GetTenantSignFacilityReq(ITenantZone& devZone) const {
    std::vector<TenantRoomReqModel> models;
    // Info->SignRequire is the list of facilities needed for signing; the member SignRequire is a
    // fame threshold taken from the level row.
    for (const auto& req : withFacilities(Info->SignRequire, devZone)) models.emplace_back(devZone, *req, *this);
    unmetFirst(models);
    return models;
}

// Reports the first obstacle in a fixed order: fame, facilities, zone level, zone type. Reordering
// the tests changes which reason is returned when several apply.
TalentSignState TenantModel::GetTalentState(ITenantZone& zone) const {
    if (IsSignedDevZone()) return TalentSignState::Sign;
    if (zone.TotalFameValueIntegerPart() < SignRequire) return TalentSignState::TotalLevelConditionUnreach;
    for (const auto& m : GetTenantSignFacilityReq(zone))
        if (!m.IsConditionFit()) return TalentSignState::SignFacilityReqUnreach;
    if (zone.LevelId() < Info->SignLevelRequire) return TalentSignState::RoomTypeConditionUnreach;
    // The required type is looked up by the zone's level; a level without an entry asks for no
    // particular type.
    auto it = Info->SignRoomRequire.find(zone.LevelId());
    if (it == Info->SignRoomRequire.end()) return TalentSignState::UnSign;
    const auto* have = _manager->Tables().DevZoneType(zone.Type());
    const auto* want = _manager->Tables().DevZoneType(it->second);
    // Types are ranked by Order: a zone of order 2 fails against a wanted 3, while 3 or above
    // passes. If either row is missing, the type is not held against the zone.
    if (have && want && have->Order < want->Order) return TalentSignState::RoomTypeConditionUnreach;
    return TalentSignState::UnSign;
}

TenantPostState TenantModel::GetPostState(ITenantZone& zone) const {
    if (IsSignedDevZone()) {
        // A signed tenant is AlreadySigned when the target country's post lists its id, and plain
        // Signed otherwise, including when there is no post.
        const auto* post = _manager->FindTenantPost(_manager->Sim().TargetCountryId());
        const bool listed = post && std::find(post->AlreadySignTenantListIds.begin(), post->AlreadySignTenantListIds.end(),
                                              Id) != post->AlreadySignTenantListIds.end();
        return listed ? TenantPostState::AlreadySigned : TenantPostState::Signed;
    }
    // Only level and type are weighed here; fame and facilities are left to GetTalentState.
    if (zone.LevelId() < Info->SignLevelRequire) return TenantPostState::RoomNotMatch;
    auto it = Info->SignRoomRequire.find(zone.LevelId());
    if (it == Info->SignRoomRequire.end()) return TenantPostState::Unsinged;
    const auto* have = _manager->Tables().DevZoneType(zone.Type());
    const auto* want = _manager->Tables().DevZoneType(it->second);
    // Here a missing type row ranks as 0, so an unknown zone type fails against a wanted type with
    // a positive order.
    const std::int32_t haveOrder = have ? have->Order : 0, wantOrder = want ? want->Order : 0;
    return haveOrder >= wantOrder ? TenantPostState::Unsinged : TenantPostState::RoomNotMatch;
}

std::string TenantModel::GetRooMRequireIdt(ITenantZone& zone) const {
    const auto& tables = _manager->Tables();
    const auto& text = _manager->Seams().GetText;
    std::string a, b;
    bool hasB = false;
    // The level name is added only while the zone is below the required level. The type name below
    // is added whenever the zone's level has an entry, even if the zone already meets it.
    if (zone.LevelId() < Info->SignLevelRequire)
        if (const auto* level = tables.SimLevel(Info->SignLevelRequire)) a = text(level->NameIdt);
    auto it = Info->SignRoomRequire.find(zone.LevelId());
    if (it != Info->SignRoomRequire.end())
        if (const auto* type = tables.DevZoneType(it->second)) {
            b = text(type->NameIdt);
            hasB = true;
        }
    if (!a.empty() && !b.empty()) return a + " " + b;
    if (!a.empty()) return a;
    return hasB ? b : std::string();
}

std::vector<TenantDemandCandidate> TenantModel::GetDemandCandidates() const {
    const auto& tables = _manager->Tables();
    // Several demands can be returned at once, each with the table value that goes with it. The
    // pet demand is considered only once pets are unlocked.
    std::vector<TenantDemandCandidate> out;
    if (!AreAllRoomConditionsMet()) out.push_back({TenantDemandType::Room, tables.TenantDemandRoomReq});
    if (!AreAllServiceConditionsMet()) out.push_back({TenantDemandType::Service, tables.TenantDemandServiceReq});
    if (_manager->Services().IsPetUnlock() && !HasPet()) out.push_back({TenantDemandType::Pet, tables.TenantDemandPetReq});
    return out;
}

// ---- Buffs -------------------------------------------------------------------------------------------------

void TenantModel::UpdateBuffLevelInfo() {
    // Cleared first, so that a missing buff row or a level beyond the table leaves null and not
    // the rows of an earlier level. At the top level only the next row stays null.
    CurrentBuffLevelInfo = nullptr;
    NextBuffLevelInfo = nullptr;
    if (TenantBuff) {
        const auto& data = TenantBuff->LevelData;
        const std::int32_t level = CurrentLevel();
        if (level >= 0 && level < static_cast<std::int32_t>(data.size())) CurrentBuffLevelInfo = data[level].get();
        if (level + 1 >= 0 && level + 1 < static_cast<std::int32_t>(data.size())) NextBuffLevelInfo = data[level + 1].get();
    }
    // Buffs of an unsigned tenant must not reach the manager's totals, so evaluation waits for
    // signing.
    if (IsSigned()) EvaluateSelfProperties();
}

void TenantModel::EvaluateSelfProperties() {
    if (!CurrentBuffLevelInfo) return;
    std::vector<TenantBuffType> listed;
    for (const auto& info : CurrentBuffLevelInfo->TenantBuffInfoList) {
        if (!info) continue;
        listed.push_back(info->Type);
        const std::int32_t old = GetTenantBuffValue(info->Type);
        // Equal values are passed over, so repeating the call at the same level reports nothing as
        // long as the row lists each type once.
        if (info->Value == old) continue;
        // Stored before the manager is told, so a read of GetTenantBuffValue during the notice
        // returns the new value. A rise from 10 to 15 is reported as that pair.
        CurrentBuffLevelValue[info->Type] = info->Value;
        OnTenantBuffValueChange(info->Type, old, info->Value);
    }
    // A type the new level no longer grants stops counting.
    for (auto& [type, value] : CurrentBuffLevelValue) {
        // Dropped types are set to 0 and kept in the map, which avoids erasing during the loop.
        // The value == 0 test prevents reporting the same removal again on the next pass.
        if (value == 0 || std::find(listed.begin(), listed.end(), type) != listed.end()) continue;
        const std::int32_t old = value;
        value = 0;
        OnTenantBuffValueChange(type, old, 0);
    }
}

void TenantModel::OnTenantBuffValueChange(TenantBuffType type, std::int32_t oldValue, std::int32_t newValue) {
    _manager->OnTenantBuffValueChange(type, oldValue, newValue);
}

// A type that was never granted reads as 0, the same as one that has been withdrawn.
std::int32_t TenantModel::GetTenantBuffValue(TenantBuffType type) const {
    auto it = CurrentBuffLevelValue.find(type);
    return it == CurrentBuffLevelValue.end() ? 0 : it->second;
}

const cfg::List<std::shared_ptr<TenantBuffInfo>>* TenantModel::CurrentLvBuffInfoList() const {
    return CurrentBuffLevelInfo ? &CurrentBuffLevelInfo->TenantBuffInfoList : nullptr;
}
const cfg::List<std::shared_ptr<TenantBuffInfo>>* TenantModel::NextLvBuffInfoList() const {
    return NextBuffLevelInfo ? &NextBuffLevelInfo->TenantBuffInfoList : nullptr;
}

std::string TenantModel::GetBuffDesc(const TenantBuffInfo& info, const char* colorstring) const {
    const std::int32_t v = info.Value;
    std::string text;
    // The sign and form depend on what the value does. For a value of 10, costs and similar
    // reductions show "-10%", rent and income multipliers show "x110%", and efficiency shows
    // "+10%".
    switch (info.Type) {
    case TenantBuffType::PublicRoomUpgradeCost:
    case TenantBuffType::AllBuildingUpgradeCost:
    case TenantBuffType::SignRenewCost:
    case TenantBuffType::BuildingConstructTime:
    case TenantBuffType::AllPetConstitution:
    case TenantBuffType::ProtestProbabilityReduce: text = "-" + std::to_string(v) + "%"; break;
    case TenantBuffType::RoomUpgradeCost:
    case TenantBuffType::SelfRentIncome:
    case TenantBuffType::SelfSatisfaction:
    case TenantBuffType::AllTenantRent:
    case TenantBuffType::AllTenantSatisfaction:
    case TenantBuffType::OfflineIncome:
    case TenantBuffType::HappyExtraRent: text = "x" + std::to_string(v + 100) + "%"; break;
    case TenantBuffType::OfflineTime:
        text = "+" + replaceFirstArg(_manager->Seams().GetText("Single_Time_Minute"), std::to_string(v));
        break;
    case TenantBuffType::ServiceEfficiency: text = "+" + std::to_string(v) + "%"; break;
    // A buff type added to the enum must also be placed in one of the groups above, or describing
    // it throws.
    default: throw std::out_of_range("tenant buff type " + std::to_string(static_cast<int>(info.Type)) + " has no display form");
    }
    // A given colour is the hex part without "#". It also skips the type row lookup, so this path
    // works for types without a row.
    if (colorstring) return std::string("<color=#") + colorstring + ">" + text + "</color>";
    const auto* typeRow = _manager->Tables().BuffType(info.Type);
    if (!typeRow) throw std::out_of_range("no TenantBuffTypeData row for " + std::to_string(static_cast<int>(info.Type)));
    const bool light = typeRow->Quality == TenantBuffQuality::Blue || typeRow->Quality == TenantBuffQuality::Purple;
    return std::string(light ? "<color=#2CF561>" : "<color=#2C8532>") + text + "</color>";
}

// Needs CurrentBuffLevelInfo to be set, which takes a buff row covering the current level. Only
// the first buff of the level is described; an empty list makes at(0) throw.
std::string TenantModel::GetCurrentLevelBuffDesc() const {
    const auto& first = *CurrentBuffLevelInfo->TenantBuffInfoList.at(0);
    const auto* typeRow = _manager->Tables().BuffType(first.Type);
    if (!typeRow) throw std::out_of_range("no TenantBuffTypeData row for " + std::to_string(static_cast<int>(first.Type)));
    return _manager->Seams().GetText(typeRow->NameIdt) + ":" + GetBuffDesc(first, nullptr);
}

std::string TenantModel::GetMaxLevelBuffDesc(const char* colorstring) const {
    const auto& first = *CurrentBuffLevelInfo->TenantBuffInfoList.at(0);
    const auto* typeRow = _manager->Tables().BuffType(first.Type);
    if (!typeRow) throw std::out_of_range("no TenantBuffTypeData row for " + std::to_string(static_cast<int>(first.Type)));
    // The value comes from the last level while the name comes from the current one, so the text
    // is coherent only if both levels begin with the same buff type.
    const auto& last = *TenantBuff->LevelData.back()->TenantBuffInfoList.at(0);
    return _manager->Seams().GetText(typeRow->NameIdt) + ":" + GetBuffDesc(last, colorstring);
}

// ---- Sort orders -------------------------------------------------------------------------------------------

int TenantComparer::Compare(const TenantModel* x, const TenantModel* y) const {
    // Null sorts before any tenant, and unsigned before signed. Tenants in the same group are
    // compared by the key of the derived comparer.
    if (x == y) return 0;
    if (!y) return 1;
    if (!x) return -1;
    if (x->IsSigned() != y->IsSigned()) return x->IsSigned() ? 1 : -1;
    if (int key = CompareKey(*x, *y)) return key;
    // Ties are broken by descending id: comparing 7 with 3 gives -1, so 7 comes first.
    return -((x->Info->Id > y->Info->Id) - (x->Info->Id < y->Info->Id));
}

int TenantComparerQuality::CompareKey(const TenantModel& x, const TenantModel& y) const {
    const int a = static_cast<int>(x.Quality), b = static_cast<int>(y.Quality);
    // Yields -1, 0 or 1 in ascending order, without the overflow that a subtraction could bring.
    return (a > b) - (a < b);
}

int TenantComparerFavorability::CompareKey(const TenantModel& x, const TenantModel& y) const {
    const int a = x.CurrentLevel(), b = y.CurrentLevel();
    return (a > b) - (a < b);
}

// ---- Handbook grid cell ------------------------------------------------------------------------------------

TenantGridModel::TenantGridModel(TenantManager& manager, const cfg::Hearthold::TenantGridData* tenantGridData,
                                 std::int32_t talentId, const TenantGridArchive* gridArchive)
    : TalentId(talentId), TenantGridData(tenantGridData), GridArchive(gridArchive), _manager(&manager) {
    // Rejected before the id is read below; CalculateGridState also relies on this pointer without
    // testing it.
    if (!tenantGridData) throw std::invalid_argument("tenantGridData");
    GridId = tenantGridData->Id;
    TenantModel = manager.GetTenantModelById(talentId);
}

// With no grid archive, no cell counts as unlocked by the player.
bool TenantGridModel::CheckIsUnlock() const { return GridArchive && GridArchive->TenantListIds.contains(GridId); }

GridCellState TenantGridModel::CalculateGridState() const {
    // Tested first, so a cell that is open from the start or already recorded does not return to
    // the animation state.
    if (TenantGridData->InitUnlock || CheckIsUnlock()) return GridCellState::Unlocked;
    // Conditions met but unlock not yet recorded: the cell stays in this state until its id
    // appears in the archive's TenantListIds.
    if (_manager->Account().CheckByLogical(TenantGridData->PreviewConditions, LogicalOperator::And))
        return GridCellState::UnlockAnimation;
    return GridCellState::Locked;
}

} // namespace AppLogic
