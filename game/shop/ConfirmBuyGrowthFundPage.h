#pragma once
// The fund's purchase confirmation (page 25): the grade's total diamonds and its price; buy starts the store
// purchase and closes only once it succeeds, so a failed or cancelled purchase leaves it open.
#include "game/ui/framework/UIPage.h"

#include <functional>
#include <string>

namespace engine {
class Button;
class Text;
} // namespace engine

namespace AppLogic {

class ConfirmBuyGrowthFundPage final : public Nerith::LightWeightUI::UIPage {
public:
    engine::Ref<engine::Text> diamondNum, totalTxt, TextPurchasePrice, TextOriginPrice, TextDiscountStr;
    engine::Ref<engine::Button> buyBtn, closeBtn, closeBtn_bg;
    int SeasonId = 0;
    std::function<void()> OnPurchaseSuccess;

    void OnCreate() override;
    // The back key stays here: it neither closes this page nor reaches the fund below.
    bool OnMobileNativeBackEvent() override { return false; }

    void Init(int totalDiamondNum, int nowGetDismondNum, const std::string &priceStr, const std::string &originPriceStr,
              const std::string &discountStr);
    void TransformData(int seasonId, std::function<void()> onPurchaseSuccess);
    void OnBtnBuy();
    void OnBtnClose();

    static void describe(engine::data::Describe<ConfirmBuyGrowthFundPage> &d);
};

} // namespace AppLogic
