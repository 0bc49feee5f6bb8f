/*
 * Checks the small elements that float over a zone in the world: countdown, income number, level
 * frame, shop badge, star bubble and tenant marks. The constructor replaces the UI's template
 * instantiator, so each opening ends in Make, which builds the element's object in code with the
 * widgets it uses. In most tests a DevZone is initialised with a model and told to update, after
 * which the element is reached through the zone's own pointer; the two tenant marks are opened
 * directly. Time comes from two clocks, the host's for upgrades and the harness's for frames and
 * animation, and a test advances the one it needs.
 */
#include "tests/game/sim/PresentationFixture.h"

#include "cfg/rows/Condition_GlobalPlayerLevel.h"
#include "engine/anim/scene/ParticleSystem.h"
#include "engine/pool/TemplatePool.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "game/account/AccountEvents.h"
#include "game/framework/events/EventBus.h"
#include "game/sim/SimZoneMarkers.h"

#include <gtest/gtest.h>

using namespace simtest;

namespace {

// Records what the markers ask of the rest of the game, in order, and lets a test decide when the
// star level is unlocked and when its change is announced.
struct StarLevel final : ZoneMarkerNeighbours {
    bool unlocked = false;
    std::function<void()> changed;
    std::vector<std::string> heard;
    void PlayClickSound() override { heard.push_back("click"); }
    void OpenZonePage(int pageId, DevZoneModel &zone) override {
        heard.push_back("open " + std::to_string(pageId) + " zone " + std::to_string(zone.Id()));
    }
    bool IsApartmentStarLevelUnlock() const override { return unlocked; }
    void OpenApartmentStarLevelPage() override { heard.push_back("star page"); }
    // Keeps only the latest callback and hands out no token, so it stays stored until another
    // subscriber replaces it. A test fires it by calling changed.
    std::vector<Nerith::Framework::SubscriptionToken> SubscribeApartmentStarChanges(std::function<void()> f) override {
        changed = std::move(f);
        return {};
    }
};

// The element templates with the widgets their fields name, made in code.
class ZoneWorldElements : public PresentationTest {
public:
    ZoneWorldElements() {
        // Registers templates for the two marks under the address the UI looks up. The lookup
        // holds plain pointers, so the extra vector owns the objects for as long as the fixture
        // lives.
        for (const char *kind : {"DevZoneNewStory", "DevZoneTenantCanUpgrade"}) {
            extra.push_back(std::make_unique<engine::Object>());
            extra.back()->name = std::string("WorldUI_") + kind;
            worldTemplates.byAddress[extra.back()->name] = extra.back().get();
        }
        // Serves as the template the income element takes its particles from. It is kept inactive
        // with playOnAwake off, so the template itself shows nothing.
        particle = engine::world().createObject("FX_Income");
        particle->addComponent<engine::ParticleSystem>()->playOnAwake = false;
        particle->setActive(false);
        Nerith::LightWeightUI::UITemplateInstantiator() = [this](engine::Object &tmpl, engine::Transform *parent) {
            // Cuts the 8 characters of "WorldUI_" off the template's name:
            // "WorldUI_DevZoneNewStory" becomes "DevZoneNewStory", the kind that Make compares
            // with.
            return Make(tmpl.name.substr(8), parent);
        };
        InstallZoneMarkerNeighbours(&star);
        DevZoneUIConfig::SetInstanceForTests(&uiConfig);
    }
    // Runs before the members are destroyed, so the installed pointer is gone before star is.
    ~ZoneWorldElements() override { InstallZoneMarkerNeighbours(nullptr); }

    // Walks a slash-separated path below parent, reusing a child that exists and creating one that
    // doesn't, and returns the last. For "A/B" it takes A from 0 to 1, moves on to 2, takes B and
    // stops.
    engine::GameObject *Child(engine::GameObject *parent, const std::string &path) {
        engine::GameObject *at = parent;
        std::size_t from = 0;
        while (from <= path.size()) {
            const std::size_t slash = path.find('/', from);
            // On the last part slash is npos and the length becomes a huge unsigned number, which
            // substr cuts to the end of the string.
            const std::string name = path.substr(from, slash - from);
            auto *t = at->transform().find(name);
            at = t ? &t->gameObject() : engine::world().createUiObject(name, &at->transform());
            if (slash == std::string::npos)
                break;
            from = slash + 1;
        }
        return at;
    }

    // Builds one element by kind. A kind without a branch gets the bare object with its
    // CanvasGroup, and a new element with widgets needs its own branch here.
    engine::GameObject *Make(const std::string &kind, engine::Transform *parent) {
        auto *go = engine::world().createUiObject("WorldUI_" + kind, parent);
        auto *group = go->addComponent<engine::CanvasGroup>();
        auto text = [&](const char *name) { return engine::Ref<engine::Text>(Child(go, name)->addComponent<engine::Text>()); };
        auto image = [&](const char *name) { return engine::Ref<engine::Image>(Child(go, name)->addComponent<engine::Image>()); };
        if (kind == "DevZoneUpgradeTime") {
            auto *e = go->addComponent<DevZoneUpgradeTime>();
            e->imgUpgradeProgress = image("Bar");
            e->UpgradeTimeText = text("Time");
            e->canvasGroup = engine::Ref<engine::CanvasGroup>(group);
        } else if (kind == "DevZoneFrameCondition") {
            auto *e = go->addComponent<DevZoneFrameCondition>();
            e->imgUpgradeProgress = image("Bar");
            e->UpgradeTimeText = text("Level");
            e->frame = text("Frame");
        } else if (kind == "DevZoneSpecialTypeBuff") {
            // No fields are assigned for this one: the children sit at the paths the element
            // itself declares, and they exist before the component is added.
            for (const char *path : {DevZoneSpecialTypeBuff::TenantExpPath, DevZoneSpecialTypeBuff::CashPath,
                                     DevZoneSpecialTypeBuff::CanLevelUpPath})
                Child(go, path);
            Child(go, DevZoneSpecialTypeBuff::BuffValuePath)->addComponent<engine::Text>();
            go->addComponent<DevZoneSpecialTypeBuff>();
        } else if (kind == "DevZoneInComeFloating") {
            auto *root = Child(go, "AnimationRoot");
            root->addComponent<engine::CanvasGroup>();
            auto *e = go->addComponent<DevZoneInComeFloating>();
            // The cast works because UI objects carry a RectTransform; on a plain object it would
            // give null.
            e->animationRoot = engine::Ref<engine::RectTransform>(dynamic_cast<engine::RectTransform *>(&root->transform()));
            e->InComeText = engine::Ref<engine::Text>(Child(root, "Text")->addComponent<engine::Text>());
            e->Particles = engine::Ref<engine::Object>(particle);
            e->OnCreate(); // again, now that the show's root is there
        } else if (kind == "DevZoneApartmentStarLevelBubble") {
            auto *button = Child(go, "@_btnBubble")->addComponent<engine::Button>();
            // The object is switched off while the component is added, so the button reference is
            // in place before OnCreate uses it and before the element becomes active.
            go->setActive(false);
            auto *e = go->addComponent<DevZoneApartmentStarLevelBubble>();
            e->_btnBubble = engine::Ref<engine::Button>(button);
            e->OnCreate();
            go->setActive(true);
        } else if (kind == "DevZoneNewStory") {
            go->addComponent<DevZoneNewStory>();
        } else if (kind == "DevZoneTenantCanUpgrade") {
            go->addComponent<DevZoneTenantCanUpgrade>();
        }
        return go;
    }

    // Gives the zone a first level and a second one that takes upgradeTime seconds, which is the
    // length a countdown measures.
    DevZoneModel &Model(int id, DevZoneType type = DevZoneType::SimpleRoom, bool built = true, int upgradeTime = 0) {
        return Zone(id, type, {ZoneLevel({}), ZoneLevel({}, {}, {}, upgradeTime)}, built);
    }
    // Frames of dt scaled seconds on the harness clock.
    void Run(float seconds, float dt = 0.1f) { h.stepFor(seconds, dt); }
    int Open(Nerith::LightWeightUI::WorldUIId id) { return ui->OpenWorldUICounts()[id]; }

    DevZoneUIConfig uiConfig;
    StarLevel star;
    std::vector<std::unique_ptr<engine::Object>> extra;
    engine::GameObject *particle = nullptr;
};

TEST_F(ZoneWorldElements, TheCountdownStandsByItsZonesOffsetOnceAndClosesTheFrameAfterTheUpgrade) {
    // Zone 21 gets its own height and scale while zone 20 has no entry, so the two cases compare a
    // configured zone with the defaults of 20 and 1.5.
    uiConfig.DevZoneUpgradeTimeProgressOffsetMap[21] = {2, {0, -30, 0}, 1};
    struct Case {
        int id;
        float height, shift, scale;
    };
    for (const Case &c : {Case{20, 20, -1000, 1.5f}, Case{21, 2, -30, 1}}) {
        SCOPED_TRACE(c.id);
        DevZone &zone = ZoneObject(c.id);
        zone.transform().setPosition({5, 1, 0});
        DevZoneModel &m = Model(c.id, DevZoneType::SimpleRoom, true, 60);
        zone.Init(m);
        // The start time goes into the archive first, and UpdateArchiveRef then makes the model
        // see it. Starting at the current time makes the bar begin at 0.
        host.zoneArchives[c.id].LastStartUpgradeTimeStamp = host.now;
        m.UpdateArchiveRef();
        m.CurrentState = DevZoneState::Upgrading;
        zone.UpdateByModel(true);
        DevZoneUpgradeTime *countdown = zone._worldUIUpgradeTime;
        ASSERT_NE(countdown, nullptr);
        const engine::vec3 anchor = zone.DevZoneTransform()->position();
        EXPECT_EQ(countdown->FixedPoint(), anchor + engine::vec3(0, c.height, 0));
        EXPECT_FLOAT_EQ(countdown->transform().localScale().x, c.scale);
        // Kept to show that a second update doesn't add the offset again, which would make the
        // countdown drift with each refresh.
        const engine::vec3 shown = countdown->transform().localPosition();
        // A refresh of the open countdown keeps it where it stands.
        zone.UpdateByModel(true);
        EXPECT_EQ(countdown->FixedPoint(), anchor + engine::vec3(0, c.height, 0));
        EXPECT_EQ(countdown->transform().localPosition(), shown);
        EXPECT_FLOAT_EQ(countdown->imgUpgradeProgress->fillAmount(), 0);

        // Half of the 60 seconds pass on the host clock only; the single step lets the countdown
        // read it, giving 30 / 60 = 0.5.
        host.now += 30;
        h.step();
        EXPECT_NEAR(countdown->imgUpgradeProgress->fillAmount(), 0.5f, 1e-4);
        EXPECT_FALSE(countdown->IsClose());
        m.CurrentState = DevZoneState::Operational; // the upgrade completes
        // The countdown notices by itself, in its next frame, that the zone is no longer
        // upgrading. The steps after it let the closing finish, so the open count falls to 0
        // before the next case.
        h.step();
        EXPECT_TRUE(countdown->IsClose());
        h.step(30);
        EXPECT_EQ(Open(Nerith::LightWeightUI::WorldUIId::DevZoneUpgradeTime), 0);
    }
}

// Follows one element through two incomes a second apart and checks that the second begins the
// whole show again.
TEST_F(ZoneWorldElements, ASecondIncomeRestartsTheShowAndReturnsTheFirstParticle) {
    DevZone &zone = ZoneObject(30);
    zone.Init(Model(30));
    zone.UpdateIncomeFloatText(50);
    DevZoneInComeFloating *income = zone._worldUIDevZoneInComeFloatinge;
    ASSERT_NE(income, nullptr);
    EXPECT_EQ(income->InComeText->text, "+50");
    engine::GameObject *first = income->ParticleInstance();
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->activeSelf()) << "the sparkle plays at once";
    auto *pool = engine::templatePools().poolFor(*particle);
    auto alpha = [&] { return income->animationRoot->gameObject().getComponent<engine::CanvasGroup>()->alpha; };
    Run(1);
    zone.UpdateIncomeFloatText(70);
    EXPECT_EQ(income->InComeText->text, "+70");
    EXPECT_EQ(income->ParticleInstance(), first) << "the first show's particle went back and came out again";
    // One object in total means the first particle was returned before the second was taken.
    // Taking first would have made the pool create another.
    EXPECT_EQ(pool->countAll(), 1);
    EXPECT_FLOAT_EQ(alpha(), 0);
    Run(0.9f);
    // By now 1.9 seconds have passed since the first income, so a show that had not restarted
    // would be visible already.
    EXPECT_FLOAT_EQ(alpha(), 0) << "the number waits a whole second after the second income";
    Run(0.4f);
    // At 1.3 seconds after the second income the fade-in is done, and a second later the show has
    // ended, with the number 100 up and the particle given back.
    EXPECT_FLOAT_EQ(alpha(), 1);
    Run(1);
    EXPECT_FALSE(income->IsShowing());
    EXPECT_FALSE(income->animationRoot->gameObject().activeSelf());
    EXPECT_NEAR(income->animationRoot->anchoredPosition.y, 100, 1e-3);
    EXPECT_EQ(income->ParticleInstance(), nullptr);
}

TEST_F(ZoneWorldElements, TheLevelFrameShowsThePlayersWayToTheNeededLevelAndFollowsLevelUps) {
    DevZone &zone = ZoneObject(40);
    DevZoneModel &m = Model(40, DevZoneType::SimpleRoom, false);
    auto needs = std::make_shared<cfg::Hearthold::Condition_GlobalPlayerLevel>();
    needs->Level = 12;
    auto next = std::make_shared<cfg::Hearthold::DevZoneLevelInfo>();
    next->UnlockConditions = {needs};
    // A plain pointer into a local object, which is why the test sets it to null again before it
    // ends.
    m.NextLevelInfo = next.get();
    m.CurrentState = DevZoneState::Unbuilt;
    m.SetMeetNextLevelUnlockCondition(false);
    presentation.playerLevel = 9;
    zone.Init(m);
    zone.UpdateDevZoneFrameCondition();
    DevZoneFrameCondition *frame = zone._worldUIDevZoneFrameCondition;
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->UpgradeTimeText->text, "9/12");
    // The bar is the player's level over the needed one: 9 / 12 = 0.75.
    EXPECT_FLOAT_EQ(frame->imgUpgradeProgress->fillAmount(), 0.75f);
    EXPECT_EQ(frame->frame->text, "12");
    presentation.playerLevel = 10;
    // The event carries no level; the frame takes it as a signal and asks the presentation again,
    // so the new level must be set before publishing.
    Nerith::Framework::EventBus::Global().Publish(GlobalPlayerLevelChangeEvent{});
    EXPECT_EQ(frame->UpgradeTimeText->text, "10/12");

    // A needed level of 0 can't divide the player's level, so the refresh logs a warning and
    // leaves the old text in place.
    needs->Level = 0;
    frame->Refresh();
    EXPECT_EQ(frame->UpgradeTimeText->text, "10/12") << "a bad level changes nothing";
    EXPECT_TRUE(h.log().contains(engine::LogLevel::Warning, "Unlock condition level is zero or invalid."));
    m.NextLevelInfo = nullptr;
}

TEST_F(ZoneWorldElements, AShopsBadgeShowsItsBuffPlusAHundred) {
    struct Case {
        DevZoneType type;
        int cash, exp;
        const char *shown;
    };
    int id = 50;
    // Only one of the two buffs is set in each case, so the text also proves which one the badge
    // picked. The number is the buff plus 100: 20 shows as 120%, 50 as 150%.
    for (const Case &c : {Case{DevZoneType::Level2Market, 20, 0, "cash 120%"},
                          Case{DevZoneType::Level1Market, 0, 50, "exp x150%"}}) {
        SCOPED_TRACE(c.shown);
        DevZone &zone = ZoneObject(++id);
        DevZoneModel &m = Model(id, c.type);
        m.TotalCashBuff = c.cash;
        m.TotalTenantExp = c.exp;
        zone.Init(m);
        zone.UpdateDevZoneSpecialTypeBuff();
        ASSERT_NE(zone._worldUIDevZoneSpecialTypeBuff, nullptr);
        m.SetMeetNextLevelUnlockCondition(false);
        zone._worldUIDevZoneSpecialTypeBuff->Refresh();
        EXPECT_EQ(zone._worldUIDevZoneSpecialTypeBuff->Shown(), c.shown);
        // The same badge is refreshed with the condition met, which adds the level-up sign and
        // must leave the buff text as it was.
        m.SetMeetNextLevelUnlockCondition(true);
        zone._worldUIDevZoneSpecialTypeBuff->Refresh();
        EXPECT_EQ(zone._worldUIDevZoneSpecialTypeBuff->Shown(), std::string(c.shown) + " up");
    }
}

TEST_F(ZoneWorldElements, TheStarBubbleShowsFromTheFirstStarEventAfterTheUnlockAndOpensThePage) {
    DevZone &office = ZoneObject(60);
    office.Init(Model(60, DevZoneType::ManagerOffice));
    // Gives the office frames in which to open its bubble, before the pointer is read.
    h.step(2);
    DevZoneApartmentStarLevelBubble *bubble = office._worldUIApartmentStarLevelBubble;
    ASSERT_NE(bubble, nullptr);
    engine::GameObject &button = bubble->_btnBubble->gameObject();
    EXPECT_FALSE(button.activeSelf());
    star.unlocked = true;
    EXPECT_FALSE(button.activeSelf()) << "nothing refreshed it yet";
    // Calling an empty std::function throws, so a bubble that did not subscribe stops the test
    // here with a clear failure.
    ASSERT_TRUE(star.changed);
    star.changed();
    EXPECT_TRUE(button.activeSelf());
    bubble->_btnBubble->press();
    EXPECT_EQ(star.heard, (std::vector<std::string>{"click", "star page"}));
}

TEST_F(ZoneWorldElements, TheStoryMarkOpensOnlyANewStoryAndTheLevelUpMarkOnlyTestsItsTenant) {
    DevZone &zone = ZoneObject(70);
    DevZoneModel &m = Model(70);
    zone.Init(m);
    auto *mark = dynamic_cast<DevZoneNewStory *>(
        ui->OpenWorldUI(Nerith::LightWeightUI::WorldUIId::DevZoneNewStory, zone.DevZoneTransform(), false, false, {}));
    ASSERT_NE(mark, nullptr);
    mark->SetData(m);
    // Remembered before the zone moves at the end of the test, where the mark must still be at
    // this spot.
    const engine::vec3 at = mark->transform().position();
    mark->OnBtnStory();
    EXPECT_EQ(star.heard, std::vector<std::string>{"click"}) << "no tenant: a click and nothing else";
    FakeTenant tenant;
    tenant.newStory = true;
    SignTenant(m, tenant);
    mark->OnBtnStory();
    // The page number and the zone come from the mark; the click is still recorded before them.
    EXPECT_EQ(star.heard.back(), "open 33 zone 70");
    auto *levelUp = dynamic_cast<DevZoneTenantCanUpgrade *>(ui->OpenWorldUI(
        Nerith::LightWeightUI::WorldUIId::DevZoneTenantCanUpgrade, zone.DevZoneTransform(), false, false, {}));
    ASSERT_NE(levelUp, nullptr);
    levelUp->SetData(m);
    star.heard.clear();
    // The return value is the tenant's own answer, false and then true, and it is the only
    // difference between the two presses.
    EXPECT_FALSE(levelUp->OnBtnLevelUp());
    tenant.canLevelUp = true;
    EXPECT_TRUE(levelUp->OnBtnLevelUp());
    EXPECT_EQ(star.heard, (std::vector<std::string>{"click", "click"})) << "it clicks and opens nothing";
    zone.transform().setPosition({9, 9, 9});
    h.step();
    EXPECT_EQ(mark->transform().position(), at) << "a mark never moves once placed";
}

} // namespace
