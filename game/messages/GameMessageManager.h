#pragma once
// The one service through which features tell the player something: the accomplished and hint toast
// queues, message dialogs, the operation, warning, info-tip and watch-an-ad pages, the quick-purchase pages,
// the item-detail tip and the reward pages with the reward sequence that plays a grant back reward by
// reward. Static: its queues live for the whole run.
#include "game/messages/MessagePages.h"
#include "game/messages/MessageTypes.h"
#include "game/ui/framework/UIPageId.h"

#include "engine/async/Routine.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace engine {
class Transform;
}

namespace AppLogic {

class GameMessageManager {
public:
    using UIPageId = Nerith::LightWeightUI::UIPageId;

    // The views set themselves when they are made (null when one goes away).
    static void SetAccomplishedToast(IAccomplishedToastView *view);
    static void SetHintToast(IHintToastView *view);
    static void SetGetPetCoinToast(IPetCoinToastView *view);
    static IAccomplishedToastView *AccomplishedToast();
    static IHintToastView *HintToast();

    // Opens the two toast pages, which make their views.
    static void Init();
    static void Tick();

    // --- Toasts.
    static void AddAccomplishedToast(const IAccomplishedToastView::Info &newInfo);
    static void TryShowMessageAccomplishedToast();
    // Drops the accomplished toasts not yet shown (leaving a level); the hint queue is kept.
    static void ClearMessagesQueue();
    // A kind (message id, or no id) already on screen or waiting is dropped.
    static void AddHintToast(const IHintToastView::Info &newInfo);
    static void TryShowMessageHintToast();
    // Empties both queues and forgets the views (tests).
    static void ResetForTests();
    static std::size_t WaitingAccomplishedToasts();
    static std::size_t WaitingHintToasts();
    static void ShowPetCoinGet(cfg::Hearthold::GameCurrencyType type, engine::Transform *startTransform, int num);

    // --- Dialogs and pop-up pages.
    static void OpenMessageDialogPage(const IMessageDialogPage::Info &info);
    // A one-button dialog from text keys.
    static void OpenMessageDialogPage(const std::string &titleIdt, const std::string &contentIdt,
                                      const std::string &confirmIdt);
    static void OpenOperationPage(const std::string &desc, const std::string &title,
                                  std::function<void()> onConfirmCallback);
    static void OpenWarningPage(const std::string &title, const std::string &content, std::function<void()> onClick);
    static void OpenWarningPage(const std::string &title, const std::string &content, std::function<void()> onConfirm,
                                std::function<void()> onCancel);
    static void OpenWarningPage(const std::string &title, const std::string &content, const std::string &timeText,
                                std::function<void()> onClick);
    static void OpenInfoTipsPage(const std::string &title, const std::string &content);
    static void OpenCommonPopAdPage(const std::string &title, const std::string &desc, std::function<void()> action);

    // --- Quick purchase: the whole unaffordable price entry, not the shortfall.
    static void OpenQuickDiamondPage(std::int64_t requireDiamondAmount);
    static void OpenQuickCashPage(std::int64_t requireCashAmount);
    static void OpenQuickContractPage(std::int64_t requireContractAmount);
    static void OpenQuickTenantExpPage(std::int64_t requireCashAmount);

    static void OnClickItemDetail(engine::Transform *transform, ShopItemType shopItemType,
                                  const cfg::Hearthold::GameItem *gameItem,
                                  const std::optional<cfg::Hearthold::GameCurrencyNum> &gameCurrencyNum);

    // --- Reward pages.
    static void OpenRewardsDialogPage(const RewardsDisplayData &info, std::function<void()> onGetButtonClickCallback);
    static void OpenMultiRewardsDialogPage(const RewardsDisplayData &info,
                                           std::function<void()> onGetButtonClickCallback);
    static void CloseAndOpenMultiRewardsDialogPage(UIPageId closePageId, const RewardsDisplayData &info,
                                                   std::function<void()> onGetButtonClickCallback);
    // One currency entry per type with its sum, in first-seen order; the rest copied unchanged.
    static RewardsDisplayData MergeDuplicateRewards(const RewardsDisplayData &data);
    // Opens the luck-drop page with the box; false when the page cannot open.
    static bool OpenLuckDropPage(const LuckDropProcessData &drop);
    // What a luck-drop box drew, as the rewards dialog shows it.
    static RewardsDisplayData LuckDropRewardsDisplay(const LuckDropProcessData &drop);
    // The reward sequence; it always runs to its end and always calls its callback.
    static engine::Routine OpenMultiRewardsDialogPages(RewardsDisplayData info,
                                                       std::function<void()> onGetButtonClickCallback,
                                                       std::optional<UIPageId> closePageId);
};

} // namespace AppLogic
