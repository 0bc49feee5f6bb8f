#pragma once
// The world elements over an actor: the emoji bubble, the interaction progress bar and the rising
// impression number. Each follows the actor's scene object; the emoji and the number time themselves out on
// the interaction time, the bar and the emoji close when their actor goes. Their tweens are built once per
// pooled instance and replayed by every opening.
#include "engine/anim/Curve.h"
#include "engine/anim/Tween.h"
#include "game/messages/ActorHandle.h"
#include "game/ui/framework/WorldUIElement.h"

#include "engine/object/Object.h"

#include <optional>
#include <string>

namespace cfg::Hearthold {
class ActorEmojiInfo;
}
namespace engine {
class Button;
class CanvasGroup;
class GameObject;
class Image;
class RectTransform;
class Text;
class Transform;
} // namespace engine

namespace AppLogic {

class ActorEmoji : public Nerith::LightWeightUI::WorldUIElement {
public:
    engine::Ref<engine::CanvasGroup> RootCanvasGroup;
    engine::Ref<engine::Image> EmojiImage;
    engine::vec3 Offset{0};
    engine::Ref<engine::Transform> child; // the bubble graphics, with their own canvas group
    engine::Curve customCurve;

    ActorHandle Actor() const { return _actor; }
    const cfg::Hearthold::ActorEmojiInfo *Info() const { return _info; }
    std::optional<float> ShowTime() const { return _showTime; }
    const std::string &IconPath() const { return _iconPath; }
    bool IsClose() const { return _isClose; }
    bool IsCovered() const { return _covered; }

    void Init(ActorHandle actor, const cfg::Hearthold::ActorEmojiInfo &emojiInfo, std::optional<float> showTime);
    void OnCovered();
    void OnCoveredEnd();
    void OnCreate() override;
    void OnOpenBefore() override;
    void OnOpenAfter() override;
    void OnCloseBefore() override;
    void update() override;
    static void describe(engine::data::Describe<ActorEmoji> &d);

private:
    void BuildTweens();
    engine::Tween tween_rotate, tween_open, tween_close;
    ActorHandle _actor;
    const cfg::Hearthold::ActorEmojiInfo *_info = nullptr;
    std::optional<float> _showTime;
    std::string _iconPath;
    bool _isClose = false, _covered = false;
};

class ActorProgressBar : public Nerith::LightWeightUI::WorldUIElement {
public:
    engine::Ref<engine::CanvasGroup> RootCanvasGroup;
    engine::Ref<engine::GameObject> ObjCanInteraction, ObjNotCanInteraction;
    engine::Ref<engine::Button> AccelerateButton;
    engine::Ref<engine::Image> ProgressBar, NotInteractionProgressBar;
    engine::vec3 Offset{0};

    ActorHandle Actor() const { return _actor; }
    bool CanAccelerate() const { return _canAccelerate; }
    float Progress() const;
    void SetProgress(float progress);
    void Init(ActorHandle actor, bool canAccelerate);
    // The accelerate button's tap.
    void OnAccelerateClick();

    void OnCreate() override;
    void OnOpenBefore() override { _isClose = false; }
    void OnCloseBefore() override { _isClose = true; }
    void update() override;
    static void describe(engine::data::Describe<ActorProgressBar> &d);

private:
    ActorHandle _actor;
    bool _canAccelerate = false, _isClose = false, _clickWired = false;
    float _progress = 0; // kept when the template has no bar image
};

class AddImpressEffect : public Nerith::LightWeightUI::WorldUIElement {
public:
    static constexpr float Rise = 100;
    engine::Ref<engine::Text> Text;
    engine::vec3 Offset{0};

    int Impress() const { return _impress; }
    float ShowTime() const { return _showTime; }
    void Init(int impress, float showTime);
    void OnOpenBefore() override { _isClose = false; }
    void OnOpenAfter() override;
    void OnCloseBefore() override;
    void update() override;
    float RiseHeight();
    static void describe(engine::data::Describe<AddImpressEffect> &d);

private:
    void BuildAnimations();
    engine::RectTransform *RisingRect();
    engine::Ref<engine::CanvasGroup> _group;
    engine::Sequence open_anim, close_anim;
    int _impress = 0;
    float _showTime = 0;
    bool _isClose = false;
};

void RegisterActorWorldElementTypes();

} // namespace AppLogic
