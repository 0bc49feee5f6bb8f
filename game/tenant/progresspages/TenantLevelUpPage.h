#pragma once
// Celebrates a tenant's new level: the stars fill one by one, rent and buff before and after, the badge of
// levels gained flies to the top bar and a tap-to-close line fades in when the show is over. The single entry
// (the scene's level-up bubble) applies the level itself; the several-level entry animates the experience
// page's preview of levels already applied.
#include "engine/scene/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "game/framework/events/Event.h"
#include "game/ui/framework/UIPage.h"

#include <functional>
#include <optional>
#include <vector>

namespace engine::data {
template <class T> class Describe;
}
namespace cfg::Hearthold {
class TenantBuffInfo;
}
namespace Nerith::Framework {
class SimpleAnimation;
}

namespace AppLogic {

class ITenantZone;
class TenantExpOperatePage;
class TenantExpOperateProcessData;
class TenantModel;
class TenantStarUnit;

enum class OpenTenantLevelUpFromPage : int { Default = 0, TenantExpOperatePage = 1 };

class TenantLevelUpPage final : public Nerith::LightWeightUI::UIPage {
public:
    static constexpr const char *TextAnimClip = "TenantLevelTeantTextAnim";
    static constexpr float SlideTo = 75, SlideSeconds = 0.8f;

    engine::Ref<engine::Button> btnCloseBg;
    engine::Ref<engine::Text> TalentName, OldTextRent, NewTextRent, TotalFrame, tap_to_close_txt, _textSimFrame;
    engine::Ref<engine::Image> Icon, QualityIcon;
    engine::Ref<TenantStarUnit> TenantStarUnitRef; // "TenantStarUnit" in the template
    engine::Ref<Nerith::Framework::SimpleAnimation> SimpleAnimation;
    engine::Ref<engine::GameObject> MaxLevelEffect;
    engine::Ref<engine::RectTransform> RectNumGroup;

    // Found by their path below the page when it is created.
    engine::Ref<engine::Text> m_txtLevelUpDelta, m_txtBuffDesc, m_txtBuffOldValue, m_txtBuffNewValue;
    engine::Ref<engine::GameObject> m_rectBuffRoot, m_rectBuffQuality1, m_rectBuffQuality2, m_rectBuffQuality3;
    engine::Ref<engine::Image> m_imgBuffIconBg1, m_imgBuffIconBg2, m_imgBuffIconBg3, m_imgBuffIcon;
    engine::Ref<engine::RectTransform> m_rectBuffGroup;

    // Single level: applies one level-up of the zone's tenant and shows it (only while it can level up).
    void SetData(ITenantZone *devZoneModel, OpenTenantLevelUpFromPage fromPage);
    // Several levels, already applied: animates the preview copy from its level before to its level after.
    void SetData(ITenantZone *devZoneModel, TenantExpOperatePage *tenantExpOperatePage,
                 const TenantExpOperateProcessData &processData, OpenTenantLevelUpFromPage fromPage);
    void OnPlayerLevelEffectFlyDone();
    void OnClickClose();
    bool CanClose() const;
    bool IsShowRunning() const { return !_timeline.empty(); }

    void OnCreate() override;
    void OnOpenBefore() override;
    void OnCloseAfter() override;
    bool OnMobileNativeBackEvent() override;
    void onEnable() override;
    void onDisable() override;
    void update() override;
    static void describe(engine::data::Describe<TenantLevelUpPage> &d);

private:
    struct Step {
        float at;
        std::function<void()> run;
    };
    void ShowLevelUpAnime();
    void ShowLevelUpAnimeMulti(int useBeforeStar, int useAfterStar);
    void fillFaces();
    void fillBuffs(int oldEntry, int newEntry, bool withIcon);
    void popSlot(int slot);
    void moveFxToSlot(int slot);
    void showFx(bool on);
    void playMaxLevel();
    void startSlide();
    void fadeInTapToClose();
    void setGroupsY(float y);

    TenantModel *_tenantModel = nullptr;
    ITenantZone *_devZoneModel = nullptr;
    OpenTenantLevelUpFromPage _fromPage = OpenTenantLevelUpFromPage::Default;
    TenantExpOperatePage *_tenantExpOperatePage = nullptr;
    const cfg::Hearthold::TenantBuffInfo *_oldLevelBuffValueInfo = nullptr, *_newLevelBuffValueInfo = nullptr;
    Nerith::Framework::SubscriptionToken _globalPlayerLevelEffectFlyDoneToken;

    std::vector<Step> _timeline;   // the show's steps still to run, by time from its start
    float _elapsed = 0;
    std::optional<float> _slide;   // seconds into the running slide
    std::optional<float> _fade;    // seconds into the tap-to-close fade
};

} // namespace AppLogic
