#pragma once
// CurrencyGainEffectHelper: the game scene's one fly-effect component. A feature that grants a currency
// calls FlyItem (or FlyItemWorld from a point of the 3D scene): a pooled particle burst flies from the
// start to the kind's counter on the top bar, with a start sound at once and a landing sound with the first
// particle, which also republishes the currency change so the counter rolls as the icons land. Calls return
// at once; each fly is a routine of this component that waits while the app has no focus.
#include "cfg/Enums.h"
#include "engine/data/Describe.h"
#include "engine/math/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Transform.h"
#include "game/account/CurrencyGainEffect.h"
#include "game/account/CurrencyGainEffectConfig.h"
#include "game/framework/audio/AudioClipName.h"
#include "game/account/AccountEvents.h"
#include "game/framework/events/Event.h"

#include <functional>
#include <map>
#include <optional>

namespace AppLogic {

class CurrencyGainEffectHelper final : public engine::Behaviour {
public:
    static constexpr const char* LAYERNAME_UIEFFECT = "UI粒子特效";

    engine::Ref<engine::Transform> defaultEndTarget;
    // One-shot start of the next fly that comes without a start; every spawned fly clears it.
    engine::Ref<engine::Transform> FocusedEndTarget;
    int CanvasActualWidth = 1080;
    int CanvasActualHeight = 2340;

    // Publishes the currency change of a landing (cash, diamonds, tenant cards), so counters roll as the first
    // icon lands; unset, as a CurrencyChangedEvent with IsAddCurrency set.
    std::function<void(cfg::Hearthold::GameCurrencyType)> PublishCurrencyChanged;
    // Plays a fly's sounds; unset, through the audio manager (no tag, not looping, recycled).
    std::function<void(Nerith::Framework::Audio::AudioClipName)> PlayFlySound;

    void Init();
    // Adds the effect template of a kind (a template asset or an object carrying a CurrencyGainEffectBase);
    // Init does it for every entry of the settings, tests call it directly.
    void AddTemplate(FlyEffectsType kind, engine::Object& tmpl);
    bool IsAppFocusing() const { return _isAppFocusing; }

    void FlyItem(cfg::Hearthold::GameCurrencyType currencyType, engine::Transform* startTransform,
                 engine::Transform* endTransform, std::function<void()> onEffectFinish, bool isMute);
    void FlyItem(FlyEffectsType flyEffectsType, engine::Transform* startTransform, engine::Transform* endTransform,
                 std::function<void()> onEffectFinish, bool isMute);
    void FlyItemWorld(FlyEffectsType flyEffectsType, engine::vec3 startPos, engine::Transform* endTransform,
                      std::function<void()> onEffectFinish, bool isMute);

    // The kind a currency flies as; none for currencies without a fly.
    static std::optional<FlyEffectsType> FlyKindOf(cfg::Hearthold::GameCurrencyType currencyType);

    void onApplicationFocus(bool focus) override { _isAppFocusing = focus; }

    static void describe(engine::data::Describe<CurrencyGainEffectHelper>& d) {
        d.base<engine::Behaviour>().field("defaultEndTarget", &CurrencyGainEffectHelper::defaultEndTarget);
    }

private:
    void PublishLanding(cfg::Hearthold::GameCurrencyType type);
    struct Start {
        engine::vec3 position{0};
        bool local = false;   // a local position inside the effect layer (FlyItemWorld)
    };
    struct CachedTemplate {
        engine::Ref<CurrencyGainEffectBase> effect;
        engine::Ref<engine::TemplatePool> pool;
    };

    engine::Routine FlyRoutine(FlyEffectsType kind, Start start, engine::Ref<engine::Transform> end,
                               std::function<void()> onEffectFinish, bool isMute);
    void StartFly(FlyEffectsType kind, Start start, engine::Transform* end, std::function<void()> onEffectFinish,
                  bool isMute);
    engine::Transform* EndFallback(FlyEffectsType kind) const;
    void Land(FlyEffectsType kind);
    void PlaySound(Nerith::Framework::Audio::AudioClipName clip);

    engine::Ref<engine::Transform> effectLayer_;
    std::map<FlyEffectsType, CachedTemplate> templates_;
    bool _isAppFocusing = true;
    bool initialised_ = false;
};

} // namespace AppLogic
