/*
 * Turns a request to show a currency gain into a pooled effect that flies to a counter. Init
 * prepares one template pool for each configured kind; the FlyItem overloads and FlyItemWorld
 * reduce their arguments to a kind and a start, and StartFly hands them to FlyRoutine. The routine
 * waits for app focus, spawns a copy, places it and gives it three callbacks, through which the
 * landing, the landing sound and the caller's finish come back. Init, or AddTemplate for the kind,
 * has to come first: a kind without a template logs an error, lands and finishes with nothing
 * shown.
 */
#include "game/account/CurrencyGainEffectHelper.h"

#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneIO.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "game/account/CurrencyChangedEvent.h"
#include "game/account/CurrencyFlyAnchors.h"
#include "game/framework/audio/AudioManager.h"
#include "game/framework/events/EventBus.h"
#include "game/ui/framework/UIManager.h"
#include "game/ui/framework/UIPage.h"

#include <string>

namespace AppLogic {

using cfg::Hearthold::GameCurrencyType;
using Nerith::Framework::Audio::AudioClipName;

namespace {

// What differs between kinds apart from the template. An empty startSound means a silent start; a
// null anchor means the kind has no counter of its own on the top bar and ends at
// defaultEndTarget.
struct KindBehaviour {
    std::optional<AudioClipName> startSound;
    AudioClipName landingSound = AudioClipName::sfx_ui_effect_cash_end;
    engine::Transform* (ICurrencyFlyAnchors::*anchor)() const = nullptr;
};

// The returns fill KindBehaviour by position, so the order is start sound, landing sound, anchor.
// MedicalKit, both pet coins and Tin share the anchor of Frame.
KindBehaviour behaviourOf(FlyEffectsType kind) {
    using A = AudioClipName;
    switch (kind) {
    case FlyEffectsType::Cash: return {A::sfx_ui_effect_cash_start, A::sfx_ui_effect_cash_end, &ICurrencyFlyAnchors::rectCash};
    case FlyEffectsType::Diamond:
        return {A::sfx_ui_effect_diamond_start, A::sfx_ui_effect_diamond_end, &ICurrencyFlyAnchors::rectDiamond};
    case FlyEffectsType::Frame:
        return {A::sfx_ui_effect_playerlevel_start, A::sfx_ui_effect_playerlevel_end, &ICurrencyFlyAnchors::rectFrame};
    case FlyEffectsType::Contract:
        return {A::sfx_ui_effect_contract_start, A::sfx_ui_effect_contract_end, &ICurrencyFlyAnchors::rectContract};
    case FlyEffectsType::BattlePassStar: return {std::nullopt, A::sfx_ui_effect_battlepass_satr_end, nullptr};
    case FlyEffectsType::MedicalKit:
        return {A::sfx_ui_effect_medical_kit_start, A::sfx_ui_effect_medical_kit_end, &ICurrencyFlyAnchors::rectFrame};
    case FlyEffectsType::NormalPetCoin:
    case FlyEffectsType::AdvancePetCoin:
        return {A::sfx_ui_effect_pet_coin_start, A::sfx_ui_effect_pet_coin_end, &ICurrencyFlyAnchors::rectFrame};
    case FlyEffectsType::Tin: return {A::sfx_ui_effect_can_start, A::sfx_ui_effect_can_end, &ICurrencyFlyAnchors::rectFrame};
    case FlyEffectsType::TenantExpCard:
        return {A::sfx_ui_effect_tenant_card_start, A::sfx_ui_effect_tenant_card_end, &ICurrencyFlyAnchors::rectTenantExpCard};
    // Reached by PlayerLevelPlus, the card packs, TurntableStar, PigBank, TowerEvent and
    // StarSimple: no start sound, the cash landing sound and the default end. A new kind behaves
    // this way until it gets a case.
    default: return {std::nullopt, A::sfx_ui_effect_cash_end, nullptr};
    }
}

} // namespace

// Kinds such as Tin or PigBank have no currency here, so they can only be flown through the
// overloads that take a FlyEffectsType.
std::optional<FlyEffectsType> CurrencyGainEffectHelper::FlyKindOf(GameCurrencyType currencyType) {
    switch (currencyType) {
    case GameCurrencyType::Cash: return FlyEffectsType::Cash;
    case GameCurrencyType::Diamond: return FlyEffectsType::Diamond;
    case GameCurrencyType::Contract: return FlyEffectsType::Contract;
    case GameCurrencyType::GlobalPlayerLevel: return FlyEffectsType::Frame;
    case GameCurrencyType::MedicalKit: return FlyEffectsType::MedicalKit;
    case GameCurrencyType::NormalPetCoin: return FlyEffectsType::NormalPetCoin;
    case GameCurrencyType::AdvancePetCoin: return FlyEffectsType::AdvancePetCoin;
    case GameCurrencyType::CardPackBase: return FlyEffectsType::CardPackBase;
    case GameCurrencyType::CardPackRare: return FlyEffectsType::CardPackRare;
    case GameCurrencyType::CardPackLegend: return FlyEffectsType::CardPackLegend;
    case GameCurrencyType::TenantExpCard: return FlyEffectsType::TenantExpCard;
    default: return std::nullopt;
    }
}

void CurrencyGainEffectHelper::Init() {
    using Nerith::LightWeightUI::UIManager;
    auto* ui = UIManager::Instance();
    // A missing layer is only a warning, because FlyRoutine then parents the copies to this
    // component's own transform.
    effectLayer_ = ui ? ui->GetLayerTransform(LAYERNAME_UIEFFECT) : nullptr;
    if (!effectLayer_) engine::logWarning(std::string("fly effects: no UI layer named ") + LAYERNAME_UIEFFECT);
    templates_.clear();
    for (const auto& [kind, ref] : CurrencyGainEffectConfig::Instance()->CurrencyGainEffectDic) {
        auto asset = ref.FindGameAsset<engine::Object>();
        // An entry whose asset is not found is skipped here without a message; the error line
        // comes when that kind is first flown.
        if (engine::Object* tmpl = asset.get()) AddTemplate(kind, *tmpl);
    }
    // FlyItemWorld scales viewport points by this size. Without a root canvas the values already
    // in the two fields stay in force.
    if (ui && ui->RootCanvas) {
        const engine::Rect r = ui->RootCanvas->gameObject().rectTransform()->rect();
        CanvasActualWidth = static_cast<int>(r.width);
        CanvasActualHeight = static_cast<int>(r.height);
    }
    initialised_ = true;
}

void CurrencyGainEffectHelper::AddTemplate(FlyEffectsType kind, engine::Object& tmpl) {
    // Each kind gets an inactive holder: it keeps the kind's prototype copy and parks the pooled copies.
    auto* holder = engine::world().createObject(std::string("FlyEffectPool_") + EnumName(kind), &transform());
    holder->setActive(false);
    engine::GameObject* prototype = nullptr;
    // Accepts either form of template. An object of another type leaves prototype null and ends in
    // the error branch below, like a template that lacks the effect component.
    if (auto* asset = dynamic_cast<engine::TemplateAsset*>(&tmpl)) prototype = engine::world().instantiate(*asset, &holder->transform());
    else if (auto* go = dynamic_cast<engine::GameObject*>(&tmpl)) prototype = engine::world().instantiate(*go, &holder->transform());
    auto* effect = prototype ? prototype->getComponent<CurrencyGainEffectBase>() : nullptr;
    // Returning before the map is written keeps a rule FlyRoutine leans on: each kind in
    // templates_ has a prototype that carries a CurrencyGainEffectBase.
    if (!effect) {
        engine::logError(std::string("fly effect template of ") + EnumName(kind) + " has no CurrencyGainEffectBase");
        engine::world().destroy(holder);
        return;
    }
    auto* pool = holder->addComponent<engine::TemplatePool>();
    pool->prefab = prototype;
    // Adding a kind a second time replaces its entry, so later flies spawn from the newer pool.
    templates_[kind] = CachedTemplate{effect, pool};
}

void CurrencyGainEffectHelper::FlyItem(GameCurrencyType currencyType, engine::Transform* startTransform,
                                       engine::Transform* endTransform, std::function<void()> onEffectFinish,
                                       bool isMute) {
    const auto kind = FlyKindOf(currencyType);
    if (!kind) {
        // Nothing flies; the caller still goes on.
        engine::logError("currencyType: no fly effect for currency " +
                         std::to_string(static_cast<int>(currencyType)));
        if (onEffectFinish) onEffectFinish();
        return;
    }
    FlyItem(*kind, startTransform, endTransform, std::move(onEffectFinish), isMute);
}

void CurrencyGainEffectHelper::FlyItem(FlyEffectsType flyEffectsType, engine::Transform* startTransform,
                                       engine::Transform* endTransform, std::function<void()> onEffectFinish,
                                       bool isMute) {
    // Without a start the fly leaves from FocusedEndTarget, else from defaultEndTarget, else from
    // the world origin. The position is read now, not when the routine spawns, so a start that
    // moves or goes away during the focus wait does not matter.
    if (!startTransform) startTransform = FocusedEndTarget ? FocusedEndTarget.get() : defaultEndTarget.get();
    Start start;
    start.position = startTransform ? startTransform->position() : engine::vec3(0);
    StartFly(flyEffectsType, start, endTransform, std::move(onEffectFinish), isMute);
}

// The viewport runs from 0 to 1 with its middle at 0.5, so subtracting 0.5 gives an offset from
// the canvas centre. At a width of 1080, v.x = 0.75 becomes (0.75 - 0.5) * 1080 = 270, and v.x =
// 0.5 becomes 0. Without a main camera the start stays at the layer's local zero.
void CurrencyGainEffectHelper::FlyItemWorld(FlyEffectsType flyEffectsType, engine::vec3 startPos,
                                            engine::Transform* endTransform, std::function<void()> onEffectFinish,
                                            bool isMute) {
    Start start;
    start.local = true;
    if (auto* camera = engine::Camera::main()) {
        const engine::vec3 v = camera->worldToViewportPoint(startPos);
        start.position = {(v.x - 0.5f) * static_cast<float>(CanvasActualWidth),
                          (v.y - 0.5f) * static_cast<float>(CanvasActualHeight), 0};
    }
    StartFly(flyEffectsType, start, endTransform, std::move(onEffectFinish), isMute);
}

void CurrencyGainEffectHelper::StartFly(FlyEffectsType kind, Start start, engine::Transform* end,
                                        std::function<void()> onEffectFinish, bool isMute) {
    // Only a warning: the fly still runs, which lets templates added directly through AddTemplate
    // work without Init.
    if (!initialised_) engine::logWarning("fly effects: a fly was asked for before Init");
    startRoutine(FlyRoutine(kind, start, engine::Ref<engine::Transform>(end), std::move(onEffectFinish), isMute));
}

// Used when the caller names no end, or when that end is gone by the time of the spawn. The kind's
// anchor is asked of the top info page; a missing page, a page without anchors or a null anchor
// all lead to defaultEndTarget, which may be null itself.
engine::Transform* CurrencyGainEffectHelper::EndFallback(FlyEffectsType kind) const {
    using namespace Nerith::LightWeightUI;
    const auto anchor = behaviourOf(kind).anchor;
    auto* ui = UIManager::Instance();
    if (anchor && ui) {
        if (auto* anchors = dynamic_cast<ICurrencyFlyAnchors*>(ui->GetPage(UIPageId::TopInfoPage)))
            if (engine::Transform* t = (anchors->*anchor)()) return t;
    }
    return defaultEndTarget.get();
}

void CurrencyGainEffectHelper::PlaySound(AudioClipName clip) {
    if (PlayFlySound) PlayFlySound(clip);
    else Nerith::Framework::Audio::AudioManager::PlaySound(clip, std::nullopt, false, true);
}

void CurrencyGainEffectHelper::PublishLanding(GameCurrencyType type) {
    if (PublishCurrencyChanged) {
        PublishCurrencyChanged(type);
        return;
    }
    CurrencyChangedEvent e;
    e.Type = type;
    e.IsAddCurrency = true;
    Nerith::Framework::EventBus::Global().Publish(e);
}

// Called from the effect's data callback, and directly when the template is missing. Kinds that
// fall to the default announce nothing, so a feature flying one must refresh its display from
// onEffectFinish.
void CurrencyGainEffectHelper::Land(FlyEffectsType kind) {
    switch (kind) {
    case FlyEffectsType::Cash:
        PublishLanding(GameCurrencyType::Cash);
        break;
    case FlyEffectsType::Diamond:
        PublishLanding(GameCurrencyType::Diamond);
        break;
    case FlyEffectsType::TenantExpCard:
        PublishLanding(GameCurrencyType::TenantExpCard);
        break;
    // Frame goes through the event queue instead of PublishLanding, so the PublishCurrencyChanged
    // hook is not called for it.
    case FlyEffectsType::Frame: Nerith::Framework::EventBus::Global().PublishQueued(GlobalPlayerLevelEffectFlyDone{}, 9); break;
    default: break;
    }
}

// The parameters are taken by value so that they live in the coroutine frame; the caller's own
// arguments may be gone once the routine has waited.
engine::Routine CurrencyGainEffectHelper::FlyRoutine(FlyEffectsType kind, Start start, engine::Ref<engine::Transform> end,
                                                     std::function<void()> onEffectFinish, bool isMute) {
    auto focusing = [this] { return _isAppFocusing; };
    // The wait comes before the sound and the spawn, so a fly asked for in the background starts
    // whole when focus returns. The template and the end target are looked up after it and reflect
    // that later moment.
    co_await engine::wait::until(focusing);
    const KindBehaviour kb = behaviourOf(kind);
    if (kb.startSound) PlaySound(*kb.startSound);

    auto cached = templates_.find(kind);
    if (cached == templates_.end() || !cached->second.pool || !cached->second.effect) {
        std::string msg = "缺少类型为 {0} 的货币获取特效预制体配置，请检查UIConfig中对应预制体资源是否配置";
        // The message has to keep its {0}: without it find returns npos and replace throws
        // std::out_of_range.
        msg.replace(msg.find("{0}"), 3, EnumName(kind));
        engine::logError(msg);
        // Puts the landing and the finish in a later frame than the failed lookup, so the caller's
        // callback does not run in the middle of it.
        co_await engine::wait::nextFrame();
        // Callers waiting on the fly go on as if it had landed.
        Land(kind);
        if (onEffectFinish) onEffectFinish();
        co_return;
    }

    engine::Transform* endTransform = end ? end.get() : EndFallback(kind);
    engine::Transform* layer = effectLayer_ ? effectLayer_.get() : &transform();
    engine::GameObject* spawned = cached->second.pool->spawn(layer, true);
    // FlyItemWorld starts are canvas offsets and must be set relative to the layer, which is
    // already the parent here; FlyItem starts are world positions.
    if (start.local) spawned->transform().setLocalPosition(start.position);
    else spawned->transform().setPosition(start.position);
    auto* effect = spawned->getComponent<CurrencyGainEffectBase>();
    // The copy needs its pool before Play, as it goes back there by itself when it finishes.
    effect->SetPool(cached->second.pool.get());
    auto onDataChange = [this, kind] { Land(kind); };
    auto onFinish = [onEffectFinish] {
        if (onEffectFinish) onEffectFinish();
    };
    // isMute silences the landing sound only; the start sound was played further up whatever its
    // value.
    auto onFirstTouch = [this, isMute, landing = kb.landingSound] {
        if (!isMute) PlaySound(landing);
    };
    // All three callbacks have the same type, so a swapped pair would still compile: the order is
    // data change, finish, first touch. Init must precede Play, which starts the burst that fires
    // them.
    effect->Init(endTransform, onDataChange, onFinish, onFirstTouch);
    effect->Play();
    // Reached only after a spawn; the branch for a missing template returns earlier and leaves the
    // target set for the next fly.
    FocusedEndTarget = {};
}

} // namespace AppLogic
