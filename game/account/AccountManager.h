#pragma once
// AccountManager: holds every currency in the archive of its scope (the account, each sim level, each
// country), grants, spends and checks amounts and gives new players, levels and countries their default
// amounts. It also keeps the account's progress: the global player level, login days and the daily refresh,
// online time, no-ads, the rating prompt's triggers, the bought managers and the counters other features
// keep in the account record, all of which it saves.
#include "cfg/Enums.h"
#include "game/account/CurrencyArchive.h"
#include "game/framework/events/Event.h"
#include "game/record/RecordManager.h"

#include "engine/core/Engine.h"

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace cfg::Hearthold {
class GameCurrency;
}

namespace AppLogic {

class AccountProgressNeighbours;
class ConditionQueries;
class SimManagerQueries;

class AccountManager final : public Nerith::Framework::RecordHelper::IRecorderHandler {
public:
    using GameCurrency = cfg::Hearthold::GameCurrency;
    using GameCurrencyType = cfg::Hearthold::GameCurrencyType;
    template <class K, class V> using Map = Nerith::Framework::RecordHelper::OrderedMap<K, V>;

    AccountManager();
    ~AccountManager() override;
    AccountManager(const AccountManager &) = delete;
    AccountManager &operator=(const AccountManager &) = delete;

    // The one the game runs with (the last made); null when none lives.
    static AccountManager *Instance();

    // --- Start-up, in the order the scene root calls them.
    void Init();
    // The console's currency page; registered only where the debug roads are open.
    void RegisterDebugPage();
    void OnGUI_Currency();
    void InitGlobalPlayerLevel();
    void RegisterEventGlobalPlayerLevel();
    // Every frame once start-up is complete: the day check once a second.
    void Update() { Tick(engine::time().unscaledDeltaTime); }
    // In line: most frames only add their time.
    void Tick(float unscaledDeltaTime) {
        _timeCheckCounter += unscaledDeltaTime;
        if (!(_timeCheckCounter < static_cast<float>(_timeCheckInterval))) [[unlikely]]
            RunTimeCheck();
    }

    // --- Global player level: the sim player levels of the levels counted, the tenants' total level and the
    // held GlobalPlayerLevel currency.
    int GlobalPlayerLevel = 0;
    std::set<int> EnterLevelIds; // the levels counted at start-up (the save's unlocked levels)
    void ChangeGlobalPlayerLevel(int levelDelta);
    void OnEnterNewLevel(int levelId);
    void OnSimPlayerLevelChange(int scoreDelta);
    void OnTotalTenantLevelChange(int levelDelta);

    // --- Login days and the daily refresh (once per UTC calendar day).
    int PlayerLoginDay = 0;
    void CheckDay();
    void RefreshDailyData();
    std::int64_t GetTimePassFromFirstLogin() const;
    std::int64_t GetFirstLoginTimestamp() const { return _firstLoginTime; }
    std::int64_t LastSyncTime() const { return _lastSyncTime; }
    int AccumulatedOnlineDuration() const { return _accumulatedOnlineDuration; }

    // --- No ads and ad revenue.
    bool IsNoAds() const { return _isNoAds; }
    bool CanSkipAd() const { return _isNoAds; }
    void SetNoAds(bool value);
    void AddAdRevenue(double revenue);
    double AdRevenue() const { return _adRevenue; }

    // --- Rating prompt triggers.
    enum class RatingTrigger { Rank180, Rank120, Rank80, Rank40, Facility1005 };
    void CheckRatingPagePopByRank();
    void OnDevZoneUpgrade(int devZoneId, int level);
    // Queues the prompt waiting, if any; called when the idle main page shows and no guide runs.
    void TryTriggerEventRatingPage();
    void MarkRating() { _ratingMark = true; }
    bool RatingMark() const { return _ratingMark; }
    bool IsRatingPagePoped(RatingTrigger trigger) const { return _ratingShown[static_cast<int>(trigger)]; }
    bool IsRatingPageWaiting(RatingTrigger trigger) const { return _ratingWaiting[static_cast<int>(trigger)]; }
    bool IsWaitingPopRatingPage() const { return _isWaitingPopRatingPage; }

    // --- Managers (employee buffs), by TbEmployeeBuff row id.
    void AddEmployeeBuff(int id);
    bool IsEmployeeBuffBought(int id) const;
    bool CheckIsEmployeeBoughted(int id) const { return IsEmployeeBuffBought(id); }
    // Seconds for OfflineMaxTime, a fraction for SimRevenue and OrderRevenue, the sum itself otherwise.
    float GetCurrentEmployeeBuffFactor(cfg::Hearthold::EmployeeBuffType type) const;
    float GetEmployeeIncomeBuffUITips() const;
    void ReCalculateBuff();
    void InitEmployeeBuffPart() { ReCalculateBuff(); }
    const std::map<int, int> &InEffectEmployeeBuffs() const { return _inEffectEmployeeBuffDict; }

    // --- Counters other features keep in the account record.
    Map<int, int> ToDoListFingerCountDic;
    std::vector<int> GameHelpUnlockIds;     // help entries unlocked
    std::vector<int> GameHelpRewardGainIds; // help rewards taken
    Nerith::Framework::RecordHelper::OrderedSet<std::string> PurchaseIAPSet; // store product ids bought

    // Set when the account's default diamonds were given in this run, that is on a new save.
    bool IsNewData = false;

    // --- Record handler.
    void Load(const Nerith::Framework::RecordHelper::GameRecord &record) override;
    void Save(Nerith::Framework::RecordHelper::GameRecord &record) override;
    bool IsAllowSave() override { return true; }
    bool Validate(const Nerith::Framework::RecordHelper::GameRecord &) override { return true; }

    // --- Reads. T is std::int32_t for currencies of value type Int and std::int64_t for Long; another
    // pairing throws std::invalid_argument. 0 when the currency is not held.
    template <class T> T GetCurrency(GameCurrencyType type);
    template <class T> T GetCurrency(const GameCurrency &row);
    // Either value type, widened.
    std::int64_t GetCurrencyLong(GameCurrencyType type);

    // --- Grants: whole or fractional amounts for either value type (fractions are dropped). Amounts below
    // one unit (whole) or not above 0 (fractional) do nothing. A level-scoped currency is dropped while no
    // level runs. A sum past the held type's range stops at its maximum.
    void AddCurrency(GameCurrencyType type, std::int32_t addAmount, bool isSendMessage = true,
                     bool ignoreCashLimit = false);
    void AddCurrency(GameCurrencyType type, std::int64_t addAmount, bool isSendMessage = true,
                     bool ignoreCashLimit = false);
    void AddCurrency(GameCurrencyType type, float addAmount, bool isSendMessage = true, bool ignoreCashLimit = false);
    void AddCurrency(GameCurrencyType type, double addAmount, bool isSendMessage = true, bool ignoreCashLimit = false);
    void AddCurrency(const GameCurrency &row, std::int32_t addAmount, bool isSendMessage = true,
                     bool ignoreCashLimit = false);
    void AddCurrency(const GameCurrency &row, std::int64_t addAmount, bool isSendMessage = true,
                     bool ignoreCashLimit = false);
    void AddCurrency(const GameCurrency &row, float addAmount, bool isSendMessage = true, bool ignoreCashLimit = false);
    void AddCurrency(const GameCurrency &row, double addAmount, bool isSendMessage = true,
                     bool ignoreCashLimit = false);

    // --- Spends: the amount's width must match the value type. A spend that cannot be made logs and
    // changes nothing.
    void CostCurrency(GameCurrencyType type, std::int32_t costAmount);
    void CostCurrency(GameCurrencyType type, std::int64_t costAmount);
    void CostCurrency(const GameCurrency &row, std::int32_t costAmount);
    void CostCurrency(const GameCurrency &row, std::int64_t costAmount);

    // --- Affordability: held >= num. An amount of 0 or less is always affordable; otherwise a currency
    // never held is not. A width that does not match the value type throws std::invalid_argument.
    bool CheckCurrencyCost(GameCurrencyType type, std::int32_t num);
    bool CheckCurrencyCost(GameCurrencyType type, std::int64_t num);
    bool CheckCurrencyCost(const GameCurrency &row, std::int32_t num);
    bool CheckCurrencyCost(const GameCurrency &row, std::int64_t num);

    // The archive that holds this currency now: the account's, the current level's or the current
    // country's. Null (with an error line) when the current level or country has none.
    CurrencyArchive *GetTargetCurrencyArchive(const GameCurrency &row);

    // The cash-cap hooks: there is no cap, so a grant keeps its amount and the message page never shows.
    template <class T>
    T ProcessCashLimit(const GameCurrency &, T originalAmount, CurrencyArchive &, bool /*ignoreCashLimit*/,
                       bool /*isInt*/) {
        return originalAmount;
    }
    template <class T> void TryPopCashLimitMessagePage(T /*rewardCashValue*/, const std::function<void()> &onConfirm) {
        if (onConfirm)
            onConfirm();
    }

    // Gives each scope instance the default amounts of its table list that it has not had yet. Load runs it.
    void SetDefaultCurrency();

    // The archives as loaded and changed (debug pages and tests read them).
    const CurrencyArchive &AccountCurrencyArchive() const { return _accountCurrencyArchive; }
    const Map<int, CurrencyArchive> &SimLevelCurrencyArchives() const { return _simLevelCurrencyArchiveMap; }
    const Map<int, CurrencyArchive> &CountryCurrencyArchives() const { return _countryCurrencyArchiveMap; }

    // --- Neighbours. Until the sim and the other features are wired in, stand-ins answer "no level runs,
    // nothing is met". The objects must outlive this manager's use of them; null restores the stand-in.
    void SetSimManagerQueries(const SimManagerQueries *sim);
    void SetConditionQueries(const ConditionQueries *conditions);
    const SimManagerQueries &Sim() const { return *_sim; }
    const ConditionQueries &Conditions() const { return *_conditions; }
    // The sim, tenants, daily resets and pages around progression; null restores the stand-in.
    void SetProgressNeighbours(AccountProgressNeighbours *progress);
    AccountProgressNeighbours &Progress() const { return *_progress; }

private:
    template <class T> void Grant(const GameCurrency &row, T addAmount, bool isSendMessage, bool ignoreCashLimit);
    template <class T> void Spend(const GameCurrency &row, T costAmount);
    template <class T> bool CheckCost(const GameCurrency &row, T num);
    const GameCurrency *Row(GameCurrencyType type) const;

    CurrencyArchive _accountCurrencyArchive;
    Map<int, CurrencyArchive> _simLevelCurrencyArchiveMap;
    Map<int, CurrencyArchive> _countryCurrencyArchiveMap;
    const SimManagerQueries *_sim;
    const ConditionQueries *_conditions;
    AccountProgressNeighbours *_progress;

    std::int64_t _firstLoginTime = 0;
    std::int64_t _lastSyncTime = 0;
    void RunTimeCheck();
    float _timeCheckCounter = 0;
    int _timeCheckInterval = 1;
    int _accumulatedOnlineDuration = 0;
    int _currencyPlayerLevelCache = 0;
    bool _isNoAds = false;
    double _adRevenue = 0;
    std::map<int, int> _inEffectEmployeeBuffDict;
    std::map<cfg::Hearthold::EmployeeBuffType, float> _employeeBuffFactorCache;
    bool _ratingMark = false;
    std::array<bool, 5> _ratingShown{};   // by RatingTrigger
    std::array<bool, 5> _ratingWaiting{}; // this run only
    bool _isWaitingPopRatingPage = false;
    std::vector<Nerith::Framework::SubscriptionToken> _tokens;
};

} // namespace AppLogic
