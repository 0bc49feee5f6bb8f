/*
 * Declares a page that shows and acts on one PetModel, and the tip layer it holds through
 * _tipLayer. Its widgets come from two sources: the public Ref fields, and accessor methods backed
 * by private Ref caches with matching names. The model and the hand-book page are plain pointers
 * that start null, so whatever reads them has to allow for a page that has not been given its
 * data. Event subscriptions are gathered in _tokens, which DisposeTokens serves.
 */
#pragma once
// One pet's page (138): picture, name, level, buff, health, sickness chance, room and level-up cost; level up,
// rename, wiki, take off, treatment and the hand-book's previous and next pet. The fading tip it shows.
#include "engine/anim/Tween.h"
#include "engine/math/Math.h"
#include "game/framework/events/Event.h"
#include "game/ui/framework/UIPage.h"

#include <vector>

namespace engine {
class Button;
class CanvasGroup;
class Image;
class ParticleSystem;
class RectTransform;
class Text;
class GameObject;
namespace data {
template <class T> class Describe;
}
} // namespace engine

namespace AppLogic::Pet {

class PetModel;
class PetHandbookPage;

// A tip that fades in over 0.3 s, stays _showSeconds and fades out over 0.3 s; a request while it shows is
// ignored.
class UICommonTipLayer : public engine::Behaviour {
public:
    // In seconds and without the two fades, so the default of 2 makes a tip last 0.3 + 2 + 0.3 =
    // 2.6 s from start to end.
    float _showSeconds = 2;
    void TryShow();
    bool IsShowing() const { return _isShowing; }
    void awake() override;
    void onEnable() override;
    static void describe(engine::data::Describe<UICommonTipLayer> &d);

private:
    engine::CanvasGroup *Group();
    engine::Ref<engine::CanvasGroup> _canvasGroup;
    // Starts false, so a fresh layer reports itself as idle through IsShowing.
    bool _isShowing = false;
    // Handle of the fade, kept in the layer so that a running fade can still be reached after the
    // call that started it has returned.
    engine::Tween _tween;
};

class PetDetailPage final : public Nerith::LightWeightUI::UIPage {
public:
    engine::Ref<engine::Button> _btnClose, _btnClose2;
    engine::Ref<engine::GameObject> _petLockedLayer, _petUnlockLayer, _signLayer, _roomInfoLayer, _mainPropertyLayer,
        _healthPropertyLayer, _sickPropertyLayer, _propertyCommonBG, _mainPropertyBG, _healthBG, _sickBG,
        _cashPropertyImage, _likePropertyImage, _nextPropertyLayer, _canUpgradeLayer, _canUpgradeLayer2;
    engine::Ref<engine::RectTransform> _upgradeBtnProgressImage;
    engine::Ref<engine::GameObject> _upgradeBtnProgress2;
    engine::Ref<engine::RectTransform> _upgradeBtnProgress2Image;
    engine::Ref<engine::Image> _PetIconBG;
    engine::Ref<UICommonTipLayer> _tipLayer;
    engine::Ref<engine::Text> _tipText1;
    engine::Ref<engine::GameObject> _tipArrow;
    engine::Ref<engine::Text> _tipText2;
    engine::Ref<engine::RectTransform> _mainPropertyTrans;
    engine::Ref<engine::Button> _btnLeft, _btnRight;
    engine::Ref<engine::ParticleSystem> _upgradeParticle;

    // Widgets found by path below the page, each at "@" + its name.
    engine::Image *_imgPetIcon();
    engine::Image *_imgPetIconLocked();
    engine::Button *_btnPetInfoButton();
    engine::Text *_txtLevel();
    engine::Text *_txtCustomName();
    engine::Button *_btnCustomName();
    engine::Text *_txtCustomDesc();
    engine::Text *_txtRoomName();
    engine::Button *_btnManage();
    engine::GameObject *_rectManagerGrey();
    engine::Text *_txtBuff();
    engine::Text *_txtBuffNextLevel();
    engine::Text *_txtHealth();
    engine::Text *_txtHealthAdd();
    engine::Button *_btnHealthInfoButton();
    engine::RectTransform *_rectHealthProgressImage();
    engine::RectTransform *_rectNextHealthProgressImage();
    engine::Button *_btnUpgrade();
    engine::Image *_imgCostIcon();
    engine::Text *_txtCostNum();
    engine::Image *_imgCostIcon2();
    engine::Text *_txtCostNum2();
    engine::Button *_btnMax();
    engine::Button *_btnTreatment();

    // Takes a pointer and not a reference, so a page without a model is a state the type allows.
    void SetData(PetModel *model);
    void UpdateUI();
    void UpgradeEffect();
    // Hands out the stored pointer unchecked; it is null on a page that never got a model.
    PetModel *Model() const { return _model; }
    PetHandbookPage *HandbookPage() const { return _handbookPage; }
    void OnUpgrade();
    void OnManage();
    void StepPet(int direction);
    void CloseSelf();

    void OnCreate() override;
    void OnOpenBefore() override;
    bool OnMobileNativeBackEvent() override;
    void onEnable() override;
    void onDisable() override;
    static void describe(engine::data::Describe<PetDetailPage> &d);

private:
    // The cache comes in by reference so that a widget found once can be stored there. That is
    // also why the accessors above are not const.
    template <class T> T *Find(engine::Ref<T> &cache, const char *path);
    void DisposeTokens();

    // Neither pointer owns its target: destroying the page deletes neither the model nor the
    // hand-book page.
    PetModel *_model = nullptr;
    PetHandbookPage *_handbookPage = nullptr;
    // Both start as zero vectors, so a size worked out from them before they are assigned comes
    // out as zero.
    engine::vec2 _healthImageSize{0}, _upgradeBtnProgressImageSize{0};
    // Kept in one list so that any number of subscriptions can be ended together.
    std::vector<Nerith::Framework::SubscriptionToken> _tokens;

    engine::Ref<engine::Image> imgPetIcon_, imgPetIconLocked_, imgCostIcon_, imgCostIcon2_;
    engine::Ref<engine::Button> btnPetInfoButton_, btnCustomName_, btnManage_, btnHealthInfoButton_, btnUpgrade_,
        btnMax_, btnTreatment_;
    engine::Ref<engine::Text> txtLevel_, txtCustomName_, txtCustomDesc_, txtRoomName_, txtBuff_, txtBuffNextLevel_,
        txtHealth_, txtHealthAdd_, txtCostNum_, txtCostNum2_;
    engine::Ref<engine::GameObject> rectManagerGrey_;
    engine::Ref<engine::RectTransform> rectHealthProgressImage_, rectNextHealthProgressImage_;
};

} // namespace AppLogic::Pet
