#pragma once
// The battle pass's main-page entry: the season's art and title, its state panels (time left, progress,
// claimable rewards, settlement, cooling), a tap opening the pass page, and the star boost's button.
#include "engine/scene/Component.h"
#include "game/framework/events/Event.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Button;
class Image;
class Slider;
class Sprite;
class Text;
} // namespace engine

namespace AppLogic {
struct PassPageServices;
} // namespace AppLogic

namespace AppLogic::UI {

class BattlePassEntry final : public engine::Behaviour {
public:
    engine::Ref<engine::Button> button, _enterPickStarButton;
    engine::Ref<engine::Image> entryImage, autoImage;
    engine::Ref<engine::Text> titleName, UpperPanel_ScoreRequiredText, UpperPanel_ActivationTimeLeftText,
        BottomBar_UpgradeProgressText, pick_txt, left_pickup_time, cooling_txt;
    engine::Ref<engine::GameObject> ClaimableRewardAlert, UpperPanel_DefaultPanel, UpperPanel_SettlementPanel,
        UpperPanel_ScoreRequired, UpperPanel_ActivationTimeLeft, BottomBar, BottomBar_ClaimableRewardExistAlertPanel,
        BottomBar_MaxLevelPanel, BottomBar_UpgradeProgressPanel, BottomBar_RewardCollectedPanel, pickup_root;
    engine::Ref<engine::Slider> BottomBar_ProgressSlider;

    void awake() override;
    void onEnable() override;
    void onDisable() override;
    void update() override;

    void SetData(bool forceHide);
    void Show();
    void Hide();
    void OnEntryBtnClick();
    void PickStar();
    void StartStarBuff();
    std::optional<bool> IsShown() const { return _isShow; }
    // Refreshes so far (tests count the periodic ones).
    int Refreshes() const { return refreshes_; }
    static void describe(engine::data::Describe<BattlePassEntry> &d);

private:
    // The art an image was last given (its name and season make its address) and the sprite found there.
    struct ShownArt {
        std::string_view name;
        int season = 0;
        const engine::Sprite *sprite = nullptr;
    };
    void SetSprite(engine::Image *img, const char *name, int season, ShownArt &shown);
    // A localized text is kept with what it was made from: the language and the table it was read in, and
    // what it shows (a season, or the units of a time left).
    struct KeptText {
        std::string text, language;
        const void *source = nullptr;
        std::array<double, 4> of{};
        bool valid = false;
    };
    const std::string &TimeLeftText(double remaining);
    const std::string &TitleText(int season);

    std::optional<bool> _isShow;
    ShownArt entryArt_, autoArt_;
    KeptText timeLeft_, title_;
    // The boost labels as last shown, and the texts they were shown on.
    struct ShownLabels {
        const engine::Text *pick = nullptr, *left = nullptr;
        std::optional<bool> running;
    };
    ShownLabels shownLabels_;
    int setDataCountDown = 30;
    int refreshes_ = 0;
    std::vector<Nerith::Framework::SubscriptionToken> tokens_;
    const PassPageServices *services_ = nullptr;
};

} // namespace AppLogic::UI
