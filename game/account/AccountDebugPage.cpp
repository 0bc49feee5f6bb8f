// The account's page of the debug console: the global player level, every currency held and buttons that
// add or clear it.
#include "cfg/TbGameCurrency.h"
#include "cfg/rows/GameCurrency.h"
#include "engine/debug/DebugGui.h"
#include "game/account/AccountManager.h"
#include "game/config/TableManager.h"
#include "game/framework/console/GameConsole.h"
#include "game/framework/settings/DebugRoads.h"

#include <string>
#include <utility>

namespace AppLogic {

using namespace cfg::Hearthold;
namespace dbg = engine::debug::dbg;

namespace {

// Largest and smallest step of a currency's add buttons; the buttons go down from the largest by tens.
std::pair<std::int64_t, std::int64_t> DebugSteps(GameCurrencyType type) {
    // Steps are chosen so that the loop in OnGUI_Currency lands on both ends: Diamond gives
    // 100000, 10000, 1000 and 100, GlobalPlayerLevel gives 100, 10 and 1. The smallest step must
    // stay above zero, because the amount reaches 0 by division and the loop would then never end.
    switch (type) {
    case GameCurrencyType::Diamond: return {100000, 100};
    case GameCurrencyType::Cash: return {100000000, 10000};
    case GameCurrencyType::GlobalPlayerLevel: return {100, 1};
    default: return {100000000, 1000};
    }
}

const char *ScopeName(GameCurrencyScopeType scope) {
    switch (scope) {
    case GameCurrencyScopeType::Account: return "账号";
    case GameCurrencyScopeType::SimLevel: return "模拟经营关卡";
    case GameCurrencyScopeType::Country: return "国家";
    }
    // Reached by a scope value without a case above, so the label still gets a valid string.
    return "?";
}

std::string TypeName(GameCurrencyType type) {
    const char *name = EnumName(type);
    return name ? name : std::to_string(static_cast<int>(type));
}

} // namespace

void AccountManager::RegisterDebugPage() {
    // With the debug roads closed the page is not registered at all.
    if (!Nerith::Framework::DebugRoadsOpen()) return;
    Nerith::Framework::GameConsole::AddDebug(this, "货币", [this] { OnGUI_Currency(); }, 0);
}

void AccountManager::OnGUI_Currency() {
    dbg::label("全局玩家等级: " + std::to_string(GlobalPlayerLevel));
    dbg::label("现有货币");
    for (const auto &row : cfg::TableManager::Tables().TbGameCurrency().DataList()) {
        const GameCurrencyType type = row->CurrencyType;
        const std::string name = TypeName(type);
        dbg::beginVertical({true});
        dbg::label("Id:" + std::to_string(row->Id) + "  " + name + " 作用于：" + ScopeName(row->ScopeType));
        // Read once per row, before the buttons: an add in this same pass shows up in the next
        // one.
        const std::int64_t held = GetCurrencyLong(type);
        dbg::label(name + ": " + std::to_string(held));
        const auto [largest, smallest] = DebugSteps(type);
        for (std::int64_t amount = largest; amount >= smallest; amount /= 10)
            if (dbg::button("+" + name + " " + std::to_string(amount)))
                AddCurrency(type, amount, true, true);
        // The button comes first in the condition so that it is drawn even at zero held. The spend
        // must then have the row's own width, since CostCurrency refuses the other one.
        if (dbg::button("清空货币") && held > 0) {
            if (row->ValueType == GameCurrencyValueType::Int)
                CostCurrency(type, static_cast<std::int32_t>(held));
            else
                CostCurrency(type, held);
        }
        dbg::endVertical();
    }
}

} // namespace AppLogic
