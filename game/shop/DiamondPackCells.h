/*
 * Declares the carousel's page data, its page views and the grid that joins them. The model
 * classes say which kind of page to show, and the grid turns that class into a template and fills
 * the resulting view. Goods models, the model list and the parent cell are held as plain pointers
 * that this code never frees, so their owners must outlive their use here. The snapping state
 * lives in the grid, which is driven each frame by lateUpdate.
 */
#pragma once
// The diamond category's head: a snapping carousel of diamond packs (the day's free-diamond page first while
// it is on offer), its page views, and the card of the shop's recharging free diamonds.
#include "engine/ui/RecyclingGrid.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class Button;
class ScrollRect;
class Text;
} // namespace engine

namespace AppLogic {

class GoodsItemModel;
class ShopPackItemCell;
class ShopPageCell_Diamonds;
class DiamondsParkGroupGrid;

// One carousel page's data; every page is 968 × 438.
class DiamondsPackGroupCellModel {
public:
    // The page list deletes models through this base class, which needs a virtual destructor. It
    // also makes the class polymorphic, as the grid's dynamic_cast calls require.
    virtual ~DiamondsPackGroupCellModel() = default;
    engine::CellSize UICellProperties{{968, 438}, 0};
};

class DiamondsPackGroupCellModel_DiamondPack : public DiamondsPackGroupCellModel {
public:
    explicit DiamondsPackGroupCellModel_DiamondPack(GoodsItemModel *goods) : goodsItemModel(goods) {}
    // Borrowed: destroying the page model leaves the goods untouched.
    GoodsItemModel *goodsItemModel = nullptr;
};
// The three kinds differ only in the page template the carousel uses.
class DiamondsPackGroupCellModel_DiamondPack1 final : public DiamondsPackGroupCellModel_DiamondPack {
    using DiamondsPackGroupCellModel_DiamondPack::DiamondsPackGroupCellModel_DiamondPack;
};
class DiamondsPackGroupCellModel_DiamondPack2 final : public DiamondsPackGroupCellModel_DiamondPack {
    using DiamondsPackGroupCellModel_DiamondPack::DiamondsPackGroupCellModel_DiamondPack;
};
class DiamondsPackGroupCellModel_DiamondPack3 final : public DiamondsPackGroupCellModel_DiamondPack {
    using DiamondsPackGroupCellModel_DiamondPack::DiamondsPackGroupCellModel_DiamondPack;
};
// Carries no data of its own; its class alone selects the free-diamond page.
class DiamondsPackGroupCellModel_AdEventDiamond final : public DiamondsPackGroupCellModel {};

using DiamondsPackGroupCellModels = std::vector<std::unique_ptr<DiamondsPackGroupCellModel>>;

// Common base of the page views. The grid's cellType is answered through GetCellTypeIdentifier, so
// a new kind of page has to supply that and a draw priority.
class DiamondsPackGroupCell : public engine::GridCell {
public:
    virtual std::string GetCellTypeIdentifier() const = 0;
    virtual float GetDrawPriority() const = 0;
    std::string cellType() const override { return GetCellTypeIdentifier(); }
    static void describe(engine::data::Describe<DiamondsPackGroupCell> &d) { d.base<engine::GridCell>(); }
};

class DiamondsPackGroupCell_DiamondsPack final : public DiamondsPackGroupCell {
public:
    // Seconds between rewrites of the countdown text.
    static constexpr float kTipRefreshSeconds = 0.5f;

    // A described field rather than a constant, so the pack templates can share this class and
    // still report different types.
    std::string CellTypeIdentifier;
    int _diamondSpriteType = 1; // GameCurrencySpriteType, Few unless the template says otherwise
    engine::Ref<engine::Text> _textTitle, _textOffTipRate, _textQuota, _textDiscountPrice, _textOriginalPrice,
        _textExpiryTime, _textRefreshTime;
    engine::Ref<engine::GameObject> _objOffTipLayer, _objPermanentTip, _objExpiryTip, _objRefreshTip,
        _objPurchasedLayer, _contentTemplate;
    engine::Ref<engine::Button> _btnPurchase;
    engine::Ref<engine::RectTransform> _rectPriceGroup, _rectContent;
    engine::Ref<engine::ScrollRect> _scrollView;

    void awake() override;
    void update() override;
    // Redraws the whole page and may be called repeatedly, for another pack or for the same one
    // after a purchase.
    void SetData(GoodsItemModel *goodsItemModel);
    std::string GetCellTypeIdentifier() const override { return CellTypeIdentifier; }
    float GetDrawPriority() const override { return 0; }
    // False when nothing started.
    bool OnBtnPurchase();
    GoodsItemModel *Goods() const { return _refGoodsItemModel; }
    static void describe(engine::data::Describe<DiamondsPackGroupCell_DiamondsPack> &d);

private:
    void RefreshTip();

    // Null until the first SetData; the countdown and the buy button do nothing while it is.
    GoodsItemModel *_refGoodsItemModel = nullptr;
    float _refreshTimer = 0;
    // Grows to the largest number of entries this page has needed and is kept for reuse; cells are
    // hidden between fills, not removed.
    std::vector<engine::Ref<ShopPackItemCell>> _entries;
};

// The day's free diamonds of the shop-diamond offer, as the carousel's first page.
class DiamondsPackGroupCell_AdDiamonds final : public DiamondsPackGroupCell {
public:
    engine::Ref<engine::Text> _textDiamondsValue;
    engine::Ref<engine::Button> _btnClaim;

    void awake() override;
    void onEnable() override;
    void SetData(DiamondsParkGroupGrid *fatherGrid);
    std::string GetCellTypeIdentifier() const override { return "AdEventDiamond"; }
    float GetDrawPriority() const override { return 0; }
    // True only when the claim went through.
    bool OnBtnClaim();
    static void describe(engine::data::Describe<DiamondsPackGroupCell_AdDiamonds> &d);

private:
    void ShowCount();
    // Set when the page is filled. While null, a claim still goes through but no rebuild follows.
    DiamondsParkGroupGrid *_fatherGrid = nullptr;
};

// The shop's free diamonds that recharge every AdShopExtraDiamondTime hours after a take.
class DiamondPackGroupCell_FreeDiamond final : public engine::Behaviour {
public:
    engine::Ref<engine::Text> _textDiamondsValue, _textTime;
    engine::Ref<engine::Button> _btnClaim;
    engine::Ref<engine::GameObject> _objGreyBtn;

    void awake() override;
    void onEnable() override;
    void update() override;
    void OnBtnClaim();
    static void describe(engine::data::Describe<DiamondPackGroupCell_FreeDiamond> &d);
};

// As a GridSource it answers the grid's questions about pages; as a Behaviour it watches the
// scrolling every frame.
class DiamondsParkGroupGrid final : public engine::Behaviour, public engine::GridSource {
public:
    // Jumps requested from code take longer than the short snap after a drag.
    static constexpr float kJumpSeconds = 0.5f;
    static constexpr float kSnapSeconds = 0.2f;
    // Below this speed (pixels a second) a released carousel settles on the nearest page.
    static constexpr float kSnapVelocity = 800.f;

    engine::Ref<engine::ScrollRect> scrollRect;
    engine::Ref<engine::RecyclingGrid> mainScroller;
    engine::Ref<engine::GameObject> diamondsPackGroupCellDiamondsPack1, diamondsPackGroupCellDiamondsPack2,
        diamondsPackGroupCellDiamondsPack3, diamondsPackGroupCellAdDiamonds;

    void awake() override;
    void lateUpdate() override;
    void Init(const DiamondsPackGroupCellModels *models, ShopPageCell_Diamonds *fatherCell,
              std::function<void(int)> onGridSnapCompletedAction);
    // Animates to a page without reporting it through the snap callback.
    void JumpToIndex(int index);
    void RefreshData();
    void OnGridSnapCompleted(int dataIndex);

    int cellCount(engine::RecyclingGrid &) override;
    engine::CellSize cellSize(engine::RecyclingGrid &, int dataIndex) override;
    engine::Ref<engine::GameObject> cellTemplate(engine::RecyclingGrid &, int dataIndex) override;
    void fillCell(engine::RecyclingGrid &, engine::GridCell &cell, int dataIndex, int repeatIndex) override;
    static void describe(engine::data::Describe<DiamondsParkGroupGrid> &d);

private:
    const DiamondsPackGroupCellModel *ModelAt(int dataIndex) const;
    float PageOffset(int dataIndex) const;

    // The caller's list, null before Init, in which case the carousel has no pages.
    const DiamondsPackGroupCellModels *_models = nullptr;
    ShopPageCell_Diamonds *_fatherCell = nullptr;
    std::function<void(int)> _onGridSnapCompletedAction;
    // Index of the page a snap is moving to, or -1 when none is under way.
    int _snapTarget = -1;
    // True when no settling is due. It starts true so nothing snaps before Init; Init and a drag
    // clear it, and an arrived snap or a jump from code sets it.
    bool _settled = true;
};

} // namespace AppLogic
