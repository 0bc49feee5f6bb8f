#pragma once
// The claim pages of the two three-day packs (101 novice, 205 pet): a day group per row with its reward cells,
// the pack's price while it is not bought, a claim button while a row waits and the time to the next UTC day
// while none does. A claim always takes the first claimable row; the manager pays it in the claim's own save.
#include "cfg/rows/GameCurrencyNum.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "game/framework/events/Event.h"
#include "game/liveops/ChildCache.h"
#include "game/messages/MessagePages.h"
#include "game/ui/framework/UIPage.h"
#include "game/ui/framework/UIPageId.h"
#include "game/ui/widgets/ShopItemType.h"

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace AppLogic {
class ThreeDaySignInManagerBase;
class ThreeDaySignInModel;
} // namespace AppLogic

namespace AppLogic::UI {

// One reward of a row: an icon and amount, a tenant's or pet's portrait; a tap opens the item tip.
class ThreeDaySignInRewardCellBase : public engine::Behaviour {
public:
    engine::Ref<engine::Image> _imgIcon, _imgAircraftIcon, _imgAircraftType, _imgTenantExp;
    engine::Ref<engine::Text> _textRewardValue, _textDynMin;
    engine::Ref<engine::Button> btnItemDetail;

    void awake() override;
    void SetData(ThreeDaySignInModel *model, int rewardIndex, std::function<void()> action);
    void Refresh();
    void OnClickItemDetail();
    ShopItemType ShownKind() const { return _shopItemType; }

    static void describe(engine::data::Describe<ThreeDaySignInRewardCellBase> &d);

protected:
    explicit ThreeDaySignInRewardCellBase(bool pet) : pet_(pet) {}

private:
    engine::GameObject *child(const std::string &path);
    template <class T> T *childOf(const std::string &path) {
        auto *go = child(path);
        return go ? go->getComponent<T>() : nullptr;
    }
    void showTenant(int tenantId);
    void showPet(int petId);

    bool pet_;
    ChildCache children_;
    ThreeDaySignInModel *_threeDaySignInRewardModel = nullptr;
    std::function<void()> _purchaseLockCallback;
    int _rewardIndex = 0;
    std::optional<cfg::Hearthold::GameCurrencyNum> gameCurrencyNum;
    const cfg::Hearthold::GameItem *gameItem = nullptr;
    ShopItemType _shopItemType = ShopItemType::Currency;
};

class NoviceThreeDaySignInRewardCell final : public ThreeDaySignInRewardCellBase {
public:
    NoviceThreeDaySignInRewardCell() : ThreeDaySignInRewardCellBase(false) {}
    static void describe(engine::data::Describe<NoviceThreeDaySignInRewardCell> &d);
};

class NovicePetThreeDaySignInRewardCell final : public ThreeDaySignInRewardCellBase {
public:
    NovicePetThreeDaySignInRewardCell() : ThreeDaySignInRewardCellBase(true) {}
    static void describe(engine::data::Describe<NovicePetThreeDaySignInRewardCell> &d);
};

// One row: its title, its cells, the claimable and claimed marks and a claim button.
class ThreeDaySignInRewardGroupBase : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> _rewardCell;
    engine::Ref<engine::Transform> _transCellRoot;
    engine::Ref<engine::Text> TMP_DayTitle_Lock, TMP_DayTitle_UnLock;
    engine::Ref<engine::GameObject> _objCanClaimed, _objClaimedMask;
    engine::Ref<engine::Button> _btnClaim;

    void awake() override;
    void SetData(ThreeDaySignInModel *model, std::function<void()> action);
    void Refresh();
    void OnBtnClaimClick();
    const std::vector<engine::Ref<ThreeDaySignInRewardCellBase>> &Cells() const { return _cells; }
    ThreeDaySignInModel *Model() const { return _threeDaySignInRewardModel; }

    static void describe(engine::data::Describe<ThreeDaySignInRewardGroupBase> &d);

private:
    ThreeDaySignInModel *_threeDaySignInRewardModel = nullptr;
    std::vector<engine::Ref<ThreeDaySignInRewardCellBase>> _cells;
    std::function<void()> _purchaseLockCallback;
};

class NoviceThreeDaySignInRewardGroup final : public ThreeDaySignInRewardGroupBase {
public:
    static void describe(engine::data::Describe<NoviceThreeDaySignInRewardGroup> &d);
};
class NovicePetThreeDaySignInRewardGroup final : public ThreeDaySignInRewardGroupBase {
public:
    static void describe(engine::data::Describe<NovicePetThreeDaySignInRewardGroup> &d);
};

class ThreeDaySignInPageBase : public Nerith::LightWeightUI::UIPage {
public:
    engine::Ref<engine::Button> _btnClose, _btnPurchase, _btnClaim;
    engine::Ref<engine::GameObject> _objClaimCD;
    engine::Ref<engine::Text> _textClaimCD, _textPurchase, _textPurchaseOFF;
    std::vector<engine::Ref<ThreeDaySignInRewardGroupBase>> _noviceThreeDaySignInRewardGroupList;

    void OnCreate() override;
    void OnOpenBefore() override;
    void onEnable() override;
    void onDisable() override;
    void update() override;
    // The back key closes this page only.
    bool OnMobileNativeBackEvent() override;

    void SetData();
    void Refresh();
    void RefreshTimeCount();
    void OnBtnPurchaseClick();
    void OnBtnCloseClick();
    void OnBtnClaimClick();
    // "pet page: rows claimed locked locked, countdown 13h 59m": each row, then the button shown.
    std::string StatusLine() const;

    static void describe(engine::data::Describe<ThreeDaySignInPageBase> &d);

protected:
    ThreeDaySignInPageBase(bool pet, Nerith::LightWeightUI::UIPageId id) : pet_(pet), id_(id) {}
    ThreeDaySignInManagerBase *Manager() const;
    bool pet_;
    Nerith::LightWeightUI::UIPageId id_;
    int _goodsId = 0;
    bool _isClickShow = true;

private:
    void setButtons();
    void writeCountdown();
    void writePrice();
    void onClaimEvent();
    Nerith::Framework::ScopedSubscription _claimToken, _midnightToken;
    float _checkTimer = 0;
};

class NoviceThreeDaySignInPage final : public ThreeDaySignInPageBase {
public:
    NoviceThreeDaySignInPage()
        : ThreeDaySignInPageBase(false, Nerith::LightWeightUI::UIPageId::NoviceThreeDaySignInPage) {}
    static void describe(engine::data::Describe<NoviceThreeDaySignInPage> &d);
};

class NovicePetThreeDaySignInPage final : public ThreeDaySignInPageBase, public AppLogic::IClickShowPage {
public:
    NovicePetThreeDaySignInPage()
        : ThreeDaySignInPageBase(true, Nerith::LightWeightUI::UIPageId::NovicePetThreeDaySignInPage) {}
    void OnOpenAfter() override;
    void OnCloseAfter() override;
    void SetIsClickShow(bool isClickShow) override { _isClickShow = isClickShow; }
    bool IsClickShow() const { return _isClickShow; }
    static void describe(engine::data::Describe<NovicePetThreeDaySignInPage> &d);
};

} // namespace AppLogic::UI
