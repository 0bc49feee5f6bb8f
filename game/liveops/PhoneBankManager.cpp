/*
 * Holds the player's phone bank level within the current country's ladder and derives CashLimit
 * from it. Init checks the tables, takes the country and listens for player level changes;
 * entering a level in another country starts its ladder again at level 1. Load restores only the
 * map id and the level, so CashLimit reflects them once UpdateBankInfo has run, as it does in
 * Init.
 */
#include "game/liveops/PhoneBankManager.h"

#include "cfg/TbCountryDataInfo.h"
#include "cfg/TbPhoneBankData.h"
#include "cfg/Tables.h"
#include "cfg/rows/BankInfo.h"
#include "cfg/rows/CountryDataInfo.h"
#include "cfg/rows/PhoneBankData.h"
#include "engine/core/Log.h"
#include "game/account/AccountEvents.h"
#include "game/config/TableManager.h"
#include "game/framework/events/EventBus.h"
#include "game/record/GameRecord.h"

#include <algorithm>

namespace AppLogic {

using Nerith::Framework::RecordHelper::ETransactionName;
using Nerith::Framework::RecordHelper::GameRecord;
using Nerith::Framework::RecordHelper::PhoneBankRecordVersion;
using Nerith::Framework::RecordHelper::RecordTransaction;

// The level handler captures this, so it must be unsubscribed before the manager goes.
PhoneBankManager::~PhoneBankManager() { levelToken_.Dispose(); }

// The map id is taken even when the country has no row. The null ladder then means no next level,
// and CashLimit stays unchanged.
void PhoneBankManager::useCountry(int mapId) {
    _currMapId = mapId;
    _phoneBankData = cfg::TableManager::Tables().TbPhoneBankData().GetOrDefault(mapId);
    if (!_phoneBankData) engine::logError("PhoneBankManager: no bank ladder for country " + std::to_string(mapId));
}

// Every country needs a ladder with at least one level; the first gap is logged and ends the
// check. Ladders for countries not in the list are ignored, as are null entries.
bool PhoneBankManager::CheckCountryLadders(const std::vector<int> &countryIds,
                                           const std::vector<const cfg::Hearthold::PhoneBankData *> &ladders) {
    for (int country : countryIds) {
        const auto it = std::find_if(ladders.begin(), ladders.end(), [&](auto *l) { return l && l->MapId == country; });
        if (it == ladders.end() || (*it)->BankInfoList.empty()) {
            engine::logError("content: TbPhoneBankData has no " + std::string(it == ladders.end() ? "row" : "bank level") +
                             " for TbCountryDataInfo row " + std::to_string(country) + "; the phone bank is off");
            return false;
        }
    }
    return true;
}

void PhoneBankManager::Init() {
    const auto &tables = cfg::TableManager::Tables();
    std::vector<int> countries;
    for (const auto &row : tables.TbCountryDataInfo().DataList())
        if (row) countries.push_back(row->Id);
    std::vector<const cfg::Hearthold::PhoneBankData *> ladders;
    for (const auto &row : tables.TbPhoneBankData().DataList()) ladders.push_back(row.get());
    tablesOk_ = CheckCountryLadders(countries, ladders);
    // With faulty tables nothing is subscribed here, and OnEnterNewLevel returns at once.
    if (!tablesOk_) return;
    useCountry(targetCountry());
    UpdateBankInfo();
    // Dropped before subscribing again, so a repeated Init does not leave two handlers.
    levelToken_.Dispose();
    levelToken_ = Nerith::Framework::EventBus::Global().Subscribe<GlobalPlayerLevelChangeEvent>(
        [this](auto &) { OnGlobalPlayerLevelChange(); });
}

void PhoneBankManager::OnEnterNewLevel() {
    if (!tablesOk_) return;
    const int country = targetCountry();
    // Staying in the same country must keep the bank level, so this returns before the reset.
    if (country == _currMapId) return;
    // Lives to the end of the method, so the new country and the reset level fall into one
    // transaction.
    RecordTransaction transaction(ETransactionName::PhoneBankMapChange);
    useCountry(country);
    _currBankLevel = 1;
    UpdateBankInfo();
}

// Publishes at each level change for as long as an upgrade is open, not just when it first becomes
// possible.
void PhoneBankManager::OnGlobalPlayerLevelChange() {
    if (CheckCanUpgrade()) Nerith::Framework::EventBus::Global().Publish(BankLevelStateChangeEvent{});
}

// Takes the highest level by value, whatever the row order. Without a ladder the top is 0, so
// level 1 already counts as the maximum.
bool PhoneBankManager::CheckBankLevelIsMax() const {
    int top = 0;
    if (_phoneBankData)
        for (const auto &row : _phoneBankData->BankInfoList)
            if (row) top = std::max(top, row->BankLevel);
    return _currBankLevel >= top;
}

const cfg::Hearthold::BankInfo *PhoneBankManager::GetNextLevelBankInfo() const {
    if (!_phoneBankData || CheckBankLevelIsMax()) return nullptr;
    // Needs a row exactly one level higher: with rows 1, 2 and 4, level 2 is not the maximum yet
    // has no next row.
    for (const auto &row : _phoneBankData->BankInfoList)
        if (row && row->BankLevel == _currBankLevel + 1) return row.get();
    return nullptr;
}

bool PhoneBankManager::CheckCanUpgrade() const {
    const auto *next = GetNextLevelBankInfo();
    // Reaching the required player level exactly is enough. Without a level source the answer is
    // no.
    return next && playerLevel_ && playerLevel_() >= next->RequirePlayerLevel;
}

void PhoneBankManager::UpdateBankInfo() {
    // A country without a ladder keeps the last limit.
    if (!_phoneBankData || _phoneBankData->BankInfoList.empty()) return;
    const cfg::Hearthold::BankInfo *found = nullptr;
    int top = 0;
    for (const auto &row : _phoneBankData->BankInfoList) {
        if (!row) continue;
        if (!found && row->BankLevel == _currBankLevel) found = row.get();
        top = std::max(top, row->BankLevel);
    }
    if (!found) {
        engine::logError("没有找到对应的银行等级: " + std::to_string(_currBankLevel));
        // The fallback expects rows in rising order. With levels 1 to 5, a level of 7 takes the
        // last row's limit and 0 the first's; _currBankLevel itself is not corrected.
        found = (_currBankLevel > top ? _phoneBankData->BankInfoList.back() : _phoneBankData->BankInfoList.front()).get();
    }
    if (found) CashLimit = found->CashLimit;
}

void PhoneBankManager::Load(const GameRecord &record) {
    const auto &r = record.PhoneBankRecord;
    if (r.Version != PhoneBankRecordVersion::NoVersion) {
        _currMapId = r.MapId;
        _currBankLevel = r.PhoneBankLevel;
    } else {
        // No saved data: level 1, and -1 in place of a country until useCountry sets one.
        _currMapId = -1;
        _currBankLevel = 1;
    }
}

void PhoneBankManager::Save(GameRecord &record) {
    auto &r = record.PhoneBankRecord;
    // Writing a real version is what makes Load read the two fields back.
    r.Version = PhoneBankRecordVersion::Init;
    r.MapId = _currMapId;
    r.PhoneBankLevel = _currBankLevel;
}

} // namespace AppLogic
