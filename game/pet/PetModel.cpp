/*
 * Works out a pet's state on demand from its saved archive and its level rows, asking
 * PetNeighbours for currency, sickness and display text. Levels count from 1 while rows are
 * indexed from 0, and LevelInfo and NextLevelInfo are where the two are matched up. CanUpgrade
 * builds on NextLevelInfo and GetNum. The methods leave the archive untouched; what they write is
 * the sprite cache.
 */
#include "game/pet/PetModel.h"

#include "cfg/rows/PetInfo.h"
#include "cfg/rows/PetLevelInfo.h"
#include "cfg/rows/PetLevelUpInfo.h"
#include "engine/assets/AssetTypes.h"
#include "game/account/GameCurrencyUtility.h"
#include "game/framework/assets/GameAssetHelper.h"
#include "game/framework/clock/AppTimeUtil.h"
#include "game/pet/PetConfig.h"
#include "game/pet/PetNeighbours.h"

namespace AppLogic::Pet {

using cfg::Hearthold::PetUpdateConsumeType;

std::int64_t PetNeighbours::DeviceUtcNow() const {
    return Nerith::Framework::AppTimeUtil::GetTimeStampNow();
}
double PetNeighbours::GameNow() const {
    return Nerith::Framework::AppTimeUtil::GetNow();
}

int PetModel::MaxLevel() const {
    return static_cast<int>(LevelUpInfo.LevelData.size());
}

// Level 3 reads index 2. An unowned pet, or a level past the table's end, gets null.
const cfg::Hearthold::PetLevelInfo *PetModel::LevelInfo() const {
    if (Level() <= 0 || Level() > MaxLevel())
        return nullptr;
    return LevelUpInfo.LevelData[static_cast<std::size_t>(Level() - 1)].get();
}

const cfg::Hearthold::PetLevelInfo *PetModel::NextLevelInfo() const {
    // At level 3 of 5, index 3 is the row for level 4; an unowned pet gets the first row. With an
    // empty table MaxLevel is 0, so IsLevelMax already stops the read.
    if (IsLevelMax() || Level() < 0)
        return nullptr;
    return LevelUpInfo.LevelData[static_cast<std::size_t>(Level())].get();
}

bool PetModel::IsPetBuffIsIncome() const {
    const cfg::Hearthold::PetLevelInfo *row = LevelInfo();
    // A pet without a current row is judged by its first level, so the kind of buff is known
    // before it is owned.
    if (!row && !LevelUpInfo.LevelData.empty())
        row = LevelUpInfo.LevelData.front().get();
    return row && row->IncomeBuff > 0;
}

bool PetModel::IsSick() const {
    return Archive.SignedDevZone >= 1 && _n.IsDevZonePetSick(Archive.SignedDevZone);
}

std::int32_t PetModel::DiamondGotForPiece() const {
    return Info.PiecesGet * Info.DiamondPerPiece;
}

cfg::Hearthold::PetRarityType PetModel::Rarity() const {
    return Info.Rarity;
}

std::string PetModel::Name() const {
    if (Archive.Name && !Archive.Name->empty())
        return *Archive.Name;
    return _n.GetText(std::string(Info.IdtName));
}

std::string PetModel::IconPath() const {
    return _iconPathPrefix + std::string(Info.IconPath);
}

engine::Sprite *PetModel::SheetSprite(const char *marker, engine::Sprite *&cache) const {
    // A hit is kept; a miss leaves the cache null, so the next call searches again.
    if (cache)
        return cache;
    for (auto &sprite : Nerith::Framework::GameAssetHelper::FindMultiplyAssets<engine::Sprite>(IconPath()))
        if (sprite && sprite->name.find(marker) != std::string::npos) {
            cache = sprite.get();
            break;
        }
    return cache;
}

engine::Sprite *PetModel::PieceSprite() const {
    return Nerith::Framework::GameAssetHelper::FindAssetInMultiply<engine::Sprite>(
               _iconPathPrefix + std::string(Info.PiecePath), 0)
        .get();
}

engine::Sprite *PetModel::GetIconSprite(PetUpdateConsumeType kind, const PetConfig &config) const {
    if (kind == PetUpdateConsumeType::SelfPieces)
        return config.GetPetPieceSprite(Info.Rarity);
    if (kind == PetUpdateConsumeType::Tin)
        return AppLogic::GameCurrencyUtility::GetCurrencySprite(cfg::Hearthold::GameCurrencyType::Tin,
                                                                AppLogic::GameCurrencySpriteType::Standard)
            .get();
    return nullptr;
}

std::int64_t PetModel::GetNum(PetUpdateConsumeType kind) const {
    switch (kind) {
    case PetUpdateConsumeType::SelfPieces:
        return Archive.Pieces;
    case PetUpdateConsumeType::Tin:
        return _n.GetCurrency(cfg::Hearthold::GameCurrencyType::Tin);
    }
    return 0;
}

bool PetModel::CanUpgrade() const {
    if (IsLevelMax() || Level() < 1)
        return false;
    const auto *next = NextLevelInfo();
    if (!next)
        return false;
    // All costs must be covered together, and an empty list passes. A kind GetNum does not handle
    // counts as 0 held, so a positive cost of it blocks the upgrade.
    for (const auto &cost : next->UpgradeCost)
        if (GetNum(cost.Type) < cost.Num)
            return false;
    return true;
}

} // namespace AppLogic::Pet
