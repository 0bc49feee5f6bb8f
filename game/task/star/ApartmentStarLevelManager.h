#pragma once
// The star level of every apartment (sim level): one model per table row, the star tasks' sweep and claims,
// the daily and upgrade rewards, the star sign and the building art of the level on screen, and the handler
// of the saved star state.
#include "game/record/RecordManager.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace cfg::Hearthold {
class ApartmentStarLevelData;
} // namespace cfg::Hearthold

namespace AppLogic {

class ApartmentStarLevelModel;
class ApartmentStarLevelTaskModel;
class IStarLevelNeighbours;

// The rows read: every apartment in table order and the player level that opens the feature.
struct StarLevelTables {
    std::vector<std::shared_ptr<cfg::Hearthold::ApartmentStarLevelData>> Rows;
    std::int32_t UnlockLevel = 0;
    static StarLevelTables FromGame();
};

class ApartmentStarLevelManager final : public Nerith::Framework::RecordHelper::IRecorderHandler {
public:
    ApartmentStarLevelManager();
    ~ApartmentStarLevelManager() override;
    ApartmentStarLevelManager(const ApartmentStarLevelManager &) = delete;
    ApartmentStarLevelManager &operator=(const ApartmentStarLevelManager &) = delete;

    static ApartmentStarLevelManager *Instance();
    // The game's tables unless set; tests set their own before Load.
    void SetTables(StarLevelTables tables);
    void SetNeighbours(IStarLevelNeighbours *neighbours);
    IStarLevelNeighbours &Neighbours() const;

    // The record handler.
    void Load(const Nerith::Framework::RecordHelper::GameRecord &record) override;
    void Save(Nerith::Framework::RecordHelper::GameRecord &record) override;
    bool IsAllowSave() override { return true; }
    bool Validate(const Nerith::Framework::RecordHelper::GameRecord &) override { return true; }

    void Init();
    void InitDelay();
    void OnLevelEnter();
    void OnLevelExit();
    void ResetOnDayPass();

    bool IsUnlock() const;
    ApartmentStarLevelModel *GetApartmentStarLevelModelById(std::int32_t id) const;
    std::vector<ApartmentStarLevelModel *> GetAllApartmentStarLevelModel() const;
    std::optional<int> GetCurrStarLevel(std::int32_t id) const;
    bool CheckApartmentCanUpgrade(std::int32_t apartmentId);
    // The red point of an apartment.
    bool CheckApartmentCanUpgradeOrClaimReward(std::int32_t apartmentId) const;
    // The badge's sprite address; a star outside the badges takes the nearest.
    static std::string GetTargetStarLevelApartmentIconPath(std::int32_t starLevel);
    const std::string &Entry3DPath() const { return _entry3DPath; }
    bool HasArtControl() const { return _hasArtControl; }

    bool TryClaimApartmentDailyReward(std::int32_t apartmentId);
    void TryApplyUpgradeReward(std::int32_t id);
    void ApplyUpgradeReward(ApartmentStarLevelModel &model);
    bool IsUpgradeAniming = false;

    // The star tasks.
    void CheckStarLevelTaskLockState();
    void UpdateApartmentModelTaskCount(std::int32_t apartmentId);
    void TryClaimTaskReward(std::int32_t apartmentId, std::int32_t taskIndex);
    void TaskGoTo(const ApartmentStarLevelTaskModel &task);
    void JumpToDevZonePage(std::int32_t zoneId, std::int32_t zoneLevelId);

    // "star: apartment A star S, tasks claimed C/N, upgrading no" for the level on screen.
    std::string StatusLine() const;

private:
    const StarLevelTables &tables() const;
    void buildModels();
    void onPlayerLevelChange();
    void upgradeNow(std::int32_t id);

    mutable std::unique_ptr<StarLevelTables> _tables;
    IStarLevelNeighbours *_neighbours = nullptr;
    std::vector<std::unique_ptr<ApartmentStarLevelModel>> _apartmentStarLevelModelMap; // insertion order
    bool _hasMap = false;
    bool _hasArtControl = false;
    bool _hasEntry3D = false;
    std::string _entry3DPath;
    struct Subs;
    std::unique_ptr<Subs> _subs;
};

} // namespace AppLogic
