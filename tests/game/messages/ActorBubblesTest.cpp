/*
 * Drives the actor bubble manager frame by frame over fake actors, scripted random rolls and a
 * small UI, and checks which bubble wins, how long it runs and what a tenant asks for. A test sets
 * fields of the fake, then requests a bubble directly or lets a demand timer run out, and advances
 * time with Run. Results are read from the model of each actor, the log of covered emojis and the
 * error log. All actors share the same two queues of rolls, so a test must queue its values in the
 * order in which the manager draws them.
 */
#include "cfg/rows/ActorTextBubbleInfo.h"
#include "cfg/rows/ActorTextRandomWeight.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/testing/Harness.h"
#include "engine/ui/Canvas.h"
#include "game/messages/ActorBubbleManager.h"
#include "game/ui/framework/UIConfig.h"
#include "game/ui/framework/UIManager.h"
#include "game/ui/framework/UIPreloadManager.h"

#include <gtest/gtest.h>

#include <deque>
#include <set>

namespace {

using namespace AppLogic;
using Trigger = ActorBubbleTriggerType;
using Info = cfg::Hearthold::ActorTextBubbleInfo;
using Weight = cfg::Hearthold::ActorTextRandomWeight;
using Category = cfg::Hearthold::FacilityCategory;

std::shared_ptr<Weight> Entry(const std::string &idt, const std::string &image, int weight) {
    auto w = std::make_shared<Weight>();
    w->Idt = idt;
    w->Image = image;
    w->Weight = weight;
    return w;
}

// Actors by slot, with scripted rolls; the tutorial, pets and tables as the test sets them.
struct FakeActors final : ActorBubbleNeighbours {
    std::map<int, int> versions; // slot -> live version
    std::map<int, engine::GameObject *> objects;
    std::map<int, Tenant> tenants;
    std::map<int, RunningNode> nodes;
    std::set<int> spawning;
    std::vector<std::string> covers;
    bool guideRunning = false, demandGuideDone = true, petUnlock = false;
    // Each row is owned through a pointer because models keep the bare address of the row they
    // show. Defining the same id again destroys the old row, so do that only when no model still
    // uses it.
    std::map<std::string, std::unique_ptr<Info>> rows;
    std::map<Category, std::vector<std::shared_ptr<Weight>>> facilityTexts;
    std::map<TenantDemandType, int> weights{
        {TenantDemandType::Room, 1}, {TenantDemandType::Service, 1}, {TenantDemandType::Pet, 1}};
    // Rolls are taken from the front. Once a queue is empty the lower bound is returned, so a draw
    // that a test does not script still has a fixed result.
    std::deque<int> ints;
    std::deque<float> floats;
    int intRolls = 0, floatRolls = 0;

    // Calling this again for a slot with another version keeps the scene object but makes handles
    // of the earlier version stale.
    ActorHandle Spawn(int slot, int version = 1) {
        versions[slot] = version;
        // The index operator adds a null entry for a new slot. It is filled at once, which
        // SceneTransform depends on, because it dereferences whatever entry it finds.
        if (!objects[slot])
            objects[slot] = engine::world().createObject("Actor" + std::to_string(slot));
        return {slot, version};
    }
    // The row gets a single text of weight 1, so its draw has one possible outcome. By default it
    // plays once and has no follow-up.
    Info &Row(const std::string &id, float showTime, int playTimes = 1, int interval = 0,
              std::optional<std::string> next = std::nullopt) {
        auto r = std::make_unique<Info>();
        r->Id = id;
        r->ShowTime = showTime;
        r->PlayTimes = playTimes;
        r->PlayTimesInterval = interval;
        r->NextBubbleId = std::move(next);
        r->TextList = {Entry(id + "_1", "Bubble_Plain", 1)};
        return *(rows[id] = std::move(r));
    }

    // A handle is live only while its version is the current one of its slot: with slot 1 at
    // version 2, the handle {1, 1} is stale.
    bool IsValid(ActorHandle h) const override {
        auto it = versions.find(h.Index());
        return it != versions.end() && it->second == h.Version();
    }
    // Like the other lookups below, this goes by the slot alone, so a stale handle would get the
    // data of the slot's new occupant. IsValid is the one place that compares versions.
    engine::Transform *SceneTransform(ActorHandle h) const override {
        auto it = objects.find(h.Index());
        return it == objects.end() ? nullptr : &it->second->transform();
    }
    bool IsTenantSpawning(ActorHandle h) const override { return spawning.count(h.Index()) > 0; }
    // An actor without an entry counts as Other, a state in which a tenant may voice a demand, so
    // only tests about movement need to fill nodes.
    RunningNode CurrentNode(ActorHandle h) const override {
        auto it = nodes.find(h.Index());
        return it == nodes.end() ? RunningNode::Other : it->second;
    }
    std::optional<Tenant> TenantOf(ActorHandle h) const override {
        auto it = tenants.find(h.Index());
        return it == tenants.end() ? std::nullopt : std::optional(it->second);
    }
    // One log for all actors in call order, so a test can also check which actor was covered or
    // uncovered first.
    void SetCoveredEmoji(ActorHandle h, bool c) override {
        covers.push_back(std::to_string(h.Index()) + (c ? " covered" : " uncovered"));
    }
    bool IsGuideRunning() const override { return guideRunning; }
    // Every guide except the demand guide counts as completed, so a test can hold back just the
    // demands.
    bool IsGuideCompleted(const std::string &id) const override {
        return id == ActorBubbleManager::TenantDemandGuide ? demandGuideDone : true;
    }
    bool IsPetUnlock() const override { return petUnlock; }
    const Info *FindBubble(const std::string &id) const override {
        auto it = rows.find(id);
        return it == rows.end() ? nullptr : it->second.get();
    }
    AppLogic::DemandTexts FacilityDemandTexts(Category c) const override {
        auto it = facilityTexts.find(c);
        return it == facilityTexts.end() ? AppLogic::DemandTexts() : AppLogic::DemandTexts(it->second);
    }
    TenantDemandCandidate DemandWeights(TenantDemandType t) const override { return {t, weights.at(t)}; }
    // Two ids have templates and the rest come back unchanged, so a test can read the chosen id
    // from the bubble. The first template names {1} before {0}, which shows that arguments are
    // filled in by number and not by position.
    std::string Text(const std::string &idt) const override {
        if (idt == "Need_Bubble_General_06")
            return "needs {1} at {0}";
        if (idt == "Room_NoBed")
            return "no {0} here";
        return idt;
    }
    // A scripted value is returned as it is, without a check against the bounds, so the test must
    // queue values that lie in the range the manager asks for.
    int RandomInt(int min, int) override {
        ++intRolls;
        if (ints.empty())
            return min;
        int v = ints.front();
        ints.pop_front();
        return v;
    }
    float RandomFloat(float min, float) override {
        ++floatRolls;
        if (floats.empty())
            return min;
        float v = floats.front();
        floats.pop_front();
        return v;
    }
};

// Stands for a preload that holds no pages: both lookups hand back null.
struct NoPages final : Nerith::LightWeightUI::IUIPreloadTool {
    bool TryGetPage(Nerith::LightWeightUI::UIPageId, Nerith::LightWeightUI::UIPage *&p) override {
        p = nullptr;
        return false;
    }
    Nerith::LightWeightUI::UIPage *HandlePreloadNotFinish(Nerith::LightWeightUI::UIPageId) override { return nullptr; }
};

// The manager and the UI config are reached through static instances and hooks that point into
// this fixture, so they are set up before first use and cleared in the destructor. The actors are
// declared before the bubbles and so outlive the manager that points to them.
class ActorBubbles : public testing::Test {
public:
    ActorBubbles() {
        // Strongest first: the place in the list is the rank, so a tutorial bubble has rank 0 and
        // an animation bubble rank 3, and the lower rank wins.
        config.BubbleTriggerTypeOrderList = {Trigger::TutorialTrigger, Trigger::KeyStatusTrigger,
                                             Trigger::DemandTrigger, Trigger::AnimationTrigger};
        config.DemandBubbleIntervalMin = 20;
        config.DemandBubbleIntervalMax = 40;
        config.DemandBubbleShowTime = 4;
        // The config has to be installed before bubbles.Init() below, because Init builds the rank
        // table from its order list.
        ActorBubbleConfig::SetInstanceForTests(&config);
        uiConfig.LayerSetting = {{"Normal", 100, true}};
        Nerith::LightWeightUI::UIConfig::SetInstanceForTests(&uiConfig);
        auto *root = engine::world().createUiObject("UIRoot")->addComponent<engine::Canvas>();
        auto *world = engine::world().createUiObject("WorldUIRoot")->addComponent<engine::Canvas>();
        auto *bubbleRoot = engine::world().createUiObject("WorldUICanvas");
        bubbleCanvas = engine::world().createUiObject("Canvas_TextBubble", &bubbleRoot->transform());
        ui = std::make_unique<Nerith::LightWeightUI::UIManager>();
        ui->Init(root, world, nullptr, &pages);
        tmpl.name = "WorldUI_ActorTextBubble";
        // Called when a new view has to be made and not when a pooled one is opened again, so
        // viewsMade tells reuse from creation.
        Nerith::LightWeightUI::UITemplateInstantiator() = [this](engine::Object &, engine::Transform *parent) {
            ++viewsMade;
            auto *go = engine::world().createUiObject("ActorTextBubble", parent);
            go->addComponent<ActorTextBubble>();
            return go;
        };
        // Any asset name other than the template's gets an empty reference, so only the bubble
        // view can be loaded.
        Nerith::LightWeightUI::GameAssetsLoader::AssetLookup() = [this](const std::string &a) {
            return a == tmpl.name ? engine::Ref<engine::Object>(&tmpl) : engine::Ref<engine::Object>();
        };
        bubbles.SetNeighbours(&actors);
        bubbles.Init();
    }
    // The hooks capture this, and the two static instances point at members, so none of them may
    // stay set after the fixture is gone. The UI manager is destroyed while its config is still
    // installed.
    ~ActorBubbles() override {
        Nerith::LightWeightUI::UITemplateInstantiator() = nullptr;
        Nerith::LightWeightUI::GameAssetsLoader::AssetLookup() = nullptr;
        ui.reset();
        Nerith::LightWeightUI::UIConfig::SetInstanceForTests(nullptr);
        ActorBubbleConfig::SetInstanceForTests(nullptr);
    }
    // Frames of dt scaled seconds; the real clock runs along unless paused.
    void Run(float seconds, float dt = 0.05f, bool paused = false) {
        // The small allowance absorbs the rounding error of the summed steps. Run(0.05f) is
        // exactly one frame, and without the allowance a sum that falls slightly short would add a
        // frame to a longer run.
        for (float t = 0; t < seconds - 1e-4f; t += dt) {
            h.step(); // the page manager's open and close flows
            realTime += dt;
            // When paused, scaled time stands still while the real clock has moved on by dt, which
            // separates timers that run on scaled time from those on real time.
            bubbles.Tick(paused ? 0 : dt, realTime);
        }
    }
    // Requires that the actor has a model, since the pointer is dereferenced unchecked. Tests that
    // expect no model use ModelOf instead.
    ActorBubbleModel &M(ActorHandle h) { return *bubbles.ModelOf(h); }
    // Shows a bubble without a table row: the text and the icon are passed in directly, so no text
    // is drawn at random.
    void Text(ActorHandle h, Trigger type, const std::string &text, float showTime = 3) {
        bubbles.TryShowActorBubble(h, nullptr, showTime, type, 1, text, "icon.png");
    }
    // Meets the conditions a tenant needs before it may speak. A test then clears a met flag to
    // give it something to ask for, or one of these three to silence it.
    ActorBubbleNeighbours::Tenant Signed() {
        ActorBubbleNeighbours::Tenant t;
        t.IsSigned = t.HasDevZone = t.InRoomFocusBox = true;
        return t;
    }
    int Errors() { return h.log().count(engine::LogLevel::Error); }
    // A signed tenant in its room whose demand check is due at the next frame.
    ActorHandle Tenant(int slot, ActorBubbleNeighbours::Tenant t) {
        ActorHandle a = actors.Spawn(slot);
        actors.tenants[slot] = std::move(t);
        // A new model draws twice, the interval and then its spread, and the timer is their sum:
        // 0.01 + 0 is used up by a single frame of 0.05 s.
        actors.floats.push_back(0.01f);
        actors.floats.push_back(0);
        bubbles.AddBubbleModel(a);
        return a;
    }

    engine::Harness h;
    ActorBubbleConfig config;
    Nerith::LightWeightUI::UIConfig uiConfig;
    NoPages pages;
    engine::Object tmpl;
    int viewsMade = 0;
    engine::GameObject *bubbleCanvas = nullptr;
    std::unique_ptr<Nerith::LightWeightUI::UIManager> ui;
    FakeActors actors;
    ActorBubbleManager bubbles;
    double realTime = 100;
};

TEST_F(ActorBubbles, AStrongerOrTheSameSourceReplacesABubbleAndAWeakerOneDoesNot) {
    struct Case {
        Trigger showing, request;
        bool replaced;
    };
    const Case cases[] = {
        {Trigger::AnimationTrigger, Trigger::DemandTrigger, true},
        {Trigger::DemandTrigger, Trigger::AnimationTrigger, false},
        {Trigger::DemandTrigger, Trigger::DemandTrigger, true},
        {Trigger::TutorialTrigger, Trigger::KeyStatusTrigger, false},
        {Trigger::KeyStatusTrigger, Trigger::TutorialTrigger, true},
    };
    int slot = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(EnumName(c.showing)) + " then " + EnumName(c.request));
        // Each case takes a new slot, so no bubble from the case before can influence it.
        ActorHandle a = actors.Spawn(++slot);
        Text(a, c.showing, "old");
        Text(a, c.request, "new");
        EXPECT_EQ(M(a).Text, c.replaced ? "new" : "old");
        EXPECT_EQ(M(a).CurrentTriggerType, c.replaced ? c.request : c.showing);
        ASSERT_NE(M(a).BubbleUi.get(), nullptr);
        EXPECT_EQ(M(a).BubbleUi->ShownText, M(a).Text);
        EXPECT_EQ(&M(a).BubbleUi->transform().parent()->gameObject(), bubbleCanvas);
    }
    EXPECT_EQ(Errors(), 0);
}

TEST_F(ActorBubbles, AnOrderListWithAGapOrADoubleIsAContentErrorAndAMissingTypeRanksLast) {
    config.BubbleTriggerTypeOrderList = {Trigger::DemandTrigger, Trigger::TutorialTrigger, Trigger::DemandTrigger,
                                         Trigger::KeyStatusTrigger};
    // The fixture has already run Init with a complete list. Running it again rebuilds the ranks
    // from the changed list, and the two errors below come from this run alone.
    bubbles.Init();
    EXPECT_EQ(h.log().texts(engine::LogLevel::Error),
              (std::vector<std::string>{
                  "ActorBubbleConfig: the trigger type DemandTrigger is listed twice; its first place counts",
                  "ActorBubbleConfig: the trigger type AnimationTrigger is missing from the order list; it ranks below "
                  "all"}));
    EXPECT_EQ(bubbles.BubbleTriggerTypeOrderDic().at(Trigger::DemandTrigger), 0);
    EXPECT_TRUE(bubbles.IsTriggerTyperPriorityHigher(Trigger::DemandTrigger, Trigger::TutorialTrigger));
    EXPECT_TRUE(bubbles.IsTriggerTyperPriorityHigher(Trigger::KeyStatusTrigger, Trigger::AnimationTrigger));
    EXPECT_FALSE(bubbles.IsTriggerTyperPriorityHigher(Trigger::AnimationTrigger, Trigger::KeyStatusTrigger));
    // Despite the name, equal rank also gives true. That is what lets a source replace its own
    // bubble.
    EXPECT_TRUE(bubbles.IsTriggerTyperPriorityHigher(Trigger::AnimationTrigger, Trigger::AnimationTrigger));
}

TEST_F(ActorBubbles, WhileAGuideRunsOnlyTutorialBubblesStartAndAShowingOneRunsOn) {
    ActorHandle a = actors.Spawn(1), b = actors.Spawn(2), c = actors.Spawn(3);
    Text(a, Trigger::AnimationTrigger, "before", 1);
    actors.guideRunning = true;
    Text(b, Trigger::KeyStatusTrigger, "refused");
    Text(c, Trigger::TutorialTrigger, "guide");
    // A refused request does not even create a model for the actor.
    EXPECT_EQ(bubbles.ModelOf(b), nullptr);
    EXPECT_TRUE(M(c).IsBubbling);
    // The first bubble needs 1 s of showing and 0.2 s of closing, so it is over within 1.3 s,
    // while the tutorial bubble with its 3 s is still up and has no "uncovered" entry.
    Run(1.3f);
    EXPECT_FALSE(M(a).IsBubbling); // timed out as usual
    EXPECT_EQ(actors.covers, (std::vector<std::string>{"1 covered", "3 covered", "1 uncovered"}));
}

TEST_F(ActorBubbles, ARowShowsItsPlayTimesWithTheViewClosedBetweenPlays) {
    ActorHandle a = actors.Spawn(1);
    Info &row = actors.Row("Repeat", 1, 3, 2);
    bubbles.TryShowActorBubble(a, &row, row.ShowTime, Trigger::KeyStatusTrigger, 1, {}, {});
    std::vector<double> opens, closes;
    bool wasOpen = true;
    // The first play opens within the call above, before any frame has run, so it is recorded by
    // hand and wasOpen starts as true.
    opens.push_back(realTime);
    // The limit of 240 frames is 12 s. The plays should take 3 * 1.2 + 2 * 2 = 7.6 s, so a bubble
    // that never ends fails the checks below instead of hanging the test.
    for (int i = 0; i < 240 && M(a).IsBubbling; ++i) {
        Run(0.05f);
        const bool open = M(a).BubbleUi.get() != nullptr;
        if (open && !wasOpen)
            opens.push_back(realTime);
        if (!open && wasOpen)
            closes.push_back(realTime);
        wasOpen = open;
    }
    ASSERT_EQ(opens.size(), 3u);
    ASSERT_EQ(closes.size(), 3u);
    // Openings and closings are noticed only once per frame of 0.05 s, so the tolerance is a
    // little more than one frame.
    for (int i = 0; i < 2; ++i)
        EXPECT_NEAR(opens[i + 1] - closes[i], 2, 0.06) << i; // closed 2 s between plays
    for (int i = 0; i < 3; ++i)
        EXPECT_NEAR(closes[i] - opens[i], 1.2, 0.06) << i; // shown, then 0.2 s closing
    EXPECT_FALSE(M(a).IsBubbling);
    EXPECT_EQ(viewsMade, 1); // the pooled view is reused
}

TEST_F(ActorBubbles, AFollowUpComesAfterATenthOfARealSecondUnlessAStrongerBubbleTookOver) {
    ActorHandle a = actors.Spawn(1), b = actors.Spawn(2);
    Info &first = actors.Row("First", 0.5f, 1, 0, "Second");
    actors.Row("Second", 2);
    bubbles.TryShowActorBubble(a, &first, first.ShowTime, Trigger::KeyStatusTrigger, 2, {}, {});
    bubbles.TryShowActorBubble(b, &first, first.ShowTime, Trigger::KeyStatusTrigger, 2, {}, {});
    // Steps of 0.125 have an exact binary form, so the sums carry no rounding error and the frame
    // in which the bubble ends is certain.
    Run(0.625f, 0.125f); // shown 0.5 s, then closing: ended in the fifth frame
    EXPECT_FALSE(M(a).IsBubbling);
    EXPECT_FALSE(M(b).IsBubbling);
    // Takes the second actor while its follow-up is still pending. The first actor is left alone,
    // so the two show both outcomes of the same wait.
    Text(b, Trigger::TutorialTrigger, "stronger", 5);
    Run(0.125f, 0.125f, true); // paused, but the real clock runs: not yet a tenth of a second
    Run(0.125f, 0.125f, true);
    // No scaled time has passed since the bubble ended, so the follow-up must be waiting on the
    // real clock.
    ASSERT_TRUE(M(a).IsBubbling);
    EXPECT_EQ(M(a).Info, actors.rows["Second"].get());
    // The follow-up takes over the trigger type of the bubble before it, so it competes at the
    // same rank: too weak against the tutorial bubble of the second actor.
    EXPECT_EQ(M(a).CurrentTriggerType, Trigger::KeyStatusTrigger);
    EXPECT_EQ(M(a).Scale, 1);
    EXPECT_EQ(M(b).Text, "stronger"); // the follow-up was refused

    Info &broken = actors.Row("Broken", 0.5f, 1, 0, "Missing");
    // The missing id is looked up only when the follow-up is due, after 0.5 s shown, 0.2 s closing
    // and 0.1 s waiting. That makes 0.8 s, which the run of 0.9 s covers.
    bubbles.TryShowActorBubble(a, &broken, broken.ShowTime, Trigger::KeyStatusTrigger, 1, {}, {});
    Run(0.9f);
    EXPECT_EQ(h.log().texts(engine::LogLevel::Error), std::vector<std::string>{"文字气泡ID不存在: Missing"});
    EXPECT_FALSE(M(a).IsBubbling);
}

TEST_F(ActorBubbles, AnUnknownRowIdIsLoggedAndShowsNothing) {
    ActorHandle a = actors.Spawn(1);
    bubbles.TryShowActorBubble(a, "Nope", 3, Trigger::KeyStatusTrigger, 1);
    EXPECT_EQ(h.log().texts(engine::LogLevel::Error), std::vector<std::string>{"文字气泡ID不存在: Nope"});
    // The row is looked up before a model is made, so a wrong id leaves no trace on the actor.
    EXPECT_EQ(bubbles.ModelOf(a), nullptr);
    actors.Row("Known", 3);
    bubbles.TryShowActorBubble(a, "Known", 3, Trigger::KeyStatusTrigger, 1);
    EXPECT_TRUE(M(a).IsUsingInfo);
}

TEST_F(ActorBubbles, StaleHandlesDoNothingAndTheirModelsGoAtTheNextFrame) {
    ActorHandle a = actors.Spawn(1);
    actors.floats = {25, -1.5f};
    bubbles.AddBubbleModel(a);
    EXPECT_FLOAT_EQ(M(a).TenantDemandTimeCount, 23.5f); // the interval spread by up to two seconds
    // Adding an actor that already has a model must not make a second one.
    bubbles.AddBubbleModel(a);
    EXPECT_EQ(bubbles.ActorBubbleModels().size(), 1u);
    Text(a, Trigger::KeyStatusTrigger, "hi");
    actors.versions[1] = 2; // the slot was reused
    // These three calls check the handle first and return. The model stays findable with its old
    // text until the next Tick sweeps it out.
    Text(a, Trigger::TutorialTrigger, "ignored");
    bubbles.TryCloseActorBubble(a);
    bubbles.RemoveBubbleModel(a);
    EXPECT_EQ(M(a).Text, "hi");
    Run(0.05f);
    EXPECT_EQ(bubbles.ModelOf(a), nullptr);
    EXPECT_TRUE(bubbles.ActorBubbleModels().empty());

    // A live actor leaving closes its bubble first.
    ActorHandle b = actors.Spawn(2);
    Text(b, Trigger::KeyStatusTrigger, "bye");
    // Removal has to go through closing the bubble, because closing is what uncovers the emoji;
    // dropping only the model would leave it covered.
    bubbles.RemoveBubbleModel(b);
    EXPECT_EQ(bubbles.ModelOf(b), nullptr);
    EXPECT_EQ(actors.covers.back(), "2 uncovered");
}

TEST_F(ActorBubbles, EnteringTheHomeClosesEveryBubbleAndDemandTimersRunOn) {
    ActorHandle a = actors.Spawn(1), b = actors.Spawn(2);
    // Two rolls for each model, in the order in which the models are made, so both timers start at
    // 30 + 0.
    actors.floats = {30, 0, 30, 0};
    actors.tenants[1] = Signed();
    Text(a, Trigger::AnimationTrigger, "a");
    Text(b, Trigger::DemandTrigger, "b");
    bubbles.CloseAllBubbles();
    EXPECT_FALSE(M(a).IsBubbling || M(b).IsBubbling);
    // The view is gone before any frame has run, so this way of closing skips the 0.2 s that a
    // bubble normally takes.
    EXPECT_EQ(M(a).BubbleUi.get(), nullptr);
    Run(1);
    // 30 - 1 = 29: the timer of a tenant keeps counting after its bubble was closed from outside.
    EXPECT_NEAR(M(a).TenantDemandTimeCount, 29, 1e-3);
    EXPECT_FLOAT_EQ(M(b).TenantDemandTimeCount, 30); // not a tenant
}

TEST_F(ActorBubbles, TheTextDrawGivesEachEntryItsWeight) {
    const std::vector<std::shared_ptr<Weight>> list = {Entry("a", "", 2), Entry("zero", "", 0), Entry("b", "", 1)};
    // The weights 2, 0 and 1 add up to 3. Rolls 0 and 1 fall into the share of "a", [0, 2), and
    // roll 2 into that of "b", [2, 3). The entry with weight 0 has an empty share and cannot be
    // drawn.
    const std::pair<int, const char *> draws[] = {{0, "a"}, {1, "a"}, {2, "b"}};
    for (auto [r, idt] : draws) {
        actors.ints = {r};
        ASSERT_NE(bubbles.GetRandomTextInfo(list), nullptr);
        // The call above used up the roll, so it is queued again for the second draw.
        actors.ints = {r};
        EXPECT_EQ(bubbles.GetRandomTextInfo(list)->Idt, idt) << r;
    }
    EXPECT_EQ(bubbles.GetRandomTextInfo(AppLogic::DemandTexts()), nullptr);
    // A list whose weights add up to 0 is treated like an empty one: null comes back and an error
    // is logged, which makes two in all.
    EXPECT_EQ(bubbles.GetRandomTextInfo({Entry("none", "", 0)}), nullptr);
    EXPECT_EQ(Errors(), 2);
}

TEST_F(ActorBubbles, DemandsRoomsAreWalkedRoundAndEachBubbleSaysWhatIsMissing) {
    auto t = Signed();
    t.AllRoomMet = false;
    // The first room is met and must be skipped. The walk goes over the two unmet ones and then
    // starts again: Bed_Lv3, Bed_Lv4, Bed_Lv3.
    t.Rooms = {{true, Category::Bed, "Bed_Lv1"}, {false, Category::Bed, "Bed_Lv3"}, {false, Category::Bed, "Bed_Lv4"}};
    actors.facilityTexts[Category::Bed] = {Entry("Room_NoBed", "Bubble_NoBed", 1)};
    ActorHandle a = Tenant(1, t);
    std::vector<std::string> said;
    for (int i = 0; i < 3; ++i) {
        // Each demand check draws one new interval, and 0.01 makes the next check due in the
        // following frame. The new bubble can replace the one still showing because both are
        // demands.
        actors.floats.push_back(0.01f); // the next check
        Run(0.05f);
        said.push_back(M(a).Text);
        EXPECT_EQ(M(a).EmojiPath, "Bubble_NoBed");
        EXPECT_EQ(M(a).CurrentTriggerType, Trigger::DemandTrigger);
        // The show time comes from DemandBubbleShowTime in the config and not from a table row.
        EXPECT_EQ(M(a).ShowTime, 4 - 0.0f);
    }
    EXPECT_EQ(said, (std::vector<std::string>{"no <color=#F5571F>Bed_Lv3</color> here",
                                              "no <color=#F5571F>Bed_Lv4</color> here",
                                              "no <color=#F5571F>Bed_Lv3</color> here"}));
}

TEST_F(ActorBubbles, DemandsServiceAndPetDemandsAndTheCandidateDrawByWeight) {
    auto t = Signed();
    t.AllServiceMet = false;
    t.Services = {{false, 3, "DevZone_Gym"}};
    actors.petUnlock = true;
    // Rooms are all met and so not a candidate, which leaves the service with weight 2 and the pet
    // with weight 1, a total of 3.
    actors.weights[TenantDemandType::Service] = 2;
    ActorHandle a = Tenant(1, t);
    actors.ints = {1}; // in the service's share [0, 2)
    Run(0.05f);
    // The floor number 3 fills {0} and the zone name fills {1}, each wrapped in the colour tag;
    // the template prints {1} first.
    EXPECT_EQ(M(a).Text, "needs <color=#F5571F>DevZone_Gym</color> at <color=#F5571F>3</color>");
    EXPECT_EQ(M(a).EmojiPath, "表情2.png");
    // Roll 2 lies in [2, 3), the last third of the total. The timer is then set by hand so that
    // the next frame checks again.
    actors.ints = {2}; // the pet's share
    M(a).TenantDemandTimeCount = 0.01f;
    Run(0.05f);
    EXPECT_EQ(M(a).Text, "Need_Bubble_General_07");
}

TEST_F(ActorBubbles, DemandsSilencedTenantsRedrawTheirTimersAndATenantWithNothingToAskDoesNotStopTheScan) {
    auto outage = Signed();
    outage.AllRoomMet = false;
    // This tenant has an unmet room, so it would speak if its room status did not silence it.
    outage.RoomStatus = 6;
    auto content = Signed(); // everything met, pets locked
    auto asking = Signed();
    asking.AllServiceMet = false;
    asking.Services = {{false, 1, "DevZone_Gym"}};
    ActorHandle a = Tenant(1, outage), b = Tenant(2, content), c = Tenant(3, asking);
    // The checks run in slot order and each takes one roll, even when the tenant ends up saying
    // nothing. So 33, 34 and 35 land on a, b and c, and a silent tenant is not checked again in
    // every frame.
    actors.floats.insert(actors.floats.end(), {33, 34, 35});
    Run(0.05f);
    EXPECT_FALSE(M(a).IsBubbling);
    EXPECT_FALSE(M(b).IsBubbling);
    EXPECT_TRUE(M(c).IsBubbling);
    EXPECT_FLOAT_EQ(M(a).TenantDemandTimeCount, 33);
    EXPECT_FLOAT_EQ(M(b).TenantDemandTimeCount, 34);
    EXPECT_FLOAT_EQ(M(c).TenantDemandTimeCount, 35);

    // Before the demand guide is done nothing counts down.
    actors.demandGuideDone = false;
    Run(1);
    // A whole second has passed and the timer still holds 33, so the guide check comes before the
    // countdown and not just before the bubble.
    EXPECT_FLOAT_EQ(M(a).TenantDemandTimeCount, 33);
}

TEST_F(ActorBubbles, DemandsATenantOutOfItsRoomMovingOrArrivingSaysNothing) {
    using Node = ActorBubbleNeighbours::RunningNode;
    auto t = Signed();
    t.AllServiceMet = false;
    t.Services = {{false, 1, "DevZone_Gym"}};
    // The copies differ from the asking tenant in one flag each, and the last three actors in one
    // piece of state each, so every silence has a single cause.
    auto outside = t;
    outside.InRoomFocusBox = false;
    auto homeless = t;
    homeless.HasDevZone = false;
    ActorHandle a = Tenant(1, outside), b = Tenant(2, homeless), c = Tenant(3, t), d = Tenant(4, t), e = Tenant(5, t);
    actors.nodes[3] = Node::MovePoint;
    actors.nodes[4] = Node::None;
    actors.spawning.insert(5);
    // All five timers are due in this frame, so it is the state of the tenants, and not the
    // countdown, that keeps them quiet.
    Run(0.05f);
    for (ActorHandle x : {a, b, c, d, e})
        EXPECT_FALSE(M(x).IsBubbling) << x.Index();
}

} // namespace
