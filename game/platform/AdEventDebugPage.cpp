// The ad points' page of the debug console: every ad point by its display name, the chosen one triggered with
// a reward that only logs, the answer of that call and the no-ads switch; and the SDK page beside it.
#include "engine/core/App.h"
#include "engine/core/Log.h"
#include "engine/sdk/Sdk.h"
#include "engine/text/DeviceLocale.h"
#include "engine/debug/DebugGui.h"
#include "game/account/AccountManager.h"
#include "game/framework/console/GameConsole.h"
#include "game/framework/settings/DebugRoads.h"
#include "game/framework/utility/UiUtility.h"
#include "game/platform/AdEventManager.h"
#include "game/platform/CloudSaveManager.h"

#include <cstdlib>

#include <stdexcept>
#include <string>

namespace AppLogic {

namespace dbg = engine::debug::dbg;

namespace {
// Buttons per group on the ad point page; OnGUI_AdEvent steps through the model list by this
// amount.
constexpr std::size_t kColumns = 4;

// The text stays on the page after the call, so None gives an empty string, which clears an
// earlier failure.
const char *ErrorText(AdEventErrorCode code) {
    switch (code) {
    case AdEventErrorCode::None:
        return "";
    case AdEventErrorCode::AdEventInitFailed:
        return "广告点初始化失败";
    case AdEventErrorCode::SDKNotReady:
        return "SDK未准备好";
    default:
        return "未知错误";
    }
}
// The display name; the declared one while the enum tables are not registered (tests).
std::string NameOf(cfg::Hearthold::AdEventId id) {
    // An unregistered enum table shows up as invalid_argument; other exceptions pass through to
    // the caller.
    try {
        return Nerith::Framework::UiUtility::GetEnumDisplayName(id);
    } catch (const std::invalid_argument &) {
        // An id without a declared name falls back to its number, so a button still has a caption.
        const char *name = cfg::Hearthold::EnumName(id);
        return name ? name : std::to_string(static_cast<int>(id));
    }
}

const char *NetworkText(engine::Reachability r) {
    switch (r) {
    case engine::Reachability::NotReachable:
        return "No Connection";
    case engine::Reachability::ViaCarrierDataNetwork:
        return "Mobile Data";
    case engine::Reachability::ViaLocalAreaNetwork:
        return "WIFI";
    }
    // Reached only by a value outside the three cases above.
    return "";
}
} // namespace

void AdEventManager::RegisterDebugPage() {
    // Neither page is added unless the debug roads are open at the moment Init calls this.
    if (!Nerith::Framework::DebugRoadsOpen())
        return;
    Nerith::Framework::GameConsole::AddDebug(this, "广告点", [this] { OnGUI_AdEvent(); }, 0);
    Nerith::Framework::GameConsole::AddDebug(this, "SDK", [this] { OnGUI_Sdk(); }, 0);
}

void AdEventManager::OnGUI_Sdk() {
    // The cloud manager may not exist yet; the three labels then show their captions without a
    // value.
    auto *cloud = CloudSaveManager::Instance();
    dbg::label("uid  " + (cloud ? cloud->Uid : std::string()));
    dbg::label("userId  " + (cloud ? cloud->UserId() : std::string()));
    dbg::label("thirdId  " + (cloud ? cloud->ThirdId() : std::string()));
    if (dbg::button("Show Mediation Debugger"))
        engine::sdk::ads().showMediationDebugger();
    // Both crashes exist to check the crash reporter.
    if (dbg::button("Test Crash!"))
        throw std::runtime_error("test exception please ignore");
    // The throw above unwinds the stack and could be caught on its way; abort ends the process
    // without unwinding, so its log line has to come first.
    if (dbg::button("Test Crash2!")) {
        engine::logError("iOS强制崩溃 - FailFast触发 (测试崩溃原因)");
        std::abort();
    }
    dbg::label("Device ID: " + engine::app::deviceUniqueIdentifier());
    dbg::label("OS: " + engine::app::operatingSystem());
    dbg::label("OS Version: " + engine::app::operatingSystemVersion());
    dbg::label("App Version: " + engine::app::version());
    dbg::label(std::string("System Language: ") + engine::systemLanguageName(engine::app::systemLanguage()));
    dbg::label("Device Model: " + engine::app::deviceModel());
    dbg::label(std::string("Network Type: ") + NetworkText(engine::app::reachability()));
}

void AdEventManager::OnGUI_AdEvent() {
    dbg::label("所有广告点");
    // Cuts the list into groups of kColumns. Ten ad points give the index ranges 0-3, 4-7 and 8-9,
    // the std::min stopping the last one at the end of the list.
    for (std::size_t row = 0; row < _adEventModelList.size(); row += kColumns) {
        dbg::beginVertical({true});
        for (std::size_t i = row; i < std::min(row + kColumns, _adEventModelList.size()); ++i)
            if (dbg::button(NameOf(_adEventModelList[i].Id))) {
                // The index is kept, not a pointer, so the choice survives a rebuilt list. The old
                // answer belongs to another ad point and is cleared.
                _debugSelected = i;
                _debugResult.clear();
            }
        dbg::endVertical();
    }
    // The selection starts at 0, so the first ad point is chosen until a button is pressed. An
    // empty list ends the page here, before the no-ads switch.
    if (_debugSelected >= _adEventModelList.size())
        return;
    const AdEventModel &selected = _adEventModelList[_debugSelected];
    dbg::label("选中广告点的信息");
    dbg::label("广告点: " + NameOf(selected.Id));
    if (dbg::button("触发此广告点")) {
        AdEventErrorCode code = AdEventErrorCode::None;
        // The code is known when the call returns, but the reward may run much later, when a video
        // completes. The lambda therefore captures nothing from this draw.
        TryCallAdEvent(
            selected, [](const void *) { engine::logInfo("模拟奖励发放"); }, code);
        _debugResult = ErrorText(code);
    }
    dbg::label(_debugResult);
    if (auto *account = AccountManager::Instance()) {
        // Read afresh on each draw, so caption and action follow a change made elsewhere.
        const bool noAds = account->IsNoAds();
        if (dbg::button(noAds ? "关闭去广告功能" : "开启去广告功能"))
            account->SetNoAds(!noAds);
    }
}

} // namespace AppLogic
