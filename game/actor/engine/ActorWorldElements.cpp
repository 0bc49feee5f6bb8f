/*
 * Fills, animates and times out the elements shown over an actor. Init stores the content and
 * places the element, the open and close hooks replay the kept tweens, and update refreshes the
 * offset, runs the base update and asks the UI manager to close the element once its time or its
 * actor is gone. _isClose, set as closing begins and cleared by OnOpenBefore, keeps update idle in
 * between, so a closing element is not closed again.
 */
#include "game/actor/engine/ActorWorldElements.h"
#include "game/messages/ActorTextBubble.h"

#include "cfg/Tables.h"
#include "cfg/TbGlobalAnimConfig.h"
#include "cfg/rows/ActorEmojiInfo.h"
#include "engine/anim/scene/UiShortcuts.h"
#include "engine/core/Time.h"
#include "game/actor/engine/ActorManager.h"
#include "engine/data/Describe.h"
#include "engine/data/TypeRegistry.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "game/config/TableManager.h"
#include "game/framework/audio/AudioClipName.h"
#include "game/framework/audio/AudioManager.h"
#include "game/ui/framework/UIManager.h"

#include <algorithm>

namespace AppLogic {

using Nerith::LightWeightUI::UIManager;

namespace actorworldel {
void CloseSelf(Nerith::LightWeightUI::WorldUIElement *e) {
    // Without a UI manager the request is dropped and _isClose stays false, so the element's next
    // update asks again.
    if (UIManager *ui = UIManager::Instance())
        ui->CloseWorldUI(e, true);
}

// The actors' interaction time of the last frame; the frame time while no actor manager runs.
float InteractionDelta() {
    if (auto *m = ActorManager::Instance)
        return m->InteractionTimeDelta;
    return engine::time().deltaTime;
}

engine::Tween keptActorTween(engine::Tween t) {
    // A tween that killed itself on completion could not be restarted by the next opening; the
    // pause keeps it from playing when it is built.
    t.autoKill(false);
    t.pause();
    return t;
}

engine::CanvasGroup *actorGroupOf(engine::GameObject &o) {
    // Looks for a group before adding one, so repeated calls for the same object share one alpha.
    auto *g = o.getComponent<engine::CanvasGroup>();
    return g ? g : o.addComponent<engine::CanvasGroup>();
}
} // namespace actorworldel
using namespace actorworldel;

// --- Emoji.

void ActorEmoji::Init(ActorHandle actor, const cfg::Hearthold::ActorEmojiInfo &emojiInfo,
                      std::optional<float> showTime) {
    // The two parts are joined as they stand: a prefix "a/" and an image path "b" give "a/b", and
    // no separator is added.
    _iconPath = std::string(cfg::TableManager::Tables().TbGlobalAnimConfig().Data().BubbleIconPathPrefix) +
                std::string(emojiInfo.ImagePath);
    SetBubbleIcon(EmojiImage.get(), _iconPath);
    _actor = actor;
    // Only the row's address is kept, so the row must outlive the emoji's use of it.
    _info = &emojiInfo;
    _showTime = showTime;
    // A pooled instance may have been covered when last used, which left its root alpha at 0; both
    // are reset here.
    _covered = false;
    if (auto *g = RootCanvasGroup.get())
        g->alpha = 1;
    // Copied before UpdatePosition, so the first placement already has this element's own offset.
    offset = Offset;
    UpdatePosition();
    BuildTweens();
}

// Built once per pooled instance, paused; every opening replays them.
void ActorEmoji::BuildTweens() {
    engine::Transform *c = child.get();
    // The three tweens are built together, so an active tween_rotate stands for all of them.
    if (!c || tween_rotate.isActive())
        return;
    // Rocks 0-20 degrees back and forth, pops to 0.6, fades out.
    tween_rotate = engine::tw::localRotate(*c, {0, 0, 20}, 1.f).loops(-1, engine::LoopType::Yoyo);
    if (!customCurve.empty())
        tween_rotate.ease(customCurve);
    else
        tween_rotate.ease(engine::Ease::InOutSine);
    tween_rotate = keptActorTween(tween_rotate);
    tween_open = keptActorTween(engine::tw::scale(*c, 0.6f, 0.4f).ease(engine::Ease::OutBounce));
    // This fades the bubble's own group, not RootCanvasGroup, so closing and covering do not
    // overwrite each other's alpha.
    tween_close = keptActorTween(engine::tw::fade(*actorGroupOf(c->gameObject()), 0.f, 0.2f).ease(engine::Ease::Linear));
}

void ActorEmoji::OnCreate() {
    WorldUIElement::OnCreate();
    BuildTweens();
}

void ActorEmoji::OnOpenBefore() {
    // A close fade still running from the last use would pull the bubble's alpha back to 0 during
    // the new opening.
    tween_close.pause();
    _isClose = false;
}

void ActorEmoji::OnOpenAfter() {
    // Builds only what is not there yet, for instance when child was still unset in OnCreate and
    // Init.
    BuildTweens();
    engine::Transform *c = child.get();
    if (!c)
        return;
    // The last showing left the bubble faded out, turned and scaled to 0.6. Alpha, rotation and
    // scale are put back by hand, the scale to 0 so that the bubble pops up from nothing.
    actorGroupOf(c->gameObject())->alpha = 1;
    c->setLocalRotation(engine::quat(1, 0, 0, 0));
    tween_rotate.restart();
    c->setLocalScale({0, 0, 0});
    tween_open.restart();
}

void ActorEmoji::OnCloseBefore() {
    tween_rotate.pause();
    tween_close.restart();
    _isClose = true;
}

void ActorEmoji::OnCovered() {
    // Covering hides the emoji by alpha alone: update does not look at _covered, so the show time
    // runs on and the emoji can close while hidden.
    _covered = true;
    if (auto *g = RootCanvasGroup.get())
        g->alpha = 0;
}

void ActorEmoji::OnCoveredEnd() {
    _covered = false;
    if (auto *g = RootCanvasGroup.get())
        g->alpha = 1;
}

void ActorEmoji::update() {
    if (_isClose)
        return;
    offset = Offset;
    WorldUIElement::update();
    // Comes before the countdown, so an actor that is gone gets no OnEmojiClose call.
    if (!_actor.IsValid()) {
        CloseSelf(this);
        return;
    }
    // With no show time the emoji has no countdown here. With 0.5 left and steps of 0.2 it goes to
    // 0.3, 0.1 and -0.1, and closes on the third frame.
    if (_showTime) {
        *_showTime -= InteractionDelta();
        if (*_showTime <= 0) {
            // Copied first, so the call after closing does not depend on what the close does to
            // _actor.
            const ActorHandle actor = _actor;
            CloseSelf(this);
            actor.OnEmojiClose(this);
        }
    }
}

// --- Progress bar.

void ActorProgressBar::OnCreate() {
    WorldUIElement::OnCreate();
    // A second listener would run OnAccelerateClick twice for one tap, so the flag lets the button
    // be wired once per instance.
    if (engine::Button *b = AccelerateButton.get(); b && !_clickWired) {
        _clickWired = true;
        b->onClick.addListener([this] { OnAccelerateClick(); });
    }
}

float ActorProgressBar::Progress() const {
    const engine::Image *bar = ProgressBar.get();
    // The image's fill is the value reported when there is one, even if something other than
    // SetProgress changed it.
    return bar ? bar->fillAmount() : _progress;
}

void ActorProgressBar::SetProgress(float progress) {
    _progress = progress;
    // Both bars get the value, whichever of the two objects Init has made active.
    if (auto *bar = ProgressBar.get())
        bar->setFillAmount(progress);
    if (auto *bar = NotInteractionProgressBar.get())
        bar->setFillAmount(progress);
}

void ActorProgressBar::Init(ActorHandle actor, bool canAccelerate) {
    if (auto *g = RootCanvasGroup.get()) {
        // A bar that cannot be accelerated takes no input and lets taps through to what lies
        // behind it.
        g->interactable = canAccelerate;
        g->blocksRaycasts = canAccelerate;
    }
    _actor = actor;
    _canAccelerate = canAccelerate;
    offset = Offset;
    UpdatePosition();
    if (auto *o = ObjCanInteraction.get())
        o->setActive(canAccelerate);
    if (auto *o = ObjNotCanInteraction.get())
        o->setActive(!canAccelerate);
}

void ActorProgressBar::OnAccelerateClick() {
    // The method is public, so it checks for itself and does not rely on the canvas group to hold
    // taps back.
    if (!_canAccelerate)
        return;
    Nerith::Framework::Audio::AudioManager::PlaySound(Nerith::Framework::Audio::AudioClipName::sfx_ui_progress_bar_click);
    _actor.AccelerateInteraction();
}

void ActorProgressBar::update() {
    if (_isClose)
        return;
    offset = Offset;
    WorldUIElement::update();
    if (!_actor.IsValid())
        CloseSelf(this);
}

// --- Impression number.

void AddImpressEffect::Init(int impress, float showTime) {
    _impress = impress;
    if (auto *t = Text.get())
        t->setText(std::to_string(impress));
    offset = Offset;
    _showTime = showTime;
    UpdatePosition();
}

// The number's own rect rises: the element's rect is placed over its actor every frame.
engine::RectTransform *AddImpressEffect::RisingRect() {
    // Without a Text the element's own transform is used; the result is null if that is not a
    // RectTransform, and callers must check.
    engine::Transform *t = Text.get() ? &Text->transform() : &transform();
    return dynamic_cast<engine::RectTransform *>(t);
}

void AddImpressEffect::BuildAnimations() {
    auto *rect = RisingRect();
    // Set before the early return, because the open and close hooks need the group even when no
    // animation is built.
    _group = engine::Ref<engine::CanvasGroup>(actorGroupOf(gameObject()));
    if (!rect || open_anim.isActive())
        return;
    // The rise is to the height the number stands at when built (0 on every opening) plus Rise.
    open_anim = engine::tw::sequence();
    open_anim.append(engine::tw::fade(*_group, 1.f, 0.2f).ease(engine::Ease::OutQuint));
    // join starts the rise together with the fade, so both take the same 0.2 seconds: from y = 0
    // up to y = 100.
    open_anim.join(engine::tw::anchorPosY(*rect, rect->anchoredPosition.y + Rise, 0.2f).ease(engine::Ease::InSine));
    open_anim.autoKill(false);
    open_anim.pause();
    close_anim = engine::tw::sequence();
    close_anim.append(engine::tw::fade(*_group, 0.f, 0.5f).ease(engine::Ease::InSine));
    close_anim.autoKill(false);
    close_anim.pause();
}

void AddImpressEffect::OnOpenAfter() {
    auto *rect = RisingRect();
    // Must come before BuildAnimations, which reads y to fix the target: a leftover y of 40 at the
    // first build would make every replay rise to 140.
    if (rect)
        rect->anchoredPosition = {0, 0};
    BuildAnimations();
    if (auto *g = _group.get())
        g->alpha = 0;
    open_anim.restart();
}

float AddImpressEffect::RiseHeight() {
    auto *rect = RisingRect();
    return rect ? rect->anchoredPosition.y : 0;
}

void AddImpressEffect::OnCloseBefore() {
    // The number may close before its opening fade is done; the closing fade starts from full
    // alpha all the same.
    if (auto *g = _group.get())
        g->alpha = 1;
    close_anim.restart();
    _isClose = true;
}

void AddImpressEffect::update() {
    if (_isClose)
        return;
    offset = Offset;
    WorldUIElement::update();
    // Unlike the emoji, the number holds no actor handle and ends by time alone. A show time of 0
    // or less closes it in its first update.
    _showTime -= InteractionDelta();
    if (_showTime <= 0)
        CloseSelf(this);
}

void ActorEmoji::describe(engine::data::Describe<ActorEmoji> &d) {
    d.base<Nerith::LightWeightUI::WorldUIElement>()
        .field("RootCanvasGroup", &ActorEmoji::RootCanvasGroup)
        .field("EmojiImage", &ActorEmoji::EmojiImage)
        .field("Offset", &ActorEmoji::Offset)
        .field("child", &ActorEmoji::child);
}
void ActorProgressBar::describe(engine::data::Describe<ActorProgressBar> &d) {
    d.base<Nerith::LightWeightUI::WorldUIElement>()
        .field("RootCanvasGroup", &ActorProgressBar::RootCanvasGroup)
        .field("ObjCanInteraction", &ActorProgressBar::ObjCanInteraction)
        .field("ObjNotCanInteraction", &ActorProgressBar::ObjNotCanInteraction)
        .field("AccelerateButton", &ActorProgressBar::AccelerateButton)
        .field("ProgressBar", &ActorProgressBar::ProgressBar)
        .field("NotInteractionProgressBar", &ActorProgressBar::NotInteractionProgressBar)
        .field("Offset", &ActorProgressBar::Offset);
}
void AddImpressEffect::describe(engine::data::Describe<AddImpressEffect> &d) {
    d.base<Nerith::LightWeightUI::WorldUIElement>()
        .field("Text", &AddImpressEffect::Text)
        .field("Offset", &AddImpressEffect::Offset);
}

void RegisterActorWorldElementTypes() {
    auto &r = engine::data::TypeRegistry::instance();
    // The three types are added together, so finding the first means all are there and a repeated
    // call adds nothing.
    if (r.find("ActorEmoji"))
        return;
    r.add<ActorEmoji>("ActorEmoji");
    r.add<ActorProgressBar>("ActorProgressBar");
    r.add<AddImpressEffect>("AddImpressEffect");
}

} // namespace AppLogic
