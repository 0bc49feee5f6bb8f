#pragma once
// The shop page: one virtualised grid of category cells (six kinds, each filled from its category model)
// beside a strip of tabs; a tab jumps to its category, and while the player scrolls the tab of the category
// in view is lit.
#include "engine/ui/RecyclingGrid.h"
#include "game/framework/events/Event.h"
#include "game/framework/settings/GuideIds.h"
#include "game/shop/PetCommonGachaItem.h"
#include "game/ui/framework/UIPage.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class Button;
class Image;
class Text;
class Transform;
} // namespace engine

namespace AppLogic {

class AdEventBtnShopExtraCash;
class AdEventBtnShopExtraDiamond;
class DiamondsParkGroupGrid;
class DiamondsPackGroupCellModel;
class KnotUnit;
using DiamondsPackGroupCellModels = std::vector<std::unique_ptr<DiamondsPackGroupCellModel>>;
class GoodsUIContainerBase;
class GoodsItemModel;
class ShopPage;
class ShopPageCategoryModel;
class ShopPageTabModel;

// What the page asks of features it may not include; the composition root fills them.
struct ShopPageHooks {
    std::function<bool(const std::string &guideId)> IsGuideRunning;
    std::function<bool()> AnyGuideRunning;
    // The shop's free diamonds and extra cash: available today, and a press.
    std::function<bool()> FreeDiamondAvailable;
    std::function<bool()> TriggerFreeDiamond;
    std::function<std::string()> ExtraCashText;
    std::function<bool()> TriggerExtraCash;
    std::function<bool()> ExtraCashReady;
    // The two controllers' states (ShopOfferState values), the extra cash's cool-down and uses today.
    std::function<int()> ExtraCashState, FreeDiamondState;
    std::function<double()> ExtraCashCdSecondsLeft;
    std::function<int()> ExtraCashUsesToday, ExtraCashMaxUses;
    // Pet pods: a pod's price by kind (none before the pets), a draw (its answer), the ad draws left, their
    // maximum and the seconds to the next one, the pod's odds page.
    std::function<std::int64_t(cfg::Hearthold::GameCurrencyType)> HeldCurrency;
    std::function<std::optional<ShopGachaInfo>(int kind)> PetGachaInfo;
    std::function<int(int kind, bool ten, bool free)> PetGacha;
    std::function<int()> PetAdGacha, PetAdGachaLeft, PetAdGachaTimesMax;
    std::function<double()> PetNextAdGachaSeconds;
    std::function<void(int kind)> OpenPetGachaInfo;
    // Taken free diamonds fly from the button to the page's diamond target.
    std::function<void(engine::Transform *from, engine::Transform *to)> FlyFreeDiamonds;
    static ShopPageHooks &Installed();
};

// The opaque colour of a TabColor list (first three entries as bytes); white when it has fewer.
engine::Color ShopTabColor(const std::vector<int> &rgb);

class ShopPageTab final : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> ImgSelectBg, uiHintPermanentRedPoint;
    engine::Ref<engine::Image> ImgIcon, ImgIconHighLight;
    engine::Ref<engine::Button> BtnClick;
    // The name of the category the tab jumps to, under its icon.
    engine::Ref<engine::Text> TextName;

    void awake() override;
    void SetData(ShopPageTabModel *model, ShopPage *fatherPage);
    void SetHighLight(bool isOn);
    bool IsHighLighted() const;
    ShopPageTabModel *Model() const { return _refModel; }
    void OnClick();
    static void describe(engine::data::Describe<ShopPageTab> &d);

private:
    ShopPageTabModel *_refModel = nullptr;
    ShopPage *_fatherPage = nullptr;
};

class ShopPageCell : public engine::GridCell {
public:
    engine::Ref<engine::Text> textCategoryName, textCategoryContent;
    engine::Ref<engine::Image> titleBg;
    virtual std::string GetCellTypeIdentifier() const = 0;
    virtual float GetDrawPriority() const { return 0; }
    std::string cellType() const override { return GetCellTypeIdentifier(); }
    // Stores the model and redraws; a model of another kind draws nothing (logged).
    virtual void SetData(ShopPageCategoryModel *model) = 0;
    ShopPageCategoryModel *Model() const { return _model; }
    // The containers shown in this cell now, in order.
    virtual std::vector<GoodsUIContainerBase *> ShownContainers() const;
    static void describe(engine::data::Describe<ShopPageCell> &d);

protected:
    void Header(ShopPageCategoryModel *model, bool tint);
    // Fixed slots: slot i gets goods of entry i when it exists and shows, else hides.
    static void FillSlots(const std::vector<engine::Ref<GoodsUIContainerBase>> &slots,
                          const std::vector<GoodsItemModel *> &goods);
    static std::vector<GoodsUIContainerBase *> Shown(const std::vector<engine::Ref<GoodsUIContainerBase>> &slots);
    ShopPageCategoryModel *_model = nullptr;
};

class ShopPageCell_List final : public ShopPageCell {
public:
    engine::Ref<engine::RectTransform> _containerRoot;
    std::string GetCellTypeIdentifier() const override { return "List"; }
    void SetData(ShopPageCategoryModel *model) override;
    std::vector<GoodsUIContainerBase *> ShownContainers() const override;
    void RebuildList();
    void onDestroy() override;
    static void describe(engine::data::Describe<ShopPageCell_List> &d);

private:
    std::vector<GoodsUIContainerBase *> _containerList;
};

// The head carousel of diamond packs with one page dot each, then the diamond cards.
class ShopPageCell_Diamonds final : public ShopPageCell {
public:
    std::vector<engine::Ref<GoodsUIContainerBase>> diamondAreaUIContainers;
    engine::Ref<DiamondsParkGroupGrid> _diamondsParkGroupGrid;
    engine::Ref<engine::RectTransform> _transPageKnot;
    engine::Ref<engine::GameObject> _knotUnitTemplate;

    ShopPageCell_Diamonds();
    ~ShopPageCell_Diamonds() override;
    std::string GetCellTypeIdentifier() const override { return "Diamonds"; }
    void SetData(ShopPageCategoryModel *model) override;
    std::vector<GoodsUIContainerBase *> ShownContainers() const override;
    void RebuildEntireCell();
    void JumpDiamondPackByPageIndex(int index);
    void RefreshKnotUnit(int index);
    void RefreshFreeDiamondKnot();
    void update() override;
    const DiamondsPackGroupCellModels &PackModels() const { return *diamondsPackGroupCellModels; }
    const std::vector<KnotUnit *> &KnotUnits() const { return _knotUnits; }
    static void describe(engine::data::Describe<ShopPageCell_Diamonds> &d);

private:
    std::unique_ptr<DiamondsPackGroupCellModels> diamondsPackGroupCellModels;
    std::vector<KnotUnit *> _knotUnits;
    // The offer's events belong to a neighbour feature: its state is looked at each frame instead.
    int _freeDiamondState = -1;
};

class ShopPageCell_Cash final : public ShopPageCell {
public:
    engine::Ref<engine::Text> textExtraCashValue;
    engine::Ref<AdEventBtnShopExtraCash> btnAdEventShopExtraCash;
    std::vector<engine::Ref<GoodsUIContainerBase>> cashAreaUIContainers;
    std::string GetCellTypeIdentifier() const override { return "Cash"; }
    void SetData(ShopPageCategoryModel *model) override;
    std::vector<GoodsUIContainerBase *> ShownContainers() const override { return Shown(cashAreaUIContainers); }
    void RebuildEntireCell();
    void OnExtraCashAdBtnClick();
    void awake() override;
    static void describe(engine::data::Describe<ShopPageCell_Cash> &d);
};

class ShopPageCell_TenantExp final : public ShopPageCell {
public:
    std::vector<engine::Ref<GoodsUIContainerBase>> expAreaUIContainers;
    engine::Ref<engine::GameObject> ContracturchaseGroup;
    std::string GetCellTypeIdentifier() const override { return "TenantExp"; }
    void SetData(ShopPageCategoryModel *model) override;
    std::vector<GoodsUIContainerBase *> ShownContainers() const override { return Shown(expAreaUIContainers); }
    static void describe(engine::data::Describe<ShopPageCell_TenantExp> &d);
};

// The two pod boxes, the ad draws left (and the time to the next once they run out), the pet guide's free draw.
class ShopPageCell_Pet final : public ShopPageCell {
public:
    engine::Ref<PetCommonGachaItem> _normalGachaItem, _advanceGachaItem;
    engine::Ref<engine::Button> _adGachaInfoBtn;
    engine::Ref<engine::GameObject> _adGachaBtn, _btnTutorialFree, _greyAdGachaInfoBtn, _adGachaRedPoint;
    engine::Ref<engine::Text> _adGachaTimesText, _adGachaRunOutText;
    std::string GetCellTypeIdentifier() const override { return "Pet"; }
    void awake() override;
    void update() override;
    void SetData(ShopPageCategoryModel *model) override;
    void UpdateUI();
    void RefreshAdGacha();
    void RefreshRunOutText();
    void OnAdGacha();
    void OnTutorialGacha();
    static void describe(engine::data::Describe<ShopPageCell_Pet> &d);

private:
    float _timeCount = 0;
};

class ShopPageCell_LuckDrop final : public ShopPageCell {
public:
    std::vector<engine::Ref<GoodsUIContainerBase>> luckDropUIContainers;
    std::string GetCellTypeIdentifier() const override { return "LuckDrop"; }
    void SetData(ShopPageCategoryModel *model) override;
    std::vector<GoodsUIContainerBase *> ShownContainers() const override { return Shown(luckDropUIContainers); }
    static void describe(engine::data::Describe<ShopPageCell_LuckDrop> &d);
};

class ShopPage final : public Nerith::LightWeightUI::UIPage, public engine::GridSource {
public:
    static constexpr const char *kPetGuide = Nerith::Framework::GuideIds::Pet;
    static constexpr float kScrollSeconds = 0.5f;

    engine::Ref<engine::Button> btnClose;
    engine::Ref<engine::RecyclingGrid> mainScroller;
    engine::Ref<engine::GameObject> tabTemplate;
    engine::Ref<engine::RectTransform> rectTabContainer, DiamondsEffectTrans;
    engine::Ref<engine::GameObject> cellTemplateList, cellTemplateDiamonds, cellTemplateCash, cellTemplateTenantExp,
        cellTemplatePet, cellTemplateLuckDrop;

    void OnCreate() override;
    void OnOpenBefore() override;
    void OnOpenAfter() override;
    bool OnMobileNativeBackEvent() override;
    void onEnable() override;
    void onDisable() override;
    void update() override;

    int cellCount(engine::RecyclingGrid &) override { return static_cast<int>(_categoryModels.size()); }
    engine::CellSize cellSize(engine::RecyclingGrid &, int dataIndex) override;
    engine::Ref<engine::GameObject> cellTemplate(engine::RecyclingGrid &, int dataIndex) override;
    void fillCell(engine::RecyclingGrid &, engine::GridCell &cell, int dataIndex, int repeatIndex) override;

    void ScrollToCategory(int categoryId);
    void RefreshData();
    void RefreshGrid();
    void OnBtnClose();
    // Runs the highlight check now (the frame step runs it every 0.1 s).
    void CheckTabHighlight();

    const std::vector<ShopPageCategoryModel *> &CategoryModels() const { return _categoryModels; }
    const std::vector<ShopPageTab *> &Tabs() const { return _tabs; }
    const std::vector<float> &TabsHeight() const { return _tabsHeight; }
    int CurrTabIndex() const { return _currTabIndex; }
    // "category 1 in view, 4 cells, tab 3 lit": the category of the lit tab, the cells shown, the lit tab's id.
    std::string ViewLine() const;
    // The highlight rule: nearest start offset to the scroll offset, the last tab past 0.99.
    static int ChooseTab(const std::vector<float> &starts, float totalHeight, float currHeight, float normalized,
                         int tabCount);
    static void describe(engine::data::Describe<ShopPage> &d);

private:
    void RebuildTabs();
    void RebuildOffsets();
    float NormalizedScroll() const;

    std::vector<ShopPageCategoryModel *> _categoryModels;
    std::vector<ShopPageTab *> _tabs;
    std::vector<float> _tabsHeight;
    float _totalHeight = 0, _currHeight = 0;
    int _currTabIndex = -1;
    float checkTimer = 0;
    bool _initFinished = false;
    Nerith::Framework::SubscriptionToken _shopModelRefreshToken, _extPackContainerUpdateEventToken,
        _pageCloseEventToken;
};

} // namespace AppLogic
