// The actor record's animation groups, animations, effects and bone attachments.
#include "game/actor/engine/Actor.h"
#include "game/actor/engine/ActorStep.h"

#include "cfg/Tables.h"
#include "cfg/TbActorAnimEffect.h"
#include "cfg/TbGlobalAnimConfig.h"
#include "cfg/rows/ActorAnim.h"
#include "cfg/rows/ActorAnimContinuousEffect.h"
#include "cfg/rows/ActorAnimEffect.h"
#include "cfg/rows/ActorAnimGroup.h"
#include "cfg/rows/ActorAnimGroup_Random.h"
#include "cfg/rows/ActorAnimGroup_RandomMulti.h"
#include "cfg/rows/ActorAnimGroup_RandomOnce.h"
#include "cfg/rows/ActorAnimGroup_Sequence.h"
#include "cfg/rows/ActorTextBubbleInfo.h"
#include "cfg/rows/AiInfo.h"
#include "cfg/rows/AnimRandomWeight.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/actor/engine/ActorAnimEffect.h"
#include "game/actor/engine/ActorManager.h"
#include "game/actor/engine/AdvancedAnimUtil.h"
#include "game/config/TableManager.h"
#include "game/messages/ActorBubbleConfig.h"
#include "game/messages/ActorBubbleManager.h"

#include <cmath>
#include <stdexcept>

namespace AppLogic {

using cfg::Hearthold::ActorAnim;
using cfg::Hearthold::ActorAnimEffect;
using cfg::Hearthold::AnimRandomWeight;

namespace {

// A null clip counts as conflicting, so a row whose reference did not resolve is filtered out and
// the filtered lists hold no null clip. Otherwise one shared bit is enough: conflict flags 0b0110
// against tags 0b0100 conflict, against 0b1001 they do not.
bool Conflicts(const ActorAnim *anim, std::int32_t tags) {
    return !anim || (static_cast<std::int32_t>(anim->ConflictTagFlags) & tags) != 0;
}

// Both users of this lookup treat a null row as an unknown effect name, log a warning and do
// nothing more.
const ActorAnimEffect *EffectRow(const std::string &name) {
    return cfg::TableManager::Tables().TbActorAnimEffect().GetOrDefault(name);
}

// Enabling and disabling an effect both take the path from here, because DetachFromBone finds the
// object again by comparing this text with the one recorded when it was attached.
const std::string &EffectPath(const ActorAnimEffect &e) {
    return ActorManager::Instance->EffectPrefabPath(e);
}

} // namespace

// Walks the weights as consecutive spans, with r expected from 0 up to, but not including, their
// sum. With weights 3, 5, 2 a draw of 4 fails 4 < 3, becomes 1, and 1 < 5 picks the second entry;
// 8 and 9 pick the third. An entry of weight 0 has an empty span.
const AnimRandomWeight *AdvancedAnimUtil::PickWithDraw(const std::vector<const AnimRandomWeight *> &list, int r) {
    if (list.empty())
        throw std::invalid_argument("AdvancedAnimUtil.RandomElement: the list is empty");
    for (const AnimRandomWeight *e : list) {
        if (r < e->Weight)
            return e;
        r -= e->Weight;
    }
    // Reached when no span covers r, for example when every weight is 0 and r is 0: the first
    // entry then stands in, so the caller still gets an entry from a list that is not empty.
    return list.front();
}

const AnimRandomWeight *AdvancedAnimUtil::RandomElement(const std::vector<const AnimRandomWeight *> &list) {
    return RandomElement(list, engine::random::shared());
}

// Takes the generator as a parameter so that a caller making several draws, such as
// Update_AnimGroup, looks the shared one up once. An empty list throws, so callers test for that
// first.
const AnimRandomWeight *AdvancedAnimUtil::RandomElement(const std::vector<const AnimRandomWeight *> &list,
                                                        engine::Rng &rng) {
    if (list.empty())
        throw std::invalid_argument("AdvancedAnimUtil.RandomElement: the list is empty");
    // One entry is picked whatever the draw, but the draw is still taken (none for a weight of 0 or less, as
    // an empty range takes none), so the generator moves on exactly as with a longer list.
    if (list.size() == 1) {
        if (list.front()->Weight > 0)
            rng.nextU32();
        return list.front();
    }
    int sum = 0;
    for (const AnimRandomWeight *e : list)
        sum += e->Weight;
    return PickWithDraw(list, rng.range(0, sum));
}

// Keeps the two configuration pointers without copying what they point to, so both must outlive
// their use by the actor. Effects are attached at once, so the proxy transform or mesh they hang
// on must already be set. Nothing is cleared here: a second call without Destroy_AdvancedAnim
// between would add the continuous effects again.
void Actor::Init_AdvancedAnim(std::int32_t animTagFlags, const ActorAnimGroupConfig *animGroupConfig,
                              const ActorContinuousEffectConfig *continuousEffectConfig) {
    _animTagFlags = animTagFlags;
    _animGroupConfig = animGroupConfig;
    _continuousEffectConfig = continuousEffectConfig;
    if (!continuousEffectConfig)
        return;
    for (const auto *c : *continuousEffectConfig) {
        const auto flags = static_cast<std::int32_t>(c->AnimTagFlags);
        // The effect needs all its tags, not just one: flags 0b011 pass with tags 0b111 but not
        // with 0b101, where the AND leaves 0b001. Flags of 0 pass for every actor.
        if ((flags & _animTagFlags) != flags)
            continue;
        _continuousAnimEffect.push_back(c);
        EnableAnimEffect(std::string(c->EffectName));
    }
}

// Only forgets the lists. The attached objects stay in _boneAttachPrefabList, and giving them back
// to the pool is the work of DetachAllFromBone.
void Actor::Destroy_AdvancedAnim() {
    _animGroupRefAnimList.clear();
    _animGroupRefAnimFilterList.clear();
    _hot->_repickClipDraws = -1;
    _animGroupRefAnimList2.clear();
    _animGroupRefAnimFilterList2.clear();
    _animEffectDict.clear();
    _continuousAnimEffect.clear();
}

// A linear search in which the first match wins. Null means either no library or no such group,
// and PlayAnimGroup reports both the same way.
const cfg::Hearthold::ActorAnimGroup *Actor::GetAnimGroupInfo(const std::string &animGroupName) const {
    if (!_animGroupConfig)
        return nullptr;
    for (const auto &[name, group] : *_animGroupConfig)
        if (name == animGroupName)
            return group;
    return nullptr;
}

// Rebuilds the filtered lists from the group's full lists and the current tags, and returns
// whether either one changed. It compares before it writes, so a tag change that affects no clip
// of this group leaves the lists, the remembered re-pick and the playing clip alone.
bool Actor::UpdateAnimGroupAvailableAnimList() {
    const std::int32_t tags = _animTagFlags;
    bool changed = false;
    if (!_animGroupRefAnimList.empty()) {
        // Filtered in group order, so two filters of one group are equal as sets exactly when equal as lists.
        std::size_t n = 0;
        bool same = true;
        for (const AnimRandomWeight *w : _animGroupRefAnimList) {
            if (Conflicts(w->AnimName_Ref, tags))
                continue;
            // Once false this stays false, and the size test guards the index. If the filtered
            // list is A, C and B no longer conflicts, B is compared with C at position 1 and the
            // list is rebuilt as A, B, C.
            same = same && n < _animGroupRefAnimFilterList.size() && _animGroupRefAnimFilterList[n] == w;
            ++n;
        }
        // The count catches what the comparison cannot: with an old list A, B, C and only A, B
        // passing now, each compared entry matches but n is 2 against 3.
        if (!same || n != _animGroupRefAnimFilterList.size()) {
            // The remembered re-pick holds only while the list has that single clip, so it goes
            // with the old list.
            _hot->_repickClipDraws = -1;
            _animGroupRefAnimFilterList.clear();
            for (const AnimRandomWeight *w : _animGroupRefAnimList)
                if (!Conflicts(w->AnimName_Ref, tags))
                    _animGroupRefAnimFilterList.push_back(w);
            changed = true;
        }
    }
    // The same pass for a Sequence group's clips. The remembered re-pick needs no reset here,
    // since only Random groups set it and they fill the other list.
    if (!_animGroupRefAnimList2.empty()) {
        std::size_t n = 0;
        bool same = true;
        for (const ActorAnim *a : _animGroupRefAnimList2) {
            if (Conflicts(a, tags))
                continue;
            same = same && n < _animGroupRefAnimFilterList2.size() && _animGroupRefAnimFilterList2[n] == a;
            ++n;
        }
        if (!same || n != _animGroupRefAnimFilterList2.size()) {
            _animGroupRefAnimFilterList2.clear();
            for (const ActorAnim *a : _animGroupRefAnimList2)
                if (!Conflicts(a, tags))
                    _animGroupRefAnimFilterList2.push_back(a);
            changed = true;
        }
    }
    return changed;
}

// Returns on an empty list because RandomElement would throw. With reset false, picking the clip
// that is already playing changes nothing, as PlayAnim then returns early.
void Actor::PickAndPlayRandom(bool loop, bool reset) {
    if (_animGroupRefAnimFilterList.empty())
        return;
    PlayAnim(AdvancedAnimUtil::RandomElement(_animGroupRefAnimFilterList)->AnimName_Ref, loop, reset);
}

// Switches to a named group: finds its row, fills and filters its lists, sets the kind's counters,
// then starts the first clip. The group already playing is left alone, even if its clips have
// ended, so repeated calls do not restart it. An unknown name is logged and the old group plays
// on.
void Actor::PlayAnimGroup(const std::string &animGroupName) {
    // The second test keeps an empty name from matching the state where no group is set; such a
    // call goes on to the lookup.
    if (animGroupName == _animGroup && !_animGroup.empty())
        return;
    const cfg::Hearthold::ActorAnimGroup *group = GetAnimGroupInfo(animGroupName);
    const int library = _hot->_aiInfo ? _hot->_aiInfo->AnimLibrary : 0;
    if (!group) {
        engine::log(engine::LogLevel::Error,
                    "动画组 Id " + std::to_string(library) + " 动画组 " + animGroupName + " 不存在！");
        return;
    }
    // Stored only after the row was found, so a failed call does not leave the actor under a name
    // with no group behind it.
    _animGroup = animGroupName;
    _hot->_repickClipDraws = -1;
    _animGroupRefAnimList.clear();
    _animGroupRefAnimFilterList.clear();
    _animGroupRefAnimList2.clear();
    _animGroupRefAnimFilterList2.clear();
    using namespace cfg::Hearthold;
    // The entries stay owned by the configuration row; the lists hold plain pointers to them.
    auto fill = [this](const auto &list) {
        for (const auto &w : list)
            _animGroupRefAnimList.push_back(w.get());
    };
    // The four kinds are final classes told apart by their type id, which costs less than a cast each.
    const ActorAnimGroupType *type = group->Type.get();
    const std::int32_t kind = type ? type->GetTypeId() : 0;
    const auto *random =
        kind == ActorAnimGroup_Random::kTypeId ? static_cast<const ActorAnimGroup_Random *>(type) : nullptr;
    const auto *once =
        kind == ActorAnimGroup_RandomOnce::kTypeId ? static_cast<const ActorAnimGroup_RandomOnce *>(type) : nullptr;
    const auto *multi =
        kind == ActorAnimGroup_RandomMulti::kTypeId ? static_cast<const ActorAnimGroup_RandomMulti *>(type) : nullptr;
    const auto *sequence =
        kind == ActorAnimGroup_Sequence::kTypeId ? static_cast<const ActorAnimGroup_Sequence *>(type) : nullptr;
    if (random)
        fill(random->AnimList);
    else if (once)
        fill(once->AnimList);
    else if (multi)
        fill(multi->AnimList);
    else if (sequence)
        for (const ActorAnim *a : sequence->AnimList_Ref)
            _animGroupRefAnimList2.push_back(a);
    // The result can be ignored, because each branch below starts a clip or stops the old one
    // whether or not the filter changed.
    UpdateAnimGroupAvailableAnimList();
    // True when the tags rule out the whole group. The group still becomes the current one and the
    // old clip is stopped, so for Random and RandomOnce a later RemoveAnimTag that frees a clip
    // can start it without another call here.
    const bool nothing = (random || once || multi) ? _animGroupRefAnimFilterList.empty()
                                                   : (sequence && _animGroupRefAnimFilterList2.empty());
    if (nothing)
        engine::log(engine::LogLevel::Error, "动画组 Id " + std::to_string(library) + " 动画组 " + animGroupName +
                                                 " 没有可播放的动画（标签全部冲突）");
    // Played without looping, so that IsAnimEnd can report the end of the group, and with reset,
    // so that a clip shared with the previous group starts from its beginning.
    if (once) {
        _hot->_animGroupType = AnimGroupType::RandomOnce;
        if (!nothing)
            PickAndPlayRandom(false, true);
        else
            PlayAnim(nullptr, false, true);
    } else if (random) {
        // The clip loops while _animGroupState1 counts down to the next pick. Without reset, a
        // clip carried over from the previous group runs on smoothly. The interval is drawn before
        // the clip, the order Update_AnimGroup also uses.
        _hot->_animGroupType = AnimGroupType::Random;
        _animGroupParam1 = random->MinInterval;
        _animGroupParam2 = random->MaxInterval;
        _hot->_animGroupState1 = engine::random::range(_animGroupParam1, _animGroupParam2);
        if (!nothing)
            PickAndPlayRandom(true, false);
        else
            PlayAnim(nullptr, false, true);
    } else if (multi) {
        _hot->_animGroupType = AnimGroupType::RandomMulti;
        _animGroupParam3 = multi->Count;
        // Counts the clips started, and the first one starts just below. With a Count of 3 it goes
        // 1, 2, 3, and the group ends when the third clip does; a Count of 0 still plays one.
        _animGroupState2 = 1;
        if (!nothing)
            PickAndPlayRandom(false, true);
        else
            PlayAnim(nullptr, false, true);
    } else if (sequence) {
        _hot->_animGroupType = AnimGroupType::Sequence;
        // Here the same field is the index of the playing clip in the filtered list, not a count
        // of clips.
        _animGroupState2 = 0;
        if (!nothing)
            PlayAnim(_animGroupRefAnimFilterList2.front(), false, true);
        else
            PlayAnim(nullptr, false, true);
    }
}

// Moves the current group on by one frame: Random goes by its clock, RandomMulti and Sequence by
// the end of the clip. RandomOnce has nothing to do after its first clip.
void Actor::Update_AnimGroup(float realTimeDelta) {
    switch (_hot->_animGroupType) {
    case AnimGroupType::Random:
        _hot->_animGroupState1 -= realTimeDelta;
        if (_hot->_animGroupState1 <= 0) {
            // Both draws from the shared generator, looked up once: a group with no interval re-picks every
            // frame.
            engine::Rng &rng = engine::random::shared();
            // A fresh interval replaces the old one and the overshoot is dropped: with 0.1 left
            // and a step of 0.5 the clock reaches -0.4, and the next interval still counts in
            // full.
            _hot->_animGroupState1 = DrawInterval(rng, _animGroupParam1, _animGroupParam2);
            if (!_animGroupRefAnimFilterList.empty()) {
                const ActorAnim *anim = AdvancedAnimUtil::RandomElement(_animGroupRefAnimFilterList, rng)->AnimName_Ref;
                if (!anim || anim != _currentAnim) // the clip playing, picked again, plays on untouched
                    PlayAnim(anim, true, false);
            }
            // The playing clip alone to pick: the next re-pick changes nothing but the generator, so the step
            // may take it on the frame.
            if (_animGroupRefAnimFilterList.size() == 1 && _currentAnim &&
                _animGroupRefAnimFilterList.front()->AnimName_Ref == _currentAnim) {
                // Set after the PlayAnim above, which clears it. The 1 or 0 matches RandomElement,
                // which takes a draw for a single entry only if its weight is above 0; a mismatch
                // would put the shared generator out of step.
                _hot->_repickClipDraws = _animGroupRefAnimFilterList.front()->Weight > 0 ? 1 : 0;
                _hot->_repickMin = _animGroupParam1;
                _hot->_repickMax = _animGroupParam2;
            }
        }
        return;
    case AnimGroupType::RandomMulti:
        if (_animGroupState2 < _animGroupParam3 && !_animGroupRefAnimFilterList.empty() && IsAnimEnd()) {
            ++_animGroupState2;
            PickAndPlayRandom(false, true);
        }
        return;
    case AnimGroupType::Sequence:
        // The index may rise to the list's size, which marks the sequence as played out. With
        // three clips it goes 0, 1, 2, 3; at 3 nothing is started and this test fails from then
        // on, so the last clip is not repeated.
        if (_animGroupState2 < static_cast<int>(_animGroupRefAnimFilterList2.size()) && IsAnimEnd()) {
            ++_animGroupState2;
            if (_animGroupState2 < static_cast<int>(_animGroupRefAnimFilterList2.size()))
                PlayAnim(_animGroupRefAnimFilterList2[static_cast<std::size_t>(_animGroupState2)], false, true);
        }
        return;
    case AnimGroupType::None:
    case AnimGroupType::RandomOnce:
        return;
    }
}

// Tells whether the current group has played out. A Random group loops without end, so waiting for
// it finishes only when another group takes over.
bool Actor::IsAnimGroupEnd() const {
    switch (_hot->_animGroupType) {
    case AnimGroupType::None:
        return true;
    case AnimGroupType::RandomOnce:
        return _animGroupRefAnimFilterList.empty() || IsAnimEnd();
    case AnimGroupType::Random:
        return false;
    case AnimGroupType::RandomMulti:
        // An empty list counts as ended, since no clip will start. Otherwise the last clip must
        // have been started and finished: between two clips IsAnimEnd alone would already be true.
        return _animGroupRefAnimFilterList.empty() || (_animGroupState2 >= _animGroupParam3 && IsAnimEnd());
    case AnimGroupType::Sequence:
        // The size is cast before 1 is taken off: for an empty list this gives -1, where the
        // unsigned size would wrap round to a huge number. The test holds both on the last clip
        // and once the index has moved past it.
        return _animGroupState2 >= static_cast<int>(_animGroupRefAnimFilterList2.size()) - 1 && IsAnimEnd();
    }
    throw std::out_of_range("AnimGroupType");
}

// Removing tags works in two directions: continuous effects that need a removed tag stop, while
// clips that conflicted with it become available. The mask may hold several bits, and is taken by
// value because CleanDynamicAnimTag passes _dynamicAnimTagFlags, which is changed here.
void Actor::RemoveAnimTag(std::int32_t animTag) {
    const std::int32_t before = _animTagFlags;
    _animTagFlags &= ~animTag;
    // None of the bits was set, so no effect or clip can be affected.
    if (_animTagFlags == before)
        return;
    _dynamicAnimTagFlags &= ~animTag;
    // Runs backwards so that an erase shifts only entries already visited. The row itself belongs
    // to the configuration, so c is still valid after its entry is erased.
    for (std::size_t i = _continuousAnimEffect.size(); i-- > 0;) {
        const auto *c = _continuousAnimEffect[i];
        const auto flags = static_cast<std::int32_t>(c->AnimTagFlags);
        if ((flags & _animTagFlags) != flags) {
            _continuousAnimEffect.erase(_continuousAnimEffect.begin() + static_cast<std::ptrdiff_t>(i));
            DisableAnimEffect(std::string(c->EffectName));
        }
    }
    // The filter runs only when a group is set, and the rest only when its list changed; otherwise
    // the playing clip is not disturbed.
    if (_animGroup.empty() || !UpdateAnimGroupAvailableAnimList())
        return;
    // The new choice takes effect at once with a new interval, instead of waiting out the old one.
    // RandomOnce below plays a fresh clip even if its first had ended. A RandomMulti group is not
    // interrupted and picks from the new list when its clip ends.
    if (_hot->_animGroupType == AnimGroupType::Random) {
        _hot->_animGroupState1 = engine::random::range(_animGroupParam1, _animGroupParam2);
        PickAndPlayRandom(true, false);
    } else if (_hot->_animGroupType == AnimGroupType::RandomOnce) {
        PickAndPlayRandom(false, true);
    }
}

// Makes a configured clip the current one together with its effects, emoji and bubble. The same
// clip without reset is left untouched; with reset its effects are also switched off and on again.
// Null stops the animation.
void Actor::PlayAnim(const ActorAnim *anim, bool loop, bool reset) {
    if (anim && anim == _currentAnim && !reset)
        return;
    // The old clip's effects go before the new clip's come, so each clip undoes exactly the uses
    // it added. An effect that is also a continuous one drops from 2 uses to 1 and stays attached;
    // one used by this clip alone is detached.
    if (_currentAnim)
        for (const auto &e : _currentAnim->EffectList)
            DisableAnimEffect(std::string(e));
    _currentAnim = anim;
    // The remembered re-pick assumed the old clip was playing.
    _hot->_repickClipDraws = -1;
    auto *bubbles = ActorManager::Instance ? ActorManager::Instance->Bubbles() : nullptr;
    if (!anim) {
        // Nothing to play: the actor stands still with no emoji and no animation bubble.
        _skinMeshHandle.StopAnim();
        _emojiInfo = nullptr;
        if (bubbles)
            bubbles->TryCloseActorBubble(CreateHandle(), ActorBubbleTriggerType::AnimationTrigger);
        return;
    }
    const std::optional<float> speed = CalcAnimSpeed(*anim);
    // A clip not tied to a movement speed plays at 1, and there is no blend from the old clip.
    _skinMeshHandle.PlayAnim(std::string(anim->AnimName), speed.value_or(1.0f), loop, 0, reset);
    for (const auto &e : anim->EffectList)
        EnableAnimEffect(std::string(e));
    _emojiInfo = anim->Emoji_Ref;
    if (anim->TextBubble_Ref) {
        // The draw comes first in the condition, so the generator moves on even when there is no
        // bubble manager. A probability of 0 never shows the bubble, 0.25 does so about one time
        // in four. A failed draw does not close a bubble already open.
        if (anim->TextBubble_Ref->TriggerProbability > engine::random::range(0.0f, 1.0f) && bubbles)
            bubbles->TryShowActorBubble(CreateHandle(), anim->TextBubble_Ref, anim->TextBubble_Ref->ShowTime,
                                        ActorBubbleTriggerType::AnimationTrigger, 1, std::string(), std::string());
    } else if (bubbles) {
        bubbles->TryCloseActorBubble(CreateHandle(), ActorBubbleTriggerType::AnimationTrigger);
    }
}

// Plays a clip by name alone, straight on the mesh's animation state. With no row behind it,
// _currentAnim and the effects, emoji and bubble stay as they were.
void Actor::PlayAnim(const std::string &animClipName, float speed, bool loop, float transitionTime, bool reset) {
    _skinMeshHandle.PlayAnim(animClipName, speed, loop, transitionTime, reset);
}

// Scales the clip to the actor's speed so the steps fit the ground covered: a clip made for speed
// 2 plays at 1.5 when the actor moves at 3. No value means the clip is not tied to speed, which
// also keeps a target of 0 out of the division.
std::optional<float> Actor::CalcAnimSpeed(const ActorAnim &anim) const {
    if (!anim.TargetMoveSpeed || *anim.TargetMoveSpeed == 0)
        return std::nullopt;
    return _hot->_finalMoveSpeed / *anim.TargetMoveSpeed;
}

// Adjusts the playing clip without restarting it. A clip with no target speed keeps the speed it
// has.
void Actor::OnMoveSpeedChanged_ActorAnim() {
    if (!_currentAnim)
        return;
    if (auto speed = CalcAnimSpeed(*_currentAnim))
        SetPlayAnimSpeed(*speed);
}

void Actor::SetPlayAnimSpeed(float playAnimSpeed) {
    if (_skinMeshHandle.PlayAnimSpeed() != playAnimSpeed)
        _skinMeshHandle.SetPlayAnimSpeed(playAnimSpeed);
}

// The pointer leads into the vector, so it must not be used after an entry is added or removed.
Actor::AttachedEffect *Actor::FindEffect(const ActorAnimEffect *effect) {
    for (auto &e : _animEffectDict)
        if (e.effect == effect)
            return &e;
    return nullptr;
}

// Drops only the record and its use count; the object is taken off the bone separately by
// DetachFromBone.
void Actor::RemoveEffect(const ActorAnimEffect *effect) {
    std::erase_if(_animEffectDict, [effect](const AttachedEffect &e) { return e.effect == effect; });
}

// Keeps one object per effect row and counts its uses. A repeated enable moves the existing object
// to the new placement instead of attaching another. A failed enable leaves no record, so the
// matching disable finds nothing to undo.
engine::GameObject *Actor::EnableAnimEffectAt(const std::string &effectName, glm::vec3 position, glm::quat rotation,
                                              glm::vec3 scale, bool setOwner) {
    const ActorAnimEffect *row = EffectRow(effectName);
    if (!row) {
        engine::log(engine::LogLevel::Warning, "动画效果 " + effectName + " 不存在！");
        return nullptr;
    }
    if (AttachedEffect *e = FindEffect(row)) {
        engine::GameObject *o = e->object.get();
        if (o) {
            o->transform().setLocalPosition(position);
            o->transform().setLocalRotation(rotation);
            o->transform().setLocalScale(scale);
            if (setOwner)
                if (auto *base = o->getComponent<ActorAnimEffectBase>())
                    base->SetOwner(*this);
        }
        // Counted even if the object is gone, so that each enable still pairs with one disable.
        ++e->useCount;
        return o;
    }
    engine::GameObject *o = AttachToBone(std::string(row->BoneName), EffectPath(*row), position, rotation, scale);
    if (!o) {
        engine::log(engine::LogLevel::Warning, "动画效果 " + effectName + " 启用失败！");
        return nullptr;
    }
    if (setOwner)
        if (auto *base = o->getComponent<ActorAnimEffectBase>())
            base->SetOwner(*this);
    _animEffectDict.push_back({row, o, 1});
    return o;
}

// The plain form used for clip and continuous effects: placed at the bone's origin, with this
// actor set as the owner.
void Actor::EnableAnimEffect(const std::string &effectName) {
    EnableAnimEffectAt(effectName, glm::vec3(0), glm::quat(1, 0, 0, 0), glm::vec3(1), true);
}

void Actor::EnableAnimEffect(const std::string &effectName, glm::vec3 position, glm::quat rotation, glm::vec3 scale) {
    EnableAnimEffectAt(effectName, position, rotation, scale, false);
}

// Undoes one enable. After two enables the first call lowers the count to 1 and the second
// detaches the object. An effect that is not active is ignored without a warning.
void Actor::DisableAnimEffect(const std::string &effectName) {
    const ActorAnimEffect *row = EffectRow(effectName);
    if (!row) {
        engine::log(engine::LogLevel::Warning, "动画效果 " + effectName + " 不存在！");
        return;
    }
    AttachedEffect *e = FindEffect(row);
    if (!e)
        return;
    if (e->useCount > 1) {
        --e->useCount;
        return;
    }
    // The record goes first, and e points into that vector, so it is not used from here on.
    RemoveEffect(row);
    DetachFromBone(std::string(row->BoneName), EffectPath(*row));
}

// Takes an object from the pool and hangs it on a bone, recording it so it can be given back.
// Returns null, with nothing recorded, if the bone is not found or the pool gives no object.
engine::GameObject *Actor::AttachToBone(const std::string &boneName, const std::string &prefabPath,
                                        glm::vec3 localPosition, glm::quat localRotation, glm::vec3 localScale) {
    engine::Transform *parent = nullptr;
    // This name means the proxy's own transform, so such an attachment works without a mesh and
    // does not follow the mesh's bones.
    if (boneName == "RootStatic")
        parent = _hot->_sceneProxyTransform.get();
    else if (FastSkinMesh *mesh = _hot->_mesh.get())
        parent = mesh->FindExportBoneTransform(boneName);
    if (!parent) {
        engine::log(engine::LogLevel::Warning, "附加到骨骼失败，找不到目标名称的骨骼！骨骼模型：" + _meshPrefabPath +
                                                   " 目标骨骼名称：" + boneName);
        return nullptr;
    }
    engine::GameObject *o = ActorManager::Instance
                                ? ActorManager::Instance->TakeFromPool(prefabPath, parent, localPosition, localRotation)
                                : nullptr;
    if (!o)
        return nullptr;
    // The pool call takes only a position and a rotation, so the scale is set separately.
    o->transform().setLocalScale(localScale);
    // The interned path outlives the caller's string, which the record would otherwise point to
    // after it was gone. The manager is known to exist here, since without it o would be null.
    _boneAttachPrefabList.push_back({boneName, &ActorManager::Instance->Intern(prefabPath), o});
    return o;
}

// Removes every attachment with this bone and path, not just the newest, and so does not stop at
// the first match. It runs backwards so that an erase does not skip an entry.
void Actor::DetachFromBone(const std::string &boneName, const std::string &prefabPath) {
    for (std::size_t i = _boneAttachPrefabList.size(); i-- > 0;) {
        auto &b = _boneAttachPrefabList[i];
        if (b.boneName != boneName || *b.prefabPath != prefabPath)
            continue;
        if (ActorManager::Instance)
            ActorManager::Instance->GiveBackToPool(b.object.get());
        _boneAttachPrefabList.erase(_boneAttachPrefabList.begin() + static_cast<std::ptrdiff_t>(i));
    }
}

// The effect records are dropped as well, because their objects have just gone back to the pool
// and a remaining count would make a later enable reuse one. _currentAnim and
// _continuousAnimEffect are kept, so effects return only when they are enabled again.
void Actor::DetachAllFromBone() {
    for (auto &b : _boneAttachPrefabList)
        if (ActorManager::Instance)
            ActorManager::Instance->GiveBackToPool(b.object.get());
    _boneAttachPrefabList.clear();
    _animEffectDict.clear();
}

} // namespace AppLogic
