#pragma once
// The main screen: every feature's entry with its red dot, the function area that slides away under other
// pages, the entries the tutorial may show alone, and the anchors the camera and the fly effects use.
#include "engine/anim/scene/TweenPlayer.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Selectable.h"
#include "game/framework/events/Event.h"
#include "game/hud/AdditionalFeatureButtons.h"
#include "game/hud/MainPageEntries.h"
#include "game/hud/ShopPackSlots.h"
#include "game/ui/framework/RedDotSystem.h"
#include "game/ui/framework/UIPage.h"

#include <cstdint>
#include <vector>

namespace AppLogic::UI {

enum class TutorialMainPageShowEntryType : std::int32_t {
    DoubleIncome = 0, Shop = 1, BattlePass = 2, GrowthFund = 3, Task = 4, Pet = 6, Map = 7, Phone = 8,
    AdExtraCash = 9, AdExtraExp = 10, AdOffLine = 11, AdPetGacha = 12, ToDoList = 13, LuckDrop = 14,
    RerorazWose = 16, IAAChallenge = 17, PigBank = 18, TowerEvent = 19, ActiveGroup = 22, ActivePackage = 23,
};

class MainPage : public Nerith::LightWeightUI::UIPage {
public:
    MainPage() { LayerName = "Normal"; }

    engine::Ref<engine::Button> BtnShopSystem, GrowFundBtn, _btnPetEntry;
    engine::Ref<engine::GameObject> _petEntryRedPoint, _tenantRedPoint, _btnPhoneEntry, BattlePassRoot,
        FirstDayChallengeEntry, ZevedizAdozEntry, PetGachaBubble;
    engine::Ref<DoubleIncomeEntry> _doubleIncomeEntry;
    engine::Ref<GlobalMapEntry> _globalMapEntry;
    engine::Ref<TaskEntry> _taskEntry;
    engine::Ref<AdditionalFeatureBtnInterval> _addtionalExtraCash, _addtionalExtraExp;
    engine::Ref<AdditionalFeatureBtnOfflineEarning> _additionalOfflineEarning;
    engine::Ref<AdditionalFeatureBtnPetGacha> _additionalPetGacha;
    engine::Ref<ExternalDisplayShopPackSlotManager> CoreShopPackContainer;
    engine::Ref<engine::TweenPlayer> functionAreaInAnimation, functionAreaOutAnimation;
    engine::Ref<engine::RectTransform> _systemRoot, _adsRoot, _root, _rightButtonRoot, _rootRightButton;

    // The 22 entry groups; the two gift-pack ones have no tutorial value.
    engine::Ref<engine::CanvasGroup> _canvasGroupDoubleIncome, _canvasGroupShopEntry, _canvasGroupBattlePass,
        _canvasGroupGrowFund, _canvasGroupTask, _canvasGroupPet, _canvasGroupMap, _canvasGroupPhone,
        _canvasGroupExtraCash, _canvasGroupExtraExp, _canvasGroupOffLine, _canvasGroupPetGacha, _canvasGroupToDoList,
        _canvasGroupLuckDrop, _canvasGroupZevedizAdoz, _canvasGroupIAAChallenge, _canvasGroupPigBank,
        _canvasGroupTowerEvent, _canvasGroupActiveGrpup, _canvasGroupActivePackage, _canvasGroupLeftButtonGiftPack,
        _canvasGroupLeftTopGiftPack;

    // Anchors found by path on first use.
    engine::RectTransform* _rectCameraFocusArea();
    engine::RectTransform* _btnTutorialCommon();
    engine::RectTransform* _rectBottomRightRoot();
    engine::RectTransform* _rectTowerEventStartPos();
    engine::RectTransform* _rectPigBankStartPos();

    void OnCreate() override;
    void OnOpenBefore() override;
    void OnOpenAfter() override;
    bool OnMobileNativeBackEvent() override { return true; }
    void onEnable() override;
    void onDisable() override;
    // A page torn down with its world still gives its subscriptions back.
    void onDestroy() override { onDisable(); }
    void update() override;

    void PlayFunctionAreaAnim(bool isHide);
    // The screen the shown entries and the top bar leave over the scene (the screen's free area while shown).
    engine::Rect FreeArea() const;
    void RefreshAdditionalFeatureState();
    void SetEntryShowState(bool isShow);
    void OnlyShowSomeEntry(const std::vector<TutorialMainPageShowEntryType>& entryTypeList);
    void TryTriggerWeakGuide(bool forceTrigger);
    void PlayPigBakFlyEffect();
    void PlayTowerEventFlyEffect();

    void OnBtnShopClick();
    void OnBtnGrowthFundClick();
    void OnBtnPetClick();
    void OnBtnTalentHoodBookClick();

    void UpdateTenantRedPoint();
    void RefreshIPoneEntryRedPoint();
    void UpdateBtnShopSystem();
    void UpdatePetLayer();
    void UpdatePetEntryRedPoint();
    void UpdatePetGachaBubble();
    void UpdateZevedizAdoz();
    void RefreshBottomRight();
    void UpdatePhoneGroup();

    // Counts deferred refreshes (weak-guide check and ad offers), for tests and the debug dump.
    int DeferredRefreshCount = 0;
    // Whether the function area was last played out.
    bool FunctionAreasHidden = false;
    int WeakGuideChecks = 0;

    static void describe(engine::data::Describe<MainPage>& d);

private:
    engine::CanvasGroup* groupOf(TutorialMainPageShowEntryType type) const;
    std::vector<engine::CanvasGroup*> allGroups() const;
    bool phoneLevelReached() const;
    void applyPhoneRule();
    void onFirstDayChallenge();
    bool _secondFrameTrigger = false;
    bool redDotRegistered_ = false;
    std::vector<Nerith::Framework::SubscriptionToken> tokens_;
    engine::Ref<engine::RectTransform> focusArea_, tutorialCommon_, bottomRight_, towerStart_, pigStart_;
};

} // namespace AppLogic::UI
