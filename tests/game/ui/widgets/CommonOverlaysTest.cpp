/*
 * Runs the overlay pages and the interstitial notice through their timed sequences and checks when
 * things happen, not only that they do. The fixture registers factories that build the page
 * hierarchies by name, so OpenPage creates them on demand and leaves pointers for the tests to
 * use. A PageCloseEvent subscription records the name and time of closed pages. Tests then step
 * frames and compare recorded times with the start, with tolerances of a few frames at most.
 */
#include "PageFixture.h"

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "game/framework/events/EventBus.h"
#include "game/ui/widgets/CloudMoveAnimationController.h"
#include "game/ui/widgets/CommonOverlays.h"

#include <stdexcept>
#include <vector>

using namespace engine;
using namespace AppLogic;
namespace hh = cfg::Hearthold;
using Nerith::LightWeightUI::PageCloseEvent;

namespace widgettest {
namespace {

// Stands under the info tip and counts the back events that get through to it.
class PageBelow : public UIPage {
public:
    int backs = 0;
    bool OnMobileNativeBackEvent() override {
        ++backs;
        return true;
    }
};

// Holds the pages last built by the factories; a pointer stays null until its page has been
// opened.
struct CommonOverlays : PageTest {
    TransitionPage* transition = nullptr;
    InfoTipsPage* tips = nullptr;
    PetToastPage* toast = nullptr;
    CloudMoveAnimationController* clouds = nullptr;
    std::vector<std::pair<std::string, double>> closed;
    Nerith::Framework::SubscriptionToken sub;

    CommonOverlays() {
        source.factories[UIPageId::TransitionPage] = [this](Transform* parent) {
            transition = makePage<TransitionPage>(parent, "TransitionPage");
            clouds = transition->gameObject().addComponent<CloudMoveAnimationController>();
            // The page reaches the clouds through this field, and the test reads Coverage from the
            // same controller.
            transition->cloudAnimController = clouds;
            return transition;
        };
        source.factories[UIPageId::InfoTipsPage] = [this](Transform* parent) {
            tips = makePage<InfoTipsPage>(parent, "InfoTipsPage");
            // The pages find their parts by these paths, so a renamed node here would leave an
            // accessor such as closeBtn without its component.
            GameObject* close = path(&tips->gameObject(), "#bg/@closeBtn");
            close->addComponent<Image>();
            close->addComponent<Button>();
            path(&tips->gameObject(), "#bg/@title")->addComponent<Text>();
            path(&tips->gameObject(), "#bg/@content")->addComponent<Text>();
            return tips;
        };
        source.factories[UIPageId::PetToastPage] = [this](Transform* parent) {
            toast = makePage<PetToastPage>(parent, "PetToastPage");
            path(&toast->gameObject(), "@_rectGetPetCoinToast")->addComponent<CanvasGroup>()->alpha = 0;
            path(&toast->gameObject(), "@_rectGetPetCoinToast/@ProgressBG/@NumText")->addComponent<Text>();
            path(&toast->gameObject(), "@_rectGetPetCoinToast/@Coin")->addComponent<Image>();
            return toast;
        };
        sub = Nerith::Framework::EventBus::Global().Subscribe<PageCloseEvent>([this](PageCloseEvent& e) {
            closed.emplace_back(Nerith::LightWeightUI::UIPageIdName(e.Page->ID), time().time);
        });
    }
    ~CommonOverlays() override {
        // The handler captures this fixture and the services are static, so both are cleared
        // before the next test.
        sub.Dispose();
        PetToastPage::Services() = {};
    }
};

TEST_F(CommonOverlays, TheTransitionRunsItsSwitchBehindTheCloudsAndClosesAfterAboutOnePointSixSeconds) {
    ui->OpenPage(UIPageId::TransitionPage, false);
    const double start = time().time;
    double switchedAt = -1;
    float coverageAtSwitch = -1;
    // The switch only notes the time and the coverage; the checks wait until the whole sequence
    // has been stepped.
    auto task = transition->SetData([&] {
        switchedAt = time().time;
        coverageAtSwitch = clouds->Coverage();
    });
    h().stepFor(2.5);
    EXPECT_NEAR(switchedAt - start, 0.9, 0.02);
    EXPECT_FLOAT_EQ(coverageAtSwitch, 1) << "the clouds are closed when the switch runs";
    ASSERT_EQ(closed.size(), 1u);
    EXPECT_NEAR(closed[0].second - start, 1.6, 0.05);
    EXPECT_FLOAT_EQ(clouds->Coverage(), 0);
    EXPECT_TRUE(task.isDone());
    // False means the page does not take the back key, in contrast to PageBelow above.
    EXPECT_FALSE(transition->OnMobileNativeBackEvent());
}

TEST_F(CommonOverlays, TheTransitionClosesOnRealTimeAndAlsoWhenItsSwitchThrows) {
    ui->OpenPage(UIPageId::TransitionPage, false);
    // Stopping scaled time and throwing together shows that neither can leave the overlay stuck
    // over the game.
    time().timeScale = 0;
    auto task = transition->SetData([] { throw std::runtime_error("level missing"); });
    h().stepFor(2);
    EXPECT_EQ(closed.size(), 1u);
    EXPECT_EQ(h().log().count(LogLevel::Error), 1);
    // The message of the exception must survive into the single logged error, which tells what
    // failed.
    EXPECT_NE(h().log().texts(LogLevel::Error).front().find("level missing"), std::string::npos);
    EXPECT_FALSE(ui->IsPageOpen(UIPageId::TransitionPage));
}

TEST_F(CommonOverlays, TheInfoTipShowsItsTextsAndClosesOnItsButtonOrTheBackKeyWhichStopsThere) {
    auto* page = static_cast<InfoTipsPage*>(ui->OpenPage(UIPageId::InfoTipsPage, false));
    page->Set("Rent", "Tenants pay every hour.");
    EXPECT_EQ(page->title()->text, "Rent");
    EXPECT_EQ(page->content()->text, "Tenants pay every hour.");
    page->closeBtn()->press();
    h().step();
    EXPECT_FALSE(ui->IsPageOpen(UIPageId::InfoTipsPage));
    PageBelow* below = nullptr;
    // A page that counts back events goes underneath first, so a key passed on by the tip would be
    // noticed.
    source.factories[UIPageId::MainPage] = [&below](Transform* parent) {
        below = makePage<PageBelow>(parent, "MainPage");
        below->LayerName = "Normal";
        return below;
    };
    ui->OpenPage(UIPageId::MainPage, false);
    ui->OpenPage(UIPageId::InfoTipsPage, false);
    h().step();
    inputSystem().testDriver()->keyPress(Key::Escape);
    // A few frames with a manager tick each give the key press time to arrive and the page time to
    // close.
    for (int i = 0; i < 3; ++i) {
        h().step();
        ui->Tick();
    }
    EXPECT_FALSE(ui->IsPageOpen(UIPageId::InfoTipsPage));
    ASSERT_NE(below, nullptr);
    EXPECT_EQ(below->backs, 0) << "the key ends at the tip";
    EXPECT_TRUE(ui->IsPageOpen(UIPageId::MainPage));
}

TEST_F(CommonOverlays, ThePetToastCountsUpAgainstTheDrawPriceAfterASecond) {
    auto& s = PetToastPage::Services();
    // The balance of 12 already includes the 5 coins announced below, so the count starts at 12 -
    // 5 = 7 and runs up to 12, while the price of 10 stays as the second number.
    s.GetCurrency = [](hh::GameCurrencyType) { return std::int64_t{12}; };
    s.DrawPriceOnce = [](hh::GameCurrencyType t) { return t == hh::GameCurrencyType::NormalPetCoin ? 10 : 50; };
    auto* page = static_cast<PetToastPage*>(ui->OpenPage(UIPageId::PetToastPage, false));
    std::vector<std::pair<std::string, double>> shown;
    const double start = time().time;
    page->OnPetCoinGet(hh::GameCurrencyType::NormalPetCoin, 5);
    EXPECT_EQ(page->NumText()->text, "7/10");
    auto* group = page->_rectGetPetCoinToast()->gameObject().getComponent<CanvasGroup>();
    float alphaAtOneSecond = -1;
    for (int i = 0; i < 150; ++i) {
        h().step();
        // Index 59 is the 60th frame, one second in at 60 frames a second, when the toast must be
        // fully faded in.
        if (i == 59) alphaAtOneSecond = group->alpha;
        // An entry is added only when the text changes, so shown holds each step of the count with
        // its first time.
        if (shown.empty() || shown.back().first != page->NumText()->text) shown.emplace_back(page->NumText()->text, time().time - start);
    }
    std::vector<std::string> values;
    for (auto& [v, t] : shown) values.push_back(v);
    EXPECT_EQ(values, (std::vector<std::string>{"7/10", "8/10", "9/10", "10/10", "11/10", "12/10"}));
    // The five steps share 0.3 s, which makes 0.06 s per coin and puts the last one near 1.3 s.
    EXPECT_NEAR(shown[2].second - shown[1].second, 0.06, 0.02);
    EXPECT_GE(shown[1].second, 1.0) << "the count starts after a second";
    EXPECT_NEAR(shown.back().second, 1.3, 0.05);
    EXPECT_FLOAT_EQ(alphaAtOneSecond, 1);
    EXPECT_FLOAT_EQ(group->alpha, 0) << "faded out after 0.3 + 1.5 + 0.3 s";
}

TEST_F(CommonOverlays, TheInterstitialNoticeCallsBackOnceAfterASecondAndHidesAfterOneAndAHalf) {
    GameObject* g = world().createUiObject("AdsInterVideoTipCanvas");
    g->addComponent<Canvas>();
    auto* scaler = g->addComponent<CanvasScaler>();
    scaler->referenceResolution = {1080, 1920};
    auto* notice = g->addComponent<AdsInterVideoTipCanvas>();
    // Adding the component hides the object and replaces the scaler's reference resolution, both
    // before Show is called.
    EXPECT_FALSE(g->activeSelf());
    EXPECT_EQ(scaler->referenceResolution, (vec2{720, 1280}));
    int calls = 0;
    double calledAt = -1, hiddenAt = -1;
    time().timeScale = 0;   // real time, whatever the game does
    notice->Show([&] {
        ++calls;
        calledAt = time().realtimeSinceStartup();
    });
    const double shownAt = time().realtimeSinceStartup();
    // Stops at the frame that hides the notice, with 120 frames, about 2 s, as the limit if it
    // never does.
    for (int i = 0; i < 120 && hiddenAt < 0; ++i) {
        h().step();
        if (!g->activeSelf()) hiddenAt = time().realtimeSinceStartup();
    }
    EXPECT_EQ(calls, 1);
    EXPECT_NEAR(calledAt - shownAt, 1.0, 1.0 / 60 + 1e-6);
    // Strictly later than one second: the callback belongs to the first frame past the mark, not
    // to one landing on it.
    EXPECT_GT(calledAt - shownAt, 1.0);
    EXPECT_NEAR(hiddenAt - shownAt, 1.5, 1.0 / 60 + 1e-6);
}

} // namespace
} // namespace widgettest
