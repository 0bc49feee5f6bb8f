/*
 * Checks how the zone build page chooses its body, prices, times, sounds and closing behaviour
 * from the state of one zone. A test builds a zone, hands it to the page with SetData and reads
 * the resulting objects and texts, or the calls recorded by the fake. Zones come either from Zone
 * with a NextLevel, for a build not yet started, or from BuildingZone with a total and an elapsed
 * time, for one under way. The page, the fake and the host data are shared within a test, so cases
 * in a loop use new zone ids and reset what an earlier case could leave behind.
 */
#include "tests/game/sim/build/BuildFixture.h"

#include "cfg/rows/Condition_ApartmentStarLevel.h"
#include "cfg/rows/Condition_DevZoneLevel.h"
#include "cfg/rows/Condition_FacilityLevel.h"
#include "cfg/rows/Condition_GlobalPlayerLevel.h"
#include "game/sim/build/BuildPageEvents.h"
#include "game/framework/events/EventBus.h"
#include "game/sim/build/DevZoneBuildPage.h"

namespace buildtest {
namespace {

class BuildPageTest : public BuildPagesTest {
public:
    BuildPageTest() {
        pageObject = add(root, "DevZoneBuildPage");
        pageObject->setActive(false);
        page = pageObject->addComponent<AppLogic::DevZoneBuildPage>();
        const std::string m = "页面主内容/";
        page->goUpgradeProgressBar = add(pageObject, m + "goUpgradeProgressBar");
        page->tmpUpgradeTo = comp<engine::Text>(pageObject, m + "goUpgradeProgressBar/tmpUpgradeTo");
        page->tmpUpgradeTimeLeft = comp<engine::Text>(pageObject, m + "goUpgradeProgressBar/tmpUpgradeTimeLeft");
        page->imgProgressFill = comp<engine::Image>(pageObject, m + "goUpgradeProgressBar/imgProgressFill");
        forceGroup = add(pageObject, m + "Btns_Upgrading/@_rectBtn_forceCompelete");
        page->btnDevZoneUpgradeAcc = AccButton(pageObject, m + "Btns_Upgrading/@_rectBtn_forceCompelete/@_btnAccelerate");
        page->btnForceCompelete = comp<engine::Button>(pageObject, m + "Btns_Upgrading/@_rectBtn_forceCompelete/Force");
        page->tmpForceCompeleteCostValue = comp<engine::Text>(pageObject, m + "Btns_Upgrading/@_rectBtn_forceCompelete/Force/Cost");
        page->goRequirementUnit = add(pageObject, m + "@_rectRequirementUnit");
        page->textRequirementUnitTitle = comp<engine::Text>(pageObject, m + "@_rectRequirementUnit/Title");
        page->objRequirementCellRoot = add(pageObject, m + "@_rectRequirementUnit/HorLayout");
        const std::string time = m + "@_rectRequirementUnit/HorLayout/RequirementCell_TimeNeeded";
        page->goRequirementUnitTimeNeed = add(pageObject, time);
        page->tmpRequirementValueTimeNeed = comp<engine::Text>(pageObject, time + "/@_RectNoBuffLayer/Value");
        // The two layers and their value texts are not assigned to any field of the page, only
        // kept by the fixture. The page has to reach them through the hierarchy, so these names
        // must stay as they are.
        noBuff = add(pageObject, time + "/@_RectNoBuffLayer");
        buffLayer = add(pageObject, time + "/@_RectBuffLayer");
        buffValue = comp<engine::Text>(pageObject, time + "/@_RectBuffLayer/BuffVale/@_txtBuffPropertyValue");
        normalValue = comp<engine::Text>(pageObject, time + "/@_RectBuffLayer/NormalValue/@_txtNormalPropertyValue");
        page->goRequirementUnitDevZoneLevelNeed = add(pageObject, m + "@_rectRequirementUnit/HorLayout/ZoneLevel");
        page->goRequirementUnitElectricity = add(pageObject, m + "@_rectRequirementUnit/HorLayout/Power");
        page->textApartmentStarLevelRequire = comp<engine::Text>(pageObject, m + "@_rectRequirementUnit/Star");
        page->textRequirement = comp<engine::Text>(pageObject, m + "textRequirement");
        page->RequirmentArrow = add(pageObject, m + "textRequirement/RequirmentArrow");
        page->btnBuild = comp<engine::Button>(pageObject, m + "btnBuild");
        page->imgBuildCostType = comp<engine::Image>(pageObject, m + "btnBuild/Icon");
        page->tmpBuildCostValue = comp<engine::Text>(pageObject, m + "btnBuild/Value");
        page->Btn_Frame = add(pageObject, m + "Btn_Frame");
        page->tmpFrameValue = comp<engine::Text>(pageObject, m + "Btn_Frame/tmpFrameValue");
        fill = comp<engine::Image>(pageObject, m + "Btn_Frame/FrameProcess/@_slicedLevelProcess");
        page->Btn_ApartmentStarLevel = add(pageObject, m + "Btn_ApartmentStarLevel");
        page->tmpApartmentStarValue = comp<engine::Text>(pageObject, m + "Btn_ApartmentStarLevel/Value");
        page->rectSwitchGroup = add(pageObject, m + "rectSwitchGroup");
        special = add(pageObject, m + "@_rectSpecialRequirementUnit");
        cashValue = comp<engine::Text>(pageObject, m + "@_rectSpecialRequirementUnit/bg/@_txtCashTextPropertyValue");
        pageObject->setActive(true);
        fake.calls.clear();
    }
    // This runs before the base fixture is destroyed, so the page is switched off while the fakes
    // it talks to still exist.
    ~BuildPageTest() override { pageObject->setActive(false); }

    bool BuildShown() const { return page->btnBuild->gameObject().activeSelf(); }
    // Makes the level a zone would be built to next. The defaults, 100 cash and 30 s, serve tests
    // that look only at conditions; passing an empty cost list replaces the default and gives a
    // level without a cost.
    std::shared_ptr<DevZoneLevelInfo> NextLevel(std::vector<std::shared_ptr<ConditionBase>> conditions,
                                                std::vector<GameCurrencyNum> cost = {Cash(100)}, int time = 30) {
        auto l = ZoneLevel({}, {}, std::move(cost), time);
        l->UnlockConditions = std::move(conditions);
        return l;
    }

    engine::GameObject *pageObject = nullptr, *forceGroup = nullptr, *noBuff = nullptr, *buffLayer = nullptr,
                       *special = nullptr;
    engine::Text *buffValue = nullptr, *normalValue = nullptr, *cashValue = nullptr;
    engine::Image *fill = nullptr;
    AppLogic::DevZoneBuildPage *page = nullptr;
};
using DevZoneBuildPage = BuildPageTest;

std::shared_ptr<ConditionBase> PlayerLevel(int level) {
    auto c = std::make_shared<Condition_GlobalPlayerLevel>();
    c->Level = level;
    return c;
}
std::shared_ptr<ConditionBase> StarLevel(int star) {
    auto c = std::make_shared<Condition_ApartmentStarLevel>();
    c->LevelId = 101;
    c->StarLevel = star;
    return c;
}
std::shared_ptr<ConditionBase> ZoneLevelReq(int id, int level) {
    auto c = std::make_shared<Condition_DevZoneLevel>();
    c->Id = id;
    c->Level = level;
    return c;
}

// One unmet player level or star level, standing alone, replaces the build button with a button of
// its own. As soon as another condition is unmet beside it, the build button stays, as the last
// row shows, although the level cannot be started yet.
TEST_F(DevZoneBuildPage, TheBodyFollowsTheUnmetConditions) {
    struct Case {
        const char *name;
        std::vector<std::shared_ptr<ConditionBase>> conditions;
        bool build, frame, star;
    };
    const std::vector<Case> cases = {
        {"all met", {}, true, false, false},
        {"one player level", {PlayerLevel(3)}, false, true, false},
        {"one star level", {StarLevel(4)}, false, false, true},
        {"player level and another", {ZoneLevelReq(1002, 5), PlayerLevel(3)}, true, false, false},
    };
    // Archives are kept by zone id, so a new id for each case prevents the state of one case from
    // reaching the next.
    int id = 1001;
    for (const Case &c : cases) {
        auto &zone = Zone(id++, DevZoneType::SimpleRoom, {NextLevel(c.conditions)}, false);
        fake.playerLevel = 1;
        page->SetData(zone);
        EXPECT_EQ(BuildShown(), c.build) << c.name;
        EXPECT_EQ(shown(page->Btn_Frame.get()), c.frame) << c.name;
        EXPECT_EQ(shown(page->Btn_ApartmentStarLevel.get()), c.star) << c.name;
        EXPECT_FALSE(shown(page->goUpgradeProgressBar.get())) << c.name;
        EXPECT_TRUE(shown(page->goRequirementUnit.get())) << c.name;
    }
    // The player-level button: the level short of its requirement, and a fill of level / required.
    auto &locked = Zone(1100, DevZoneType::SimpleRoom, {NextLevel({PlayerLevel(4)})}, false);
    // The player level is still 1 from the loop above, which gives the text 1/4 and the fill 1 / 4
    // = 0.25.
    page->SetData(locked);
    EXPECT_EQ(page->tmpFrameValue->text, "<color=#DB3131>1</color>/4");
    EXPECT_FLOAT_EQ(fill->fillAmount(), 0.25f);
    // The star-level body: its own title and requirement text, the cells hidden.
    auto &starred = Zone(1101, DevZoneType::SimpleRoom, {NextLevel({StarLevel(4)})}, false);
    page->SetData(starred);
    EXPECT_EQ(page->textRequirementUnitTitle->text, "Exterior_Building_Condition_Text");
    EXPECT_EQ(page->tmpApartmentStarValue->text, "<color=#DB3131>1</color>/4");
    EXPECT_FALSE(shown(page->objRequirementCellRoot.get()));
}

TEST_F(DevZoneBuildPage, AnUpgradingZoneShowsItsProgressAndTheAccelerationOnlyForLongBuilds) {
    // 100 of 600 s have passed, so 500 s are left, well above the limit for the acceleration
    // group, and the bar stands at about 0.167.
    auto &zone = BuildingZone(1001, DevZoneType::SimpleRoom, 600, 100);
    page->SetData(zone);
    EXPECT_TRUE(shown(page->goUpgradeProgressBar.get()));
    EXPECT_FALSE(BuildShown());
    EXPECT_FALSE(shown(page->goRequirementUnit.get()));
    EXPECT_EQ(page->tmpUpgradeTo->text, "Lv1 <color=#1CFF39>+1</color>");
    EXPECT_TRUE(shown(forceGroup));
    EXPECT_NEAR(page->imgProgressFill->fillAmount(), 100.f / 600, 1e-4);
    // With the accelerations used up the ad button goes.
    AppLogic::UpgradeAccelerateTimesRemainOverEvent over;
    // Nothing refreshes the page between this and the check, so the page must react to the event
    // itself, through the global bus.
    Nerith::Framework::EventBus::Global().Publish(over);
    EXPECT_FALSE(shown(page->btnDevZoneUpgradeAcc));
    // Shorter than BuildPageHideIaaBtn (120 s): no acceleration group.
    auto &quick = BuildingZone(1002, DevZoneType::SimpleRoom, 60, 10);
    page->SetData(quick);
    EXPECT_FALSE(shown(forceGroup));
}

TEST_F(DevZoneBuildPage, ANextLevelWithoutCostShowsTheCashSpriteAndZero) {
    auto &zone = Zone(1001, DevZoneType::SimpleRoom, {NextLevel({}, {})}, false);
    page->SetData(zone);
    ASSERT_TRUE(BuildShown());
    EXPECT_EQ(page->tmpBuildCostValue->text, "0");
    EXPECT_TRUE(fake.Has("sprite " + std::to_string(static_cast<int>(GameCurrencyType::Cash))));
    EXPECT_TRUE(fake.Has("guide build"));
}

TEST_F(DevZoneBuildPage, TheTimeCellFollowsTheBuffedTimeAndTheConstructionBuff) {
    struct Case {
        int time, buff;
        bool cell, plain, buffed;
    };
    // The buff is a percentage taken off the build time: 600 s with 50 gives 300 s and shows the
    // buffed layer, while 100 leaves 0 s and hides the cell just like a level that needs no time.
    const Case cases[] = {{0, 0, false, false, false}, {600, 0, true, true, false}, {600, 50, true, false, true},
                          {600, 100, false, false, false}};
    int id = 1001;
    for (const Case &c : cases) {
        tenants.buffs[TenantBuffType::BuildingConstructTime] = c.buff;
        auto &zone = Zone(id++, DevZoneType::SimpleRoom, {NextLevel({}, {Cash(1)}, c.time)}, false);
        // Both layers are switched off first, so a layer found on afterwards was switched on by
        // this SetData and not by the previous case.
        noBuff->setActive(false);
        buffLayer->setActive(false);
        page->SetData(zone);
        EXPECT_EQ(shown(page->goRequirementUnitTimeNeed.get()), c.cell) << c.time << " " << c.buff;
        // With the whole cell hidden the state of its layers does not matter, so it is not
        // checked.
        if (!c.cell) continue;
        EXPECT_EQ(shown(noBuff), c.plain) << c.buff;
        EXPECT_EQ(shown(buffLayer), c.buffed) << c.buff;
    }
    // These texts come from the third case, 600 s cut to 300 s. The last case hides the cell and
    // must leave them as they were; a case added after it with other times would change what is
    // read here.
    EXPECT_EQ(normalValue->text, AppLogic::FormatUtility::FormatTimeLocalize(600, "0"));
    EXPECT_EQ(buffValue->text, AppLogic::FormatUtility::FormatTimeLocalize(300, "0"));
}

TEST_F(DevZoneBuildPage, TheFinishAtOncePriceGrowsByTheFactorPerStartedMinute) {
    // The config is a shared instance, so the factor is saved here and put back at the end. The
    // checks in the loop are EXPECT, which do not leave the test, so a failed one does not skip
    // the restoring line.
    auto &config = *AppLogic::SimConfig::Instance();
    const float factor = config.DevZoneUpgradeCompleteAtOnceCostFactor;
    struct Case {
        float factor;
        double remain;
        int price;
    };
    // Started minutes times the factor, with a fraction of a diamond becoming a whole one: 0.5 s
    // is one minute, 1 x 5 = 5; 61 s is two minutes, 2 x 5 = 10; 30 s at 0.5 gives 0.5, shown as
    // 1.
    const Case cases[] = {{5, 0.5, 5}, {5, 61, 10}, {0.5f, 30, 1}};
    int id = 1001;
    for (const Case &c : cases) {
        config.DevZoneUpgradeCompleteAtOnceCostFactor = c.factor;
        auto &zone = BuildingZone(id++, DevZoneType::SimpleRoom, 600, 600 - c.remain);
        page->SetData(zone);
        EXPECT_EQ(page->tmpForceCompeleteCostValue->text, AppLogic::FormatUtility::FormatDiamond(c.price)) << c.remain;
    }
    config.DevZoneUpgradeCompleteAtOnceCostFactor = factor;
}

TEST_F(DevZoneBuildPage, TheBuildingSoundFollowsTheZoneKindAndStaysOffWithSoundOff) {
    auto &room = BuildingZone(1001, DevZoneType::SimpleRoom, 600, 10);
    auto &area = BuildingZone(1002, DevZoneType::PowerRoom, 600, 10);
    page->SetData(room);
    page->SetData(area);
    // Each loop is started, paused at once and then played. On the change from room to area the
    // room loop is paused before the area loop starts, so the two do not sound together. The order
    // is part of the check.
    const std::vector<std::string> expected = {"start sfx_amb_devzone_room_building", "pause sfx_amb_devzone_room_building",
                                               "play sfx_amb_devzone_room_building", "pause sfx_amb_devzone_room_building",
                                               "start sfx_amb_devzone_area_building", "pause sfx_amb_devzone_area_building",
                                               "play sfx_amb_devzone_area_building"};
    // Other calls are recorded in between, so only the ambience ones are compared.
    std::vector<std::string> sounds;
    for (const auto &c : fake.calls)
        if (c.find("sfx_amb") != std::string::npos) sounds.push_back(c);
    EXPECT_EQ(sounds, expected);
    EXPECT_FALSE(page->IsRoomBuildSound());

    pageObject->setActive(false);
    // A new page has no loop started yet, so a missing start can only come from the sound setting.
    // None of its references are assigned, so SetData also has to cope with that. The namespace is
    // needed because the bare name is the fixture's alias here.
    auto *quiet = add(root, "Quiet")->addComponent<AppLogic::DevZoneBuildPage>();
    fake.soundOn = false;
    fake.calls.clear();
    quiet->SetData(room);
    EXPECT_EQ(fake.Count("start"), 0);
}

TEST_F(DevZoneBuildPage, ClosingReturnsTheCameraAndPushesAPackPerMissingCash) {
    // Two cash entries and one diamond entry are all beyond what the player has; the two pushes
    // expected below are one per cash entry, with none for the diamonds.
    auto &zone = Zone(1001, DevZoneType::SimpleRoom,
                      {NextLevel({}, {Cash(1'000'000), Cash(2'000'000), Diamonds(1'000'000)})}, false);
    page->SetData(zone);
    page->OnCloseClick();
    EXPECT_TRUE(fake.Has("close pop"));
    EXPECT_EQ(fake.Count("push 724687860"), 2);

    fake.calls.clear();
    page->SetData(zone);
    // Closing right after SetData gave the pop variant; after 3.1 s on the page the camera goes
    // back to its initial place instead.
    h.stepFor(3.1);
    page->OnCloseClick();
    EXPECT_TRUE(fake.Has("close initial"));

    // Short of diamonds only: no pack.
    auto &gems = Zone(1002, DevZoneType::SimpleRoom, {NextLevel({}, {Diamonds(1'000'000)})}, false);
    fake.calls.clear();
    page->SetData(gems);
    page->OnCloseClick();
    EXPECT_EQ(fake.Count("push"), 0);
}

TEST_F(DevZoneBuildPage, TheRequirementLineIsClearedOnEachRefresh) {
    auto &target = Zone(1002, DevZoneType::SimpleRoom, {ZoneLevel({})});
    InfoOf(target).IdtName = "DevZone_1002_Name";
    // The page finds the required zone by id in this map. It needs the entry both for the name in
    // the text and for the jump made on a click.
    fake.zones[1002] = &target;
    auto &zone = Zone(1001, DevZoneType::SimpleRoom, {NextLevel({ZoneLevelReq(1002, 5)})}, false);
    page->SetData(zone);
    EXPECT_EQ(page->textRequirement->text, "Ui_RequirementTip_PrefixGeneral_Req_Building_Level(DevZone_1002_Name,5)");
    page->OnBtnRequirementClick();
    EXPECT_TRUE(fake.Has("select 1002 -1"));

    // The zone is gone from the level's map: neither the old text nor the old jump stays.
    fake.zones.clear();
    fake.calls.clear();
    // The same zone is refreshed, not set again, so the text and the action from the first pass
    // are still there unless the refresh clears them before it looks for the target.
    page->RefreshData();
    EXPECT_EQ(page->textRequirement->text, "");
    EXPECT_FALSE(page->RequirementAction());
    page->OnBtnRequirementClick();
    EXPECT_EQ(fake.Count("select"), 0);
}

TEST_F(DevZoneBuildPage, TheBuildButtonStartsTheLevelAndShowsTheProgress) {
    auto &zone = Zone(1001, DevZoneType::SimpleRoom, {NextLevel({})}, false);
    page->SetData(zone);
    // Stands in for the simulation's start of a build. The archive gets its new state and start
    // time, and the host's state is set to match, before the two update calls let the model take
    // them over. Starting at host.now means no progress yet.
    fake.build = [this](DevZoneModel &z, auto &) {
        auto &archive = host.zoneArchives[z.Id()];
        archive.State = DevZoneState::UnderConstruction;
        archive.LastStartUpgradeTimeStamp = host.now;
        host.states[z.Id()] = archive.State;
        z.UpdateArchiveRef();
        z.UpdateModel_LevelChange();
        return true;
    };
    page->OnBuildClick();
    EXPECT_TRUE(fake.Has("build 1001"));
    // The test does not refresh the page after the click, so OnBuildClick has to switch to the
    // progress body by itself.
    EXPECT_TRUE(shown(page->goUpgradeProgressBar.get()));
    EXPECT_EQ(page->tmpUpgradeTo->text, "Lv0 <color=#1CFF39>+1</color>");
}

} // namespace
} // namespace buildtest
