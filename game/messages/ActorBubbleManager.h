#pragma once
// ActorBubbleManager: speech bubbles over actors. It keeps one bubble state per actor, decides which
// request wins when an actor already speaks (a weaker source never replaces a stronger one, the same source
// always replaces itself), times each bubble (show, close, repeat, a follow-up bubble) and runs the timers
// that make signed tenants voice what their room or the building lacks.
#include "cfg/Enums.h"
#include "game/framework/settings/GuideIds.h"
#include "game/messages/ActorBubbleConfig.h"
#include "game/messages/ActorTextBubble.h"
#include "game/messages/TenantMessageTypes.h"

#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace cfg::Hearthold {
class ActorTextBubbleInfo;
class ActorTextRandomWeight;
} // namespace cfg::Hearthold
namespace engine {
class Transform;
}

namespace AppLogic {

using DemandTexts = std::span<const std::shared_ptr<cfg::Hearthold::ActorTextRandomWeight>>;

// What the bubbles ask of the actors and of the features around them. The game has no actors yet, so the
// defaults know none; tables, texts and rolls default to the game's own.
class ActorBubbleNeighbours {
public:
    enum class RunningNode { None, MovePoint, Other };
    struct RoomDemand {
        bool Met = false;
        cfg::Hearthold::FacilityCategory Category{};
        std::string LevelNameIdt; // the required facility's name at the required level
    };
    struct ServiceDemand {
        bool Met = false;
        int ReqLevel = 0;
        std::string ZoneNameIdt;
    };
    // A tenant actor as its demands are read.
    struct Tenant {
        bool IsSigned = false;
        bool HasDevZone = false;
        int RoomStatus = 0;          // the room's status number (6, 7, 12, 13 and 14 silence demands)
        bool InRoomFocusBox = false; // the actor stands inside its room's focus box
        bool AllRoomMet = true, AllServiceMet = true, HasPet = false;
        std::vector<RoomDemand> Rooms;
        std::vector<ServiceDemand> Services;
    };

    virtual ~ActorBubbleNeighbours() = default;
    virtual bool IsValid(ActorHandle) const { return false; }
    virtual engine::Transform *SceneTransform(ActorHandle) const { return nullptr; }
    virtual bool IsTenantSpawning(ActorHandle) const { return false; }
    virtual RunningNode CurrentNode(ActorHandle) const { return RunningNode::None; }
    virtual std::optional<Tenant> TenantOf(ActorHandle) const { return std::nullopt; }
    virtual void SetCoveredEmoji(ActorHandle, bool /*isCovered*/) {}

    // Until the tutorial exists every guide reads as completed and none runs.
    virtual bool IsGuideRunning() const { return false; }
    virtual bool IsGuideCompleted(const std::string & /*guideId*/) const { return true; }
    virtual bool IsPetUnlock() const { return false; }

    virtual const cfg::Hearthold::ActorTextBubbleInfo *FindBubble(const std::string &id) const;
    // The facility category's demand texts; empty when it has none.
    virtual DemandTexts FacilityDemandTexts(cfg::Hearthold::FacilityCategory category) const;
    virtual TenantDemandCandidate DemandWeights(TenantDemandType type) const;
    virtual std::string Text(const std::string &idt) const;
    // [min, maxExclusive) and [min, max].
    virtual int RandomInt(int min, int maxExclusive);
    virtual float RandomFloat(float min, float max);
};

struct ActorBubbleModel {
    ActorHandle Handle;
    bool IsBubbling = false;
    int BubblingIndex = 0;
    ActorBubbleTriggerType CurrentTriggerType{};
    bool IsUsingInfo = false;
    const cfg::Hearthold::ActorTextBubbleInfo *Info = nullptr;
    engine::Ref<ActorTextBubble> BubbleUi;
    float Scale = 1;
    float ShowTime = 0;
    float CloseTime = 0;
    bool IsClosing = false;
    bool IsWaitingForNextBubble = false;
    float WaitingTimeCount = 0;
    float TenantDemandTimeCount = 0;
    int TenantDemandIndex = 0;
    std::string Text;
    std::string EmojiPath;
};

class ActorBubbleManager final {
public:
    using ActorTextBubbleInfo = cfg::Hearthold::ActorTextBubbleInfo;
    static constexpr const char *TenantDemandGuide = Nerith::Framework::GuideIds::TenantDemand;
    static constexpr const char *TextBubbleCanvasPath = "WorldUICanvas/Canvas_TextBubble";
    static constexpr float CloseDuration = 0.2f;
    static constexpr float FollowUpDelay = 0.1f; // real seconds

    // None: the defaults (no actors).
    void SetNeighbours(ActorBubbleNeighbours *neighbours) { _neighbours = neighbours ? neighbours : &_defaults; }

    void Init();
    void Update();
    // One frame: scaled seconds for the bubbles and demand timers, the real clock for follow-ups.
    void Tick(float deltaTime, double realTime);

    void AddBubbleModel(ActorHandle handle);
    void RemoveBubbleModel(ActorHandle handle);
    void TryShowActorBubble(ActorHandle handle, const std::string &textBubbleId, float showTime,
                            ActorBubbleTriggerType type, float scale);
    void TryShowActorBubble(ActorHandle handle, const ActorTextBubbleInfo *textBubbleInfo, float showTime,
                            ActorBubbleTriggerType type, float scale, const std::string &text,
                            const std::string &emojiPath);
    void TryCloseActorBubble(ActorHandle handle);
    void TryCloseActorBubble(ActorHandle handle, ActorBubbleTriggerType type);
    void CloseAllBubbles();
    bool IsTriggerTyperPriorityHigher(ActorBubbleTriggerType newType, ActorBubbleTriggerType oldType) const;
    // Each entry drawn by its weight; none for an empty list or a total of 0 (logged).
    const cfg::Hearthold::ActorTextRandomWeight *GetRandomTextInfo(DemandTexts list);
    const cfg::Hearthold::ActorTextRandomWeight *
    GetRandomTextInfo(const std::vector<std::shared_ptr<cfg::Hearthold::ActorTextRandomWeight>> &list) {
        return GetRandomTextInfo(DemandTexts(list));
    }

    const std::vector<std::unique_ptr<ActorBubbleModel>> &ActorBubbleModels() const { return _models; }
    ActorBubbleModel *ModelOf(ActorHandle handle) const;
    const std::map<ActorBubbleTriggerType, int> &BubbleTriggerTypeOrderDic() const { return _order; }

private:
    ActorBubbleModel &NewModel(ActorHandle handle);
    ActorTextBubble *OpenBubbleUI(ActorBubbleModel &model);
    void CloseBubbleUI(ActorBubbleModel &model);
    // Both in line in Tick; the follow-ups are asked out of line, only while some wait.
    inline void UpdateBubbles(float deltaTime, double realTime);
    inline void TryTriggerDemandBubble(float deltaTime);
    void ShowDueFollowUps(double realTime);
    bool TryDemand(ActorBubbleModel &model, const ActorBubbleNeighbours::Tenant &tenant);
    void RemoveModel(std::size_t index);

    struct FollowUp {
        ActorHandle Handle;
        std::string BubbleId;
        ActorBubbleTriggerType Type{};
        double At = 0; // real time
    };

    ActorBubbleNeighbours _defaults;
    ActorBubbleNeighbours *_neighbours = &_defaults;
    std::map<ActorBubbleTriggerType, int> _order;
    std::vector<std::unique_ptr<ActorBubbleModel>> _models;
    std::map<int, ActorBubbleModel *> _bySlot;
    std::vector<FollowUp> _followUps;
};

} // namespace AppLogic
