#pragma once
// The speech bubbles: ActorTextBubble over an actor (timed by the bubble manager) and TextBubble over any
// object (a tutorial's, timing itself). Both draw a bubble row's entry by weight, bounce open and fade out.
#include "engine/anim/Tween.h"
#include "game/messages/ActorHandle.h"
#include "game/ui/framework/WorldUIElement.h"

#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace cfg::Hearthold {
class ActorTextBubbleInfo;
class ActorTextRandomWeight;
} // namespace cfg::Hearthold
namespace engine {
class CanvasGroup;
class Image;
class RectTransform;
class Text;
} // namespace engine

namespace AppLogic {

// Each entry by exactly its weight: r in [0, total) picks the first entry whose running weight exceeds r.
// None (logged) for an empty list or a total of 0. random(n) answers in [0, n).
const cfg::Hearthold::ActorTextRandomWeight *
GetTextInfo(std::span<const std::shared_ptr<cfg::Hearthold::ActorTextRandomWeight>> list,
            const std::function<int(int)> &random = {});
// The icon's address of an entry: the bubble icon prefix and its image row's path.
std::string BubbleIconPath(const std::string &imagePath);
// Shows the sprite at the address on the image (none while no asset manifest is installed).
void SetBubbleIcon(engine::Image *image, const std::string &address);

class ActorTextBubble : public Nerith::LightWeightUI::WorldUIElement {
public:
    engine::Ref<engine::CanvasGroup> RootCanvasGroup;
    engine::Ref<engine::Image> EmojiImage;
    engine::Ref<engine::Text> Text;
    engine::Ref<engine::RectTransform> OffsetRect; // scaled and faded
    engine::vec3 Offset{0};

    ActorHandle Handle;
    const cfg::Hearthold::ActorTextBubbleInfo *Info = nullptr;
    std::string ShownText, EmojiPath; // what it shows
    float Scale = 1;
    bool Closing = false;

    void OnCreate() override;
    void Init(ActorHandle handle, const cfg::Hearthold::ActorTextBubbleInfo &info, float scale);
    void Init(ActorHandle handle, const std::string &text, const std::string &emojiPath, float scale);
    void StartCloseAnimation();
    bool IsOpenPending() const { return _tween_delay.isActive(); }
    float BubbleScale() const;
    float BubbleAlpha() const;

    static void describe(engine::data::Describe<ActorTextBubble> &d);

private:
    void Show(const std::string &text, const std::string &iconPath, ActorHandle handle, float scale);
    void PlayOpenAnimation();
    engine::Tween _tween_open, _tween_close, _tween_delay;
    engine::vec3 _offsetScale{1};
    float _showScale = 1;
};

class TextBubble : public Nerith::LightWeightUI::WorldUIElement {
public:
    engine::Ref<engine::CanvasGroup> RootCanvasGroup;
    engine::Ref<engine::Image> EmojiImage;
    engine::Ref<engine::Text> Text;
    engine::vec3 Offset{0};

    std::string ShownText, EmojiPath;
    void OnCreate() override;
    void Init(engine::Transform *target, const cfg::Hearthold::ActorTextBubbleInfo &info, float showTime);
    void OnOpenBefore() override;
    void OnCloseBefore() override;
    void update() override;
    bool IsClose() const { return _isClose; }
    float ShowTime() const { return _showTime; }
    static void describe(engine::data::Describe<TextBubble> &d);

private:
    engine::Ref<engine::Transform> _target;
    engine::Ref<engine::CanvasGroup> _group;
    engine::Tween open_anim, close_anim;
    float _showTime = 0;
    bool _isClose = false;
};

void RegisterActorTextBubbleType();

} // namespace AppLogic
