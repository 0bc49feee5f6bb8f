// The investment buildings of LevelSystem: start-up, the production tick, building, skins, upgrades,
// collecting, the likability multiple and the new-building notice.
#include "game/level/LevelSystem.h"

#include "cfg/rows/CountryDataInfo.h"
#include "cfg/rows/DefaultCurrency.h"
#include "cfg/rows/InvestmentBuildInfo.h"
#include "cfg/rows/LevelInfo.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "game/account/AccountEvents.h"
#include "game/framework/events/EventBus.h"
#include "game/level/LevelEvents.h"
#include "game/level/LevelTables.h"
#include "game/record/RecordManager.h"

#include <charconv>
#include <cmath>
#include <optional>
#include <string_view>

namespace AppLogic {

using cfg::Hearthold::BuildType;
using cfg::Hearthold::GameCurrencyType;
using Nerith::Framework::EventBus;
using Nerith::Framework::RecordHelper::ETransactionName;
using Nerith::Framework::RecordHelper::RecordTransaction;

namespace {
// Accepts a price only when the entire text is one whole number in range. "120" gives 120; "12a"
// stops at the letter, so p differs from end and the result is empty, as it is for empty text, a
// leading space or a value too large for 64 bits. Callers treat an empty result as a refusal, so
// an unreadable price never counts as free.
std::optional<std::int64_t> parseCost(std::string_view text) {
    std::int64_t v = 0;
    const char *end = text.data() + text.size();
    auto [p, ec] = std::from_chars(text.data(), end, v);
    if (ec != std::errc() || p != end || text.empty())
        return std::nullopt;
    return v;
}
} // namespace

// Reads _models, the id map and the tables, so those have to be filled first. The old subscription
// is dropped before the new one is made; otherwise a second start-up would leave two handlers for
// one level change.
void LevelSystem::Init_InvestmentBuildPart() {
    _fameToken.Dispose();
    _fameToken = EventBus::Global().Subscribe<GlobalPlayerLevelChangeEvent>(
        [this](GlobalPlayerLevelChangeEvent &) { OnGlobalPlayerFameChange(); });
    _productionMultiple = 1;
    for (const auto &country : Tables().Countries) {
        if (!country)
            continue;
        // The first id in an area's list marks the event building. For a list of 7, 8, 9, model 7
        // gets the flag and the other two are left as they were.
        for (const auto &area : country->LevelInfo)
            if (area && !area->InvestmentBuild.empty())
                if (auto *m = TryGetInvestmentBuildModel(area->InvestmentBuild[0]))
                    m->IsEventBuild = true;
    }
    // The baseline that OnGlobalPlayerFameChange compares against. Built buildings count too, but
    // just an unbuilt one that can be unlocked raises the notice at start-up.
    _lastUnlockInvestmentBuildAmount = 0;
    for (const auto &m : _models)
        if (m->IsCanUnlock()) {
            ++_lastUnlockInvestmentBuildAmount;
            if (!m->IsBuild())
                _waitToView = true;
        }
}

// Scales the gathered time by the multiple: a timer of 0.5 with a multiple of 2 hands 1.0 to the
// buildings. The timer is cleared afterwards so the same time is not produced twice.
void LevelSystem::RunProduction() {
    BuildProduction(_checkTimer * _productionMultiple);
    _checkTimer = 0;
}

void LevelSystem::BuildProduction(float productionTime) {
    if (!N().HasSim())
        return;
    // The country's buildings in its order, found by id once: the walk runs many times a second. The same id in
    // the same (unchanging) tables finds the same row, so only a new id or new tables look it up again.
    const std::int32_t countryId = N().TargetCountryId();
    // The list is reused while the country id and the table set both stay the same. It holds bare
    // pointers taken from the model map, so it is usable only as long as those models live.
    if (!_producingValid || countryId != _producingCountryId || _producingTables != _tables) {
        const auto *country = Tables().Country(countryId);
        if (!country)
            return;
        // Cleared only after the country row was found. The keys and the valid flag are written
        // once the list is complete, so a failed lookup leaves the earlier list together with its
        // matching keys.
        _producing.clear();
        for (const auto &area : country->LevelInfo) {
            if (!area)
                continue;
            for (std::int32_t id : area->InvestmentBuild)
                if (auto *m = TryGetInvestmentBuildModel(id))
                    _producing.push_back(m);
        }
        _producingCountryId = countryId;
        _producingTables = _tables;
        _producingValid = true;
    }
    // Walks by index and reads the size again on each pass, so no iterator is held across a
    // Production call.
    for (std::size_t i = 0; i < _producing.size(); ++i)
        _producing[i]->Production(productionTime);
}

// Drops the fraction before producing: 90.7 becomes 90. The time goes straight to BuildProduction,
// so _productionMultiple does not apply to time spent away.
void LevelSystem::OfflineProduction(double countryOfflineTime) {
    BuildProduction(std::floor(static_cast<float>(countryOfflineTime)));
}

InvestmentBuildModel *LevelSystem::TryGetInvestmentBuildModel(std::int32_t buildId) const {
    auto it = _investmentBuildModelMap.find(buildId);
    return it == _investmentBuildModelMap.end() ? nullptr : it->second;
}

// Searches the target country's areas only, so the id of a level in another country gives null.
// The returned row belongs to the tables and must not be kept beyond them.
const cfg::Hearthold::LevelInfo *LevelSystem::GetLevelInfo(std::int32_t levelId) const {
    if (!N().HasSim())
        return nullptr;
    const auto *country = Tables().Country(N().TargetCountryId());
    if (!country)
        return nullptr;
    for (const auto &area : country->LevelInfo)
        if (area && area->Id == levelId)
            return area.get();
    return nullptr;
}

// Returns true only when a building or skin was really unlocked. The refusals come before any
// payment, and a skin that is already owned on a built building is turned down first, so it cannot
// be bought twice.
bool LevelSystem::TryBuildInvestmentBuild(std::int32_t buildId, std::int32_t skinId, bool isAdReward) {
    auto *model = TryGetInvestmentBuildModel(buildId);
    if (!model)
        return false;
    if (model->IsBuild() && model->OwnsSkin(skinId))
        return false;
    // Finds the unlock entry by skin id; if two entries share the id, the first one supplies the
    // price.
    const cfg::Hearthold::InvestmentBuildUnlockInfo *entry = nullptr;
    for (const auto &u : model->Data->UnlockInfo)
        if (u && u->SkinId == skinId) {
            entry = u.get();
            break;
        }
    if (isAdReward) {
        // An ad pays for one of the building's own skins, and an unbuilt building is built with skin 1.
        if (!entry || (!model->IsBuild() && skinId != 1))
            return false;
        // Granted before the price is looked at, so an ad reward takes no currency and sends no
        // gem report.
        UnlockBuildOrSkin(*model, skinId);
        return true;
    }
    if (!entry || !entry->UnlockRequire)
        return false;
    const auto cost = parseCost(entry->UnlockRequire->CurrencyValue.view());
    if (!cost)
        return false;
    const GameCurrencyType type = entry->UnlockRequire->CurrencyType;
    if (N().GetCurrency(type) < *cost) {
        // Too little money offers the quick page for diamonds and cash, and is refused without a
        // page for other currencies. Both cases return false with nothing paid.
        if (type == GameCurrencyType::Diamond || type == GameCurrencyType::Cash)
            N().OpenQuickPage(type, *cost);
        return false;
    }
    N().CostCurrency(type, *cost);
    UnlockBuildOrSkin(*model, skinId);
    if (type == GameCurrencyType::Diamond)
        N().Report("OnGemConsume", "投资建筑皮肤", static_cast<double>(*cost));
    return true;
}

// The built state picks the path: an unbuilt building is built directly with the given skin, a
// built one gains the skin. Each path announces itself with its own event, sent while the record
// transaction is still open.
void LevelSystem::UnlockBuildOrSkin(InvestmentBuildModel &model, std::int32_t skinId) {
    RecordTransaction t(ETransactionName::BuildInvestmentBuild);
    if (!model.IsBuild()) {
        model.Build(skinId);
        EventBus::Global().Publish(BuildInvestmentBuildEvent(model.ID()));
    } else {
        model.UnlockSkin(skinId);
        EventBus::Global().Publish(ChangeSkinInvestmentBuildEvent(model.ID()));
    }
    t.Dispose();
}

void LevelSystem::SelectInvestmentBuildSkin(std::int32_t buildId, std::int32_t skinId) {
    auto *model = TryGetInvestmentBuildModel(buildId);
    if (!model)
        return;
    {
        RecordTransaction t(ETransactionName::ChangeSkinInvestmentBuild);
        model->SelectSkin(skinId);
        t.Dispose();
    }
    // Sent after the inner block has closed the transaction, so listeners run outside it.
    EventBus::Global().Publish(ChangeSkinInvestmentBuildEvent(buildId));
}

bool LevelSystem::TryUpgradeInvestmentBuild(std::int32_t buildId) {
    auto *model = TryGetInvestmentBuildModel(buildId);
    if (!model || !model->IsBuild() || !model->CurrLevelData)
        return false;
    // The top level has nothing to buy: refused before anything is paid.
    if (model->IsMaxLevel())
        return false;
    // The price sits on the row of the current level, meaning the cost of leaving that level. It
    // is a reference into that row, so amount and currency are copied out before UpgradeBuild; the
    // reports below need what was paid.
    const auto &price = model->CurrLevelData->UpgradeCost;
    if (!price)
        return false;
    const auto cost = parseCost(price->CurrencyValue.view());
    if (!cost)
        return false;
    const GameCurrencyType type = price->CurrencyType;
    if (N().GetCurrency(type) < *cost) {
        if (type == GameCurrencyType::Diamond || type == GameCurrencyType::Cash)
            N().OpenQuickPage(type, *cost);
        return false;
    }
    // Opened only after the refusals, and held over both the payment and the level change so that
    // they fall within one transaction.
    RecordTransaction t(ETransactionName::UpgradeInvestmentBuild);
    N().CostCurrency(type, *cost);
    model->UpgradeBuild();
    EventBus::Global().Publish(UpgradeInvestmentBuildEvent(buildId));
    if (type == GameCurrencyType::Cash)
        N().Report("OnCashConsume", "投资建筑升级", static_cast<double>(*cost));
    if (type == GameCurrencyType::Diamond)
        N().Report("OnGemConsume", "投资建筑升级", static_cast<double>(*cost));
    t.Dispose();
    return true;
}

void LevelSystem::TryClaimInvestmentBuild(std::int32_t buildId) {
    auto *model = TryGetInvestmentBuildModel(buildId);
    if (!model)
        return;
    // Declared outside the block because the result is needed after the transaction has ended.
    bool granted = false;
    {
        RecordTransaction t(ETransactionName::ClaimInvestmentBuildReward);
        granted = model->TryClaim(N());
        t.Dispose();
    }
    // Only a collected player-level building changes what the sim's unlock conditions see.
    if (granted && model->Data->BuildType == BuildType::PlayerLevel) {
        N().UpdateAllSimObjectUnlockCondition();
        EventBus::Global().Publish(ClaimInvestmentBuildEvent(buildId));
    }
}

// Adds the bonuses of the built likability buildings in the current level's area to a base of 1.
// Parameter2 is a percentage: two buildings with 10 and 15 give 1 + 0.10 + 0.15 = 1.25, not the
// product 1.265. Without a matching area the multiple is 1.
float LevelSystem::GetCurrLevelLikabilityMultiple() const {
    float multiple = 1;
    const auto *area = GetLevelInfo(N().TargetLevelId());
    if (!area)
        return 1;
    for (std::int32_t id : area->InvestmentBuild) {
        const auto *m = TryGetInvestmentBuildModel(id);
        if (m && m->IsBuild() && m->Data->BuildType == BuildType::Likability && m->CurrLevelData)
            multiple += m->CurrLevelData->Parameter2 / 100;
    }
    return multiple;
}

// Recounts from zero and compares with the last count: going from 2 to 3 gives a notice, staying
// at 3 does not.
void LevelSystem::OnGlobalPlayerFameChange() {
    _currUnlockInvestmentBuildAmount = 0;
    for (const auto &m : _models)
        if (m->IsCanUnlock())
            ++_currUnlockInvestmentBuildAmount;
    if (_currUnlockInvestmentBuildAmount == _lastUnlockInvestmentBuildAmount)
        return;
    _waitToView = true;
    // Stored before publishing, so if a listener leads back here the counts already match and the
    // notice is not repeated.
    _lastUnlockInvestmentBuildAmount = _currUnlockInvestmentBuildAmount;
    EventBus::Global().Publish(NewInvestmentBuildCanUnlockEvent{});
}

// True when a built building holds something uncollected, or when a notice is still waiting to be
// seen.
bool LevelSystem::CheckInvestmentBuildCanOperate() const {
    for (const auto &m : _models)
        if (m->IsBuild() && m->ProductionAmount > 0)
            return true;
    return _waitToView;
}

} // namespace AppLogic
