/*
 * Checks how actors pick, keep and drop animation clips, and what goes with a clip: attached
 * effects, the emoji and objects on bones. A test fills the fixture's rows with clips and groups,
 * spawns an actor on that config, starts a group or a single row, then steps frames and reads the
 * clip name, the countdown in _animGroupState1 or the log. Rows that conflict with the actor's
 * tags are filtered out before the weighted pick. The first test calls the pick functions alone,
 * without an actor. Tests that need a tag spawn through the manager, because the fixture's Spawn
 * passes 0.
 */
#include "tests/game/actor/engine/ActorFixture.h"

#include "cfg/rows/ActorAnimGroup_Random.h"
#include "cfg/rows/ActorAnimGroup_RandomOnce.h"
#include "cfg/rows/ActorAnimGroup_Sequence.h"
#include "engine/core/Random.h"
#include "game/actor/engine/AdvancedAnimUtil.h"

namespace actortest {
namespace {

using ActorAnim = ActorFixture;
using cfg::Hearthold::ActorAnimGroup_Random;
using cfg::Hearthold::ActorAnimGroup_RandomOnce;

// With weights 2 and 3 the draw runs from 0 to 4. A draw of 1 falls inside A's 2; a draw of 2
// leaves 0 after A, which is no longer inside A, so it goes to B; a draw of 4 leaves 2, inside B's
// 3. Swapping the entries would change the pick for the same draw.
TEST_F(ActorAnim, TheWeightedPickSubtractsWeightsInListOrder) {
    AnimRows local;
    auto &g = local.Group<ActorAnimGroup_Random>("g");
    local.Weighted(g, local.Anim("A", "idle"), 2);
    local.Weighted(g, local.Anim("B", "walk"), 3);
    // Bare pointers into the group's list: they hold as long as `local` does.
    std::vector<const AnimRandomWeight *> list{g.AnimList[0].get(), g.AnimList[1].get()};
    const struct {
        int r;
        const char *pick;
    } cases[] = {{0, "A"}, {1, "A"}, {2, "B"}, {4, "B"}};
    for (auto c : cases)
        EXPECT_EQ(std::string(AdvancedAnimUtil::PickWithDraw(list, c.r)->AnimName), c.pick) << "r = " << c.r;
    // The rows were created non-const by AnimRows, so writing through the cast is defined.
    const_cast<AnimRandomWeight *>(list[0])->Weight = 0;
    const_cast<AnimRandomWeight *>(list[1])->Weight = 0;
    // With a total of 0 no entry can hold the draw, and the first entry is the expected result.
    EXPECT_EQ(std::string(AdvancedAnimUtil::RandomElement(list)->AnimName), "A") << "all weights 0";
    EXPECT_THROW(AdvancedAnimUtil::RandomElement({}), std::invalid_argument);
}

// The shortcuts of a one-entry list and a one-value interval take the draws the general path takes: the shared
// generator moves on the same.
TEST_F(ActorAnim, ShortcutPicksTakeTheDrawsOfTheGeneralPath) {
    AnimRows local;
    auto &g = local.Group<ActorAnimGroup_Random>("g");
    local.Weighted(g, local.Anim("A", "idle"), 3);
    // The result of a one-entry list is the same whatever is drawn, so the test has to compare
    // generator states to see whether the draw was taken.
    std::vector<const AnimRandomWeight *> one{g.AnimList[0].get()};
    for (int weight : {3, 0}) {
        const_cast<AnimRandomWeight *>(one[0])->Weight = weight;
        // Both generators start from one seed, so their states differ only if the number or kind
        // of draws differs.
        engine::Rng picked(7), general(7);
        EXPECT_EQ(AdvancedAnimUtil::RandomElement(one, picked), one[0]);
        // The draw of the general path for this total weight: range(0, 3) in the first round,
        // range(0, 0) in the second.
        general.range(0, weight);
        EXPECT_EQ(picked.state(), general.state()) << "weight " << weight;
    }

    auto &idle = rows.Group<ActorAnimGroup_Random>("Idle");
    idle.MinInterval = idle.MaxInterval = 0; // re-picks every frame
    rows.Weighted(idle, rows.Anim("Idle", "idle"), 1);
    ActorHandle a = Spawn();
    a.PlayAnimGroup("Idle");
    // Taken after Spawn and PlayAnimGroup, so the draws those make stay out of the comparison.
    const engine::RandomState before = engine::random::state();
    // The seed does not matter, as the state is overwritten on the next line.
    engine::Rng general(0);
    general.setState(before);
    // The first re-pick on the record, the later ones on the frame alone: the same draws each frame.
    for (int frame = 0; frame < 3; ++frame) {
        Frame(1.0f / 60, 0);
        // Replays a frame's two draws: the interval between 0 and 0, then the pick over a total
        // weight of 1. Leaving out either one would shift the shared generator for everything
        // drawn later.
        general.range(0.f, 0.f);
        general.range(0, 1);
        EXPECT_EQ(engine::random::state(), general.state()) << "the interval's draw and the pick's, frame " << frame;
        EXPECT_EQ(a.GetRef()._hot->_animGroupState1, 0);
    }
}

// A re-pick known to keep the playing clip is taken on the frame alone; playing another clip, widening the list
// or changing the group must send the next re-pick back to the record.
TEST_F(ActorAnim, AKeptRepickGivesWayWhenTheClipTheListOrTheGroupChanges) {
    auto &idle = rows.Group<ActorAnimGroup_Random>("Idle");
    idle.MinInterval = idle.MaxInterval = 0;
    const cfg::Hearthold::ActorAnim *idleAnim = rows.Anim("Idle", "idle");
    rows.Weighted(idle, idleAnim, 1);
    // The conflict flag 1 keeps this row out while the actor has tag 1, so the list starts with
    // the idle clip alone and its re-picks can only keep it.
    rows.Weighted(idle, rows.Anim("Cook", "cook", 1), 1);
    auto &slow = rows.Group<ActorAnimGroup_Random>("Slow");
    slow.MinInterval = slow.MaxInterval = 5;
    rows.Weighted(slow, idleAnim, 1);
    // Belongs to no group, so once it plays, the current clip is not the one the group picked.
    const cfg::Hearthold::ActorAnim *wave = rows.Anim("Wave", "walk");

    {
        SCOPED_TRACE("another clip played");
        ActorHandle a = actors.Spawn(glm::vec3(0), glm::quat(1, 0, 0, 0), 1, 2, kProxy, kMesh, 1, &rows.config, nullptr);
        Actor &r = a.GetRef();
        a.PlayAnimGroup("Idle");
        // Two frames, so the actor is past the first re-pick and on the kept one before the clip
        // is changed under it.
        Frame(1.0f / 60, 0);
        Frame(1.0f / 60, 0);
        r.PlayAnim(wave, true, false);
        ASSERT_EQ(r._skinMeshHandle.CurrentClipName(), "walk");
        Frame(1.0f / 60, 0);
        EXPECT_EQ(r._skinMeshHandle.CurrentClipName(), "idle") << "the re-pick plays the group's clip again";
    }
    {
        SCOPED_TRACE("the list widened");
        // The tag's removal may pick the playing clip again, which leaves the clip as it was.
        bool cooked = false;
        // Idle and cook weigh 1 each, so the removal lands on cook about half the time. Such an
        // actor no longer has a kept idle pick to test, and a new one is tried, up to 20 times.
        for (int attempt = 0; attempt < 20 && !cooked; ++attempt) {
            ActorHandle a =
                actors.Spawn(glm::vec3(0), glm::quat(1, 0, 0, 0), 1, 2, kProxy, kMesh, 1, &rows.config, nullptr);
            Actor &r = a.GetRef();
            a.PlayAnimGroup("Idle");
            Frame(1.0f / 60, 0);
            Frame(1.0f / 60, 0);
            r.RemoveAnimTag(1);
            if (r._skinMeshHandle.CurrentClipName() != "idle")
                continue;
            // The interval is 0, so each frame re-picks with an even chance of cook. A re-pick
            // still held to the old one-entry list would stay on idle for all 200 frames.
            for (int i = 0; i < 200 && !cooked; ++i) {
                Frame(1.0f / 60, 0);
                cooked = r._skinMeshHandle.CurrentClipName() == "cook";
            }
            break;
        }
        EXPECT_TRUE(cooked) << "re-picks from both clips";
    }
    {
        SCOPED_TRACE("another group with the same clip");
        ActorHandle a = actors.Spawn(glm::vec3(0), glm::quat(1, 0, 0, 0), 1, 2, kProxy, kMesh, 1, &rows.config, nullptr);
        Actor &r = a.GetRef();
        a.PlayAnimGroup("Idle");
        Frame(1.0f / 60, 0);
        Frame(1.0f / 60, 0);
        a.PlayAnimGroup("Slow");
        // 310 frames are about 5.17 s, just past the 5 s interval of the new group. A fresh
        // countdown of 5 has then lost about 0.17 and stands near 4.83, while one drawn from the
        // old group's interval would be 0.
        for (int i = 0; i < 5 * 60 + 10; ++i)
            Frame(1.0f / 60, 0);
        EXPECT_GT(r._hot->_animGroupState1, 4) << "the re-pick drew the new group's interval";
    }
}

TEST_F(ActorAnim, ARandomGroupRepicksWithinItsIntervalOnUnscaledTimeAndKeepsARepeatedClipGoing) {
    auto &g = rows.Group<ActorAnimGroup_Random>("Idle");
    g.MinInterval = 4;
    g.MaxInterval = 6;
    rows.Weighted(g, rows.Anim("Idle", "idle"), 1);
    ActorHandle a = Spawn();
    a.PlayAnimGroup("Idle");
    Actor &r = a.GetRef();
    EXPECT_GE(r._hot->_animGroupState1, 4);
    EXPECT_LE(r._hot->_animGroupState1, 6);
    float elapsed = 0;
    // Stops one frame short of the re-pick: the loop ends when the next 1/60 s would use up the
    // countdown. Scaled time is 0 throughout, so the countdown can only be running on real time.
    while (r._hot->_animGroupState1 - 1.0f / 60 > 0) {
        Frame(1.0f / 60, 0);
        elapsed += 1.0f / 60;
    }
    // Read just before the frame that re-picks; a restart of the clip would bring the time back
    // under this value.
    const double played = r._skinMeshHandle.AnimTime();
    Frame(1.0f / 60, 0);
    // The shortest interval is 4 s and the loop leaves out its last frame, so about 3.98 s is the
    // least to expect; 3.9 leaves room for rounding.
    EXPECT_GE(elapsed, 3.9f);
    EXPECT_GE(r._hot->_animGroupState1, 4) << "a new interval was drawn";
    EXPECT_GT(r._skinMeshHandle.AnimTime(), played) << "the same clip picked again keeps playing";
    EXPECT_EQ(r._skinMeshHandle.CurrentClipName(), "idle");
}

TEST_F(ActorAnim, ACookTagKeepsCookingAnimationsOutUntilItIsRemoved) {
    auto &g = rows.Group<ActorAnimGroup_Random>("Idle");
    g.MinInterval = g.MaxInterval = 100;
    // At 1000 to 1 an unfiltered pick would almost surely be cook, so idle on 20 picks in a row
    // shows that the tag filter ran before the weights were used.
    rows.Weighted(g, rows.Anim("Cook", "cook", 1), 1000);
    rows.Weighted(g, rows.Anim("Idle", "idle"), 1);
    ActorHandle a = actors.Spawn(glm::vec3(0), glm::quat(1, 0, 0, 0), 1, 2, kProxy, kMesh, 1, &rows.config, nullptr);
    Actor &r = a.GetRef();
    for (int i = 0; i < 20; ++i) {
        // Playing the group that is already current does not start it again, so the name is
        // cleared to force a new pick in each round.
        r._animGroup.clear();
        a.PlayAnimGroup("Idle");
        EXPECT_EQ(r._skinMeshHandle.CurrentClipName(), "idle");
    }
    // No frame follows: the removal itself rebuilds the filtered list and picks from it.
    r.RemoveAnimTag(1);
    EXPECT_EQ(r._animGroupRefAnimFilterList.size(), 2u);
    EXPECT_EQ(r._skinMeshHandle.CurrentClipName(), "cook") << "picked again from the wider list (weight 1000 to 1)";
}

TEST_F(ActorAnim, AnEffectSharedByTwoAnimationsIsAttachedOnceAndCounted) {
    const cfg::Hearthold::ActorAnim *cheer = rows.Anim("Cheer", "cheer", 0, {"Hearts"});
    const cfg::Hearthold::ActorAnim *eat = rows.Anim("Eat", "eat", 0, {"Hearts"});
    ActorHandle a = Spawn();
    Actor &r = a.GetRef();
    r.PlayAnim(cheer, false, true);
    ASSERT_EQ(r._animEffectDict.size(), 1u);
    // Kept as a bare pointer because the entry goes away later, while the object is expected to
    // survive in its pool and is read again at the end.
    engine::GameObject *heart = r._animEffectDict[0].object.get();
    EXPECT_EQ(heart->transform().parent(), r._hot->_mesh->FindExportBoneTransform("Head"));
    r.PlayAnim(eat, false, true);
    ASSERT_EQ(r._animEffectDict.size(), 1u);
    EXPECT_EQ(r._animEffectDict[0].object.get(), heart);
    // Each playing row holds the effect once. After the switch only the second row's hold counts,
    // so the value is 1 and not 2.
    EXPECT_EQ(r._animEffectDict[0].useCount, 1);
    // A hold taken by name adds to the row's hold. It has to be given back before the row stops,
    // or the count would fall from 2 to 1 and the effect would stay attached.
    r.EnableAnimEffect("Hearts");
    EXPECT_EQ(r._animEffectDict[0].useCount, 2);
    r.DisableAnimEffect("Hearts");
    r.PlayAnim(nullptr, false, true);
    EXPECT_TRUE(r._animEffectDict.empty());
    EXPECT_FALSE(heart->activeSelf()) << "back in its pool";
    r.EnableAnimEffect("NoSuchEffect");
    EXPECT_TRUE(h.log().contains(engine::LogLevel::Warning, "动画效果 NoSuchEffect 不存在！"));
}

// A once-only group stays ended when its own name is played again, and a name that is not in the
// config logs an error and leaves the current group as it was.
TEST_F(ActorAnim, AnEndedGroupIsNotRestartedByItsOwnName) {
    auto &g = rows.Group<ActorAnimGroup_RandomOnce>("Cheer");
    rows.Weighted(g, rows.Anim("Cheer", "cheer"), 1);
    ActorHandle a = Spawn();
    Actor &r = a.GetRef();
    a.PlayAnimGroup("Cheer");
    EXPECT_FALSE(r.IsAnimGroupEnd());
    // 130 frames are about 2.17 s, a little over the 2 s of the cheer clip.
    for (int i = 0; i < 130; ++i)
        Frame();
    EXPECT_TRUE(r.IsAnimGroupEnd()) << "a 2 s clip";
    a.PlayAnimGroup("Cheer");
    EXPECT_TRUE(r.IsAnimGroupEnd());
    a.PlayAnimGroup("Missing");
    EXPECT_TRUE(h.log().contains(engine::LogLevel::Error, "动画组 Id 0 动画组 Missing 不存在！"));
    EXPECT_EQ(r._animGroup, "Cheer");
}

// The single row of each group conflicts with the actor's tag 1, so both filtered lists are empty.
// The once-only group must end rather than wait for a clip, and the looping one must not log at
// each re-pick.
TEST_F(ActorAnim, AGroupWhoseTagsLeaveNothingPlaysNothingAndSaysSoOnce) {
    auto &once = rows.Group<ActorAnimGroup_RandomOnce>("CookOnce");
    rows.Weighted(once, rows.Anim("Cook", "cook", 1), 1);
    auto &random = rows.Group<ActorAnimGroup_Random>("CookLoop");
    random.MinInterval = random.MaxInterval = 0.1f;
    rows.Weighted(random, rows.Anim("Cook2", "cook", 1), 1);
    ActorHandle a = actors.Spawn(glm::vec3(0), glm::quat(1, 0, 0, 0), 1, 2, kProxy, kMesh, 1, &rows.config, nullptr);
    Actor &r = a.GetRef();
    a.PlayAnimGroup("CookOnce");
    EXPECT_TRUE(r.IsAnimGroupEnd()) << "ended at once";
    EXPECT_EQ(r._skinMeshHandle.CurrentClipName(), "");
    a.PlayAnimGroup("CookLoop");
    // 30 frames are 0.5 s, several intervals of 0.1 s, so an error per re-pick would be counted
    // more than once.
    for (int i = 0; i < 30; ++i)
        Frame();
    auto errors = h.log().texts(engine::LogLevel::Error);
    // Counts just the texts that name CookLoop, so whatever is logged for the other group does not
    // matter.
    EXPECT_EQ(std::count_if(errors.begin(), errors.end(),
                            [](const std::string &t) { return t.find("CookLoop") != std::string::npos; }),
              1);
    EXPECT_EQ(r._skinMeshHandle.CurrentClipName(), "");
}

TEST_F(ActorAnim, PlayingNoRowStopsTheClipAndHidesTheEmoji) {
    ActorHandle a = Spawn();
    Actor &r = a.GetRef();
    const cfg::Hearthold::ActorAnim *idle = rows.Anim("Idle", "idle");
    r.PlayAnim(idle, true, true);
    EXPECT_EQ(r._skinMeshHandle.CurrentClipName(), "idle");
    // The pointer is compared with null and nothing else, so the type behind it plays no part.
    r._emojiInfo = reinterpret_cast<const cfg::Hearthold::ActorEmojiInfo *>(idle); // any row: only cleared
    r.PlayAnim(nullptr, false, true);
    EXPECT_EQ(r._skinMeshHandle.CurrentClipName(), "");
    EXPECT_EQ(r._emojiInfo, nullptr);
    EXPECT_EQ(r._currentAnim, nullptr);
}

// A facility table the test can change while an effect is showing. The token it returns is not
// tied to the stored handler, so handlers pile up in the order of subscription and the test calls
// them by hand.
class FakeFacilities final : public ActorFacilityLookup {
public:
    std::map<int, int> levels; // facility -> level
    std::map<int, int> unlock; // facility -> facility named by its unlock condition
    std::vector<std::function<void()>> handlers;
    // Existence is read from `levels` alone; an id found just in `unlock` does not count as a
    // facility.
    bool HasFacility(int id) const override { return levels.count(id) > 0; }
    std::optional<int> UnlockConditionFacilityId(int id) const override {
        auto it = unlock.find(id);
        return it == unlock.end() ? std::nullopt : std::optional<int>(it->second);
    }
    std::optional<int> FacilityLevel(int id) const override {
        auto it = levels.find(id);
        return it == levels.end() ? std::nullopt : std::optional<int>(it->second);
    }
    Nerith::Framework::SubscriptionToken SubscribeFacilityUpgrade(std::function<void()> handler) override {
        handlers.push_back(std::move(handler));
        return {};
    }
};

TEST_F(ActorAnim, TheFacilityEffectShowsTheLevelArtOnceTheActorHasItsFacility) {
    FakeFacilities facilities;
    // Facility 10011 is at level 1, but its unlock condition names 10012 at level 2. The different
    // levels show which of the two the effect follows.
    facilities.levels = {{10011, 1}, {10012, 2}};
    facilities.unlock = {{10011, 10012}};
    actors.SetFacilityLookup(&facilities);
    engine::GameObject *fx = templates["Effects/fx_sparkle"];
    // Added to the template before an effect is enabled, because the actor shows a copy of it.
    auto *art = fx->addComponent<ActorAnimEffectFacility>();
    for (const char *name : {"Lv1", "Lv2", "Lv3"})
        art->UpgradableItemLevelArts.push_back(engine::world().createObject(name, &fx->transform()));
    ActorHandle a = Spawn();
    Actor &r = a.GetRef();
    // The actor has no related facility yet, so the effect can only warn. It is disabled again
    // below so that the next enable sets it up afresh.
    r.EnableAnimEffect("Sparkle");
    EXPECT_TRUE(h.log().contains(engine::LogLevel::Warning,
                                 "ActorAnimEffectFacility 缺少 owner 或 owner._relatedFacilityIdList 配置！"));
    r.DisableAnimEffect("Sparkle");
    a.AddRelatedFacility(10011);
    r.EnableAnimEffect("Sparkle");
    engine::GameObject *copy = r._animEffectDict.at(0).object.get();
    // The checks have to read the copy's own list; the template's art objects are not the ones
    // shown.
    auto *component = copy->getComponent<ActorAnimEffectFacility>();
    std::vector<bool> shown;
    for (auto &o : component->UpgradableItemLevelArts)
        shown.push_back(o->activeSelf());
    EXPECT_EQ(shown, (std::vector<bool>{false, true, false})) << "the named facility is at level 2";
    facilities.levels[10012] = 3;
    ASSERT_FALSE(facilities.handlers.empty());
    // The last handler is the one from the latest enable; older ones stay in the list. Level 3
    // then maps to index 2, the third art.
    facilities.handlers.back()();
    EXPECT_TRUE(component->UpgradableItemLevelArts[2]->activeSelf());
    // Both levels remain, but 10011 no longer names a facility through its condition, and that is
    // enough for the warning.
    facilities.unlock.clear();
    component->UpdateAnimEffect();
    EXPECT_TRUE(h.log().contains(engine::LogLevel::Warning, "未找到 FacilityModel，ID: 10011"));
    // The manager was given the address of a local, so it is cleared before that local goes out of
    // scope.
    actors.SetFacilityLookup(nullptr);
}

TEST_F(ActorAnim, TwoAttachmentsOfOneTemplateUnderOneBoneGoTogether) {
    ActorHandle a = Spawn();
    Actor &r = a.GetRef();
    engine::GameObject *first = r.AttachToBone("Head", "Effects/fx_zzz");
    engine::GameObject *second = r.AttachToBone("Head", "Effects/fx_zzz");
    // "RootStatic" is not a bone of the test mesh: it stands for the actor's own transform.
    engine::GameObject *root = r.AttachToBone("RootStatic", "Effects/fx_zzz");
    ASSERT_TRUE(first && second && root);
    EXPECT_NE(first, second);
    EXPECT_EQ(root->transform().parent(), a.Transform());
    // Detaching goes by bone and address, not by object, so both copies under the head go and the
    // one on the root stays.
    r.DetachFromBone("Head", "Effects/fx_zzz");
    ASSERT_EQ(r._boneAttachPrefabList.size(), 1u);
    EXPECT_EQ(r._boneAttachPrefabList[0].boneName, "RootStatic");
    EXPECT_EQ(r.AttachToBone("Tail", "Effects/fx_zzz"), nullptr);
    EXPECT_TRUE(h.log().contains(engine::LogLevel::Warning, "目标骨骼名称：Tail"));
}

} // namespace
} // namespace actortest
