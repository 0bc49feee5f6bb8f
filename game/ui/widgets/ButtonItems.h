/*
 * The fields named in describe are the configurable part, and the setters or pointer events drive
 * the rest at run time. Both item classes follow one pattern: awake completes missing references,
 * then the setter applies a state and records it in _isInit and _isActive. HoldButton needs both
 * pointer handlers, since the press starts the repeat in update and the release ends it.
 */
#pragma once
// Button helpers: ActiveButtonItem and ActiveImageItem switch between an active and a greyed look;
// HoldButton repeats its action every frame while it is held past timeLongPress.
#include "engine/data/Describe.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

#include <vector>

namespace NxGame::UI {

class ActiveButtonItem : public engine::Behaviour {
public:
    engine::Ref<engine::Button> btn;
    engine::Ref<engine::Image> image;
    std::vector<engine::Ref<engine::Text>> colorTexts;
    engine::Ref<engine::Sprite> spriteLight;
    engine::Ref<engine::Sprite> spriteDark;
    engine::Color colorTextEnable{1, 1, 1, 1};
    engine::Color colorTextDisable{0.9137255f, 0.9490196f, 0.9882353f, 1};
    // Lets the first SetButtonActive call through. Without it a first call with false would match
    // the default of _isActive and the button would never get its greyed look.
    bool _isInit = false;
    bool _isActive = false;

    void SetButtonActive(bool isActive);
    void awake() override;

    static void describe(engine::data::Describe<ActiveButtonItem>& d) {
        d.base<engine::Behaviour>().field("btn", &ActiveButtonItem::btn).field("image", &ActiveButtonItem::image)
            .field("colorTexts", &ActiveButtonItem::colorTexts).field("spriteLight", &ActiveButtonItem::spriteLight)
            .field("spriteDark", &ActiveButtonItem::spriteDark).field("colorTextEnable", &ActiveButtonItem::colorTextEnable)
            .field("colorTextDisable", &ActiveButtonItem::colorTextDisable);
    }
};

class ActiveImageItem : public engine::Behaviour {
public:
    engine::Ref<engine::Image> image;
    engine::Ref<engine::Sprite> spriteLight;
    engine::Ref<engine::Sprite> spriteDark;
    bool _isInit = false;
    bool _isActive = false;

    void SetImageActive(bool isActive);
    void awake() override;

    static void describe(engine::data::Describe<ActiveImageItem>& d) {
        d.base<engine::Behaviour>().field("image", &ActiveImageItem::image)
            .field("spriteLight", &ActiveImageItem::spriteLight).field("spriteDark", &ActiveImageItem::spriteDark);
    }
};

class HoldButton : public engine::Behaviour, public engine::PointerDownHandler, public engine::PointerUpHandler {
public:
    // Seconds of holding before the repeat starts. At 0.5, a press at 10.0 s invokes the event at
    // once, then every frame after 10.5 s until the release.
    float timeLongPress = 0.5f;
    bool isPointerDown = false;
    float timePointerDown = 0;   // game time of the press
    engine::EventList<> MethodCallBack;

    void onPointerDown(engine::PointerEventData&) override;
    void onPointerUp(engine::PointerEventData&) override { isPointerDown = false; }
    void update() override;

    static void describe(engine::data::Describe<HoldButton>& d) {
        d.base<engine::Behaviour>().field("timeLongPress", &HoldButton::timeLongPress)
            .field("MethodCallBack", &HoldButton::MethodCallBack);
    }
};

} // namespace NxGame::UI
