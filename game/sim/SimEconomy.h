#pragma once
// The building's economy: the per-level income sums and the formulas on them, the settlement cadence,
// the clerk rooms' contracts and the build queue. SimManager owns one of each and feeds them its zones;
// the managers around them are reached through SimEconomyNeighbours so tests can record them.
#include "record/RecordsFwd.h"

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace cfg::Hearthold {
enum class IncomeType : std::int32_t;
}

namespace AppLogic {

class DevZoneModel;

struct SimEconomyConfig {
    int UISettlementCd = 5;
    int RevenueCoefficient = 5;
    int BuildQueueBaseCapacity = 2;
    float ClerkRoomContractOfflineGainFactor = 1;
};


// What the economy asks of the rest of the game. The defaults are the game's own answers.
class SimEconomyNeighbours {
public:
    using ETransactionName = Nerith::Framework::RecordHelper::ETransactionName;
    virtual ~SimEconomyNeighbours() = default;
    virtual SimEconomyConfig Config() const;                 // TbGlobalSystemConfig
    // Config().UISettlementCd alone: asked twice a frame, where the rest of the row is not read.
    virtual int SettlementCd() const;
    virtual float EmployeeBuffFactor() const;                // the bought managers' SimRevenue bonus, a fraction
    virtual float DoubleIncomeFactor() const { return 0; }   // 0 while double income is off
    virtual void AddCash(std::int64_t amount);               // the account, with its message and cash limit
    virtual void PlayIncomeSound();
    virtual bool IsGuideRunning(const std::string &) const { return false; }
    virtual float TutorialContractSpeedMultiplier() const { return 1; }
    virtual std::int64_t TimeStampNow() const;
    // Runs body inside a record transaction; closing it asks for a save.
    virtual void Transaction(ETransactionName name, const std::function<void()> &body);
    // One one-star luck-drop box for a collected contract, with its page and its analytics.
    virtual void OpenContractLuckDrop() {}
    virtual void ReportContractLuckDropGet() {}
    virtual void OpenBuildQueuePage();
};

// Real seconds since the last settlement; a settlement is due once the count passes the interval, and
// the count then starts again from 0 (the surplus is dropped).
struct SimSettlementTimer {
    float InComeCd = 0;
    bool Advance(float deltaTime, int interval) {
        InComeCd += deltaTime;
        if (!(InComeCd > static_cast<float>(interval)))
            return false;
        InComeCd = 0;
        return true;
    }
};

// The per-level income sums, fed by the zones' reported changes. Keys are level ids.
class SimIncomeStatistics {
public:
    explicit SimIncomeStatistics(SimEconomyNeighbours *&neighbours) : _n(neighbours) {}

    void OnUpdateTotalIncomeWithBuff(int levelId, int oldValue, int newValue);
    void OnUpdateTotalIncomeWithoutBuff(int levelId, int oldValue, int newValue);
    void OnUpdateTotalTenantIncome(int levelId, int oldValue, int newValue);
    void OnUpdateTotalFacilityIncome(int levelId, int oldValue, int newValue);
    void OnUpdateTotalPetInCome(int levelId, int oldValue, int newValue);
    void OnUpdateTotalVipTenantInCome(int levelId, int oldValue, int newValue);
    void OnUpdateTotalTenantExp(int levelId, int oldValue, int newValue);
    void OnUpdateCashBuff(int levelId, int oldValue, int newValue);
    void Clear();

    int GetLevelInComeWithBuff(int levelId) const;
    int GetPlayerIncomeTotalWithBuff() const;
    // The settlement's credit: the same per-level floors, summed without a round trip through a float.
    std::int64_t GetPlayerIncomeTotalWithBuffExact() const;
    int GetPlayerIncomePerSecond() const;
    int GetLevelInCome_NoBuff(int levelId) const;
    int GetPlayerIncomeTotal_NoBuff() const;
    int GetPlayerIncomePerSecond_NoBuff() const;
    int GetLevelInComeWithoutBuff(int levelId) const;
    int GetPlayerIncomeTotalWithoutBuff() const;
    int GetLevelInSpecialBuildingBonusIncome(int levelId) const;
    int SpecialBuildingBonusIncome() const;
    int GetTotalPetIncome(int levelId) const;
    int GetPlayerIncomeTotalPetInCome() const;
    int GetTotalVipTenantIncome(int levelId) const;
    int GetPlayerIncomeTotalVipTenantInCome() const;
    int GetRentalInCome(int levelId) const;
    int GetApartmentInCome(int levelId) const;
    float GetCashAllbuffByLevel(int levelId) const;
    int GetCashbuffByLevelId(int levelId) const;
    int GetTenantExpBuffByLevelId(int levelId) const;
    float GetIncomeBuffValue() const;
    // The double-income boost's share of that buff: f - 1 while on, 0 while off.
    float DoubleIncomeBuffPart() const;
    float GetInComeRevenueCoefficient() const;
    int GetCurrentRealTimeCd() const;
    std::string GetIncomeValueByType(cfg::Hearthold::IncomeType type) const; // throws std::out_of_range for an unknown type
    std::int64_t EvaluateDynamicCashByRealTime(float cashItemRewardMinutes) const;
    static int EvaluateExtraCashAmount() { return 100; }

    int TotalIncomeCacheWithBuff = 0, TotalFacilityIncomeCache = 0, TotalTenantIncomeCache = 0;
    const std::map<int, int> &WithBuffByLevel() const { return _withBuff; }

private:
    using Sums = std::map<int, int>;
    static int At(const Sums &sums, int levelId);
    static void Add(Sums &sums, int levelId, int oldValue, int newValue);
    int Product(int value, float factor) const; // floor(coef × value × factor), left to right in floats

    SimEconomyNeighbours *&_n;
    Sums _withBuff, _withoutBuff, _rental, _apartment, _pet, _vip, _tenantExp, _cashBuff;
};

// The clerk rooms' contract stores.
class SimContracts {
public:
    SimContracts(SimEconomyNeighbours *&neighbours, std::map<int, float> &cache, std::int64_t &stamp)
        : _n(neighbours), _cache(cache), _stamp(stamp) {}

    void OnEnterLevel() { _updateTimer = 999; }
    void Tick(const std::vector<DevZoneModel *> &zones, float timeDelta);
    float GetContractNum(int devZoneId) const;
    bool HasContractToCollect(int devZoneId) const { return GetContractNum(devZoneId) >= 1; }
    bool CollectContract(int devZoneId);
    bool TutorialGainEnabled() const { return _tutorialGainEnabled; }

private:
    SimEconomyNeighbours *&_n;
    std::map<int, float> &_cache;
    std::int64_t &_stamp;
    float _updateTimer = 0;
    bool _tutorialGainEnabled = true;
};

// How many zones of the current level may build at once.
class SimBuildQueue {
public:
    static constexpr int BUILD_QUEUE_EXPAND_GIFT_PACK_ID = 83;
    SimBuildQueue(SimEconomyNeighbours *&neighbours, int &expanded) : _n(neighbours), _expanded(expanded) {}

    void Init();
    int BaseCapacity() const;
    int BuildQueueCapacity() const { return BaseCapacity() + _expanded; }
    static int GetCurrentBuildQueueCount(const std::vector<DevZoneModel *> &zones);
    static std::vector<DevZoneModel *> GetUpgradingDevZones(const std::vector<DevZoneModel *> &zones);
    bool CanStartBuildOrUpgrade(const std::vector<DevZoneModel *> &zones, bool showNotification);
    void CheckBuildQueueStateChange(const std::vector<DevZoneModel *> &zones);
    bool ExpandQueueCapacityBy(const std::vector<DevZoneModel *> &zones, int increaseAmount);

private:
    SimEconomyNeighbours *&_n;
    int &_expanded;
    bool _lastQueueFullState = false;
};

} // namespace AppLogic
