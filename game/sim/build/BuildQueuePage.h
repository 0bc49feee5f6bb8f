#pragma once
// The build queue: every zone of the open level that is being built or upgraded, with its progress, a
// diamond price to finish at once and the ad acceleration, and the gift pack that enlarges the queue.
#include "engine/scene/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "game/framework/events/Event.h"
#include "game/ui/framework/UIPage.h"

#include <string>
#include <vector>

namespace AppLogic {

class AdEventBtnDevZoneUpgradeAcc;
class DevZoneModel;

// One row of the queue.
class BuildQueueItem : public engine::Behaviour {
public:
    static constexpr const char *RowKind = "BuildQueueItem";
    static constexpr float RefreshInterval = 0.5f;

    engine::Ref<engine::Image> imgIcon, imgProgress;
    engine::Ref<engine::Text> txtName, txtTime, txtCompletePrice;
    engine::Ref<engine::Button> btnComplete;
    engine::Ref<engine::GameObject> rectComplete;
    engine::Ref<AdEventBtnDevZoneUpgradeAcc> btnAccelerate;

    void awake() override;
    void onEnable() override;
    void onDisable() override;
    void onDestroy() override { onDisable(); }
    void update() override;

    void SetData(DevZoneModel *zone);
    void RefreshProgress();
    void OnCompleteClick();
    void OnAccelerateClick();
    DevZoneModel *Zone() const { return _zone; }

    static void describe(engine::data::Describe<BuildQueueItem> &d);

private:
    DevZoneModel *_zone = nullptr;
    float _timer = 0;
    Nerith::Framework::SubscriptionToken _accelerated;
};

class BuildQueuePage : public Nerith::LightWeightUI::UIPage {
public:
    static constexpr int BuildQueueGoodsId = 83;

    BuildQueuePage() { LayerName = "Normal"; }

    engine::Ref<engine::Button> btnClose, btnGiftGo;
    engine::Ref<engine::Text> txtTitle, txtGiftDesc, txtGiftPrice;
    engine::Ref<engine::GameObject> rectGiftRoot;
    // The row template (kept hidden) and the list the rows are made under.
    engine::Ref<BuildQueueItem> rowTemplate;
    engine::Ref<engine::Transform> rowRoot;

    void OnCreate() override;
    void OnOpenBefore() override;
    bool OnMobileNativeBackEvent() override;
    void onEnable() override;
    void onDisable() override;
    void onDestroy() override { onDisable(); }

    void RefreshPanel();
    void OnCloseClick();
    void OnGiftClick();
    // The queue expansion of a gift pack: 0 (with the logged reason) when it is missing or grants none.
    static int GetExpandAmount(int goodsId);

    const std::vector<DevZoneModel *> &Zones() const { return _zones; }
    const std::vector<engine::Ref<BuildQueueItem>> &Rows() const { return _rows; }

    static void describe(engine::data::Describe<BuildQueuePage> &d);

private:
    std::vector<DevZoneModel *> _zones;
    std::vector<engine::Ref<BuildQueueItem>> _rows;
    Nerith::Framework::SubscriptionToken _upgraded;
};

} // namespace AppLogic
