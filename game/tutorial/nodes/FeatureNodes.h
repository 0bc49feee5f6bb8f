/*
 * Declares nodes whose public fields hold the settings a graph supplies and whose methods act on
 * them through the manager. UseCoroutine says which entry point a node implements: FollowVehicle
 * answers true and overrides AsyncRun, the others answer false and override Run. Each describe
 * function names the fields to be read from data, and the initial values here are what a node
 * holds before that. RegisterFeatureNodes has to be called on a registry before it knows these
 * types.
 */
#pragma once
// Features a guide introduces and the scene it stages: a starting reward, a car followed by the camera, a
// tenant story, the system-unlock page, main-page entries, the world map's button and dragging, the level
// price-off, the investment speed, a battle-pass star, the operate page's finger hint, the exclamation mark,
// and the manager or secretary hidden.
#include "game/tutorial/TutorialParams.h"
#include "game/tutorial/nodes/FlowNodes.h"

#include "cfg/Enums.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace cfg::Hearthold {
// A forward declaration is enough for the shared_ptr list below; code that looks inside an item,
// such as the cast in GetRewardNode::Run, needs the full type.
class GameItem;
}

namespace AppLogic {

// A currency and amount as graphs write them.
struct TutorialCurrencyNum {
    cfg::Hearthold::GameCurrencyType Type{};
    // 64 bits wide, so an amount of 5,000,000,000, too big for a 32-bit int, still fits.
    std::int64_t Num = 0;
    static void describe(engine::data::Describe<TutorialCurrencyNum>& d);
};

class GetRewardNode final : public TutorialOutputNode {
public:
    // The source label sent along when Cash or Diamond is granted, which sets guide rewards apart
    // from other income in those reports.
    static constexpr const char* kSource = "新手引导发放";
    std::vector<TutorialCurrencyNum> GameCurrencyList;
    // Entries may be null when an item kind could not be read; Run skips them, and other code
    // walking this list must do so too.
    std::vector<std::shared_ptr<cfg::Hearthold::GameItem>> GameItemList;
    bool UseCoroutine() const override { return false; }
    void Run(TutorialManager& ctx) override;
    static void describe(engine::data::Describe<GetRewardNode>& d);
};

// Takes as long as the drive does: the coroutine ends after the vehicle has stopped or gone, so
// its length is not set by any field here.
class FollowVehicle final : public TutorialOutputNode {
public:
    TutorialCameraFollow camFollowConfig;
    // Runtime state, not a setting: AsyncRun fills it and describe leaves it out. It is empty
    // before the first run or when no vehicle was found, and it keeps the id after the follow has
    // ended.
    std::optional<int> TargetVehicle;
    bool UseCoroutine() const override { return true; }
    Nerith::Framework::Coroutine AsyncRun(TutorialManager& ctx) override;
    static void describe(engine::data::Describe<FollowVehicle>& d);
};

class OpenStoryNode final : public TutorialOutputNode {
public:
    // Passed straight to the story service, with no check in the node that such a story exists.
    int _storyId = 0;
    bool UseCoroutine() const override { return false; }
    void Run(TutorialManager& ctx) override;
    static void describe(engine::data::Describe<OpenStoryNode>& d);
};

class OpenSystemUnlockPageNode final : public TutorialOutputNode {
public:
    // Sent to the services as an int, so give new icons new numbers and leave the existing ones
    // alone.
    enum class SystemUnlockIconType : int {
        Task = 0, Turntable = 1, PigBank = 2, Phone = 3, Pet = 4, OnlineReward = 5, MonthSign = 6, IAAChallenge = 7,
        RerorazWose = 8, CardCollection = 9,
    };
    SystemUnlockIconType _systemUnlockIconType = SystemUnlockIconType::Task;
    bool UseCoroutine() const override { return false; }
    void Run(TutorialManager& ctx) override;
    static void describe(engine::data::Describe<OpenSystemUnlockPageNode>& d);
};

class MainPageShowEntryStateNode final : public TutorialOutputNode {
public:
    // Chooses which of the fields below counts: AllShowState for AllSet, ShowEntryType for
    // OnlyOneSet.
    enum class ControlShowType : int { AllSet = 0, OnlyOneSet = 1 };
    // The numbers are passed on as they are and are not consecutive: 5, 15, 20 and 21 are absent.
    // Closing the gaps would shift later entries, making Pet 5 instead of 6, for instance.
    enum class TutorialMainPageShowEntryType : int {
        DoubleIncome = 0, Shop = 1, BattlePass = 2, GrowthFund = 3, Task = 4, Pet = 6, Map = 7, Phone = 8,
        AdExtraCash = 9, AdExtraExp = 10, AdOffLine = 11, AdPetGacha = 12, ToDoList = 13, LuckDrop = 14,
        RerorazWose = 16, IAAChallenge = 17, PigBank = 18, TowerEvent = 19, ActiveGroup = 22, ActivePackage = 23,
    };
    ControlShowType ControlType = ControlShowType::AllSet;
    std::vector<TutorialMainPageShowEntryType> ShowEntryType;
    // Starts as false, so a node left at its defaults passes false for all entries at once.
    bool AllShowState = false;
    bool UseCoroutine() const override { return false; }
    void Run(TutorialManager& ctx) override;
    static void describe(engine::data::Describe<MainPageShowEntryStateNode>& d);
};

class LevelSystemBtnControlNode final : public TutorialOutputNode {
public:
    bool IsShow = false;
    bool UseCoroutine() const override { return false; }
    void Run(TutorialManager& ctx) override;
    static void describe(engine::data::Describe<LevelSystemBtnControlNode>& d);
};

// Starts as false, so an unconfigured node turns dragging off; giving it back takes a second node
// with isDragable set to true.
class SetLevelSystemPageDragableNode final : public TutorialOutputNode {
public:
    bool isDragable = false;
    bool UseCoroutine() const override { return false; }
    void Run(TutorialManager& ctx) override;
    static void describe(engine::data::Describe<SetLevelSystemPageDragableNode>& d);
};

// Has no settings of its own, so its describe adds nothing to the base fields and Run merely
// triggers the service.
class StartLevelUnlockPriceOffNode final : public TutorialOutputNode {
public:
    bool UseCoroutine() const override { return false; }
    void Run(TutorialManager& ctx) override;
    static void describe(engine::data::Describe<StartLevelUnlockPriceOffNode>& d);
};

class SetInvestmentBuildProductionMultipleNode final : public TutorialOutputNode {
public:
    // Starts at 1, the neutral value for a multiplier, so an unconfigured node asks for no
    // speed-up.
    float ProductionMultiple = 1;
    bool UseCoroutine() const override { return false; }
    void Run(TutorialManager& ctx) override;
    static void describe(engine::data::Describe<SetInvestmentBuildProductionMultipleNode>& d);
};

class SpawnBattlePassStarNode final : public TutorialOutputNode {
public:
    // Names the zone handed to the service; the default 0 is passed on like any other id.
    int DevZoneId = 0;
    bool UseCoroutine() const override { return false; }
    void Run(TutorialManager& ctx) override;
    static void describe(engine::data::Describe<SpawnBattlePassStarNode>& d);
};

class ShowDevZoneOperatePageWeakGuidance final : public TutorialOutputNode {
public:
    bool UseCoroutine() const override { return false; }
    void Run(TutorialManager& ctx) override;
    static void describe(engine::data::Describe<ShowDevZoneOperatePageWeakGuidance>& d);
};

class SetExclamationMarkNode final : public TutorialOutputNode {
public:
    static constexpr const char* kPath = "新手引导/感叹号位置";
    // Both directions use this node: true opens the mark and false, the default, takes it away.
    bool _isOpen = false;
    bool UseCoroutine() const override { return false; }
    void Run(TutorialManager& ctx) override;
    static void describe(engine::data::Describe<SetExclamationMarkNode>& d);
};

class SetHideManagerActorNode final : public TutorialOutputNode {
public:
    // Hiding is the default here, unlike most flags in these nodes, so a node meant to bring the
    // manager back must set this to false.
    bool hideActor = true;
    bool UseCoroutine() const override { return false; }
    void Run(TutorialManager& ctx) override;
    static void describe(engine::data::Describe<SetHideManagerActorNode>& d);
};

class SetHideSecretaryActorNode final : public TutorialOutputNode {
public:
    static constexpr const char* kTag = "SecretaryActor";
    // Same default as for the manager, but a separate flag on a separate node: hiding both actors
    // takes two nodes.
    bool hideActor = true;
    bool UseCoroutine() const override { return false; }
    void Run(TutorialManager& ctx) override;
    static void describe(engine::data::Describe<SetHideSecretaryActorNode>& d);
};

void RegisterFeatureNodes(engine::data::TypeRegistry& registry);

} // namespace AppLogic
