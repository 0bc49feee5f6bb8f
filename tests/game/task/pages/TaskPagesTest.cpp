// The task buttons, the double-reward page and the safe panel over the task manager with its recording fake;
// the pages' roads, flights and finger through a recording fake of their services.
#include "tests/game/task/TaskFixture.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "game/framework/events/EventBus.h"
#include "game/task/pages/TaskPageServices.h"
#include "game/task/pages/TaskPages.h"
#include "game/framework/format/FormatUtility.h"
#include "game/ui/widgets/AdEventButtons.h"

namespace tasktest {
namespace {

using P = ChapterTaskPurpose;
using Nerith::LightWeightUI::UIPage;
using Nerith::LightWeightUI::UIPageId;

// Stands in for the page services and writes each call down. Only the double-reward page is really
// driven, through its open and close hooks; other page ids are just recorded.
struct FakePages : TaskPageServices {
    // A clock the tests set by hand. It starts well above 0, so the first claim sound is not taken
    // for one that follows another closely.
    double now = 100;
    std::vector<std::string> flights; // "Cash hud", "Cash safe muted"
    std::vector<UIPageId> opened, closed;
    std::vector<int> fingers;
    // Not owned. It is set by Pages once the component exists; until then opening that page
    // returns null.
    DoubleTaskRewardPage *doublePage = nullptr;
    UIPage *OpenPage(UIPageId id, bool) override {
        opened.push_back(id);
        if (id != UIPageId::DoubleTaskRewardPage || !doublePage)
            return nullptr;
        // The open hook runs before the page is returned, so the caller receives a page that is
        // already prepared and can pass it its data.
        doublePage->OnOpenBefore();
        return doublePage;
    }
    void ClosePage(UIPageId id, bool) override {
        closed.push_back(id);
        if (id == UIPageId::DoubleTaskRewardPage && doublePage)
            doublePage->OnCloseBefore();
    }
    // A missing target means the flight goes to the currency display, and a given one means the
    // safe. Cash with a target and mute set is recorded as "Cash safe muted".
    void FlyItem(GameCurrencyType type, engine::Transform *, engine::Transform *to, bool mute) override {
        flights.push_back(std::string(type == GameCurrencyType::Cash ? "Cash" : "Diamond") + (to ? " safe" : " hud") +
                          (mute ? " muted" : ""));
    }
    double RealtimeSinceStartup() const override { return now; }
    int clicks = 0;
    void PlayClick() override { ++clicks; }
    void StartTaskButtonWeakGuide(std::int32_t id, bool) override { fingers.push_back(id); }
};

// Records the cash each claim asks the cash-limit prompt about.
struct PromptGame : FakeGame {
    std::vector<std::int64_t> prompts;
    // Confirms within the call, so a claim runs on without a pause and the tests can check its
    // result right after the click.
    void CashLimitPrompt(std::int64_t cash, std::function<void()> onConfirm) override {
        prompts.push_back(cash);
        onConfirm();
    }
};

// Creates a named UI object below the parent and returns its new component, ready to be assigned
// to a page field.
template <class T> T *child(engine::GameObject &parent, const char *name) {
    auto *go = engine::world().createUiObject(name, &parent.transform());
    return go->addComponent<T>();
}

// Builds the task page with two slot buttons and the double-reward page over a started manager.
// Payments, prompts and toasts land in this struct's game, not in the one inside Tasks, because
// the manager is pointed at it before the start. Tests should therefore read p.game.
struct Pages {
    Tasks t;
    PromptGame game;
    FakePages pages;
    TaskPage *page = nullptr;
    std::vector<TaskButton *> buttons;
    DoubleTaskRewardPage *doublePage = nullptr;

    explicit Pages(TaskTables tables = twoLevels()) : t(std::move(tables)) {
        // Installed before any page component is created, since the pages reach their services
        // through this global pointer.
        TaskPageServices::Install(&pages);
        // Static, so it outlives a single test. Without the reset, a sound time left by an earlier
        // test would mute the first flight, because the fake clock starts at 100 again.
        TaskButton::taskGetSoundTime = 0;
        t.m->SetNeighbours(&game);
        t.start();
        auto *root = engine::world().createUiObject("TaskPage");
        // Kept inactive while the controls are attached, so that the page wakes with its fields
        // already set.
        root->setActive(false);
        page = root->addComponent<TaskPage>();
        // The target of the flights to the safe; a flight without a target is recorded as going to
        // the hud.
        page->SafeBox = &child<engine::Image>(*root, "SafeBox")->transform();
        for (int i = 0; i < 2; ++i) {
            auto *go = engine::world().createUiObject("TaskButton" + std::to_string(i), &root->transform());
            go->setActive(false); // wakes once its controls are set
            auto *b = go->addComponent<TaskButton>();
            b->taskProgressText = child<engine::Text>(*go, "Progress");
            b->taskDecsText = child<engine::Text>(*go, "Desc");
            b->rewardNum = child<engine::Text>(*go, "Num");
            b->goToBtn = child<engine::Button>(*go, "GoTo");
            b->claimBtn = child<engine::Button>(*go, "Claim");
            b->cantClaimBtn = child<engine::Button>(*go, "CantClaim");
            b->compeleteMark = engine::world().createUiObject("Done", &go->transform());
            // Slot order matters: the first button shows slot 1 and the second slot 2.
            page->ChapterTaskButtons.push_back(b);
            buttons.push_back(b);
            go->setActive(true);
        }
        root->setActive(true);
        auto *d = engine::world().createUiObject("DoubleTaskRewardPage");
        doublePage = d->addComponent<DoubleTaskRewardPage>();
        doublePage->rewardAmountText = child<engine::Text>(*d, "Amount");
        doublePage->closeButton = child<engine::Button>(*d, "Close");
        doublePage->claimRewardButton = child<engine::Button>(*d, "Claim");
        pages.doublePage = doublePage;
        // The fake services do not drive this page, so its two open hooks are called by hand, in
        // the order of a real opening.
        page->OnOpenBefore();
        page->OnOpenAfter();
    }
    // Runs before the members are destroyed, so the global pointer never refers to a fake that is
    // already gone.
    ~Pages() { TaskPageServices::Install(nullptr); }

    // The one shown control of a button.
    static std::string control(TaskButton &b) {
        std::string out;
        // Names are joined with a plus sign, so two controls shown at once give a text such as
        // "goto+claim" and fail the comparison instead of hiding behind the first match.
        auto add = [&](engine::GameObject *go, const char *name) {
            if (go && go->activeSelf())
                out += (out.empty() ? "" : "+") + std::string(name);
        };
        add(&b.goToBtn->gameObject(), "goto");
        add(&b.claimBtn->gameObject(), "claim");
        add(&b.cantClaimBtn->gameObject(), "cant");
        add(b.compeleteMark.get(), "done");
        return out.empty() ? "none" : out;
    }
};

TEST(TaskButton, ShowsTheControlOfItsTasksPhaseAndFollowsItsSlot) {
    TaskTables tables = twoLevels();
    // Both tasks of slot 1 are met at player level 2, so 12 can be claimed as soon as 11 is. Slot
    // 2 moves from a task without a go-to to one that builds area 1001.
    tables.Levels = {level(101, {{1, {{11, P::PlayerLevelReach, {2}}, {12, P::PlayerLevelReach, {2}}}},
                                 {2, {{21, P::WatchAds, {1}}, {22, P::BuildArea, {1}, 1001}}}})};
    Pages p(std::move(tables));
    auto &first = *p.buttons[0], &second = *p.buttons[1];
    EXPECT_EQ(Pages::control(first), "claim");
    EXPECT_EQ(first.taskProgressText->text, "2/2");
    EXPECT_EQ(first.AnchorId(), "TaskButton11");
    EXPECT_EQ(Pages::control(second), "cant") << "watching ads has no go-to";
    EXPECT_EQ(second.taskProgressText->text, "0/1");

    second.cantClaimBtn->onClick.invoke();
    EXPECT_TRUE(p.game.paid.empty());
    EXPECT_EQ(p.pages.clicks, 1) << "the inactive claim only clicks";
    first.claimBtn->onClick.invoke();
    // These rows have no double reward, so the click pays at once and the reward page does not
    // come up.
    EXPECT_EQ(p.game.paid, std::vector<std::string>{"reward Cash 100"});
    EXPECT_EQ(first.CurrTask->Id(), 12);
    EXPECT_EQ(first.AnchorId(), "TaskButton12") << "the anchor follows the next task";
    EXPECT_EQ(Pages::control(first), "claim") << "12 was met as it opened";
    first.claimBtn->onClick.invoke();
    EXPECT_EQ(first.CurrTask->Id(), 12) << "the slot's last task stays shown";
    EXPECT_EQ(Pages::control(first), "done");
    first.claimBtn->onClick.invoke();
    // Two payments in total, one for 11 and one for 12; the third click found 12 already Complete.
    EXPECT_EQ(p.game.paid.size(), 2u) << "a refused claim changes nothing";

    // The ad counts for 21; its slot's next task builds a zone and offers the go-to.
    Nerith::Framework::EventBus::Global().Publish(AdVideoRewardAcquireEvent{});
    // The button redraws from the progress event, with no call to the page in between.
    ASSERT_EQ(Pages::control(second), "claim");
    second.claimBtn->onClick.invoke();
    EXPECT_EQ(second.CurrTask->Id(), 22);
    EXPECT_EQ(Pages::control(second), "goto");
}

TEST(TaskButton, PlainAndAdClaimsPayAndFlyWhatTheyShouldAndTheCashPromptAsksForTheExtraCashOnly) {
    struct Case {
        GameCurrencyType extra;
        // With extra cash the prompt asks about 300 + 50 = 350. With extra diamonds it asks about
        // the 300 alone, as diamonds do not count towards a cash limit.
        std::int64_t prompt;
    } cases[] = {{GameCurrencyType::Cash, 350}, {GameCurrencyType::Diamond, 300}};
    for (const auto &c : cases) {
        Pages p;
        auto &b = *p.buttons[0];
        // Set on the live row after the start, so both cases share the same tables and differ only
        // in the currency of the extra.
        p.t.task(11).TaskData->DoubleReward = cfg::Hearthold::GameCurrencyNum(c.extra, 50);
        b.claimBtn->onClick.invoke();
        // The prompt comes with the click, before the player has chosen between the plain claim
        // and the ad, so it has to allow for the larger amount.
        EXPECT_EQ(p.game.prompts, std::vector<std::int64_t>{c.prompt});
        ASSERT_EQ(p.pages.opened, std::vector<UIPageId>{UIPageId::DoubleTaskRewardPage}) << "a double reward asks first";
        EXPECT_EQ(p.doublePage->rewardAmountText->text, "50");
        EXPECT_TRUE(p.game.paid.empty());

        // There is no ad button control here. The ad route is taken by calling OnAdClick directly,
        // and the claim has to be finished when it returns.
        p.doublePage->claimDoubleRewardBtnCtrl = nullptr;
        p.doublePage->OnAdClick();
        const std::string extra = c.extra == GameCurrencyType::Cash ? "Cash" : "Diamond";
        EXPECT_EQ(p.game.paid, (std::vector<std::string>{"reward Cash 300", "add " + extra + " 50"}));
        // Order counts: the reward, then the extra, then the cash for the safe. The last one is
        // muted, so one claim does not play its sound again.
        EXPECT_EQ(p.pages.flights, (std::vector<std::string>{"Cash hud", extra + " hud", "Cash safe muted"}))
            << "the safe is unlocked by level 2";
        EXPECT_EQ(p.pages.closed, std::vector<UIPageId>{UIPageId::DoubleTaskRewardPage});
    }
}

TEST(TaskButton, TheDoubleRewardPageClaimsOnceAndNothingWhenClosed) {
    Pages p;
    auto &b = *p.buttons[0];
    b.claimBtn->onClick.invoke();
    p.doublePage->closeButton->onClick.invoke();
    EXPECT_TRUE(p.game.paid.empty()) << "closing claims nothing";
    EXPECT_EQ(p.t.phase(11), TaskPhase::WaitingComplete);

    // Closing left the task claimable, so the same button can bring the page up a second time.
    b.claimBtn->onClick.invoke();
    p.doublePage->claimRewardButton->onClick.invoke();
    EXPECT_EQ(p.game.paid, std::vector<std::string>{"reward Cash 300"}) << "the plain claim pays the reward only";
    EXPECT_EQ(p.pages.flights, (std::vector<std::string>{"Cash hud", "Cash safe muted"}));

    // A second reward callback of the same showing finds no claim to run.
    EXPECT_EQ(p.doublePage->OnClaimReward.count(), 0);
    int raised = 0;
    // Sets up a new showing by hand with its own handler, so the count covers only the two clicks
    // below.
    p.doublePage->SetData(&p.t.task(12));
    p.doublePage->OnClaimReward.add([&](bool) { ++raised; });
    p.game.adReady = true;
    p.doublePage->OnAdClick();
    // The first click used up the handler, so a repeated callback raises nothing. Without that,
    // one ad could claim twice.
    p.doublePage->OnAdClick();
    EXPECT_EQ(raised, 1);
}

TEST(TaskButton, ClaimsWithinThreeTenthsOfASecondOfTheLastSoundingOneFlySilently) {
    Pages p;
    auto &b = *p.buttons[0];
    const struct {
        double now;
        bool muted;
    } steps[] = {{100, false}, {100.2, true}, {100.29, true}, {100.31, false}, {100.5, true}};
    // The window runs from the last flight that sounded, not from the last claim. 100.31 sounds
    // although it comes 0.02 after a muted one, because 0.31 have passed since 100; 100.5 is
    // muted, being 0.19 after 100.31.
    for (const auto &s : steps) {
        p.pages.flights.clear();
        p.pages.now = s.now;
        b.PlayCurrencyEffect(false, false);
        EXPECT_EQ(p.pages.flights, std::vector<std::string>{s.muted ? "Cash hud muted" : "Cash hud"}) << s.now;
    }
}

TEST(TaskPage, OpeningReevaluatesTheShownTasksAndStartsTheFingerOnItsTask) {
    Pages p;
    // Checked apart from the next line, because Each also accepts an empty list.
    EXPECT_FALSE(p.pages.fingers.empty());
    EXPECT_THAT(p.pages.fingers, testing::Each(11)) << "only the finger task's button starts it";
    p.buttons[0]->claimBtn->onClick.invoke();
    p.doublePage->claimRewardButton->onClick.invoke();
    ASSERT_EQ(p.t.phase(12), TaskPhase::InProgress);
    // A player-level task offers no go-to, so while unmet it shows the inactive claim.
    EXPECT_EQ(Pages::control(*p.buttons[0]), "cant");
    // Level 5 meets 12, but nothing has re-evaluated it: opening the page does, with the toast.
    p.game.playerLevel = 5;
    // Removes the toasts of the setup, so the single one expected below belongs to this opening.
    p.game.toasts.clear();
    p.page->OnOpenBefore();
    EXPECT_EQ(p.t.phase(12), TaskPhase::WaitingComplete);
    EXPECT_EQ(Pages::control(*p.buttons[0]), "claim");
    EXPECT_EQ(p.game.toasts.size(), 1u);
}

TEST(TaskSafePanel, CountsClaimsAgainstTheSafeShowsTheOpenButtonWhenFullAndRedrawsAfterTheOpening) {
    TaskTables tables = twoLevels(); // three factors: three claims fill the safe
    // All four tasks are met at player level 2, so each can be claimed as soon as it opens and
    // only the safe's state changes the panel.
    tables.Levels = {level(101, {{1, {{11, P::PlayerLevelReach, {2}}, {12, P::PlayerLevelReach, {2}}}},
                                 {2, {{21, P::PlayerLevelReach, {2}}, {22, P::PlayerLevelReach, {2}}}}})};
    Pages p(std::move(tables));
    auto *go = engine::world().createUiObject("TaskSafePanel");
    go->setActive(false);
    auto *panel = go->addComponent<TaskSafePanel>();
    panel->taskProgressText = child<engine::Text>(*go, "Progress");
    panel->moneyInSafeText = child<engine::Text>(*go, "Money");
    panel->safeBoxCount = child<engine::Text>(*go, "Count");
    panel->progressPanel = engine::world().createUiObject("ProgressPanel", &go->transform());
    panel->adEventBtnCtrlBasic = child<AdEventBtnCtrlBasic>(*go, "OpenBtn");
    go->setActive(true);
    // Folds the panel into one line, so a single comparison covers the progress text, the count
    // and which of the two parts is visible.
    auto shows = [&] {
        return panel->taskProgressText->text + " count " + panel->safeBoxCount->text +
               (panel->progressPanel->activeSelf() ? " progress" : "") +
               (panel->adEventBtnCtrlBasic->gameObject().activeSelf() ? " open" : "");
    };
    EXPECT_EQ(shows(), "0/3 count 0 progress");
    // 12 opens only through the claim of 11, and 22 through that of 21, so this order can't be
    // changed freely.
    const struct {
        int task;
        const char *shows;
    } claims[] = {{11, "1/3 count 0 progress"}, {21, "2/3 count 0 progress"}, {12, "3/3 count 1 open"},
                  {22, "3/3 count 1 open"}}; // counted for the next cycle: no safe state to redraw
    for (const auto &c : claims) {
        ASSERT_TRUE(p.t.m->TryCompleteTask(c.task, false));
        EXPECT_EQ(shows(), c.shows) << c.task;
    }
    EXPECT_EQ(panel->moneyInSafeText->text, FormatUtility::FormatMoney(p.t.m->MoneyInSafe()));
    p.pages.clicks = 0;
    // Raises the button's click event directly. Four claims less the three of the opened cycle
    // leave the 1/3 expected below.
    panel->adEventBtnCtrlBasic->OnBtnClick.invoke();
    EXPECT_EQ(p.pages.clicks, 1);
    EXPECT_EQ(shows(), "1/3 count 0 progress") << "the next cycle keeps the claim made while full";
}

} // namespace
} // namespace tasktest
