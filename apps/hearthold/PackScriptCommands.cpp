/*
 * Drives the main page's shop pack slots and the three-day sign-in pages from script lines, by
 * tapping the screen where a player would. A command finds its slot, entry or button, opens the
 * side column when that hides the target, taps it, and then learns the result by comparing state
 * taken before the tap with state read after it. For taps that open a page this state is the set
 * of open pages; for a claim it is the set of claimed rows. Nothing is kept between commands:
 * managers and pages are looked up afresh each time. Two further functions turn the same slots and
 * pages into text.
 */
#include "PackScriptCommands.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiQuery.h"
#include "game/framework/script/ScriptRunner.h"
#include "game/hud/MainPage.h"
#include "game/hud/MainPageEntries.h"
#include "game/hud/ShopPackSlots.h"
#include "game/hud/ShopPackViews.h"
#include "game/liveops/NovicePetThreeDaySignInManager.h"
#include "game/liveops/NoviceThreeDaySignInManager.h"
#include "game/liveops/ThreeDaySignInPages.h"
#include "game/ui/framework/UIManager.h"

#include <set>

namespace {

using Nerith::Framework::ScriptAnswer;
using Nerith::Framework::ScriptLine;
using Nerith::Framework::ScriptRunner;
using Nerith::LightWeightUI::UIPageId;

// Null when there is no UI manager, no main page or no pack container yet. The pointer is borrowed
// from the main page, so callers fetch it again for each command.
AppLogic::UI::ExternalDisplayShopPackSlotManager *slots() {
    auto *ui = Nerith::LightWeightUI::UIManager::Instance();
    auto *main = ui ? dynamic_cast<AppLogic::UI::MainPage *>(ui->GetPage(UIPageId::MainPage)) : nullptr;
    return main ? main->CoreShopPackContainer.get() : nullptr;
}

// Taps the middle of the object's screen area and tells whether something was clicked. The
// callback lets the tap run frames of the script while it is in progress. An inactive object gives
// false without a tap, so callers see it the same way as a miss.
bool tap(ScriptRunner &r, engine::GameObject &g) {
    if (!g.activeInHierarchy()) return false;
    return engine::ui::tapScreen(engine::ui::screenCenter(g), [&r] { r.frame(); }).clicked;
}

// Asks the manager about ids 0 to 399, so a page with an id of 400 or more would not be noticed by
// the commands that compare two of these sets.
std::set<UIPageId> openPages() {
    std::set<UIPageId> open;
    if (auto *ui = Nerith::LightWeightUI::UIManager::Instance())
        for (int id = 0; id < 400; ++id)
            if (ui->IsPageOpen(static_cast<UIPageId>(id))) open.insert(static_cast<UIPageId>(id));
    return open;
}

ScriptAnswer packSlotLine(ScriptRunner &r, const ScriptLine &line) {
    int n = 0;
    // The number is parsed inside the condition: a word that is not a number and a plain 0 both
    // become 0 and end in the usage answer. A negative number or one past the last slot gets
    // through here and is refused by the range check below.
    if (line.words.size() != 3 || line.words[1] != "tap" || !(n = std::atoi(line.words[2].c_str())))
        return ScriptAnswer::Failed("packslot tap <n>");
    auto *manager = slots();
    if (!manager) return ScriptAnswer::Failed("no main page");
    const std::string head = "packslot tap " + line.words[2];
    if (n < 1 || n > static_cast<int>(manager->_ShopPackSlots.size()))
        return ScriptAnswer::Refused("no slot " + line.words[2]);
    // Script slots count from 1 and the vector from 0, so "packslot tap 2" takes index 1.
    auto *slot = manager->_ShopPackSlots[static_cast<std::size_t>(n - 1)].get();
    auto *view = slot ? slot->View() : nullptr;
    if (!slot || !slot->IsShow() || !view) return ScriptAnswer::Refused("empty slot");
    // A hidden view cannot be tapped, so the column's expand button is tapped first and up to 30
    // frames are run while it opens. If the expand tap fails, no frames are waited and the slot's
    // own tap then reports the miss.
    if (!view->gameObject().activeInHierarchy())
        if (auto *column = manager->gameObject().getComponent<AppLogic::UI::MainPageActivities>())
            if (auto *expand = column->_btnExpand.get(); expand && tap(r, expand->gameObject()))
                for (int i = 0; i < 30 && r.frame(); ++i) {} // the column opens in 0.3 s
    // Taken after the column has opened and right before the tap, so that a page which was already
    // open is not mistaken for the slot's page.
    const auto before = openPages();
    if (!tap(r, view->gameObject())) return ScriptAnswer::Refused("the tap on the slot missed");
    // The first look comes before any frame is run, so a page opened during the tap itself is
    // reported at once. The set is ordered by id: with page 1 open before and pages 1, 7 and 9
    // open after, the answer names page 7. A run that ends while waiting still gives the "no page
    // opened" answer.
    for (int i = 0; i < 30; ++i) {
        for (UIPageId id : openPages())
            if (!before.count(id)) return ScriptAnswer::Done(head + ": " + std::string(Nerith::LightWeightUI::UIPageIdName(id)));
        if (!r.frame()) break;
    }
    return ScriptAnswer::Done(head + ": no page opened");
}

// The three-day pack's entry in the main page's slots, when one shows it.
AppLogic::UI::ExternalShopPackItem_ThreeDaySignIn *threeDayEntry(bool pet) {
    auto *manager = slots();
    if (!manager) return nullptr;
    for (auto &ref : manager->_ShopPackSlots) {
        auto *slot = ref.get();
        auto *view = slot && slot->IsShow() ? slot->View() : nullptr;
        auto *entry = view ? view->gameObject().getComponent<AppLogic::UI::ExternalShopPackItem_ThreeDaySignIn>() : nullptr;
        // The cast gives null for a null entry too, which is why the entry itself is tested before
        // the match. Asking for the novice pack must skip the pet entry, as both are reached
        // through the same base type.
        const bool isPet = dynamic_cast<AppLogic::UI::ExternalShopPackItem_PetThreeDaySignIn *>(entry) != nullptr;
        if (entry && isPet == pet) return entry;
    }
    return nullptr;
}

// Null unless the page is open at this moment; the open check comes first, so a closed page's
// object is never handed out.
AppLogic::UI::ThreeDaySignInPageBase *threeDayPage(bool pet) {
    auto *ui = Nerith::LightWeightUI::UIManager::Instance();
    const UIPageId id = pet ? UIPageId::NovicePetThreeDaySignInPage : UIPageId::NoviceThreeDaySignInPage;
    if (!ui || !ui->IsPageOpen(id)) return nullptr;
    return dynamic_cast<AppLogic::UI::ThreeDaySignInPageBase *>(ui->GetPage(id));
}

AppLogic::ThreeDaySignInManagerBase *threeDayPack(bool pet) {
    if (pet) return AppLogic::NovicePetThreeDaySignInManager::Instance();
    return AppLogic::NoviceThreeDaySignInManager::Instance();
}

// threeday open novice|pet: the pack's entry tapped; threeday claim novice|pet: the open claim page's button.
ScriptAnswer threeDayLine(ScriptRunner &r, const ScriptLine &line) {
    if (line.words.size() != 3 || (line.words[1] != "open" && line.words[1] != "claim") ||
        (line.words[2] != "novice" && line.words[2] != "pet"))
        return ScriptAnswer::Failed("threeday open|claim novice|pet");
    const bool pet = line.words[2] == "pet";
    const std::string head = "threeday " + line.words[1] + " " + line.words[2];
    if (line.words[1] == "open") {
        auto *entry = threeDayEntry(pet);
        if (!entry) return ScriptAnswer::Refused("no entry on the main page");
        // The slots manager needs no null check here: the entry was found through it, and no frame
        // has run since then.
        if (!entry->gameObject().activeInHierarchy())
            if (auto *column = slots()->gameObject().getComponent<AppLogic::UI::MainPageActivities>())
                if (auto *expand = column->_btnExpand.get(); expand && tap(r, expand->gameObject()))
                    for (int i = 0; i < 30 && r.frame(); ++i) {} // the column opens in 0.3 s
        const auto before = openPages();
        if (!tap(r, entry->gameObject())) return ScriptAnswer::Refused("the tap on the entry missed");
        for (int i = 0; i < 30; ++i) {
            for (UIPageId id : openPages())
                if (!before.count(id)) return ScriptAnswer::Done(head + ": " + std::string(Nerith::LightWeightUI::UIPageIdName(id)));
            if (!r.frame()) break;
        }
        return ScriptAnswer::Done(head + ": no page opened");
    }
    // From here on the command is a claim, since the words were limited to open and claim above.
    auto *page = threeDayPage(pet);
    auto *pack = threeDayPack(pet);
    if (!page || !pack) return ScriptAnswer::Refused("the claim page is not open");
    auto *button = page->_btnClaim.get();
    // A missing or hidden button is answered with the reason. "Claimed IDT" needs both a purchased
    // pack and all rewards claimed; in other cases the answer is "Lock IDT".
    if (!button || !button->gameObject().activeInHierarchy())
        return ScriptAnswer::Refused(pack->AllRewardIsClaimed() && pack->IsPurchased() ? "Claimed IDT" : "Lock IDT");
    // Remembers which rows were claimed already, so the tap's own effect can be told apart. With
    // row 1 claimed before and rows 1 and 2 after, the answer is row 2. The rows are read straight
    // after the tap, with no further frames waited.
    std::set<int> claimedBefore;
    for (const auto *row : pack->GetThreeDaySignInModel())
        if (row->RewardState == AppLogic::SignInRewardState::Claimed) claimedBefore.insert(row->Id);
    if (!tap(r, button->gameObject())) return ScriptAnswer::Refused("the tap on the claim button missed");
    for (const auto *row : pack->GetThreeDaySignInModel())
        if (row->RewardState == AppLogic::SignInRewardState::Claimed && !claimedBefore.count(row->Id))
            return ScriptAnswer::Done(head + ": row " + std::to_string(row->Id));
    return ScriptAnswer::Done(head + ": nothing claimed");
}

} // namespace

// Novice comes before pet, and a page that is not open adds no line.
std::vector<std::string> ThreeDayPageLines() {
    std::vector<std::string> lines;
    for (bool pet : {false, true})
        if (auto *page = threeDayPage(pet)) lines.push_back("threeday " + page->StatusLine());
    return lines;
}

std::string PackSlotsLine() {
    auto *manager = slots();
    if (!manager) return {};
    std::string line = "pack slots:";
    int i = 0;
    for (auto &ref : manager->_ShopPackSlots) {
        auto *slot = ref.get();
        // The printed number is the slot's own slotId, whereas "packslot tap" counts positions in
        // the vector. A null slot prints as "0 none" and still takes its place in the list; the
        // counter just decides between the first space and the later commas.
        line += std::string(i ? ", " : " ") + std::to_string(slot ? slot->slotId : 0) + " ";
        line += slot && slot->IsShow() ? "goods " + std::to_string(slot->GoodsItemId()) : "none";
        ++i;
    }
    return line;
}

// The handlers are plain functions that look up the page when a line runs, so registering does not
// need the main page to exist.
void registerPackScriptCommands(ScriptRunner &runner) {
    runner.registerScriptCommand("packslot", packSlotLine);
    runner.registerScriptCommand("threeday", threeDayLine);
}
