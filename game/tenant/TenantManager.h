#pragma once
// TenantManager: the roster of every configured tenant, joined from the tables and the saved archives, the
// queries over it, the gift unlock, the game-wide buff totals and the tenant sub-record of the save.
#include "game/record/RecordManager.h"
#include "game/tenant/TenantArchives.h"
#include "game/tenant/TenantModel.h"
#include "game/tenant/TenantNeighbours.h"
#include "game/tenant/TenantTables.h"

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

namespace AppLogic {

class TenantManager final : public Nerith::Framework::RecordHelper::IRecorderHandler {
public:
    template <class V> using IdMap = Nerith::Framework::RecordHelper::OrderedMap<std::int32_t, V>;

    TenantManager();
    ~TenantManager() override;
    TenantManager(const TenantManager&) = delete;
    TenantManager& operator=(const TenantManager&) = delete;

    // Wiring. Without tables Init reads the game's table set; without neighbours the stand-ins answer.
    void SetTables(std::shared_ptr<const TenantTables> tables) { _tables = std::move(tables); }
    void SetSim(ITenantSim* sim) { _sim = sim ? sim : &NoTenantSim(); }
    void SetAccount(ITenantAccount* account) { _account = account ? account : &NoTenantAccount(); }
    void SetServices(ITenantServices* services) { _services = services ? services : &NoTenantServices(); }
    void SetSeams(TenantSeams seams) { _seams = std::move(seams); }
    const TenantTables& Tables() const { return *_tables; }
    ITenantSim& Sim() const { return *_sim; }
    ITenantAccount& Account() const { return *_account; }
    ITenantServices& Services() const { return *_services; }
    const TenantSeams& Seams() const { return _seams; }

    // Start-up and level entry.
    void Init();
    void InitDelay();
    void OnEnterLevel(std::int32_t targetLevelId);

    // IRecorderHandler.
    void Load(const Nerith::Framework::RecordHelper::GameRecord& record) override;
    void Save(Nerith::Framework::RecordHelper::GameRecord& record) override;
    bool IsAllowSave() override { return true; }
    bool Validate(const Nerith::Framework::RecordHelper::GameRecord&) override { return true; }
    void SetDefaultValue();

    // Unlocks.
    void TenantRefreshLockState();
    bool CheckTenantUnLock(std::int32_t tenantId) const { return GiftUnlockTenantList.contains(tenantId); }
    void UnlockTalentByIndex(std::int32_t tenantId);

    // The roster.
    const std::vector<std::unique_ptr<TenantModel>>& TenantModelList() const { return _tenantModelList; }
    TenantModel* GetTenantModelById(std::int32_t tenantId) const;
    TenantArchive& GetOrCreateTenantArchive(std::int32_t tenantId);
    std::shared_ptr<TenantArchive> GetOrCreateTenantArchivePtr(std::int32_t tenantId);
    // One roster serves every country, so any key gives every configured tenant once.
    const std::vector<TenantModel*>* GetCurCountryTenantModelByCountryID(std::int32_t countryId) const;
    std::vector<TenantModel*> GetCurCountryGiftTenantModel() const;
    const TenantIdSet& GetCurCountryGiftTenantModelIds() const { return GiftUnlockTenantList; }
    std::vector<TenantModel*> GetCurCountryTenantModel(std::int32_t countryId) const;
    TenantModel* GetUnsignTenantFromCurrentLevel() const;
    std::int32_t GetMaxLevelTenamtNumByQuality(cfg::Hearthold::TenantQualityType quality) const;
    std::int32_t GetMaxLevelTenamtNum() const;
    void TryRefreshMaxTenantAnalyticsIfChanged();
    bool CheckStoryIsUnlockById(std::int32_t id, std::int32_t storyId) const;
    bool CheckWatchStoryIsUnlockById(std::int32_t id, std::int32_t storyId) const;
    void OnUpdateTotalLevelChange(std::int32_t levelDelta);
    std::int32_t GetTotalTenantLevel() const;
    std::vector<TenantModel*> GetValidTenantModels() const;
    bool HasAnyTenantSigned() const { return !GetValidTenantModels().empty(); }
    TenantPostArchive& GetTenantPostByCountryId();
    // The listing of a country when there is one; never creates.
    const TenantPostArchive* FindTenantPost(std::int32_t countryId) const;
    const TenantComparer* GetComparer(TenantModelSortType type) const;

    // Gates and flags.
    bool CheckIsTenantExpCardSystemIsOpen() const;
    void ShowExpCardHelpPage();
    void ShowNoTenantTips();
    bool HasAnyWatchStoryCanWatch() const { return _hasAnyWatchStoryCanWatch; }
    void SetHasAnyWatchStoryCanWatch(bool value);

    // Buffs.
    std::int32_t GetTenantBuffValue(cfg::Hearthold::TenantBuffType type) const;
    void OnTenantBuffValueChange(cfg::Hearthold::TenantBuffType type, std::int32_t oldValue, std::int32_t newValue);

    // Persisted maps (the listings, grid and tasks work on them).
    const IdMap<std::shared_ptr<TenantArchive>>& TenantArchives() const { return _tenantArchives; }
    IdMap<TenantListArchive>& TenantListArchives() { return _tenantListArchives; }
    IdMap<TenantPostArchive>& TenantPostArchives() { return _tenantPostArchives; }
    IdMap<TenantGridArchive>& TenantGridArchives() { return _tenantGridArchives; }
    IdMap<TenantTaskArchive>& TenantTaskArchives() { return _tenantTaskArchiveDict; }
    IdMap<TenantBtnCountArchive>& TenantBtnCountArchives() { return _tenantBtnCountArchive; }
    IdMap<TenantIdSet>& LevelGiftUnlockTenantList() { return _levelGiftUnlockTenantList; }

    std::int32_t TotalTenantLevelCache = 0;
    std::int32_t TargetCountryId = 0;
    bool IsHandbookUnlocked = false;
    bool IsExpCardHelpPageShowAlready = false;
    TenantIdSet GiftUnlockTenantList;
    TenantIdSet WaitToPostContent;

private:
    void BuildUpTenantListModel();
    void SeedMaxTenantAnalyticsSnapshot();
    void BuildUpHoodbookModel();
    struct MaxCounts {
        std::int32_t d = 0, c = 0, b = 0, a = 0, total = 0;
        bool operator==(const MaxCounts&) const = default;
    };
    MaxCounts CountMaxLevels() const;

    std::shared_ptr<const TenantTables> _tables;
    ITenantSim* _sim;
    ITenantAccount* _account;
    ITenantServices* _services;
    TenantSeams _seams;

    std::vector<std::unique_ptr<TenantModel>> _tenantModelList;
    std::map<std::int32_t, TenantModel*> _tenantModelMap;
    std::vector<TenantModel*> _roster;   // the list every country key gives
    bool _rosterBuilt = false;
    MaxCounts _analyticsSnapshot;
    std::map<TenantModelSortType, std::unique_ptr<TenantComparer>> _comparers;
    std::map<cfg::Hearthold::TenantBuffType, std::int32_t> _totalTenantBuffValueCache;
    bool _hasAnyWatchStoryCanWatch = false;

    IdMap<std::shared_ptr<TenantArchive>> _tenantArchives;
    IdMap<TenantListArchive> _tenantListArchives;
    IdMap<TenantGridArchive> _tenantGridArchives;
    IdMap<TenantPostArchive> _tenantPostArchives;
    IdMap<TenantTaskArchive> _tenantTaskArchiveDict;
    IdMap<TenantIdSet> _levelGiftUnlockTenantList;
    IdMap<TenantBtnCountArchive> _tenantBtnCountArchive;
};

} // namespace AppLogic
