#pragma once
// AccountManager: holds every currency in the archive of its scope (the account, each sim level, each
// country), grants, spends and checks amounts, gives new players, levels and countries their default amounts
// and saves the currency part of the account record. The rest of the account record passes through every
// load and save unchanged until progression takes it over.
#include "cfg/Enums.h"
#include "game/account/CurrencyArchive.h"
#include "game/record/RecordManager.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace cfg::Hearthold {
class GameCurrency;
}

namespace AppLogic {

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

    // Start-up, day and rating hooks of the scene root; progression fills them in.
    void Init() {}
    void InitGlobalPlayerLevel() {}
    void RegisterEventGlobalPlayerLevel() {}
    void CheckDay() {}
    void Update() {}
    void TryTriggerEventRatingPage() {}

    // Progression state that unlock conditions read; progression keeps it up to date.
    int GlobalPlayerLevel = 0;
    int PlayerLoginDay = 0;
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

private:
    template <class T> void Grant(const GameCurrency &row, T addAmount, bool isSendMessage, bool ignoreCashLimit);
    template <class T> void Spend(const GameCurrency &row, T costAmount);
    template <class T> bool CheckCost(const GameCurrency &row, T num);
    const GameCurrency *Row(GameCurrencyType type) const;

    CurrencyArchive _accountCurrencyArchive;
    Map<int, CurrencyArchive> _simLevelCurrencyArchiveMap;
    Map<int, CurrencyArchive> _countryCurrencyArchiveMap;
    // Everything of the account record besides the currencies, as loaded.
    std::unique_ptr<Nerith::Framework::RecordHelper::AccountSystemRecord> _kept;
    const SimManagerQueries *_sim;
    const ConditionQueries *_conditions;
};

} // namespace AppLogic
