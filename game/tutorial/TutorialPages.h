#pragma once
// The pages a guide puts on screen: the dialog with its speaker, the input blocker kept open while a graph
// runs, the dark mask with holes and a hint bubble, and the click areas that let one tap through.
#include "engine/anim/Tween.h"
#include "engine/math/Math.h"
#include "game/framework/routines/Coroutine.h"
#include "game/tutorial/TutorialNeighbours.h"
#include "game/tutorial/TutorialParams.h"
#include "game/ui/framework/UIPage.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class Animator;
class AudioClip;
class AudioSource;
class Button;
class Camera;
class GameObject;
class Image;
class RawImage;
class RectTransform;
class RenderTexture;
class Text;
} // namespace engine
namespace Nerith::Framework {
class SimpleAnimation;
}

namespace AppLogic {

class TutorialButton;
class TutorialConfig;

class Tutorial_DisableUIInput final : public Nerith::LightWeightUI::UIPage {
public:
    engine::Ref<engine::Button> _button;
    engine::Ref<engine::AudioClip> _clickAudio;
    void OnCreate() override;
    bool OnMobileNativeBackEvent() override { return true; }
    static void describe(engine::data::Describe<Tutorial_DisableUIInput>& d);
};

class Tutorial_Dialog final : public Nerith::LightWeightUI::UIPage, public ITutorialDialogPage {
public:
    engine::Ref<engine::RectTransform> DialogContent;
    engine::Ref<engine::Button> NextButton, NextButton2;
    engine::Ref<engine::Text> DialogueText, speakerNameText;
    engine::Ref<Nerith::Framework::SimpleAnimation> DialogOpenAnim;
    engine::Ref<engine::Button> endDialogButton;
    engine::Ref<engine::Image> BlackOverlay_Low, BlackOverlay_High;
    engine::Ref<engine::Camera> dialogModelCamera;
    engine::Ref<engine::RawImage> dialogModelRawImage;
    std::vector<engine::Ref<engine::GameObject>> Models;
    std::vector<engine::Ref<engine::Animator>> Animators;
    engine::Ref<engine::GameObject> BubbleRoot;
    engine::Ref<engine::Image> ImgNPCIcon;
    engine::Ref<Nerith::Framework::SimpleAnimation> BubbleAnim;

    ~Tutorial_Dialog() override;
    void OnCreate() override;
    void onEnable() override;
    void onDisable() override;
    bool OnMobileNativeBackEvent() override { return true; }

    Nerith::Framework::Coroutine StartDialog(const TutorialDialog& config) override;
    void NextButtonOnClick();
    void OnBtnSkipClick();
    void EndDialog();
    void PlayTextAnim(const std::string& text, float delay);
    void SetNpcState(DialogNPCState state, DialogNPCType type);
    void SetBlackOverlay(DialogBlackOverlayState state);
    void SetBubble(bool show, const std::string& iconPath);
    void PlayNpcAnim(bool show);
    static std::string GetSpeakerLocalizedName(DialogNPCType type);

    // For the status line and tests.
    int LineIndex() const { return _lineIndex; }
    bool IsTyping() const { return _textTween.isActive() && _textTween.isPlaying(); }
    int VisibleCount() const { return _visibleCount; }
    DialogNPCPosition NpcPosition() const { return _npcPosition; }
    engine::RenderTexture* SpeakerTexture() const { return _speakerTexture.get(); }
    // The clips now sounding for the dialog and for its line; null when none.
    const engine::AudioClip* DialogSoundClip() const { return _dialogSound.Playing(); }
    const engine::AudioClip* LineSoundClip() const { return _lineSound.Playing(); }

    static void describe(engine::data::Describe<Tutorial_Dialog>& d);

private:
    class WaitForNext;
    // The overlay and the content's offset held to the dialog's config, each frame of the dialog.
    void HoldLayout();
    void ShowLine(const TutorialDialog::Dialog& line);
    void FinishDialog();
    void ReleaseSpeakerTexture();
    void StopSounds();

    const TutorialDialog* _config = nullptr;
    TutorialDialog _configCopy;
    int _lineIndex = -1;
    bool _isNext = false;
    bool _isDialogEnd = false;
    engine::Tween _textTween, _npcFade;
    float _textFactor = 0;
    int _textCount = 0;
    int _visibleCount = 0;
    DialogBlackOverlayState _lastOverlay = DialogBlackOverlayState::None;
    bool _overlayApplied = false;
    engine::vec2 _lastOffset{0};
    bool _offsetApplied = false;
    engine::vec2 _contentOrigin{0};
    DialogNPCPosition _npcPosition = DialogNPCPosition::Left;
    int _savedQuality = -1;
    std::unique_ptr<engine::RenderTexture> _speakerTexture;
    // A pooled source goes back to the pool when its clip ends and may then sound another clip: it is ours
    // only while it still plays the clip we gave it.
    struct Sound {
        engine::Ref<engine::AudioSource> source;
        const engine::AudioClip* clip = nullptr;
        const engine::AudioClip* Playing() const;
        void Play(engine::AudioClip* c);
        void Stop(float fadeOut);
    };
    Sound _dialogSound, _lineSound;
};

// One hole of the mask.
class TutorialMaskArea final : public engine::Behaviour {
public:
    engine::RectTransform* Rect() const;
    // The hole jumps 200 larger and shrinks back onto its rectangle over 0.5 s of game time.
    void PlayFocusAnim(std::function<void()> onComplete = {});
    void UpdateRect(const engine::RectTransform& target);
    void Hide();
    bool IsFocusAnimPlaying() const { return _focus.isActive(); }
    // A world-space element the hole keeps fitting as the camera moves; cleared when the hole hides.
    engine::Ref<engine::RectTransform> Tracking3dUi;
    // The world rectangle the hole covers now (without the focus animation's growth).
    engine::Rect CoveredWorldRect() const;
    void update() override;
    void onDisable() override;
    static void describe(engine::data::Describe<TutorialMaskArea>& d) { d.base<engine::Behaviour>(); }

private:
    void applySize();
    engine::Tween _focus;
    engine::vec2 _baseSize{0};
    engine::vec2 _focusGrowth{0};
};

enum class MaskBubbleType : int { Left = 0, Right = 1, Top = 2, Down = 3, TopLeft = 4, TopRight = 5, DownLeft = 6, DownRight = 7 };

class Tutorial_Mask final : public Nerith::LightWeightUI::UIPage {
public:
    engine::Ref<engine::GameObject> MaskUi;
    engine::Ref<TutorialMaskArea> MaskAreaAsset;
    engine::Ref<engine::RectTransform> BubbleRoot;
    engine::Ref<engine::GameObject> BubbleLeft, BubbleTopLeft, BubbleDownLeft, BubbleRight, BubbleTopRight,
        BubbleDownRight, BubbleTop, BubbleDown;
    engine::Ref<engine::Text> TextLeft, TextTopLeft, TextDownLeft, TextRight, TextTopRight, TextDownRight, TextTop,
        TextDown;
    std::vector<engine::Ref<TutorialMaskArea>> _guideAreas;

    void OnCreate() override;
    void OnCloseBefore() override;
    bool OnMobileNativeBackEvent() override { return true; }

    TutorialMaskArea* Emphasize(const engine::RectTransform& target);
    TutorialMaskArea* Emphasize(const engine::Bounds& worldBounds);
    TutorialMaskArea* Emphasize(const engine::Rect& worldRect);
    void CloseAllBubble();
    void SetBubble(MaskBubbleType type, const std::string& bubbleIDT);
    void ResetArea();
    // The holes shown now.
    int ShownHoles() const;
    // The side whose bubble shows, or -1.
    int ShownBubble() const;

    static void describe(engine::data::Describe<Tutorial_Mask>& d);

    void update() override;

private:
    engine::Ref<TutorialMaskArea> _bubbleHole;
    engine::GameObject* bubbleLabel(MaskBubbleType type) const;
    engine::Text* bubbleText(MaskBubbleType type) const;
};

class Tutorial_Input final : public Nerith::LightWeightUI::UIPage {
public:
    engine::Ref<TutorialButton> ButtonAsset;
    std::vector<engine::Ref<TutorialButton>> _buttons;

    void OnCreate() override;
    void OnCloseBefore() override;
    bool OnMobileNativeBackEvent() override { return true; }

    TutorialButton* AddClickArea(const engine::Rect& worldRect);
    TutorialButton* AddClickArea(const engine::RectTransform& target);
    TutorialButton* AddClickArea(const engine::Bounds& worldBounds);
    // Covers the object's rectangle and hands the taps on to it.
    TutorialButton* AddClickAreaAndSync(engine::GameObject& target);

    static void describe(engine::data::Describe<Tutorial_Input>& d);
};

// What the pages need of the game: the tutorial's settings, its state and the dialog analytics. Installed by
// the tutorial manager's owner; tests set their own.
struct TutorialPageContext {
    std::function<const TutorialConfig*()> Config;
    std::function<std::string()> RunningGuideId;
    std::function<bool()> HasSkippedDialogue;
    std::function<void()> SetSkippedDialogue;
    std::function<void(const std::string&)> OnShuShuGuide;
    static TutorialPageContext& Get();
};

void RegisterTutorialPageTypes(engine::data::TypeRegistry& r);

} // namespace AppLogic
