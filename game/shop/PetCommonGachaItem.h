#pragma once
// One pet-pod box in the shop: its one-draw and ten-draw buttons with their costs, how much of each the player
// can afford, and the ten-draw discount. The pods and their draws are the pets', read through the shop's hooks.
#include "cfg/Enums.h"
#include "engine/scene/Component.h"
#include "game/framework/events/Event.h"

#include <cstdint>
#include <optional>
#include <string>

namespace engine {
class Button;
class Image;
class RectTransform;
class Text;
namespace data {
template <class T> class Describe;
}
} // namespace engine

namespace AppLogic {

// A pod's price: its currency and the cost of one and of ten draws. Kind 0 is the ad pod, 1 normal, 2 advance.
struct ShopGachaInfo {
    int Kind = 1;
    cfg::Hearthold::GameCurrencyType CostCurrencyType{};
    std::int32_t CostCurrencyNumOnce = 0, CostCurrencyNumTenth = 0;
};

// A draw's answer as the pets number it; 2 is a lack of the cost currency.
constexpr int kGachaLackCurrency = 2;

class PetCommonGachaItem final : public engine::Behaviour {
public:
    engine::Ref<engine::Button> _infoBtn, _oneGachaBtn, _tenGachaBtn;
    engine::Ref<engine::GameObject> _oneGachaBtnText, _oneGachaBtnFreeText, _tenGachaDiscountObj;
    engine::Ref<engine::Image> _oneGachaCostIcon, _tenGachaCostIcon;
    engine::Ref<engine::Text> _oneGachaCostText, _tenGachaCostText, _tenGachaDiscountText;
    engine::Ref<engine::RectTransform> _oneGachaProgressRectTransform, _tenGachaProgressRectTransform;
    std::optional<ShopGachaInfo> _info;

    void awake() override;
    void onEnable() override;
    void onDisable() override;
    void SetData(const ShopGachaInfo &info);
    void UpdateUI();
    void OnOneGacha();
    void OnTenGacha();
    void OnInfo();
    // The discount text of ten draws against ten single ones; none when ten cost at least ten singles.
    static std::optional<std::string> TenDiscount(std::int32_t once, std::int32_t tenth);
    static void describe(engine::data::Describe<PetCommonGachaItem> &d);

private:
    void Draw(bool ten);
    float _progressImageX = 0, _progressImageY = 0;
    Nerith::Framework::SubscriptionToken _currencyChangedEventToken;
};

} // namespace AppLogic
