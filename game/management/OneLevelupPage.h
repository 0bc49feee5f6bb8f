#pragma once
// The page over the scene while the one-key upgrade runs: it blocks the screen and marks where the camera
// frames the zone being upgraded. The back key does nothing while it is open.
#include "engine/scene/GameObject.h"
#include "game/ui/framework/UIPage.h"

namespace engine {
class Button;
class RectTransform;
} // namespace engine

namespace AppLogic::UI {

class OneLevelupPage final : public Nerith::LightWeightUI::UIPage {
public:
    OneLevelupPage() { LayerName = "Normal"; }

    // Looked up once below the page, then kept (again when the kept one was destroyed).
    engine::Button *_btnCloseBg();
    engine::RectTransform *_rectCameraFocusArea();

    bool OnMobileNativeBackEvent() override { return false; }
    static void describe(engine::data::Describe<OneLevelupPage> &d);

private:
    engine::Ref<engine::GameObject> closeBg_, focusArea_;
};

} // namespace AppLogic::UI
