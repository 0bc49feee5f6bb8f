/*
 * Declares the pages, cards and list cells, with their widgets held as engine::Ref fields and
 * registered through static describe methods. Data comes in from outside through SetData as const
 * references, and what a page keeps of it is a plain pointer, not a copy. The result page drives a
 * set of PetGachaResultItem cards and reveals them over time, while the chance list is its own
 * GridSource and answers the grid's questions about count, size, template and content. Owners must
 * therefore keep the models, results and pod data alive for as long as a page can still read them.
 */
#pragma once
// The pet pods' pages: the result page of an opening (137) with its cards, the ad-pod pop-up (146), what a
// pod yields (139), each pet's chance (140) and the pod-coin top-up bought with diamonds (142).
#include "engine/anim/Tween.h"
#include "engine/async/Routine.h"
#include "engine/ui/RecyclingGrid.h"
#include "game/framework/events/Event.h"
#include "game/ui/framework/UIPage.h"

#include <cstdint>
#include <vector>

namespace engine {
class Button;
class CanvasGroup;
class GameObject;
class Image;
class RawImage;
class RectTransform;
class Text;
namespace data {
template <class T> class Describe;
}
} // namespace engine

namespace AppLogic {
class AdEventBtnCtrlBasic;
class GoodsUIContainer_DiamondPurchase;
} // namespace AppLogic

namespace AppLogic::Pet {

class PetModel;
struct GachaInfo;
struct GachaResult;
struct GachaSingleResult;

// One card of the result page: a new pet, pieces, diamonds or the Tin.
class PetGachaResultItem final : public engine::Behaviour {
public:
    static constexpr float kPopSeconds = 0.15f, kPopFrom = 0.2f;
    engine::Ref<engine::Image> _petIcon, _petBGImage, _petTextBGImage;
    engine::Ref<engine::GameObject> _petLayer, _pieceLayer, _tinLayer, _diamondLayer;
    engine::Ref<engine::Text> _numText;
    engine::Ref<engine::Image> _petPieceImage, _petPieceBGImage;
    engine::Ref<engine::Text> _mainText;
    engine::Ref<engine::GameObject> _petIncomeBuffIcon, _petLikabilityBuffIcon;
    engine::Ref<engine::Text> _petBuffText;
    engine::Ref<engine::Image> _diamondBGImage, _diamondTextBGImage, _whiteImage;

    void SetData(const GachaSingleResult &result);
    void SetTin(int number);
    void StartGachaAnimation();
    // A draw that found no pet has nothing to show.
    bool IsEmpty() const { return _empty; }

    void onDestroy() override;
    static void describe(engine::data::Describe<PetGachaResultItem> &d);

private:
    // Starts false, so a card that has been given no data yet reports itself as not empty;
    // IsEmpty() says something useful once the card has been filled.
    bool _empty = false;
    engine::Tween _pop, _flash;
};

class PetGachaResultPage final : public Nerith::LightWeightUI::UIPage {
public:
    static constexpr float kBoxFadeSeconds = 0.3f, kCardStepSeconds = 0.02f;
    engine::Ref<engine::Button> _btnClose;
    engine::Ref<engine::CanvasGroup> _resultLayer, _boxLayer;
    engine::Ref<engine::GameObject> _oneGachaLayer, _tenGachaLayer, _bottomGachaLayer;
    engine::Ref<engine::Button> _oneGachaBtn;
    engine::Ref<engine::Image> _oneGachaCostIcon;
    engine::Ref<engine::Text> _oneGachaCostText;
    engine::Ref<engine::RectTransform> _oneGachaProgressRectTransform;
    engine::Ref<engine::Button> _tenGachaBtn;
    engine::Ref<engine::Image> _tenGachaCostIcon;
    engine::Ref<engine::Text> _tenGachaCostText;
    engine::Ref<engine::RectTransform> _tenGachaProgressRectTransform;
    engine::Ref<engine::GameObject> _tenGachaDiscountObj;
    engine::Ref<engine::Text> _tenGachaDiscountText;
    engine::Ref<engine::CanvasGroup> _gachaRawImageLayer;
    engine::Ref<engine::Button> _nextBtn;
    engine::Ref<engine::Text> _PetNameText;
    // The show's picture, drawn by the scene's show cameras.
    engine::Ref<engine::RawImage> _gachaRawImage;

    void SetData(const GachaResult &result);
    void UpdateUI();
    void FadeBoxLayer();
    void ResetPetProperty();
    void ShowPetProperty(const PetModel &model);
    void ShowResult();
    void OnGachaClick(bool ten);
    void OnCloseClick();
    const GachaResult *Result() const { return _result; }
    // Hands out the page's own vector by reference, holding raw pointers to the cards. Neither the
    // reference nor the pointers may be kept beyond the page's life.
    const std::vector<PetGachaResultItem *> &OneGachaItems() const { return _oneGachaItems; }
    const std::vector<PetGachaResultItem *> &TenGachaItems() const { return _tenGachaItems; }
    // The ten-opening's discount in whole percent; 0 when there is none.
    static int DiscountPercent(std::int32_t once, std::int32_t ten);

    void OnCreate() override;
    // The back key does nothing here: no click and no closing, just false. PetHandbookPage returns
    // false as well after it has closed itself, so the value doesn't tell whether a page closed.
    bool OnMobileNativeBackEvent() override { return false; }
    void onDestroy() override;
    static void describe(engine::data::Describe<PetGachaResultPage> &d);

private:
    // A Routine can be suspended and resumed later while it still uses this, so it must not run on
    // after the page is gone. _reveal is the page's handle for a running routine.
    engine::Routine WaitForShowResult();
    // held is 64 bits wide but cost is 32. Compare or divide them in the wider type: a holding
    // above 2147483647 doesn't fit the narrower one. Text and bar are passed in, so the same code
    // can fill either button.
    void FillCost(std::int64_t held, std::int32_t cost, engine::Text *text, engine::RectTransform *bar);
    float _progressImageX = 0, _progressImageY = 0;
    // Null until a result has been handed over, so users of Result() must check it. The page
    // doesn't own what it points to.
    const GachaResult *_result = nullptr;
    std::vector<PetGachaResultItem *> _oneGachaItems, _tenGachaItems;
    engine::Tween _rawFade, _boxFade, _nameScale;
    engine::RoutineHandle _reveal;
};

class PetGachaPopPage final : public Nerith::LightWeightUI::UIPage {
public:
    static constexpr const char *kAdSource = "主页广告点进入";
    engine::Ref<engine::Button> _btnClose, _adGachaInfoBtn;
    engine::Ref<engine::GameObject> _greyAdGachaInfoBtn;
    engine::Ref<AppLogic::AdEventBtnCtrlBasic> _adGachaBtn;
    engine::Ref<engine::GameObject> _adGachaRedPoint;
    engine::Ref<engine::Text> _adGachaTimesText;

    void UpdateAdGachaUI();
    void OnBtnAdClick();

    void OnCreate() override;
    void OnOpenBefore() override;
    bool OnMobileNativeBackEvent() override;
    void onEnable() override;
    void onDisable() override;
    static void describe(engine::data::Describe<PetGachaPopPage> &d);

private:
    void Close();
    Nerith::Framework::SubscriptionToken _petGachaEventToken;
};

class PetGachaInfoPage final : public Nerith::LightWeightUI::UIPage {
public:
    engine::Ref<engine::Button> _btnClose, _btnPetInfo;
    engine::Ref<engine::Image> _petImage;
    engine::Ref<engine::Text> _petText, _tinText;
    engine::Ref<engine::GameObject> TinInfoItem;

    void SetData(const GachaInfo &info);
    const GachaInfo *Info() const { return _info; }

    void OnCreate() override;
    bool OnMobileNativeBackEvent() override;
    static void describe(engine::data::Describe<PetGachaInfoPage> &d);

private:
    void Close();
    // Null until pod data is set, and not owned; code that runs as early as OnCreate can't count
    // on it.
    const GachaInfo *_info = nullptr;
};

// Cells are reused for other rows as the list scrolls. SetData therefore has to write every widget
// again, hidden ones included, or the room or name of an earlier pet would stay on the new row.
class PetGachaPetDetailInfoItem final : public engine::GridCell {
public:
    engine::Ref<engine::Text> _rateText, _nameText, _nameText2;
    engine::Ref<engine::GameObject> _roomLayer;
    engine::Ref<engine::Text> _roomText;
    engine::Ref<engine::Image> _icon;

    // The rate is a fraction of one, not a percentage: by the rule given for RateText, 0.0125
    // reads as 1.250%. Passing 1.25 would show 125.000%.
    void SetData(const PetModel &model, float rate);
    // rate × 100 with three decimals and "%".
    static std::string RateText(float rate);
    static void describe(engine::data::Describe<PetGachaPetDetailInfoItem> &d);
};

class PetGachaPetDetailInfoPage final : public Nerith::LightWeightUI::UIPage, public engine::GridSource {
public:
    engine::Ref<engine::Button> _btnClose;
    engine::Ref<engine::RecyclingGrid> _scroller;
    engine::Ref<PetGachaPetDetailInfoItem> _itemTemplate;

    void SetData(const GachaInfo &info);
    const std::vector<PetModel *> &Models() const { return _models; }
    const std::vector<float> &Rates() const { return _rates; }

    // The count comes from _models alone, so an empty list gives the grid 0 rows. The cast is
    // there because the grid counts in int while size() is unsigned.
    int cellCount(engine::RecyclingGrid &) override { return static_cast<int>(_models.size()); }
    engine::CellSize cellSize(engine::RecyclingGrid &, int) override;
    engine::Ref<engine::GameObject> cellTemplate(engine::RecyclingGrid &, int) override;
    void fillCell(engine::RecyclingGrid &, engine::GridCell &cell, int dataIndex, int repeatIndex) override;

    void OnCreate() override;
    bool OnMobileNativeBackEvent() override;
    static void describe(engine::data::Describe<PetGachaPetDetailInfoPage> &d);

private:
    void Close();
    const GachaInfo *_info = nullptr;
    // Runs parallel to _rates: a row needs the model and the rate at the same index. Sort, filter
    // or clear both together, since cellCount doesn't look at the length of _rates.
    std::vector<PetModel *> _models;
    std::vector<float> _rates;
    float _cellsWidth = 0, _cellsCross = 0;
};

class PetGachaLackCoinPage final : public Nerith::LightWeightUI::UIPage {
public:
    engine::Ref<engine::Button> _btnClose, _btnDiamond;
    engine::Ref<engine::Image> _coinImage;
    engine::Ref<engine::Text> _diamondBtnText, _coinText, _descText;
    std::vector<engine::Ref<GoodsUIContainer_DiamondPurchase>> _goodsContainerList;

    void SetData(const GachaInfo &info, bool isTen);
    void Init(std::int64_t diamondAmount);
    void UpdateDaimondUI();
    // Does no more than call UpdateDaimondUI, so anything that must change on the page after a
    // purchase has to be handled there.
    void OnBuySuccess() { UpdateDaimondUI(); }
    void OnDiamondBtnPressed();
    std::int64_t DiamondNeed() const { return _diamondNeed; }
    std::int64_t CoinNeed() const { return _coinNeed; }

    void OnCreate() override;
    bool OnMobileNativeBackEvent() override;
    static void describe(engine::data::Describe<PetGachaLackCoinPage> &d);

private:
    void Close();
    // Prices the coins short now.
    void Price();
    std::vector<int> _diamondsGift;
    std::int64_t requireDiamondAmount = 0;
    const GachaInfo *_info = nullptr;
    bool _isTen = false;
    // Stored amounts, handed out by DiamondNeed() and CoinNeed() without pricing again. They read
    // 0 until first worked out, and after a change in the held coins they stay as they were until
    // the next pricing.
    std::int64_t _diamondNeed = 0, _coinNeed = 0;
};

} // namespace AppLogic::Pet
