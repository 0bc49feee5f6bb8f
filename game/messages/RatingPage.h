#pragma once
// The rating prompt (311): one to five stars, five chosen each time it shows. Five stars mark the account as
// rated and ask the store for its review; fewer only thank the player.
#include "game/ui/framework/UIPage.h"

#include <functional>
#include <vector>

namespace engine {
class Button;
class Image;
class Sprite;
namespace data {
template <class T> class Describe;
class TypeRegistry;
} // namespace data
} // namespace engine

namespace AppLogic {

class RatingStar final : public engine::Behaviour {
public:
    engine::Ref<engine::Button> btnStar;
    engine::Ref<engine::Image> imgStar;
    engine::Ref<engine::Sprite> spriteLight, spriteDark;

    void SetData(int index, std::function<void(int)> callback);
    void SetLight(bool isLight);
    bool IsLight() const { return isLight_; }

    void awake() override;
    static void describe(engine::data::Describe<RatingStar> &d);

private:
    std::function<void(int)> _callback;
    int _index = 0;
    bool isLight_ = false;
};

class RatingPage final : public Nerith::LightWeightUI::UIPage {
public:
    static constexpr int FullRating = 5;

    engine::Ref<engine::Button> btnClose, btnConfirm;
    std::vector<engine::Ref<RatingStar>> ratingStars;

    void OnCreate() override;
    void onEnable() override;
    // The prompt stays up: the back key does nothing.
    bool OnMobileNativeBackEvent() override { return false; }

    void OnStarClicked(int index);
    void UpdateStars();
    void OnConfirmClick();
    void OnCloseClick();
    int SelectedIndex() const { return _selectedIndex; }
    static void describe(engine::data::Describe<RatingPage> &d);

private:
    void Close();
    int _selectedIndex = FullRating;
};

void RegisterRatingTypes(engine::data::TypeRegistry &r);

} // namespace AppLogic
