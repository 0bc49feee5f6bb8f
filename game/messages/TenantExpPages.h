#pragma once
// The tenant experience pages: the result after experience was granted (60), the preview before a pack is
// bought (93) and the notice when no tenant would gain (94). Each row shows one tenant's gain and fills its
// progress bar at one bar a second of unscaled time; more than four rows scroll up one by one.
#include "game/messages/MessagePages.h"
#include "game/ui/framework/UIPage.h"

#include "engine/anim/Tween.h"
#include "engine/async/Routine.h"
#include "engine/scene/Component.h"

#include <vector>

namespace engine {
class Button;
class GameObject;
class Image;
class ParticleSystem;
class RectTransform;
class ScrollRect;
class Slider;
class Text;
namespace data {
template <class T> class Describe;
class TypeRegistry;
} // namespace data
} // namespace engine

namespace AppLogic {

class TenantExpIncreasePanel final : public engine::Behaviour {
public:
    engine::Image *Avatar();
    engine::Text *NameText();
    engine::Text *GainText();
    engine::Slider *BeforeSlider();
    engine::Slider *AfterSlider();
    engine::GameObject *UpgradeMark();
    engine::Text *UpgradeProgressText();
    engine::Text *UpgradeProgressText2();
    engine::GameObject *MaxLayer();
    engine::ParticleSystem *Fx();

    void SetData(const TenantExpProcess &process);
    float CurrentProgress() const { return currentProgress; }
    bool IsBobPlaying() const { return levelupSequence.isPlaying(); }
    // The progress text for a fill: only the after value while the gain is at most a hundredth of a bar.
    static std::string ProgressText(float before, float after);

    void awake() override;
    void onDestroy() override;
    static void describe(engine::data::Describe<TenantExpIncreasePanel> &d);

private:
    engine::Routine ExpIncreaseAnimation();
    engine::Sequence levelupSequence;
    float origineProgress = 0, currentProgress = 0, targetProgress = 0;
    engine::RoutineHandle fill_;
};

class TenantExpScrollView final : public engine::Behaviour {
public:
    static constexpr float kRowHeight = 238;
    static constexpr float kViewWidth = 940;
    static constexpr float kScrollViewHeight = 927;

    engine::Ref<engine::GameObject> RowTemplate;
    engine::Ref<engine::RectTransform> ContentRoot, OuterParent, ScrollViewRect;

    void SetData(const std::vector<TenantExpProcess> &list);
    const std::vector<TenantExpIncreasePanel *> &Rows() const { return _createdPanels; }
    // The auto-scroll is running.
    bool IsScrolling() const { return _twee.isActive() && _twee.isPlaying(); }
    engine::ScrollRect *Scroll();

    void onDisable() override;
    void onDestroy() override;
    static void describe(engine::data::Describe<TenantExpScrollView> &d);

private:
    TenantExpIncreasePanel *TakeRow();
    void ReturnRows();
    std::vector<TenantExpIncreasePanel *> _createdPanels;
    std::vector<engine::Ref<engine::GameObject>> pool_;
    engine::vec2 originTopPosition{};
    engine::Tween _twee;
};

// TenantExpIncreasePage (60): the granted rows.
class ExpIncreasePage final : public Nerith::LightWeightUI::UIPage, public IExpIncreasePage {
public:
    void SetExpList(const std::vector<TenantExpProcess> &list) override { SetData(list); }
    void SetData(const std::vector<TenantExpProcess> &list);
    TenantExpScrollView *View();
    void Close();

    void onEnable() override;
    void onDisable() override;
    // The back key closes the page and goes no further.
    bool OnMobileNativeBackEvent() override;
    static void describe(engine::data::Describe<ExpIncreasePage> &d);
};

// TenantExpIncreasePreviewPage (93): what a pack would give; it stays until its rows have scrolled.
class TenantExpIncreasePreviewPage final : public Nerith::LightWeightUI::UIPage {
public:
    void SetData(const std::vector<TenantExpProcess> &list);
    TenantExpScrollView *View();
    // Does nothing while the rows scroll.
    void Close();

    void OnCreate() override;
    bool OnMobileNativeBackEvent() override;
    static void describe(engine::data::Describe<TenantExpIncreasePreviewPage> &d);
};

// TenantExpIncreasePreviewNoTenantPage (94).
class TenantExpIncreasePreviewNoTenantPage final : public Nerith::LightWeightUI::UIPage {
public:
    void Close();
    void OnCreate() override;
    bool OnMobileNativeBackEvent() override;
    static void describe(engine::data::Describe<TenantExpIncreasePreviewNoTenantPage> &d);
};

void RegisterTenantExpPageTypes(engine::data::TypeRegistry &r);

} // namespace AppLogic
