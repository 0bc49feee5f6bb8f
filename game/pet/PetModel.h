/*
 * Joins three sources into one view of a pet: fixed table rows, the saved archive and live answers
 * from PetNeighbours. The archive is held by reference, so a change to it shows at once in the
 * getters. RefDevZone lives in the model, outside the archive, and so is not part of the saved
 * progress.
 */
#pragma once
// One pet: its table rows and the player's progress on it (the archive, saved as one pet record).
#include "cfg/Enums.h"

#include <cstdint>
#include <optional>
#include <string>

namespace cfg::Hearthold {
class PetInfo;
class PetLevelUpInfo;
class PetLevelInfo;
} // namespace cfg::Hearthold
namespace engine {
class Sprite;
}

namespace AppLogic::Pet {

class PetConfig;
class PetNeighbours;

struct PetArchive {
    std::int32_t Id = 0;
    // Separate from owning: an unlocked pet can still be at level 0, and IsGot looks at the level
    // alone.
    bool IsUnlock = false;
    std::int32_t Level = 0; // 0 while not owned
    std::int32_t Pieces = 0;
    std::int32_t SignedDevZone = 0;
    double GetTime = 0;
    std::optional<std::string> Name; // none or empty: the default name
};

class PetModel {
public:
    // The archive, both table rows and n are kept as references and must outlive the model; the
    // path prefix is its own copy.
    PetModel(PetArchive &archive, const cfg::Hearthold::PetInfo &info, const cfg::Hearthold::PetLevelUpInfo &levels,
             const PetNeighbours &n, std::string iconPathPrefix)
        : Archive(archive), Info(info), LevelUpInfo(levels), _n(n), _iconPathPrefix(std::move(iconPathPrefix)) {}

    std::int32_t Id() const { return Archive.Id; }
    PetArchive &Archive;
    const cfg::Hearthold::PetInfo &Info;
    const cfg::Hearthold::PetLevelUpInfo &LevelUpInfo;
    // The zone the pet is attached to while that zone's country is loaded; 0 for none.
    std::int32_t RefDevZone = 0;

    std::int32_t Level() const { return Archive.Level; }
    bool IsGot() const { return Level() > 0; }
    bool IsUnlock() const { return Archive.IsUnlock; }
    bool IsSigned() const { return Archive.SignedDevZone > 0; }
    std::int32_t DevZoneId() const { return Archive.SignedDevZone; }
    int MaxLevel() const;
    bool IsLevelMax() const { return Level() >= MaxLevel(); }
    const cfg::Hearthold::PetLevelInfo *LevelInfo() const;
    const cfg::Hearthold::PetLevelInfo *NextLevelInfo() const;
    bool IsPetBuffIsIncome() const;
    bool IsSick() const;
    std::int32_t DiamondGotForPiece() const;
    cfg::Hearthold::PetRarityType Rarity() const;
    std::string Name() const;
    std::string IconPath() const;
    engine::Sprite *HeadSprite() const { return SheetSprite("_0", _head); }
    engine::Sprite *BustSprite() const { return SheetSprite("_1", _bust); }
    engine::Sprite *PieceSprite() const;
    engine::Sprite *GetIconSprite(cfg::Hearthold::PetUpdateConsumeType kind, const PetConfig &config) const;
    std::int64_t GetNum(cfg::Hearthold::PetUpdateConsumeType kind) const;
    bool CanUpgrade() const;

    // Touches the link to the loaded country's zone alone. Archive.SignedDevZone stays as it is,
    // so clearing the link does not end the signing.
    void SetDevZone(std::int32_t zoneId) { RefDevZone = zoneId; }
    void DismissDevZone() { RefDevZone = 0; }

private:
    engine::Sprite *SheetSprite(const char *marker, engine::Sprite *&cache) const;
    const PetNeighbours &_n;
    std::string _iconPathPrefix;
    // Mutable so that the const sprite getters can fill them on first use. They are plain pointers
    // and do not own the sprites.
    mutable engine::Sprite *_head = nullptr, *_bust = nullptr;
};

} // namespace AppLogic::Pet
