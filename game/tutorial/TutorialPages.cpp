/*
 * Runs the tutorial's overlay pages: a tap blocker, a dialog that speaks its lines as a coroutine,
 * a mask with holes and a hint bubble, and a layer of click areas. The dialog loop in StartDialog
 * and the button handlers meet in two flags, _isNext and _isDialogEnd: handlers set them, the loop
 * reads them once a frame. Settings, the running guide's id and the skip record come through hooks
 * on one shared context, and a hook may be unset. The mask and the input layer pool their scene
 * objects: an inactive object counts as free, so hiding one hands it back for the next request.
 */
#include "game/tutorial/TutorialPages.h"

#include "game/framework/anim/SimpleAnimation.h"
#include "game/framework/assets/GameAssetHelper.h"
#include "game/framework/audio/AudioConfig.h"
#include "game/framework/audio/AudioManager.h"
#include "game/framework/localization/UiUtilityText.h"
#include "game/framework/performance/PerformanceManager.h"
#include "game/messages/TutorialMessageDialogPage.h"
#include "game/tutorial/TutorialButton.h"
#include "game/tutorial/TutorialConfig.h"
#include "game/ui/framework/UIManager.h"
#include "game/ui/widgets/TutorialTargets.h"

#include "engine/anim/scene/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/data/TypeRegistry.h"
#include "engine/audio/AudioSource.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTexture.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/text/TextUtil.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

#include <cmath>
#include <regex>
#include <stdexcept>

namespace AppLogic {

using engine::data::Describe;
using Nerith::Framework::Coroutine;
using Nerith::LightWeightUI::UIManager;
using Nerith::LightWeightUI::UIPage;
using Nerith::LightWeightUI::UIPageId;

namespace {

// Matched byte for byte against the running guide's id. For these guides StartDialog neither
// changes the quality level at its start nor puts one back at its end, so renaming a guide means
// editing this list as well.
const char* const kQualityKeepingGuides[] = {"投资建筑", "新关卡解锁提示", "强制切关", "引导解锁关卡3"};

bool keepsQualityLevel(const std::string& guide) {
    for (const char* g : kQualityKeepingGuides)
        if (guide == g) return true;
    return false;
}

TutorialPageContext& pageCtx() { return TutorialPageContext::Get(); }

// Without the hook the id is empty, which matches no entry of the list above, so the dialog
// switches quality as for an ordinary guide.
std::string runningGuideId() { return pageCtx().RunningGuideId ? pageCtx().RunningGuideId() : std::string(); }

void showPart(engine::GameObject* g, bool on) {
    if (g) g->setActive(on);
}
// Switches the whole game object that carries the component, so children go with it. An unassigned
// reference is passed over, which lets a page layout leave parts out.
template <class T> void showPart(const engine::Ref<T>& c, bool on) {
    if (auto* p = c.get()) p->gameObject().setActive(on);
}

// A rich-text tag: everything between "<" and the next ">".
int visibleCharCount(const std::string& text) {
    // The match is non-greedy, so "<b>Hi</b>" loses two tags and counts 2; a greedy one would
    // swallow the whole string. The dot does not match a line break, so a tag split over two lines
    // counts as text. Static, so the pattern is compiled once.
    static const std::regex tag("<.*?>");
    // The count is in UTF-16 units, not in the bytes of the string, because it is compared with
    // maxVisibleCharacters and divided by a speed in characters.
    return engine::utf16::length(std::regex_replace(text, tag, ""));
}

engine::AudioClip* clipOf(Nerith::Framework::Audio::AudioClipName name) {
    const auto* audio = Nerith::Framework::Audio::AudioConfig::Instance();
    return audio ? audio->GetAudioClip(name) : nullptr;
}

// A dialog's or a line's voice: a clip name of the audio settings.
engine::AudioClip* dialogClip(const std::string& name) {
    // A name that does not parse gives a warning and null, which Sound::Play takes as silence: a
    // wrong voice name does not stop the guide.
    const auto parsed = Nerith::Framework::Audio::ParseAudioClipName(name);
    if (!parsed) {
        engine::logWarning("对话语音未知: " + name);
        return nullptr;
    }
    return clipOf(*parsed);
}

} // namespace

TutorialPageContext& TutorialPageContext::Get() {
    // Built at first use and shared by the whole process, so a hook installed on it serves the
    // dialog whenever it was opened.
    static TutorialPageContext c;
    return c;
}

// ---- Blocker ------------------------------------------------------------------------------------------------

void Tutorial_DisableUIInput::OnCreate() {
    UIPage::OnCreate();
    // The click plays the optional sound and does nothing else here; it does not close the page.
    if (auto* b = _button.get())
        b->onClick.addListener({engine::DelegateKey{this, "blocker.click"}, [this] {
                                    if (auto* clip = _clickAudio.get())
                                        Nerith::Framework::Audio::AudioManager::PlaySound(clip);
                                }});
}

void Tutorial_DisableUIInput::describe(Describe<Tutorial_DisableUIInput>& d) {
    d.base<UIPage>().field("_button", &Tutorial_DisableUIInput::_button).field("_clickAudio", &Tutorial_DisableUIInput::_clickAudio);
}

// ---- Dialog -------------------------------------------------------------------------------------------------

void Tutorial_Dialog::OnCreate() {
    UIPage::OnCreate();
    // The three buttons share one handler. The skip action is not attached here; describe exposes
    // it by name as OnBtnSkipClick.
    for (auto* b : {NextButton.get(), NextButton2.get(), endDialogButton.get()})
        if (b) b->onClick.addListener({engine::DelegateKey{this, "dialog.next"}, [this] { NextButtonOnClick(); }});
    // Taken once, at creation, as the fixed base for HoldLayout. Reading the position again later
    // would include an offset already applied, and offsets would pile up.
    if (auto* c = DialogContent.get()) _contentOrigin = c->anchoredPosition;
    // The speaker scene: its first child holds the camera, the children of its second are the models.
    if (auto* speaker = engine::world().find("RenderSpeaker3D")) {
        auto& t = speaker->transform();
        if (t.childCount() > 0)
            if (auto* cam = t.child(0)->gameObject().getComponent<engine::Camera>()) dialogModelCamera = engine::Ref(cam);
        if (t.childCount() > 1) {
            auto& models = *t.child(1);
            for (int i = 0; i < models.childCount(); ++i) {
                auto& m = models.child(i)->gameObject();
                // The lists may already hold entries from the page's own fields, so they are grown
                // where too short and slot i is overwritten. Child order matters: SetNpcState
                // computes an index into both lists, which therefore have to stay parallel.
                if (static_cast<int>(Models.size()) <= i) Models.resize(i + 1);
                if (static_cast<int>(Animators.size()) <= i) Animators.resize(i + 1);
                Models[i] = engine::Ref(&m);
                if (auto* a = m.getComponent<engine::Animator>()) Animators[i] = engine::Ref(a);
            }
        }
    }
}

Tutorial_Dialog::~Tutorial_Dialog() = default;

// Unhooks the texture from its two users before destroying it, so neither keeps a pointer to a
// dead texture. Each is cleared only if it still holds this page's texture; one set by somebody
// else is left alone. With no texture it returns at once, so onEnable and onDisable can both call
// it.
void Tutorial_Dialog::ReleaseSpeakerTexture() {
    if (!_speakerTexture) return;
    if (auto* cam = dialogModelCamera.get(); cam && cam->targetTexture.get() == _speakerTexture.get()) {
        cam->targetTexture = nullptr;
        cam->gameObject().setActive(false);
    }
    if (auto* raw = dialogModelRawImage.get(); raw && raw->texture.get() == _speakerTexture.get()) raw->texture = nullptr;
    _speakerTexture->release();
    _speakerTexture.reset();
}

void Tutorial_Dialog::onEnable() {
    UIPage::onEnable();
    // A texture left from an earlier enable is unhooked first; assigning the new one straight over
    // it would destroy it while the camera and the image still point at it.
    ReleaseSpeakerTexture();
    // The speaker scene draws into the page's own texture while the page shows.
    _speakerTexture = std::make_unique<engine::RenderTexture>(1024, 1024, 24, engine::RenderTextureFormat::ARGB32);
    _speakerTexture->name = "RT_Tutorial_Dialog";
    _speakerTexture->create();
    if (auto* cam = dialogModelCamera.get()) {
        // The camera gets its target before it is switched on, so it does not run without one.
        cam->targetTexture = _speakerTexture.get();
        cam->gameObject().setActive(true);
    }
    if (auto* raw = dialogModelRawImage.get()) raw->texture = _speakerTexture.get();
    showPart(dialogModelRawImage, true);
}

void Tutorial_Dialog::onDisable() {
    ReleaseSpeakerTexture();
    StopSounds();
    UIPage::onDisable();
}

// Gives the clip only while the source still plays that same clip. A source that has since been
// handed another clip counts as not ours, which keeps Stop from cutting off a foreign sound.
const engine::AudioClip* Tutorial_Dialog::Sound::Playing() const {
    auto* s = source.get();
    return s && clip && s->isPlaying() && s->clip().get() == clip ? clip : nullptr;
}

void Tutorial_Dialog::Sound::Play(engine::AudioClip* c) {
    clip = c;
    source = engine::Ref<engine::AudioSource>(c ? Nerith::Framework::Audio::AudioManager::PlaySound(c) : nullptr);
    // Keeps clip and source paired: with a null clip, or when no source was given, both end up
    // empty.
    if (!source) clip = nullptr;
}

// The handles are dropped at once even though the fade may still be heard, so Playing() reports
// null right after and a new Play can follow directly.
void Tutorial_Dialog::Sound::Stop(float fadeOut) {
    if (Playing()) Nerith::Framework::Audio::AudioManager::StopSound(source.get(), fadeOut);
    source = {};
    clip = nullptr;
}

void Tutorial_Dialog::StopSounds() {
    // The dialog's voice and the line's voice are separate: ShowLine stops the line's alone, so a
    // dialog-wide voice carries on from line to line until the end or until the page is disabled.
    _dialogSound.Stop(0.3f);
    _lineSound.Stop(0.3f);
}

// Sets the whole text at once and uncovers it by tweening a factor from 0 to 1. The length follows
// the visible characters: 50 of them at the fallback speed of 25 take 2 seconds. The tween runs on
// unscaled time, so a paused or slowed game does not hold the text back.
void Tutorial_Dialog::PlayTextAnim(const std::string& text, float delay) {
    // The previous line's tween writes the same counters and the same label, so it has to go
    // before they are reset.
    _textTween.kill();
    _textCount = visibleCharCount(text);
    _visibleCount = 0;
    _textFactor = 0;
    if (auto* t = DialogueText.get()) {
        t->setText(text);
        t->maxVisibleCharacters = 0;
    }
    const auto* config = pageCtx().Config ? pageCtx().Config() : nullptr;
    // A missing config or a speed of zero or less falls back to 25, which also keeps the division
    // below away from zero.
    const float speed = config && config->TextAnimSpeed > 0 ? config->TextAnimSpeed : 25.f;
    _textTween = engine::tw::to<float>([this] { return _textFactor; }, [this](float v) { _textFactor = v; }, 1.f,
                                       static_cast<float>(_textCount) / speed)
                     .delay(delay)
                     .unscaled()
                     .ease(engine::Ease::Linear)
                     .onUpdate([this] {
                         // Rounded up, so the first character appears as soon as the factor leaves
                         // 0: with 10 characters a factor of 0.31 gives 3.1 and shows 4.
                         _visibleCount = static_cast<int>(std::ceil(_textCount * _textFactor));
                         if (auto* t = DialogueText.get()) t->maxVisibleCharacters = _visibleCount;
                     })
                     .onComplete([this] {
                         _visibleCount = _textCount;
                         if (auto* t = DialogueText.get()) t->maxVisibleCharacters = _textCount;
                     });
}

void Tutorial_Dialog::NextButtonOnClick() {
    // A tap during the reveal is used up by completing it, which runs onComplete and shows the
    // full text. It takes a further tap to set _isNext and move on, so a line cannot be skipped
    // before it has been shown whole.
    if (_textTween.isActive() && _textTween.isPlaying()) {
        _textTween.complete();
        return;
    }
    _isNext = true;
}

// Both flags are needed. _isNext ends WaitForNext so that the loop in StartDialog runs again, and
// _isDialogEnd makes it break there before another line; the second alone would leave the dialog
// waiting for a tap.
void Tutorial_Dialog::EndDialog() {
    _isNext = true;
    _isDialogEnd = true;
}

void Tutorial_Dialog::OnBtnSkipClick() {
    // Once a skip is on record no question is asked again and the dialog ends at once.
    if (pageCtx().HasSkippedDialogue && pageCtx().HasSkippedDialogue()) {
        EndDialog();
        return;
    }
    auto* ui = UIManager::Instance();
    if (!ui) return;
    // An already open confirmation page is filled again instead of being opened a second time.
    UIPage* page = ui->IsPageOpen(UIPageId::TutorialMessageDialogPage) ? ui->GetPage(UIPageId::TutorialMessageDialogPage)
                                                                        : ui->OpenPage(UIPageId::TutorialMessageDialogPage, true, false);
    // A page that failed to open, or one of another type, gives null here; the dialog then simply
    // continues unskipped.
    auto* dialog = dynamic_cast<TutorialMessageDialogPage*>(page);
    if (!dialog) return;
    using Nerith::Framework::UiUtility::GetText;
    TutorialMessageDialogPage::Info info;
    info.TitleType = TitleIconType::None;
    info.Title = GetText("General_Tips");
    info.Content = GetText("Tutotial_Skip_Text");
    info.Tip = GetText("Tutotial_Skip_Tips");
    info.IsShowCancel = true;
    // The answer can come after this page is gone, so the callback holds a Ref and checks it. The
    // skip is recorded even then.
    engine::Ref<Tutorial_Dialog> self(this);
    info.OnConfirm = [self] {
        if (auto* p = self.get()) p->EndDialog();
        if (pageCtx().SetSkippedDialogue) pageCtx().SetSkippedDialogue();
    };
    dialog->Init(std::move(info));
    dialog->UpdateTextAlignment();
}

void Tutorial_Dialog::SetNpcState(DialogNPCState state, DialogNPCType type) {
    // Hiding every model first covers the early returns below: with type None or an index outside
    // the list, no speaker is left standing from the previous line.
    for (auto& m : Models) showPart(m.get(), false);
    if (type == DialogNPCType::None) return;
    // The integer division groups states by tens: state values 0 to 9 pick the model at the type's
    // own number, 10 to 19 the one after it. The models' child order in the speaker scene has to
    // follow this sum.
    const int index = static_cast<int>(type) + static_cast<int>(state) / 10;
    if (index < 0 || index >= static_cast<int>(Models.size())) return;
    showPart(Models[index].get(), true);
    static const std::pair<DialogNPCState, const char*> names[] = {
        {DialogNPCState::Idle, "Idle"},         {DialogNPCState::Happy, "Happy"},
        {DialogNPCState::Confused, "Confused"}, {DialogNPCState::Surprised, "Surprised"},
        {DialogNPCState::Embarrassed, "Embarrassed"}, {DialogNPCState::Helpless, "Helpless"}};
    // A state missing from the table, or a model without an animator, still shows the model; only
    // the animation call is left out.
    if (index < static_cast<int>(Animators.size()))
        if (auto* a = Animators[index].get())
            for (const auto& [s, n] : names)
                if (s == state) a->play(n);
}

void Tutorial_Dialog::SetBlackOverlay(DialogBlackOverlayState state) {
    switch (state) {
    case DialogBlackOverlayState::None: showPart(BlackOverlay_Low, false), showPart(BlackOverlay_High, false); break;
    case DialogBlackOverlayState::Low: showPart(BlackOverlay_Low, true), showPart(BlackOverlay_High, false); break;
    case DialogBlackOverlayState::High: showPart(BlackOverlay_Low, false), showPart(BlackOverlay_High, true); break;
    default:
        // A value the dialog does not know: both hidden rather than a guide stopped on a typo.
        engine::logError("对话黑色遮罩状态未知: " + std::to_string(static_cast<int>(state)));
        showPart(BlackOverlay_Low, false), showPart(BlackOverlay_High, false);
        break;
    }
    // Recorded for an unknown value too. HoldLayout then sees no change on later frames, so the
    // error is logged once and not each frame.
    _lastOverlay = state;
    _overlayApplied = true;
}

// Opening plays an animation, closing hides the bubble at once. Closing also drops the sprite, so
// the page does not hold on to the icon of a past line.
void Tutorial_Dialog::SetBubble(bool on, const std::string& iconPath) {
    if (on) {
        if (auto* icon = ImgNPCIcon.get())
            icon->sprite = engine::Ref<engine::Sprite>(Nerith::Framework::GameAssetHelper::FindAsset<engine::Sprite>(iconPath).get());
        showPart(BubbleRoot.get(), true);
        if (auto* a = BubbleAnim.get()) a->ForwardPlay("Open");
    } else {
        showPart(BubbleRoot.get(), false);
        if (auto* icon = ImgNPCIcon.get()) icon->sprite = nullptr;
    }
}

void Tutorial_Dialog::PlayNpcAnim(bool on) {
    auto* raw = dialogModelRawImage.get();
    if (!raw) return;
    _npcFade.kill();
    // The fade starts from the far end whatever the current alpha is: showing begins at 0, hiding
    // at 1, so a fade-out that interrupts a fade-in jumps to full first.
    raw->color.a = on ? 0.f : 1.f;
    engine::Ref<engine::RawImage> r(raw);
    _npcFade = engine::tw::to<float>([r] { return r ? r->color.a : 0.f; },
                                     [r](float v) {
                                         if (auto* p = r.get()) p->color.a = v;
                                     },
                                     on ? 1.f : 0.f, 0.3f)
                   .unscaled();
}

std::string Tutorial_Dialog::GetSpeakerLocalizedName(DialogNPCType type) {
    using Nerith::Framework::UiUtility::GetText;
    switch (type) {
    case DialogNPCType::Secretary: return GetText("General_Secretary_Name");
    case DialogNPCType::Boss: return GetText("General_Player_Name");
    default: return {};
    }
}

// The order of choice is the line's own voice, then a random typing sound from the settings, then
// silence. A voice name that is set but unknown stays silent; it does not fall back to a typing
// sound.
void Tutorial_Dialog::ShowLine(const TutorialDialog::Dialog& line) {
    _lineSound.Stop(0.3f);
    if (!line.Audio.empty()) {
        _lineSound.Play(dialogClip(line.Audio));
    } else if (const auto* tconfig = pageCtx().Config ? pageCtx().Config() : nullptr; tconfig && !tconfig->TypeAudio.empty()) {
        // Relies on the upper bound being excluded: with three clips the pick is 0, 1 or 2.
        const int pick = engine::random::range(0, static_cast<int>(tconfig->TypeAudio.size()));
        _lineSound.Play(clipOf(tconfig->TypeAudio[static_cast<std::size_t>(pick)]));
    }
    SetBubble(line.NeedBubble, line.BubbleNPCTexturePath);
    SetNpcState(line.NpcState, line.NpcType);
    PlayTextAnim(Nerith::Framework::UiUtility::GetText(line.IDT), 0);
    // Speaker types without a name give an empty string, which clears the previous speaker's name.
    if (auto* t = speakerNameText.get()) t->setText(GetSpeakerLocalizedName(line.NpcType));
}

// Stops what could still change the page, then starts the closing animation. It does not wait:
// StartDialog does that after the call.
void Tutorial_Dialog::FinishDialog() {
    _lineIndex = -1;
    _config = nullptr;
    _textTween.kill();
    StopSounds();
    if (auto* a = DialogOpenAnim.get()) a->BackwardPlay("Open");
    PlayNpcAnim(false);
}

// Called on each frame of the dialog, so it writes only what differs from the last applied values.
// StartDialog clears both applied flags to force a first write for a new dialog.
void Tutorial_Dialog::HoldLayout() {
    if (!_overlayApplied || _lastOverlay != _configCopy.BlackOverlayState) SetBlackOverlay(_configCopy.BlackOverlayState);
    const engine::vec2 offset = _configCopy.Offset;
    const engine::vec2 diff = offset - _lastOffset;
    // Compares squared lengths: 1e-10 stands for a move of 0.00001 units, below which the offset
    // counts as unchanged.
    if (!_offsetApplied || diff.x * diff.x + diff.y * diff.y >= 1e-10f) {
        // Counted from the stored origin, not from the current position: origin 10 with offset 5
        // gives 15 however often it is applied.
        if (auto* c = DialogContent.get()) c->anchoredPosition = _contentOrigin + offset;
        _lastOffset = offset;
        _offsetApplied = true;
    }
}

// The frames a line waits for its tap: the layout held each frame, as the dialog's own loop holds it, without
// resuming the dialog's routine until the tap comes.
class Tutorial_Dialog::WaitForNext final : public Nerith::Framework::IEnumerator {
public:
    // Keeps a plain reference to the page, so the wait must not outlive it.
    explicit WaitForNext(Tutorial_Dialog& dialog) : dialog_(dialog) {}
    bool MoveNext() override {
        dialog_.HoldLayout();
        // Returning false ends the wait and resumes StartDialog. The flag is left set, because the
        // loop there has to see it and clears it itself.
        return !dialog_._isNext;
    }
    Nerith::Framework::YieldValue Current() const override { return {}; }

private:
    Tutorial_Dialog& dialog_;
};

// Plays the dialog from opening to closing animation. One round of the loop either waits for a tap
// or consumes it, reports the line just left and shows the next one. The caller is resumed after
// the closing animation has ended and the quality level is back.
Coroutine Tutorial_Dialog::StartDialog(const TutorialDialog& config) {
    // The caller's reference is read in this one statement and the rest works on the copy, so the
    // caller's object need not live through the later frames.
    _configCopy = config;
    _config = &_configCopy;
    _isDialogEnd = false;
    // Starts as if a tap had come, so the first line shows without one.
    _isNext = true;
    _lineIndex = -1;
    _overlayApplied = false;
    _offsetApplied = false;
    // Fetched once, so the quality decision at the start and the one at the end agree even if the
    // running guide changes meanwhile.
    const std::string guide = runningGuideId();
    _savedQuality = Nerith::Framework::PerformanceManager::CurrQualityLevelIndex();
    if (!keepsQualityLevel(guide)) Nerith::Framework::PerformanceManager::SetQualityLevel(2, false);
    const auto* tconfig = pageCtx().Config ? pageCtx().Config() : nullptr;
    // The skip button needs both the dialog's own permission and the global setting; without
    // settings it stays hidden.
    showPart(endDialogButton, _configCopy.IsAllowSkip && tconfig && tconfig->IsAllowSkipDialog);
    if (!_configCopy.Audio.empty()) _dialogSound.Play(dialogClip(_configCopy.Audio));
    SetBlackOverlay(_configCopy.BlackOverlayState);
    _npcPosition = _configCopy.NpcPosition;
    PlayNpcAnim(true);
    if (auto* a = DialogOpenAnim.get()) a->ForwardPlay("Open");

    // One object serves every wait of this dialog, since it holds no state besides the reference.
    const auto waitForNext = std::make_shared<WaitForNext>(*this);
    for (;;) {
        HoldLayout();
        if (!_isNext) {
            // Its first step is this frame's: holding the layout just held changes nothing.
            co_yield std::shared_ptr<Nerith::Framework::IEnumerator>(waitForNext);
            continue;
        }
        // The tap is consumed before the next line is shown, so a tap made while that line is up
        // counts for it and not for the one before.
        _isNext = false;
        if (_isDialogEnd) break;
        ++_lineIndex;
        const auto& lines = _configCopy.DialogList;
        if (_lineIndex >= 1 && _lineIndex - 1 < static_cast<int>(lines.size())) {
            const std::string& step = lines[_lineIndex - 1].AnalyticsParam;
            if (!step.empty()) {
                if (pageCtx().OnShuShuGuide) pageCtx().OnShuShuGuide(step);
            } else {
                engine::logError("当前新手引导" + guide + "  对话内容打点参数为空！");
            }
        }
        // Tested after the report so that the last line is reported too. An empty list ends here
        // on the first round, with index 0.
        if (_lineIndex >= static_cast<int>(lines.size())) break;
        ShowLine(lines[_lineIndex]);
        co_yield nullptr;
    }
    FinishDialog();
    while (DialogOpenAnim && DialogOpenAnim->IsPlaying()) co_yield nullptr;
    if (!keepsQualityLevel(guide) && _savedQuality >= 0)
        Nerith::Framework::PerformanceManager::SetQualityLevel(_savedQuality, false);
}

void Tutorial_Dialog::describe(Describe<Tutorial_Dialog>& d) {
    using D = Tutorial_Dialog;
    d.base<UIPage>()
        .field("DialogContent", &D::DialogContent)
        .field("NextButton", &D::NextButton)
        .field("NextButton2", &D::NextButton2)
        .field("DialogueText", &D::DialogueText)
        .field("speakerNameText", &D::speakerNameText)
        .field("DialogOpenAnim", &D::DialogOpenAnim)
        .field("endDialogButton", &D::endDialogButton)
        .field("BlackOverlay_Low", &D::BlackOverlay_Low)
        .field("BlackOverlay_High", &D::BlackOverlay_High)
        .field("dialogModelCamera", &D::dialogModelCamera)
        .field("dialogModelRawImage", &D::dialogModelRawImage)
        .field("Models", &D::Models)
        .field("Animators", &D::Animators)
        .field("BubbleRoot", &D::BubbleRoot)
        .field("ImgNPCIcon", &D::ImgNPCIcon)
        .field("BubbleAnim", &D::BubbleAnim)
        .method("OnBtnSkipClick", &D::OnBtnSkipClick);
}

// ---- Mask ---------------------------------------------------------------------------------------------------

engine::RectTransform* TutorialMaskArea::Rect() const { return gameObject().rectTransform(); }

// The size shown is the hole's real size plus a passing growth. Keeping the two apart lets either
// change without losing the other.
void TutorialMaskArea::applySize() {
    if (auto* r = Rect()) r->sizeDelta = _baseSize + _focusGrowth;
}

// The hole starts 200 units larger both ways and shrinks onto its target in half a second: a hole
// of 100 by 50 begins at 300 by 250. Without a rect it returns early and onComplete is not called.
void TutorialMaskArea::PlayFocusAnim(std::function<void()> onComplete) {
    auto* r = Rect();
    if (!r) return;
    _focus.kill();
    _baseSize = r->sizeDelta;
    // The growth is tweened apart from the size, so a hole that follows its target keeps animating.
    _focusGrowth = {200, 200};
    applySize();
    engine::Ref<TutorialMaskArea> self(this);
    _focus = engine::tw::to<engine::vec2>([self] { return self ? self->_focusGrowth : engine::vec2{0}; },
                                          [self](engine::vec2 v) {
                                              if (auto* p = self.get()) p->_focusGrowth = v, p->applySize();
                                          },
                                          engine::vec2{0}, 0.5f)
                 .ease(engine::Ease::OutQuart)
                 .target(engine::Ref<engine::Object>(this));
    if (onComplete) _focus.onComplete(std::move(onComplete));
}

engine::Rect TutorialMaskArea::CoveredWorldRect() const {
    // A tracked element is measured directly instead of through the hole's own rect, which may
    // still carry the focus growth; the bubble placed from this does not shrink along with the
    // hole.
    if (auto* t = Tracking3dUi.get()) return TutorialUtility::ToWorldRect(TutorialUtility::GetBounds(*t));
    auto* r = Rect();
    return r ? TutorialUtility::GetWorldRect(*r) : engine::Rect{};
}

void TutorialMaskArea::update() {
    auto* t = Tracking3dUi.get();
    auto* r = Rect();
    if (!t || !r) return;
    TutorialUtility::SetWorldRect(*r, TutorialUtility::ToWorldRect(TutorialUtility::GetBounds(*t)));
    // Fitting the rect to the target has just overwritten the size, so it becomes the new base and
    // the growth is added again: a target of 100 with 40 of growth left shows as 140. Otherwise
    // the animation would vanish on the first tracked frame.
    _baseSize = r->sizeDelta;
    if (_focus.isActive()) applySize();
}

void TutorialMaskArea::UpdateRect(const engine::RectTransform& target) {
    if (auto* r = Rect()) TutorialUtility::SetWorldRect(*r, TutorialUtility::GetWorldRect(target));
}

void TutorialMaskArea::Hide() {
    // Tracking is dropped along with the hole, so a pooled hole does not chase its old target when
    // it is used again.
    Tracking3dUi = {};
    gameObject().setActive(false);
}

void TutorialMaskArea::onDisable() {
    _focus.kill();
    // Killing the tween leaves the growth at its last value; zeroing it keeps the leftover out of
    // the next size calculation.
    _focusGrowth = {0, 0};
}

void Tutorial_Mask::OnCreate() {
    UIPage::OnCreate();
    // The template itself serves as the first hole. It goes to the front of the pool unless the
    // page data already lists it, since a duplicate entry would be visited twice.
    if (auto* a = MaskAreaAsset.get())
        if (std::find(_guideAreas.begin(), _guideAreas.end(), MaskAreaAsset) == _guideAreas.end())
            _guideAreas.insert(_guideAreas.begin(), MaskAreaAsset), (void)a;
}

void Tutorial_Mask::OnCloseBefore() {
    UIPage::OnCloseBefore();
    ResetArea();
}

void Tutorial_Mask::ResetArea() {
    for (auto& a : _guideAreas)
        if (auto* p = a.get()) p->Hide();
}

int Tutorial_Mask::ShownHoles() const {
    int n = 0;
    for (auto& a : _guideAreas)
        if (auto* p = a.get(); p && p->gameObject().activeSelf()) ++n;
    return n;
}

// Takes the first inactive hole or clones the template when none is free; the other overloads
// convert to a world rect and end here. The returned hole is the caller's handle for tracking or
// the focus animation. It throws when a clone is needed but the template or its parent is missing.
TutorialMaskArea* Tutorial_Mask::Emphasize(const engine::Rect& worldRect) {
    TutorialMaskArea* hole = nullptr;
    for (auto& a : _guideAreas)
        if (auto* p = a.get(); p && !p->gameObject().activeSelf()) {
            hole = p;
            break;
        }
    if (!hole) {
        auto* tmpl = MaskAreaAsset.get();
        auto* parent = MaskUi.get();
        if (!tmpl || !parent) throw std::runtime_error("Tutorial_Mask: 没有遮罩洞模板");
        auto* copy = engine::world().instantiate(tmpl->gameObject(), &parent->transform());
        copy->transform().setAsFirstSibling();
        hole = copy->getComponent<TutorialMaskArea>();
        // The clone joins the pool, so ResetArea hides it and a later call finds it again.
        _guideAreas.emplace_back(hole);
    }
    // Cleared before activation; with an old target still set, the hole's update would pull it
    // away from the rect given here.
    hole->Tracking3dUi = {};
    hole->gameObject().setActive(true);
    if (auto* r = hole->Rect()) TutorialUtility::SetWorldRect(*r, worldRect);
    if (auto* b = BubbleRoot.get()) TutorialUtility::SetWorldRect(*b, worldRect);
    // The bubble belongs to the newest hole: after two calls it sits on the second.
    _bubbleHole = engine::Ref(hole);
    return hole;
}

void Tutorial_Mask::update() {
    UIPage::update();
    // The bubble stays on the last hole when that hole follows a world-space element.
    auto* hole = _bubbleHole.get();
    auto* b = BubbleRoot.get();
    // An untracked hole needs no work here, as Emphasize already placed the bubble. For a tracked
    // one the rect comes from the element's current bounds, so it does not matter whether the hole
    // updated earlier in this frame.
    if (hole && b && hole->Tracking3dUi && hole->gameObject().activeSelf())
        TutorialUtility::SetWorldRect(*b, hole->CoveredWorldRect());
}

TutorialMaskArea* Tutorial_Mask::Emphasize(const engine::RectTransform& target) {
    return Emphasize(TutorialUtility::GetWorldRect(target));
}

TutorialMaskArea* Tutorial_Mask::Emphasize(const engine::Bounds& worldBounds) {
    return Emphasize(TutorialUtility::ToWorldRect(worldBounds));
}

engine::GameObject* Tutorial_Mask::bubbleLabel(MaskBubbleType t) const {
    switch (t) {
    case MaskBubbleType::Left: return BubbleLeft.get();
    case MaskBubbleType::Right: return BubbleRight.get();
    case MaskBubbleType::Top: return BubbleTop.get();
    case MaskBubbleType::Down: return BubbleDown.get();
    case MaskBubbleType::TopLeft: return BubbleTopLeft.get();
    case MaskBubbleType::TopRight: return BubbleTopRight.get();
    case MaskBubbleType::DownLeft: return BubbleDownLeft.get();
    case MaskBubbleType::DownRight: return BubbleDownRight.get();
    }
    // Reached for a value outside the enum; an unassigned label gives null as well, so callers
    // check the result.
    return nullptr;
}

engine::Text* Tutorial_Mask::bubbleText(MaskBubbleType t) const {
    switch (t) {
    case MaskBubbleType::Left: return TextLeft.get();
    case MaskBubbleType::Right: return TextRight.get();
    case MaskBubbleType::Top: return TextTop.get();
    case MaskBubbleType::Down: return TextDown.get();
    case MaskBubbleType::TopLeft: return TextTopLeft.get();
    case MaskBubbleType::TopRight: return TextTopRight.get();
    case MaskBubbleType::DownLeft: return TextDownLeft.get();
    case MaskBubbleType::DownRight: return TextDownRight.get();
    }
    return nullptr;
}

void Tutorial_Mask::CloseAllBubble() {
    if (auto* b = BubbleRoot.get()) {
        if (auto* g = b->gameObject().getComponent<engine::CanvasGroup>()) g->alpha = 0;
        b->gameObject().setActive(false);
    }
    // Counts on MaskBubbleType running from 0 to 7 without gaps. A further direction needs this
    // bound raised, likewise the one in ShownBubble, and a case in both lookups.
    for (int i = 0; i < 8; ++i) showPart(bubbleLabel(static_cast<MaskBubbleType>(i)), false);
}

void Tutorial_Mask::SetBubble(MaskBubbleType type, const std::string& bubbleIDT) {
    // Clears the earlier direction first, so no more than one label shows at a time.
    CloseAllBubble();
    if (auto* b = BubbleRoot.get()) b->gameObject().setActive(true);
    const std::string text = Nerith::Framework::UiUtility::GetText(bubbleIDT);
    auto* label = bubbleLabel(type);
    if (!label) return;
    label->setActive(true);
    // The text goes to a Text on the label itself and to the separately assigned one, because
    // either may be absent.
    if (auto* t = label->getComponent<engine::Text>()) t->setText(text);
    if (auto* t = bubbleText(type)) t->setText(text);
}

// Gives the direction as its enum number, or -1 when the root is hidden or no label is active.
int Tutorial_Mask::ShownBubble() const {
    auto* root = BubbleRoot.get();
    if (!root || !root->gameObject().activeSelf()) return -1;
    for (int i = 0; i < 8; ++i)
        if (auto* g = bubbleLabel(static_cast<MaskBubbleType>(i)); g && g->activeSelf()) return i;
    return -1;
}

void Tutorial_Mask::describe(Describe<Tutorial_Mask>& d) {
    using M = Tutorial_Mask;
    d.base<UIPage>()
        .field("MaskUi", &M::MaskUi)
        .field("MaskAreaAsset", &M::MaskAreaAsset)
        .field("BubbleRoot", &M::BubbleRoot)
        .field("BubbleLeft", &M::BubbleLeft)
        .field("BubbleTopLeft", &M::BubbleTopLeft)
        .field("BubbleDownLeft", &M::BubbleDownLeft)
        .field("BubbleRight", &M::BubbleRight)
        .field("BubbleTopRight", &M::BubbleTopRight)
        .field("BubbleDownRight", &M::BubbleDownRight)
        .field("BubbleTop", &M::BubbleTop)
        .field("BubbleDown", &M::BubbleDown)
        .field("TextLeft", &M::TextLeft)
        .field("TextTopLeft", &M::TextTopLeft)
        .field("TextDownLeft", &M::TextDownLeft)
        .field("TextRight", &M::TextRight)
        .field("TextTopRight", &M::TextTopRight)
        .field("TextDownRight", &M::TextDownRight)
        .field("TextTop", &M::TextTop)
        .field("TextDown", &M::TextDown)
        .field("_guideAreas", &M::_guideAreas);
}

// ---- Input --------------------------------------------------------------------------------------------------

void Tutorial_Input::OnCreate() {
    UIPage::OnCreate();
    // Same pooling as the mask: the template is the first click area and is not listed twice.
    if (ButtonAsset && std::find(_buttons.begin(), _buttons.end(), ButtonAsset) == _buttons.end())
        _buttons.insert(_buttons.begin(), ButtonAsset);
}

void Tutorial_Input::OnCloseBefore() {
    UIPage::OnCloseBefore();
    // Hidden areas count as free, so a reopened page starts with its whole pool available.
    for (auto& b : _buttons)
        if (auto* p = b.get()) p->Hide();
}

// Reuses the first inactive area or clones the template, and throws if a clone is needed without a
// template. The overloads and AddClickAreaAndSync all pass through here.
TutorialButton* Tutorial_Input::AddClickArea(const engine::Rect& worldRect) {
    TutorialButton* area = nullptr;
    for (auto& b : _buttons)
        if (auto* p = b.get(); p && !p->gameObject().activeSelf()) {
            area = p;
            break;
        }
    if (!area) {
        auto* tmpl = ButtonAsset.get();
        if (!tmpl) throw std::runtime_error("Tutorial_Input: 没有点击区域模板");
        auto* copy = engine::world().instantiate(tmpl->gameObject(), &transform());
        area = copy->getComponent<TutorialButton>();
        // The template can be in use when it is cloned, and the copy takes over its state, a
        // visible finger included.
        area->HideFinger();
        _buttons.emplace_back(area);
    }
    // Placed before it is activated, so a reused area does not appear at its former spot.
    if (auto* r = area->gameObject().rectTransform()) TutorialUtility::SetWorldRect(*r, worldRect);
    area->gameObject().setActive(true);
    return area;
}

TutorialButton* Tutorial_Input::AddClickArea(const engine::RectTransform& target) {
    return AddClickArea(TutorialUtility::GetWorldRect(target));
}

TutorialButton* Tutorial_Input::AddClickArea(const engine::Bounds& worldBounds) {
    return AddClickArea(TutorialUtility::ToWorldRect(worldBounds));
}

TutorialButton* Tutorial_Input::AddClickAreaAndSync(engine::GameObject& target) {
    auto* rect = target.rectTransform();
    // A target without a RectTransform starts with an empty rect; Target is set either way.
    auto* area = rect ? AddClickArea(*rect) : AddClickArea(engine::Rect{});
    area->Target = engine::Ref(&target);
    return area;
}

void Tutorial_Input::describe(Describe<Tutorial_Input>& d) {
    d.base<UIPage>().field("ButtonAsset", &Tutorial_Input::ButtonAsset).field("_buttons", &Tutorial_Input::_buttons);
}

// The strings are the spellings the enum values and types are registered under, so a new enum
// value needs its entry here. A new DialogNPCState also needs one in SetNpcState's table, or its
// model shows without an animation being started.
void RegisterTutorialPageTypes(engine::data::TypeRegistry& r) {
    r.addEnum<DialogBlackOverlayState>({{"None", DialogBlackOverlayState::None},
                                        {"Low", DialogBlackOverlayState::Low},
                                        {"High", DialogBlackOverlayState::High}});
    r.addEnum<DialogNPCPosition>({{"Left", DialogNPCPosition::Left}, {"Right", DialogNPCPosition::Right},
                                  {"Middle", DialogNPCPosition::Middle}, {"Hide", DialogNPCPosition::Hide}});
    r.addEnum<DialogNPCType>(
        {{"None", DialogNPCType::None}, {"Boss", DialogNPCType::Boss}, {"Secretary", DialogNPCType::Secretary}});
    r.addEnum<DialogNPCState>({{"Idle", DialogNPCState::Idle}, {"Happy", DialogNPCState::Happy},
                               {"Confused", DialogNPCState::Confused}, {"Surprised", DialogNPCState::Surprised},
                               {"Embarrassed", DialogNPCState::Embarrassed}, {"Helpless", DialogNPCState::Helpless}});
    r.addEnum<MaskBubbleType>({{"Left", MaskBubbleType::Left}, {"Right", MaskBubbleType::Right},
                               {"Top", MaskBubbleType::Top}, {"Down", MaskBubbleType::Down},
                               {"TopLeft", MaskBubbleType::TopLeft}, {"TopRight", MaskBubbleType::TopRight},
                               {"DownLeft", MaskBubbleType::DownLeft}, {"DownRight", MaskBubbleType::DownRight}});
    r.add<Tutorial_DisableUIInput>("Tutorial_DisableUIInput");
    r.add<Tutorial_Dialog>("Tutorial_Dialog");
    r.add<TutorialMaskArea>("TutorialMaskArea");
    r.add<Tutorial_Mask>("Tutorial_Mask");
    r.add<Tutorial_Input>("Tutorial_Input");
}

} // namespace AppLogic
