/*
 * Sets up a small phone for page tests: rows written by the test pass through the chat manager to
 * the pages, while two fakes answer for the game and for the page services. A test adds dialogues,
 * then the NPCs that name them, calls init(), and only then opens a page or a conversation.
 * FakePhone forwards opening and closing to the sample pages and logs each call. It is installed
 * as the shared page service for the life of a PhoneWorld, so only one world should exist at a
 * time. Time moves only when a test runs frames.
 */
#pragma once
// The phone's pages from the sample templates, opened by a real page manager over a real chat manager on
// small rows, with a recording fake of the pages' neighbours.
#include "tests/game/messages/SamplePageFixture.h"

#include "cfg/rows/CommonRewardInfo.h"
#include "cfg/rows/GameCurrencyNum.h"
#include "cfg/rows/GameItemLuckDrop.h"
#include "cfg/rows/PhoneChatDialogueData.h"
#include "cfg/rows/PhoneChatNPCData.h"
#include "cfg/rows/PhoneChatOptionData.h"
#include "cfg/rows/PlayerLevelReach.h"
#include "engine/testing/Harness.h"
#include "game/phone/PhoneChatKinds.h"
#include "game/phone/PhoneChatManager.h"
#include "game/phone/PhoneChatNeighbours.h"
#include "game/phone/pages/IPonePage.h"
#include "game/phone/pages/PhoneChatPages.h"
#include "game/phone/pages/PhonePageServices.h"
#include "game/record/GameRecord.h"
#include "game/ui/phone/PhoneUI.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace phonepages {

using namespace AppLogic;
using namespace AppLogic::PhoneChat;
using namespace cfg::Hearthold;
using Nerith::LightWeightUI::UIPage;
using Nerith::LightWeightUI::UIPageId;

inline std::string pageName(UIPageId id) { return std::string(Nerith::LightWeightUI::UIPageIdName(id)); }

// Level 4 meets the unlock level of 4, so the chat starts unlocked. The other neighbour calls keep
// the behaviour of the base class.
struct FakeGame final : PhoneChatNeighbours {
    int level = 4;
    int GlobalPlayerLevel() const override { return level; }
    int PhoneChatUnlockPlayerLevel() const override { return 4; }
};

// Borrows the pages and the chat through pointers that PhoneWorld fills in before installing it.
// Calls that change something are logged as text; plain questions are not.
struct FakePhone final : PhonePageServices {
    pagetest::SamplePages *pages = nullptr;
    PhoneChatManager *chat = nullptr;
    // An entry that was never set reads as hidden and without a dot, so a test names only those it
    // needs.
    std::map<PhoneAppEntry, bool> shown, dots;
    std::vector<std::string> calls;
    std::function<void(PhoneAppEntry, bool)> changed;
    int hour = 8, minute = 0;

    PhoneChatManager *Chat() const override { return chat; }
    int SimTimeHour() const override { return hour; }
    int SimTimeMinute() const override { return minute; }
    // The caller's flag is ignored and false is passed on, here and in ClosePage.
    UIPage *OpenPage(UIPageId id, bool) override {
        calls.push_back("open " + pageName(id));
        return pages->ui->OpenPage(id, false);
    }
    void ClosePage(UIPageId id, bool) override {
        calls.push_back("close " + pageName(id));
        pages->ui->ClosePage(id, false);
    }
    // Asks whether the page is open first, so a closed page answers null whatever GetPage would
    // return for it.
    UIPage *GetOpenPage(UIPageId id) const override { return pages->ui->IsPageOpen(id) ? pages->ui->GetPage(id) : nullptr; }
    bool EntryShown(PhoneAppEntry e) const override { return shown.count(e) && shown.at(e); }
    bool EntryRedPoint(PhoneAppEntry e) const override { return dots.count(e) && dots.at(e); }
    void OpenEntry(PhoneAppEntry e) override { calls.push_back("entry " + std::to_string(static_cast<int>(e))); }
    // Keeps one watcher: a second call replaces the first, and the function returned by either
    // clears whichever is held. That function points back to this fake, so it must not be called
    // after the fake is gone. Tests report an entry change by calling changed.
    std::function<void()> WatchEntries(std::function<void(PhoneAppEntry, bool)> c) override {
        changed = std::move(c);
        return [this] { changed = nullptr; };
    }
    void HintToast(const std::string &key) override { calls.push_back("hint " + key); }
};

template <class T> std::shared_ptr<T> content(int id, int showWhen = 0) {
    auto c = std::make_shared<T>();
    c->Id = id;
    c->ShowWhenOption = showWhen;
    return c;
}
inline std::shared_ptr<PhoneChatContentBase> text(int id, std::vector<std::string> lines, int showWhen = 0) {
    auto c = content<PhoneChatContent_Text>(id, showWhen);
    for (auto &l : lines)
        c->Texts.push_back(cfg::Text(l));
    return c;
}
inline std::shared_ptr<PhoneChatContentBase> reply(int id, const std::string &line, int showWhen = 0) {
    auto c = content<PhoneChatContent_PlayerText>(id, showWhen);
    c->Texts.push_back(cfg::Text(line));
    return c;
}
// Use 1 and 2 for a and b, since those are the only option rows that dialogue() creates.
inline std::shared_ptr<PhoneChatContentBase> options(int id, int a, int b) {
    auto c = content<PhoneChatContent_PlayerOption>(id);
    c->Options.push_back(a);
    c->Options.push_back(b);
    return c;
}
inline std::shared_ptr<PhoneChatContentBase> reward(int id, std::shared_ptr<CommonRewardInfo> r) {
    auto c = content<PhoneChatContent_Reward>(id);
    c->Reward = std::move(r);
    return c;
}
inline std::shared_ptr<CommonRewardInfo> diamonds(int n) {
    auto r = std::make_shared<CommonRewardInfo>();
    r->GameCurrencyReward = GameCurrencyNum(GameCurrencyType::Diamond, n);
    return r;
}

// Members are destroyed in reverse order, so the fakes, pages and harness, declared before the
// chat manager, all outlive it.
struct PhoneWorld {
    engine::Harness h;
    pagetest::SamplePages pages;
    FakeGame game;
    FakePhone fake;
    PhoneChatManager chat;
    std::vector<std::shared_ptr<PhoneChatDialogueData>> dialogues;
    std::vector<std::shared_ptr<PhoneChatNPCData>> npcs;

    PhoneWorld() {
        // Page types are registered and the services installed in the constructor, before a test
        // can open any page.
        RegisterPhonePageTypes(engine::data::TypeRegistry::instance());
        fake.pages = &pages;
        fake.chat = &chat;
        PhonePageServices::Install(&fake);
        PhoneUI::SetServices(nullptr);
    }
    ~PhoneWorld() {
        // The conversation page goes first and the phone page last. They close while the fake is
        // still installed, so a page that calls its services on closing still finds them. Going
        // through pages.ui keeps these closings out of the log.
        for (auto id : {UIPageId::PhoneChatDetailPage, UIPageId::PhoneChatPage, UIPageId::IPonePage})
            if (pages.IsOpen(id))
                pages.ui->ClosePage(id, false);
        PhonePageServices::Install(nullptr);
    }

    void dialogue(int id, std::vector<std::shared_ptr<PhoneChatContentBase>> contents) {
        auto d = std::make_shared<PhoneChatDialogueData>();
        d->Id = id;
        for (auto &c : contents)
            d->ContentData.push_back(c);
        for (int o : {1, 2}) {
            auto opt = std::make_shared<PhoneChatOptionData>();
            opt->Id = o;
            opt->TitleIdt = "Opt_" + std::to_string(o);
            d->OptionData.push_back(opt);
        }
        dialogues.push_back(d);
    }
    // Only dialogues added earlier are found; an unknown id is skipped silently. The rows stay
    // owned by the world, and the NPC holds raw pointers to them.
    void npc(int id, std::vector<int> dialogueIds, int unlockLevel = 0) {
        auto n = std::make_shared<PhoneChatNPCData>();
        n->Id = id;
        n->NameIdt = "Npc_" + std::to_string(id);
        for (int d : dialogueIds)
            for (auto &row : dialogues)
                if (row->Id == d)
                    n->Dialogues_Ref.push_back(row.get());
        if (unlockLevel) {
            auto c = std::make_shared<PlayerLevelReach>();
            c->Level = unlockLevel;
            n->UnlockCondition.push_back(c);
        }
        npcs.push_back(n);
    }
    // Call once all rows are added. The empty record means that every run starts without saved
    // progress.
    void init() {
        std::vector<const PhoneChatNPCData *> rows;
        for (auto &n : npcs)
            rows.push_back(n.get());
        chat.SetNeighbours(&game);
        chat.SetRows(rows);
        chat.Load({});
        chat.Init();
    }
    // The id must belong to a row given to init(), as the result of the search is used unchecked.
    PhoneChatNpcModel &model(int id) { return *chat.FindNpc(id); }
    // Frames of the game with the chat ticking, as the scene root does.
    void run(float seconds) {
        // Sixty frames a second, rounded to the nearest: 0.31 seconds is 18.6 and gives 19 frames.
        // The chat ticks before the harness, so pages see a new content in the same frame.
        for (int i = 0; i < static_cast<int>(seconds * 60 + 0.5f); ++i) {
            chat.Update(1.f / 60);
            h.step();
        }
    }
    // Frames until pred holds, at most ten seconds of them.
    void runUntil(const std::function<bool()> &pred) {
        // 600 frames of a sixtieth make the ten seconds. The condition is asked once more after
        // the loop, so it must give the same answer when called twice in a row.
        for (int i = 0; i < 600 && !pred(); ++i)
            run(1.f / 60);
        ASSERT_TRUE(pred());
    }
    // Answers null when the page opened isn't a P.
    template <class P> P *open(UIPageId id) { return dynamic_cast<P *>(fake.OpenPage(id, false)); }
    // The NPC is handed over after opening, then two frames pass. Only the harness is stepped, not
    // the chat, so these frames don't use up any of the conversation's timing.
    PhoneChatDetailPage &conversation(int npcId) {
        auto *page = open<PhoneChatDetailPage>(UIPageId::PhoneChatDetailPage);
        page->SetData(&model(npcId));
        h.step(2);
        return *page;
    }
    // Lists the kind of each cell in the order the page holds them, so a test can compare a whole
    // conversation in one check.
    static std::vector<std::string> kinds(const PhoneChatDetailPage &page) {
        std::vector<std::string> out;
        for (auto *c : page.Cells())
            out.push_back(KindName(c->Content));
        return out;
    }
};

} // namespace phonepages
