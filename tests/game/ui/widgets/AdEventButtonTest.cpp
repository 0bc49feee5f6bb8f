/*
 * Drives the ad buttons and the pop-up page that hosts one, with a scripted service in place of
 * real ads. A test sets the state for an ad id, and perhaps a running guide, then calls Init or
 * opens the page and compares which child objects are active and whether a press gets through.
 * State and guide have to be set before the draw, because the look changes on a redraw and not
 * when the script does. The service and guide hooks are static, so the fixture installs them and
 * clears them again.
 */
#include "PageFixture.h"

#include "engine/input/Input.h"

#include "game/framework/events/EventBus.h"
#include "game/ui/widgets/AdEventButtons.h"
#include "game/ui/widgets/CommonPopAdPage.h"

#include <map>
#include <vector>

using namespace engine;
using namespace AppLogic;
using cfg::Hearthold::AdEventId;

namespace widgettest {
namespace {

// Scripted states per ad point; records registrations.
struct FakeAdService : IAdEventService {
    std::map<AdEventId, AdEventState> states;
    std::vector<std::string> log;
    // An id without an entry reads as Ready. Testing count first keeps the lookup from inserting
    // one.
    AdEventState GetAdEventState(AdEventId id) override { return states.count(id) ? states[id] : AdEventState::Ready; }
    void RegisterAdEventBtnInDisplay(AdEventBtnCtrl*) override { log.push_back("register"); }
    void UnRegisterAdEventBtnInDisplay(AdEventBtnCtrl*) override { log.push_back("unregister"); }
};

struct AdButtonParts {
    GameObject* root = nullptr;
    GameObject *loading = nullptr, *ad = nullptr, *icon = nullptr, *label = nullptr;
    // Reads each object's own flag, not its visibility in the hierarchy. The icon sits under ad,
    // so an icon left on beneath a hidden ad yields "+icon" and fails the comparison, where a
    // visibility check would miss it.
    std::string shown() const {
        std::string s;
        if (ad->activeSelf()) s += "ad";
        if (icon->activeSelf()) s += "+icon";
        if (loading->activeSelf()) s += "loading";
        return s.empty() ? "nothing" : s;
    }
};

template <class B> B* buildAdButton(GameObject* parent, AdButtonParts& parts) {
    parts.root = world().createUiObject("AdEventBtn", &parent->transform());
    // Kept inactive until the fields are wired, because activation is what registers the button
    // with the service.
    parts.root->setActive(false);
    parts.root->rectTransform()->sizeDelta = {300, 120};
    parts.root->addComponent<Image>();
    auto* button = parts.root->addComponent<Button>();
    parts.loading = world().createUiObject("loading", &parts.root->transform());
    parts.ad = world().createUiObject("ad", &parts.root->transform());
    parts.icon = world().createUiObject("icon", &parts.ad->transform());
    parts.label = world().createUiObject("label", &parts.ad->transform());
    // Deliberately smaller than the 300 by 120 root, so the NoAds check can see the label grow to
    // the button's full size.
    parts.label->rectTransform()->sizeDelta = {100, 40};
    parts.label->addComponent<Text>();
    auto* b = parts.root->addComponent<B>();
    b->goLoadingAd = parts.loading;
    b->goAd = parts.ad;
    b->adIcon = parts.icon;
    b->Label_Watch = parts.label->rectTransform();
    b->btn = button;
    parts.root->setActive(true);
    return b;
}

struct AdEventButton : PageTest {
    FakeAdService service;
    std::string runningGuide;
    AdEventButton() {
        AdEventBtnCtrl::Service() = &service;
        // The hook captures this fixture, so it must not outlive it; the destructor resets it.
        AdEventBtnCtrlBasic::IsGuideRunning() = [this](const std::string& id) { return id == runningGuide; };
    }
    ~AdEventButton() override {
        AdEventBtnCtrl::Service() = nullptr;
        AdEventBtnCtrlBasic::IsGuideRunning() = {};
    }
};

TEST_F(AdEventButton, LooksAndPressesByStateGuideAndKind) {
    // The basic button leaves the loading look when the guide for its own ad id runs: ExtraCash
    // answers to one guide name, ExtraExp to another, and DoubleIncome to neither tried here. The
    // top-right kind stays loading even with the matching guide. A ticket draws nothing, yet its
    // press still goes through.
    struct Case {
        bool topRight;
        AdEventId id;
        AdEventState state;
        const char* guide;
        const char* shown;
        bool pressGoesThrough;
    };
    const std::vector<Case> table = {
        {false, AdEventId::ExtraCash, AdEventState::Ready, "", "ad+icon", true},
        {false, AdEventId::ExtraCash, AdEventState::SDKLoading, "", "loading", false},
        {false, AdEventId::ExtraCash, AdEventState::AdTicket, "", "nothing", true},
        {false, AdEventId::ExtraCash, AdEventState::NoAds, "", "ad", true},
        {false, AdEventId::ExtraCash, AdEventState::SDKLoading, "大额现金", "ad", true},
        {false, AdEventId::ExtraExp, AdEventState::SDKLoading, "大额经验", "ad", true},
        {false, AdEventId::ExtraExp, AdEventState::SDKLoading, "大额现金", "loading", false},
        {false, AdEventId::DoubleIncome, AdEventState::SDKLoading, "大额现金", "loading", false},
        {true, AdEventId::ExtraCash, AdEventState::Ready, "", "ad+icon", true},
        {true, AdEventId::ExtraCash, AdEventState::SDKLoading, "大额现金", "loading", false},
        {true, AdEventId::ExtraCash, AdEventState::NoAds, "", "ad", true},
        {true, AdEventId::ExtraCash, AdEventState::AdTicket, "", "nothing", true},
    };
    for (const Case& c : table) {
        SCOPED_TRACE(std::string(c.topRight ? "top-right " : "basic ") + cfg::Hearthold::EnumName(c.id) + " state " +
                     std::to_string(static_cast<int>(c.state)) + " guide " + c.guide);
        AdButtonParts parts;
        // Both branches of the conditional need one common type, so the first is cast to the
        // shared base and the second converts to it.
        AdEventBtnLooks* b = c.topRight ? static_cast<AdEventBtnLooks*>(buildAdButton<AdeventRightTopBtnCtrl>(&root->gameObject(), parts))
                                        : buildAdButton<AdEventBtnCtrlBasic>(&root->gameObject(), parts);
        int presses = 0;
        // Listens on the controller's event while the press below goes to the inner button, so the
        // count shows whether the controller passed it on.
        b->OnBtnClick.add([&presses] { ++presses; });
        service.states[c.id] = c.state;
        runningGuide = c.guide;
        b->Init(c.id);
        EXPECT_EQ(parts.shown(), c.shown);
        b->btn->press();
        EXPECT_EQ(presses, c.pressGoesThrough ? 1 : 0);
        if (c.state == AdEventState::NoAds) {
            EXPECT_EQ(parts.label->rectTransform()->sizeDelta, (vec2{300, 120}));
            EXPECT_EQ(parts.label->rectTransform()->anchoredPosition, (vec2{0, 10}));
            EXPECT_EQ(parts.label->getComponent<Text>()->alignment, TextAlign::Center);
        }
        // The click listener refers to presses, a local of this round, so the button goes before
        // the round ends.
        world().destroy(parts.root);
    }
}

TEST_F(AdEventButton, InitAlwaysRedrawsAndUpdateOnlyOnAChangeUnlessForced) {
    AdButtonParts parts;
    auto* b = buildAdButton<AdEventBtnCtrlBasic>(&root->gameObject(), parts);
    // Registration has happened before Init supplies an id, through activation alone.
    EXPECT_EQ(service.log, (std::vector<std::string>{"register"}));
    b->Init(AdEventId::ShopExtraCash);
    EXPECT_EQ(parts.shown(), "ad+icon");
    parts.icon->setActive(false);   // anything the look does not own yet
    b->Init(AdEventId::ShopExtraCash);
    EXPECT_EQ(parts.shown(), "ad+icon") << "same state, redrawn all the same";
    parts.icon->setActive(false);
    // The icon switched off by hand stays off, which proves that no redraw took place; the forced
    // call below brings it back.
    b->UpdateState(false);
    EXPECT_EQ(parts.shown(), "ad") << "unchanged state: no redraw";
    b->UpdateState(true);
    EXPECT_EQ(parts.shown(), "ad+icon");
    service.states[AdEventId::ShopExtraCash] = AdEventState::SDKLoading;
    b->UpdateState(false);
    EXPECT_EQ(parts.shown(), "loading");
    parts.root->setActive(false);
    EXPECT_EQ(service.log.back(), "unregister");
}

// The fixture has the same name as the page class, so the page is written with its AppLogic
// qualifier throughout.
struct CommonPopAdPage : AdEventButton {
    AppLogic::CommonPopAdPage* page = nullptr;
    AdButtonParts parts;
    CommonPopAdPage() {
        // Runs when the page is opened, so page and parts are unset until then. It captures this,
        // and page then points at the latest instance built.
        source.factories[UIPageId::CommonPopAdPage] = [this](Transform* parent) {
            page = makePage<AppLogic::CommonPopAdPage>(parent, "CommonPopAdPage");
            GameObject* g = &page->gameObject();
            path(g, "MainLayer/bg/@Text_title")->addComponent<Text>();
            path(g, "MainLayer/bg/Image (1)/@Text_desc")->addComponent<Text>();
            GameObject* bg = path(g, "MainLayer/bg");
            auto* b = buildAdButton<AdEventBtnCtrlBasic>(bg, parts);
            parts.root->name = "@AdEventBtn";
            // Set directly and not through Init, after the button was already activated. The
            // loading test scripts its state under this id, so the two must match.
            b->ID = AdEventId::ExtraBattlePassStar;
            GameObject* cancel = path(g, "MainLayer/bg/@BTN_Cancel");
            cancel->addComponent<Image>();
            cancel->addComponent<Button>();
            return page;
        };
    }
};


TEST_F(CommonPopAdPage, ASecondOpeningRunsOnlyItsOwnActionAndClosesOnce) {
    std::vector<std::string> ran;
    AppLogic::CommonPopAdPage::Open("Boost", "Watch for stars", [&ran] { ran.push_back("first"); });
    h().step();
    // An ASSERT, because the lines below dereference page and would crash if the factory had not
    // run.
    ASSERT_NE(page, nullptr);
    // Opens again while the first opening is still up: the new text and action replace the old, so
    // "first" must never run.
    AppLogic::CommonPopAdPage::Open("Boost", "Watch again", [&ran] { ran.push_back("second"); });
    h().step();
    EXPECT_EQ(page->Text_desc()->text, "Watch again");
    EXPECT_EQ(page->Text_title()->text, "Boost");
    int closes = 0;
    // The handler refers to the local closes, so the subscription is disposed before the test
    // returns.
    auto sub = Nerith::Framework::EventBus::Global().Subscribe<Nerith::LightWeightUI::PageCloseEvent>(
        [&closes](Nerith::LightWeightUI::PageCloseEvent&) { ++closes; });
    page->AdEventBtn()->btn->press();
    // Leaves time for the close to finish before the page is checked as gone.
    h().stepFor(1);
    EXPECT_EQ(ran, (std::vector<std::string>{"second"}));
    EXPECT_EQ(closes, 1);
    EXPECT_FALSE(ui->IsPageOpen(UIPageId::CommonPopAdPage));
    sub.Dispose();
}

TEST_F(CommonPopAdPage, SetDrawsTheButtonSoAPressWaitsWhileTheVideoLoads) {
    service.states[AdEventId::ExtraBattlePassStar] = AdEventState::SDKLoading;
    bool ran = false;
    AppLogic::CommonPopAdPage::Open("t", "d", [&ran] { ran = true; });
    h().step();
    EXPECT_EQ(parts.shown(), "loading");
    page->AdEventBtn()->btn->press();
    EXPECT_FALSE(ran);
    EXPECT_FALSE(page->OnMobileNativeBackEvent()) << "the back key stops here";
    // Sends a real key press through the input system as well, with several frames and ticks for
    // the page manager to react.
    inputSystem().testDriver()->keyPress(Key::Escape);
    for (int i = 0; i < 3; ++i) {
        h().step();
        ui->Tick();
    }
    EXPECT_TRUE(ui->IsPageOpen(UIPageId::CommonPopAdPage));
    // Cancel still works while the video loads, and closes the page without running the action.
    page->BTN_Cancel()->press();
    h().stepFor(1);
    EXPECT_FALSE(ui->IsPageOpen(UIPageId::CommonPopAdPage));
    EXPECT_FALSE(ran);
}

} // namespace
} // namespace widgettest
