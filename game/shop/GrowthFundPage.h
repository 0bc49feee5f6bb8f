#pragma once
// The growth fund's page: the current grade's targets as rows with the progress track between them, the
// player's level, what buying gives, the price with its discount and the buy button.
#include "engine/ui/RecyclingGrid.h"
#include "game/framework/events/Event.h"
#include "game/ui/framework/UIPage.h"

#include <string>
#include <vector>

namespace engine {
class Button;
class Image;
class RectTransform;
class Text;
} // namespace engine

namespace AppLogic {

class GrowthFundModel;
class GrowthFundTargetModel;
enum class GrowthFundTargetState;

// The fill of a target's track: whole once the level reaches it, else the way from the previous target.
float GrowthFundTrackFill(int globalLevel, int lastTargetRating, int targetGlobalRating);
// "What buying gives": the diamonds of the targets summed, and the other currencies beside them.
std::string GrowthFundRewardsText(const GrowthFundModel &model, bool reachedOnly);

class GrowthFundTargetGroupCell final : public engine::GridCell {
public:
    engine::Ref<engine::Text> textTargetLevel, textCurrencyValue, btnClick_Text;
    engine::Ref<engine::Button> btnClick;
    engine::Ref<engine::GameObject> lock_mask, get_black_mask, selectedImg, getBtn_Mask, geted_bg, geted_bg2,
        bg_progress_root;
    engine::Ref<engine::Image> imgProgress, star, star2, cell_reward_bg_Image, cell_reward_frame_Image,
        reward_mask_Image;
    engine::Ref<engine::RectTransform> rectEffectStart;

    // The season folder every cell draws from.
    static int &SeasonId();

    void awake() override;
    void onDestroy() override;
    void SetData(GrowthFundTargetModel *target, GrowthFundTargetModel *last, bool isLastOne);
    void RefreshData();
    void GrowFundSessionUp(const std::string &prefix);
    void OnBtnClick();
    void OnClaimSuccess();
    GrowthFundTargetModel *Model() const { return RefModel; }
    std::string cellType() const override { return {}; }
    int drawPriority() const override { return 100000 - dataIndex; }
    static void describe(engine::data::Describe<GrowthFundTargetGroupCell> &d);

private:
    GrowthFundTargetModel *RefModel = nullptr;
    GrowthFundTargetModel *LastModel = nullptr;
    bool _isLastOne = false;
    Nerith::Framework::SubscriptionToken _growFundSessionUpToken;
};

class GrowthFundPage final : public Nerith::LightWeightUI::UIPage, public engine::GridSource {
public:
    engine::Ref<engine::Button> BtnClose, BtnPurchase;
    engine::Ref<engine::Text> TextCurrentSimLevelScore, TextTitle_TXT, TextPurchaseHintUnit, TextPurchaseHintUnit2,
        TextPurchasePrice, TextOriginPrice, TextDiscountStr;
    engine::Ref<engine::RecyclingGrid> Scroller;
    engine::Ref<engine::RectTransform> RectGridViewport, DiamondIconTransform;
    engine::Ref<engine::GameObject> RectPurchaseHintUnit, rowTemplate;
    engine::Ref<engine::Image> top_banner_Image, left_progress_bg_Image, bottom_bg_Image, main_bg_Image, top_bg_Image;

    int totalDiamondNum = 0;
    int IAPGradeDiamondsAccumulation = 0;
    std::string priceStr, originPriceStr, discountStr;

    void OnCreate() override;
    void OnOpenBefore() override;
    void OnCloseBefore() override;
    void onEnable() override;
    void onDisable() override;
    bool OnMobileNativeBackEvent() override;

    void InitPage();
    void RefreshSeasonData();
    void GrowFundSessionUp(const std::string &prefix);
    void UpdatePurchaseHint(bool isGradePurchased, GrowthFundModel &fundModel);
    void UpdatePurchaseBtn(GrowthFundModel &growthFundModel);
    int CalculateCurrentAllDismondNum() const;
    // The row the page jumps to and over how long; none (-1) when it does not jump.
    int JumpToUnClaimedReward();
    void OnClickBuyBtn();
    void OnBtnPurchase();
    void OnPurchaseSuccess();
    void OnBtnClose();
    GrowthFundModel *Model() const { return _refGrowthFundModel; }
    float LastJumpSeconds() const { return lastJumpSeconds_; }

    int cellCount(engine::RecyclingGrid &) override { return static_cast<int>(_allTargetGroupModels.size()); }
    engine::CellSize cellSize(engine::RecyclingGrid &, int) override { return _targetGroupCellProperties; }
    engine::Ref<engine::GameObject> cellTemplate(engine::RecyclingGrid &, int) override { return rowTemplate; }
    void fillCell(engine::RecyclingGrid &, engine::GridCell &cell, int dataIndex, int repeatIndex) override;
    static void describe(engine::data::Describe<GrowthFundPage> &d);

private:
    GrowthFundModel *_refGrowthFundModel = nullptr;
    std::vector<GrowthFundTargetModel *> _allTargetGroupModels;
    engine::CellSize _targetGroupCellProperties;
    Nerith::Framework::SubscriptionToken _refreshSeasonDataToken, _openConfirmGrowthFundPageEventToken,
        _growFundSeasonUpEventToken;
    float lastJumpSeconds_ = 0;
};

} // namespace AppLogic
