#pragma once
// The rewarded-ad acceleration button of a building zone, on the build page and on each build-queue row:
// accelerations left, the cooldown, the ad state, and the time one ad takes off (or the mark that one ad
// finishes the work).
#include "engine/scene/GameObject.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "game/ui/widgets/AdEventButtons.h"

#include <functional>

namespace AppLogic {

class DevZoneModel;

class AdEventBtnDevZoneUpgradeAcc : public AdEventBtnCtrl {
public:
    enum class Style { None, TimesRunOut, CoolDown, AdReady, AdLoading, AdTicket, NoAds };
    static constexpr float TickInterval = 1.0f;
    static constexpr const char *CoolDownToastKey = "General_Build_Tips_Ad_Loading";
    static constexpr const char *CoolDownTextKey = "General_Build_Tips_Ad_CD";

    // Template widgets.
    engine::Ref<engine::Button> btn, btnCoolDown;
    engine::Ref<engine::Text> txtCoolDown, txtTimes, txtAcceleratedTime, txtReduce;
    engine::Ref<engine::GameObject> greyScale, adIcon, adIcon2;
    engine::Ref<engine::GameObject> normalStyle, reduceTimePart, functionInfo, accelerationInfo, instantCompleteMark,
        adTicketStyle, adLoadingStyle;

    void awake() override;
    void update() override;
    void OnStateChange(AdEventState state) override;

    void SetData(DevZoneModel *zone, std::function<void()> onClick);
    void UpdateBtnStyle();
    void OnCoolDownClick();
    DevZoneModel *Zone() const { return _zone; }
    Style CurrentStyle() const { return _style; }
    bool Ticking() const { return _tick; }

    static void describe(engine::data::Describe<AdEventBtnDevZoneUpgradeAcc> &d);

private:
    void RefreshCoolDown();
    void RefreshAccelerationInfo();

    DevZoneModel *_zone = nullptr;
    std::function<void()> _onClick;
    bool _tick = false;
    float _timer = 0;
    Style _style = Style::None;
};

} // namespace AppLogic
