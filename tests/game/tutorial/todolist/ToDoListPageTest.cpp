// The to-do page over the list on a fake level: its rows follow the list's updates, the nothing-to-do text
// shows exactly when the list is empty, a row gone inactive only recounts, and close and back click and close.
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/testing/Harness.h"
#include "game/framework/events/EventBus.h"
#include "game/tutorial/todolist/ToDoListManager.h"
#include "game/tutorial/todolist/ToDoListNeighbours.h"
#include "game/tutorial/todolist/ToDoListPage.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace todopage {
namespace {

using namespace AppLogic;

// Stands in for the game around the list. Player level 5 lies between the open level 1 and the
// close level 10, so the list is unlocked throughout. Calls that would act on the game are written
// to did in order, and the tests compare the whole vector, so an extra call fails them as well as
// a lost one. Text returns the key with its argument, which lets a test see both which key was
// chosen and which names went in.
struct Level : IToDoListNeighbours {
    std::vector<ToDoZone> rooms;
    std::vector<std::string> did;
    std::int32_t GlobalPlayerLevel() const override { return 5; }
    std::int32_t OpenLevel() const override { return 1; }
    std::int32_t MainPageCloseLevel() const override { return 10; }
    std::vector<ToDoZone> Rooms() const override { return rooms; }
    std::string Text(const std::string &key, const std::string &arg) const override { return key + "(" + arg + ")"; }
    std::string Name(const std::string &key) const override { return key; }
    void FocusCamera(std::int32_t id, std::int32_t) override { did.push_back("camera " + std::to_string(id)); }
    void ShowHand(std::int32_t id, bool) override { did.push_back("hand " + std::to_string(id)); }
    void BackToMainPage() override { did.push_back("main"); }
    void CloseToDoListPage() override { did.push_back("close"); }
    void PlayClick() override { did.push_back("click"); }
};

// A built room without a tenant, which the list files under NoTenant. Its name is made from the
// id, so 1001 appears in the row text as Room1001.
ToDoZone emptyRoom(int id) {
    ToDoZone z;
    z.Id = id;
    z.NameIdt = "Room" + std::to_string(id);
    z.IsBuilt = true;
    z.Status = ToDoRoomStatus::NoTenant;
    return z;
}

// The page, its manager and three rows, wired by hand. Member order matters: the harness comes
// first because the objects are created in its world, and the subscription comes last so that it
// is destroyed before the counter its callback writes to.
struct Page {
    engine::Harness h;
    Level level;
    ToDoListManager m;
    ToDoListPage *page = nullptr;
    std::vector<ToDoListItem *> rows;
    int updates = 0;
    Nerith::Framework::ScopedSubscription sub =
        Nerith::Framework::EventBus::Global().Subscribe<ToDoListUpdate>([this](const ToDoListUpdate &) { ++updates; });

    Page() {
        m.SetNeighbours(&level);
        auto *root = engine::world().createUiObject("ToDoListPage");
        // The root stays inactive until the fields are filled in, so that nothing run on
        // activation meets an unset pointer; setActive(true) at the end of the constructor then
        // brings the finished page up.
        root->setActive(false);
        page = root->addComponent<ToDoListPage>();
        page->_noneDesc = engine::world().createUiObject("_noneDesc", &root->transform());
        page->_btnClose = engine::world().createUiObject("_btnClose", &root->transform())->addComponent<engine::Button>();
        auto *layer = engine::world().createUiObject("_itemLayer", &root->transform());
        page->_itemLayer = &layer->transform();
        // The order here is the order of rows and of the text from shown(). The second test
        // reaches the NoTenant row as rows[1], so a kind put in front of it would change which row
        // is pressed.
        for (auto kind : {ToDoEventType::ElectricError, ToDoEventType::NoTenant, ToDoEventType::RoomUnlock}) {
            auto *go = engine::world().createUiObject(ToDoEventTypeName(kind), &layer->transform());
            auto *row = go->addComponent<ToDoListItem>();
            row->_toDoEventType = kind;
            row->_jumpBtn = engine::world().createUiObject("_jumpBtn", &go->transform())->addComponent<engine::Button>();
            row->_descText = engine::world().createUiObject("_descText", &go->transform())->addComponent<engine::Text>();
            rows.push_back(row);
        }
        root->setActive(true);
    }
    // Sums up the visible rows as kind=text, joined by commas in row order, or "none". One
    // comparison thus covers both which rows are active and what they say.
    std::string shown() const {
        std::string out;
        for (auto *r : rows)
            if (r->gameObject().activeSelf())
                out += (out.empty() ? "" : ",") + std::string(ToDoEventTypeName(r->_toDoEventType)) + "=" +
                       r->_descText->text;
        return out.empty() ? "none" : out;
    }
};

TEST(ToDoListPage, ShowsTheActiveKindsWithTheirTextsAndTheNoneTextExactlyWhenTheListIsEmpty) {
    Page p;
    p.level.rooms = {emptyRoom(1001)};
    // The list has to be filled before the page opens: OnLevelEnter reads the rooms, and
    // OnOpenBefore then shows what the manager holds.
    p.m.OnLevelEnter();
    p.page->OnOpenBefore();
    EXPECT_EQ(p.shown(), "NoTenant=Todolist_Event_Desc_04(Room1001)");
    EXPECT_FALSE(p.page->_noneDesc->activeSelf());

    // The page follows the list while open.
    p.level.rooms = {emptyRoom(1001), emptyRoom(1002)};
    p.m.OnRoomsChanged();
    // With a second room the text moves from the Desc key to the Moti_Desc key, and the names are
    // joined by a comma.
    EXPECT_EQ(p.shown(), "NoTenant=Todolist_Event_Moti_Desc_04(Room1001,Room1002)");
    p.level.rooms.clear();
    p.m.OnRoomsChanged();
    EXPECT_EQ(p.shown(), "none");
    EXPECT_TRUE(p.page->_noneDesc->activeSelf());
}

TEST(ToDoListPage, ARowGoneInactiveOnlyRecountsAndCloseAndTheBackKeyClickAndClose) {
    Page p;
    p.level.rooms = {emptyRoom(1001)};
    p.m.OnLevelEnter();
    p.page->OnOpenBefore();
    // The room is let: the row goes, and a press of its jump still on its way only recounts.
    p.level.rooms.clear();
    p.m.OnRoomsChanged();
    ASSERT_FALSE(p.rows[1]->gameObject().activeSelf());
    // Taken after the room change, which publishes updates of its own, so that the difference
    // below belongs to the press alone.
    const int before = p.updates;
    // Called directly on the row, because a hidden button could not be pressed. The click sound
    // still plays, but the jump stops before its first step, the return to the main page.
    p.rows[1]->OnJumpClick();
    EXPECT_EQ(p.level.did, (std::vector<std::string>{"click"})) << "no main page, camera or hand";
    EXPECT_EQ(p.updates, before + 1);

    p.level.did.clear();
    p.page->_btnClose->onClick.invoke();
    EXPECT_FALSE(p.page->OnMobileNativeBackEvent()) << "the back key goes no further";
    // Two equal pairs, one from the button and one from the back key: both ways out play the click
    // first and then close.
    EXPECT_EQ(p.level.did, (std::vector<std::string>{"click", "close", "click", "close"}));
}

} // namespace
} // namespace todopage
