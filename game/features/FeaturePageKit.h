#pragma once
// Small pieces the ladder's and the tower's pages share: showing and hiding, texts, and the help page whose
// steps fade in one after another and which refuses to close until they all have.
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "game/ui/framework/UIPage.h"

#include <optional>
#include <string>
#include <vector>

namespace engine::data {
template <class T> class Describe;
}

namespace AppLogic::PageKit {

inline void SetText(const engine::Ref<engine::Text> &t, const std::string &s) {
    if (auto *text = t.get())
        text->text = s;
}
inline void Show(const engine::Ref<engine::GameObject> &g, bool on) {
    if (auto *o = g.get())
        o->setActive(on);
}
template <class C> void ShowOwner(const engine::Ref<C> &c, bool on) {
    if (auto *o = c.get())
        o->gameObject().setActive(on);
}
template <class F> void OnClick(const engine::Ref<engine::Button> &b, const void *owner, const char *name, F f) {
    if (auto *button = b.get())
        button->onClick.addListener({engine::DelegateKey{owner, name}, std::move(f)});
}
void PlayClick();

// The steps of a help page fade in one after another, half a second each of game time; its close button and
// the back key do nothing until the last one has, then close it with the page-close sound.
class FadeInHelpPage : public Nerith::LightWeightUI::UIPage {
public:
    static constexpr float StepFadeSeconds = 0.5f;

    std::vector<engine::Ref<engine::CanvasGroup>> _canvasGroups;
    engine::Ref<engine::Button> _btnClose;

    bool CanClosePage() const { return _canClosePage; }
    void OnBtnCloseClick();
    void OnCreate() override;
    void OnOpenBefore() override;
    bool OnMobileNativeBackEvent() override {
        OnBtnCloseClick();
        return false;
    }
    void update() override;
    static void describe(engine::data::Describe<FadeInHelpPage> &d);

private:
    bool _canClosePage = false;
    std::optional<float> _animSequence; // seconds into the running fade
};

} // namespace AppLogic::PageKit
