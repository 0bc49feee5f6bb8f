/*
 * Holds the helpers that scripted actors and props share for their actions. UpdateControlItems
 * takes the control entries of one animation, finds each child object by name, switches it and,
 * where asked, queues a later flip in the caller's DelayedToggles. The owner must keep ticking
 * that object for the flips to happen. SetMoveSpeed changes an actor's movement speed and its
 * animation pace together.
 */
#include "game/actor/ambience/PassersActions.h"

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/actor/engine/Actor.h"
#include "game/messages/ActorHandle.h"

namespace AppLogic {

void PasserAnimControlInfo::describe(engine::data::Describe<PasserAnimControlInfo> &d) {
    d.field("ItemName", &PasserAnimControlInfo::ItemName)
        .field("Active", &PasserAnimControlInfo::Active)
        .field("DelayControl", &PasserAnimControlInfo::DelayControl)
        .field("DelayTime", &PasserAnimControlInfo::DelayTime);
}

void PasserAnimInfo::describe(engine::data::Describe<PasserAnimInfo> &d) {
    d.field("AnimName", &PasserAnimInfo::AnimName)
        .field("Duration", &PasserAnimInfo::Duration)
        .field("AnimControlInfo", &PasserAnimInfo::AnimControlInfo);
}

void PasserAction::describe(engine::data::Describe<PasserAction> &d) {
    d.field("SetRotation", &PasserAction::SetRotation)
        .field("Rotation", &PasserAction::Rotation)
        .field("AnimList", &PasserAction::AnimList)
        .field("MoveType", &PasserAction::moveType)
        .field("MoveSpeed", &PasserAction::MoveSpeed);
}

// Searches depth first and returns at the first match, so with duplicate names the earlier branch
// wins. The parent itself is not tested, and null means that no descendant has the name.
engine::GameObject *FindItem(engine::Transform &parent, const std::string &name) {
    for (int i = 0; i < parent.childCount(); ++i) {
        engine::Transform *child = parent.child(i);
        if (child->gameObject().name == name)
            return &child->gameObject();
        if (engine::GameObject *found = FindItem(*child, name))
            return found;
    }
    return nullptr;
}

void DelayedToggles::Add(engine::GameObject &item, float delay) { _pending.push_back({&item, delay}); }

// Goes backwards because finished entries are erased on the way. A delay of zero or less flips on
// the next call, and two entries for one item each flip it on their own.
void DelayedToggles::TickPending(float deltaTime) {
    for (std::size_t i = _pending.size(); i-- > 0;) {
        _pending[i].left -= deltaTime;
        if (_pending[i].left > 0)
            continue;
        // The item may have been destroyed during the delay; its entry is then just dropped. The
        // state is read now and not when the flip was queued, so a switch made in between counts.
        if (engine::GameObject *item = _pending[i].item.get())
            item->setActive(!item->activeInHierarchy());
        _pending.erase(_pending.begin() + static_cast<std::ptrdiff_t>(i));
    }
}

void UpdateControlItems(engine::Transform &root, const std::string &owner, const PasserAnimInfo &anim,
                        DelayedToggles &toggles) {
    for (const auto &info : anim.AnimControlInfo) {
        engine::GameObject *item = FindItem(root, info.ItemName);
        if (!item) {
            engine::logInfo("没有在" + owner + " 中找到 子物体" + info.ItemName);
            // A missing child costs only its own entry; the ones after it are still applied.
            continue;
        }
        // The direct switch comes first and the flip later: with Active false and DelayTime 2, the
        // item goes off now and comes on again after 2 seconds.
        item->setActive(info.Active);
        if (info.DelayControl)
            toggles.Add(*item, info.DelayTime);
    }
}

std::string HandleName(ActorHandle a) {
    return "ActorHandle(" + std::to_string(a.Index()) + ", " + std::to_string(a.Version()) + ")";
}

void SetMoveSpeed(ActorHandle actor, MoveType type, float speed, float defaultAnimSpeed) {
    if (!actor.IsValid())
        return;
    if (type == MoveType::Run)
        actor.GetRef().SetRunSpeed(speed);
    else
        actor.GetRef().SetWalkSpeed(speed);
    // Scales the clip pace with the speed so that the steps fit the ground covered: speed 1.5
    // against a default of 1.2 gives 1.25. A default of zero or less cannot be divided by and
    // leaves the normal pace of 1.
    actor.SetPlayAnimSpeed(defaultAnimSpeed > 0 ? speed / defaultAnimSpeed : 1);
}

} // namespace AppLogic
