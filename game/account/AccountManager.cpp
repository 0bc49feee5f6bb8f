/*
 * Holds the player's currency balances and carries them, with other account progress, between the
 * game record and memory. A currency type is first resolved to its table row; the row's scope then
 * picks the account's archive or that of the current level or country, and its value type picks
 * the 32-bit or 64-bit map inside, keyed by the row's id. Grants are rounded down and stop at the
 * range's end, spends are refused whole when the balance is short, and both announce the change
 * after it is made. Load has to run before balances mean anything: it rebuilds the archives and
 * then adds the default amounts not yet applied.
 */
#include "game/account/AccountManager.h"

#include "cfg/TbCountryDataInfo.h"
#include "cfg/TbEmployeeBuff.h"
#include "cfg/TbGameCurrency.h"
#include "cfg/TbGlobalSystemConfig.h"
#include "cfg/TbSimLevel.h"
#include "cfg/rows/CountryDataInfo.h"
#include "cfg/rows/DefaultCurrency.h"
#include "cfg/rows/EmployeeBuffInfo.h"
#include "cfg/rows/GameCurrency.h"
#include "cfg/rows/SimLevelInfo.h"
#include "engine/core/Log.h"
#include "game/account/AccountNeighbours.h"
#include "game/account/AccountProgressNeighbours.h"
#include "game/account/CurrencyChangedEvent.h"
#include "game/config/TableManager.h"
#include "game/framework/events/EventBus.h"
#include "game/record/GameRecord.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <optional>
#include <stdexcept>
#include <string_view>
#include <type_traits>

namespace AppLogic {

using namespace Nerith::Framework::RecordHelper;
using cfg::Hearthold::GameCurrencyScopeType;
using cfg::Hearthold::GameCurrencyValueType;

namespace {

// The most recently constructed manager. It is not owned here; the destructor takes it back.
AccountManager *g_instance = nullptr;

// Before the sim is wired in: no level runs, nothing is built.
class NoSim final : public SimManagerQueries {
public:
    int TargetLevelId() const override { return 0; }
    int TargetCountryId() const override { return 0; }
    bool IsLevelValid() const override { return false; }
    bool CheckCountryDevZoneLevel(int, int) const override { return false; }
    bool CheckFacilityLevel(int, int) const override { return false; }
    int SurplusElectricityCache() const override { return 0; }
    std::optional<int> SelfDevZoneLevel(const ConditionTarget &) const override { return std::nullopt; }
};

// Before the other features are wired in: no condition of theirs is met.
class NoFeatures final : public ConditionQueries {
public:
    bool CheckHomeDevZoneLevel(int, int) const override { return false; }
    bool CheckHistoryMapId(int) const override { return false; }
    std::optional<int> ApartmentCurrStarLevel(int) const override { return std::nullopt; }
    bool IsGuideCompleted(const std::string &) const override { return false; }
    // Unlike the other answers here this one is not zero, false or empty: until the real source is
    // set, goods count as having one left.
    int GetGoodsQuantityLeft(int) const override { return 1; }
    bool IsGoodsItemExpired(int) const override { return false; }
    bool CheckTenantUnLock(int) const override { return false; }
    bool IsFirstDayChallengeFinished() const override { return false; }
    bool CheckIsZevedizAdozFinished() const override { return false; }
};

// These two have no state, so one constant of each serves every manager. They replace a null
// pointer, which is why _sim and _conditions are used without a null check.
const NoSim kNoSim;
const NoFeatures kNoFeatures;

// A value without a name is written as its number, so an error line about a bad table value can
// still be built.
template <class E> std::string NameOf(E value) {
    const char *name = cfg::Hearthold::EnumName(value);
    return name ? name : std::to_string(static_cast<std::int32_t>(value));
}

template <class T> constexpr bool kIsWide = std::is_same_v<T, std::int64_t>;

// A width that does not match the row's value type.
template <class T> bool Mismatched(const cfg::Hearthold::GameCurrency &row) {
    // A value type that is neither Int nor Long matches both widths here, so callers also need
    // KnownValueType to rule it out.
    return (row.ValueType == GameCurrencyValueType::Long && !kIsWide<T>) ||
           (row.ValueType == GameCurrencyValueType::Int && kIsWide<T>);
}

[[noreturn]] void ThrowValueType(const cfg::Hearthold::GameCurrency &row) {
    throw std::invalid_argument("货币数值类型错误! 货币:" + NameOf(row.CurrencyType) +
                                " 期望数值类型:" + NameOf(row.ValueType));
}

// A grant as a whole number: fractions are dropped (floor). Wide enough for any grant to pass either range.
template <class T> __int128 WholeAmount(T amount) {
    if constexpr (std::is_integral_v<T>) {
        return amount;
    } else {
        // Converting a floating value outside the integer's range is undefined, so it is clamped
        // first; 1e30 fits in 128 bits with room to spare. Infinity becomes 1e30 and later stops
        // at the held type's maximum. NaN would pass through the clamp, and Grant turns it away
        // beforehand.
        constexpr long double kBound = 1e30L; // beyond every held range
        const long double whole = std::floor(static_cast<long double>(amount));
        return static_cast<__int128>(std::clamp(whole, -kBound, kBound));
    }
}

std::string Text(__int128 v) {
    // std::to_string has no 128-bit overload, so only values beyond 64 bits take the digit loop
    // below. Zero always leaves here; the loop would give it an empty string.
    if (v >= std::numeric_limits<std::int64_t>::min() && v <= std::numeric_limits<std::int64_t>::max())
        return std::to_string(static_cast<std::int64_t>(v));
    std::string digits;
    const bool negative = v < 0;
    // Negating the lowest 128-bit value directly would overflow. Adding 1 before the negation and
    // 1 again after the cast to unsigned gives the same magnitude without that: -5 becomes 4, then
    // 5.
    unsigned __int128 u = negative ? static_cast<unsigned __int128>(-(v + 1)) + 1 : static_cast<unsigned __int128>(v);
    while (u) {
        digits.insert(digits.begin(), static_cast<char>('0' + static_cast<int>(u % 10)));
        u /= 10;
    }
    return (negative ? "-" : "") + digits;
}

// held + amount, stopping at the held type's range with an error line instead of wrapping.
template <class H> H AddWithin(const cfg::Hearthold::GameCurrency &row, H held, __int128 amount) {
    // The sum is taken in 128 bits, where a 64-bit balance plus an amount of at most 1e30 cannot
    // overflow. For an Int balance of 2147483000, adding 1000 gives 2147484000, which is above
    // 2147483647, so 2147483647 is kept and the error is logged.
    const __int128 sum = static_cast<__int128>(held) + amount;
    constexpr __int128 lo = std::numeric_limits<H>::min(), hi = std::numeric_limits<H>::max();
    if (sum >= lo && sum <= hi)
        return static_cast<H>(sum);
    const H kept = sum > hi ? std::numeric_limits<H>::max() : std::numeric_limits<H>::min();
    engine::logError("AddCurrency 货币超出范围【" + NameOf(row.CurrencyType) + "】, addAmount:" + Text(amount) +
                     ", 货币值:" + std::to_string(held) + ", 保留为:" + std::to_string(kept));
    return kept;
}

void AddHeld(const cfg::Hearthold::GameCurrency &row, CurrencyArchive &archive, __int128 amount) {
    // Any value type other than Int lands in the 64-bit map, so callers must have ruled out
    // unknown ones: Grant does it with KnownValueType, the defaults through ParseDefault. The
    // index operator creates a missing balance at zero before the amount is added.
    if (row.ValueType == GameCurrencyValueType::Int) {
        std::int32_t &held = archive.Int32CurrencyMap[row.Id];
        held = AddWithin(row, held, amount);
    } else {
        std::int64_t &held = archive.Int64CurrencyMap[row.Id];
        held = AddWithin(row, held, amount);
    }
}

bool KnownValueType(const cfg::Hearthold::GameCurrency &row) {
    return row.ValueType == GameCurrencyValueType::Int || row.ValueType == GameCurrencyValueType::Long;
}

// A default amount's text as the row's value type; none when it does not parse.
std::optional<std::int64_t> ParseDefault(const cfg::Hearthold::GameCurrency &row, std::string_view text) {
    // std::from_chars accepts neither leading blanks nor a plus sign, so both are stripped by
    // hand: " +500 " parses as 500.
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t'))
        text.remove_suffix(1);
    if (!text.empty() && text.front() == '+')
        text.remove_prefix(1);
    const char *end = text.data() + text.size();
    if (row.ValueType == GameCurrencyValueType::Int) {
        std::int32_t v = 0;
        auto [p, ec] = std::from_chars(text.data(), end, v);
        // The whole text must be used up and fit the type: "12a" stops early and fails, and
        // "3000000000" fails for an Int row but parses for a Long one.
        if (ec != std::errc{} || p != end || text.empty())
            return std::nullopt;
        return v;
    }
    if (row.ValueType == GameCurrencyValueType::Long) {
        std::int64_t v = 0;
        auto [p, ec] = std::from_chars(text.data(), end, v);
        if (ec != std::errc{} || p != end || text.empty())
            return std::nullopt;
        return v;
    }
    return std::nullopt;
}

void Publish(cfg::Hearthold::GameCurrencyType type, bool isAdd) {
    // The event carries the currency and the direction but no amount, so a listener that needs the
    // balance has to read it from the manager.
    CurrencyChangedEvent e;
    e.Type = type;
    e.IsAddCurrency = isAdd;
    Nerith::Framework::EventBus::Global().Publish(e);
}

} // namespace

AccountProgressNeighbours &DefaultProgressNeighbours() {
    // Built on first use and then shared by every manager that has no neighbours of its own,
    // including whatever state it holds.
    static AccountProgressNeighbours neighbours;
    return neighbours;
}

AccountManager::AccountManager() : _sim(&kNoSim), _conditions(&kNoFeatures), _progress(&DefaultProgressNeighbours()) {
    // A later manager replaces an earlier one as the instance.
    g_instance = this;
}

AccountManager::~AccountManager() {
    for (auto &token : _tokens)
        token.Dispose();
    // An older manager destroyed after a newer one was made must not unregister the newer one.
    if (g_instance == this)
        g_instance = nullptr;
}

AccountManager *AccountManager::Instance() {
    // Null before the first manager is constructed and after the current one is destroyed.
    return g_instance;
}

void AccountManager::SetSimManagerQueries(const SimManagerQueries *sim) {
    // Null goes back to the defaults that answer for an absent sim. The pointer is kept, not
    // owned, so the object must outlive its use here; the same holds for the two setters below.
    _sim = sim ? sim : &kNoSim;
}
void AccountManager::SetConditionQueries(const ConditionQueries *conditions) {
    _conditions = conditions ? conditions : &kNoFeatures;
}
void AccountManager::SetProgressNeighbours(AccountProgressNeighbours *progress) {
    _progress = progress ? progress : &DefaultProgressNeighbours();
}

// --- Record

void AccountManager::Load(const GameRecord &record) {
    const AccountSystemRecord &account = record.AccountSystemRecord;
    _lastSyncTime = account.LastSyncTime;
    _firstLoginTime = account.FirstLoginTime;
    _accumulatedOnlineDuration = account.AccumulatedOnlineDuration;
    PlayerLoginDay = account.PlayerLoginDay;
    _isNoAds = account.IsNoAds;

    _accountCurrencyArchive = CurrencyArchive(account.AccountCurrencyRecord);
    // Cleared first so that loading a second record leaves no balances of the previous one behind.
    _countryCurrencyArchiveMap.clear();
    if (account.CountryCurrencyRecord)
        for (const auto &[id, r] : *account.CountryCurrencyRecord)
            _countryCurrencyArchiveMap.insert_or_assign(id, CurrencyArchive(r));
    _simLevelCurrencyArchiveMap.clear();
    if (account.SimLevelCurrencyRecord)
        for (const auto &[id, r] : *account.SimLevelCurrencyRecord)
            _simLevelCurrencyArchiveMap.insert_or_assign(id, CurrencyArchive(r));

    const cfg::Tables &tables = cfg::TableManager::Tables();
    // Countries and levels that are in the tables but not in the record get an empty archive, so
    // that GetTargetCurrencyArchive finds one for them. This comes after the saved ones are in, so
    // that saved balances are kept.
    for (const auto &country : tables.TbCountryDataInfo().DataList())
        _countryCurrencyArchiveMap.try_insert(country->Id, CurrencyArchive());
    for (const auto &level : tables.TbSimLevel().DataList())
        _simLevelCurrencyArchiveMap.try_insert(level->Id, CurrencyArchive());
    // Must follow the filling of the archives: the applied set in each archive decides which
    // defaults it still receives.
    SetDefaultCurrency();

    _inEffectEmployeeBuffDict.clear();
    if (account.ManagerNumDic)
        for (const auto &[id, count] : *account.ManagerNumDic)
            _inEffectEmployeeBuffDict[id] = count;
    // Buffs the record does not mention start at 0; counts loaded just above stay as they are.
    for (const auto &row : tables.TbEmployeeBuff().DataList())
        _inEffectEmployeeBuffDict.try_emplace(row->Id, 0);

    ToDoListFingerCountDic = account.ToDoListFingerCountDic.value_or(Map<int, int>{});
    GameHelpUnlockIds = account.GameHelpUnlockIds.value_or(std::vector<int>{});
    GameHelpRewardGainIds = account.GameHelpRewardGainIds.value_or(std::vector<int>{});
    PurchaseIAPSet.clear();
    // The record's ids can be null; those are dropped, so the set in memory holds real ids.
    if (account.PurchaseIAPSet)
        for (const auto &id : *account.PurchaseIAPSet)
            if (id)
                PurchaseIAPSet.insert(*id);
    EnterLevelIds.clear();
    // This set comes from the sim's part of the record, not the account's, and Save does not write
    // it back.
    if (record.SimSystemRecord.UnlockedLevelIds)
        for (int id : *record.SimSystemRecord.UnlockedLevelIds)
            EnterLevelIds.insert(id);

    const RatingPageRecord &rating = account.RatingPageRecord;
    // Each flag is matched to its slot by name, so the enum's order does not matter to the record.
    // A new trigger needs its line here and in Save.
    _ratingShown[static_cast<int>(RatingTrigger::Rank180)] = rating.IsRatingPagePoped_Rank180;
    _ratingShown[static_cast<int>(RatingTrigger::Rank120)] = rating.IsRatingPagePoped_Rank120;
    _ratingShown[static_cast<int>(RatingTrigger::Rank80)] = rating.IsRatingPagePoped_Rank80;
    _ratingShown[static_cast<int>(RatingTrigger::Rank40)] = rating.IsRatingPagePoped_Rank40;
    _ratingShown[static_cast<int>(RatingTrigger::Facility1005)] = rating.IsRatingPagePoped_Facility1005;
    _ratingMark = rating.RatingMark;
}

void AccountManager::Save(GameRecord &record) {
    AccountSystemRecord &out = record.AccountSystemRecord;
    out.LastSyncTime = _lastSyncTime;
    out.FirstLoginTime = _firstLoginTime;
    // Copies throughout: the record is written on the save thread while the game goes on.
    out.PurchaseIAPSet.emplace();
    for (const auto &id : PurchaseIAPSet)
        out.PurchaseIAPSet->insert(id);
    out.AccountVersion = AccountRecordVersion::Init;
    out.IsNoAds = _isNoAds;
    out.AccumulatedOnlineDuration = _accumulatedOnlineDuration;
    out.PlayerLoginDay = PlayerLoginDay;
    out.AccountCurrencyRecord = _accountCurrencyArchive.ToRecord();
    // Starts from an empty map each time, so entries left in the record by an earlier save do not
    // survive.
    out.CountryCurrencyRecord.emplace();
    for (const auto &[id, archive] : _countryCurrencyArchiveMap)
        out.CountryCurrencyRecord->insert_or_assign(id, archive.ToRecord());
    out.SimLevelCurrencyRecord.emplace();
    for (const auto &[id, archive] : _simLevelCurrencyArchiveMap)
        out.SimLevelCurrencyRecord->insert_or_assign(id, archive.ToRecord());
    out.ManagerNumDic.emplace();
    for (const auto &[id, count] : _inEffectEmployeeBuffDict)
        out.ManagerNumDic->insert_or_assign(id, count);
    out.ToDoListFingerCountDic = ToDoListFingerCountDic;
    out.GameHelpUnlockIds = GameHelpUnlockIds;
    out.GameHelpRewardGainIds = GameHelpRewardGainIds;
    RatingPageRecord &rating = out.RatingPageRecord;
    rating.RatingMark = _ratingMark;
    rating.IsRatingPagePoped_Rank180 = _ratingShown[static_cast<int>(RatingTrigger::Rank180)];
    rating.IsRatingPagePoped_Rank120 = _ratingShown[static_cast<int>(RatingTrigger::Rank120)];
    rating.IsRatingPagePoped_Rank80 = _ratingShown[static_cast<int>(RatingTrigger::Rank80)];
    rating.IsRatingPagePoped_Rank40 = _ratingShown[static_cast<int>(RatingTrigger::Rank40)];
    rating.IsRatingPagePoped_Facility1005 = _ratingShown[static_cast<int>(RatingTrigger::Facility1005)];
    // Written from the current level, but Load does not read it back.
    out.GlobalPlayerLevelCache = GlobalPlayerLevel;
}

// --- Defaults

void AccountManager::SetDefaultCurrency() {
    // Each default reaches an archive at most once, tracked by row id in the archive's applied
    // set. It is added to the balance rather than replacing it: with 50 held and a default of 100
    // not yet applied, the result is 150. The amounts go straight through AddHeld, so no cash
    // limit applies and no event is sent.
    const cfg::Tables &tables = cfg::TableManager::Tables();
    const auto &currencies = tables.TbGameCurrency();

    for (const auto &entry : tables.TbGlobalSystemConfig().DefaultAccountCurrency()) {
        const GameCurrency *row = currencies.GetByCurrencyType(entry->CurrencyType);
        // Also skips a second entry for the same currency in this list, because the first one has
        // already put the id into the set.
        if (!row || row->ScopeType != GameCurrencyScopeType::Account ||
            _accountCurrencyArchive.DefaultValueAppliedCurrencySet.contains(row->Id))
            continue;
        const std::optional<std::int64_t> value = ParseDefault(*row, entry->CurrencyValue);
        if (!value)
            continue; // tried again at the next start
        AddHeld(*row, _accountCurrencyArchive, *value);
        // Marked only after the amount was added, so an entry whose text did not parse stays open.
        _accountCurrencyArchive.DefaultValueAppliedCurrencySet.insert(row->Id);
        // Diamond's default is being applied for the first time, which is taken as the sign of new
        // data.
        if (row->CurrencyType == GameCurrencyType::Diamond)
            IsNewData = true;
    }

    // A scope instance's own list; an entry of a currency of another scope never applies.
    auto applyList = [&](Map<int, CurrencyArchive> &archives, int id, GameCurrencyScopeType scope,
                         const std::vector<std::shared_ptr<cfg::Hearthold::DefaultCurrency>> &list) {
        for (const auto &entry : list) {
            const GameCurrency *row = currencies.GetByCurrencyType(entry->CurrencyType);
            if (!row)
                continue;
            // The lookup does not create an archive; one is made below only when a default really
            // applies. After Load has added the table's countries and levels, it is normally there
            // already.
            CurrencyArchive *archive = archives.find(id);
            if ((archive && archive->DefaultValueAppliedCurrencySet.contains(row->Id)) || row->ScopeType != scope)
                continue;
            const std::optional<std::int64_t> value = ParseDefault(*row, entry->CurrencyValue);
            if (!value)
                continue;
            if (!archive)
                archive = &archives[id];
            AddHeld(*row, *archive, *value);
            archive->DefaultValueAppliedCurrencySet.insert(row->Id);
        }
    };
    for (const auto &country : tables.TbCountryDataInfo().DataList())
        applyList(_countryCurrencyArchiveMap, country->Id, GameCurrencyScopeType::Country,
                  country->DefaultCountryCurrency);
    for (const auto &level : tables.TbSimLevel().DataList())
        applyList(_simLevelCurrencyArchiveMap, level->Id, GameCurrencyScopeType::SimLevel, level->DefaultSimCurrency);
}

// --- Lookups

const cfg::Hearthold::GameCurrency *AccountManager::Row(GameCurrencyType type) const {
    // A type without a row is logged here once for all callers, which then read zero, answer false
    // or do nothing.
    const GameCurrency *row = cfg::TableManager::Tables().TbGameCurrency().GetByCurrencyType(type);
    if (!row)
        engine::logError("货币未配置【" + NameOf(type) + "】: TbGameCurrency 中没有这一行");
    return row;
}

CurrencyArchive *AccountManager::GetTargetCurrencyArchive(const GameCurrency &row) {
    CurrencyArchive *archive = nullptr;
    int id = 0;
    // Level and country currencies resolve to whichever level or country the sim targets at this
    // moment, so the same currency can read differently after a move. The pointer leads into this
    // manager's own maps, which Load clears, so it must not be kept across a load.
    switch (row.ScopeType) {
    case GameCurrencyScopeType::Account:
        return &_accountCurrencyArchive;
    case GameCurrencyScopeType::SimLevel:
        id = _sim->TargetLevelId();
        archive = _simLevelCurrencyArchiveMap.find(id);
        break;
    case GameCurrencyScopeType::Country:
        id = _sim->TargetCountryId();
        archive = _countryCurrencyArchiveMap.find(id);
        break;
    default:
        // An unknown scope throws, while a missing archive is logged and returned as null for the
        // caller to handle.
        throw std::out_of_range("ScopeType: 货币作用域类型错误");
    }
    if (!archive)
        engine::logError("货币存档不存在【" + NameOf(row.CurrencyType) + "】, " + NameOf(row.ScopeType) +
                         " Id:" + std::to_string(id));
    return archive;
}

// --- Reads

template <class T> T AccountManager::GetCurrency(const GameCurrency &row) {
    static_assert(std::is_same_v<T, std::int32_t> || std::is_same_v<T, std::int64_t>);
    // Asking with the wrong width throws before any lookup, because reading the other map would
    // pass for an empty balance. A missing archive or a currency never held is an ordinary zero.
    if (Mismatched<T>(row) || !KnownValueType(row))
        ThrowValueType(row);
    const CurrencyArchive *archive = GetTargetCurrencyArchive(row);
    if (!archive)
        return 0;
    if constexpr (kIsWide<T>) {
        const std::int64_t *v = archive->Int64CurrencyMap.find(row.Id);
        return v ? *v : 0;
    } else {
        const std::int32_t *v = archive->Int32CurrencyMap.find(row.Id);
        return v ? *v : 0;
    }
}

template <class T> T AccountManager::GetCurrency(GameCurrencyType type) {
    const GameCurrency *row = Row(type);
    return row ? GetCurrency<T>(*row) : 0;
}

// The template bodies live in this file, so other files can link only to the widths instantiated
// here.
template std::int32_t AccountManager::GetCurrency<std::int32_t>(GameCurrencyType);
template std::int64_t AccountManager::GetCurrency<std::int64_t>(GameCurrencyType);
template std::int32_t AccountManager::GetCurrency<std::int32_t>(const GameCurrency &);
template std::int64_t AccountManager::GetCurrency<std::int64_t>(const GameCurrency &);

std::int64_t AccountManager::GetCurrencyLong(GameCurrencyType type) {
    const GameCurrency *row = Row(type);
    if (!row)
        return 0;
    // The row chooses the width, so callers that do not know it cannot trip the width check. Int
    // balances are widened without loss.
    if (row->ValueType == GameCurrencyValueType::Long)
        return GetCurrency<std::int64_t>(*row);
    if (row->ValueType == GameCurrencyValueType::Int)
        return GetCurrency<std::int32_t>(*row);
    throw std::out_of_range("ValueType: " + NameOf(row->ValueType));
}

// --- Grants

template <class T>
void AccountManager::Grant(const GameCurrency &row, T addAmount, bool isSendMessage, bool ignoreCashLimit) {
    // Checked before the lookup, so a level currency granted outside a valid level is dropped
    // silently instead of logging a missing archive. With no sim set, that is every level
    // currency.
    if (row.ScopeType == GameCurrencyScopeType::SimLevel && !_sim->IsLevelValid())
        return;
    CurrencyArchive *archive = GetTargetCurrencyArchive(row);
    if (!archive || !KnownValueType(row))
        return;
    if constexpr (std::is_integral_v<T>) {
        if (addAmount < 1)
            return;
    } else {
        // Written as a negated comparison so that NaN is turned away too; "addAmount <= 0" would
        // let it through.
        if (!(addAmount > 0))
            return;
    }
    {
        // The inner block holds just the change to the balance. The transaction is closed before
        // the event goes out, so listeners run outside it and find the new balance.
        RecordTransaction transaction(ETransactionName::AddCurrency);
        // The limit works on the amount in its own type, and the fraction is dropped only
        // afterwards: if 2.7 comes back unchanged, 2 is added.
        const T amount =
            ProcessCashLimit(row, addAmount, *archive, ignoreCashLimit, row.ValueType == GameCurrencyValueType::Int);
        AddHeld(row, *archive, WholeAmount(amount));
        transaction.Dispose();
    }
    // Without the flag the balance changes with no event, so anything showing it has to refresh by
    // other means.
    if (isSendMessage)
        Publish(row.CurrencyType, true);
}

void AccountManager::AddCurrency(GameCurrencyType type, std::int32_t a, bool send, bool ignore) {
    // The overloads taking a type differ from those taking a row only in this lookup; an
    // unconfigured type is logged by Row and nothing is granted.
    if (const GameCurrency *row = Row(type))
        Grant(*row, a, send, ignore);
}
void AccountManager::AddCurrency(GameCurrencyType type, std::int64_t a, bool send, bool ignore) {
    if (const GameCurrency *row = Row(type))
        Grant(*row, a, send, ignore);
}
void AccountManager::AddCurrency(GameCurrencyType type, float a, bool send, bool ignore) {
    if (const GameCurrency *row = Row(type))
        Grant(*row, a, send, ignore);
}
void AccountManager::AddCurrency(GameCurrencyType type, double a, bool send, bool ignore) {
    if (const GameCurrency *row = Row(type))
        Grant(*row, a, send, ignore);
}
void AccountManager::AddCurrency(const GameCurrency &row, std::int32_t a, bool send, bool ignore) {
    Grant(row, a, send, ignore);
}
void AccountManager::AddCurrency(const GameCurrency &row, std::int64_t a, bool send, bool ignore) {
    Grant(row, a, send, ignore);
}
void AccountManager::AddCurrency(const GameCurrency &row, float a, bool send, bool ignore) {
    Grant(row, a, send, ignore);
}
void AccountManager::AddCurrency(const GameCurrency &row, double a, bool send, bool ignore) {
    Grant(row, a, send, ignore);
}

// --- Spends

template <class T> void AccountManager::Spend(const GameCurrency &row, T costAmount) {
    CurrencyArchive *archive = GetTargetCurrencyArchive(row);
    if (!archive)
        return;
    // A spend of the wrong width is a caller's mistake: it must not look like a spend.
    if (Mismatched<T>(row)) {
        // Logged and refused, where GetCurrency and CheckCost throw for the same mistake.
        engine::logError("货币数值类型与表格不一致：" + NameOf(row.ValueType));
        return;
    }
    // A negative cost would raise the balance through the subtraction below, so it is ignored
    // along with zero.
    if (!KnownValueType(row) || costAmount <= 0)
        return;
    // Found rather than indexed, so a refused spend does not leave a new zero entry in the
    // archive.
    T *held = nullptr;
    if constexpr (kIsWide<T>)
        held = archive->Int64CurrencyMap.find(row.Id);
    else
        held = archive->Int32CurrencyMap.find(row.Id);
    // All or nothing: with 50 held, a cost of 80 logs the shortage and leaves 50. As the cost is
    // positive and no larger than the balance, the subtraction can neither wrap nor go below zero.
    if (!held || *held < costAmount) {
        engine::logError("CostCurrency 货币不足【" + NameOf(row.CurrencyType) + "】, costAmount:" +
                         std::to_string(costAmount) + ", 货币值:" + std::to_string(held ? *held : 0));
        return;
    }
    {
        RecordTransaction transaction(ETransactionName::AddCurrency);
        *held -= costAmount;
        transaction.Dispose();
    }
    // Reached only by a spend that went through. Nothing is returned to the caller, so one that
    // must know beforehand asks CheckCurrencyCost.
    Publish(row.CurrencyType, false);
}

// The argument's type picks the width: a std::int32_t cost on a Long currency is refused by Spend,
// however small the number.
void AccountManager::CostCurrency(GameCurrencyType type, std::int32_t a) {
    if (const GameCurrency *row = Row(type))
        Spend(*row, a);
}
void AccountManager::CostCurrency(GameCurrencyType type, std::int64_t a) {
    if (const GameCurrency *row = Row(type))
        Spend(*row, a);
}
void AccountManager::CostCurrency(const GameCurrency &row, std::int32_t a) {
    Spend(row, a);
}
void AccountManager::CostCurrency(const GameCurrency &row, std::int64_t a) {
    Spend(row, a);
}

// --- Checks

template <class T> bool AccountManager::CheckCost(const GameCurrency &row, T num) {
    // The archive comes first, so without one the answer is false even for a price of zero.
    CurrencyArchive *archive = GetTargetCurrencyArchive(row);
    if (!archive)
        return false;
    // Thrown before the amount is looked at, so a wrong width shows up for a zero price too.
    if (Mismatched<T>(row) || !KnownValueType(row))
        ThrowValueType(row);
    // A zero entry of a price list never blocks it, held or not.
    if (num <= 0)
        return true;
    const T *held = nullptr;
    if constexpr (kIsWide<T>)
        held = archive->Int64CurrencyMap.find(row.Id);
    else
        held = archive->Int32CurrencyMap.find(row.Id);
    // The exact amount is enough: with 100 held, 100 passes and 101 does not. A currency never
    // held fails for any positive price.
    return held && *held >= num;
}

bool AccountManager::CheckCurrencyCost(GameCurrencyType type, std::int32_t num) {
    const GameCurrency *row = Row(type);
    // A type without a row counts as not affordable, even at a price of zero.
    return row && CheckCost(*row, num);
}
bool AccountManager::CheckCurrencyCost(GameCurrencyType type, std::int64_t num) {
    const GameCurrency *row = Row(type);
    return row && CheckCost(*row, num);
}
bool AccountManager::CheckCurrencyCost(const GameCurrency &row, std::int32_t num) {
    return CheckCost(row, num);
}
bool AccountManager::CheckCurrencyCost(const GameCurrency &row, std::int64_t num) {
    return CheckCost(row, num);
}

} // namespace AppLogic
