/*
 * Shows the chat on two pages: a recycled list of unlocked NPCs, and the conversation with one of
 * them as a column of pooled bubbles. Tapping a list cell opens the conversation and hands it the
 * NPC model, from which the page rebuilds the history before telling the chat manager whom to
 * play. From then on the manager's events add or redraw bubbles, while taps that advance the chat
 * go to the manager instead of changing progress here. New rows schedule a size pass for a later
 * frame, which stretches the content and scrolls to its end. Cells and pages hold raw pointers to
 * models they do not own.
 */
#include "game/phone/pages/PhoneChatPages.h"

#include "game/framework/anim/SimpleAnimation.h"
#include "game/framework/audio/AudioManager.h"
#include "game/framework/events/EventBus.h"
#include "game/framework/format/FormatUtility.h"
#include "game/framework/localization/UiUtilityText.h"
#include "game/phone/PhoneChatEvents.h"
#include "game/phone/PhoneChatKinds.h"
#include "game/phone/PhoneChatManager.h"
#include "game/phone/pages/PhonePageServices.h"
#include "game/ui/phone/PhoneUI.h"
#include "game/ui/widgets/WidgetLookup.h"

#include "cfg/rows/CommonRewardInfo.h"
#include "cfg/rows/GameCurrencyNum.h"
#include "cfg/rows/GameItemDynamicCash.h"
#include "cfg/rows/PhoneChatDialogueData.h"
#include "cfg/rows/PhoneChatNPCData.h"
#include "cfg/rows/PhoneChatOptionData.h"

#include "engine/anim/scene/Shortcuts.h"
#include "engine/anim/scene/UiShortcuts.h"
#include "engine/core/Engine.h"
#include "engine/data/Describe.h"
#include "engine/data/TypeRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiEffects.h"

namespace AppLogic {

namespace hh = cfg::Hearthold;
using namespace AppLogic::PhoneChat;
using Nerith::Framework::EventBus;
using Nerith::Framework::Audio::AudioClipName;
using Nerith::Framework::UiUtility::GetText;
using Nerith::LightWeightUI::UIPage;
using Nerith::LightWeightUI::UIPageId;

namespace {

void play(AudioClipName clip) { Nerith::Framework::Audio::AudioManager::PlaySound(clip, std::nullopt, false, true); }

PhonePageServices &services() { return PhonePageServices::Get(); }

// Searches depth first: a child's whole subtree comes before its next sibling. If a name occurs
// twice, the first in that order wins, even when the other lies higher up. The root itself is not
// compared.
engine::Transform *findNamed(engine::Transform &root, const std::string &name) {
    for (auto *child : root.children()) {
        if (child->gameObject().name == name)
            return child;
        if (auto *deeper = findNamed(*child, name))
            return deeper;
    }
    return nullptr;
}

// An optional widget of a cell, by name anywhere below it.
template <class T> void grab(engine::Component &owner, engine::Ref<T> &into, const char *name) {
    auto *t = findNamed(owner.transform(), name);
    if (!t) {
        // A missing widget is normal, since one cell class serves several templates. The reference
        // becomes null, which the small setters below accept.
        into = nullptr;
        return;
    }
    // A GameObject is not a component, so it is taken directly; everything else goes through
    // getComponent, which needs the component on the named object itself.
    if constexpr (std::is_same_v<T, engine::GameObject>)
        into = &t->gameObject();
    else
        into = t->gameObject().getComponent<T>();
}

void setText(engine::Text *t, const std::string &s) {
    if (t)
        t->setText(s);
}
void setActive(engine::GameObject *g, bool on) {
    if (g)
        g->setActive(on);
}
void setSprite(engine::Image *image, engine::Sprite *sprite) {
    if (image)
        image->sprite = sprite;
}
// An empty path gives null, and setSprite then clears the image, so a reused cell does not keep
// its former picture.
engine::Sprite *chatSprite(const std::string &path) {
    return path.empty() ? nullptr : services().Sprite(std::string(PhoneChatManager::PathBase) + path);
}
void bind(engine::Button *b, const void *owner, const char *key, std::function<void()> fn) {
    if (b)
        b->onClick.addListener({engine::DelegateKey{owner, key}, std::move(fn)});
}

// The player option counts although templateName gives it no bubble: it takes the player's branch
// when it completes, and TakeCell then returns null for it.
bool isPlayerKind(const hh::PhoneChatContentBase *c) {
    return Is<hh::PhoneChatContent_PlayerOption>(c) || Is<hh::PhoneChatContent_PlayerText>(c) ||
           Is<hh::PhoneChatContent_PlayerEmoji>(c);
}

// The names must match objects below the page's "Templates" widget, where TakeCell looks them up.
// Null means the content gets no bubble.
const char *templateName(const hh::PhoneChatContentBase &c) {
    if (Is<hh::PhoneChatContent_Text>(&c))
        return "_textCell";
    if (Is<hh::PhoneChatContent_Emoji>(&c))
        return "_emojiCell";
    if (Is<hh::PhoneChatContent_Image>(&c))
        return "_imageCell";
    if (Is<hh::PhoneChatContent_SystemText>(&c))
        return "_systemTextCell";
    if (Is<hh::PhoneChatContent_PlayerText>(&c))
        return "_playerTextCell";
    if (Is<hh::PhoneChatContent_Task>(&c))
        return "_taskCell";
    if (Is<hh::PhoneChatContent_Reward>(&c))
        return "_rewardCell";
    if (Is<hh::PhoneChatContent_PlayerEmoji>(&c))
        return "_playerEmojiCell";
    return nullptr; // a reply option has no bubble
}

// The content is already past: its dialogue is over, it is no longer current, or it is done.
bool isPast(const PhoneChatDialogueModel &d, const hh::PhoneChatContentBase &c) {
    return d.IsDialogueOver() || !d.IsCurrentContent(c) || d.IsCurrnetProgressComplete();
}

} // namespace

// --- PhoneChatNpcCell.

void PhoneChatNpcCell::awake() {
    grab(*this, _npcImage, "_npcImage");
    grab(*this, _redPoint, "_redPoint");
    grab(*this, _readText, "_readText");
    grab(*this, _npcName, "_npcName");
    grab(*this, _dialogueText, "_dialogueText");
    grab(*this, _mainButton, "_mainButton");
    bind(_mainButton.get(), this, "PhoneChatNpcCell.main", [this] { OnClick(); });
}

void PhoneChatNpcCell::SetData(PhoneChatNpcModel *model) {
    _model = model;
    Refresh();
}

void PhoneChatNpcCell::Refresh() {
    if (!_model)
        return;
    setSprite(_npcImage.get(), services().Sprite(_model->IconPath()));
    setText(_npcName.get(), GetText(_model->Info->NameIdt));
    setText(_dialogueText.get(), _model->GetCurrentShowText());
    setActive(_redPoint.get(), _model->HasRedPoint);
    // The read label is the exact opposite of the red dot, so one of the two is always switched
    // on.
    setActive(_readText.get(), !_model->HasRedPoint);
}

void PhoneChatNpcCell::OnClick() {
    play(AudioClipName::sfx_ui_common_click);
    if (!_model)
        return;
    // The cast gives null both when no page came back and when it is of another type; in either
    // case no data is set.
    if (auto *page = dynamic_cast<PhoneChatDetailPage *>(services().OpenPage(UIPageId::PhoneChatDetailPage, true)))
        page->SetData(_model);
}

void PhoneChatNpcCell::describe(engine::data::Describe<PhoneChatNpcCell> &d) { d.base<engine::ScrollerCell>(); }

// --- PhoneChatPage.

engine::RecyclingScroller *PhoneChatPage::Scroller() { return FindWidget(*this, _scroller, "MainLayer/_scroller"); }

void PhoneChatPage::OnCreate() {
    UIPage::OnCreate();
    if (auto *frame = PhoneUIRef.get())
        frame->Init([this] { OnBtnClose(); }, UIPageId::PhoneChatPage);
    if (auto *s = Scroller())
        s->setSource(this);
    // The cell height is measured on the template. If the template or its rect is missing,
    // _cellsHeight keeps its initial value.
    if (auto *cell = FindWidget(*this, _cellTemplate, "MainLayer/_scroller/Templates/PhoneChatNpcCell"))
        if (auto *rt = cell->gameObject().rectTransform())
            _cellsHeight = rt->rect().height;
}

void PhoneChatPage::OnOpenBefore() {
    UIPage::OnOpenBefore();
    // Comes before RebuildList, because the cells it fills show the text of each NPC's current
    // dialogue.
    if (auto *chat = services().Chat())
        chat->TryRefreshAllNpcCurrentDialogue();
    RebuildList();
}

// Keeps raw pointers to the manager's models, so it must run again whenever that set or an unlock
// changes.
void PhoneChatPage::RebuildList() {
    _npcUnlockedModels.clear();
    if (auto *chat = services().Chat())
        for (auto &npc : chat->NpcModels)
            if (npc->IsUnlocked())
                _npcUnlockedModels.push_back(npc.get());
    // Reload only once the vector is complete, since cellView indexes it by row.
    if (auto *s = Scroller())
        s->reloadData();
}

// Supplies the cell for one row, or null without a template or for an index outside the list.
// Dequeued cells may have served another NPC, so SetData must overwrite them.
engine::ScrollerCell *PhoneChatPage::cellView(engine::RecyclingScroller &s, int dataIndex, int) {
    if (!_cellTemplate || dataIndex < 0 || dataIndex >= static_cast<int>(_npcUnlockedModels.size()))
        return nullptr;
    auto *cell = dynamic_cast<PhoneChatNpcCell *>(s.dequeueCell(_cellTemplate));
    if (cell)
        cell->SetData(_npcUnlockedModels[static_cast<std::size_t>(dataIndex)]);
    return cell;
}

void PhoneChatPage::OnBtnClose() {
    play(AudioClipName::sfx_ui_common_click);
    services().ClosePage(UIPageId::PhoneChatPage, true);
}

bool PhoneChatPage::OnMobileNativeBackEvent() {
    OnBtnClose();
    return false;
}

void PhoneChatPage::describe(engine::data::Describe<PhoneChatPage> &d) {
    d.base<UIPage>().field("PhoneUI", &PhoneChatPage::PhoneUIRef);
}

// --- PhoneChatDetailCell.

void PhoneChatDetailCell::awake() {
    // One class serves all eight bubble templates. Each instance finds just the widgets its
    // template has and leaves the rest null, so every later use has to allow for null.
    grab(*this, _npcImage, "_npcImage");
    grab(*this, _text1, "_text1");
    grab(*this, _text2, "_text2");
    grab(*this, _text3, "_text3");
    grab(*this, _image1, "_image1");
    grab(*this, _image2, "_image2");
    grab(*this, _mainBtn, "_mainBtn");
    grab(*this, _mainBtn2, "_mainBtn2");
    grab(*this, _rewardLayer, "_rewardLayer");
    grab(*this, _taskLayer, "_taskLayer");
    grab(*this, _rewardTitleText, "_rewardTitleText");
    grab(*this, _rewardTitleGreyText, "_rewardTitleGreyText");
    grab(*this, _imgSystemTaskBG, "_imgSystemTaskBG");
    grab(*this, _imgSystemRewardBG, "_imgSystemRewardBG");
    grab(*this, _objNPCHead, "_objNPCHead");
    grab(*this, _taskTextGroup, "_taskTextGroup");
    grab(*this, _taskTextGroupText1, "_taskTextGroupText1");
    grab(*this, _taskTextGroupText2, "_taskTextGroupText2");
    // The only lookup here whose widget name differs from the field: the group sits on "_content".
    grab(*this, _contentCanvasGroup, "_content");
    grab(*this, _subCanvasGroup, "_subCanvasGroup");
    if (auto *card = findNamed(transform(), "Card"))
        _uiEffect = card->gameObject().getComponent<engine::ToneEffect>();
    if (auto *bg = _imgSystemRewardBG.get())
        _systemRewardEffect = bg->getComponent<engine::ToneEffect>();
    _animation = gameObject().getComponent<Nerith::Framework::SimpleAnimation>();
    bind(_mainBtn.get(), this, "PhoneChatDetailCell.main", [this] { OnMainBtn(); });
    bind(_mainBtn2.get(), this, "PhoneChatDetailCell.main2", [this] { OnMainBtn2(); });
}

// Pooled cells are switched off, not destroyed. A fade left running would go on changing a cell
// that may soon show another message.
void PhoneChatDetailCell::onDisable() { _typing.kill(); }

// The index picks the line of a Text or PlayerText content; the other kinds ignore it. Animation
// matters only for Text, which can start with typing dots.
void PhoneChatDetailCell::SetData(PhoneChatNpcModel *npc, PhoneChatDialogueModel *dialogue,
                                  const hh::PhoneChatContentBase *content, int index, bool playAnimation) {
    NpcModel = npc;
    DialogueModel = dialogue;
    Content = content;
    _index = index;
    _isPlayAnimation = playAnimation;
    Refresh();
}

void PhoneChatDetailCell::Refresh() {
    // Stops the fade of the previous content first, or it would keep changing the alpha of the new
    // one.
    _typing.kill();
    if (!Content || !DialogueModel)
        return;
    // The player's own contents show the player's head, all others the NPC's icon, or nothing
    // without an NPC.
    if (auto *head = _npcImage.get())
        head->sprite = isPlayerKind(Content) ? services().PlayerHead()
                                             : (NpcModel ? services().Sprite(NpcModel->IconPath()) : nullptr);
    // An index outside the list gives an empty string instead of reading past the end: with three
    // lines, index 3 yields "".
    auto line = [this](const cfg::List<cfg::Text> &texts) {
        return _index >= 0 && _index < static_cast<int>(texts.size()) ? GetText(texts[static_cast<std::size_t>(_index)])
                                                                      : std::string();
    };
    if (const auto *t = As<hh::PhoneChatContent_Text>(Content)) {
        setText(_text1.get(), line(t->Texts));
        auto *content = _contentCanvasGroup.get();
        auto *dots = _subCanvasGroup.get();
        // Without animation the bubble jumps to its final look. Otherwise the text starts
        // invisible with the dots shown, waits 0.83 seconds, fades in over 0.1, and the dots
        // vanish at the end, about 0.93 seconds after the start.
        if (!_isPlayAnimation) {
            SkipAnimation();
        } else {
            if (content)
                content->alpha = 0;
            if (dots)
                dots->alpha = 1;
            if (_animation)
                _animation->Play("ShowPoint");
            if (content)
                _typing = engine::tw::fade(*content, 1, 0.1f)
                              .delay(0.83f)
                              .unscaled()
                              .onComplete([this] {
                                  if (auto *d = _subCanvasGroup.get())
                                      d->alpha = 0;
                              });
        }
    } else if (const auto *s = As<hh::PhoneChatContent_SystemText>(Content)) {
        setText(_text1.get(), s->Texts.empty() ? std::string() : GetText(s->Texts[0]));
    } else if (const auto *p = As<hh::PhoneChatContent_PlayerText>(Content)) {
        setText(_text1.get(), line(p->Texts));
    } else if (const auto *e = As<hh::PhoneChatContent_Emoji>(Content)) {
        setSprite(_image1.get(), chatSprite(e->ImagePath));
    } else if (const auto *i = As<hh::PhoneChatContent_Image>(Content)) {
        setSprite(_image1.get(), chatSprite(i->ImagePath));
    } else if (const auto *pe = As<hh::PhoneChatContent_PlayerEmoji>(Content)) {
        setSprite(_image1.get(), chatSprite(pe->ImagePath));
    } else if (const auto *r = As<hh::PhoneChatContent_Reward>(Content)) {
        // Covers a reward in a finished dialogue, one the chat has moved on from, and a current
        // one already completed.
        const bool claimed = isPast(*DialogueModel, *Content);
        DrawReward(r->Reward.get(), claimed);
        // A claimed card has nothing left to claim.
        if (auto *b = _mainBtn.get())
            b->setInteractable(!claimed);
    } else if (Is<hh::PhoneChatContent_Task>(Content)) {
        DrawTask();
    }
}

// Draws one of three rewards: a currency amount, cash worked out from minutes, or an empty slot
// for anything else, null included. The claimed flag sets the tone and swaps the two titles;
// LooksClaimed reads both back.
void PhoneChatDetailCell::DrawReward(const hh::CommonRewardInfo *reward, bool claimed) {
    for (auto *tone : {_uiEffect.get(), _systemRewardEffect.get()})
        if (tone)
            tone->setToneIntensity(claimed ? 1.f : 0.f);
    const std::string title = GetText("Phone_Chat_RewardTitle");
    setText(_rewardTitleText.get(), title);
    setText(_rewardTitleGreyText.get(), title);
    if (auto *t = _rewardTitleText.get())
        t->gameObject().setActive(!claimed);
    if (auto *t = _rewardTitleGreyText.get())
        t->gameObject().setActive(claimed);
    // A currency reward takes precedence; the item is looked at only when there is none.
    if (reward && reward->GameCurrencyReward) {
        const auto &c = *reward->GameCurrencyReward;
        setSprite(_image1.get(), services().CurrencySprite(c.Type));
        setText(_text2.get(), c.Type == hh::GameCurrencyType::Cash ? FormatUtility::FormatMoney(c.Num)
                                                                   : std::to_string(c.Num));
    } else if (const auto *cash = reward ? dynamic_cast<const hh::GameItemDynamicCash *>(reward->GameItemReward.get())
                                         : nullptr) {
        setSprite(_image1.get(), services().CurrencySprite(hh::GameCurrencyType::Cash));
        // The cash is evaluated at the moment of drawing, so a past card could show a different
        // sum from the one paid. It shows the claimed label instead.
        const bool past = claimed || !DialogueModel->IsCurrentContent(*Content);
        setText(_text2.get(), past ? GetText("Common_Button_Claimed")
                                   : FormatUtility::FormatMoney(
                                         services().EvaluateDynamicCashByRealTime(cash->RewardMinutes)));
    } else {
        // Another item: nothing of a pooled cell's last reward stays.
        setSprite(_image1.get(), nullptr);
        setText(_text2.get(), "");
    }
}

// Shows either the task or its reward. The task layer stays until the task is achieved or past;
// the reward layer then takes its place, still unclaimed if only achieved.
void PhoneChatDetailCell::DrawTask() {
    const auto *task = As<hh::PhoneChatContent_Task>(Content);
    auto *chat = services().Chat();
    if (!task || !chat)
        return;
    setActive(_mainBtn ? &_mainBtn->gameObject() : nullptr, chat->CanTaskJump(*task));
    const bool npc = task->TaskBelong == hh::TaskBelongType::NPC;
    setActive(_objNPCHead.get(), npc);
    setActive(_imgSystemTaskBG.get(), !npc);
    setActive(_imgSystemRewardBG.get(), !npc);
    const bool past = isPast(*DialogueModel, *Content);
    // The target is asked only for a content that is not past, so an old task stays done even if
    // the live value has dropped since.
    const bool done = past || DialogueModel->CanCurrentContentComplete();
    setActive(_rewardLayer.get(), done);
    setActive(_taskLayer.get(), !done);
    if (!done) {
        std::string progress;
        const std::string text = chat->GetTaskText(*DialogueModel, *task, &progress);
        // The player level task has two texts, label and progress such as "3/10", in a group of
        // their own. The other kinds use the single _text1.
        const bool level = task->TaskType == hh::PhoneChatTaskType::PlayerLevelReach;
        setActive(_taskTextGroup.get(), level);
        setActive(_text1 ? &_text1->gameObject() : nullptr, !level);
        if (level) {
            setText(_taskTextGroupText1.get(), text);
            setText(_taskTextGroupText2.get(), progress);
        } else {
            setText(_text1.get(), text);
        }
    }
    // Passes past, not done: an achieved task whose reward is still waiting must not look claimed.
    DrawReward(task->Reward.get(), past);
    if (auto *b = _mainBtn2.get())
        b->setInteractable(!past);
    // The second text and picture copy the first pair, so this has to come after DrawReward has
    // filled them.
    if (auto *t3 = _text3.get())
        t3->setText(_text2 ? _text2->text : std::string());
    if (auto *i2 = _image2.get())
        i2->sprite = _image1 ? _image1->sprite : engine::Ref<engine::Sprite>();
}

// Judges by what is drawn, not by the model. The exact comparison holds because DrawReward sets
// the tone to precisely 1 or 0.
bool PhoneChatDetailCell::LooksClaimed() const {
    auto *grey = _rewardTitleGreyText.get();
    return _uiEffect && _uiEffect->toneIntensity() == 1.f && grey && grey->gameObject().activeSelf();
}

void PhoneChatDetailCell::PlayShowAnimation() {
    if (auto *anim = _animation.get())
        if (anim->GetClip("Show"))
            anim->Play("Show");
}

// Sets the final look by hand after the kill, so it does not depend on the tween's completion
// callback. Bubbles without these groups pass through unchanged, which lets ReturnAll call it on
// every cell.
void PhoneChatDetailCell::SkipAnimation() {
    _typing.kill();
    if (auto *c = _contentCanvasGroup.get())
        c->alpha = 1;
    if (auto *d = _subCanvasGroup.get())
        d->alpha = 0;
}

// Does a different job for each kind: enlarges an image, jumps for a task, and asks the manager to
// complete anything else, such as a reward.
void PhoneChatDetailCell::OnMainBtn() {
    play(AudioClipName::sfx_ui_common_click);
    // Tested before the check for current content, so an old picture can still be enlarged.
    if (Is<hh::PhoneChatContent_Image>(Content)) {
        if (Page)
            Page->ShowImageLayer(_image1 ? _image1->sprite.get() : nullptr);
        return;
    }
    auto *chat = services().Chat();
    if (!chat || !DialogueModel || !Content || DialogueModel->IsDialogueOver() || !DialogueModel->IsCurrentContent(*Content))
        return;
    if (const auto *task = As<hh::PhoneChatContent_Task>(Content)) {
        // A completed task no longer jumps, even while it is still the current content.
        if (!DialogueModel->IsCurrnetProgressComplete())
            chat->TaskJump(*task);
        return;
    }
    chat->TrySetCurrnetProgressComplete(*DialogueModel, _text2 ? &_text2->transform() : nullptr);
}

// The task card's second button asks the manager to complete the task. The completion check makes
// a repeated tap do nothing but play the click.
void PhoneChatDetailCell::OnMainBtn2() {
    play(AudioClipName::sfx_ui_common_click);
    auto *chat = services().Chat();
    if (!chat || !DialogueModel || !Content || DialogueModel->IsDialogueOver() ||
        !DialogueModel->IsCurrentContent(*Content) || DialogueModel->IsCurrnetProgressComplete() ||
        !Is<hh::PhoneChatContent_Task>(Content))
        return;
    chat->TrySetCurrnetProgressComplete(*DialogueModel, _text2 ? &_text2->transform() : nullptr);
}

void PhoneChatDetailCell::describe(engine::data::Describe<PhoneChatDetailCell> &d) { d.base<engine::Behaviour>(); }

// --- PhoneChatDetailPage.

engine::GameObject *PhoneChatDetailPage::Widget(const char *name) {
    // Caches by name. A widget not found leaves an empty entry and is searched for again on the
    // next call, so a missing one costs a full search each time.
    auto &ref = _widgets[name];
    if (!ref)
        if (auto *t = findNamed(transform(), name))
            ref = &t->gameObject();
    return ref.get();
}

engine::RectTransform *PhoneChatDetailPage::ContentRect() {
    auto *g = Widget("_contentRect");
    return g ? g->rectTransform() : nullptr;
}

namespace {
template <class T> T *part(PhoneChatDetailPage &page, const char *name) {
    auto *g = page.Widget(name);
    return g ? g->getComponent<T>() : nullptr;
}
} // namespace

void PhoneChatDetailPage::OnCreate() {
    UIPage::OnCreate();
    if (auto *frame = PhoneUIRef.get())
        frame->Init([this] { OnBtnClose(); }, UIPageId::PhoneChatDetailPage);
    bind(part<engine::Button>(*this, "_playerTextBtn"), this, "detail.send", [this] { OnSend(); });
    bind(part<engine::Button>(*this, "_playerOptionBtn"), this, "detail.options", [this] { OnOptions(); });
    bind(part<engine::Button>(*this, "_optionSelectBtn"), this, "detail.select", [this] { OnOptionSelect(); });
    // The numbers 1 and 2 match the digits in the option widgets' names, which OnOptions builds
    // from a counter.
    bind(part<engine::Button>(*this, "_option1Btn"), this, "detail.option1", [this] { OnOption(1); });
    bind(part<engine::Button>(*this, "_option2Btn"), this, "detail.option2", [this] { OnOption(2); });
    bind(part<engine::Button>(*this, "_imageLayerBtn"), this, "detail.imageClose", [this] { OnImageClose(); });
    bind(part<engine::Button>(*this, "_skipBtn"), this, "detail.skip", [this] { OnSkip(); });
}

void PhoneChatDetailPage::onEnable() {
    UIPage::onEnable();
    // Drops old subscriptions before adding new ones; otherwise each push would add its bubble
    // twice.
    _tokens.clear();
    auto &bus = EventBus::Global();
    // Only this NPC's dialogues speak on this page.
    auto mine = [this](const PhoneChatDialogueModel *d) { return _model && d && d->NpcModel == _model; };
    _tokens.emplace_back(bus.Subscribe<PhoneChatPushEvent>([this, mine](PhoneChatPushEvent &e) {
        if (!mine(e.Dialogue) || !e.Content)
            return;
        // Finishes the previous bubble's typing at once, so two bubbles do not show dots together
        // when pushes come quickly.
        if (!_cellList.empty())
            _cellList.back()->SkipAnimation();
        AddNewContent(*e.Dialogue, *e.Content);
    }));
    _tokens.emplace_back(bus.Subscribe<PhoneChatCurrnetProgressCompleteEvent>(
        [this, mine](PhoneChatCurrnetProgressCompleteEvent &e) {
            if (!mine(e.Dialogue) || !e.Content)
                return;
            // The content is complete by now, so nothing is pending and the input bar is emptied
            // before the bubble is handled.
            RefreshBottom();
            // A player's message gets its bubble on completion, that is, once it is sent. Other
            // contents already have theirs from the push, so the last bubble is only redrawn, for
            // example to look claimed.
            if (isPlayerKind(e.Content))
                AddNewContent(*e.Dialogue, *e.Content);
            else if (!_cellList.empty())
                _cellList.back()->Refresh();
        }));
    _tokens.emplace_back(bus.Subscribe<PhoneChatDialogueOverEvent>([this](PhoneChatDialogueOverEvent &) {
        // The event names no NPC: only the one being played reaches its end here.
        auto *chat = services().Chat();
        if (_model && chat && chat->UpdatingModel() == _model)
            AddSeparator(true);
    }));
}

void PhoneChatDetailPage::onDisable() {
    _tokens.clear();
    StopRoutines();
    UIPage::onDisable();
}

// Switches the page to another NPC. Both overlays are closed first, since the page object may be
// reused and still show them from its last use.
void PhoneChatDetailPage::SetData(PhoneChatNpcModel *model) {
    _model = model;
    setActive(Widget("_optionLayer"), false);
    setActive(Widget("_imageLayer"), false);
    ReloadData();
    // Comes last, so the history stands before the manager starts on this NPC and new contents
    // land below it.
    if (auto *chat = services().Chat())
        chat->SetUpdatingModel(model);
}

// Switches all rows off and files them under the template they were cloned from. _origin holds
// that link, so each new clone must be entered there or it would land in the wrong pool.
void PhoneChatDetailPage::ReturnAll() {
    auto giveBack = [this](engine::GameObject *g) {
        g->setActive(false);
        _pool[_origin[g]].push_back(g);
    };
    for (auto *cell : _cellList) {
        // Ends a running fade and leaves the bubble fully visible, so it goes into the pool in a
        // settled state.
        cell->SkipAnimation();
        giveBack(&cell->gameObject());
    }
    for (auto *line : _dialogueLineList)
        giveBack(line);
    _cellList.clear();
    _dialogueLineList.clear();
}

void PhoneChatDetailPage::ReloadData() {
    setText(part<engine::Text>(*this, "_npcNameText"), _model ? GetText(_model->Info->NameIdt) : std::string());
    ReturnAll();
    auto *content = ContentRect();
    if (_model) {
        const auto &over = _model->DialogueModelsOver;
        for (std::size_t i = 0; i < over.size(); ++i) {
            AddDialogue(*over[i]);
            // A line goes only between dialogues, not after the last. Two finished ones and a
            // current one give two lines; without the current one there is a single line.
            if (i + 1 < over.size() || _model->CurrnetDialogueModel)
                AddSeparator(false);
        }
        if (auto *current = _model->CurrnetDialogueModel)
            AddDialogue(*current);
    }
    // The marker's position gives the content's height, so it must stay below all rows.
    if (auto *marker = Widget("ScrollerBottom"))
        marker->transform().setAsLastSibling();
    if (content)
        engine::layout::forceRebuildImmediate(*content);
    StartSizeRoutine();
    ShowCover(false);
    RefreshBottom();
}

void PhoneChatDetailPage::AddDialogue(PhoneChatDialogueModel &dialogue) {
    const bool over = dialogue.IsDialogueOver();
    for (const auto &c : dialogue.Info->ContentData) {
        if (!c)
            continue;
        // Ids above ProgressId have not been reached yet. A finished dialogue holds -1, which
        // would make every positive id look unreached, hence the test for over first.
        if ((!over && c->Id > dialogue.ProgressId()) || !dialogue.IsContentShow(*c))
            continue;
        if (const auto *t = As<hh::PhoneChatContent_Text>(c.get())) {
            const int lines = static_cast<int>(t->Texts.size());
            const int last = over || !dialogue.IsCurrentContent(*c)
                                 ? lines - 1
                                 : std::min<int>(lines - 1, static_cast<int>(dialogue.Archive->CurrentProgressNum));
            for (int i = 0; i <= last; ++i)
                AddCell(dialogue, *c, i, false);
        } else {
            AddCell(dialogue, *c, 0, false);
        }
    }
}

// Reuses a switched-off clone of the right template or makes a new one. Returns null when the
// content has no template or the page lacks the needed widgets.
PhoneChatDetailCell *PhoneChatDetailPage::TakeCell(const hh::PhoneChatContentBase &content) {
    const char *name = templateName(content);
    auto *templates = Widget("Templates");
    auto *tmplT = name && templates ? findNamed(templates->transform(), name) : nullptr;
    auto *contentRect = ContentRect();
    if (!tmplT || !contentRect)
        return nullptr;
    auto &free = _pool[&tmplT->gameObject()];
    engine::GameObject *g = nullptr;
    if (!free.empty()) {
        g = free.back();
        free.pop_back();
    } else {
        g = engine::world().instantiate(tmplT->gameObject(), contentRect, false);
        if (g) {
            g->name = name;
            _origin[g] = &tmplT->gameObject();
        }
    }
    if (!g)
        return nullptr;
    g->setActive(true);
    // A reused row may sit anywhere among its siblings, so it is moved to the end to keep the chat
    // in order. That puts it below the scroll marker too, which callers must then move back to the
    // end.
    g->transform().setAsLastSibling();
    auto *cell = g->getComponent<PhoneChatDetailCell>();
    if (cell)
        cell->Page = this;
    return cell;
}

// Builds one bubble and appends it. Its layout is rebuilt after the data is set, because the size
// depends on the text and picture just filled in.
void PhoneChatDetailPage::AddCell(PhoneChatDialogueModel &dialogue, const hh::PhoneChatContentBase &content, int index,
                                  bool animate) {
    auto *cell = TakeCell(content);
    if (!cell)
        return;
    cell->SetData(_model, &dialogue, &content, index, animate);
    if (auto *rt = cell->gameObject().rectTransform())
        engine::layout::forceRebuildImmediate(*rt);
    _cellList.push_back(cell);
}

// Adds the line between two dialogues. ReloadData passes false because it lays out everything once
// at the end; a line added while the chat runs needs its own layout and size pass.
void PhoneChatDetailPage::AddSeparator(bool layout) {
    auto *templates = Widget("Templates");
    auto *tmplT = templates ? findNamed(templates->transform(), "_dialogueLine") : nullptr;
    auto *contentRect = ContentRect();
    if (!tmplT || !contentRect)
        return;
    auto &free = _pool[&tmplT->gameObject()];
    engine::GameObject *g = nullptr;
    if (!free.empty()) {
        g = free.back();
        free.pop_back();
    } else if ((g = engine::world().instantiate(tmplT->gameObject(), contentRect, false))) {
        g->name = "_dialogueLine";
        _origin[g] = &tmplT->gameObject();
    }
    if (!g)
        return;
    g->setActive(true);
    g->transform().setAsLastSibling();
    _dialogueLineList.push_back(g);
    if (layout) {
        if (auto *marker = Widget("ScrollerBottom"))
            marker->transform().setAsLastSibling();
        engine::layout::forceRebuildImmediate(*contentRect);
        StartSizeRoutine();
    }
}

void PhoneChatDetailPage::AddNewContent(PhoneChatDialogueModel &dialogue, const hh::PhoneChatContentBase &content) {
    if (!isPlayerKind(&content))
        play(Is<hh::PhoneChatContent_Reward>(&content) ? AudioClipName::sfx_ui_phone_special_message
                                                       : AudioClipName::sfx_ui_phone_messeage_npc_send);
    // Runs before the early return below, since the input bar has to follow contents that show no
    // bubble as well.
    RefreshBottom();
    if (!dialogue.IsContentShow(content))
        return;
    // The very first line of an NPC that never chatted shows without the typing dots; every later line types.
    const bool first = dialogue.ProgressId() == 1 && dialogue.Archive->CurrentProgressNum == 0 && _model &&
                       _model->DialogueModelsOver.empty();
    // CurrentProgressNum is the line to show, so a text of several lines gets one bubble for each
    // push.
    AddCell(dialogue, content, static_cast<int>(dialogue.Archive->CurrentProgressNum), !first);
    if (!_cellList.empty())
        _cellList.back()->PlayShowAnimation();
    if (auto *marker = Widget("ScrollerBottom"))
        marker->transform().setAsLastSibling();
    if (auto *rect = ContentRect())
        engine::layout::forceRebuildImmediate(*rect);
    StartSizeRoutine();
}

// Only notes the frame, and update runs the size pass once a later one has come. Several requests
// in the same frame therefore end in a single pass; -1 means none is waiting.
void PhoneChatDetailPage::StartSizeRoutine() { _sizeFrame = engine::time().frameCount; }

void PhoneChatDetailPage::update() {
    if (_sizeFrame >= 0 && engine::time().frameCount > _sizeFrame)
        RunSizeRoutine();
}

// Sizes the content by the marker's y, which is negative as rows grow downwards. Say
// ScrollerHeight were 2000 and the marker at -3000: the content becomes 3000 tall and slides to
// 1000, bringing its end into view.
void PhoneChatDetailPage::RunSizeRoutine() {
    // Cleared before the early returns, so a page without a marker does not try again on every
    // update.
    _sizeFrame = -1;
    auto *marker = Widget("ScrollerBottom");
    auto *content = ContentRect();
    if (!marker || !content || !marker->rectTransform())
        return;
    const float y = marker->rectTransform()->anchoredPosition.y;
    content->sizeDelta = {ContentWidth, -y};
    // Everything fits in the visible height, so there is nothing to scroll.
    if (y >= -ScrollerHeight)
        return;
    // Stops an earlier scroll first, or two tweens would pull the content to different places.
    currentTween.kill();
    ShowCover(true);
    currentTween = engine::tw::anchorPos(*content, {0, -ScrollerHeight - y}, 0.3f)
                       .ease(engine::Ease::OutCubic)
                       .unscaled()
                       .onComplete([this] {
                           ShowCover(false);
                           currentTween = {};
                       });
}

// Cancels the waiting size pass, the scroll and the layer fades. The cover is hidden explicitly
// because a scroll killed halfway may not reach the callback that hides it.
void PhoneChatDetailPage::StopRoutines() {
    _sizeFrame = -1;
    currentTween.kill();
    currentTween = {};
    ShowCover(false);
    for (auto &[name, tween] : _layerTweens)
        tween.kill();
    _layerTweens.clear();
}

void PhoneChatDetailPage::ShowCover(bool show) { setActive(Widget("_contentCover"), show); }

// The content still waiting to be completed, or null when there is no dialogue, it is locked or
// finished, or the current content is done. The input bar and both reply paths rely on it.
const hh::PhoneChatContentBase *PhoneChatDetailPage::PendingContent() const {
    const auto *d = _model ? _model->CurrnetDialogueModel : nullptr;
    if (!d || !d->IsAvaliable() || d->IsCurrnetProgressComplete())
        return nullptr;
    return d->CurrentContentData();
}

// Shows exactly one of two bars: the option bar for a pending choice, else the text bar, which
// stays empty when no player message is pending. The text preview is a shortened form of the first
// line.
void PhoneChatDetailPage::RefreshBottom() {
    const auto *pending = PendingContent();
    const bool option = Is<hh::PhoneChatContent_PlayerOption>(pending);
    setActive(Widget("_playerOptionLayer"), option);
    setActive(Widget("_playerTextLayer"), !option);
    const auto *text = As<hh::PhoneChatContent_PlayerText>(pending);
    const auto *emoji = As<hh::PhoneChatContent_PlayerEmoji>(pending);
    setActive(Widget("_playerTextBtnArrow"), text || emoji);
    setText(part<engine::Text>(*this, "_bottomText"),
            text && !text->Texts.empty() ? PhoneChatManager::GetTextBrief(GetText(text->Texts[0])) : std::string());
    setActive(Widget("_bottomImage"), emoji != nullptr);
    if (emoji)
        setSprite(part<engine::Image>(*this, "_bottomImage"), chatSprite(emoji->ImagePath));
}

void PhoneChatDetailPage::FadeLayer(const char *name, float to, float seconds, bool hideAtEnd) {
    auto *layer = Widget(name);
    auto *group = layer ? layer->getComponent<engine::CanvasGroup>() : nullptr;
    if (!group)
        return;
    // Stops the running fade of the same layer. Otherwise an old closing fade could hide a layer
    // that has just been opened again.
    _layerTweens[name].kill();
    // Opening switches the layer on and starts from 0. Closing starts from the present alpha, so a
    // layer shut at 0.4 fades from there, and it is switched off only at the end.
    if (!hideAtEnd) {
        layer->setActive(true);
        group->alpha = 0;
    }
    _layerTweens[name] = engine::tw::fade(*group, to, seconds).unscaled().onComplete([layer, hideAtEnd] {
        if (hideAtEnd)
            layer->setActive(false);
    });
}

// Sends the pending player message. With none pending, the same button asks the manager to push
// the next content without waiting.
void PhoneChatDetailPage::OnSend() {
    auto *chat = services().Chat();
    auto *d = _model ? _model->CurrnetDialogueModel : nullptr;
    const auto *pending = PendingContent();
    if (chat && d && (Is<hh::PhoneChatContent_PlayerText>(pending) || Is<hh::PhoneChatContent_PlayerEmoji>(pending))) {
        chat->TrySetCurrnetProgressComplete(*d);
        play(AudioClipName::sfx_ui_phone_messeage_player_send);
        return;
    }
    if (chat)
        chat->TryPushContentNow();
    play(AudioClipName::sfx_ui_common_click);
}

void PhoneChatDetailPage::OnOptions() {
    play(AudioClipName::sfx_ui_common_click);
    const auto *option = As<hh::PhoneChatContent_PlayerOption>(PendingContent());
    auto *d = _model ? _model->CurrnetDialogueModel : nullptr;
    // The panel has two places, so fewer than two options open nothing, and of a longer list only
    // the first two are offered.
    if (!option || !d || option->Options.size() < 2)
        return;
    // OnOptionSelect disables this button, so it has to be enabled again each time the panel
    // opens.
    if (auto *b = part<engine::Button>(*this, "_optionSelectBtn"))
        b->setInteractable(true);
    FadeLayer("_optionLayer", 1, 0.3f, false);
    _currentOption1 = d->GetOption(option->Options[0]);
    _currentOption2 = d->GetOption(option->Options[1]);
    int n = 1;
    for (const auto *o : {_currentOption1, _currentOption2}) {
        const std::string k = std::to_string(n++);
        setSprite(part<engine::Image>(*this, ("_option" + k + "Image").c_str()), o ? chatSprite(o->ImagePath) : nullptr);
        setText(part<engine::Text>(*this, ("_option" + k + "Text").c_str()), o ? GetText(o->TitleIdt) : std::string());
    }
    // Preselects the first option, so confirming without a choice sends option 1 and not one left
    // from an earlier panel.
    OnOption(1);
}

// Moves the highlight and remembers the id for OnOptionSelect; nothing is sent yet. A missing
// option leaves the id at 0.
void PhoneChatDetailPage::OnOption(int which) {
    play(AudioClipName::sfx_ui_phone_dialog_select);
    const auto *chosen = which == 1 ? _currentOption1 : _currentOption2;
    setActive(Widget("_option1Arrow"), which == 1);
    setActive(Widget("_option1SelectImage"), which == 1);
    setActive(Widget("_option2Arrow"), which == 2);
    setActive(Widget("_option2SelectImage"), which == 2);
    const std::string desc = chosen ? static_cast<std::string>(chosen->DesIdt) : std::string();
    setText(part<engine::Text>(*this, "_optionDetailText"), desc.empty() ? std::string() : GetText(desc));
    _currentSelectOption = chosen ? chosen->Id : 0;
}

void PhoneChatDetailPage::OnOptionSelect() {
    play(AudioClipName::sfx_ui_common_click);
    auto *chat = services().Chat();
    auto *d = _model ? _model->CurrnetDialogueModel : nullptr;
    if (chat && d)
        chat->TrySelectOption(*d, _currentSelectOption);
    // The panel stays visible for the 0.1 second fade, so the button is disabled to stop a second
    // confirm.
    if (auto *b = part<engine::Button>(*this, "_optionSelectBtn"))
        b->setInteractable(false);
    FadeLayer("_optionLayer", 0, 0.1f, true);
}

void PhoneChatDetailPage::OnSkip() {
    play(AudioClipName::sfx_ui_common_click);
    if (auto *chat = services().Chat())
        chat->TryPushContentNow();
}

// Opens the enlarged view of a picture. The close button is enabled here because OnImageClose
// disables it during its fade.
void PhoneChatDetailPage::ShowImageLayer(engine::Sprite *picture) {
    setSprite(part<engine::Image>(*this, "_imageLayerImage"), picture);
    FadeLayer("_imageLayer", 1, 0.3f, false);
    if (auto *b = part<engine::Button>(*this, "_imageLayerBtn"))
        b->setInteractable(true);
}

void PhoneChatDetailPage::OnImageClose() {
    play(AudioClipName::sfx_ui_common_click);
    FadeLayer("_imageLayer", 0, 0.3f, true);
    if (auto *b = part<engine::Button>(*this, "_imageLayerBtn"))
        b->setInteractable(false);
}

void PhoneChatDetailPage::OnBtnClose() {
    play(AudioClipName::sfx_ui_common_click);
    auto &s = services();
    s.ClosePage(UIPageId::PhoneChatDetailPage, true);
    // The NPC's text, dot or unlock state may have changed during the chat, so the list is rebuilt
    // if it is open underneath.
    if (auto *list = dynamic_cast<PhoneChatPage *>(s.GetOpenPage(UIPageId::PhoneChatPage)))
        list->RebuildList();
}

bool PhoneChatDetailPage::OnMobileNativeBackEvent() {
    OnBtnClose();
    return false;
}

// Stops the tweens and the playing of this NPC. CheckRedPoint comes after StopUpdating, so the
// dots are worked out once no NPC is being played.
void PhoneChatDetailPage::OnCloseBefore() {
    UIPage::OnCloseBefore();
    StopRoutines();
    if (auto *chat = services().Chat()) {
        chat->StopUpdating();
        chat->CheckRedPoint();
    }
}

void PhoneChatDetailPage::describe(engine::data::Describe<PhoneChatDetailPage> &d) {
    d.base<UIPage>().field("PhoneUI", &PhoneChatDetailPage::PhoneUIRef);
}

} // namespace AppLogic
