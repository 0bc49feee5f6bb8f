#pragma once
// The operate page's small display parts: a property row (icon and value, optionally the change the next
// level brings), the zone's fame with its fill bar, the clerk room's two contract values, and the level
// switch page that only holds the back key.
#include "engine/scene/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "game/ui/framework/UIPage.h"

namespace AppLogic {

struct EntireZonePropertyDisplayData;
struct SelfPropertyDisplayData;

class SimObjectPropertyCell : public engine::Behaviour {
public:
    static constexpr engine::Color DiffRed{202 / 255.f, 18 / 255.f, 5 / 255.f, 1};
    static constexpr engine::Color DiffGreen{10 / 255.f, 164 / 255.f, 24 / 255.f, 1};
    static constexpr float PopUp = 0.15f, PopHold = 0.15f, PopDown = 0.35f, PopScale = 1.3f;

    engine::Ref<engine::GameObject> rectTransform;
    engine::Ref<engine::Image> ImgPropertyIcon;
    engine::Ref<engine::Text> TextPropertyValue, TextNextLvDiffValue; // the difference may be absent

    void SetData(const EntireZonePropertyDisplayData &data);
    void SetData(const SelfPropertyDisplayData &data);
    // Icon and value pop to 1.3 and settle back to 1 (0.65 s).
    void PlayUpgradeAnim();
    bool UpgradeAnimRunning() const { return _animTime >= 0; }
    void update() override;

    static void describe(engine::data::Describe<SimObjectPropertyCell> &d);

private:
    void setScale(float s);
    void rebuild();
    float _animTime = -1;
};

class FramePropertyCell : public engine::Behaviour {
public:
    engine::Ref<engine::Text> TextPropertyValue;
    engine::Ref<engine::Image> process;
    void SetData(const EntireZonePropertyDisplayData &data);
    static void describe(engine::data::Describe<FramePropertyCell> &d);
};

class ClerkRoomPanel : public engine::Behaviour {
public:
    engine::Ref<engine::Text> contractCapacityText, contractGainSpeedText;
    void SetData(const EntireZonePropertyDisplayData &contractCapacity,
                 const EntireZonePropertyDisplayData &contractGainSpeed);
    static void describe(engine::data::Describe<ClerkRoomPanel> &d);
};

class SimLevelSwitchPage : public Nerith::LightWeightUI::UIPage {
public:
    SimLevelSwitchPage() { LayerName = "Normal"; }
    bool OnMobileNativeBackEvent() override { return false; }
    static void describe(engine::data::Describe<SimLevelSwitchPage> &d) { d.base<Nerith::LightWeightUI::UIPage>(); }
};

} // namespace AppLogic
