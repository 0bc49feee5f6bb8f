/*
 * Declares the schedule entries of a prop and the component that plays them. Each entry pairs a
 * time rule with a clip and a set of child switches, and AnimMode decides which time field counts.
 * The component keeps its alarm handles and minute subscription from RegisterEvent until
 * UnRegisterEvent, so the two must be called in pairs with the same host.
 */
#pragma once
// A prop that plays animation clips at set sim times of day (Manual) or every n sim minutes of the hour
// (Interval), switching child objects with each clip.
#include "engine/anim/scene/AnimationClip.h"
#include "engine/scene/Component.h"
#include "game/actor/ambience/PassersActions.h"
#include "game/framework/anim/SimpleAnimation.h"
#include "game/framework/events/Event.h"

#include <glm/vec2.hpp>

#include <vector>

namespace AppLogic {

class AmbienceHost;

enum class MeshAnimMode : std::int32_t { Manual = 0, Interval = 1 };

struct MeshAnimInfo {
    MeshAnimMode AnimMode = MeshAnimMode::Manual;
    // Read only for Interval entries and must be at least 1; a lower value is logged at
    // registration and the entry is passed over.
    int IntervalMin = 1;
    // Hour in x and minute in y, read only for Manual entries.
    glm::vec2 TriggerTime{0, 0};
    // May be empty: the entry then only switches its child objects.
    engine::Ref<engine::AnimationClip> AnimationClip;
    Nerith::Framework::SimpleAnimation::WrapMode WrapMode = Nerith::Framework::SimpleAnimation::WrapMode::Once;
    std::vector<PasserAnimControlInfo> ControlInfo;
    static void describe(engine::data::Describe<MeshAnimInfo> &d);
};

class ScheduleProp final : public engine::Behaviour {
public:
    std::vector<MeshAnimInfo> AnimInfos;

    void InitSimpleAnimation();
    void RegisterEvent(AmbienceHost &host);
    void UnRegisterEvent(AmbienceHost &host);
    void PlayAnim(const MeshAnimInfo &info);
    void OnSimMinute(const AmbienceHost &host);
    bool IsRegister() const { return _isRegister; }
    Nerith::Framework::SimpleAnimation *Player() const { return _simpleAnimation; }
    int Plays() const { return _plays; }

    static void describe(engine::data::Describe<ScheduleProp> &d);

protected:
    void awake() override { InitSimpleAnimation(); }
    void update() override;
    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

private:
    // Null until awake has run; PlayAnim checks it and then skips the clip.
    Nerith::Framework::SimpleAnimation *_simpleAnimation = nullptr;
    // Holds at most one subscription, shared by all Interval entries; an empty list means there is
    // none yet.
    std::vector<Nerith::Framework::ScopedSubscription> minToken;
    std::vector<std::pair<std::size_t, int>> _alarms; // (entry, alarm handle)
    // Makes registering and unregistering harmless to repeat, so a prop does not end up with two
    // sets of alarms.
    bool _isRegister = false;
    int _plays = 0;
    DelayedToggles _toggles;
};

} // namespace AppLogic
