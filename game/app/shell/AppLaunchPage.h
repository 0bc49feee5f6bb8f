/*
 * Keeps two progress values apart: the target last set and the value the bar shows, which trails
 * the target while a tween runs.
 */
#pragma once
// The launch page: the boot picture, the loading bar that follows the launch steps, a loading tip, the app
// version and, once logged in, the user id.
#include "game/framework/boot/ILaunchPage.h"
#include "game/ui/framework/UIPage.h"

#include "engine/anim/Tween.h"
#include "engine/object/Object.h"

#include <string>
#include <vector>

namespace engine {
class Image;
class RectTransform;
class Text;
} // namespace engine

namespace engine::data {
template <class T> class Describe;
}

namespace NxGame::GameApp {

class AppLaunchPage : public Nerith::LightWeightUI::UIPage, public ILaunchPage {
public:
    engine::Ref<engine::Image> imgBg;
    engine::Ref<engine::Image> sliderProgress;
    engine::Ref<engine::Text> textTip;
    engine::Ref<engine::Text> version;
    engine::Ref<engine::Text> uidText;

    AppLaunchPage();

    void OnCreate() override;
    void OnOpenBefore() override;
    void OnCloseAfter() override;
    bool OnMobileNativeBackEvent() override { return false; }

    // Tests the shown value, so after SetProgress(1) it stays false until the bar itself has got
    // there.
    bool IsLerpProgressComplete() const { return _lerpProgress >= 1; }
    // Only stores the target; the bar does not move until OnProgressChanged is called.
    void SetProgress(float progress) { _progress = progress; }
    float Progress() const { return _progress; }
    float LerpProgress() const { return _lerpProgress; }
    void OnProgressChanged(float newValue);
    void SetRandomText();
    std::string GetRandomTipIdt();
    void SyncBgImage(const engine::Image *bgImage);
    void SetUserId(const std::string &uid) override;
    float GetTargetScale(const engine::RectTransform &rectTrans) const;

    static void describe(engine::data::Describe<AppLaunchPage> &d);

private:
    void setShown(float value);

    float _progress = 0;
    float _lerpProgress = 0;
    // At most one runs: a new step completes the active tween before replacing it.
    engine::Tween _lerpProgressTween;
    // Shrinks with each draw down to a single entry and is refilled when the page opens.
    std::vector<std::string> _tipIDTs;
};

} // namespace NxGame::GameApp
