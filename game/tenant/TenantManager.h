/*
 * Gives the rest of the game one object through which to ask about tenants and change them. Tables
 * and neighbours are wired first, then Init builds the roster, and InitDelay and OnEnterLevel work
 * on what it built. Models are owned once, in a list of unique pointers; the id map and the roster
 * only point into it. The archive maps, the gifted and waiting ids and two flags are the saved
 * part, while buff totals, comparers and the analytics snapshot are run-time state that Save does
 * not write.
 */
#pragma once
// TenantManager: the roster of every configured tenant, joined from the tables and the saved archives, the
// queries over it, the gift unlock, the game-wide buff totals and the tenant sub-record of the save.
#include "game/record/RecordManager.h"
#include "game/tenant/TenantArchives.h"
#include "game/tenant/TenantModel.h"
#include "game/tenant/TenantNeighbours.h"
#include "game/tenant/TenantTables.h"
#include "game/tenant/TenantTasks.h"

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace AppLogic {

class TenantManager final : public Nerith::Framework::RecordHelper::IRecorderHandler {
public:
    // Vector-backed, so adding a key can move the values: a reference or pointer to a value must
    // be fetched again after an insertion.
    template <class V> using IdMap = Nerith::Framework::RecordHelper::OrderedMap<std::int32_t, V>;

    TenantManager();
    ~TenantManager() override;
    // The id map and the roster point into the owned list, so a member-by-member copy would refer
    // to the other manager's tenants. Deleting the copy operations also leaves the class without
    // moves.
    TenantManager(const TenantManager&) = delete;
    TenantManager& operator=(const TenantManager&) = delete;

    // Wiring. Without tables Init reads the game's table set; without neighbours the stand-ins answer.
    void SetTables(std::shared_ptr<const TenantTables> tables) { _tables = std::move(tables); }
    void SetSim(ITenantSim* sim) { _sim = sim ? sim : &NoTenantSim(); }
    void SetAccount(ITenantAccount* account) { _account = account ? account : &NoTenantAccount(); }
    void SetServices(ITenantServices* services) { _services = services ? services : &NoTenantServices(); }
    void SetSeams(TenantSeams seams) { _seams = std::move(seams); }
    // Dereferences without a check, so it may be called only once HasTables is true.
    const TenantTables& Tables() const { return *_tables; }
    bool HasTables() const { return _tables != nullptr; }   // false until Init or SetTables
    ITenantSim& Sim() const { return *_sim; }
    ITenantAccount& Account() const { return *_account; }
    ITenantServices& Services() const { return *_services; }
    const TenantSeams& Seams() const { return _seams; }

    // Start-up and level entry.
    void Init();
    // Scans the model list, so it belongs after Init; run earlier it finds no models and publishes
    // false.
    void InitDelay();
    void OnEnterLevel(std::int32_t targetLevelId);

    // IRecorderHandler.
    void Load(const Nerith::Framework::RecordHelper::GameRecord& record) override;
    void Save(Nerith::Framework::RecordHelper::GameRecord& record) override;
    bool IsAllowSave() override { return true; }
    bool Validate(const Nerith::Framework::RecordHelper::GameRecord&) override { return true; }
    // Load also falls back on this for a record with no version. It publishes no event, so
    // listeners are not told of the reset.
    void SetDefaultValue();

    // Unlocks.
    void TenantRefreshLockState();
    // Looks at the gifted ids alone, not at the lock state a model keeps.
    bool CheckTenantUnLock(std::int32_t tenantId) const { return GiftUnlockTenantList.contains(tenantId); }
    // An unknown id is logged and unlocks nothing.
    void UnlockTalentByIndex(std::int32_t tenantId);

    // The roster.
    const std::vector<std::unique_ptr<TenantModel>>& TenantModelList() const { return _tenantModelList; }
    // Null for an id without a configured tenant. The object belongs to the manager and lives
    // until the model list is rebuilt.
    TenantModel* GetTenantModelById(std::int32_t tenantId) const;
    // Refers to the heap object behind the shared pointer, so it survives growth of the map,
    // unlike references to archives stored by value.
    TenantArchive& GetOrCreateTenantArchive(std::int32_t tenantId);
    // A miss adds an archive that the next Save writes out; the story checks search the map
    // directly to avoid that. After a Load the pointer has to be fetched again, since the map then
    // holds new archives and changes to the old one are no longer saved.
    std::shared_ptr<TenantArchive> GetOrCreateTenantArchivePtr(std::int32_t tenantId);
    // One roster serves every country, so any key gives every configured tenant once.
    const std::vector<TenantModel*>* GetCurCountryTenantModelByCountryID(std::int32_t countryId) const;
    std::vector<TenantModel*> GetCurCountryGiftTenantModel() const;
    const TenantIdSet& GetCurCountryGiftTenantModelIds() const { return GiftUnlockTenantList; }
    // Returns a copy that the caller may sort or filter, empty before the roster is built.
    // GetCurCountryTenantModelByCountryID points at the live roster instead and gives null until
    // then.
    std::vector<TenantModel*> GetCurCountryTenantModel(std::int32_t countryId) const;
    // Gives the first unsigned tenant in table order, or null when all are signed.
    TenantModel* GetUnsignTenantFromCurrentLevel() const;
    std::int32_t GetMaxLevelTenamtNumByQuality(cfg::Hearthold::TenantQualityType quality) const;
    std::int32_t GetMaxLevelTenamtNum() const;
    // Does nothing while the counts equal the snapshot. A difference, up or down, is reported
    // once, as the snapshot then moves to the new counts.
    void TryRefreshMaxTenantAnalyticsIfChanged();
    bool CheckStoryIsUnlockById(std::int32_t id, std::int32_t storyId) const;
    bool CheckWatchStoryIsUnlockById(std::int32_t id, std::int32_t storyId) const;
    void OnUpdateTotalLevelChange(std::int32_t levelDelta);
    // Sums the models' present levels on each call and does not read TotalTenantLevelCache.
    std::int32_t GetTotalTenantLevel() const;
    std::vector<TenantModel*> GetValidTenantModels() const;
    // Covers the zones of the current level only, and a tenant whose lease has expired does not
    // count, even if a zone still holds it.
    bool HasAnyTenantSigned() const { return !GetValidTenantModels().empty(); }
    // Works on the country the sim reports and creates its listing on a miss, so a call can change
    // the save. Use FindTenantPost to look without that effect.
    TenantPostArchive& GetTenantPostByCountryId();
    // The listing of a country when there is one; never creates.
    const TenantPostArchive* FindTenantPost(std::int32_t countryId) const;
    // Null for a type without a comparer, which is each type before the first level entry. The
    // comparers are replaced at each entry, so the pointer must not be kept across one.
    const TenantComparer* GetComparer(TenantModelSortType type) const;

    // Gates and flags.
    bool CheckIsTenantExpCardSystemIsOpen() const;
    void ShowExpCardHelpPage();
    void ShowNoTenantTips();
    bool HasAnyWatchStoryCanWatch() const { return _hasAnyWatchStoryCanWatch; }
    void SetHasAnyWatchStoryCanWatch(bool value);

    // Contracts and the daily counters of a level.
    void SignTenantContract(ITenantZone* devZoneModel, TenantModel* tenantModel);
    bool SignTenantContractWithPay(ITenantZone* devZoneModel, TenantModel* tenantModel);
    void UnSignTenantContract(ITenantZone* devZoneModel, TenantModel* tenantModel, bool isForceLeave);
    bool UnSignTenantContractWithPay(ITenantZone* devZoneModel, TenantModel* tenantModel);
    bool ReNewContract(TenantModel* tenantModel, bool isForce);
    TenantBtnCountArchive& GetTenantBtnCountArchiveByLevelId(std::int32_t targetLevelId);
    std::int32_t GetTenantSignClickTimes(std::int32_t levelId);
    bool CheckIsWatchAdsNumsLeft(std::int32_t targetLevelId);
    void OnContractWatchAdsUp(std::int32_t targetLevelId);
    cfg::Hearthold::GameCurrencyNum GetTenantFreshCost(std::int32_t targetLevelId);
    void ResetOnDayPass();

    // Experience by ads, rewards and cards.
    std::int64_t GetActiveTenantTotalExpByAds(std::int32_t seconds) const;
    std::vector<TenantExpProcess> ApplyTenantExpAdRewards(std::int32_t seconds);
    std::vector<TenantExpProcess> GetTenantExpPreview(std::int32_t seconds);
    void AddTenantExpByCard(TenantModel* tenantModel, std::int64_t cardUseNum);

    // Tenant tasks.
    bool IsTenantTaskUnlock = false;
    bool IsMeetUnlockCondition() const;
    void BuildUpTaskModels(std::int32_t targetCountryId);
    void RegisterTaskListeners();
    void OnGlobalPlayerFameChangeEvent();
    void OnGlobalPlayerFrameChangeEvent();
    void OnTenantLevelChangeEvent();
    void OnSignTenantContractEvent();
    // Both must hold: a flag left set gives no reward hint while tasks are locked.
    bool HasAnyTaskCanTakeReward() const { return IsTenantTaskUnlock && _hasAnyTaskCanTakeReward; }
    void SetHasAnyTaskCanTakeReward(bool value);
    void ClearTaskModels();
    bool IsTaskRewardDone(std::int32_t taskId) const;
    bool CompleteTask(TenantTaskModel* taskModel);
    bool UpdateTaskRedState() const;
    std::vector<TenantTaskModel*> GetUIDisplayTaskModels() const;
    const std::vector<std::unique_ptr<TenantTaskModel>>& TenantTaskList() const { return _tenantTaskList; }
    std::int32_t GetCurCountryUnlockTenantNum() const;
    std::int32_t GetCurCountryMaxLevelTenantNum() const;
    std::int32_t GetCurCountrySignedTenantNum() const;
    std::int32_t GetCurCountrySignedTenantNumByQuality(cfg::Hearthold::TenantQualityType qualityType) const;
    std::int32_t GetCurCountryGreaterLevelTenantNum(std::int32_t greaterLevel) const;
    // Recounts the tasks of these purposes that have a model.
    void RecountTasks(std::initializer_list<cfg::Hearthold::TenantTaskPurpose> purposes);

    // Rental listings.
    bool CheckHaveTenantPostByCountryId();
    TenantModel* CheckHaveSpecialTenantPost();
    bool CheckTenantPostHaveCanSigned();
    std::int32_t GetFirstCanSignedPostTenantIndex(const std::vector<std::int32_t>& tenantIds) const;
    void ClearTenantPostByCountryId();
    bool IsCantFreePost();
    // The negation of IsCantFreePost, so the two answers cannot drift apart; the ad check below is
    // built the same way.
    bool CheckTenantListPostCanFreeFresh() { return !IsCantFreePost(); }
    std::int64_t TenantFreePostFreshResetCdTimeLeft();
    bool CheckIsCantAdPost();
    bool CheckTenantListPostCanAdFresh() { return !CheckIsCantAdPost(); }
    std::int64_t TenantFreePostAdResetCdTimeLeft();
    void OnTenantFreePost();
    void OnTenantAdPost();
    bool OnTenantFreeCurrencyPurchasePost();
    bool OnTenantCostCurrencyPurchasePost();
    bool CheckHaveNotMaxLevelTenantAndUnSigned() const;
    bool CheckHaveNotMaxLevelTenantAndUnSignedByList(const std::vector<std::int32_t>& talentListIds) const;
    std::vector<std::int32_t> GetAlreadySignTenantListIds(const std::vector<std::int32_t>& talentListIds) const;

    // Rolls.
    std::vector<std::int32_t> RollTalentByCount(std::int32_t talentListCount, cfg::Hearthold::RentType rentType);
    std::vector<TenantWeightData> UpdateTenantWeightByRentTypeAndIsSpecialTenant(cfg::Hearthold::RentType rentType,
                                                                                 bool isSpecialTenant) const;
    static const cfg::Hearthold::TenantFrameLevelWeightInfo* GetWeightWithByCountryIdAndPlayerLevel(
        const cfg::Hearthold::RentTypeInfo& rentTypeInfo, std::int32_t playerLevel);
    std::optional<std::int32_t> TryRollFromFixedPool(const cfg::Hearthold::TenantFixedPoolData* fixedPool,
                                                     std::int64_t rollIndex, std::vector<TenantWeightData>& normalWeights) const;
    std::optional<std::int32_t> TryRollSpecialTenant(cfg::Hearthold::RentType rentType) const;
    std::int32_t RollOneTenant(std::vector<TenantWeightData>& tenantWeightList, bool withReplacement) const;
    std::int32_t RollOneTenantSafe(std::vector<TenantWeightData>& list, const std::string& errorMsg) const;
    static void IsolateRewardItem(std::int32_t rewardItemId, std::vector<TenantWeightData>& tenantWeightList);
    void AddWaitContentToResults(std::vector<std::int32_t>& rollResults);
    std::int32_t GetRandomInt(std::int32_t min, std::int32_t max) const;

    // The grid tenant list.
    bool FreshNewTenantListByPay(std::int32_t levelId);
    void FreshNewTenantListWithWatchAd(ITenantZone* devZoneModel);
    void FreshNewTenantListWithFree(ITenantZone* refDevZoneModel);
    void RollNewTenantList(SignTenantPayType signTenantPayType, std::int32_t levelId);
    std::vector<std::int32_t> RollTalent(std::int32_t targetCountryId) const;
    std::int64_t TenantFreeFreshResetCdTimeLeft(std::int32_t levelId);
    bool CheckTenantListCanFreeFresh(std::int32_t levelId);
    // Whether a refresh would change the grid list (the roll of today's game gives no tenant).
    bool WouldTenantListRefreshChange() const;

    // The handbook grid and stories.
    void BuildUpGridModelOnEnterLevel(std::int32_t targetCountryId);
    TenantGridArchive& GetOrCreateTenantGridArchive(std::int32_t levelId);
    TenantListArchive& GetTenantListByCountryId();
    std::vector<std::unique_ptr<TenantGridModel>> GetTenantGridModelByLevelId(std::int32_t targetLevelId);
    bool UnlockTenantGrid(TenantGridModel& tenantGridModel);
    std::vector<TenantModel*> GetCurLevelTenantModelBySort(TenantModelSortType sortType, bool isSortDescending) const;
    std::int32_t GetCurLevelTenantNum() const;
    bool CheckTenantHoodbookUnlock() const;
    void UnlockHandBook();
    void UnlockStoryById(TenantModel* tenantModel, std::int32_t storyId);
    void UnlockWatchStoryById(TenantModel* tenantModel, std::int32_t storyId,
                              const cfg::Hearthold::TenantStoryData& tenantStoryData);
    bool UpdateWatchStoryRedState() const;
    // Recomputes the state and publishes the event on each call, even if the answer is the same as
    // before.
    void UpdateWatchStoryRedPoint() { SetHasAnyWatchStoryCanWatch(UpdateWatchStoryRedState()); }
    bool AnyVipTenantWatchStoryRedState() const;
    // The cells of an entered level of the current country; null for any other level.
    const std::vector<std::unique_ptr<TenantGridModel>>* GridModelsOfLevel(std::int32_t levelId) const;
    const TenantListArchive* TenantListOfLevel(std::int32_t levelId) const;

    // The debug pages.
    void OnGUI_Talent();
    void OnGUI_TalentTotalBuff();
    void RenderDevZoneDebugInfo(ITenantZone& devZoneModel, bool showAreaName);
    void RenderRepairButtons(ITenantZone& devZoneModel);
    void RenderRoomReqMoodButtons(ITenantZone& devZoneModel);
    void RenderRoomGarbageButtons(ITenantZone& devZoneModel);

    // Buffs.
    std::int32_t GetTenantBuffValue(cfg::Hearthold::TenantBuffType type) const;
    void OnTenantBuffValueChange(cfg::Hearthold::TenantBuffType type, std::int32_t oldValue, std::int32_t newValue);

    // Persisted maps (the listings, grid and tasks work on them).
    const IdMap<std::shared_ptr<TenantArchive>>& TenantArchives() const { return _tenantArchives; }
    // Changes made through this and the next accessors reach the following Save. The accessors
    // open no transaction themselves.
    IdMap<TenantListArchive>& TenantListArchives() { return _tenantListArchives; }
    IdMap<TenantPostArchive>& TenantPostArchives() { return _tenantPostArchives; }
    IdMap<TenantGridArchive>& TenantGridArchives() { return _tenantGridArchives; }
    IdMap<TenantTaskArchive>& TenantTaskArchives() { return _tenantTaskArchiveDict; }
    IdMap<TenantBtnCountArchive>& TenantBtnCountArchives() { return _tenantBtnCountArchive; }
    IdMap<TenantIdSet>& LevelGiftUnlockTenantList() { return _levelGiftUnlockTenantList; }

    // A running sum of the changes passed to OnUpdateTotalLevelChange, starting from 0.
    std::int32_t TotalTenantLevelCache = 0;
    // Copied from the sim at level entry. GetTenantPostByCountryId asks the sim directly, so the
    // two can differ between a change of country and the next entry.
    std::int32_t TargetCountryId = 0;
    bool IsHandbookUnlocked = false;
    bool IsExpCardHelpPageShowAlready = false;
    // Holds gifted ids across all levels; _levelGiftUnlockTenantList files the same ids under the
    // level where each was gifted. UnlockTalentByIndex updates both, and both are saved.
    TenantIdSet GiftUnlockTenantList;
    TenantIdSet WaitToPostContent;

private:
    void BuildUpTenantListModel();
    void SeedMaxTenantAnalyticsSnapshot();
    void BuildUpHoodbookModel();
    // The default comparison covers all five counts. The total is needed beside the four, because
    // a tenant of another quality reaching the top level changes nothing else.
    struct MaxCounts {
        std::int32_t d = 0, c = 0, b = 0, a = 0, total = 0;
        bool operator==(const MaxCounts&) const = default;
    };
    MaxCounts CountMaxLevels() const;
    void RegisterDebugPages();
    void OpenQuickPage(const cfg::Hearthold::GameCurrencyNum& price);
    void ReportConsume(const cfg::Hearthold::GameCurrencyNum& price, std::string_view source);
    // A listing drawn without touching any state; committing it counts its places, takes the waiting
    // tenants, rolls the terms and marks the tenants obtained.
    struct ListingDraw {
        std::vector<std::int32_t> Ids;
        std::int64_t PlacesRolled = 0;
    };
    ListingDraw DrawTalentByCount(std::int32_t talentListCount, cfg::Hearthold::RentType rentType);
    void CommitTalentDraw(const ListingDraw& draw);
    void StoreListing(TenantPostArchive& post, const std::vector<std::int32_t>& ids);
    std::int32_t DrawListingSize(const cfg::Hearthold::RentTypeInfo& row) const;
    std::int64_t CooldownLeft(std::int64_t since, cfg::Hearthold::RentType rentType) const;
    std::vector<std::unique_ptr<TenantGridModel>> BuildGridCells(const cfg::Hearthold::TenantLevelGridData* row,
                                                                const TenantListArchive& list,
                                                                const TenantGridArchive* archive);
    std::int32_t CountTenants(cfg::Hearthold::TenantTaskPurpose purpose, std::int32_t parameter) const;
    friend class TenantTaskModel;

    // Tasks.
    std::map<std::int32_t, TenantTaskModel*> _allTenantTaskDict;
    std::vector<std::unique_ptr<TenantTaskModel>> _tenantTaskList;
    bool _hasAnyTaskCanTakeReward = false;
    bool _taskListenersRegistered = false;
    // True from the moment Init subscribes to level changes because tasks are still locked; it
    // also keeps a repeated Init from subscribing twice.
    bool _waitingForTaskOpening = false;
    // Starts empty instead of at 0, so that no country id can be mistaken for one whose list is
    // already built.
    std::optional<std::int32_t> _tasksBuiltForCountry;
    // Set by OnEnterLevel once the country, the models and the grid are up to date, just before it
    // decides whether to build the tasks.
    bool _tasksEnteredLevel = false;   // the country whose task list is built
    std::vector<Nerith::Framework::ScopedSubscription> _taskSubscriptions;
    // The grid state of the current country.
    const cfg::Hearthold::TenantLevelGridData* _tenantLevelGridData = nullptr;
    // Archives live in vector-backed maps, so the grid state keeps the country key, not a pointer.
    std::optional<std::int32_t> _tenantGridArchive;
    std::map<std::int32_t, std::int32_t> _tenantListArchive;   // level id -> its country's tenant list key
    // Cells are held by unique_ptr, so their addresses stay the same when a vector grows or the
    // map changes.
    std::map<std::int32_t, std::vector<std::unique_ptr<TenantGridModel>>> _tenantGridModelMap;

    // Null until SetTables or Init. The tables are const and shared, so the manager can neither
    // change them nor lose them while it holds this pointer.
    std::shared_ptr<const TenantTables> _tables;
    ITenantSim* _sim;
    ITenantAccount* _account;
    ITenantServices* _services;
    TenantSeams _seams;

    // The one owner of the models. Members are destroyed in reverse order of declaration, so the
    // archive maps below are gone before the models are; a model's destructor must not reach for
    // them through the manager.
    std::vector<std::unique_ptr<TenantModel>> _tenantModelList;
    std::map<std::int32_t, TenantModel*> _tenantModelMap;
    std::vector<TenantModel*> _roster;   // the list every country key gives
    // Tells a roster not built yet from one that is built but empty; the analytics methods do
    // nothing while it is false.
    bool _rosterBuilt = false;
    // Seeded at the end of the roster build in Init. Left at its zeros, it would make tenants
    // already at the top level look like a fresh change at the first comparison.
    MaxCounts _analyticsSnapshot;
    std::map<TenantModelSortType, std::unique_ptr<TenantComparer>> _comparers;
    // Built up from the changes passed to OnTenantBuffValueChange, so a change left out, or given
    // with a wrong old value, shifts the total for good.
    std::map<cfg::Hearthold::TenantBuffType, std::int32_t> _totalTenantBuffValueCache;
    bool _hasAnyWatchStoryCanWatch = false;

    // Each entry must point to an archive, because Save and the story checks dereference it
    // without a test.
    IdMap<std::shared_ptr<TenantArchive>> _tenantArchives;
    IdMap<TenantListArchive> _tenantListArchives;
    IdMap<TenantGridArchive> _tenantGridArchives;
    IdMap<TenantPostArchive> _tenantPostArchives;
    IdMap<TenantTaskArchive> _tenantTaskArchiveDict;
    IdMap<TenantIdSet> _levelGiftUnlockTenantList;
    IdMap<TenantBtnCountArchive> _tenantBtnCountArchive;
};

} // namespace AppLogic
