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
#include "game/ui/framework/UIManager.h"

#include <set>

namespace {

using Nerith::Framework::ScriptAnswer;
using Nerith::Framework::ScriptLine;
using Nerith::Framework::ScriptRunner;
using Nerith::LightWeightUI::UIPageId;

AppLogic::UI::ExternalDisplayShopPackSlotManager *slots() {
    auto *ui = Nerith::LightWeightUI::UIManager::Instance();
    auto *main = ui ? dynamic_cast<AppLogic::UI::MainPage *>(ui->GetPage(UIPageId::MainPage)) : nullptr;
    return main ? main->CoreShopPackContainer.get() : nullptr;
}

bool tap(ScriptRunner &r, engine::GameObject &g) {
    if (!g.activeInHierarchy()) return false;
    return engine::ui::tapScreen(engine::ui::screenCenter(g), [&r] { r.frame(); }).clicked;
}

std::set<UIPageId> openPages() {
    std::set<UIPageId> open;
    if (auto *ui = Nerith::LightWeightUI::UIManager::Instance())
        for (int id = 0; id < 400; ++id)
            if (ui->IsPageOpen(static_cast<UIPageId>(id))) open.insert(static_cast<UIPageId>(id));
    return open;
}

ScriptAnswer packSlotLine(ScriptRunner &r, const ScriptLine &line) {
    int n = 0;
    if (line.words.size() != 3 || line.words[1] != "tap" || !(n = std::atoi(line.words[2].c_str())))
        return ScriptAnswer::Failed("packslot tap <n>");
    auto *manager = slots();
    if (!manager) return ScriptAnswer::Failed("no main page");
    const std::string head = "packslot tap " + line.words[2];
    if (n < 1 || n > static_cast<int>(manager->_ShopPackSlots.size()))
        return ScriptAnswer::Refused("no slot " + line.words[2]);
    auto *slot = manager->_ShopPackSlots[static_cast<std::size_t>(n - 1)].get();
    auto *view = slot ? slot->View() : nullptr;
    if (!slot || !slot->IsShow() || !view) return ScriptAnswer::Refused("empty slot");
    if (!view->gameObject().activeInHierarchy())
        if (auto *column = manager->gameObject().getComponent<AppLogic::UI::MainPageActivities>())
            if (auto *expand = column->_btnExpand.get()) tap(r, expand->gameObject());
    const auto before = openPages();
    if (!tap(r, view->gameObject())) return ScriptAnswer::Refused("the tap on the slot missed");
    for (int i = 0; i < 30; ++i) {
        for (UIPageId id : openPages())
            if (!before.count(id)) return ScriptAnswer::Done(head + ": " + std::string(Nerith::LightWeightUI::UIPageIdName(id)));
        if (!r.frame()) break;
    }
    return ScriptAnswer::Done(head + ": no page opened");
}

} // namespace

std::string PackSlotsLine() {
    auto *manager = slots();
    if (!manager) return {};
    std::string line = "pack slots:";
    int i = 0;
    for (auto &ref : manager->_ShopPackSlots) {
        auto *slot = ref.get();
        line += std::string(i ? ", " : " ") + std::to_string(slot ? slot->slotId : 0) + " ";
        line += slot && slot->IsShow() ? "goods " + std::to_string(slot->GoodsItemId()) : "none";
        ++i;
    }
    return line;
}

void registerPackScriptCommands(ScriptRunner &runner) { runner.registerScriptCommand("packslot", packSlotLine); }
