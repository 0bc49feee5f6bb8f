/*
 * Declares small UIPage popups that are opened first and then given their subject. Three of them
 * take a pet through SetData and keep it as a bare pointer that starts null; the take-off
 * confirmation takes a callback instead, and the help page takes no data. Widget references are
 * public Ref fields, and each page has a static describe. The shortfall page also keeps a diamond
 * figure between pricing and the press of its button.
 */
#pragma once
// The pet's small pages: rename (143), wiki card (144), help (148), the take-off confirmation (141) and the
// level-up shortfall bought with diamonds (145).
#include "engine/anim/Tween.h"
#include "game/framework/events/Event.h"
#include "game/ui/framework/UIPage.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace cfg::Hearthold {
// Declared with its underlying type so that GetDiamond can take it by value without the row
// header; the type must match the one in the enum's definition.
enum class PetUpdateConsumeType : std::int32_t;
}
namespace engine {
// Forward declarations are enough for the Ref fields below; a source file that calls into a widget
// includes that widget's own header.
class Button;
class CanvasGroup;
class GameObject;
class Image;
class InputField;
class Text;
namespace data {
template <class T> class Describe;
}
} // namespace engine

namespace AppLogic {
class GoodsUIContainer_DiamondPurchase;
}

namespace AppLogic::Pet {

class PetModel;

// The longest prefix of a UTF-8 text within maxUnits UTF-16 units that ends on a whole code point.
std::string CutToUtf16Units(const std::string &text, int maxUnits);

class PetRenamePage final : public Nerith::LightWeightUI::UIPage {
public:
    // Counted in UTF-16 units, the measure CutToUtf16Units takes: ten characters of the basic
    // plane fit, but only five that need a surrogate pair, as many emoji do.
    static constexpr int kMaxNameUnits = 10;
    engine::Ref<engine::Button> _btnClose, _btnChangeName;
    engine::Ref<engine::Text> _diamondBtnText, _nameText;
    engine::Ref<engine::Image> _petImage, _petBGImage, _petTextBG;
    engine::Ref<engine::InputField> inputField;
    engine::Ref<engine::Text> _placeholder;

    void SetData(PetModel *model);
    void UpdateName();
    void OnValueChanged(const std::string &text);
    PetModel *Model() const { return _model; }

    void OnCreate() override;
    bool OnMobileNativeBackEvent() override;
    void onEnable() override;
    void onDisable() override;
    static void describe(engine::data::Describe<PetRenamePage> &d);

private:
    // Borrowed, not owned: the page holds a plain pointer, so the pet has to outlive its use here.
    PetModel *_model = nullptr;
    Nerith::Framework::SubscriptionToken _renameToken;
};

class PetWikiPage final : public Nerith::LightWeightUI::UIPage {
public:
    engine::Ref<engine::Button> _btnClose, _btnNext;
    engine::Ref<engine::Image> _petIconBG, _petIcon;
    engine::Ref<engine::Text> _name, _height, _gender, _variety, _weight, _personality, _hobby, _introdution;
    engine::Ref<engine::GameObject> _maleLayer, _femaleLayer;
    engine::Ref<engine::Image> _petRarityBG, _petRarityImage;

    void SetData(PetModel *model);
    void UpdateUI();
    void OnNext();
    PetModel *Model() const { return _model; }

    void OnCreate() override;
    bool OnMobileNativeBackEvent() override;
    static void describe(engine::data::Describe<PetWikiPage> &d);

private:
    PetModel *_model = nullptr;
};

// Has no SetData, since it shows nothing about a particular pet. A fresh page reports CanClosePage
// as false until its own code raises the flag.
class PetHelpPage final : public Nerith::LightWeightUI::UIPage {
public:
    std::vector<engine::Ref<engine::CanvasGroup>> _canvasGroups;
    engine::Ref<engine::Button> _btnClose;

    void PlayAnim();
    bool CanClosePage() const { return _canClosePage; }
    void TryClose();

    void OnCreate() override;
    void OnOpenBefore() override;
    bool OnMobileNativeBackEvent() override;
    static void describe(engine::data::Describe<PetHelpPage> &d);

private:
    bool _canClosePage = false;
    // Kept as a member so that the animation can still be reached after PlayAnim has returned.
    engine::Sequence _animSequence;
};

// Knows nothing of the pet or the room: whatever a confirmation leads to is held in the caller's
// callback.
class PetUnsignTipPage final : public Nerith::LightWeightUI::UIPage {
public:
    engine::Ref<engine::Button> _btnClose, _btnConfirm;

    // Replaces any earlier action. An empty function is accepted here, and calling an empty
    // std::function throws, so it has to be tested before the call.
    void SetData(std::function<void()> confirmAction) { _confirmAction = std::move(confirmAction); }
    void OnConfirm();

    void OnCreate() override;
    bool OnMobileNativeBackEvent() override;
    static void describe(engine::data::Describe<PetUnsignTipPage> &d);

private:
    std::function<void()> _confirmAction;
};

class PetCantUpdatePage final : public Nerith::LightWeightUI::UIPage {
public:
    engine::Ref<engine::Button> _btnClose, _btnDiamond;
    engine::Ref<engine::GameObject> _cost1;
    engine::Ref<engine::Image> _icon1;
    engine::Ref<engine::Text> _text1;
    engine::Ref<engine::GameObject> _cost2;
    engine::Ref<engine::Image> _icon2;
    engine::Ref<engine::Text> _text2;
    engine::Ref<engine::Text> _diamondBtnText;
    std::vector<engine::Ref<GoodsUIContainer_DiamondPurchase>> _goodsContainerList;

    void SetData(PetModel *model);
    std::int64_t GetDiamond(cfg::Hearthold::PetUpdateConsumeType type, std::int64_t num) const;
    void Init(std::int64_t diamondAmount);
    void UpdateDaimondUI();
    void OnBuySuccess() { UpdateDaimondUI(); }
    void OnDiamondBtnPressed();
    // Returns the stored figure without pricing again, so it is as old as the last write to
    // _diamondNeed; Price works out a current one.
    std::int64_t DiamondNeed() const { return _diamondNeed; }
    void CloseSelf();

    void OnCreate() override;
    bool OnMobileNativeBackEvent() override;
    static void describe(engine::data::Describe<PetCantUpdatePage> &d);

private:
    // Prices what is short now; fills the cost rows when asked.
    std::int64_t Price(bool draw);
    std::vector<int> _diamondsGift;
    PetModel *_model = nullptr;
    std::int64_t _diamondNeed = 0;
    // The second cost row is optional, unlike the first, which has no such flag.
    bool _hasCost2 = false;
};

} // namespace AppLogic::Pet
