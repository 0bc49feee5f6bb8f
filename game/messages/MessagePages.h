/*
 * Declares the narrow interfaces through which a caller fills a toast view or page without knowing
 * its concrete class. None of them derives from UIPage, so code holding the UIPage pointer that
 * IMessageUI hands back takes a dynamic_cast across the page to reach its interface. The usual
 * order is to open the page, cast, then set the data. Callbacks are passed as std::function and
 * may be empty, so an implementer tests one before calling it: calling an empty std::function
 * throws std::bad_function_call.
 */
#pragma once
// What the message service and the pop-up events set on the pages and views they open. Each page or view
// implements its interface; one that does not is left unfilled.
#include "game/messages/MessageTypes.h"

#include "engine/math/Math.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class Transform;
}

namespace AppLogic {

// The accomplished-toast view.
class IAccomplishedToastView {
public:
    // A text can be given as a localisation key or as finished text; Func is a third source that
    // produces a string when it is called. The members default to empty, so a caller sets just the
    // ones it uses.
    struct Info {
        std::string TitleIdt;
        std::string Title;
        std::string DescriptionIdt;
        std::string Description;
        std::function<std::string()> Func;
    };
    virtual ~IAccomplishedToastView() = default;
    virtual bool IsEnter() const = 0;
    virtual bool IsPlayAnim() const = 0;
    virtual void SetData(const Info &info, bool isDevZoneUpgradePage) = 0;
    virtual void PlayEnterAnimation() = 0;
};

// The hint-toast view; it remembers the last info it was given.
class IHintToastView {
public:
    // Callers may fill a single member: the rating prompt sets DescriptionIdt to
    // "Thanks_For_Feedback" and leaves the rest empty. MessageId is optional so that "no id" stays
    // distinct from an id of 0.
    struct Info {
        std::string IconPath;
        std::string DescriptionIdt;
        std::string Description;
        std::optional<std::int32_t> MessageId;
    };
    virtual ~IHintToastView() = default;
    virtual bool IsEnter() const = 0;
    // Playing its enter or exit animation.
    virtual bool IsPlayAnim() const = 0;
    virtual void SetData(const Info &info) = 0;
    virtual void PlayEnterAnimation() = 0;
    // The info last shown; none before the first.
    virtual const std::optional<Info> &CurrentInfo() const = 0;
};

class IPetCoinToastView {
public:
    virtual ~IPetCoinToastView() = default;
    virtual void ShowPetCoinGet(cfg::Hearthold::GameCurrencyType type, engine::Transform *startTransform, int num) = 0;
};

// MessageDialogPage (81).
class IMessageDialogPage {
public:
    // A default Info gives a dialog with no title icon, no cancel button and no actions, so a
    // plain notice needs just its texts.
    struct Info {
        TitleIconType TitleType = TitleIconType::None;
        std::string Title;
        std::string Content;
        std::string ConfirmText;
        std::string CancelText;
        bool IsShowCancel = false;
        std::function<void()> OnConfirm;
        std::function<void()> OnCancel;
        std::function<void()> OnClose;
    };
    virtual ~IMessageDialogPage() = default;
    virtual void Init(const Info &info) = 0;
    virtual void UpdateTextAlignment() = 0;
};

// OperationPopPage (52).
class IOperationPage {
public:
    virtual ~IOperationPage() = default;
    virtual void SetTitle(const std::string &title) = 0;
    virtual void SetDesc(const std::string &desc) = 0;
    virtual void SetConfirmCallback(std::function<void()> onConfirm) = 0;
};

// WarningPopPage (200), in its three forms.
class IWarningPage {
public:
    virtual ~IWarningPage() = default;
    // The type of the third argument picks the form: a callable means confirm and cancel, a string
    // means the time line. A bare nullptr in that place fits both four-argument overloads and does
    // not compile.
    virtual void Set(const std::string &title, const std::string &content, std::function<void()> onClick) = 0;
    virtual void Set(const std::string &title, const std::string &content, std::function<void()> onConfirm,
                     std::function<void()> onCancel) = 0;
    virtual void Set(const std::string &title, const std::string &content, const std::string &timeText,
                     std::function<void()> onClick) = 0;
};

// InfoTipsPage (210).
class IInfoTipsPage {
public:
    virtual ~IInfoTipsPage() = default;
    virtual void Set(const std::string &title, const std::string &content) = 0;
};

// QuickDiamondPage (83), QuickCashPage (84), QuickContractPage (95): the amount the caller needs.
class IQuickPurchasePage {
public:
    virtual ~IQuickPurchasePage() = default;
    virtual void Init(std::int64_t requireAmount) = 0;
};

// QuickTenantExpNewPage (404).
class IQuickTenantExpPage {
public:
    virtual ~IQuickTenantExpPage() = default;
    virtual void SetRequireCashAmount(std::int64_t requireCashAmount) = 0;
};

// ItemsTipsPage (97).
class IItemsTipsPage {
public:
    virtual ~IItemsTipsPage() = default;
    // The two overloads keep currencies and items apart, because a currency is a type with an
    // amount while GameItem is a base class whose derived type says what the item is.
    virtual void SetData(const cfg::Hearthold::GameCurrencyNum &num, engine::vec3 worldPosition) = 0;
    virtual void SetData(const cfg::Hearthold::GameItem &item, engine::vec3 worldPosition) = 0;
};

// SingleRewardDialogPage (54).
class ISingleRewardDialogPage {
public:
    virtual ~ISingleRewardDialogPage() = default;
    // SingleRewardDialogPage shows just the first currency of the grant here. In all three
    // overloads the callback replaces the one from the previous Init, and an empty one is allowed.
    virtual void Init(const RewardsDisplayData &info, std::function<void()> onGetButtonClick) = 0;
    virtual void Init(const cfg::Hearthold::GameCurrencyNum &currency, std::function<void()> onGetButtonClick) = 0;
    virtual void Init(const cfg::Hearthold::GameItem &item, std::function<void()> onGetButtonClick) = 0;
};

// TenantExpIncreasePage (60).
class IExpIncreasePage {
public:
    virtual ~IExpIncreasePage() = default;
    virtual void SetExpList(const std::vector<TenantExpProcess> &list) = 0;
};

// CardCollectionResultPage (130).
class ICardCollectionResultPage {
public:
    virtual ~ICardCollectionResultPage() = default;
    // The result's Cards are plain pointers to the album's live models, so a page that keeps the
    // result must not use it after those models are gone.
    virtual void AddResultData(const CardPackOpenResult &result, int lastCardPackId, bool isAdOpen,
                               bool forceHideBtn) = 0;
    virtual void StartPlayCardPackAnim() = 0;
};

// LuckDropPage (400).
class ILuckDropPage {
public:
    virtual ~ILuckDropPage() = default;
    // The pool rows inside are borrowed pointers, and BigReward is null by default, so test it
    // before reading it.
    virtual void SetData(const LuckDropProcessData &data) = 0;
};

// TutorialMainPage_CommonSystemUnlock (720).
class ISystemUnlockIconPage {
public:
    virtual ~ISystemUnlockIconPage() = default;
    // The icon values are 0, 1, 2 and 7, so they cannot index a dense array of icons.
    virtual void SetData(SystemUnlockIconType icon) = 0;
};

// The sign-in and one-time gift pages (171, 204, 205): false when pushed, true when the player tapped.
class IClickShowPage {
public:
    virtual ~IClickShowPage() = default;
    virtual void SetIsClickShow(bool isClickShow) = 0;
};

// GoodsItemPopCommomPage (80).
class IGoodsItemPopPage {
public:
    virtual ~IGoodsItemPopPage() = default;
    virtual void SetModelId(int goodsId, bool isClickShow) = 0;
};

} // namespace AppLogic
