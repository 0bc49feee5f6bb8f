/*
 * Registers three script commands that open message pages: two show rewards typed on the line, and
 * one previews tenant experience. The reward commands share rewardsOf, which turns the words into
 * display data or rejects the whole line, and differ in the page that receives it. The preview
 * takes its rows from the tenant manager and picks the page by whether there are any. Where a page
 * has to be filled, it is opened first and then given its data.
 */
#include "MessageScriptCommands.h"

#include "game/app/App.h"
#include "game/framework/script/ScriptRunner.h"
#include "game/messages/GameMessageManager.h"
#include "game/messages/MessageNeighbours.h"
#include "game/messages/RewardPages.h"
#include "game/messages/TenantExpPages.h"
#include "game/tenant/TenantManager.h"

#include <cstdlib>
#include <optional>
#include <string>

using Nerith::Framework::ScriptAnswer;
using Nerith::Framework::ScriptLine;
using Nerith::Framework::ScriptRunner;
using Nerith::LightWeightUI::UIPageId;

namespace {

// Finds the currency by comparing the typed word with the enum names of the values 1 to 15. The
// match is exact, so "cash" does not find "Cash". A value without a name is skipped, and a
// currency numbered above 15 would need a higher bound.
std::optional<cfg::Hearthold::GameCurrencyType> currencyNamed(const std::string &name) {
    for (int v = 1; v <= 15; ++v) {
        auto type = static_cast<cfg::Hearthold::GameCurrencyType>(v);
        if (const char *n = cfg::Hearthold::EnumName(type); n && name == n)
            return type;
    }
    return std::nullopt;
}

// "KIND AMOUNT" pairs from the second word on; none when a pair is malformed.
std::optional<AppLogic::RewardsDisplayData> rewardsOf(const ScriptLine &line) {
    const auto &w = line.words;
    // Without the command word the count must be even and at least 2. "reward Cash 1500" has 3
    // words, leaving 2, and passes; a fourth word leaves 3 and is rejected.
    if (w.size() < 3 || (w.size() - 1) % 2 != 0)
        return std::nullopt;
    AppLogic::RewardsDisplayData data;
    // Steps over the kinds at 1, 3, 5 and so on, with the amount right after each. One unknown
    // kind rejects the line, so a page never shows part of what was typed.
    for (std::size_t i = 1; i + 1 < w.size(); i += 2) {
        auto type = currencyNamed(w[i]);
        if (!type)
            return std::nullopt;
        cfg::Hearthold::GameCurrencyNum num;
        num.Type = *type;
        num.Num = std::atoll(w[i + 1].c_str());
        data.RewardCurrencies.push_back(num);
    }
    return data;
}

} // namespace

void registerMessageScriptCommands(ScriptRunner &runner) {
    // reward KIND AMOUNT ...: the reward sequence shows each currency on the single-reward page, as a grant does
    // (the currencies are shown only, not granted).
    runner.registerScriptCommand("reward", [](ScriptRunner &, const ScriptLine &line) {
        auto data = rewardsOf(line);
        if (!data)
            return ScriptAnswer::Failed("reward KIND AMOUNT [KIND AMOUNT ...], e.g. reward Cash 1500");
        AppLogic::GameMessageManager::OpenMultiRewardsDialogPage(*data, {});
        return ScriptAnswer::Done(std::to_string(data->RewardCurrencies.size()) + " reward page(s) queued");
    });
    // rewards KIND AMOUNT ...: the rewards grid page with one cell a currency.
    runner.registerScriptCommand("rewards", [](ScriptRunner &, const ScriptLine &line) {
        auto data = rewardsOf(line);
        if (!data)
            return ScriptAnswer::Failed("rewards KIND AMOUNT [KIND AMOUNT ...]");
        auto *ui = AppLogic::MessageNeighbours::UI();
        auto *page =
            ui ? dynamic_cast<AppLogic::RewardsDialogPage *>(ui->OpenPage(UIPageId::RewardsDialogPage, true)) : nullptr;
        // One null check covers no UI, no page and a page of another type.
        if (!page)
            return ScriptAnswer::Failed("the rewards page did not open");
        page->Init(*data, {});
        // Counted from the scroller after Init, so the answer reports the cells the page holds
        // rather than the pairs typed.
        return ScriptAnswer::Done(std::to_string(page->ItemOrCurrencyScroller()->ItemModelCount()) + " cell(s)");
    });
    // tenant-exp-preview MINUTES: what tenant experience worth that many minutes would give, or the no-tenant page.
    runner.registerScriptCommand("tenant-exp-preview", [](ScriptRunner &, const ScriptLine &line) {
        if (line.words.size() != 2)
            return ScriptAnswer::Failed("tenant-exp-preview MINUTES");
        auto *app = NxGame::GameApp::App::Instance();
        auto *tenants = app ? app->TenantManager() : nullptr;
        auto *ui = AppLogic::MessageNeighbours::UI();
        if (!tenants || !ui)
            return ScriptAnswer::Failed("no tenant manager");
        // The line gives minutes and the preview is asked for in seconds: 30 becomes 1800.
        const auto rows = tenants->GetTenantExpPreview(std::atoi(line.words[1].c_str()) * 60);
        // No rows is a valid result, so it has its own page and answers Done.
        if (rows.empty()) {
            ui->OpenPage(UIPageId::TenantExpIncreasePreviewNoTenantPage, true);
            return ScriptAnswer::Done("no tenant would gain");
        }
        auto *page = dynamic_cast<AppLogic::TenantExpIncreasePreviewPage *>(
            ui->OpenPage(UIPageId::TenantExpIncreasePreviewPage, true));
        if (!page)
            return ScriptAnswer::Failed("the preview page did not open");
        page->SetData(rows);
        return ScriptAnswer::Done(std::to_string(rows.size()) + " tenant row(s)");
    });
}
