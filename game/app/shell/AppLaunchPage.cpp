/*
 * Fills the page's widgets when it opens and animates the loading bar towards the progress that
 * was set. Opening loads a fresh pool of tip keys, from which SetRandomText draws one per call,
 * and writes the version line. Progress takes two steps: SetProgress stores the target, then
 * OnProgressChanged tweens the shown value to it through setShown. Each widget reference is
 * checked before use, so a page lacking one of them just skips that part.
 */
#include "game/app/shell/AppLaunchPage.h"

#include "game/framework/localization/UiUtilityText.h"
#include "game/framework/settings/configs/FeatureConfigs.h"
#include "game/platform/SdkConfig.h"

#include "engine/core/App.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/data/Describe.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"

#include <algorithm>

namespace NxGame::GameApp {

AppLaunchPage::AppLaunchPage() {
    LayerName = "Top";
}

void AppLaunchPage::describe(engine::data::Describe<AppLaunchPage> &d) {
    d.base<engine::Behaviour>()
        .field("LayerName", &AppLaunchPage::LayerName)
        .field("imgBg", &AppLaunchPage::imgBg)
        .field("sliderProgress", &AppLaunchPage::sliderProgress)
        .field("textTip", &AppLaunchPage::textTip)
        .field("version", &AppLaunchPage::version)
        .field("uidText", &AppLaunchPage::uidText);
}

void AppLaunchPage::OnCreate() {
    UIPage::OnCreate();
}

void AppLaunchPage::OnOpenBefore() {
    UIPage::OnOpenBefore();
    // Cleared first, so that if the settings throw, the list is empty and the tip goes blank
    // instead of using keys left from an earlier opening.
    _tipIDTs.clear();
    try {
        _tipIDTs = Nerith::Framework::AppLaunchConfig::Instance()->LoadTips;
    } catch (const std::exception &e) {
        engine::logWarning(std::string("AppLaunchPage: no launch settings: ") + e.what());
    }
    SetRandomText();
    if (auto *v = version.get()) {
        // Stays empty when the configuration throws, which leaves a version text ending in "()".
        std::string code;
        try {
            code = std::to_string(AppLogic::AppConfig::Instance()->bundleVersionCode);
        } catch (const std::exception &) {
        }
        v->text = engine::app::version() + "(" + code + ")";
    }
}

void AppLaunchPage::OnCloseAfter() {
    UIPage::OnCloseAfter();
    // The picture came from the boot scene and is not needed again.
    if (auto *bg = imgBg.get())
        bg->sprite = nullptr;
}

// Keeps the number and the bar in step. The number advances even without a slider, so
// IsLerpProgressComplete can still turn true.
void AppLaunchPage::setShown(float value) {
    _lerpProgress = value;
    if (auto *s = sliderProgress.get())
        s->setFillAmount(value);
}

void AppLaunchPage::OnProgressChanged(float newValue) {
    // A step arriving mid-animation first snaps the bar to the previous target.
    if (_lerpProgressTween.isActive())
        _lerpProgressTween.kill(true);
    // newValue only picks the duration; the tween ends at _progress, so SetProgress has to run
    // first. The final step fills in 0.6 seconds, while earlier ones creep over 5.
    float seconds = newValue >= 1 ? 0.6f : 5.0f;
    _lerpProgressTween =
        engine::tw::to<float>([this] { return _lerpProgress; }, [this](float v) { setShown(v); }, _progress, seconds)
            .unscaled(true)
            .target(engine::Ref<engine::Object>(this));
}

std::string AppLaunchPage::GetRandomTipIdt() {
    if (_tipIDTs.empty())
        return {};
    int i = engine::random::range(0, static_cast<int>(_tipIDTs.size()));
    // Copied out before the erase below, which removes the entry so that later draws pick from the
    // rest.
    std::string idt = _tipIDTs[static_cast<std::size_t>(i)];
    // The last tip left stays, so it repeats from then on.
    if (_tipIDTs.size() > 1)
        _tipIDTs.erase(_tipIDTs.begin() + i);
    return idt;
}

void AppLaunchPage::SetRandomText() {
    std::string idt = GetRandomTipIdt();
    if (auto *t = textTip.get())
        t->text = idt.empty() ? std::string() : Nerith::Framework::UiUtility::GetText(idt);
}

void AppLaunchPage::SyncBgImage(const engine::Image *bgImage) {
    auto *bg = imgBg.get();
    // A boot picture without art (a plain colour) leaves the page's own background.
    if (!bg || !bgImage || !bgImage->sprite)
        return;
    bg->sprite = bgImage->sprite;
    bg->color = bgImage->color;
}

void AppLaunchPage::SetUserId(const std::string &uid) {
    if (auto *t = uidText.get())
        t->text = uid;
}

float AppLaunchPage::GetTargetScale(const engine::RectTransform &rectTrans) const {
    auto *canvas = gameObject().getComponentInParent<engine::Canvas>(true);
    if (!canvas)
        return 1;
    auto *root = canvas->gameObject().rectTransform();
    if (!root)
        return 1;
    auto target = root->rect();
    auto own = rectTrans.rect();
    if (own.width <= 0 || own.height <= 0)
        return 1;
    // The larger ratio makes the rectangle cover the whole canvas, overflowing on the other axis:
    // 1080 x 1920 on a 1080 x 2400 canvas gives max(1, 1.25) = 1.25.
    return std::max(target.width / own.width, target.height / own.height);
}

} // namespace NxGame::GameApp
