/*
 * Tracks one building's level, skins and output against its config row. Both constructors, Build
 * and UpgradeBuild end in UpdateModel, which turns CurrLevel into the level data that production
 * and the limits read. Production advances a progress value, then puts one batch into
 * ProductionAmount and publishes an event; TryClaim pays that batch out and resets amount and
 * progress so the next can start. ToRecord writes the state that the second constructor reads
 * back. The row is held by pointer and must outlive the model.
 */
#include "game/level/InvestmentBuildModel.h"

#include "cfg/rows/InvestmentBuildInfo.h"
#include "engine/core/Log.h"
#include "game/framework/events/EventBus.h"
#include "game/level/LevelEvents.h"
#include "game/level/LevelNeighbours.h"
#include "record/HomeRecords.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace AppLogic {

using cfg::Hearthold::BuildType;
using cfg::Hearthold::GameCurrencyType;

InvestmentBuildModel::InvestmentBuildModel(const cfg::Hearthold::InvestmentBuildInfo &row,
                                           LevelNeighbours *const *neighbours, std::string iconPathPrefix)
    : Data(&row), _neighbours(neighbours), _iconPathPrefix(std::move(iconPathPrefix)) {
    UpdateModel();
}

InvestmentBuildModel::InvestmentBuildModel(const Record &saved, const cfg::Hearthold::InvestmentBuildInfo &row,
                                           LevelNeighbours *const *neighbours, std::string iconPathPrefix)
    : Data(&row), _neighbours(neighbours), _iconPathPrefix(std::move(iconPathPrefix)) {
    const std::string who = "investment building " + std::to_string(row.Id) + ": ";
    // The save is outside input: what the row cannot hold is mended here, once, with a warning.
    CurrLevel = saved.CurrLevel;
    if (CurrLevel < 0) {
        engine::logWarning(who + "saved level " + std::to_string(CurrLevel) + " loads as 0");
        CurrLevel = 0;
    }
    // NaN, infinity and negative values all become 0, so the limit comparisons further down work
    // on ordinary numbers.
    auto amount = [&](double v, const char *name) {
        if (std::isfinite(v) && v >= 0)
            return v;
        engine::logWarning(who + "saved " + name + " " + std::to_string(v) + " loads as 0");
        return 0.0;
    };
    ProductionAmount = static_cast<float>(amount(saved.ProductionAmount, "ProductionAmount"));
    CumulativeProductionAmount =
        static_cast<float>(amount(saved.CumulativeProductionAmount, "CumulativeProductionAmount"));
    _productionProcess = amount(saved.ProductionProcess, "ProductionProcess");
    if (saved.UnlockSkinIdList)
        for (std::int32_t skin : *saved.UnlockSkinIdList) {
            if (!SkinEntry(skin)) {
                engine::logWarning(who + "saved skin " + std::to_string(skin) + " is not the building's: dropped");
                continue;
            }
            // Keeps the owned list free of duplicates even when the save repeats an id.
            if (!OwnsSkin(skin))
                UnlockSkinIdList.push_back(skin);
        }
    CurrSkinId = saved.CurrSkinId;
    // Skin 1 is the default and may be shown without being owned; any other skin must have
    // survived the filter above, so this check has to follow the loop.
    if (CurrSkinId != 1 && !OwnsSkin(CurrSkinId)) {
        engine::logWarning(who + "saved skin " + std::to_string(CurrSkinId) + " is not owned: shows skin 1");
        CurrSkinId = 1;
    }
    // Also lowers a saved level above the row's top, which the check for negative levels does not
    // cover.
    UpdateModel();
}

std::int32_t InvestmentBuildModel::ID() const {
    return Data->Id;
}

bool InvestmentBuildModel::IsCanUnlock() const {
    // The pointer is followed on each call, so neighbours set after construction are seen. While
    // there are none, the player level counts as 0.
    const LevelNeighbours *n = _neighbours ? *_neighbours : nullptr;
    return (n ? n->GlobalPlayerLevel() : 0) >= Data->UnlockLevel;
}

bool InvestmentBuildModel::IsMaxLevel() const {
    // Takes the last entry as the top level, as UpdateModel does; an empty list or a null last
    // entry gives false.
    return !Data->LevelData.empty() && Data->LevelData.back() && CurrLevel == Data->LevelData.back()->BuildLevel;
}

bool InvestmentBuildModel::IsStorageMax() const {
    if (!IsBuild() || Data->BuildType == BuildType::Likability || !CurrLevelData)
        return false;
    return ProductionAmount >= static_cast<float>(CurrLevelData->StorageLimit);
}

bool InvestmentBuildModel::IsExhausted() const {
    // A TotalSpawnLimit of -1 means no lifetime limit.
    return IsBuild() && CurrLevelData && CurrLevelData->TotalSpawnLimit != -1 &&
           CumulativeProductionAmount >= static_cast<float>(CurrLevelData->TotalSpawnLimit);
}

const cfg::Hearthold::InvestmentBuildUnlockInfo *InvestmentBuildModel::SkinEntry(std::int32_t skinId) const {
    for (const auto &u : Data->UnlockInfo)
        if (u && u->SkinId == skinId)
            return u.get();
    return nullptr;
}

std::string InvestmentBuildModel::BuildIconPath() const {
    return _iconPathPrefix + Data->BuildIconPath.str();
}
std::string InvestmentBuildModel::CurrSkinIconPath() const {
    const auto *e = SkinEntry(CurrSkinId);
    return _iconPathPrefix + (e ? e->SkinIconPath.str() : std::string());
}
std::string InvestmentBuildModel::CurrSkinMapIconPath() const {
    const auto *e = SkinEntry(CurrSkinId);
    return _iconPathPrefix + (e ? e->SkinMapIconPath.str() : std::string());
}

bool InvestmentBuildModel::OwnsSkin(std::int32_t skinId) const {
    return std::find(UnlockSkinIdList.begin(), UnlockSkinIdList.end(), skinId) != UnlockSkinIdList.end();
}

// Ownership starts afresh with the given skin alone. Production amounts and progress are left as
// they are.
void InvestmentBuildModel::Build(std::int32_t skinId) {
    CurrLevel = 1;
    UnlockSkinIdList.clear();
    UnlockSkin(skinId);
    SelectSkin(skinId);
    UpdateModel();
}

void InvestmentBuildModel::UnlockSkin(std::int32_t skinId) {
    if (!OwnsSkin(skinId))
        UnlockSkinIdList.push_back(skinId);
    SelectSkin(skinId);
}

// An id that is not owned is ignored and the current skin stays.
void InvestmentBuildModel::SelectSkin(std::int32_t skinId) {
    if (OwnsSkin(skinId))
        CurrSkinId = skinId;
}

void InvestmentBuildModel::UpgradeBuild() {
    ++CurrLevel;
    UpdateModel();
}

// Looks up the entries for CurrLevel and the level after it; the first match wins and null entries
// are skipped. If the last entry is level 5, a CurrLevel of 6 is set back to 5 with no next level.
// When nothing matches at or below the top, as at level 0, CurrLevelData keeps its previous value,
// which is null for a new model.
void InvestmentBuildModel::UpdateModel() {
    const LevelData *found = nullptr, *next = nullptr;
    for (const auto &e : Data->LevelData) {
        if (!e)
            continue;
        if (!found && e->BuildLevel == CurrLevel)
            found = e.get();
        if (!next && e->BuildLevel == CurrLevel + 1)
            next = e.get();
    }
    if (found) {
        CurrLevelData = found;
    } else if (!Data->LevelData.empty() && Data->LevelData.back() && CurrLevel > Data->LevelData.back()->BuildLevel) {
        CurrLevelData = Data->LevelData.back().get();
        CurrLevel = CurrLevelData->BuildLevel;
        next = nullptr;
    }
    NextLevelDataInfo = next;
}

void InvestmentBuildModel::Production(double secondTime) {
    if (CurrLevel < 1 || !CurrLevelData)
        return;
    const LevelData &d = *CurrLevelData;
    if (d.TotalSpawnLimit != -1 && CumulativeProductionAmount >= static_cast<float>(d.TotalSpawnLimit))
        return;
    // A waiting batch blocks the next one and holds progress at full until TryClaim clears both.
    if (ProductionAmount > 0) {
        _productionProcess = 1;
        return;
    }
    if (Data->BuildType == BuildType::Likability)
        return;
    // Parameter1 is in minutes: with 5, a step of 30 seconds adds 30 / 300 = 0.1, so ten such
    // steps fill a batch.
    _productionProcess += secondTime / (static_cast<double>(d.Parameter1) * 60.0);
    if (_productionProcess < 1)
        return;
    float batch = d.Parameter2;
    const float storage = static_cast<float>(d.StorageLimit);
    // The batch is cut to the storage first, then to what is left of the lifetime limit. With a
    // batch of 50, storage 40, limit 100 and 80 already produced, it becomes 40 and then 20.
    if (ProductionAmount + batch >= storage)
        batch = storage - ProductionAmount;
    if (d.TotalSpawnLimit != -1 && batch + CumulativeProductionAmount >= static_cast<float>(d.TotalSpawnLimit))
        batch = static_cast<float>(d.TotalSpawnLimit) - CumulativeProductionAmount;
    ProductionAmount += batch;
    CumulativeProductionAmount += batch;
    // Published after both amounts are updated, so a handler that reads the model sees the new
    // batch.
    Nerith::Framework::EventBus::Global().Publish(InvestmentBuildProductionEvent(ID()));
}

bool InvestmentBuildModel::TryClaim(LevelNeighbours &n) {
    if (ProductionAmount <= 0)
        return false;
    // Copied because ProductionAmount is set to 0 during the claim.
    const float amount = ProductionAmount;
    switch (Data->BuildType) {
    case BuildType::PlayerLevel:
        n.AddCurrency(GameCurrencyType::GlobalPlayerLevel, static_cast<double>(amount), true);
        n.Report("OnScoreValueUp", "投资建筑领取", static_cast<double>(static_cast<std::int32_t>(amount)));
        _productionProcess = 0;
        ProductionAmount = 0;
        return true;
    case BuildType::Cash: {
        bool granted = false;
        // Payment and reset happen only inside the callback, so if it is not run the batch stays
        // waiting and the claim returns false. It captures locals by reference and granted is read
        // right after the call, so it has to run before the call returns.
        n.TryPopCashLimitMessagePage(amount, [&] {
            // The fraction is dropped: 12.7 pays 12, and the whole stored amount is still cleared.
            const auto cash = static_cast<std::int64_t>(amount);
            n.AddCurrency(GameCurrencyType::Cash, cash, false);
            n.Report("OnCashGet", "投资建筑", static_cast<double>(cash));
            _productionProcess = 0;
            ProductionAmount = 0;
            granted = true;
            Nerith::Framework::EventBus::Global().Publish(ClaimInvestmentBuildEvent(ID()));
        });
        return granted;
    }
    case BuildType::Likability:
        break;
    }
    return false;
}

bool InvestmentBuildModel::CheckCanBuild() const {
    return !IsBuild() && IsCanUnlock();
}

InvestmentBuildModel::Record InvestmentBuildModel::ToRecord() const {
    Record r;
    r.Str = std::nullopt;
    r.Id = ID();
    r.CurrLevel = CurrLevel;
    r.UnlockSkinIdList = UnlockSkinIdList;
    r.CurrSkinId = CurrSkinId;
    // Saved from the double, not through the float getter, so small steps of progress are not
    // rounded away.
    r.ProductionProcess = _productionProcess;
    r.ProductionAmount = ProductionAmount;
    r.CumulativeProductionAmount = CumulativeProductionAmount;
    return r;
}

} // namespace AppLogic
