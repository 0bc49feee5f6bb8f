/*
 * Declares the room page and the seal card, along with the lookup that links a zone to its pet.
 * Both pages are driven by SetData with a zone id and read the rest from the service, so no pet
 * pointer is kept here. The room page holds event subscriptions while enabled, and the card holds
 * one delayed sound; both are released when the page is disabled.
 */
#pragma once
// A room's pet page (125): the room's tenant with its experience, the room's pet with buff, health and
// sickness, or the empty slot whose buttons open the picker; and the seal card of the sign show (149).
#include "engine/anim/Tween.h"
#include "engine/math/Math.h"
#include "game/framework/events/Event.h"
#include "game/ui/framework/UIPage.h"

#include <vector>

namespace engine {
class Button;
class GameObject;
class Image;
class RectTransform;
class Text;
namespace data {
template <class T> class Describe;
}
} // namespace engine
namespace Nerith::Framework {
class SimpleAnimation;
}

namespace AppLogic::Pet {

class PetModel;
class UICommonTipLayer;

// The pet signed to a zone, or none.
PetModel *ZonePet(int zoneId);

class PetDevZonePage final : public Nerith::LightWeightUI::UIPage {
public:
    engine::Ref<engine::Button> _btnClose;
    engine::Ref<engine::Text> _roomText;
    engine::Ref<engine::GameObject> PetUnsignedLayer, PetNormalLayer;
    // The three buttons share one handler, which opens the picker for this room.
    engine::Ref<engine::Button> _petManageBtn, _petManageBtn2, _petManageBtn3;
    engine::Ref<engine::GameObject> _petManageBtnRedPoint;
    engine::Ref<engine::Image> _petBG, _petTextBG;
    engine::Ref<engine::GameObject> _petSickBG;
    engine::Ref<engine::Image> _petNormalIcon;
    engine::Ref<engine::Text> _petNameText, _petLevelText;
    engine::Ref<engine::GameObject> _petBuffLayer, _petMainPropertyLayer, _petIncomeBuffIcon, _petLikabilityBuffIcon;
    engine::Ref<engine::Text> _petBuffText, _petHealthText;
    engine::Ref<engine::RectTransform> _rectHealthProgressImage;
    engine::Ref<engine::GameObject> _petHealthLayer;
    engine::Ref<engine::Button> _petHealthInfoBtn;
    engine::Ref<UICommonTipLayer> _petHealthInfo;
    engine::Ref<engine::Text> _petHealthInfoText;
    engine::Ref<engine::GameObject> _petSickLayer, _petCanUpgrade;
    engine::Ref<Nerith::Framework::SimpleAnimation> _petPropertyAnimation;
    engine::Ref<engine::GameObject> NoSignTenantUnit, SignTenantUnit;
    engine::Ref<engine::Image> Icon, Photobg;
    // Handed to ShowTenant together with the star unit and the two images, and filled there
    // instead of by this page.
    engine::Ref<engine::GameObject> TenantNameQualityItem;
    engine::Ref<engine::Text> TextExpProgressText;
    engine::Ref<engine::Image> ExpProgressFill1;
    engine::Ref<engine::Text> ExpAddValue;
    engine::Ref<engine::GameObject> TenantStarUnit;

    void SetData(int zoneId);
    void UpdateUI();
    void RefreshTalent();
    // Draws nothing until RefreshTalent has found a tenant, as _tenantModel is 0 before that.
    void UpdateExpRatePanel();
    void PlayPropertyAnimation();
    int Zone() const { return _devzoneModel; }

    void OnCreate() override;
    bool OnMobileNativeBackEvent() override;
    void onEnable() override;
    void onDisable() override;
    static void describe(engine::data::Describe<PetDevZonePage> &d);

private:
    void OpenPicker();
    // 0 stands for no room, for which ZonePet returns null.
    int _devzoneModel = 0;
    int _tenantModel = 0; // the last tenant found
    // The health bar's size at full health, taken once in OnCreate; the x part is scaled by health
    // on each redraw.
    engine::vec2 _healthImageSize{0};
    // Filled in onEnable and disposed in onDisable; the handlers capture this, so they must not
    // stay subscribed longer.
    std::vector<Nerith::Framework::SubscriptionToken> _tokens;
};

class PetSignSealPage final : public Nerith::LightWeightUI::UIPage {
public:
    // In seconds of real time, so a game time scale of 0 does not hold the sound back.
    static constexpr float kSignSoundDelay = 1.5f;
    engine::Ref<Nerith::Framework::SimpleAnimation> _sealAnimation;
    engine::Ref<engine::Image> _petIconBG, _petNormalIcon;
    engine::Ref<engine::Text> _petLevelText;
    engine::Ref<engine::GameObject> _petIncomeBuffIcon, _petLikabilityBuffIcon;
    engine::Ref<engine::Text> _petBuffText;
    int RefDevZoneModel = 0;

    void SetData(int zoneId);
    void UpdatePetUI();
    // True from SetData until the sound plays or the card is closed or disabled, since each of
    // those resets the handle.
    bool SignSoundPending() const { return static_cast<bool>(_signSound); }

    // Leaves the card open on the back button. The room page returns the same false but closes
    // itself first, so the closing comes from that call and not from the return value.
    bool OnMobileNativeBackEvent() override { return false; }
    void OnCloseBefore() override;
    void onDisable() override;
    static void describe(engine::data::Describe<PetSignSealPage> &d);

private:
    // Kept so that the pending sound can be cancelled; its callback captures the page.
    engine::Tween _signSound;
};

} // namespace AppLogic::Pet
