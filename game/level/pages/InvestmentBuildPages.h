/*
 * Declares the pages shown for one investment building and the cell used in the skin list. The
 * build and info pages derive from one base, which holds the model, the map cell, the bubble
 * position and a tween; their SetData methods take those same three inputs. The skin page stands
 * apart: it derives straight from UIPage, takes a model and a cell, and keeps a list of skin
 * cells, each tied to one unlock row and one buy callback. Models and rows are held by raw pointer
 * and map cells by Ref, so a page relies on the models outliving its use of them.
 */
#pragma once
// The pages of one investment building, hung over its map cell and scaled with the map's zoom: the build
// page of an unbuilt building, the info page of a built one (yield, upgrade, the way to the skins) and the
// skin page with one cell per skin to buy (currency or ad) and select.
#include "engine/anim/Tween.h"
#include "engine/data/Describe.h"
#include "engine/math/Math.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "game/framework/events/Event.h"
#include "game/ui/framework/UIPage.h"

#include <functional>
#include <vector>

namespace cfg::Hearthold {
// Forward declarations are enough here because the header holds these types just through pointers
// and Ref; code that calls into them needs their own headers.
class InvestmentBuildUnlockInfo;
}

namespace AppLogic {
class AdEventBtnCtrlBasic;
class InvestmentBuildCell;
class InvestmentBuildModel;
} // namespace AppLogic

namespace AppLogic::UI {

// What the build and info pages share: the building, its cell, the bubble's place and the pinned tween.
class InvestmentBuildPanelPage : public Nerith::LightWeightUI::UIPage {
public:
    engine::Ref<engine::RectTransform> _rectMainLayer;

    // Starts null and is a plain pointer, so it does not keep the model alive; a caller that may
    // run before the page has its data must test it.
    InvestmentBuildModel *Model() const { return _refInvestmentBuildModel; }
    InvestmentBuildCell *Cell() const;

    void OnOpenBefore() override;
    void OnCloseBefore() override;

    // Describes the base page and the one layer. The model, cell, position and tween are left out,
    // being state of the running page.
    static void describe(engine::data::Describe<InvestmentBuildPanelPage> &d) {
        d.base<Nerith::LightWeightUI::UIPage>().field("_rectMainLayer", &InvestmentBuildPanelPage::_rectMainLayer);
    }

protected:
    // Protected, so outside code goes through the SetData of the concrete page, which takes the
    // same three arguments.
    void Bind(InvestmentBuildModel *model, InvestmentBuildCell *cell, engine::vec3 targetPos);
    // Closes as the close button and the back key do: drag and pinch come back on the map.
    void CloseToMap();
    // An empty hook: the info page overrides it, while the build page keeps this body.
    virtual void OnOpenTweenDone() {}

    InvestmentBuildModel *_refInvestmentBuildModel = nullptr;
    // A Ref where the model is a raw pointer, so it can be tested for null before the cell is
    // used.
    engine::Ref<InvestmentBuildCell> _refInvestmentBuildCell;
    engine::vec3 _transTargetBubblePos{0};
    // Kept as a member so that a tween still running can be reached again after the call that
    // started it.
    engine::Tween _scaleTween;
};

// Adds the widgets of the build page to the shared base, with a way over to the info page.
class InvestmentBuildBuildPage : public InvestmentBuildPanelPage {
public:
    engine::Ref<engine::Button> _btnCloseBg, _btnBuild;
    engine::Ref<engine::Text> _textBuildName, _textBuildDecs;
    engine::Ref<engine::Image> _imgBuildIcon, _imgRequireCurrencyIcon;
    engine::Ref<engine::Text> _textRequireCurrencyAmount;
    // Cash and likability have a layer object each, so one can be shown without the other.
    engine::Ref<engine::GameObject> _objFrameLayer, _objCashLayer, _objLikabilityLayer;
    engine::Ref<engine::Text> _textCurrHarvestingEfficiency, _textCurrCashValue, _textCurrLikabilityValue;
    engine::Ref<engine::Transform> _transSelectSkinRoot, _transBuildRoot;
    // Lives on the page object, so a value set in one call is still there in the next until
    // something writes it again.
    bool openInfoPage = false;

    void SetData(InvestmentBuildModel *investmentBuildModel, InvestmentBuildCell *investmentBuildCell,
                 engine::vec3 targetPos);
    void OnBtnCloseClick();
    void OnBtnBuildClick();
    void TransToInfoPage();
    void OnCreate() override;
    void OnCloseAfter() override;
    bool OnMobileNativeBackEvent() override;

    static void describe(engine::data::Describe<InvestmentBuildBuildPage> &d);
};

// Current and next figures sit in separate texts, and the next ones have layer objects of their
// own, so a building with no next level can drop that half and keep the other.
class InvestmentBuildInfoPage : public InvestmentBuildPanelPage {
public:
    engine::Ref<engine::Button> _btnCloseBG, _btnUpgrade, _btnChangeSkin;
    engine::Ref<engine::GameObject> _objMaxLevel;
    engine::Ref<engine::Text> _textBuildName, _textBuildDecs;
    engine::Ref<engine::Image> _imgBuildIcon, _imgRequireCurrencyIcon;
    engine::Ref<engine::Text> _textRequireAmount;
    engine::Ref<engine::RectTransform> _rectBG, _rectInfoBG;
    engine::Ref<engine::GameObject> _objFrameLayer;
    engine::Ref<engine::Text> _textCurrHarvestingEfficiency, _textCurrProductionAmount, _textCurrStorage,
        _textCurrTotalSpawn;
    engine::Ref<engine::GameObject> _objFrameEffNextLayer, _objFrameProductionAmountNextLayer,
        _objFrameStorageNextLayer, _objFrameTotalSpawnNextLayer;
    engine::Ref<engine::Text> _textNextHarvestingEfficiency, _textNextProductionAmount, _textNextStorage,
        _textNextTotalSpawn;
    engine::Ref<engine::GameObject> _objCashLayer, _objNextCashLayer;
    engine::Ref<engine::Text> _textCurrCashValue, _textNextCashValue;
    engine::Ref<engine::GameObject> _objLikabilityLayer, _objNextLikabilityLayer;
    engine::Ref<engine::Text> _textCurrLikabilityValue, _textNextLikabilityValue;
    bool isGoSelectSkinPage = false;
    // Starts at 170 and is public, so it can differ from one page object to another.
    float _frameBuildAddHeight = 170;

    void SetData(InvestmentBuildModel *investmentBuildModel, InvestmentBuildCell *investmentBuildCell,
                 engine::vec3 targetPos);
    // Takes no arguments: it has to work from the model and cell the page already holds, so those
    // must be set first.
    void RefreshData();
    void OnBtnCloseClick();
    void OnBtnUpgradeClick();
    void OnBtnChangeSkinClick();
    void OnCreate() override;
    // Overrides a method the shared base also implements, so the base's closing work runs only if
    // this body calls it.
    void OnCloseBefore() override;
    void OnCloseAfter() override;
    void onEnable() override;
    void onDisable() override;
    bool OnMobileNativeBackEvent() override;

    static void describe(engine::data::Describe<InvestmentBuildInfoPage> &d);

protected:
    void OnOpenTweenDone() override;

private:
    // Both start at 0 and mean nothing until the real heights have been written to them.
    float _defaultBGHeight = 0, _defaultInfoBGHeight = 0;
    // One token for each subscription, since each has to be disposed separately.
    Nerith::Framework::SubscriptionToken _upgradeInvestmentBuildToken, _selectInvestmentBuildSkinToken;
};

// One entry of the skin list. It carries both a plain buy button and an ad button, plus the select
// button and the marker for the selected skin.
class InvestmentBuildSkinCell : public engine::Behaviour {
public:
    engine::Ref<engine::Image> _imgIcon;
    engine::Ref<engine::Text> _textSkinName;
    engine::Ref<engine::Image> _imgCurrencyIcon;
    engine::Ref<engine::Text> _textRequireAmount;
    engine::Ref<engine::Button> _btnBuy;
    engine::Ref<AdEventBtnCtrlBasic> _adEventBtnBuy;
    engine::Ref<engine::Button> _btnSelect;
    engine::Ref<engine::GameObject> _objSelected;

    const cfg::Hearthold::InvestmentBuildUnlockInfo *UnlockInfo() const { return _investmentBuildUnlockInfo; }

    // The callback is taken by value, so the cell can hold its own copy, but whatever the callback
    // captures by pointer must outlive the cell.
    void SetData(InvestmentBuildModel *investmentBuildModel,
                 const cfg::Hearthold::InvestmentBuildUnlockInfo *investmentBuildUnlockInfo,
                 std::function<void()> buyCallback);
    void OnBtnBuyClick();
    void OnBtnSelectClick();
    void OnAdBtnBuyClick();
    void awake() override;

    static void describe(engine::data::Describe<InvestmentBuildSkinCell> &d);

private:
    InvestmentBuildModel *_refInvestmentBuildModel = nullptr;
    const cfg::Hearthold::InvestmentBuildUnlockInfo *_investmentBuildUnlockInfo = nullptr;
    // Empty until assigned; calling an empty std::function throws std::bad_function_call, so it
    // has to be tested or set first.
    std::function<void()> _buyCallback;
};

// Derives from UIPage and not from the panel base, so it has no bubble position, no shared tween
// and no CloseToMap.
class InvestmentBuildSelectSkinPage : public Nerith::LightWeightUI::UIPage {
public:
    engine::Ref<engine::Button> _btnCloseBg;
    engine::Ref<engine::Transform> _transSelectSkinRoot;
    engine::Ref<engine::LayoutGroup> _layoutGroupSelectSkin;
    engine::Ref<engine::GameObject> _skinCellTemplate;

    // Returns the live list by reference, so it must not be held across a refresh that rebuilds
    // the cells.
    const std::vector<InvestmentBuildSkinCell *> &SkinCells() const { return _investmentBuildSkinCellList; }

    void SetData(InvestmentBuildModel *investmentBuildModel, InvestmentBuildCell *investmentBuildCell);
    void RefreshData();
    void OnBtnCloseClick();
    void OnCreate() override;
    void OnCloseAfter() override;
    void onEnable() override;
    void onDisable() override;
    bool OnMobileNativeBackEvent() override;

    // The list's bottom inset for a cell at canvas height y: y + 100 below 800, else y − 700.
    static int SkinListInset(float y);

    static void describe(engine::data::Describe<InvestmentBuildSelectSkinPage> &d);

private:
    InvestmentBuildModel *_refInvestmentBuildModel = nullptr;
    engine::Ref<InvestmentBuildCell> _refInvestmentBuildCell;
    // Raw pointers that do not keep the cells alive; the list has to be emptied when its cells go
    // away.
    std::vector<InvestmentBuildSkinCell *> _investmentBuildSkinCellList;
    Nerith::Framework::SubscriptionToken _selectInvestmentBuildSkinToken;
};

} // namespace AppLogic::UI
