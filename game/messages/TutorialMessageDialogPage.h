#pragma once
// TutorialMessageDialogPage (202): the message dialog with an extra tip line, asked by the tutorial (its skip
// confirmation). A new info first closes the stored one, and opening plays no sound.
#include "game/messages/TitleIconType.h"
#include "game/ui/framework/UIPage.h"

#include <functional>
#include <optional>
#include <string>

namespace engine {
class Button;
class GameObject;
class Text;
namespace data {
template <class T> class Describe;
class TypeRegistry;
} // namespace data
} // namespace engine

namespace AppLogic {

class TutorialMessageDialogPage final : public Nerith::LightWeightUI::UIPage {
public:
    struct Info {
        TitleIconType TitleType = TitleIconType::None;
        std::string Title;
        std::string Content;
        std::string Tip;
        std::string ConfirmText;
        std::string CancelText;
        bool IsShowCancel = false;
        std::function<void()> OnConfirm;
        std::function<void()> OnCancel;
        std::function<void()> OnClose;
    };

    engine::GameObject *TitleIconCheckMark();
    engine::GameObject *TitleTextExclamationMark();
    engine::Text *TitleText();
    engine::Text *ContentText();
    engine::Text *TipText();
    engine::Button *ConfirmButton();
    engine::Button *CancelButton();
    engine::Text *ConfirmText();
    engine::Text *CancelText();

    // Runs the OnClose of a stored info, then keeps the new one.
    void Init(Info info);
    // One line is centred, more are aligned left.
    void UpdateTextAlignment();
    void OnConfirmClick();
    void OnCancelClick();
    bool HasInfo() const { return _info.has_value(); }

    // Opens the page when it is not open, then fills it; null when it could not open.
    static TutorialMessageDialogPage *Open(Info info);

    void OnCreate() override;
    void OnCloseBefore() override;
    // The back key cancels.
    bool OnMobileNativeBackEvent() override;
    static void describe(engine::data::Describe<TutorialMessageDialogPage> &d);

private:
    std::optional<Info> _info;
    engine::Ref<engine::GameObject> checkMark_, exclamationMark_;
    engine::Ref<engine::Text> title_, content_, tip_, confirmText_, cancelText_;
    engine::Ref<engine::Button> confirm_, cancel_;
};

void RegisterTutorialDialogTypes(engine::data::TypeRegistry &r);

} // namespace AppLogic
