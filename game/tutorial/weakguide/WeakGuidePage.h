#pragma once
// The finger hint's overlay: a frame laid over the target with one of four art layers. During a step's start
// delay the page swallows touches; once the frame is placed every touch reaches the UI below, and a tap is
// judged against the frame: inside moves the hint on, outside ends it unless the step is permanent. While
// its target is hidden or covered by another page the frame and finger hide, and come back when it shows.
#include "engine/async/Routine.h"
#include "engine/ui/EventSystem.h"
#include "game/framework/settings/configs/FeatureConfigs.h"
#include "game/ui/framework/UIPage.h"

#include <vector>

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
    // While a frame is placed: it hides while its target is hidden or covered and shows again over it.
    void update() override;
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
    // Whether the placed frame's target shows and is on top where a tap would land on it.
    bool TargetReachable() const;
    // Lays the frame over the target as it stands now; false when the target has no place to frame.
    bool PlaceFrame();

    engine::Ref<engine::Image> _imageBgCloseBtn;
    // The step whose frame is placed, and its target.
    StepInfo _placed;
    engine::Ref<engine::GameObject> _target;
    mutable std::vector<engine::RaycastResult> _hits; // kept between checks
    // What the UI stood at when the target's cover was last looked at: its tree (objects on, off or moved), its
    // draw order and its groups' flags. Nothing else covers or uncovers a target, so an idle frame asks nothing.
    bool _coverSeen = false;
    std::uint64_t _seenTree = 0, _seenGroupWrites = 0;
    int _seenDrawOrder = 0;
    bool _isPermanent = false;
    int _serial = 0;
    int _fingerHandler = 0;
};

void RegisterWeakGuideTypes(engine::data::TypeRegistry& r);

} // namespace AppLogic
