#pragma once
// The card album inside the phone: the theme with its sub-themes, a sub-theme with its cards, one card, the
// help page; the pack shop with its cells and the pack information; and the show an opened pack plays before
// its cards lie on the result page. The pages change nothing themselves: they ask the album manager.
#include "cfg/rows/GameCurrencyNum.h"
#include "engine/anim/Tween.h"
#include "engine/async/Routine.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RecyclingGrid.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "game/features/FeaturePageKit.h"
#include "game/framework/events/Event.h"
#include "game/ui/framework/UIPage.h"
#include "game/ui/widgets/ShopItemType.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class Camera;
class RawImage;
class RenderTexture;
} // namespace engine
namespace cfg::Hearthold {
class CommonRewardInfo;
class GameItem;
class CardPackInfo;
enum class CardPackType : std::int32_t;
} // namespace cfg::Hearthold
namespace Nerith::Framework {
class SimpleAnimation;
}

namespace AppLogic {

class PhoneUI;
class GoodsUIContainer_DailyGiftPack;
class CardCollectionCardModel;
class CardCollectionSubThemeModel;
class CardCollectionThemeModel;
enum class CardCollectionRewardClaimState : std::int32_t;
struct CardPackOpenResult;

// One reward of a theme or sub-theme; greyed and masked once claimed.
class CardCollectionRewardCell : public engine::Behaviour {
public:
    engine::Ref<engine::Image> _imgIcon, _imgAircraftIcon, _imgAircraftType, _imgTenantExp;
    engine::Ref<engine::Text> _textValue, _textDynMin;
    engine::Ref<engine::GameObject> _objCalimedMask, _objLuckDrop;
    engine::Ref<engine::Button> _btnDetail;
    void SetData(const cfg::Hearthold::CommonRewardInfo &reward, CardCollectionRewardClaimState state);
    void Refresh(CardCollectionRewardClaimState state);
    // The item tip next to the cell.
    void OnClickItemDetail();
    void awake() override;
    static void describe(engine::data::Describe<CardCollectionRewardCell> &d);

private:
    const cfg::Hearthold::CommonRewardInfo *_reward = nullptr;
    ShopItemType _shopItemType = ShopItemType::Currency;
    const cfg::Hearthold::GameItem *_gameItem = nullptr;
    std::optional<cfg::Hearthold::GameCurrencyNum> _gameCurrencyNum;
};

// Reward cells spawned under a root from a template, reused between refreshes.
struct RewardRow {
    std::vector<CardCollectionRewardCell *> cells, pool;
    void Fill(CardCollectionRewardCell *tmpl, engine::RectTransform *root,
              const std::vector<std::shared_ptr<cfg::Hearthold::CommonRewardInfo>> &rewards,
              CardCollectionRewardClaimState state);
};

class CardCollectionSubThemeCell : public engine::GridCell {
public:
    engine::Ref<engine::Image> _imgIcon, _imgProgress, _imgTitleBg;
    engine::Ref<engine::Text> _textName, _textProgress;
    engine::Ref<engine::GameObject> _objRedPoint, _objRewardTip;
    engine::Ref<engine::Button> _btnSeeSubTheme;
    void awake() override;
    std::string cellType() const override { return "SubThemeCell"; }
    void SetData(CardCollectionSubThemeModel *model);
    CardCollectionSubThemeModel *Model() const { return _model; }
    static const char *TitleBackground(int lineIndex);
    static void describe(engine::data::Describe<CardCollectionSubThemeCell> &d);

private:
    CardCollectionSubThemeModel *_model = nullptr;
};

class CardCollectionCardCell : public engine::GridCell {
public:
    engine::Ref<engine::GameObject> _objLocked, _objUnlocked, _objNew, _objCount;
    engine::Ref<engine::Text> _textLockedName, _textUnlockedName, _textCount;
    engine::Ref<engine::Image> _imgIcon, _imgBg, _imgFrame;
    engine::Ref<engine::RectTransform> _transStarRoot;
    engine::Ref<engine::Button> _btnCard;
    void awake() override;
    std::string cellType() const override { return "CardCollectionCardCell"; }
    void SetData(CardCollectionCardModel *model);
    void RefreshData();
    void OnClickCard();
    CardCollectionCardModel *Model() const { return _model; }
    // The locked name's colour by the quality band's top star rating; white for other bands.
    static engine::Color LockedNameColor(int maxStarRating);
    static void describe(engine::data::Describe<CardCollectionCardCell> &d);

private:
    CardCollectionCardModel *_model = nullptr;
};

class CardCollectionThemePage final : public Nerith::LightWeightUI::UIPage, public engine::GridSource {
public:
    engine::Ref<engine::Text> _textTitle, _textProgress;
    engine::Ref<engine::Image> _imgBanner, _imgProgress;
    engine::Ref<engine::RectTransform> _rewardRoot;
    engine::Ref<CardCollectionRewardCell> _rewardCell;
    engine::Ref<engine::Button> _btnClaim, _btnCardPack, _btnHelp;
    engine::Ref<engine::GameObject> _objCardPackRedPoint;
    engine::Ref<engine::RecyclingGrid> _grid;
    engine::Ref<CardCollectionSubThemeCell> _subThemeCell;
    engine::Ref<AppLogic::PhoneUI> PhoneUI;

    void OnCreate() override;
    void OnOpenBefore() override;
    void OnCloseBefore() override;
    void onEnable() override;
    void onDisable() override;
    bool OnMobileNativeBackEvent() override {
        Close();
        return false;
    }
    void SetData(CardCollectionThemeModel *model);
    void RefreshData(bool needResetPos);
    void RefreshCardPackRedPoint();
    void OnClaim();
    void Close();
    CardCollectionThemeModel *Model() const { return _model; }
    // "album page: theme 1 0/6, sub-themes 11 0/3 new, 12 0/3; reward locked, packs dot yes".
    std::string StatusLine() const;

    int cellCount(engine::RecyclingGrid &) override { return static_cast<int>(_subThemes.size()); }
    engine::CellSize cellSize(engine::RecyclingGrid &, int) override { return _cellSize; }
    engine::Ref<engine::GameObject> cellTemplate(engine::RecyclingGrid &, int) override;
    void fillCell(engine::RecyclingGrid &, engine::GridCell &cell, int dataIndex, int) override;
    static void describe(engine::data::Describe<CardCollectionThemePage> &d);

private:
    CardCollectionThemeModel *_model = nullptr;
    std::vector<CardCollectionSubThemeModel *> _subThemes;
    engine::CellSize _cellSize;
    RewardRow _rewards;
    std::vector<Nerith::Framework::ScopedSubscription> _tokens;
};

class CardCollectionSubThemePage final : public Nerith::LightWeightUI::UIPage, public engine::GridSource {
public:
    engine::Ref<engine::RectTransform> _rewardRoot;
    engine::Ref<CardCollectionRewardCell> _rewardCell;
    engine::Ref<CardCollectionSubThemeCell> _headCell;
    engine::Ref<engine::RecyclingGrid> _grid;
    engine::Ref<CardCollectionCardCell> _cardCell;
    engine::Ref<engine::Button> _btnClaim;
    engine::Ref<engine::Text> _textTip;
    engine::Ref<AppLogic::PhoneUI> PhoneUI;

    void OnCreate() override;
    void onEnable() override;
    void onDisable() override;
    bool OnMobileNativeBackEvent() override {
        Close();
        return false;
    }
    void SetData(CardCollectionSubThemeModel *model);
    void RefreshData(bool needResetPos);
    void OnClaim();
    void Close();
    CardCollectionSubThemeModel *Model() const { return _model; }
    // "sub-theme page: 11 2/3, reward locked, cards 101 x1 new, 102 locked, 103 x2".
    std::string StatusLine() const;

    int cellCount(engine::RecyclingGrid &) override { return static_cast<int>(_cards.size()); }
    engine::CellSize cellSize(engine::RecyclingGrid &, int) override { return _cellSize; }
    engine::Ref<engine::GameObject> cellTemplate(engine::RecyclingGrid &, int) override;
    void fillCell(engine::RecyclingGrid &, engine::GridCell &cell, int dataIndex, int) override;
    static void describe(engine::data::Describe<CardCollectionSubThemePage> &d);

private:
    CardCollectionSubThemeModel *_model = nullptr;
    std::vector<CardCollectionCardModel *> _cards;
    engine::CellSize _cellSize;
    RewardRow _rewards;
    std::vector<Nerith::Framework::ScopedSubscription> _tokens;
};

class CardCollectionCardPage final : public Nerith::LightWeightUI::UIPage {
public:
    engine::Ref<engine::Text> _textName, _textDesc;
    engine::Ref<engine::Image> _imgFrame, _imgCard;
    engine::Ref<engine::RectTransform> _transStarRoot;
    engine::Ref<engine::Button> _btnClose;
    engine::Ref<AppLogic::PhoneUI> PhoneUI;

    void OnCreate() override;
    void OnOpenBefore() override;
    void OnCloseBefore() override;
    bool OnMobileNativeBackEvent() override {
        Close();
        return false;
    }
    void SetData(CardCollectionCardModel *model);
    void Close();
    CardCollectionCardModel *Model() const { return _model; }
    static void describe(engine::data::Describe<CardCollectionCardPage> &d);

private:
    CardCollectionCardModel *_model = nullptr;
};

class CardCollectionHelpPage final : public PageKit::FadeInHelpPage {
public:
    static void describe(engine::data::Describe<CardCollectionHelpPage> &d) { d.base<PageKit::FadeInHelpPage>(); }
};

// --- The pack shop ----------------------------------------------------------------------------------------------

class CardPackCell : public engine::Behaviour {
public:
    engine::Ref<engine::Text> _textName, _textCardCount, _textPrice, _textOpen;
    engine::Ref<engine::Image> _imgBg, _imgIcon, _imgPriceIcon;
    engine::Ref<engine::Button> _btnInfo, _btnBuy, _btnOpen;

    void awake() override;
    void onEnable() override;
    void onDisable() override;
    void SetData(const cfg::Hearthold::CardPackInfo *info, bool inPhone);
    void RefreshBtnInfo();
    void OnBuy();
    void OnOpen();
    void OnInfo();
    const cfg::Hearthold::CardPackInfo *Info() const { return _info; }
    static const char *Background(int packType);
    static void describe(engine::data::Describe<CardPackCell> &d);

private:
    const cfg::Hearthold::CardPackInfo *_info = nullptr;
    bool _isInPhone = false;
    Nerith::Framework::ScopedSubscription _currencyToken;
};

class CardCollectionCardPackPage final : public Nerith::LightWeightUI::UIPage {
public:
    engine::Ref<engine::RectTransform> _rectBG, _cellRoot;
    engine::Ref<engine::Text> _textTodayAdTime, _textAdCardCount;
    engine::Ref<engine::Image> _imgAdPackIcon;
    engine::Ref<engine::Button> _btnAd, _btnAdPackInfo, _btnBg, _btnClose;
    engine::Ref<CardPackCell> _cell;
    // The daily card-pack bundle (goods 54) in the room the background makes for it.
    engine::Ref<GoodsUIContainer_DailyGiftPack> _dailyPack;
    engine::Ref<AppLogic::PhoneUI> PhoneUI;
    float _shopItemActiveHeight = 1300, _shopItemInactiveHeight = 1100;

    void OnCreate() override;
    void OnOpenBefore() override;
    void onEnable() override;
    void onDisable() override;
    bool OnMobileNativeBackEvent() override {
        Close();
        return false;
    }
    void SetData();
    void RefreshData();
    void OnAd();
    void Close();
    const std::vector<CardPackCell *> &Cells() const { return _cells; }
    // "pack page: ad packs 2/2; Base open 1/1, Rare buy 30, Legend buy 60".
    std::string StatusLine() const;
    static void describe(engine::data::Describe<CardCollectionCardPackPage> &d);

private:
    std::vector<CardPackCell *> _cells, _pool;
    const cfg::Hearthold::CardPackInfo *_adCardPackInfo = nullptr;
    bool _isInPhone = false;
    std::vector<Nerith::Framework::ScopedSubscription> _tokens;
};

class CardCollectionCardPackInfoPage final : public Nerith::LightWeightUI::UIPage {
public:
    engine::Ref<engine::Text> _textDesc, _textCardCount;
    engine::Ref<engine::Image> _imgIcon;
    std::vector<engine::Ref<engine::Text>> _textProbilitys;
    engine::Ref<engine::Button> _btnClose, _btnBg;
    engine::Ref<AppLogic::PhoneUI> PhoneUI;

    void OnCreate() override;
    bool OnMobileNativeBackEvent() override {
        Close();
        return false;
    }
    void SetData(const cfg::Hearthold::CardPackInfo *info);
    void Close();
    // The drop chances as written: a zero total reads 0.0% each, texts past the template's are skipped.
    static std::vector<std::string> Percentages(const std::vector<int> &weights);
    static void describe(engine::data::Describe<CardCollectionCardPackInfoPage> &d);

private:
    bool _isInPhone = false;
};

// An information button for one pack type, placed where a pack is offered: the current theme's pack of that
// type, in the phone's variant while the phone's home page is open.
class CardPackGiftCardPackInfo final : public engine::Behaviour {
public:
    cfg::Hearthold::CardPackType CardPackType{};
    engine::Ref<engine::Button> _btnInfo;
    void awake() override;
    void OnClickInfo();
    static void describe(engine::data::Describe<CardPackGiftCardPackInfo> &d);
};

// Opens the pack information page of a pack's info button: the phone variant inside the phone.
void OpenCardPackInfo(const cfg::Hearthold::CardPackInfo *info, bool inPhone);

// --- The show -----------------------------------------------------------------------------------------------------

// The scene object "CardCollectionCardPack3D": the camera drawing the packs and one pack model per pack type, each
// with the clips "CardPackOpen", "CardOut" and "CardOutEmpty". Other pack types do nothing.
class CardCollectionCardPack3D final : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> _objCamera;
    engine::Ref<Nerith::Framework::SimpleAnimation> _animCardPackBase, _animCardPackRare, _animCardPackLegend;

    void SetCameraActive(bool isActive);
    void OpenTargetTypeCardPackModel(cfg::Hearthold::CardPackType type);
    void PlayCardPackOpen(cfg::Hearthold::CardPackType type);
    void PlayCardOut(cfg::Hearthold::CardPackType type);
    void PlayCardOutEmpty(cfg::Hearthold::CardPackType type);
    void CloseAllModel();
    // Poses every model at the first frame of its opening and of its card-out, so a reopened pack starts closed.
    void ResetModel();
    Nerith::Framework::SimpleAnimation *ModelOf(cfg::Hearthold::CardPackType type) const;
    static void describe(engine::data::Describe<CardCollectionCardPack3D> &d);

private:
    void play(cfg::Hearthold::CardPackType type, const char *clip);
};

class CardCollectionResultCardCell : public engine::GridCell {
public:
    engine::Ref<engine::Text> _textUnLockCardName;
    engine::Ref<engine::Image> _imgCardIcon, _imgCardFrame;
    engine::Ref<engine::RectTransform> _transUnLockStarRoot;
    engine::Ref<engine::GameObject> _objNew;
    std::string cellType() const override { return "CardCollectionResultCardCell"; }
    void SetData(CardCollectionCardModel *model);
    CardCollectionCardModel *Model() const { return _refCardCollectionCardModel; }
    static void describe(engine::data::Describe<CardCollectionResultCardCell> &d);

private:
    CardCollectionCardModel *_refCardCollectionCardModel = nullptr;
};

// A row of result cards spawned under itself from the cell template, reused between fills.
class CardRowContainer final : public engine::Behaviour {
public:
    engine::Ref<CardCollectionResultCardCell> _cellTemplate;
    void SetData(const std::vector<CardCollectionCardModel *> &models);
    const std::vector<CardCollectionResultCardCell *> &Cells() const { return _cells; }
    static void describe(engine::data::Describe<CardRowContainer> &d);

private:
    std::vector<CardCollectionResultCardCell *> _cells, _pool;
};

class CardCollectionResultPage final : public Nerith::LightWeightUI::UIPage, public engine::GridSource {
public:
    static constexpr float kPackOpenSeconds = 1.133f, kCardOutSeconds = 0.79f, kRevealSeconds = 0.5f,
                           kPackCloseSeconds = 0.3f, kFlyOffFadeSeconds = 0.2f, kFlyOffScaleSeconds = 0.4f,
                           kResultFadeSeconds = 0.5f;

    engine::Ref<engine::GameObject> _objResultLayer, _objPluralCardLayer, _objSingleCardLayer, _objNew;
    engine::Ref<engine::CanvasGroup> _canvasGroupResultLayer, _canvasGroupAnimSingleCardLayer;
    engine::Ref<engine::RecyclingGrid> _enhancedGrid;
    engine::Ref<CardCollectionResultCardCell> _cellTemplate;
    engine::Ref<engine::Button> _btnClose, _btnAdOpenAgain, _btnDiamondOpenAgain, _btnOpenAgain, _btnOpenBuyCardPage,
        _btnContinue, _btnSkipAnim;
    engine::Ref<engine::Text> _textTodayAdTime, _textDiamondOpenAgainRequire, _textOpenAgainRequire;
    engine::Ref<engine::Image> _imgSingleFrame, _imgSingleCardImage, _imgAnimSingleFrame, _imgAnimSingleCardImage;
    engine::Ref<engine::RectTransform> _transSingleStarRoot, _transAnimSingleStarRoot;
    engine::Ref<engine::GameObject> _objCardPackAnimLayer, _objAnimSingleCardLayer;
    // The 3D pack's picture: the pack camera's render texture when the scene has the pack, else a flat
    // picture tinted by the pack's type.
    engine::Ref<engine::RawImage> _rawImageCardPack;
    engine::Ref<engine::Image> _imgCardPack;
    engine::Ref<engine::Text> _textShowState;

    void OnCreate() override;
    void onEnable() override;
    void onDisable() override;
    void OnCloseAfter() override;
    CardCollectionResultPage();
    ~CardCollectionResultPage() override;
    const engine::RenderTexture *PackTexture() const { return _dialogModelRenderTexture.get(); }
    CardCollectionCardPack3D *Pack3D() const { return _cardCollectionCardPack3D.get(); }
    bool OnMobileNativeBackEvent() override {
        OnClose();
        return false;
    }
    void AddResultData(const CardPackOpenResult &result, int lastCardPackId, bool isAdOpen, bool forceHideBtn);
    void StartPlayCardPackAnim();
    void EndCardPackAnim();
    void ClearResultData();
    void OnClose();
    void OnOpenAgain();
    void OnDiamondOpenAgain();
    void OnAdOpenAgain();
    void OnShop();
    bool IsAnimPlaying() const { return _isAnimPlaying; }
    int Columns() const { return _columns; }
    const std::vector<CardCollectionCardModel *> &ResultCards() const { return _resultInfoList; }
    // "card show: playing pack 1 of 2, card 2 of 3" or "card show: result 3 cards, grid 2 columns, buttons open-again".
    std::string StatusLine() const;

    int cellCount(engine::RecyclingGrid &) override { return static_cast<int>(_resultInfoList.size()); }
    engine::CellSize cellSize(engine::RecyclingGrid &, int) override { return _cellProperties; }
    engine::Ref<engine::GameObject> cellTemplate(engine::RecyclingGrid &, int) override;
    void fillCell(engine::RecyclingGrid &, engine::GridCell &cell, int dataIndex, int) override;
    static void describe(engine::data::Describe<CardCollectionResultPage> &d);

private:
    engine::Routine PlayCardPackAnim();
    void ShowResultCard();
    void RefreshBtn();
    void OpenAgainWith(const std::shared_ptr<CardPackOpenResult> &result, int packId, bool isAd);

    std::vector<CardCollectionCardModel *> _resultInfoList;
    std::vector<std::pair<int, std::vector<std::shared_ptr<const CardPackOpenResult>>>> _cardPackOpenInfoDict; // by type, first-queued order
    int _lastCardPackId = 0, _currentResultIndex = 0, _columns = 0;
    bool _isAdOpen = false, _isOtherSystemOpen = false, _forceHideBtn = false, _isAnimPlaying = false;
    int _playingPack = 0, _playingCard = 0, _packCount = 0, _cardsInPack = 0;
    engine::CellSize _cellProperties;
    engine::RoutineHandle _routine;
    engine::Ref<engine::Camera> _cardPackModelCamera;
    engine::Ref<CardCollectionCardPack3D> _cardCollectionCardPack3D;
    std::unique_ptr<engine::RenderTexture> _dialogModelRenderTexture;
    engine::Sequence _sequenceGetSingleCard;
    engine::Tween _resultFade;
    void PlayGetSingleCard();
    void ReleasePackTexture();
};

// Passed through on every close of the result page until the album's guide is done.
class CardCollectionResultTutorialPage final : public Nerith::LightWeightUI::UIPage {
public:
    void OnOpenAfter() override;
    bool OnMobileNativeBackEvent() override;
    static void describe(engine::data::Describe<CardCollectionResultTutorialPage> &d) {
        d.base<Nerith::LightWeightUI::UIPage>();
    }
};

// The phone's album entry: the theme page with the first theme. False while the album is locked.
bool OpenCardAlbum();

// Takes the open result page or opens it, queues the result and starts the show.
void ShowCardPackResult(const std::shared_ptr<CardPackOpenResult> &result, int packId, bool isAdOpen);

} // namespace AppLogic
