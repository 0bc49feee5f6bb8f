#pragma once
// Staged troubles: pick and record a room fit for the lesson, cut its power, put garbage, a sick pet or a
// no-pet protest in it, send staff, keep the camera on the manager until the trouble is over, and play the
// operate page's mood animation.
#include "game/tutorial/TutorialConfig.h"
#include "game/tutorial/TutorialParams.h"
#include "game/tutorial/nodes/FlowNodes.h"
#include "game/tutorial/nodes/TutorialNodeServices.h"

#include <vector>

namespace AppLogic {

class RegisterHaveTenantAndNoTroubleDevZone final : public TutorialOutputNode {
public:
    std::vector<SelectConditionType> SelectConditionList;
    bool UseCoroutine() const override { return false; }
    void Run(TutorialManager& ctx) override;
    static void describe(engine::data::Describe<RegisterHaveTenantAndNoTroubleDevZone>& d);
};

class TriggerRoomPowerOut final : public TutorialOutputNode {
public:
    bool UseCoroutine() const override { return false; }
    void Run(TutorialManager& ctx) override;
    static void describe(engine::data::Describe<TriggerRoomPowerOut>& d);
};

class TriggerPowerOutageRepairNode final : public TutorialOutputNode {
public:
    bool UseCoroutine() const override { return false; }
    void Run(TutorialManager& ctx) override;
    static void describe(engine::data::Describe<TriggerPowerOutageRepairNode>& d);
};

class TriggerRoomGarbageNode final : public TutorialOutputNode {
public:
    bool UseCoroutine() const override { return false; }
    void Run(TutorialManager& ctx) override;
    static void describe(engine::data::Describe<TriggerRoomGarbageNode>& d);
};

class TriggerPetSickNode final : public TutorialOutputNode {
public:
    bool UseCoroutine() const override { return false; }
    void Run(TutorialManager& ctx) override;
    static void describe(engine::data::Describe<TriggerPetSickNode>& d);
};

class TriggerNoPetProtestNode final : public TutorialOutputNode {
public:
    bool UseCoroutine() const override { return false; }
    void Run(TutorialManager& ctx) override;
    static void describe(engine::data::Describe<TriggerNoPetProtestNode>& d);
};

// Keeps the camera on the building manager until a trouble of its kind ends (or 60 s of real time).
class FollowManagerUntilTroubleEndBase : public TutorialOutputNode {
public:
    static constexpr float kLimitSeconds = 60;
    TutorialCameraFollow camFollowConfig;
    float timer = 0;
    bool isTroubleFinished = false;
    bool UseCoroutine() const override { return true; }
    Nerith::Framework::Coroutine AsyncRun(TutorialManager& ctx) override;
    static void describe(engine::data::Describe<FollowManagerUntilTroubleEndBase>& d);

protected:
    virtual TutorialNodeServices::TroubleEnd Kind() const = 0;
};

class FollowManagerUntilTroubleFinishNode final : public FollowManagerUntilTroubleEndBase {
public:
    static void describe(engine::data::Describe<FollowManagerUntilTroubleFinishNode>& d);

private:
    TutorialNodeServices::TroubleEnd Kind() const override { return TutorialNodeServices::TroubleEnd::PowerOutage; }
};

class FollowManagerUntilGarbageTroubleFinishNode final : public FollowManagerUntilTroubleEndBase {
public:
    static void describe(engine::data::Describe<FollowManagerUntilGarbageTroubleFinishNode>& d);

private:
    TutorialNodeServices::TroubleEnd Kind() const override { return TutorialNodeServices::TroubleEnd::Garbage; }
};

class TenantMoodAnimNode final : public TutorialOutputNode {
public:
    bool UseCoroutine() const override { return false; }
    void Run(TutorialManager& ctx) override;
    static void describe(engine::data::Describe<TenantMoodAnimNode>& d);
};

void RegisterTroubleNodes(engine::data::TypeRegistry& registry);

} // namespace AppLogic
