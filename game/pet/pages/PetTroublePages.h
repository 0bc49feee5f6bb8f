#pragma once
// A room's two pet troubles: the sick pet healed with medical kits or diamonds (135), and the tenant's protest
// for want of a pet, appeased with diamonds, free during a guide, or ended by signing a pet (136).
#include "game/framework/events/Event.h"
#include "game/ui/framework/UIPage.h"

#include <cstdint>
#include <string>
#include <vector>

namespace engine {
class Button;
class GameObject;
class Text;
namespace data {
template <class T> class Describe;
}
} // namespace engine

namespace AppLogic::Pet {

// held "/" cost, the held part red while short.
std::string KitText(std::int64_t held, std::int64_t cost);

class DevZonePetSickPage final : public Nerith::LightWeightUI::UIPage {
public:
    engine::Ref<engine::Button> _btnClose, _btnDiamond;
    engine::Ref<engine::Text> _diamondBtnText;
    engine::Ref<engine::Button> _btnMedicalKit;
    engine::Ref<engine::Text> _medicalKitBtnText;
    engine::Ref<engine::GameObject> _btnMedicalKitGreyBg;
    engine::Ref<engine::Text> _descText;
    engine::Ref<engine::GameObject> _transFlyStartTrans;

    void SetData(int zoneId);
    void TutorialAddCurrency(int medicalKitCount);
    void OnDiamond();
    void OnMedicalKit();
    int Zone() const { return _refDevZoneModel; }

    void OnCreate() override;
    bool OnMobileNativeBackEvent() override;
    void onEnable() override;
    void onDisable() override;
    static void describe(engine::data::Describe<DevZonePetSickPage> &d);

private:
    void DrawKits();
    void Close();
    int _refDevZoneModel = 0;
    std::vector<Nerith::Framework::SubscriptionToken> _tokens;
};

class DevZoneNoPetProtestPage final : public Nerith::LightWeightUI::UIPage {
public:
    engine::Ref<engine::Button> _btnClose, _btnDiamond, _btnTutorialFree;
    engine::Ref<engine::Text> _diamondBtnText;
    engine::Ref<engine::Button> _btnSign;

    void SetData(int zoneId);
    void OnDiamond();
    void OnFree();
    void OnSign();
    int Zone() const { return _refDevZoneModel; }

    void OnCreate() override;
    bool OnMobileNativeBackEvent() override;
    void onEnable() override;
    void onDisable() override;
    static void describe(engine::data::Describe<DevZoneNoPetProtestPage> &d);

private:
    void Close();
    int _refDevZoneModel = 0;
    std::vector<Nerith::Framework::SubscriptionToken> _tokens;
};

} // namespace AppLogic::Pet
