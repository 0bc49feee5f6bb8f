#pragma once
// The box-opening page: the 3D box drawn into a texture, its stars and one marker per tap left. Each tap plays
// the next tap the manager already decided; the tap after the last opens the box on the rewards already
// granted. Also the scene component of the 3D box and the reward item of the layout.
#include "cfg/Enums.h"
#include "cfg/rows/GameCurrencyNum.h"
#include "engine/anim/Tween.h"
#include "engine/scene/Component.h"
#include "game/messages/MessagePages.h"
#include "game/messages/MessageTypes.h"
#include "game/ui/framework/UIPage.h"
#include "game/ui/widgets/CurrencySpritePair.h"
#include "game/ui/widgets/ShopItemType.h"

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace cfg::Hearthold {
class GameItem;
}
namespace engine {
class Button;
class Camera;
class GameObject;
class Image;
class ParticleSystem;
class RawImage;
class RectTransform;
class RenderTexture;
class Sprite;
class Text;
} // namespace engine
namespace Nerith::Framework {
class SimpleAnimation;
}

namespace AppLogic {

// What the reward item needs of the pets, which live-ops may not include; the composition root sets it.
struct LuckDropPetFace {
    std::string Name;
    engine::Sprite *Bust = nullptr, *Piece = nullptr;
    int Rarity = 0; // Normal 0 .. UltraRare 3
};
struct LuckDropPageHooks {
    std::function<std::optional<LuckDropPetFace>(int petId)> PetFace;
    // The cash a number of minutes of income is worth now.
    std::function<std::int64_t(float minutes)> DynamicCash;
    // The odds pages of a card pack and of a pet pod; unset where the page is not there.
    std::function<void(cfg::Hearthold::CardPackType)> OpenCardPackOdds;
    std::function<void(cfg::Hearthold::PetGachaType)> OpenPetOdds;
    static LuckDropPageHooks &Installed();
};

// The scene object "LuckDrop3D": the box, its clips, effects and backgrounds, and the camera drawing it.
class LuckDrop3D final : public engine::Behaviour {
public:
    float delayChageBg = 0.3f;
    float OneStarBoxScale = 1.0f, TwoStarBoxScale = 1.1f, ThreeStarBoxScale = 1.2f, FourStarBoxScale = 1.3f,
          FiveStarBoxScale = 1.4f;
    engine::Ref<engine::GameObject> _objCamera, Spbox;
    engine::Ref<Nerith::Framework::SimpleAnimation> _animSpBox;
    engine::Ref<engine::GameObject> OneStarBoxEffect, TwoStarBoxEffect, ThreeStarBoxEffect, FourStarBoxEffect,
        FiveStarBoxEffect;
    engine::Ref<engine::GameObject> LuckDropBgOne, LuckDropBgTwo, LuckDropBgThree, LuckDropBgFour, LuckDropBgFive;
    std::vector<engine::Ref<engine::ParticleSystem>> LuckyShowEffectList, LuckyRoteList, LuckyOpenList,
        LuckySuccessList;
    engine::Ref<engine::ParticleSystem> FX_LightRayEnd;

    void SetSpBoxState(bool isShow);
    void SetCameraActive(bool isActive);
    void RefreshBg(cfg::Hearthold::LuckDropType type);
    void RefreshPicBg(cfg::Hearthold::LuckDropType type);
    void ResetModel();
    void OnRotateButtonClick() { ResetModel(); }
    void PlaySPBox_Show();
    void PlaySPBox_Idle();
    void PlaySPBox_Idle_jingzhi();
    void PlaySPBox_Zhuan(std::function<void(const std::string &clip)> onClipEnd, cfg::Hearthold::LuckDropType oldType,
                         cfg::Hearthold::LuckDropType newType);
    void PlaySPBox_end(std::function<void(const std::string &clip)> onClipEnd);
    // The box scale of a type; an unknown type throws std::out_of_range.
    float BoxScale(cfg::Hearthold::LuckDropType type) const;

    static void describe(engine::data::Describe<LuckDrop3D> &d);

private:
    void hideAllEffects();
    void playList(std::vector<engine::Ref<engine::ParticleSystem>> &list);
    void setClipEnd(std::function<void(const std::string &clip)> onClipEnd);
};

class LuckDropRewardShowItem final : public engine::Behaviour {
public:
    using CurrencySpritePair = AppLogic::CurrencySpritePair;
    std::vector<CurrencySpritePair> currencySprites;
    std::optional<cfg::Hearthold::GameCurrencyNum> gameCurrencyNum;

    void awake() override;
    void SetData(const cfg::Hearthold::GameCurrencyNum &reward);
    // `drawIndex` is the reward's drawn position: its pet-draw result sits beside it in the data.
    void SetData(const std::shared_ptr<const cfg::Hearthold::GameItem> &gameItem, const LuckDropProcessData &data,
                 std::size_t drawIndex);
    void SetDataFromGameItem(const cfg::Hearthold::GameCurrencyNum &reward);
    void SetPetUIState(const GachaResult &gachaResult);
    void ResetState();
    engine::Sprite *GetSprite(cfg::Hearthold::GameCurrencyType type) const;
    void OnClick();
    ShopItemType shopItemType() const { return _shopItemType; }

    // The five groups, found below the item on first use.
    engine::GameObject *CashRoot();
    engine::GameObject *ItemRoot();
    engine::GameObject *CardRoot();
    engine::GameObject *PetRoot();
    engine::GameObject *PetPieceRoot();
    engine::Text *CashText();
    engine::Image *CashIcon();
    engine::Text *ItemText();
    engine::Image *ItemIcon();
    engine::Text *CardText();
    engine::GameObject *CardBg(int i);
    engine::Text *PetName();
    engine::GameObject *PetBg(int i);
    engine::Text *PieceCount();
    engine::Text *PieceName();
    engine::GameObject *PieceBg(int i);

    static void describe(engine::data::Describe<LuckDropRewardShowItem> &d);

private:
    struct Found;
    std::shared_ptr<Found> found_;
    Found &found();
    ShopItemType _shopItemType = ShopItemType::Currency;
    std::shared_ptr<const cfg::Hearthold::GameItem> _gameItem;
};

class LuckDropPage final : public Nerith::LightWeightUI::UIPage, public ILuckDropPage {
public:
    static constexpr double AnimeClickTime = 1.1, IdleAnimeTime = 2.0;

    engine::Ref<engine::RawImage> _rawImageLuckDrop;
    std::vector<engine::Ref<engine::GameObject>> rollRootList, starList, clickList, pointList;
    std::vector<engine::Ref<Nerith::Framework::SimpleAnimation>> pointListAnimation;
    engine::Ref<LuckDropRewardShowItem> rewardItemTemplate;
    engine::Ref<Nerith::Framework::SimpleAnimation> OneToTwo, TwoToThree, ThreeToFour, FourToFive;
    engine::Ref<Nerith::Framework::SimpleAnimation> OneRewardAnime, TwoRewardAnime, ThreeRewardAnime, FourRewardAnime;
    engine::Ref<engine::ParticleSystem> FXUI_GlowTrans;

    LuckDropPage();
    ~LuckDropPage() override;
    void OnCreate() override;
    void onEnable() override;
    void onDisable() override;
    void update() override;
    bool OnMobileNativeBackEvent() override;

    void SetData(const LuckDropProcessData &openOneLuckDropBox) override;
    void OnClickRoll();
    void OnClickClose();
    void OnRewardAnimeFinished();

    // What the player sees, for the script and the tests.
    cfg::Hearthold::LuckDropType CurrentType() const { return _currentLuckDropType; }
    int CurClickTimes() const { return _curClickTimes; }
    int AllClickTimes() const { return _allClickTimes; }
    bool IsRewardTake() const { return _isRewardTake; }
    bool IsClosable() const;
    int ShownRewards() const { return static_cast<int>(_shownRewards.size()); }
    const std::vector<engine::Ref<LuckDropRewardShowItem>> &RewardItems() const { return _shownRewards; }
    const LuckDropProcessData &Data() const { return _openOneLuckDropBox; }
    engine::RenderTexture *Texture() const { return _dialogModelRenderTexture.get(); }
    LuckDrop3D *Box3D() const { return _luckDrop3D.get(); }
    // "luck drop page: TwoStarBox, taps 1/3, opened no, rewards 0, closable no".
    std::string StatusLine() const;
    const std::vector<engine::Ref<engine::RectTransform>> &RewardPositions(int count);

    // The nodes, found below the page on first use.
    engine::GameObject *_rectRoolRoot();
    engine::Button *_btnClickRoll();
    engine::GameObject *_rectClickNumRoot();
    engine::GameObject *_rectOpenBoxIdt();
    engine::GameObject *_rectUpgradeBoxIdt();
    engine::GameObject *_rectResultRoot();
    engine::RectTransform *_rectRewardShow_root();
    engine::Button *_btnClose();
    engine::GameObject *_rectTapToClose();
    engine::GameObject *CountRoot(int n); // 1..4

    static void describe(engine::data::Describe<LuckDropPage> &d);

private:
    void RefreshMarkers();
    // The stars laid out for the type, and the box scaled to it.
    void PlaceStars(cfg::Hearthold::LuckDropType type);
    void PlaceStarMarks(cfg::Hearthold::LuckDropType type);
    void StarTransition(cfg::Hearthold::LuckDropType from, cfg::Hearthold::LuckDropType to);
    void ShowRewards();
    void EnableClose();
    void releaseTexture();
    void closeWithError(const std::string &message);

    LuckDropProcessData _openOneLuckDropBox;
    int _allClickTimes = 0, _curClickTimes = 0;
    cfg::Hearthold::LuckDropType _currentLuckDropType{};
    bool _isRewardTake = false, _hasData = false, _closable = false;
    double _lastClickTime = 0, _lastPlayIdleTime = 0;
    bool _isPlayRollIdleAnime = false;
    int _spinCount = 0;
    std::map<int, std::vector<engine::Ref<engine::RectTransform>>> _rewardPosDict;
    std::vector<engine::Ref<engine::RectTransform>> _extraPositions, _allPositions;
    std::vector<engine::Ref<LuckDropRewardShowItem>> _shownRewards;
    engine::Tween _delayedCallUpgradeBoxIdt, _delayedBg, _delayedClose, _scaleTween;
    engine::Ref<LuckDrop3D> _luckDrop3D;
    engine::Ref<engine::Camera> _luckDropCamera;
    std::unique_ptr<engine::RenderTexture> _dialogModelRenderTexture;
    struct Found;
    std::unique_ptr<Found> found_;
};

} // namespace AppLogic
