#pragma once
// The home's pages: the home page over the home scene (back to the map, the dealership), the operate page of
// one zone (build, upgrade, or a garage's row of parking spots), and the car dealership (one tab per shop, a
// row of the shop's cars, the chosen car's state button). They read HomeManager and call it; nothing here is
// saved.
#include "engine/scene/Component.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "game/framework/events/Event.h"
#include "game/ui/framework/UIPage.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class Animator;
class Camera;
class SnapScroller;
class RectTransform;
class RenderTexture;
namespace data {
template <class T> class Describe;
class TypeRegistry;
} // namespace data
} // namespace engine

namespace AppLogic {

class HomeDevZoneModel;
class HomeFacilityModel;
class HomeCarModel;
class HomeCarShopModel;
class HomeOperatePage;
class HomeCarPage;

// The wealth line of the home's pages: "Wealth +300" with the amount in bold green.
std::string HomeWealthLine(std::int64_t amount);

class HomePage final : public Nerith::LightWeightUI::UIPage {
public:
    engine::Ref<engine::Button> _btnCar;
    engine::Ref<engine::GameObject> _redDotCar;

    void OnCreate() override;
    void OnOpenBefore() override;
    bool OnMobileNativeBackEvent() override;
    void onEnable() override;
    void onDisable() override;

    void UpdateRankUI();
    void UpdateRankRedPoint();
    void RefreshRedDot();
    void RefreshHomeUiView();
    void OnExitClick();
    void OnRankEntry();
    void OnCarBtnClick();
    static void describe(engine::data::Describe<HomePage> &d);

private:
    engine::Ref<engine::Button> m_btnBgClose, mRankEntry;
    engine::Ref<engine::GameObject> mRankEntryRedpoint;
    Nerith::Framework::SubscriptionToken _globalPlayerLevelChangeToken, _guideEndToken, _exitCarPageToken;
};

// One cell of the build view's unlock row: a zone the next level opens, or a parking spot a garage gets.
class HomeBuildRewardUnlockGrid final : public engine::Behaviour {
public:
    engine::Ref<engine::Image> Icon;
    engine::Ref<engine::Text> NameText;
    void SetData(std::int32_t devZoneId);
    void SetData(const HomeFacilityModel &facility);
    static void describe(engine::data::Describe<HomeBuildRewardUnlockGrid> &d);
};

// One parking spot of the park view: locked, empty, or holding a car.
class HomeParkGrid final : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> NoParkState, ParkedState, LockState, SelectBg;
    engine::Ref<engine::Button> ClickButton;
    engine::Ref<engine::Image> CarIcon;
    engine::Ref<engine::Text> CarName;
    bool IsSelected = false;

    void start() override;
    void onEnable() override;
    void onDisable() override;
    void SetData(HomeFacilityModel &facility);
    void RefreshState();
    void SelectParkFacility();
    void UpdateSelectState(std::int32_t currentId);
    HomeFacilityModel *RefModel() const { return _refModel; }
    static void describe(engine::data::Describe<HomeParkGrid> &d);

private:
    HomeFacilityModel *_refModel = nullptr;
    Nerith::Framework::SubscriptionToken _upgradeToken, _buyToken, _saleToken;
};

class HomeOperatePage final : public Nerith::LightWeightUI::UIPage {
public:
    enum class View { None, Build, Upgrade, Park };
    engine::Ref<engine::GameObject> objBuyBtnCostLayer, objBuyBtnFreeLayer;
    HomeDevZoneModel *RefModel = nullptr;
    std::int32_t CurrentSelectedFacilityId = -1;

    void OnCreate() override;
    void OnOpenBefore() override;
    void OnCloseBefore() override;
    bool OnMobileNativeBackEvent() override;
    void onEnable() override;
    void onDisable() override;

    void SetData(HomeDevZoneModel &model);
    void RefreshView();
    View CurrentView() const { return _view; }
    void SetBuildView();
    void SetUpgradeView();
    void SetParkView();
    void OnBuildBtnClick();
    void OnUpgradeBtnClick();
    void OnBtnCloseClick();
    // The build button's free or cost face: free exactly while a guide runs.
    void UpdateBuyBtnFace();

    // --- The park view.
    bool TrySelectTargetFacility(std::int32_t facilityId);
    void OnGridClick(HomeParkGrid &grid);
    void UpdateParkInfoUnit();
    void OnUnlockParkClick();
    void OnGoGarageClick();
    void OnSaleClick();
    void OnSaleConfirmClick();
    void OnSaleCancelClick();
    void OnCantSaleClick();
    std::vector<HomeParkGrid *> ParkGrids();
    // "home operate: zone 3 park view, spot 31 parked car 1".
    std::string StateLine();
    static void describe(engine::data::Describe<HomeOperatePage> &d);

private:
    void UpdateBuildInfoUnit();
    void UpdateBuildRewardUnit();
    void UpdateRequireUnit();
    void UpdateBuildBtnUnit();
    void UpdateUpgradeInfoUnit();
    void UpdateParkGridsUnit();
    void UpdateParkInfoParkedUnit(const HomeCarModel &car);
    void UpdateParkInfoLockUnit(HomeFacilityModel &facility);
    void UpdateSaleConfirmUnit(const HomeCarModel &car);
    template <class T> T *W(engine::Ref<T> &cache, const char *path);

    View _view = View::None;
    engine::Ref<engine::RectTransform> m_rectCameraFocus;
    engine::Ref<engine::Button> m_btnBgClose, m_btnBuild, m_btnCantBuild, m_btnUpgrade;
    engine::Ref<engine::GameObject> m_rectBuildUnit, m_rectRequiredText, m_rectRewardCurrency, m_rectRewardUnlock,
        m_rectLevelUnit, m_rectPlayerLevelUnit, m_rectDevZoneUnit, m_rectOperateUnit, m_rectUpgradeReward,
        m_rectParkUnit;
    engine::Ref<engine::Text> m_txtName, m_txtDesc, m_txtRewardCurrencyType, m_txtBuildCost, m_txtTip,
        m_txtUpgradeDevZoneName, m_txtUpgradeDevZoneDesc, m_txtUpgradeRewardCurrencyType;
    engine::Ref<engine::Image> m_imgDevZoneIcon, m_imgUpgradeDevZoneIcon, m_imgBuildCost;
    // The park view.
    engine::Ref<engine::Text> m_txtParkDevZoneName, m_txtParkedCarName, m_txtParkedCarDesc, m_txtParkedCarValueType,
        m_txtUnlockCondition, m_txtUnlockParkCost, m_txtGetValue, m_txtLostValue;
    engine::Ref<engine::GameObject> m_rectParkGrids, m_rectNoParkUnit, m_rectParkedUnit, m_rectLockUnit,
        m_rectSaleConfirmUnit, m_rectCantSaleUnit;
    engine::Ref<engine::Button> m_btnPark, m_btnSale, m_btnUnlockPark, m_btnSaleConfirm, m_btnSaleCancle,
        m_btnCantSaleConfirm;
    engine::Ref<engine::Image> m_imgParkedCar, m_imgGetIcon, m_imgLostIcon, m_imgUnlockParkCost;
    Nerith::Framework::SubscriptionToken _carBuyToken, _carSaleToken, _guideEndToken;
};

// One tab of the dealership: a car shop, with its red dot while one of its cars is new.
class HomeCarShopTab final : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> ClickBg, RedDot;
    engine::Ref<engine::Button> Btn;
    engine::Ref<engine::Text> ShopNameText;

    void start() override;
    void onEnable() override;
    void onDisable() override;
    void SetData(HomeCarShopModel &shop, HomeCarPage &page, std::int32_t index);
    void UpdateRedDot();
    void OnSelect(bool active);
    void OnBthClick();
    HomeCarShopModel *Model() const { return _model; }
    static void describe(engine::data::Describe<HomeCarShopTab> &d);

private:
    HomeCarShopModel *_model = nullptr;
    HomeCarPage *_parent = nullptr;
    std::int32_t _index = 0;
    Nerith::Framework::SubscriptionToken _carClickToken;
};

class HomeCarScrollView;

// One car of the dealership's row.
class HomeCarCell final : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> ClickBg, LockMask, RedDot, HasBuyIcon;
    engine::Ref<engine::Button> Btn;
    engine::Ref<engine::Text> CarNameText;
    engine::Ref<engine::Image> CarIcon, BrandImage, QualityBg;
    engine::Ref<engine::Animator> animator;

    void start() override;
    void onEnable() override;
    void onDisable() override;
    void UpdateContent(HomeCarModel &car, HomeCarScrollView &view, std::int32_t index);
    // Where the cell stands on the carousel (0.5 at its middle): samples the cell's "scroll" state there.
    void UpdatePosition(float position);
    float CurrentPosition() const { return currentPosition; }
    void RefreshRedDot();
    void RefreshView();
    void OnBthClick();
    HomeCarModel *Model() const { return _model; }
    static void describe(engine::data::Describe<HomeCarCell> &d);

private:
    HomeCarModel *_model = nullptr;
    HomeCarShopModel *_shop = nullptr;
    HomeCarScrollView *_view = nullptr;
    std::int32_t _index = 0;
    float currentPosition = 0;
    Nerith::Framework::SubscriptionToken _updateToken;
};

// The carousel of the shown shop's cars: one cell each, made from the cell template and placed by the snapping
// scroller's position; the selected one is framed and centred.
class HomeCarScrollView final : public engine::Behaviour {
public:
    engine::Ref<engine::SnapScroller> scroller;
    engine::Ref<engine::GameObject> cellTemplate;
    engine::Ref<engine::GameObject> content;
    engine::Ref<engine::Button> btnPrev, btnNext;
    // Pixels between two neighbouring cells' centres; the step of the cells' own scroll clip per cell.
    float cellSpacing = 300;
    float cellInterval = 0.2f;
    std::int32_t SelectedIndex = -1;
    std::function<void(std::int32_t)> onSelectionChanged;

    void start() override;
    void UpdateData(const std::vector<HomeCarModel *> &items);
    void SelectCell(std::int32_t index);
    void UpdateSelection(std::int32_t index);
    void SelectNextCell() { SelectCell(SelectedIndex + 1); }
    void SelectPrevCell() { SelectCell(SelectedIndex - 1); }
    // Places the cells for the scroller's position (in cells).
    void UpdatePosition(float position);
    const std::vector<HomeCarCell *> &Cells() const { return _cells; }
    static void describe(engine::data::Describe<HomeCarScrollView> &d);

private:
    void Wire();
    void Redraw();
    bool _wired = false;
    std::vector<HomeCarModel *> _items;
    std::vector<HomeCarCell *> _cells, _pool;
};

class HomeCarPage final : public Nerith::LightWeightUI::UIPage {
public:
    HomeCarPage();
    ~HomeCarPage() override;
    engine::Ref<engine::GameObject> tabTemplate;
    engine::Ref<engine::RawImage> targetRawImage;
    // The area the garage camera's picture fills: its size is the texture's.
    engine::Ref<engine::RectTransform> targetCanvas;
    engine::Ref<engine::GameObject> objBuyBtnCostLayer, objBuyBtnFreeLayer;
    engine::Ref<HomeCarScrollView> scrollView;

    void OnCreate() override;
    void OnOpenBefore() override;
    void OnCloseBefore() override;
    bool OnMobileNativeBackEvent() override;

    void SetData(std::int32_t facilityId);
    void OnShopTabClick(HomeCarShopTab &tab);
    void OnSelectionChanged(std::int32_t index);
    void OnCarInfoGridClick(HomeCarModel &car);
    void RefreshCurrentCarInfo();
    void RefreshCurrentCarState();
    void OnBuyClick();
    void OnGoTo();
    void OnBtnLockClick();
    void OnClose();
    void OnCloseUnlockClick();
    // The garage camera's texture, made at the size of targetCanvas; remade only when that size changes.
    void UpdateRenderTexture();
    void update() override;
    engine::RenderTexture *DynamicRT() const { return dynamicRT.get(); }
    void GoToUnlockDevZone(std::int32_t devZoneId);
    void GoToUnlockFacility(std::int32_t devZoneId, std::int32_t facilityId);
    HomeCarModel *CurrentCar() const { return _currentSelectedModel; }
    HomeCarShopModel *CurrentShop() const { return _shopModel; }
    const std::vector<HomeCarShopTab *> &Tabs() const { return _tabs; }
    // "car page: shop 1, car 1 owned parked 31".
    std::string StateLine() const;
    static void describe(engine::data::Describe<HomeCarPage> &d);

private:
    void InitShopTabs();
    void ResetSelect();
    void RefreshCarInfoGrids(HomeCarShopModel &shop);
    void UpdateBuyBtnFace();
    template <class T> T *W(engine::Ref<T> &cache, const char *path);

    void releaseRenderTexture();
    std::unique_ptr<engine::RenderTexture> dynamicRT;
    engine::Ref<engine::Camera> rtCamera_;
    bool _initShopTab = false;
    std::vector<HomeCarShopTab *> _tabs;
    HomeCarModel *_currentSelectedModel = nullptr;
    HomeCarShopModel *_shopModel = nullptr;
    std::int32_t _facilityId = 0;
    engine::Ref<engine::GameObject> m_rectTabsUnit, m_rectQualityUnit, m_rectUnlockMoreParkUnit;
    engine::Ref<engine::Button> m_btnBgClose, m_btnBuy, m_btnGoto, m_btnLock, m_btnCloseUnlock, m_btnUnlock;
    engine::Ref<engine::Image> m_imgTopInfoCarIcon, m_imgBuyCost, m_imgBuyGemCost;
    engine::Ref<engine::Text> m_txtTopInfoCarName, m_txtWealthValue, m_txtBuyCost, m_txtBuyGemCost, m_txtLockTip,
        m_txtBuyTip;
    engine::Ref<engine::GameObject> m_rectBuyGemCost;
    Nerith::Framework::SubscriptionToken _guideEndToken;
};

void RegisterHomePageTypes(engine::data::TypeRegistry &r);

} // namespace AppLogic
