#pragma once
// One tenant at run time: its configuration rows, its archive and the zone it lives in, joined into the
// answers the game asks of a tenant (unlocked, obtained, signed, lease over, rent, mood, stories, buffs),
// with the requirement models of its room, the sort orders of tenant lists and a cell of the handbook grid.
#include "cfg/Enums.h"
#include "cfg/Fwd.h"
#include "cfg/rows/GameCurrencyNum.h"
#include "game/config/bytes/List.h"
#include "game/tenant/TenantTypes.h"

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace AppLogic {

class ITenantFacility;
class ITenantZone;
class TenantArchive;
class TenantGridArchive;
class TenantManager;
class TenantModel;

// One room requirement in one zone: the zone's first facility of the category at a least level.
class TenantRoomReqModel {
public:
    TenantRoomReqModel(ITenantZone& devZoneModel, const cfg::Hearthold::TenantRoomRequireInfo& requireInfo,
                       const TenantModel& tenantModel);
    bool IsConditionFit() const;
    cfg::Hearthold::FacilityCategory ReqCategory() const { return _reqCategory; }

    std::int32_t ReqLevel = 0;
    ITenantFacility* FacilityModel = nullptr;
    std::string IconPath;

private:
    cfg::Hearthold::FacilityCategory _reqCategory{};
};

// One service requirement: a public zone of a kind, on the tenant's own level, at a least fame.
class TenantServiceReqModel {
public:
    TenantServiceReqModel(const cfg::Hearthold::TenantServiceRequire& talentServiceRequire, const TenantModel& tenantModel);
    bool IsConditionFit() const;
    bool IsValid() const { return _isValid; }
    std::int32_t ReqLevel() const { return _reqPlayerLevel; }
    std::int32_t TotalFameValueIntegerPart() const;
    std::string GetConditionStringNew() const;

    ITenantZone* DevZoneModel = nullptr;
    std::string NameIdt;
    std::string IconPath;

private:
    const TenantModel* _tenant;
    std::int32_t _reqPlayerLevel = 0;
    bool _isValid = false;
};

class TenantModel {
public:
    TenantModel(TenantManager& manager, std::shared_ptr<const cfg::Hearthold::Tenant> row);
    TenantModel(const TenantModel&) = delete;
    TenantModel& operator=(const TenantModel&) = delete;

    TenantManager& Manager() const { return *_manager; }

    // Identity and rows.
    std::int32_t Id = 0;
    const cfg::Hearthold::Tenant* Info = nullptr;
    std::int32_t MaxLevel = -1;
    cfg::Hearthold::TenantQualityType Quality{};
    bool IsUnLock = false;
    std::string TalentName, TalentDesc;
    std::int32_t JobId = 0;
    std::string JobIdt;
    std::int32_t TenantRentMin = 0, TenantRentMax = 0;
    std::int32_t TargetExp = 0;
    std::vector<std::shared_ptr<cfg::Hearthold::ConditionBase>> UnlockConditions;
    std::vector<std::int32_t> StoryList;
    std::string IconPath, QualityIcon, PhotoIcon;
    std::int32_t SignRequire = 0;
    std::int32_t ConTractDurationMin = 0, ConTractDurationMax = 0;
    cfg::Hearthold::GameCurrencyNum SigningFeeNoBuff, ContinueSigningFeeNoBuff;
    ITenantZone* DevZoneModel = nullptr;
    std::int32_t TotalLevelCache = 0;
    const cfg::Hearthold::TenantLevelInfo* CurrentLevelInfo = nullptr;
    cfg::Hearthold::TenantMoodType CurrentTalentMood = cfg::Hearthold::TenantMoodType::Discontent;
    const cfg::Hearthold::TenantMoodTypeData* TalentMoodTypeData = nullptr;
    std::int32_t NewStoryId = -1;
    // The neighbours in the handbook list last shown, for the detail page's arrows.
    TenantModel* Pre = nullptr;
    TenantModel* last = nullptr;
    std::string RoleIconBg, IapIconBg, HoodbookBgIcon, VipHoodbookBgIcon, GameManagerBg;
    bool ForceGotoBatchRoom = false;
    const cfg::Hearthold::TenantBuff* TenantBuff = nullptr;
    const cfg::Hearthold::TenantBuffLevelInfo* CurrentBuffLevelInfo = nullptr;
    const cfg::Hearthold::TenantBuffLevelInfo* NextBuffLevelInfo = nullptr;
    std::map<cfg::Hearthold::TenantBuffType, std::int32_t> CurrentBuffLevelValue;

    const cfg::List<std::shared_ptr<cfg::Hearthold::TenantLevelInfo>>& TenantLevelInfos() const;
    TenantArchive* Archive() const { return _tenantArchive.get(); }

    // Read-only views of the archive (0 / false without one).
    std::int32_t TenantRentNoBuff() const;
    std::int32_t TenantRent() const;
    std::int32_t TenantRentOld() const;
    std::int32_t ConTractDuration() const;
    cfg::Hearthold::GameCurrencyNum SigningFee() const;
    cfg::Hearthold::GameCurrencyNum ContinueSigningFee() const;
    std::string MoodIconPath() const;
    bool IsMaxLevel() const;
    std::int32_t CurrentLevel() const;
    std::int64_t CurrentExp() const;
    bool IsSigned() const;
    std::int64_t SignTime() const;
    bool IsRoomReqProtestTroubleAlready() const;
    std::int64_t SecondsToTenantLeaseExpired() const;
    bool IsNeedShowSpecialAnime() const;

    // Level and lock.
    void UpdateLevelInfo();
    void UpdateLockState();
    void OnLevelChanged(std::int32_t oldValue, std::int32_t newValue);

    // Rolled terms.
    void SetRandomRentValueAndConTractDuration();
    // A tenant offered without a draw (the grid) gets its rent and lease rolled once, so what the grid shows
    // is what the signing keeps; a tenant with terms keeps them.
    void RollTermsIfNone();
    std::int32_t GetRandomInt(std::int32_t min, std::int32_t max) const;
    std::int32_t GetRandomMultipleOf5(std::int32_t min, std::int32_t max) const;

    // The zone.
    void InitTenantSignInfo();
    void ApplySignChange(ITenantZone* zone);
    void UnApplySignChange();
    void BuildTalentMoodInfo();
    bool IsSignedDevZone() const;
    bool CheckSignTenantIsValid() const;
    bool LeaseExpired() const;

    // Mood.
    cfg::Hearthold::TenantMoodType EvaluateTalentMood() const;
    bool UpdateTenantMoodState();
    void SwitchNewTenantMood(cfg::Hearthold::TenantMoodType newMood);
    std::string GetMoodString() const;

    // Experience and levels.
    std::int64_t GetCurrentExpAddValue(std::int64_t seconds) const;
    std::string GetCurrentExpRate() const;
    std::string GetCurrentExpPerfect() const;
    float GetCurrentExpPerfectValue() const;
    float GetCurrentExpPerfectValuePreview(std::int64_t extra) const;
    void ApplyTenantMoodExp(std::int64_t seconds);
    void ApplyTenantOfflineMoodExp(std::int64_t seconds, double lastUpdateAppNow);
    void ApplyTenantMoodExpByTargetValue(std::int64_t targetValue);
    bool IsCanPlusExp() const;
    bool IsCanLevelUp() const;
    bool IsCanLevelUpPreview(std::int64_t extraValue) const;
    void ApplyLevelDataUpgrade();
    void ApplyTenantLevelUp();
    bool CheckUseCardExpCanOneLevel() const;

    // Stories.
    bool CheckHaveNewStoryUnlock();
    bool CheckHaveNewWatchStoryUnlock();
    bool HaveNewStory() const { return _haveNewStoryUnlock; }
    bool HaveNewWatchStory() const { return _haveNewWatchStoryUnlock; }

    void SetNeedShowSpecialAnime(bool value);
    std::string GetBelongMapDesc() const { return "???"; }

    // Requirements.
    void BuildRoomReqModelList();
    void BuildServiceModelList();
    std::vector<const TenantRoomReqModel*> GetRoomReqModelsByOrder() const;
    const std::optional<std::vector<TenantServiceReqModel>>& GetServiceListModel() const { return _talentServiceReqModels; }
    const std::optional<std::vector<TenantRoomReqModel>>& TalentRoomReqModels() const { return _talentRoomReqModels; }
    const std::optional<std::vector<TenantServiceReqModel>>& TalentServiceReqModels() const { return _talentServiceReqModels; }
    bool AreAllRoomConditionsMet() const;
    bool AreAllServiceConditionsMet() const;
    bool HasPet() const;
    std::vector<TenantRoomReqModel> GetTenantSignFacilityReq(ITenantZone& devZone) const;
    TalentSignState GetTalentState(ITenantZone& devZoneModel) const;
    TenantPostState GetPostState(ITenantZone& refDevZoneModel) const;
    std::string GetRooMRequireIdt(ITenantZone& devZoneModel) const;
    std::vector<TenantDemandCandidate> GetDemandCandidates() const;

    // Buffs.
    void UpdateBuffLevelInfo();
    void EvaluateSelfProperties();
    void OnTenantBuffValueChange(cfg::Hearthold::TenantBuffType type, std::int32_t oldValue, std::int32_t newValue);
    std::int32_t GetTenantBuffValue(cfg::Hearthold::TenantBuffType type) const;
    bool HaveBuff() const { return TenantBuff != nullptr; }
    const cfg::List<std::shared_ptr<cfg::Hearthold::TenantBuffInfo>>* CurrentLvBuffInfoList() const;
    const cfg::List<std::shared_ptr<cfg::Hearthold::TenantBuffInfo>>* NextLvBuffInfoList() const;
    // Value text of a buff with rich-text colour tags; a colour of its own when one is given.
    std::string GetBuffDesc(const cfg::Hearthold::TenantBuffInfo& info, const char* colorstring) const;
    std::string GetBuffValueByLevel(const cfg::Hearthold::TenantBuffInfo& info) const { return GetBuffDesc(info, nullptr); }
    std::string GetCurrentLevelBuffDesc() const;
    std::string GetMaxLevelBuffDesc(const char* colorstring) const;

private:
    std::vector<std::shared_ptr<cfg::Hearthold::TenantRoomRequireInfo>> withFacilities(
        const std::vector<std::shared_ptr<cfg::Hearthold::TenantRoomRequireInfo>>& source, ITenantZone& zone) const;

    TenantManager* _manager;
    std::shared_ptr<const cfg::Hearthold::Tenant> _row;
    const cfg::Hearthold::TenantQualityTypeData* _qualityTypeData = nullptr;
    std::shared_ptr<TenantArchive> _tenantArchive;
    const cfg::List<std::shared_ptr<cfg::Hearthold::TenantRoomRequireInfo>>* _roomRequire = nullptr;
    const cfg::List<std::shared_ptr<cfg::Hearthold::TenantRoomRequireInfo>>* _specialRoomRequire = nullptr;
    const cfg::List<std::shared_ptr<cfg::Hearthold::TenantServiceRequire>>* _serviceRequire = nullptr;
    bool _haveNewStoryUnlock = false;
    bool _haveNewWatchStoryUnlock = false;
    std::optional<std::vector<TenantRoomReqModel>> _talentRoomReqModels;
    std::optional<std::vector<TenantServiceReqModel>> _talentServiceReqModels;
};

// Sort orders of tenant lists, ascending: not yet obtained first, then the key, then the higher id first.
class TenantComparer {
public:
    virtual ~TenantComparer() = default;
    int Compare(const TenantModel* x, const TenantModel* y) const;

protected:
    virtual int CompareKey(const TenantModel& x, const TenantModel& y) const = 0;
};
class TenantComparerQuality final : public TenantComparer {
    int CompareKey(const TenantModel& x, const TenantModel& y) const override;
};
class TenantComparerFavorability final : public TenantComparer {
    int CompareKey(const TenantModel& x, const TenantModel& y) const override;
};
class TenantComparerLevel final : public TenantComparer {
    int CompareKey(const TenantModel&, const TenantModel&) const override { return 0; }
};

// One cell of a country's handbook grid.
class TenantGridModel {
public:
    TenantGridModel(TenantManager& manager, const cfg::Hearthold::TenantGridData* tenantGridData, std::int32_t talentId,
                    const TenantGridArchive* gridArchive);
    void UpdateGridState() { GridState = CalculateGridState(); }
    GridCellState CalculateGridState() const;
    bool CheckIsUnlock() const;

    std::int32_t TalentId = 0;
    ::AppLogic::TenantModel* TenantModel = nullptr;
    const cfg::Hearthold::TenantGridData* TenantGridData = nullptr;
    const TenantGridArchive* GridArchive = nullptr;
    std::int32_t GridId = 0;
    GridCellState GridState = GridCellState::Locked;

private:
    TenantManager* _manager;
};

} // namespace AppLogic
