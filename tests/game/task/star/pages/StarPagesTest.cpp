// The star pages and reward cells over the star levels with their recording fake: the reward family's drawing
// per member and kind, the task cells' controls, the star page's blocks and tabs, the daily page's countdown and
// the tip page's lines; the page roads and flights through a recording fake of the pages' services.
#include "tests/game/task/star/StarFixture.h"

#include "cfg/rows/GameItemApartmentStarDailyRewardUpgrade.h"
#include "cfg/rows/GameItemApartmentStarUpgrade.h"
#include "cfg/rows/GameItemDynamicCash.h"
#include "cfg/rows/GameItemLuckDrop.h"
#include "cfg/rows/GameItemTenant.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "game/task/star/pages/StarPageServices.h"
#include "game/task/star/pages/StarPages.h"
#include "game/task/star/pages/StarRewardCells.h"

#include <sstream>

namespace starpages {
namespace {

using namespace startest;
using Nerith::LightWeightUI::UIPage;
using Nerith::LightWeightUI::UIPageId;

// Records the page roads and flights instead of showing anything. Pages are written by the number
// of their id, and 208 is the daily reward page.
struct FakePages : StarPageServices {
    std::vector<std::string> did; // "open 208", "close 207", "main", "fly Cash", "click"
    // The one room name on offer, which belongs to the room task in sample(). A test clears the
    // map to play a room that the country lacks.
    std::map<int, std::string> zones{{1003, "Laundry"}};
    // Not owned. A test sets it to the page it built, and until then OpenPage returns null for the
    // daily page too.
    UIPage *daily = nullptr;
    UIPage *OpenPage(UIPageId id, bool) override {
        did.push_back("open " + std::to_string(static_cast<int>(id)));
        return id == UIPageId::ApartmentStarDailyRewardPage ? daily : nullptr;
    }
    void ClosePage(UIPageId id, bool) override { did.push_back("close " + std::to_string(static_cast<int>(id))); }
    void BackToMainPage() override { did.push_back("main"); }
    // Leaves no entry, so the expected lists contain just roads and flights.
    void PlayClick() override {}
    void FlyItem(GameCurrencyType type, engine::Transform *) override {
        did.push_back(std::string("fly ") + (type == GameCurrencyType::Cash ? "Cash" : "Diamond"));
    }
    std::optional<std::string> ZoneNameIdt(std::int32_t id) const override {
        auto it = zones.find(id);
        return it == zones.end() ? std::nullopt : std::optional<std::string>(it->second);
    }
    // A fixed rate of 100 cash a minute: 5 minutes give 500.
    std::int64_t EvaluateDynamicCashByRealTime(float minutes) const override {
        return static_cast<std::int64_t>(minutes * 100);
    }
    // Gives the same look for any id, so a test may pick an arbitrary tenant such as 7.
    std::optional<TenantLook> Tenant(std::int32_t) const override { return TenantLook{"", "", false}; }
};

// Walks the path below root name by name and creates what is missing. Asking twice for a path
// gives the same object, so widgets can be put on it in separate calls and parents need not be
// made first.
engine::GameObject *at(engine::GameObject &root, const std::string &path) {
    engine::Transform *t = &root.transform();
    std::stringstream parts(path);
    std::string name;
    while (std::getline(parts, name, '/')) {
        engine::Transform *next = t->find(name);
        t = next ? next : &engine::world().createUiObject(name, t)->transform();
    }
    return &t->gameObject();
}
// Adds a component on every call, even on an object that exists already. That is how
// btnDailyReward gets both its Image and its Button.
template <class T> T *add(engine::GameObject &root, const std::string &path) {
    return at(root, path)->addComponent<T>();
}

// The reward family's widgets below a root; the star cell finds its pet block by name.
template <class Cell> void familyWidgets(Cell &c, engine::GameObject &root) {
    // The field names are common to both reward cells and the daily page, so one template fills
    // all three.
    c._imgIcon = add<engine::Image>(root, "Icon");
    c._imgAircraftIcon = add<engine::Image>(root, "Aircraft");
    c._imgAircraftType = add<engine::Image>(root, "Aircraft/Type");
    c._imgTenantExp = add<engine::Image>(root, "TenantExp");
    c._textRewardValue = add<engine::Text>(root, "Value");
    // Sits below the icon, so the minutes vanish whenever the icon is hidden.
    c._textDynMin = add<engine::Text>(root, "Icon/DynMin");
}

ApartmentStarRewardCell *starCell(engine::Transform *parent = nullptr) {
    auto *go = engine::world().createUiObject("ApartmentStarRewardCell", parent);
    auto *c = go->addComponent<ApartmentStarRewardCell>();
    familyWidgets(*c, *go);
    c->_imgLuckyDrop = add<engine::Image>(*go, "LuckyDrop");
    // One child for each possible grade; the cell switches on as many as the box has stars.
    for (int i = 0; i < 5; ++i)
        at(*go, "LuckyDrop/Stars/Star" + std::to_string(i));
    // The cell has no fields for these widgets and looks them up by name, so the paths must stay
    // exactly as written.
    for (const char *p : {"_rectpet_IconRoot/PetIcon", "_rectpet_IconRoot/Mask/PetIconMask", "_rectpet_IconRoot/special_bg"})
        add<engine::Image>(*go, p);
    add<engine::Text>(*go, "_rectpet_IconRoot/pet_name");
    return c;
}

ApartmentStarTaskRewardCell *taskRewardCell(engine::Transform *parent = nullptr) {
    auto *go = engine::world().createUiObject("Reward", parent);
    auto *c = go->addComponent<ApartmentStarTaskRewardCell>();
    familyWidgets(*c, *go);
    // This member gets its pet block through fields, so the object can have a plain name. drawn()
    // therefore looks for both names.
    c->_rectpet_IconRoot = at(*go, "Pet");
    c->PetIcon = add<engine::Image>(*go, "Pet/PetIcon");
    c->pet_name = add<engine::Text>(*go, "Pet/Name");
    return c;
}

std::shared_ptr<cfg::Hearthold::CommonRewardInfo> item(std::shared_ptr<cfg::Hearthold::GameItem> i) {
    auto r = std::make_shared<cfg::Hearthold::CommonRewardInfo>();
    r->GameItemReward = std::move(i);
    return r;
}
// Makes an item of kind T and lets set fill it in; without set the item keeps its defaults.
template <class T> std::shared_ptr<cfg::Hearthold::CommonRewardInfo> itemOf(std::function<void(T &)> set = {}) {
    auto i = std::make_shared<T>();
    // An empty std::function must not be called, hence the test.
    if (set)
        set(*i);
    return item(i);
}

// What a member shows: its shown pictures and its value text.
template <class Cell> std::string drawn(Cell &c) {
    std::string out;
    // Looks at the widget's own active flag and skips a field that is not set, so a hidden picture
    // and an absent one read the same.
    auto add = [&](engine::Component *w, const char *name) {
        if (w && w->gameObject().activeSelf())
            out += std::string(name) + " ";
    };
    // The order of these calls fixes the order of the words in the expected strings, as in "icon
    // '1,500'".
    add(c._imgIcon.get(), "icon");
    add(c._imgAircraftIcon.get(), "portrait");
    add(c._imgTenantExp.get(), "special");
    // Only the star cell has this field. With a plain if, the template would not compile for the
    // other member.
    if constexpr (std::is_same_v<Cell, ApartmentStarRewardCell>)
        add(c._imgLuckyDrop.get(), "box");
    // Each kind of cell has one of the two pet roots, so at most one of these lookups adds "pet".
    if (auto *pet = c.transform().find("_rectpet_IconRoot"); pet && pet->gameObject().activeSelf())
        out += "pet ";
    if (auto *pet = c.transform().find("Pet"); pet && pet->gameObject().activeSelf())
        out += "pet ";
    return out + "'" + c._textRewardValue->text + "'";
}

// For tests of cells that need no star levels. The harness is built first, because the cells are
// created in its world.
struct Cells {
    engine::Harness h;
    FakePages pages;
    Cells() { StarPageServices::Install(&pages); }
    // Takes the services out before pages is destroyed, so no pointer to it remains for the next
    // test.
    ~Cells() { StarPageServices::Install(nullptr); }
};

TEST(StarRewardCells, EachMemberDrawsEachKindByItsOwnRules) {
    Cells f;
    using namespace cfg::Hearthold;
    auto tenant = itemOf<GameItemTenant>([](auto &t) { t.TenantId = 7; });
    auto minutes = itemOf<GameItemDynamicCash>([](auto &d) { d.RewardMinutes = 5; });
    // The grade and the count are shown apart: the grade as lit stars, the count 2 as the value
    // text.
    auto box = itemOf<GameItemLuckDrop>([](auto &b) {
        b.LuckDropType = LuckDropType::ThreeStarBox;
        b.Count = 2;
    });
    auto upgrade = itemOf<GameItemApartmentStarUpgrade>([](auto &u) { u.LevelID = 101; });
    auto daily = itemOf<GameItemApartmentStarDailyRewardUpgrade>([](auto &u) { u.LevelID = 101; });
    struct Case {
        const char *what;
        std::shared_ptr<CommonRewardInfo> reward;
        const char *starCell, *taskCell;
    };
    // The two columns differ on purpose. A tenant is a pet block in the star cell but a portrait
    // with the count 1 in the task cell, and the box and both upgrades leave the task cell empty.
    const Case cases[] = {
        {"cash", reward(GameCurrencyType::Cash, 1500), "icon '1,500'", "icon '1,500'"},
        {"cash by minutes", minutes, "icon '500'", "icon '500'"},
        {"tenant", tenant, "pet ''", "portrait '1'"},
        {"luck drop", box, "box '2'", "''"},
        {"star upgrade", upgrade, "special ''", "''"},
        {"daily upgrade", daily, "special ''", "''"},
    };
    // The same two cells go through all the rows, so a picture or text left over from the row
    // before would show up in the next string.
    auto *star = starCell();
    auto *task = taskRewardCell();
    for (const auto &c : cases) {
        star->SetData(c.reward);
        task->SetData(c.reward);
        EXPECT_EQ(drawn(*star), c.starCell) << c.what;
        EXPECT_EQ(drawn(*task), c.taskCell) << c.what;
    }
    // The box shows one star per grade; the minutes carry their unit.
    star->SetData(box);
    // Stars is the sole child of LuckyDrop in starCell(), so index 0 finds it.
    auto *stars = star->_imgLuckyDrop->transform().child(0);
    int lit = 0;
    for (int i = 0; i < stars->childCount(); ++i)
        lit += stars->child(i)->gameObject().activeSelf() ? 1 : 0;
    EXPECT_EQ(lit, 3);
    task->SetData(minutes);
    EXPECT_EQ(task->_textDynMin->text, "5 min");
}

TEST(StarRewardCells, AReusedCellClearsItsLastRewardAndAKindItCannotDrawLeavesItEmpty) {
    Cells f;
    auto *task = taskRewardCell();
    task->SetData(reward(GameCurrencyType::Cash, 200));
    // Makes sure there is something to clear before the next reward is set.
    ASSERT_EQ(drawn(*task), "icon '200'");
    ASSERT_TRUE(task->state.gameCurrencyNum.has_value());
    // A kind the task cell has no drawing for, set on a cell that just showed cash.
    task->SetData(itemOf<cfg::Hearthold::GameItemLuckDrop>());
    EXPECT_EQ(drawn(*task), "''") << "neither the cash icon nor its 200";
    EXPECT_FALSE(task->state.gameCurrencyNum.has_value());
    // The state follows the new reward, although nothing of it is drawn.
    EXPECT_EQ(task->state._shopItemType, ShopItemType::GameItem);
    // The missing drawing is reported in the log rather than passed over, so the text here must
    // match the message exactly.
    EXPECT_TRUE(f.h.log().contains("未适配的物品图标，请联系程序"));
    // A null reward is allowed: it empties the cell and its state.
    task->SetData(nullptr);
    EXPECT_EQ(drawn(*task), "''");
    EXPECT_EQ(task->state.gameItem, nullptr);
}

// ---- Task cells and the star page -------------------------------------------------------------------------

struct Page {
    // Comes first because it holds the harness, in whose world the page below is built. Unlock
    // level 1 lets the sweeps run.
    Stars s{sample(1)};
    FakePages pages;
    ApartmentStarLevelPage *page = nullptr;
    engine::GameObject *root = nullptr;

    // Removes the services before the members go, since pages is one of them.
    ~Page() { StarPageServices::Install(nullptr); }
    Page() {
        StarPageServices::Install(&pages);
        // Unlocks the tasks but leaves them uncounted; the first count happens when the page
        // opens.
        s.m->InitDelay();
        root = engine::world().createUiObject("ApartmentStarLevelPage");
        // The root stays inactive while children, fields and templates are put in place, and it is
        // switched on just before the page opens.
        root->setActive(false);
        page = root->addComponent<ApartmentStarLevelPage>();
        // From here on the paths are the ones under which the page looks for its parts, so a
        // changed name here leaves the page without that part.
        add<engine::Button>(*root, "MainLayer/btnClose");
        add<engine::Image>(*root, "MainLayer/LevelInfoLayer/btnDailyReward");
        add<engine::Button>(*root, "MainLayer/LevelInfoLayer/btnDailyReward");
        // The returned object is not needed; the call is there to create it.
        at(*root, "MainLayer/LevelInfoLayer/btnDailyReward/_rectDailyRewardRedPoint");
        for (int i = 0; i < 5; ++i)
            at(*root, "MainLayer/LevelInfoLayer/_rectStarFull/Star" + std::to_string(i));
        add<engine::Text>(*root, "MainLayer/LevelInfoLayer/_rectStarDes/textStarLevelInfo");
        for (const char *p : {"MainLayer/_rectApartmentRoot", "MainLayer/LevelInfoLayer/_rectStarMaxLevelLayer",
                              "MainLayer/UpgradeStarRewardLayer/_rectUpgradeRewardRoot",
                              "MainLayer/TaskLayer/_rectTaskInProgressLayer/_rectTaskRoot",
                              "MainLayer/TaskLayer/_rectTaskMaxLevelLayer"})
            at(*root, p);
        add<engine::Button>(*root, "MainLayer/TaskLayer/_rectUpgradeStarLayer/btnUpgradeStar");

        auto *templates = at(*root, "Templates");
        // The templates hang below an inactive parent, so they are never shown themselves and
        // serve as models for the page's cells.
        templates->setActive(false);
        page->rewardCellTemplate = &starCell(&templates->transform())->gameObject();
        auto *task = engine::world().createUiObject("ApartmentStarTaskCell", &templates->transform());
        auto *tc = task->addComponent<ApartmentStarTaskCell>();
        tc->_taskRewardCell = taskRewardCell(&task->transform());
        tc->_textTaskDes = add<engine::Text>(*task, "Desc");
        tc->_textProgress = add<engine::Text>(*task, "Progress");
        tc->_imageTaskProgress = add<engine::Image>(*task, "Bar");
        // The four controls of a task cell, of which at most one is to be seen at a time.
        // control() reads them back.
        tc->_objInProgress = at(*task, "InProgress");
        tc->_btnGoto = add<engine::Button>(*task, "Goto");
        tc->_btnClaim = add<engine::Button>(*task, "Claim");
        tc->_btnClaimed = add<engine::Button>(*task, "Claimed");
        page->taskCellTemplate = task;
        auto *tab = engine::world().createUiObject("ApartmentTabCell", &templates->transform());
        auto *cell = tab->addComponent<ApartmentTabCell>();
        cell->_objSelected = at(*tab, "Selected");
        cell->_objRedpoint = at(*tab, "RedPoint");
        cell->_textApartmentName = add<engine::Text>(*tab, "Name");
        cell->_btnApartment = add<engine::Button>(*tab, "Button");
        page->tabCellTemplate = tab;
        root->setActive(true);
        // Has to be last, since it works with everything set above. Opening also counts: after
        // InitDelay the first task is merely InProgress, yet its cell offers the claim.
        page->OnOpenBefore();
    }
    // False for a missing path as well as for a hidden object. It reads the object's own flag and
    // not those of its parents.
    bool shown(const std::string &path) const {
        auto *t = root->transform().find(path);
        return t && t->gameObject().activeSelf();
    }
    // Returns the first active control in this order, or "none". If two were active by mistake,
    // the later one would go unnoticed.
    static std::string control(ApartmentStarTaskCell &c) {
        for (auto [w, name] : {std::pair<engine::GameObject *, const char *>{c._objInProgress.get(), "busy"},
                               {&c._btnGoto->gameObject(), "goto"},
                               {&c._btnClaim->gameObject(), "claim"},
                               {&c._btnClaimed->gameObject(), "claimed"}})
            if (w->activeSelf())
                return name;
        return "none";
    }
};

TEST(StarPages, TaskCellsShowTheControlOfTheirStateAndKindWithTheirProgress) {
    Page p;
    // A reference to the page's own list, so the cells used below are the ones on show.
    auto &cells = p.page->TaskCells();
    ASSERT_EQ(cells.size(), 3u);
    // Player level met, one tenant to sign, the laundry to build (a go-to).
    EXPECT_EQ(Page::control(*cells[0].get()), "claim");
    EXPECT_EQ(Page::control(*cells[1].get()), "busy");
    EXPECT_EQ(Page::control(*cells[2].get()), "goto");
    EXPECT_EQ(cells[0]->_textProgress->text, "(2/2)");
    // Green for a count that has reached its target, red below for one that has not. The colors
    // are compared exactly, so they are written as the same divisions by 255.
    EXPECT_EQ(cells[0]->_textProgress->color, (engine::Color{18 / 255.f, 156 / 255.f, 58 / 255.f, 1}));
    EXPECT_EQ(cells[2]->_textProgress->text, "(0/1)");
    EXPECT_EQ(cells[2]->_textProgress->color, (engine::Color{198 / 255.f, 60 / 255.f, 25 / 255.f, 1}));
    EXPECT_EQ(cells[2]->_textTaskDes->text, "Build the Laundry");

    // A room the country lacks: its name is empty and it has no go-to.
    p.pages.zones.clear();
    // The cell does not notice that the name is gone, so it has to be redrawn.
    cells[2]->Refresh();
    EXPECT_EQ(cells[2]->_textTaskDes->text, "Build the ");
    EXPECT_EQ(Page::control(*cells[2].get()), "busy");

    // A locked task shows no control.
    p.s.apt(101).CurrentTasks[1]->CurrentProgressType = Progress::Locked;
    // The state was set on the model directly, without an event, which is why the cell is
    // refreshed by hand.
    cells[1]->Refresh();
    EXPECT_EQ(Page::control(*cells[1].get()), "none");

    // The click runs the whole road: the manager pays, the currency flies once, and the cell
    // redraws itself as claimed without a Refresh from the test.
    cells[0]->_btnClaim->onClick.invoke();
    EXPECT_EQ(Page::control(*cells[0].get()), "claimed");
    EXPECT_EQ(p.s.game.paid, (std::vector<std::string>{"task Cash 200"}));
    EXPECT_EQ(p.pages.did, (std::vector<std::string>{"fly Cash"}));
}

TEST(StarPages, TheLastClaimSwapsTheDescriptionForTheUpgradeAndTheMaximumShowsItsBlocksAlone) {
    Page p;
    // These facts come after the page was opened, so the cells show the old counts until Refresh
    // counts again.
    p.s.game.diffTenants[101] = 1;
    p.s.game.zones = {{1003, 101, true, false, 0, 0}};
    p.page->Refresh();
    EXPECT_TRUE(p.shown("MainLayer/LevelInfoLayer/_rectStarDes"));
    EXPECT_FALSE(p.shown("MainLayer/TaskLayer/_rectUpgradeStarLayer"));
    // A copy of the list, so the loop keeps its own handles while the claims make the page redraw.
    const auto cells = p.page->TaskCells();
    for (const auto &c : cells)
        c->_btnClaim->onClick.invoke();
    EXPECT_EQ(p.page->TaskCells().size(), 3u) << "no full refresh";
    EXPECT_FALSE(p.shown("MainLayer/LevelInfoLayer/_rectStarDes"));
    EXPECT_TRUE(p.shown("MainLayer/TaskLayer/_rectUpgradeStarLayer"));

    // 102 has one star: at its maximum the page shows the maximum blocks and no cells.
    auto &top = p.s.apt(102);
    // Level 102 has no record, so its task is Locked. The state is set by hand to get round the
    // unlock and the count.
    top.CurrentTasks[0]->CurrentProgressType = Progress::Claimed;
    ASSERT_TRUE(top.CheckCanUpgradeStar());
    // Raises the model directly and not through the manager, so no reward is paid and no level
    // entry is asked for.
    top.UpgradeStarLevel();
    ASSERT_TRUE(top.IsMaxLevel);
    // Moves the open page from 101 to the other apartment.
    p.page->SetData(&top);
    EXPECT_TRUE(p.page->TaskCells().empty());
    EXPECT_TRUE(p.page->RewardCells().empty());
    // The description is back, although the upgrade offer had hidden it for 101.
    for (const char *shown : {"MainLayer/LevelInfoLayer/_rectStarDes", "MainLayer/LevelInfoLayer/_rectStarMaxLevelLayer",
                              "MainLayer/TaskLayer/_rectTaskMaxLevelLayer"})
        EXPECT_TRUE(p.shown(shown)) << shown;
    EXPECT_FALSE(p.shown("MainLayer/TaskLayer/_rectTaskInProgressLayer"));
    EXPECT_FALSE(p.shown("MainLayer/TaskLayer/_rectUpgradeStarLayer"));
}

TEST(StarPages, TheShownTabHasNoRedPointAndOtherTabsShowWhatWaitsThere) {
    Page p;
    const auto &tabs = p.page->TabCells();
    ASSERT_EQ(tabs.size(), 2u);
    // Tabs follow the order of the apartments: 0 is 101 and 1 is 102.
    auto dot = [&](int i) { return tabs[static_cast<std::size_t>(i)]->_objRedpoint->activeSelf(); };
    EXPECT_FALSE(dot(0)) << "101 is shown, though its first task waits";
    EXPECT_FALSE(dot(1)) << "102's level was never entered: nothing is counted there";
    // 102 entered at player level 3: its task completes.
    p.s.game.levelRecords.insert(102);
    p.s.game.playerLevel = 3;
    // Unlocks and counts the task of 102, which is at 3 of 3 from now on.
    p.s.m->CheckStarLevelTaskLockState();
    p.s.m->TryClaimTaskReward(101, 0); // a claim event redraws the tabs
    EXPECT_TRUE(dot(1));
    // Its tab switches the page, whose tab row then marks 102 as the one shown.
    tabs[1]->_btnApartment->onClick.invoke();
    EXPECT_EQ(p.page->Model()->Id, 102);
    // The completed task of 102 is still waiting, but a tab never marks the apartment being shown.
    EXPECT_FALSE(p.page->TabCells()[1]->_objRedpoint->activeSelf());
    EXPECT_TRUE(p.page->TabCells()[1]->_objSelected->activeSelf());
    // A level never entered keeps the page where it is.
    p.s.game.levelRecords.erase(101);
    // With its record gone, 101 counts as never entered and its tab must not switch.
    p.page->TabCells()[0]->_btnApartment->onClick.invoke();
    EXPECT_EQ(p.page->Model()->Id, 102);
}

TEST(StarPages, TheDailyRewardIsOfferedFromStarOneAndItsPageWritesTheCountdownOnlyOnceASecond) {
    Page p;
    auto *go = engine::world().createUiObject("ApartmentStarDailyRewardPage");
    go->setActive(false);
    auto *daily = go->addComponent<ApartmentStarDailyRewardPage>();
    // The daily page draws its reward like the cells do and has the same fields.
    familyWidgets(*daily, *go);
    daily->_btnClaim = add<engine::Button>(*go, "Claim");
    daily->_objClaimed = at(*go, "Claimed");
    daily->_textNextTime = add<engine::Text>(*go, "NextTime");
    // A marker text, so the test can tell whether the countdown has been written at all.
    daily->_textNextTime->text = "template";
    go->setActive(true);
    // From now on OpenPage hands this page back, so the star page can give it its data.
    p.pages.daily = daily;

    p.page->OnDailyRewardClick();
    EXPECT_TRUE(p.pages.did.empty()) << "star 0: a hint instead of the page";
    EXPECT_FALSE(p.shown("MainLayer/LevelInfoLayer/btnDailyReward/_rectDailyRewardRedPoint"));
    auto &a = p.s.apt(101);
    // Star 1 is reached here without claims or payments, so paid is still empty when the daily
    // reward is taken.
    a.CurrentTasks.clear();
    a.UpgradeStarLevel();
    p.page->Refresh();
    EXPECT_TRUE(p.shown("MainLayer/LevelInfoLayer/btnDailyReward/_rectDailyRewardRedPoint"));
    p.page->OnDailyRewardClick();
    EXPECT_EQ(p.pages.did, (std::vector<std::string>{"open 208"}));
    // The daily reward of star 1 in apartment() is 1 x 100.
    EXPECT_EQ(daily->_textRewardValue->text, "100");

    // Thirty steps make half a second, so the forty further down bring the total to 70, just past
    // one second.
    p.s.h.step(30);
    EXPECT_EQ(daily->_textNextTime->text, "template") << "half a second in";
    p.s.h.step(40);
    EXPECT_NE(daily->_textNextTime->text, "template");

    daily->_btnClaim->onClick.invoke();
    EXPECT_EQ(p.s.game.paid.back(), "daily Cash 100");
    EXPECT_FALSE(daily->_btnClaim->gameObject().activeSelf());
    EXPECT_TRUE(daily->_objClaimed->activeSelf());
    EXPECT_FALSE(p.shown("MainLayer/LevelInfoLayer/btnDailyReward/_rectDailyRewardRedPoint")) << "the page follows";
    // The button is hidden by now, but invoke still runs its handler, so it is the claim itself
    // that has to refuse.
    daily->_btnClaim->onClick.invoke();
    EXPECT_EQ(p.s.game.paid.size(), 1u) << "once a day";
}

TEST(StarPages, TheTipPageListsTheStarsFromOneWithNoLineUnderTheLast) {
    Cells f;
    auto *go = engine::world().createUiObject("ApartmentStarDailyRewardTipPage");
    auto *tip = go->addComponent<ApartmentStarDailyRewardTipPage>();
    tip->_transRewardInfoRoot = &at(*go, "Root")->transform();
    auto *templ = engine::world().createUiObject("StarLevelRewardInfoCell", &go->transform());
    // Kept inactive and outside Root, so the model line is not taken for one of the lines on the
    // page.
    templ->setActive(false);
    auto *cell = templ->addComponent<StarLevelRewardInfoCell>();
    cell->_transStarRoot = &at(*templ, "Stars")->transform();
    for (int i = 0; i < 5; ++i)
        add<engine::Image>(*templ, "Stars/Star" + std::to_string(i));
    cell->_textDailyReward = add<engine::Text>(*templ, "Text");
    cell->_objLine = at(*templ, "Line");
    tip->cellTemplate = templ;

    // Three empty task lists give the stars 0 to 3, which makes four entries.
    auto row = apartment(101, {{}, {}, {}});
    // The list starts with star 0, so index 3 is star 3. Its 300 cash gives way to two minutes of
    // income, worth 200 at the fake's rate.
    row->ApartmentStarLevelInfoList[3]->DailyReward = itemOf<cfg::Hearthold::GameItemDynamicCash>(
        [](auto &d) { d.RewardMinutes = 2; });
    tip->SetData(row->ApartmentStarLevelInfoList);
    const auto &cells = tip->Cells();
    // Four entries make three lines, because star 0 is left out. Cell i therefore shows star i +
    // 1.
    ASSERT_EQ(cells.size(), 3u);
    EXPECT_EQ(cells[0]->_textDailyReward->text, "Cash,100");
    EXPECT_EQ(cells[2]->_textDailyReward->text, "Cash,200") << "two minutes of income";
    EXPECT_TRUE(cells[0]->_objLine->activeSelf());
    EXPECT_FALSE(cells[2]->_objLine->activeSelf());
    int stars = 0;
    for (int i = 0; i < 5; ++i)
        stars += cells[1]->_transStarRoot->child(i)->gameObject().activeSelf() ? 1 : 0;
    // Cell 1 stands for star 2, so two of its five stars are lit.
    EXPECT_EQ(stars, 2);
    // A second showing reuses the cells.
    tip->SetData(row->ApartmentStarLevelInfoList);
    // Still three: the second call fills the lines that exist and does not add three more.
    EXPECT_EQ(tip->Cells().size(), 3u);
}

} // namespace
} // namespace starpages
