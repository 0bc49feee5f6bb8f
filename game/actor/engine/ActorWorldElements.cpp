#include "game/actor/engine/ActorWorldElements.h"

#include "cfg/Tables.h"
#include "cfg/TbGlobalAnimConfig.h"
#include "cfg/rows/ActorEmojiInfo.h"
#include "engine/core/Time.h"
#include "engine/data/Describe.h"
#include "engine/data/TypeRegistry.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "game/config/TableManager.h"
#include "game/ui/framework/UIManager.h"

#include <algorithm>

namespace AppLogic {

using Nerith::LightWeightUI::UIManager;

namespace {
void CloseSelf(Nerith::LightWeightUI::WorldUIElement *e) {
    if (UIManager *ui = UIManager::Instance())
        ui->CloseWorldUI(e, true);
}
} // namespace

// --- Emoji.

void ActorEmoji::Init(ActorHandle actor, const cfg::Hearthold::ActorEmojiInfo &emojiInfo,
                      std::optional<float> showTime) {
    _iconPath = std::string(cfg::TableManager::Tables().TbGlobalAnimConfig().Data().BubbleIconPathPrefix) +
                std::string(emojiInfo.ImagePath);
    _actor = actor;
    _info = &emojiInfo;
    _showTime = showTime;
    _covered = false;
    if (auto *g = RootCanvasGroup.get())
        g->alpha = 1;
    offset = Offset;
    UpdatePosition();
}

void ActorEmoji::OnCovered() {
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
    if (!_actor.IsValid()) {
        CloseSelf(this);
        return;
    }
    if (_showTime) {
        *_showTime -= engine::time().deltaTime;
        if (*_showTime <= 0) {
            const ActorHandle actor = _actor;
            CloseSelf(this);
            actor.OnEmojiClose(this);
        }
    }
}

// --- Progress bar.

void ActorProgressBar::OnCreate() {
    WorldUIElement::OnCreate();
    if (engine::Button *b = AccelerateButton.get(); b && !_clickWired) {
        _clickWired = true;
        b->onClick.addListener([this] { OnAccelerateClick(); });
    }
}

float ActorProgressBar::Progress() const {
    const engine::Image *bar = ProgressBar.get();
    return bar ? bar->fillAmount() : _progress;
}

void ActorProgressBar::SetProgress(float progress) {
    _progress = progress;
    if (auto *bar = ProgressBar.get())
        bar->setFillAmount(progress);
    if (auto *bar = NotInteractionProgressBar.get())
        bar->setFillAmount(progress);
}

void ActorProgressBar::Init(ActorHandle actor, bool canAccelerate) {
    if (auto *g = RootCanvasGroup.get()) {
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
    if (_canAccelerate)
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
        t->text = std::to_string(impress);
    offset = Offset;
    _showTime = showTime;
    UpdatePosition();
}

void AddImpressEffect::update() {
    if (_isClose)
        return;
    offset = Offset;
    WorldUIElement::update();
    _showTime -= engine::time().deltaTime;
    if (_showTime <= 0)
        CloseSelf(this);
}

void ActorEmoji::describe(engine::data::Describe<ActorEmoji> &d) {
    d.base<Nerith::LightWeightUI::WorldUIElement>()
        .field("RootCanvasGroup", &ActorEmoji::RootCanvasGroup)
        .field("EmojiImage", &ActorEmoji::EmojiImage)
        .field("Offset", &ActorEmoji::Offset);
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
    if (r.find("ActorEmoji"))
        return;
    r.add<ActorEmoji>("ActorEmoji");
    r.add<ActorProgressBar>("ActorProgressBar");
    r.add<AddImpressEffect>("AddImpressEffect");
}

} // namespace AppLogic
