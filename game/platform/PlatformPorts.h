#pragma once
// What the SDK handlers need of the goods, messages, account and simulation services: one narrow interface,
// which the composition root fills with the real services. Until it does, a stand-in logs each request and
// answers level 0.
#include "game/messages/TitleIconType.h"

#include <functional>
#include <string>

namespace AppLogic {

// The message dialog (page 81).
struct MessageDialogInfo {
    TitleIconType TitleType = TitleIconType::None;
    std::string Title, Content, ConfirmText, CancelText;
    bool IsShowCancel = false;
    std::function<void()> OnConfirm, OnCancel, OnClose;
};

// The platform layer's pop-up page (page 53); each button runs its callback, then closes the page.
struct SDKOperationPopInfo {
    std::string Title, Desc, ErrDesc;
    std::string ConfirmText, CancelText;   // already localised
    std::function<void()> onConfirmCallback, onCancelCallback;
};

class IPlatformPorts {
public:
    virtual ~IPlatformPorts() = default;
    // GoodsItemManager.ApplyGoodsItem: grants a bought goods item's content.
    virtual void ApplyGoodsItem(int goodsId, bool showRewardsDialog) = 0;
    // False while the game is still starting (its save not loaded, its features not started): restored and
    // handed-over orders wait, unjournaled and unconsumed, until SdkAppGooglePlayHandler::DeliverHeldOrders.
    virtual bool IsReadyToGrant() { return true; }
    // GameMessageManager.OpenMessageDialogPage.
    virtual void OpenMessageDialogPage(const MessageDialogInfo& info) = 0;
    // UIManager.OpenPage(SDKOperationPopPage) and the page's setters; false when no page resulted.
    virtual bool OpenSDKOperationPopPage(const SDKOperationPopInfo& info) = 0;
    // AccountManager.GlobalPlayerLevel and SimManager.TargetLevelId, for the purchase analytics.
    virtual int GlobalPlayerLevel() = 0;
    virtual int TargetLevelId() = 0;
    // SimConfig.firstCountryId: the country whose cash the summary of a saved game shows.
    virtual int FirstCountryId() { return 1; }
    // NetWorkWaitingPage (page 82): covers the screen until closed, closing itself after maxSeconds.
    virtual void OpenNetWorkWaitingPage(float maxSeconds) { (void)maxSeconds; }
    virtual void CloseNetWorkWaitingPage() {}
};

// The ports of the current engine: the ones set last, else the logging stand-in.
IPlatformPorts& PlatformPorts();
// Not owned; nullptr brings the stand-in back.
void SetPlatformPorts(IPlatformPorts* ports);

} // namespace AppLogic
