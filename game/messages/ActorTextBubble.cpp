/*
 * Draws a weighted text and icon for speech bubbles and plays their bounce-in and fade-out. Both
 * bubble kinds build their tweens once in OnCreate, so that must run before Init or any open or
 * close call replays them. An actor's bubble goes through Init, Show and then PlayOpenAnimation,
 * at once or after the row's delay, and fades when StartCloseAnimation is called. The other kind
 * is filled by Init, opened and closed through the OnOpenBefore and OnCloseBefore hooks, and
 * counts down its own time in update. The bubble types are also registered here by name.
 */
#include "game/messages/ActorTextBubble.h"

#include "cfg/Tables.h"
#include "cfg/TbActorTextBubbleImage.h"
#include "cfg/TbGlobalAnimConfig.h"
#include "cfg/rows/ActorTextBubbleImageInfo.h"
#include "cfg/rows/ActorTextBubbleInfo.h"
#include "cfg/rows/ActorTextRandomWeight.h"
#include "engine/anim/scene/UiShortcuts.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/data/Describe.h"
#include "engine/data/TypeRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "game/config/TableManager.h"
#include "game/framework/assets/GameAssetHelper.h"
#include "game/framework/localization/UiUtilityText.h"
#include "game/ui/framework/UIManager.h"

namespace AppLogic {

namespace textbubble {
// One generator shared by all bubbles, built at the first draw that brings no random function of
// its own.
engine::Rng &bubbleRng() {
    static engine::Rng r;
    return r;
}

// A kept tween: built once per instance, paused, replayed by every opening.
engine::Tween keptTween(engine::Tween t) {
    // A finished tween would otherwise be discarded, and restart would have nothing left to
    // replay.
    t.autoKill(false);
    t.pause();
    return t;
}

// Adds a CanvasGroup where the object has none, so the fade has an alpha to drive. Null only for a
// null transform or when none can be added.
engine::CanvasGroup *bubbleGroupOf(engine::Transform *t) {
    if (!t)
        return nullptr;
    auto *g = t->gameObject().getComponent<engine::CanvasGroup>();
    return g ? g : t->gameObject().addComponent<engine::CanvasGroup>();
}

struct Choice {
    std::string text, icon;
    bool found = false;
};

// An entry whose image reference is resolved uses that row's path; otherwise its raw Image value
// is taken as the path. With no entry drawn, found stays false and both strings stay empty.
Choice chooseEntry(const cfg::Hearthold::ActorTextBubbleInfo &info) {
    Choice c;
    if (const auto *entry = GetTextInfo(info.TextList)) {
        c.found = true;
        c.text = Nerith::Framework::UiUtility::GetText(std::string(entry->Idt));
        c.icon = BubbleIconPath(entry->Image_Ref ? std::string(entry->Image_Ref->ImagePath) : std::string(entry->Image));
    }
    return c;
}
} // namespace textbubble
using namespace textbubble;

const cfg::Hearthold::ActorTextRandomWeight *
GetTextInfo(std::span<const std::shared_ptr<cfg::Hearthold::ActorTextRandomWeight>> list,
            const std::function<int(int)> &random) {
    // Null entries and weights of zero or less are left out here and again in the draw below; the
    // two loops must skip the same entries or the odds shift.
    int total = 0;
    for (const auto &e : list)
        if (e && e->Weight > 0)
            total += e->Weight;
    if (total <= 0) {
        engine::logError("Bubble text: a list without weight to draw from");
        return nullptr;
    }
    // With weights 2, 0, 3 the total is 5: a draw of 0 or 1 gives the first entry, 2 to 4 the
    // third, and the second never comes up.
    const int r = random ? random(total) : bubbleRng().range(0, total);
    int running = 0;
    for (const auto &e : list) {
        if (!e || e->Weight <= 0)
            continue;
        running += e->Weight;
        if (running > r)
            return e.get();
    }
    // Reached only when the passed random function answers with the total or more.
    return nullptr;
}

// Plain concatenation: no separator is added, so the prefix has to bring its own.
std::string BubbleIconPath(const std::string &imagePath) {
    return std::string(cfg::TableManager::Tables().TbGlobalAnimConfig().Data().BubbleIconPathPrefix) + imagePath;
}

void SetBubbleIcon(engine::Image *image, const std::string &address) {
    if (image && Nerith::Framework::GameAssetHelper::IsInit())
        image->sprite = Nerith::Framework::GameAssetHelper::FindAsset<engine::Sprite>(address).get();
}

// --- Over an actor.

void ActorTextBubble::OnCreate() {
    WorldUIElement::OnCreate();
    // The template's own scale, taken before Show changes it. Show multiplies from this value, so
    // repeated calls do not compound: a template scale of 0.5 shown at 2 gives 1 each time.
    _offsetScale = transform().localScale();
    engine::RectTransform *rect = OffsetRect.get();
    if (!rect)
        return;
    // The bounce drives the inner rect, leaving the root's scale to Show.
    _tween_open = keptTween(engine::tw::scale(*rect, 1.f, 0.4f).ease(engine::Ease::OutBounce));
    if (auto *g = bubbleGroupOf(rect))
        _tween_close = keptTween(engine::tw::fade(*g, 0.f, 0.2f).ease(engine::Ease::Linear));
}

void ActorTextBubble::Show(const std::string &text, const std::string &iconPath, ActorHandle handle, float scale) {
    ShownText = text;
    EmojiPath = iconPath;
    if (auto *t = Text.get())
        t->setText(text);
    SetBubbleIcon(EmojiImage.get(), iconPath);
    Handle = handle;
    Closing = false;
    if (auto *g = RootCanvasGroup.get())
        g->alpha = 1;
    // The offset must be in place before UpdatePosition, or the bubble is first placed with the
    // old one.
    offset = Offset;
    Scale = _showScale = scale;
    transform().setLocalScale(_offsetScale * scale);
    originScale = _offsetScale * scale;
    UpdatePosition();
}

void ActorTextBubble::Init(ActorHandle handle, const cfg::Hearthold::ActorTextBubbleInfo &info, float scale) {
    Info = &info;
    const Choice c = chooseEntry(info);
    Show(c.text, c.icon, handle, scale);
    if (!c.found) {
        // Nothing to say: the bubble stays empty and unseen.
        if (auto *g = RootCanvasGroup.get())
            g->alpha = 0;
        return;
    }
    // An opening still pending from an earlier Init must not fire on top of this one.
    _tween_delay.kill();
    if (!info.ShowDelayTime) {
        PlayOpenAnimation();
        return;
    }
    // The delayed call holds a Ref and looks it up again when it fires, since the bubble may be
    // gone by then.
    engine::Ref<ActorTextBubble> self(this);
    _tween_delay = engine::tw::delayedCall(
        *info.ShowDelayTime,
        [self] {
            if (auto *s = self.get()) {
                s->PlayOpenAnimation();
                // Dropping the handle makes IsOpenPending false once the opening has started.
                s->_tween_delay = {};
            }
        },
        true);
    _tween_delay.target(engine::Ref<engine::Object>(this));
}

void ActorTextBubble::Init(ActorHandle handle, const std::string &text, const std::string &emojiPath, float scale) {
    Info = nullptr;
    _tween_delay.kill();
    // Demand bubbles hand over the image row's key rather than its path.
    const auto *row = cfg::TableManager::Tables().TbActorTextBubbleImage().GetOrDefault(emojiPath);
    // When no row has this key, emojiPath itself is used as the path behind the prefix.
    Show(text, BubbleIconPath(row ? std::string(row->ImagePath) : emojiPath), handle, scale);
    PlayOpenAnimation();
}

void ActorTextBubble::PlayOpenAnimation() {
    auto *rect = OffsetRect.get();
    if (!rect)
        return;
    // Starts from nothing so the bounce has the way up to 1 to cover; the alpha is put back
    // because the last fade left it at 0.
    rect->setLocalScale({0, 0, 0});
    if (auto *g = bubbleGroupOf(rect))
        g->alpha = 1;
    // A fade still running would pull the alpha down again during the opening.
    _tween_close.pause();
    _tween_open.restart();
}

// Only starts the fade and marks the bubble; it does not remove it. Killing the delay keeps a
// bubble closed while waiting from opening afterwards. Show clears Closing for the next use.
void ActorTextBubble::StartCloseAnimation() {
    Closing = true;
    _tween_delay.kill();
    _tween_delay = {};
    _tween_open.pause();
    _tween_close.restart();
}

// The animated scale of the inner rect, not the scale given to Init; 1 without a rect.
float ActorTextBubble::BubbleScale() const {
    auto *rect = OffsetRect.get();
    return rect ? rect->localScale().x : 1;
}

float ActorTextBubble::BubbleAlpha() const {
    auto *rect = OffsetRect.get();
    // Looks the group up without adding one, so reading the alpha changes nothing; without a group
    // it counts as 1.
    auto *g = rect ? rect->gameObject().getComponent<engine::CanvasGroup>() : nullptr;
    return g ? g->alpha : 1;
}

// --- Over any object.

void TextBubble::OnCreate() {
    WorldUIElement::OnCreate();
    _group = engine::Ref<engine::CanvasGroup>(bubbleGroupOf(&transform()));
    // Here the bubble's own transform is scaled, as there is no inner rect.
    open_anim = keptTween(engine::tw::scale(transform(), 1.f, 0.4f).ease(engine::Ease::OutBounce));
    if (auto *g = _group.get())
        close_anim = keptTween(engine::tw::fade(*g, 0.f, 0.2f).ease(engine::Ease::Linear));
}

void TextBubble::Init(engine::Transform *target, const cfg::Hearthold::ActorTextBubbleInfo &info, float showTime) {
    const Choice c = chooseEntry(info);
    ShownText = c.text;
    EmojiPath = c.icon;
    if (auto *t = Text.get())
        t->setText(c.text);
    SetBubbleIcon(EmojiImage.get(), c.icon);
    _target = engine::Ref<engine::Transform>(target);
    transFollowTarget = _target;
    _showTime = showTime;
    // A bubble without an entry is hidden but still follows its target and runs out its time.
    if (auto *g = RootCanvasGroup.get())
        g->alpha = c.found ? 1.f : 0.f;
    offset = Offset;
    UpdatePosition();
}

void TextBubble::OnOpenBefore() {
    transform().setLocalScale({0, 0, 0});
    if (auto *g = _group.get())
        g->alpha = 1;
    open_anim.restart();
    _isClose = false;
}

void TextBubble::OnCloseBefore() {
    // Closing may cut the bounce short, so full size and alpha are set before the fade starts.
    transform().setLocalScale({1, 1, 1});
    if (auto *g = _group.get())
        g->alpha = 1;
    open_anim.pause();
    close_anim.restart();
    _isClose = true;
}

void TextBubble::update() {
    // Once closing has begun the bubble neither follows nor counts, so it does not ask to be
    // closed again.
    if (_isClose)
        return;
    offset = Offset;
    WorldUIElement::update();
    // A show time of 2 with steps of 0.5 reaches 0 in the fourth update and closes there; a lost
    // target closes it earlier.
    _showTime -= engine::time().deltaTime;
    if (_showTime <= 0 || !_target.get())
        if (auto *ui = Nerith::LightWeightUI::UIManager::Instance())
            ui->CloseWorldUI(this, true);
}

void ActorTextBubble::describe(engine::data::Describe<ActorTextBubble> &d) {
    d.base<Nerith::LightWeightUI::WorldUIElement>()
        .field("RootCanvasGroup", &ActorTextBubble::RootCanvasGroup)
        .field("EmojiImage", &ActorTextBubble::EmojiImage)
        .field("Text", &ActorTextBubble::Text)
        .field("OffsetRect", &ActorTextBubble::OffsetRect)
        .field("Offset", &ActorTextBubble::Offset);
}

void TextBubble::describe(engine::data::Describe<TextBubble> &d) {
    d.base<Nerith::LightWeightUI::WorldUIElement>()
        .field("RootCanvasGroup", &TextBubble::RootCanvasGroup)
        .field("EmojiImage", &TextBubble::EmojiImage)
        .field("Text", &TextBubble::Text)
        .field("Offset", &TextBubble::Offset);
}

void RegisterActorTextBubbleType() {
    auto &r = engine::data::TypeRegistry::instance();
    // Registration runs during static initialization and again from the startup hook, so a name
    // already present is left alone.
    if (!r.find("ActorTextBubble"))
        r.add<ActorTextBubble>("ActorTextBubble");
    if (!r.find("TextBubble"))
        r.add<TextBubble>("TextBubble");
}

} // namespace AppLogic

// Every binary that links the messages keeps this file, so the bubble template finds its type.
extern "C" void hh_game_messages_bubble_register() { AppLogic::RegisterActorTextBubbleType(); }

namespace {
const bool s_types = (hh_game_messages_bubble_register(), true);
const engine::RuntimeInit s_registration(engine::StartupHook::SubsystemRegistration, "actor bubble types",
                                         &hh_game_messages_bubble_register);
} // namespace
