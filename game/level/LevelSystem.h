#pragma once
// LevelSystem: the world map of the current country. Each level of the country shows as an area that opens
// for free at a player level; an open area's level is bought for cash (a one-hour price-off shows that price
// beside twice it) and then entered. Investment buildings stand beside the areas: they are built, reskinned,
// upgraded and collected here, and produce on real time for the current country and once for time away.
// It saves the buildings and the price-off as its sub-record; the area and level unlocks live in the sim.
#include "cfg/Enums.h"
#include "cfg/Fwd.h"
#include "engine/async/Task.h"
#include "engine/core/Engine.h"
#include "game/config/RowSupport.h"
#include "game/framework/events/Event.h"
#include "game/level/InvestmentBuildModel.h"
#include "game/level/LevelNeighbours.h"
#include "game/record/RecordManager.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace AppLogic {

struct LevelTables;
using cfg::Hearthold::AreaState;

class LevelSystem final : public Nerith::Framework::RecordHelper::IRecorderHandler {
public:
    using GameRecord = Nerith::Framework::RecordHelper::GameRecord;

    LevelSystem();
    ~LevelSystem() override;
    LevelSystem(const LevelSystem &) = delete;
    LevelSystem &operator=(const LevelSystem &) = delete;

    // The game around the map (null: a game with no sim); the rows (null: the table set, read on first use).
    void SetNeighbours(LevelNeighbours *neighbours);
    void SetTables(std::shared_ptr<const LevelTables> tables);
    const LevelTables &Tables() const;

    bool IsUnlocked() const { return _isUnlocked; }
    void Init();
    void Update() { Tick_InvestmentBuildPart(); }

    // --- Level numbers: level N is the level at 1-based position N of the level table; 0 for none.
    std::int32_t GetLevelNumber(std::int32_t levelId) const;
    std::int32_t GetLevelIdByNumber(std::int32_t number) const;

    // --- Areas and levels.
    AreaState GetAreaState(std::int32_t levelId) const;
    // The entry before the level in the current country's list; none for the first or an unknown level.
    std::optional<std::int32_t> PreviousLevelInCountry(std::int32_t levelId) const;
    std::int32_t GetAreaUnlockFameRequirement(std::int32_t levelId) const;
    void UnlockArea(std::int32_t levelId);
    bool IsLevelUnlocked(std::int32_t levelId) const;
    std::string GetLevelName(std::int32_t levelId) const;
    std::string GetLevelDesc(std::int32_t levelId) const;
    std::string GetLevelIcon(std::int32_t levelId) const;
    std::int64_t GetLevelUnlockPrice(std::int32_t levelId) const;
    bool TryUnlockLevel(std::int32_t levelId);
    bool IsMapEntryUnlocked() const;
    bool IsNewAreaUnlockable() const;
    bool IsNewLevelUnlockable(bool checkCost) const;
    std::vector<std::int32_t> GetPreviouslyEnteredLevelsId() const;
    bool CheckHistoryMapId(std::int32_t mapId) const;

    // --- Price-off: seconds left (zero or below when none runs).
    double UnlockLevelPriceOffTimeLeft() const;
    void StartUnlockLevelPriceOff();
    void UseUnlockLevelPriceOff();

    // --- The map and entering a level.
    void LevelSystemUIEnter();
    // Switches the played level; the success action runs once the level is shown.
    engine::Task<void> EntryLevel(std::int32_t levelId, std::function<void()> onEnterSuccess);
    engine::Task<void> EntryLevel(std::int32_t levelId, Nerith::LightWeightUI::UIPageId grandParentPageId,
                                  Nerith::LightWeightUI::UIPageId parentPageId, std::function<void()> onEnterSuccess);
    engine::Task<void> EntryLevelInternal(std::int32_t levelId, bool useCustomUIFlow,
                                          Nerith::LightWeightUI::UIPageId grandParentPageId,
                                          Nerith::LightWeightUI::UIPageId parentPageId,
                                          std::function<void()> onEnterSuccess);

    // While an entry runs: "level entry: 102 clouds in" (until the new level is loaded), then "clouds out";
    // empty otherwise.
    std::string EntryLine() const;
    bool IsEntering() const { return _entering; }

    // --- Investment buildings.
    void Init_InvestmentBuildPart();
    // In line: most frames only add their time.
    void Tick_InvestmentBuildPart() {
        _checkTimer += engine::time().unscaledDeltaTime;
        if (_checkTimer > 0.05f)
            RunProduction();
    }
    void BuildProduction(float productionTime);
    void SetProductionMultiple(float multiple) { _productionMultiple = multiple; }
    float ProductionMultiple() const { return _productionMultiple; }
    void OfflineProduction(double countryOfflineTime);
    InvestmentBuildModel *TryGetInvestmentBuildModel(std::int32_t buildId) const;
    const cfg::Hearthold::LevelInfo *GetLevelInfo(std::int32_t levelId) const;
    bool TryBuildInvestmentBuild(std::int32_t buildId, std::int32_t skinId, bool isAdReward);
    void UnlockBuildOrSkin(InvestmentBuildModel &model, std::int32_t skinId);
    void SelectInvestmentBuildSkin(std::int32_t buildId, std::int32_t skinId);
    bool TryUpgradeInvestmentBuild(std::int32_t buildId);
    void TryClaimInvestmentBuild(std::int32_t buildId);
    float GetCurrLevelLikabilityMultiple() const;
    bool CheckInvestmentBuildCanOperate() const;
    void ViewLevelSystemPage() { _waitToView = false; }
    void OnGlobalPlayerFameChange();
    // Every building, in the map's order (table order).
    const std::vector<std::unique_ptr<InvestmentBuildModel>> &InvestmentBuildModels() const { return _models; }

    // --- Record.
    void Load(const GameRecord &record) override;
    void Save(GameRecord &record) override;
    bool IsAllowSave() override { return true; }
    bool Validate(const GameRecord &) override { return true; }
    void SetDefault();

    // One line each for run reports: "levels: 101 Unlocked owned entered, 102 Unlockable, 103 Preview 2/30"
    // and "investment: 1001 L1 stored 0/150".
    std::string LevelsLine() const;
    std::string InvestmentLine() const;

private:
    LevelNeighbours &N() const { return *_neighbours; }
    const cfg::Hearthold::CountryDataInfo *CurrentCountry() const;
    const cfg::Hearthold::LevelInfo *FindArea(std::int32_t levelId) const;
    std::unique_ptr<InvestmentBuildModel> FreshModel(const cfg::Hearthold::InvestmentBuildInfo &row);
    void FreshModels();
    void DrawDebugPage();

    LevelNeighbours _defaultNeighbours;
    LevelNeighbours *_neighbours = &_defaultNeighbours;
    mutable std::shared_ptr<const LevelTables> _tables;

    bool _isUnlocked = false;
    // The map's buildings by id, in table order.
    std::vector<std::unique_ptr<InvestmentBuildModel>> _models;
    std::unordered_map<std::int32_t, InvestmentBuildModel *> _investmentBuildModelMap;
    // What the production walk reaches, kept while the country, the tables and the models hold.
    std::vector<InvestmentBuildModel *> _producing;
    std::int32_t _producingCountryId = 0;
    std::shared_ptr<const LevelTables> _producingTables;
    bool _producingValid = false;
    void RunProduction();
    float _checkTimer = 0;
    float _productionMultiple = 1;
    double _unlockLevelPriceOffEndTime = 0;
    bool _waitToView = false;
    std::int32_t _lastUnlockInvestmentBuildAmount = 0;
    std::int32_t _currUnlockInvestmentBuildAmount = 0;
    Nerith::Framework::SubscriptionToken _fameToken;
    bool _uiEnterLogged = false;
    bool _entering = false;
    bool _cloudsIn = false;
    std::int32_t _enteringLevelId = 0;
};

} // namespace AppLogic
