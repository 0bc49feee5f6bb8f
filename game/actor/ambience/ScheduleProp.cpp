/*
 * Plays a prop's clips on the sim clock. InitSimpleAnimation prepares the player on awake, and
 * enabling the prop registers one alarm per Manual entry and a single minute subscription for the
 * Interval entries. Both routes end in PlayAnim, which switches the child objects and then starts
 * the clip. Disabling or destroying the prop takes the registrations back, with _isRegister
 * keeping the two sides paired.
 */
#include "game/actor/ambience/ScheduleProp.h"

#include "engine/anim/scene/Animation.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/actor/ambience/AmbienceHost.h"

namespace AppLogic {

using Nerith::Framework::SimpleAnimation;

namespace {
// An Interval entry below one minute is a content error: it never plays.
bool Playable(const MeshAnimInfo &info) { return info.AnimMode != MeshAnimMode::Interval || info.IntervalMin >= 1; }
} // namespace

// Meant to run once, from awake: it appends to the player's clip list, so a second call would list
// the clips again.
void ScheduleProp::InitSimpleAnimation() {
    _simpleAnimation = gameObject().getComponent<SimpleAnimation>();
    if (!_simpleAnimation)
        _simpleAnimation = gameObject().addComponent<SimpleAnimation>();
    _simpleAnimation->UseRealTime = true;
    _simpleAnimation->Speed = 1;
    _simpleAnimation->DefaultWrapMode = SimpleAnimation::WrapMode::Once;
    _simpleAnimation->Mode = SimpleAnimation::ControlMode::Code;
    auto *legacy = gameObject().getComponent<engine::Animation>();
    if (!legacy)
        legacy = gameObject().addComponent<engine::Animation>();
    for (const auto &info : AnimInfos) {
        engine::AnimationClip *clip = info.AnimationClip.get();
        // An entry without a clip is left out of the player but keeps its schedule, since PlayAnim
        // can still switch its child objects.
        if (!clip)
            continue;
        // The player sets the state's time itself: the state does not advance on its own.
        legacy->addClip(clip, clip->name);
        if (auto *state = legacy->state(clip->name)) {
            state->speed = 0;
            state->layer = static_cast<int>(instanceId());
        }
        Nerith::Framework::AnimationClipInfo record;
        record.PlayName = clip->name;
        record.Clip = clip;
        record.LengthCache = clip->length;
        record.AnimationNameId = clip->name;
        _simpleAnimation->Clips.push_back(record);
    }
}

void ScheduleProp::onEnable() {
    if (AmbienceHost *host = AmbienceHost::Installed)
        RegisterEvent(*host);
}

void ScheduleProp::onDisable() {
    if (AmbienceHost *host = AmbienceHost::Installed)
        UnRegisterEvent(*host);
}

void ScheduleProp::onDestroy() {
    // A prop disabled before it is destroyed has already unregistered; _isRegister turns this
    // second call into a no-op.
    if (AmbienceHost *host = AmbienceHost::Installed)
        UnRegisterEvent(*host);
}

// The flips run on the engine's frame time, while the clip player is set to real time, so the two
// can drift apart when time is scaled.
void ScheduleProp::update() { _toggles.Tick(engine::time().deltaTime); }

void ScheduleProp::RegisterEvent(AmbienceHost &host) {
    if (_isRegister)
        return;
    for (std::size_t i = 0; i < AnimInfos.size(); ++i) {
        const auto &info = AnimInfos[i];
        if (!Playable(info)) {
            engine::logError(gameObject().name + ": IntervalMin " + std::to_string(info.IntervalMin) +
                             " is below 1; the entry never plays");
            continue;
        }
        if (info.AnimMode == MeshAnimMode::Manual) {
            // The casts cut off fractions, so a TriggerTime of 8.9, 30 fires at 8:30. The callback
            // keeps the entry's index and checks it against the list again, because AnimInfos is
            // public and may have shrunk by then.
            const int handle = host.AddSimTimeAlarm(static_cast<int>(info.TriggerTime.x), static_cast<int>(info.TriggerTime.y),
                                                    [self = engine::Ref<ScheduleProp>(this), i] {
                                                        if (ScheduleProp *p = self.get(); p && i < p->AnimInfos.size())
                                                            p->PlayAnim(p->AnimInfos[i]);
                                                    });
            // The entry index is stored with the handle because removing the alarm needs the
            // entry's time again.
            _alarms.emplace_back(i, handle);
        } else if (minToken.empty()) {
            // One subscription walks every Interval entry, so each plays once a minute however many there are.
            minToken.emplace_back(host.SubscribeSimMinute([self = engine::Ref<ScheduleProp>(this)] {
                if (ScheduleProp *p = self.get(); p && AmbienceHost::Installed)
                    p->OnSimMinute(*AmbienceHost::Installed);
            }));
        }
    }
    _isRegister = true;
}

void ScheduleProp::UnRegisterEvent(AmbienceHost &host) {
    if (!_isRegister)
        return;
    for (const auto &[entry, handle] : _alarms) {
        // The time is read from the entry again, so TriggerTime and the order of AnimInfos must
        // stay unchanged while the prop is registered.
        const auto &info = AnimInfos[entry];
        host.RemoveSimTimeAlarm(static_cast<int>(info.TriggerTime.x), static_cast<int>(info.TriggerTime.y), handle);
    }
    _alarms.clear();
    // Emptying the list also matters for the next RegisterEvent, which subscribes only when it
    // finds no token here.
    minToken.clear();
    // Flips still waiting are dropped, so an item switched with a delay keeps its present state
    // when the prop is disabled.
    _toggles.Clear();
    _isRegister = false;
}

void ScheduleProp::OnSimMinute(const AmbienceHost &host) {
    // Counts from the full hour: IntervalMin 15 plays at 0, 15, 30 and 45, while 25 plays at 0, 25
    // and 50 and then at 0 again, only 10 minutes later. From 60 up, only minute 0 matches.
    // Playable must be tested before the remainder, as it keeps a zero out of the division.
    for (const auto &info : AnimInfos)
        if (info.AnimMode == MeshAnimMode::Interval && Playable(info) && host.SimMinute() % info.IntervalMin == 0)
            PlayAnim(info);
}

// The count goes up on every call, even when no clip is started.
void ScheduleProp::PlayAnim(const MeshAnimInfo &info) {
    ++_plays;
    // The name is used only in the log line for a missing item; the first child's name is
    // preferred over the prop's own.
    const std::string owner = transform().childCount() > 0 ? transform().child(0)->gameObject().name : gameObject().name;
    // UpdateControlItems takes a whole animation record but reads only its control entries, so the
    // name and duration can stay unset.
    PasserAnimInfo items;
    items.AnimControlInfo = info.ControlInfo;
    UpdateControlItems(transform(), owner, items, _toggles);
    engine::AnimationClip *clip = info.AnimationClip.get();
    if (!clip || !_simpleAnimation)
        return;
    // A clip that is still the player's current one is not started again, though its child objects
    // have been switched by then.
    if (_simpleAnimation->CurrentClip && _simpleAnimation->CurrentClip->PlayName == clip->name)
        return;
    _simpleAnimation->ForwardPlay(clip->name, info.WrapMode);
}

void MeshAnimInfo::describe(engine::data::Describe<MeshAnimInfo> &d) {
    d.field("AnimMode", &MeshAnimInfo::AnimMode)
        .field("IntervalMin", &MeshAnimInfo::IntervalMin)
        .field("TriggerTime", &MeshAnimInfo::TriggerTime)
        .field("AnimationClip", &MeshAnimInfo::AnimationClip)
        .field("WrapMode", &MeshAnimInfo::WrapMode)
        .field("ControlInfo", &MeshAnimInfo::ControlInfo);
}

void ScheduleProp::describe(engine::data::Describe<ScheduleProp> &d) {
    d.base<engine::Behaviour>().field("AnimInfos", &ScheduleProp::AnimInfos);
}

} // namespace AppLogic
