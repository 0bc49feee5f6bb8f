// A zone's light effects (the rule, the one object shown, the events followed), the build-state switch's
// stop rule and the diamond bubble's two clips.
#include "tests/game/sim/PresentationFixture.h"

#include "game/framework/anim/SimpleAnimation.h"
#include "game/framework/events/EventBus.h"
#include "game/sim/DevZoneLights.h"
#include "game/sim/SimEvents.h"
#include "game/sim/SimTroubleEvents.h"

#include <gtest/gtest.h>

using namespace simtest;

namespace {

using State = DevZoneLightVFXState;
using Status = DevZoneRoomStatus;

// Builds a light control under a zone and reads back which of its objects are on. The tests change
// the model first and then publish, because an event carries the zone and not the state to show.
class ZoneLights : public PresentationTest {
public:
    // The light control on the zone's content with one object per state but DayPowerOutage.
    ArtControlDevZoneLightVFX &Lights(DevZone &zone) {
        auto *holder = engine::world().createObject("Lights", &zone.DevZoneTransform()->transform());
        // Kept inactive while the component and its objects are added; otherwise it would wake
        // with an empty artStates.
        holder->setActive(false);
        auto *lights = holder->addComponent<ArtControlDevZoneLightVFX>();
        for (State s : {State::FullyLit, State::PartiallyLit, State::FullyDark, State::DayNoLight, State::FullyRed}) {
            auto *object = engine::world().createObject(DevZoneLightVFXStateName(s), &holder->transform());
            // Starts dark, so an object found active later was switched on by the control.
            object->setActive(false);
            lights->artStates.getOrAdd(s) = engine::Ref<engine::GameObject>(object);
        }
        // Wakes the control, which picks its first state here. The zone must have its model and
        // the sim its day or night before Lights is called.
        holder->setActive(true);
        return *lights;
    }
    // Looks at each object's own active flag, so a disabled parent does not make the list look
    // empty.
    static std::vector<std::string> Shown(const ArtControlDevZoneLightVFX &lights) {
        std::vector<std::string> out;
        for (const auto &[state, object] : lights.artStates)
            if (object->activeSelf())
                out.push_back(object->name);
        return out;
    }
    // Changes nothing in the model; a caller has to set the trouble beforehand.
    template <class E> static void Publish(DevZoneModel *zone) {
        E e;
        e.DevZoneModel = zone;
        Nerith::Framework::EventBus::Global().Publish(e);
    }
};

// Trouble outranks the light switch: garbage smell with the light off is FullyDark, not
// PartiallyLit. The switch counts in a built room with a tenant; an unbuilt zone with the light
// off is still FullyLit at night. Without a model the status is ignored, so an outage by day gives
// DayNoLight.
TEST_F(ZoneLights, TheRuleReadsTroubleFirstThenDayOrNightTenantAndLightSwitch) {
    struct Case {
        const char *name;
        ZoneLightFacts facts;
        State expected;
    };
    //                                           night  model  status                built  room  tenant off
    const Case cases[] = {
        {"no model at night", {true, false, Status::None, false, false, false, false}, State::FullyLit},
        {"no model by day", {false, false, Status::PowerOutage, false, false, false, false}, State::DayNoLight},
        {"tenant, light on, night", {true, true, Status::None, true, true, true, false}, State::FullyLit},
        {"tenant, light on, day", {false, true, Status::None, true, true, true, false}, State::DayNoLight},
        {"tenant, light off, night", {true, true, Status::None, true, true, true, true}, State::PartiallyLit},
        {"tenant, light off, day", {false, true, Status::None, true, true, true, true}, State::PartiallyLit},
        {"unbuilt at night", {true, true, Status::None, false, true, true, true}, State::FullyLit},
        {"not a room at night", {true, true, Status::None, true, false, true, true}, State::FullyLit},
        {"no tenant by day", {false, true, Status::NoTenant, true, true, false, false}, State::DayNoLight},
        {"outage by day", {false, true, Status::PowerOutage, true, true, true, false}, State::FullyDark},
        {"outage repair at night", {true, true, Status::PowerOutageMaintain, true, true, true, false}, State::FullyDark},
        {"garbage", {true, true, Status::Garbage, true, true, true, false}, State::FullyDark},
        {"garbage cleaning", {false, true, Status::GarbageCleaning, true, true, true, false}, State::FullyDark},
        {"garbage smell", {false, true, Status::GarbageSmell, true, true, true, true}, State::FullyDark},
        {"sick pet", {false, true, Status::PetSick, true, true, true, false}, State::FullyRed},
        {"no-pet protest", {true, true, Status::NoPetProtest, true, true, true, false}, State::FullyRed},
        {"mood protest", {false, true, Status::RoomReqMoodProtest, true, true, true, true}, State::FullyRed},
        {"grade not reached falls through", {true, true, Status::RoomGradeNotReached, true, true, true, true}, State::PartiallyLit},
        {"power not reached falls through", {false, true, Status::PowerNotReached, true, true, true, false}, State::DayNoLight},
    };
    // The rule is a plain function of the facts, so the rows need no zone or scene.
    for (const Case &c : cases)
        EXPECT_EQ(ChooseLightState(c.facts), c.expected) << c.name;
}

TEST_F(ZoneLights, OneObjectShowsAndTheZoneFollowsItsOwnTroublesAndNightfall) {
    DevZone &zone = ZoneObject(5);
    DevZone &other = ZoneObject(6);
    DevZoneModel &m = Zone(5, DevZoneType::SimpleRoom, {ZoneLevel({})}, true);
    DevZoneModel &n = Zone(6, DevZoneType::SimpleRoom, {ZoneLevel({})}, true);
    zone.Init(m);
    other.Init(n);
    // Set before the lights are made, since they choose their state as they wake.
    sim.CurrentDayNightType = DayNightType::Day;
    ArtControlDevZoneLightVFX &lights = Lights(zone);
    EXPECT_EQ(Shown(lights), std::vector<std::string>{"DayNoLight"}) << "shown as it wakes in a built zone";

    // The model has garbage before the other zone's event goes out. If the control took any zone's
    // event as its own, it would read this model and turn dark one line too early.
    m.UpdateDevZoneTroubleType(TroubleType::Garbage);
    Publish<RoomGarbageTroubleEvent>(&n);
    EXPECT_EQ(lights.CurrentState(), State::DayNoLight) << "another zone's garbage";
    Publish<RoomGarbageTroubleEvent>(&m);
    EXPECT_EQ(Shown(lights), std::vector<std::string>{"FullyDark"});

    // No finish event follows, so the lights stay dark until nightfall makes them read the model
    // again.
    m.UpdateDevZoneTroubleType(TroubleType::NoTrouble);
    sim.CurrentDayNightType = DayNightType::Night;
    SimTimeDayNightEvent night;
    night.DayNightType = 1;
    Nerith::Framework::EventBus::Global().Publish(night);
    EXPECT_EQ(Shown(lights), std::vector<std::string>{"FullyLit"}) << "night falls on a room without a tenant";

    // The same state again leaves the objects alone; a state without an object shows none.
    lights.artStates.find(State::FullyLit)->get()->setActive(false);
    // Its object was switched off behind the control's back; if setting the same state did the
    // work over, the object would come back on.
    lights.SetCurrentState(State::FullyLit);
    EXPECT_TRUE(Shown(lights).empty());
    // FullyRed puts an object on show first, so the empty list after DayPowerOutage proves that
    // the old one was hidden and not merely that none was added.
    lights.SetCurrentState(State::FullyRed);
    lights.SetCurrentState(State::DayPowerOutage);
    EXPECT_TRUE(Shown(lights).empty());
    EXPECT_EQ(lights.CurrentState(), State::DayPowerOutage);

    // Disabled, it hears nothing; scene preparation hides all and keeps the state.
    lights.gameObject().setActive(false);
    // Enabled, the control would answer this event with FullyDark.
    m.UpdateDevZoneTroubleType(TroubleType::PowerOutage);
    Publish<DevZoneTroubleEvent>(&m);
    EXPECT_EQ(lights.CurrentState(), State::DayPowerOutage);
    // FullyLit has an object of its own, so the empty list below cannot be put down to a state
    // without one.
    lights.SetState(State::FullyLit);
    lights.OnSimSceneBuildProcessor();
    EXPECT_TRUE(Shown(lights).empty());
    EXPECT_EQ(lights.CurrentState(), State::FullyLit);
}

// Set walks the list in order, changes each object that differs and leaves at the first that
// already agrees. It therefore relies on the listed objects sharing one state; a mixed list is
// changed in part.
TEST_F(ZoneLights, TheBuildStateSwitchStopsAtTheFirstObjectAlreadyInTheAskedState) {
    auto *go = engine::world().createObject("Switch");
    auto *control = go->addComponent<GamePlayControlEnableWhenBuilt>();
    auto object = [&](const char *name, bool active) {
        auto *o = engine::world().createObject(name, &go->transform());
        o->setActive(active);
        return engine::Ref<engine::GameObject>(o);
    };
    auto first = object("first", true), second = object("second", false);
    // The empty entry comes first to show that it is passed over: the last Set(true) still reaches
    // both objects behind it.
    control->EnableWhenBuiltObjList = {engine::Ref<engine::GameObject>(), first, second};
    control->Set(true);
    EXPECT_FALSE(second->activeSelf()) << "stopped at the first, already active";
    // The first object is switched off; the second is already off and ends the walk.
    control->Set(false);
    EXPECT_FALSE(first->activeSelf());
    EXPECT_FALSE(second->activeSelf());
    // Both objects are off now, so nothing stops the walk and both come on.
    control->Set(true);
    EXPECT_TRUE(first->activeSelf());
    EXPECT_TRUE(second->activeSelf());
}

TEST_F(ZoneLights, TheDiamondBubblePlaysItsIntroOnceThenItsLoopUnlessDisabledBefore) {
    // A clip needs a length and something to move, here x rising in a straight line over the whole
    // length.
    auto clip = [](float length) {
        auto c = std::make_unique<engine::AnimationClip>();
        c->length = length;
        c->curves.push_back({"", "Transform", "localPosition.x", engine::Curve::linear(0, 0, length, length)});
        return c;
    };
    // The intro lasts 89/60, about 1.48 s, and the loop 1 s. These locals own the clips while the
    // animation holds bare pointers, so they have to live until the last step.
    auto intro = clip(89.0f / 60), loop = clip(1);
    auto *go = engine::world().createObject("DiamondBubble");
    // Inactive until the clips are listed and the bubble component is added, so that enabling it
    // is what starts the intro.
    go->setActive(false);
    auto *anim = go->addComponent<Nerith::Framework::SimpleAnimation>();
    for (auto [name, c] : {std::pair{"Bubble", intro.get()}, std::pair{"Bubble2", loop.get()}}) {
        Nerith::Framework::AnimationClipInfo info;
        info.PlayName = name;
        info.Clip = c;
        anim->Clips.push_back(info);
    }
    go->addComponent<DiamondBubbleAnim>();
    // An empty name stands for no current clip.
    auto Playing = [&] { return anim->CurrentClip ? anim->CurrentClip->PlayName : std::string(); };

    go->setActive(true);
    EXPECT_EQ(Playing(), "Bubble");
    h.stepFor(1.0);
    // One second in, the intro has about 0.48 s left and the change to the loop is still pending.
    go->setActive(false);
    h.stepFor(1.0);
    // Enabling again starts the intro from its beginning. A change left over from the first run
    // would have come due by now and put Bubble2 on.
    go->setActive(true);
    h.stepFor(1.0);
    EXPECT_EQ(Playing(), "Bubble") << "the early disable dropped the pending loop";
    // 1.6 s after the second enable, past the 1.48 s of the intro.
    h.stepFor(0.6);
    EXPECT_EQ(Playing(), "Bubble2");
    EXPECT_EQ(anim->CurrentWrapMode, Nerith::Framework::SimpleAnimation::WrapMode::Loop);
    // Three lengths of the loop clip: it goes on and does not fall back to the intro.
    h.stepFor(3.0);
    EXPECT_EQ(Playing(), "Bubble2");
}

} // namespace
