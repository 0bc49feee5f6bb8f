#include "game/platform/PlatformPorts.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace AppLogic {
namespace {

class LoggingPorts final : public IPlatformPorts {
public:
    void ApplyGoodsItem(int goodsId, bool) override {
        engine::logInfo("PlatformPorts: goods item " + std::to_string(goodsId) + " granted (no goods service yet)");
    }
    void OpenMessageDialogPage(const MessageDialogInfo& info) override {
        engine::logInfo("PlatformPorts: message dialog " + info.Title + " / " + info.Content);
    }
    bool OpenSDKOperationPopPage(const SDKOperationPopInfo& info) override {
        engine::logInfo("PlatformPorts: operation pop-up " + info.Title + " / " + info.Desc);
        // No page opened, so neither callback runs; false tells the caller.
        return false;
    }
    int GlobalPlayerLevel() override { return 0; }
    int TargetLevelId() override { return 0; }
};

struct PortsState {
    LoggingPorts standIn;
    IPlatformPorts* current = nullptr;
};

PortsState& portsState() { return engine::service<PortsState>(); }

} // namespace

IPlatformPorts& PlatformPorts() {
    auto& s = portsState();
    return s.current ? *s.current : s.standIn;
}

// Only the pointer is stored: pass nullptr before destroying the ports, or PlatformPorts() returns
// a dangling reference.
void SetPlatformPorts(IPlatformPorts* ports) { portsState().current = ports; }

} // namespace AppLogic
