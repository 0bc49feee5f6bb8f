// The scheduled prop: a daily clip at its time (once, also after being switched off and on), a clip every n
// minutes of the hour, a replay of the current clip switching only its items, and an interval below a minute.
#include "game/actor/ambience/AmbienceHost.h"
#include "game/actor/ambience/ScheduleProp.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/testing/Harness.h"

#include <gtest/gtest.h>

#include <map>

namespace proptest {
namespace {

using namespace AppLogic;

// Stands in for the sim clock: time moves only when a test calls Reach, and both Range draws
// answer their lower bound, so a run has no chance in it.
struct ClockHost final : AmbienceHost {
    int hour = 8, minute = 0;
    std::map<int, std::tuple<int, int, std::function<void()>>> alarms;
    // Handles count up from 1 and are not reused, so a handle that was already removed is not
    // found again in the map.
    int next = 1;
    std::vector<std::function<void()>> minutes;
    ActorHandle SpawnPasserActor(const std::vector<glm::vec3> &) override { return {}; }
    void Despawn(ActorHandle) override {}
    bool IsCoreGameplayGuideCompleted() const override { return true; }
    float Range(float min, float) override { return min; }
    int Range(int min, int) override { return min; }
    int SimHour() const override { return hour; }
    int SimMinute() const override { return minute; }
    int AddSimTimeAlarm(int h, int m, std::function<void()> f) override {
        alarms[next] = {h, m, std::move(f)};
        return next++;
    }
    // The prop must hand back the handle together with the time it was added for, compared as
    // minutes of the day (8:30 is 510). An unknown handle fails the ASSERT, which returns before
    // the erase.
    void RemoveSimTimeAlarm(int h, int m, int handle) override {
        auto it = alarms.find(handle);
        ASSERT_NE(it, alarms.end());
        EXPECT_EQ(std::get<0>(it->second) * 60 + std::get<1>(it->second), h * 60 + m);
        alarms.erase(it);
    }
    // The returned token is empty and the callback stays in the list for good, so Reach asks the
    // prop whether it is registered before it calls any.
    Nerith::Framework::SubscriptionToken SubscribeSimMinute(std::function<void()> f) override {
        minutes.push_back(std::move(f));
        return {};
    }
    // The clock reaches h:m: its alarms ring and, while subscribed, the minute event comes.
    void Reach(int h, int m, const ScheduleProp &prop) {
        hour = h;
        minute = m;
        // Walks a copy, so a callback may add or remove alarms without breaking the loop. A rung
        // alarm stays in the map and rings again the next time its minute is reached.
        for (auto &[id, alarm] : std::map(alarms))
            if (std::get<0>(alarm) == h && std::get<1>(alarm) == m)
                std::get<2>(alarm)();
        if (prop.IsRegister())
            for (auto &f : minutes)
                f();
    }
};

class ScheduleProps : public ::testing::Test {
protected:
    void SetUp() override { AmbienceHost::Installed = &host; }
    // Runs before the fixture's members are destroyed, so the pointer never outlives the host.
    void TearDown() override { AmbienceHost::Installed = nullptr; }
    // Call it once per test: the prop's entry points at the one clip the fixture owns, and a
    // second call would free it.
    ScheduleProp *Prop(MeshAnimInfo info) {
        auto *object = engine::world().createObject("Sign");
        object->setActive(false);
        auto *lamp = engine::world().createObject("Lamp", &object->transform());
        // Starts switched off, so finding it active later shows that a play switched it.
        lamp->setActive(false);
        clip = std::make_unique<engine::AnimationClip>();
        clip->name = "Swing";
        clip->length = 1;
        info.AnimationClip = clip.get();
        info.ControlInfo = {{"Lamp", true, false, 0}};
        auto *prop = object->addComponent<ScheduleProp>();
        prop->AnimInfos = {info};
        object->setActive(true); // awakes with its entries, then registers
        return prop;
    }
    engine::Harness harness;
    ClockHost host;
    std::unique_ptr<engine::AnimationClip> clip;
};

TEST_F(ScheduleProps, AManualClipPlaysAtItsTimeOnceADayAlsoAfterReEnabling) {
    ScheduleProp *prop = Prop({MeshAnimMode::Manual, 1, {8, 30}});
    host.Reach(8, 29, *prop);
    EXPECT_EQ(prop->Plays(), 0);
    host.Reach(8, 30, *prop);
    EXPECT_EQ(prop->Plays(), 1);
    EXPECT_TRUE(engine::world().find("Sign/Lamp")->activeSelf());
    EXPECT_EQ(prop->Player()->CurrentClip->PlayName, "Swing");
    prop->setEnabled(false);
    // An alarm left behind here would ring beside the one added on enabling, and the count below
    // would come to 3.
    EXPECT_TRUE(host.alarms.empty());
    prop->setEnabled(true);
    host.Reach(8, 30, *prop);
    EXPECT_EQ(prop->Plays(), 2) << "the next day, once";
}

TEST_F(ScheduleProps, AnIntervalClipPlaysEveryNMinutesOfTheHour) {
    ScheduleProp *prop = Prop({MeshAnimMode::Interval, 20, {0, 0}});
    std::vector<int> played;
    for (int h : {9, 10})
        for (int m = 0; m < 60; ++m) {
            const int before = prop->Plays();
            host.Reach(h, m, *prop);
            if (prop->Plays() != before)
                played.push_back(h * 100 + m);
        }
    EXPECT_EQ(played, (std::vector<int>{900, 920, 940, 1000, 1020, 1040}));
    // Its clip is still current: a replay switches the items only.
    engine::world().find("Sign/Lamp")->setActive(false);
    const float time = prop->Player()->CurrentClipTime;
    prop->PlayAnim(prop->AnimInfos.front());
    EXPECT_TRUE(engine::world().find("Sign/Lamp")->activeSelf());
    EXPECT_EQ(prop->Player()->CurrentClipTime, time);
}

TEST_F(ScheduleProps, AnIntervalBelowAMinuteNeverPlays) {
    ScheduleProp *prop = Prop({MeshAnimMode::Interval, 0, {0, 0}});
    EXPECT_TRUE(harness.log().contains(engine::LogLevel::Error, "IntervalMin 0"));
    for (int m = 0; m < 5; ++m)
        host.Reach(9, m, *prop);
    EXPECT_EQ(prop->Plays(), 0);
}

} // namespace
} // namespace proptest
