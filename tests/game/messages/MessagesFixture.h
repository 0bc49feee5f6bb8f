/*
 * Lets the queue and message tests run against fakes and check the result as lists of text.
 * MessagesTest puts a fake UI and fake feature hooks into the global neighbour slots and then
 * starts the queue. Page requests made through the UI slot are written down, tracked in a set of
 * open ids and answered with one reusable page per id, which logs the data it is given to a
 * separate list. GameMessage builds on this with toast views whose state the test sets by hand,
 * and resets the static message manager before and after each test.
 */
#pragma once
// The pop-up queue and the message service on a headless engine with the sample tables, with a recording
// UI (pages open by id; each test page records what it was handed) and recording feature hooks.
#include "game/account/GameItemUtility.h"
#include "game/messages/GameMessageManager.h"
#include "game/messages/MessageNeighbours.h"
#include "game/messages/MessagePages.h"
#include "game/messages/TriggeredEventManager.h"
#include "game/ui/framework/UIPage.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/testing/Harness.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

namespace messagetest {

using namespace AppLogic;
using Nerith::LightWeightUI::UIPage;
using Nerith::LightWeightUI::UIPageId;

inline std::string PageText(UIPageId id) {
    return Nerith::LightWeightUI::UIPageIdText(id);
}

// One page class standing in for every page: it records each setter call as a line.
class TestPage final : public UIPage,
                       public AppLogic::ISystemUnlockIconPage,
                       public AppLogic::IClickShowPage,
                       public AppLogic::IGoodsItemPopPage,
                       public AppLogic::ISingleRewardDialogPage,
                       public AppLogic::ILuckDropPage,
                       public AppLogic::IQuickPurchasePage,
                       public AppLogic::IItemsTipsPage,
                       public AppLogic::IMessageDialogPage {
public:
    // Borrowed from the FakeUI that made the page. While it is null, note() drops the line.
    std::vector<std::string> *log = nullptr;
    // Puts the page id in front, so lines from several pages can share one log and still be told
    // apart.
    void note(const std::string &line) {
        if (log)
            log->push_back(PageText(ID) + " " + line);
    }
    bool OnMobileNativeBackEvent() override { return true; }
    void SetData(AppLogic::SystemUnlockIconType icon) override { note("icon " + std::to_string(int(icon))); }
    void SetIsClickShow(bool isClickShow) override { note(std::string("clickShow ") + (isClickShow ? "1" : "0")); }
    void SetModelId(int goodsId, bool isClickShow) override {
        note("model " + std::to_string(goodsId) + (isClickShow ? " 1" : " 0"));
    }
    // Writes the whole batch as one line, with a name and number for each currency in order. The
    // callback is dropped, here and in the other Init overloads that take one, so nothing that
    // waits for it will run.
    void Init(const AppLogic::RewardsDisplayData &d, std::function<void()>) override {
        std::string line = "batch";
        for (const auto &c : d.RewardCurrencies)
            line += std::string(" ") + cfg::Hearthold::EnumName(c.Type) + " " + std::to_string(c.Num);
        note(line);
    }
    void Init(const cfg::Hearthold::GameCurrencyNum &c, std::function<void()>) override {
        note(std::string(cfg::Hearthold::EnumName(c.Type)) + " " + std::to_string(c.Num));
    }
    void Init(const cfg::Hearthold::GameItem &item, std::function<void()>) override;
    void SetData(const AppLogic::LuckDropProcessData &d) override { note("luck " + std::to_string(int(d.LuckDropType))); }
    void Init(std::int64_t amount) override { note("amount " + std::to_string(amount)); }
    // Logs the amount alone; the currency type and the position are left out.
    void SetData(const cfg::Hearthold::GameCurrencyNum &n, engine::vec3) override {
        note("tip currency " + std::to_string(n.Num));
    }
    void SetData(const cfg::Hearthold::GameItem &, engine::vec3) override { note("tip item"); }
    void Init(const Info &info) override { note("dialog " + info.Title); }
    // Leaves no line in the log.
    void UpdateTextAlignment() override {}
};

inline void TestPage::Init(const cfg::Hearthold::GameItem &item, std::function<void()>) {
    note(AppLogic::GameItemUtility::KindName(item));
}

// Pages open by id; a page in cannotOpen never opens. Every call is a line in calls.
class FakeUI final : public AppLogic::IMessageUI {
public:
    bool mainPage = true;
    bool giftPage = true;
    // The set open decides what counts as open. Ids in cannotOpen are refused by openAs, which
    // lets a test play a page that fails to open.
    std::set<UIPageId> open, cannotOpen;
    // calls holds the requests made to the UI, refused ones included; pageLog holds what the pages
    // were handed.
    std::vector<std::string> calls, pageLog;
    // Pages made so far. Entries stay after a close, so being in this map does not mean a page is
    // open.
    std::map<UIPageId, TestPage *> pages;

    // Makes the page for an id once and returns the same object afterwards, even after a close. It
    // does not mark the page as open; openAs does that.
    UIPage *make(UIPageId id) {
        auto &page = pages[id];
        if (!page) {
            page = engine::world().createObject(PageText(id))->addComponent<TestPage>();
            page->InitPage(id);
            page->log = &pageLog;
        }
        return page;
    }
    // The line is written before the refusal is checked, so a failed attempt shows up in calls
    // too. A refused id gives null and stays out of the open set.
    UIPage *openAs(const char *how, UIPageId id) {
        calls.push_back(std::string(how) + " " + PageText(id));
        if (cannotOpen.count(id))
            return nullptr;
        open.insert(id);
        return make(id);
    }
    // Closes a page without a line in calls, unlike ClosePage, so a test can change the state
    // without adding to the record.
    void close(UIPageId id) { open.erase(id); }

    bool IsInMainPage() const override { return mainPage; }
    bool IsInGiftPage() const override { return giftPage; }
    UIPage *OpenPage(UIPageId id, bool) override { return openAs("open", id); }
    void ClosePage(UIPageId id, bool) override {
        calls.push_back("close " + PageText(id));
        open.erase(id);
    }
    // Closes first, then opens, as two separate lines. If the new page is refused, the old one is
    // closed all the same and the result is null.
    UIPage *CloseAndOpenPage(UIPageId closeId, UIPageId openId, bool) override {
        calls.push_back("close " + PageText(closeId));
        open.erase(closeId);
        return openAs("open", openId);
    }
    // Plain pages share the open set with the others. Just the word in the record differs, "plain"
    // in place of "open", so Opened() leaves them out.
    UIPage *OpenPlainPage(UIPageId id, bool) override { return openAs("plain", id); }
    void ClosePlainPage(UIPageId id, bool) override {
        calls.push_back("plain close " + PageText(id));
        open.erase(id);
    }
    bool IsPageOpen(UIPageId id) const override { return open.count(id) > 0; }
    bool pagesReady = true;
    bool CanOpenPages() const override { return pagesReady; }
    // Needs the id to be open and its page to have been made. An id that a test puts straight into
    // open counts for IsPageOpen but gives null here until the page exists.
    UIPage *GetOpenPage(UIPageId id) const override {
        auto it = pages.find(id);
        return open.count(id) && it != pages.end() ? it->second : nullptr;
    }
};

// Records every hook; the turntable opens its page when available, guides complete when told.
class FakeFeatures final : public AppLogic::IPopupFeatures {
public:
    // Has to be set before EnterTurntablePage is called with the turntable available, as it is
    // followed without a check. MessagesTest does this.
    FakeUI *ui = nullptr;
    bool turntableAvailable = true;
    // The page to push for a goods id. An id missing from here gives no page.
    std::map<int, UIPageId> pushPages;
    std::set<std::string> completedGuides, runningGuides;
    std::vector<AppLogic::PopupGuideInfo> guides;
    std::int64_t cardPacks = 0;
    std::vector<std::string> calls;
    // Holds the callback of the last flow graph started. The graph does not end until the test
    // calls this; starting another graph replaces it.
    std::function<void()> graphDone;

    // The call is recorded even when the turntable is unavailable; then no page opens, which a
    // caller can see from the UI.
    void EnterTurntablePage() override {
        calls.push_back("EnterTurntablePage");
        if (turntableAvailable)
            ui->OpenPage(UIPageId::TurntablePage, true);
    }
    void TurntableSetUnlockPageState() override { calls.push_back("Turntable.SetUnlockPageState"); }
    void TurntableSetUnlockIconPageState() override { calls.push_back("Turntable.SetUnlockIconPageState"); }
    void FirstDayChallengeSetUnlockPageState() override { calls.push_back("FirstDayChallenge.SetUnlockPageState"); }
    void FirstDayChallengeSetUnlockIconPageState() override {
        calls.push_back("FirstDayChallenge.SetUnlockIconPageState");
    }
    void TowerEventSetUnlockPageState() override { calls.push_back("TowerEvent.SetUnlockPageState"); }
    void PigBankSetPopUnlockIconPageState() override { calls.push_back("PigBank.SetPopUnlockIconPageState"); }
    std::optional<UIPageId> TryGetPushPageByPack(int goodsId) override {
        auto it = pushPages.find(goodsId);
        return it == pushPages.end() ? std::nullopt : std::optional<UIPageId>(it->second);
    }
    // The guide stays in runningGuides until the test takes it out, and it is not moved to
    // completedGuides. To play a finished guide the test changes both sets.
    bool StartGuide(const std::string &guideId) override {
        calls.push_back("StartGuide " + guideId);
        runningGuides.insert(guideId);
        return true;
    }
    bool IsGuideCompleted(const std::string &guideId) const override { return completedGuides.count(guideId) > 0; }
    // With stamped, the completed guides are stamped as the game's are: the stamp moves with each one added.
    bool stamped = false;
    // The added 1 keeps a stamped value apart from the 0 used without stamps: no guides give 1,
    // three give 4. Adding a guide that is already in the set changes nothing.
    std::uint64_t CompletedGuidesStamp() const override { return stamped ? completedGuides.size() + 1 : 0; }
    bool IsGuideRunning() const override { return !runningGuides.empty(); }
    bool IsGuideRunning(const std::string &guideId) const override { return runningGuides.count(guideId) > 0; }
    void StartFlowGraph(const AppLogic::TutorialFlowGraphModel *, std::function<void()> onComplete) override {
        calls.push_back("StartFlowGraph");
        graphDone = std::move(onComplete);
    }
    // Returns a copy of the first entry with this id, or nothing if there is none.
    std::optional<AppLogic::PopupGuideInfo> FindGuideInfo(const std::string &guideId) const override {
        for (const auto &g : guides)
            if (g.GuideId == guideId)
                return g;
        return std::nullopt;
    }
    std::int64_t HeldCardPacks() const override { return cardPacks; }
    // A coroutine that ends one frame after its body has written the line, so a caller waiting for
    // it is held up for that frame.
    engine::Routine ApplyStarLevelArt(int apartmentId) override {
        calls.push_back("ApplyStarLevelArt " + std::to_string(apartmentId));
        co_await engine::wait::nextFrame();
    }
};

// A pack as its push reads it.
struct Pack final : AppLogic::IShopPackGoods {
    int id, priority;
    Pack(int i, int p) : id(i), priority(p) {}
    int GoodsId() const override { return id; }
    int PushPriority() const override { return priority; }
};

class MessagesTest : public testing::Test {
public:
    // Both slots are filled before Init, so the queue finds the fakes from its first call on.
    MessagesTest() {
        features.ui = &ui;
        AppLogic::MessageNeighbours::UI() = &ui;
        AppLogic::MessageNeighbours::Features() = &features;
        queue.Init();
    }
    // The slots are emptied while the fakes still exist. The queue is the last member and so is
    // destroyed first, with both slots already null.
    ~MessagesTest() override {
        AppLogic::MessageNeighbours::UI() = nullptr;
        AppLogic::MessageNeighbours::Features() = nullptr;
    }
    // Checks for an idle queue first, so a test can compare the id without handling a null event.
    std::string ActiveId() const {
        auto *active = queue.ActiveEvent();
        return active ? active->ID() : "";
    }
    // Keeps the order in which the queue lists its waiting events, so tests can check that order.
    std::vector<std::string> WaitingIds() const {
        std::vector<std::string> ids;
        for (auto *e : queue.WaitingEvents())
            ids.push_back(e->ID());
        return ids;
    }
    // Picks the "open " lines and cuts off those five characters, so "open X" gives "X". Refused
    // pages are included, because openAs writes its line before it refuses.
    std::vector<std::string> Opened() const {
        std::vector<std::string> out;
        for (const auto &c : ui.calls)
            if (c.rfind("open ", 0) == 0)
                out.push_back(c.substr(5));
        return out;
    }

    // Declared first so that the engine is destroyed last: the pages that ui points to live in the
    // engine's world.
    engine::Harness h;
    FakeUI ui;
    FakeFeatures features;
    AppLogic::TriggeredEventManager queue;
};

// A view that is entered or animating while the test says so.
struct HintView final : IHintToastView {
    // Neither flag changes with time. PlayEnterAnimation sets entered, and anim changes to true
    // just when a test sets it.
    bool entered = false, anim = false;
    std::optional<Info> current;
    std::vector<std::string> shown;
    bool IsEnter() const override { return entered; }
    bool IsPlayAnim() const override { return anim; }
    void SetData(const Info &info) override {
        // current is the latest toast, while shown keeps the descriptions of all of them in order.
        current = info;
        shown.push_back(info.Description);
    }
    void PlayEnterAnimation() override { entered = true; }
    const std::optional<Info> &CurrentInfo() const override { return current; }
    // The toast has gone through its exit animation.
    void Leave() { entered = anim = false; }
};

// A view that never reports an animation. Once entered it stays so until the test clears the flag.
struct AccomplishedView final : IAccomplishedToastView {
    bool entered = false;
    std::vector<std::string> shown;
    bool IsEnter() const override { return entered; }
    bool IsPlayAnim() const override { return false; }
    void SetData(const Info &info, bool isDevZoneUpgradePage) override {
        // Fails the running test if a toast arrives with the upgrade page flag set; these tests
        // expect the ordinary form.
        EXPECT_FALSE(isDevZoneUpgradePage);
        shown.push_back(info.Title);
    }
    void PlayEnterAnimation() override { entered = true; }
};

// The reset in the destructor runs before the two views are destroyed, and before the base class
// empties the neighbour slots.
class GameMessage : public MessagesTest {
public:
    GameMessage() { GameMessageManager::ResetForTests(); }
    ~GameMessage() override { GameMessageManager::ResetForTests(); }

    // Without an id the MessageId stays unset, which is different from an id of 0.
    static IHintToastView::Info Hint(const std::string &text, std::optional<int> id = std::nullopt) {
        IHintToastView::Info info;
        info.Description = text;
        info.MessageId = id;
        return info;
    }
    static IAccomplishedToastView::Info Done(const std::string &title) {
        IAccomplishedToastView::Info info;
        info.Title = title;
        return info;
    }

    HintView hint;
    AccomplishedView accomplished;
};

} // namespace messagetest
