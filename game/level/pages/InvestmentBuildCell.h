#pragma once
// One investment building on the world map: its art for its state (locked, buildable, built, storage full,
// exhausted), the bubble that opens its pages, the claim button and the production bar. Everything shown is
// read from the building's model on each refresh.
#include "engine/anim/Tween.h"
#include "engine/async/Task.h"
#include "engine/data/Describe.h"
#include "engine/scene/Component.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "game/framework/events/Event.h"

#include <vector>

namespace AppLogic {

class InvestmentBuildModel;

// The outline of a building's art: how strongly it shows, its colour and its offset.
class UIShadowEffect : public engine::Behaviour {
public:
    float fade = 1;
    engine::Color effectColor = engine::Color::white();
    engine::vec2 effectDistance{1, -1};

    static void describe(engine::data::Describe<UIShadowEffect> &d) {
        d.base<engine::Behaviour>()
            .field("fade", &UIShadowEffect::fade)
            .field("effectColor", &UIShadowEffect::effectColor)
            .field("effectDistance", &UIShadowEffect::effectDistance);
    }
};

class InvestmentBuildCell : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> _objUIRoot;
    engine::Ref<engine::CanvasGroup> _canvasGroupBubble;
    engine::Ref<engine::Transform> _transBuildRoot;
    engine::Ref<engine::Button> _btnBubble;
    engine::Ref<engine::Image> _imgBuildBubbleIcon;
    engine::Ref<engine::Button> _btnClaim;
    engine::Ref<engine::Image> _imgProductionCurrencyIcon;
    engine::Ref<engine::Text> _textStorageAmount;
    engine::Ref<engine::Text> _textMax;
    engine::Ref<engine::Image> _imgProductionProcess_Normal, _imgProductionProcess_Event;
    engine::Ref<engine::Image> _imgUnBuildBG, _imgUnBuildIconBG;
    engine::Ref<engine::Image> _imgBuildSkin;
    engine::Ref<engine::Image> _imgBuildIconBG;
    engine::Ref<engine::Image> _imgBuildBG_Normal, _imgBuildBG_Event;
    engine::Ref<UIShadowEffect> _uiEffectUnBuildIconBG, _uiEffectBuildIconBG, _uiEffectBuildSkin;
    engine::Ref<engine::GameObject> _objCanBuild, _objCanUpgrade, _objStorageMax, _objExhausted;
    // The currency icon that jumps while something waits to be claimed.
    engine::Ref<engine::RectTransform> _animationIconJump;

    InvestmentBuildModel *Model() const { return _refInvestmentBuildModel; }
    bool IsIconJumping() const { return _iconJump.isPlaying(); }
    bool IsOutlinePulsing() const { return _sequenceOutline.isActive(); }

    void SetData(InvestmentBuildModel *refInvestmentBuildModel);
    void RefreshBuildData();
    void RefreshProcessData();
    void SetBubbleShowState(bool show);
    void PlayCanvasGroupAlphaAnim();
    void PlayUIAnim(bool isOpen);
    void PlayBuildRootAnim();
    void OnBtnBubbleClick();
    void OnBtnClaimClick();

    void awake() override;
    void onEnable() override;
    void onDisable() override;

    static void describe(engine::data::Describe<InvestmentBuildCell> &d);

private:
    engine::Task<void> DoBtnBubbleClick();
    bool ClaimShown() const;
    void SetIconJump(bool play);
    void SetShadows(float fade, engine::Color color, engine::vec2 distance);
    void OnClaimed();

    InvestmentBuildModel *_refInvestmentBuildModel = nullptr;
    std::vector<Nerith::Framework::SubscriptionToken> _tokens;
    engine::Sequence _sequenceOutline;
    engine::Tween _iconJump;
    std::vector<engine::Tween> _uiTweens;
    engine::Tween _bubbleFade;
};

} // namespace AppLogic
