#pragma once
// One investment building on the world map: its row, level, skins and production. A building is built at
// level 1, levels up to its row's top, produces a batch of its kind every few minutes of production time and
// holds one batch until it is collected. A likability building only stands.
#include "cfg/Enums.h"
#include "cfg/Fwd.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Nerith::Framework::RecordHelper {
struct InvestmentBuildRecord;
}

namespace AppLogic {

class LevelNeighbours;

class InvestmentBuildModel {
public:
    using Record = Nerith::Framework::RecordHelper::InvestmentBuildRecord;
    using LevelData = cfg::Hearthold::InvestmentBuildLevelDataInfo;

    // A fresh building, not built. `neighbours` points at the level system's neighbours pointer, which
    // answers the player level.
    InvestmentBuildModel(const cfg::Hearthold::InvestmentBuildInfo &row, LevelNeighbours *const *neighbours,
                         std::string iconPathPrefix);
    // A saved building; what the row cannot hold is mended with a warning.
    InvestmentBuildModel(const Record &saved, const cfg::Hearthold::InvestmentBuildInfo &row,
                         LevelNeighbours *const *neighbours, std::string iconPathPrefix);

    std::int32_t CurrLevel = 0;
    std::vector<std::int32_t> UnlockSkinIdList; // owned skins, each once, in the order bought
    std::int32_t CurrSkinId = 1;
    const LevelData *CurrLevelData = nullptr;
    const LevelData *NextLevelDataInfo = nullptr;
    float ProductionAmount = 0;
    float CumulativeProductionAmount = 0;
    bool IsEventBuild = false;
    const cfg::Hearthold::InvestmentBuildInfo *Data = nullptr;

    std::int32_t ID() const;
    bool IsCanUnlock() const;
    bool IsBuild() const { return CurrLevel > 0; }
    bool IsMaxLevel() const;
    float ProductionProcess() const { return static_cast<float>(_productionProcess); }
    double ProductionProcessExact() const { return _productionProcess; }
    bool IsStorageMax() const;
    bool IsExhausted() const;
    std::string BuildIconPath() const;
    std::string CurrSkinIconPath() const;
    std::string CurrSkinMapIconPath() const;
    bool OwnsSkin(std::int32_t skinId) const;

    void Build(std::int32_t skinId);
    void UnlockSkin(std::int32_t skinId);
    void SelectSkin(std::int32_t skinId);
    void UpgradeBuild();
    // One production step of that many seconds.
    void Production(double secondTime);
    // Collects what waits, inside the caller's transaction; true when something was granted.
    bool TryClaim(LevelNeighbours &neighbours);
    bool CheckCanBuild() const;
    void UpdateModel();
    Record ToRecord() const;

private:
    const cfg::Hearthold::InvestmentBuildUnlockInfo *SkinEntry(std::int32_t skinId) const;

    LevelNeighbours *const *_neighbours;
    std::string _iconPathPrefix;
    double _productionProcess = 0;
};

} // namespace AppLogic
