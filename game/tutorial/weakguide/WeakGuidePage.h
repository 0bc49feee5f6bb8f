#pragma once
// The finger hint's overlay: a frame laid over the target with one of four art layers. During a step's start
// delay the page swallows touches; once the frame is placed every touch reaches the UI below, and a tap is
// judged against the frame: inside moves the hint on, outside ends it unless the step is permanent.
#include "engine/async/Routine.h"
#include "game/framework/settings/configs/FeatureConfigs.h"
#include "game/ui/framework/UIPage.h"

namespace engine {
class Button;
class Image;
class RectTransform;
struct Finger;
} // namespace engine

namespace AppLogic {

class WeakGuidePage final : public Nerith::LightWeightUI::UIPage {
public:
    using StepInfo = Nerith::Framework::WeakGuideConfig::WeakGuideStepInfo;
    engine::Ref<engine::Button> BgCloseBtn, CopiedBtn;
    engine::Ref<engine::GameObject> FingerLayer_1, FingerLayer_2, LightCircleLayer, OpenLayer;

    void OnCreate() override;
    void OnOpenBefore() override;
    void OnOpenAfter() override;
    void OnCloseAfter() override;
    void onDestroy() override;
    bool OnMobileNativeBackEvent() override { return true; }

    void SetData(const StepInfo& info);
    void OnBgCloseBtnClick();
    void OnCopiedBtnClick();
    // A new finger on the screen at this point (screen and UI world coordinates are one).
    void OnFingerDown(engine::vec2 screen);
    // Whether the frame is placed and shown.
    bool FrameShown() const;
    bool IsPermanent() const { return _isPermanent; }

    static void describe(engine::data::Describe<WeakGuidePage>& d);

private:
    engine::Routine DelayShowData(StepInfo info, int serial);
    void setLayers(const StepInfo& info, bool includeOpen);
    void setCatch(bool on);

    engine::Ref<engine::Image> _imageBgCloseBtn;
    bool _isPermanent = false;
    int _serial = 0;
    int _fingerHandler = 0;
};

void RegisterWeakGuideTypes(engine::data::TypeRegistry& r);

} // namespace AppLogic
