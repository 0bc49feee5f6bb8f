#pragma once
// The handbook's collection tasks: one cell per task with its text, progress, rewards and claim button;
// claiming pays the rewards, flies their icons from the cell's slots and re-sorts the list.
#include "cfg/rows/GameCurrencyNum.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RecyclingGrid.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "game/ui/framework/UIPage.h"

#include <functional>
#include <vector>

namespace engine {
class ToneEffect;
}
namespace engine::data {
template <class T> class Describe;
}

namespace AppLogic {

class TenantTaskModel;
class PhoneUI;

// The icon and amount of one currency reward.
class CommonRewardItem final : public engine::Behaviour {
public:
    engine::Ref<engine::Image> ImgRewardIcon;
    engine::Ref<engine::Text> TextRewardValue;

    void SetData(const cfg::Hearthold::GameCurrencyNum &gameCurrencyReward);
    static void describe(engine::data::Describe<CommonRewardItem> &d);
};

class TenantTaskGridCell final : public engine::GridCell {
public:
    engine::Ref<engine::Text> TextTaskDesc, TextTaskProgress;
    engine::Ref<engine::Image> processImage;
    engine::Ref<engine::Button> BtnComplete;
    engine::Ref<engine::ToneEffect> BtnCompleteTone;
    engine::Ref<engine::GameObject> ImgTaskDone, redPoint, NormalBg, GrayBg, bgFinished, bgNotFinished;
    std::vector<engine::Ref<CommonRewardItem>> CommonRewardItemList;

    void SetData(TenantTaskModel *taskModel, std::function<void(TenantTaskModel *)> oncompleteAction);
    void RefreshData();
    void UpdateTaskProgress();
    void OnClickComplete();
    TenantTaskModel *Model() const { return refModel; }

    std::string cellType() const override { return {}; }
    void awake() override;
    static void describe(engine::data::Describe<TenantTaskGridCell> &d);

private:
    TenantTaskModel *refModel = nullptr;
    std::function<void(TenantTaskModel *)> oncompleteAction;
};

class TenantTaskPage final : public Nerith::LightWeightUI::UIPage, public engine::GridSource {
public:
    engine::Ref<engine::GameObject> CellTemplate;
    engine::Ref<engine::RecyclingGrid> EGrid;
    // The phone frame's back button.
    engine::Ref<PhoneUI> PhoneUIRef;

    void RefreshData();
    void OnQuestComplete(TenantTaskModel *task);
    void OnClickClose();
    const std::vector<TenantTaskModel *> &Datas() const { return datas; }

    int cellCount(engine::RecyclingGrid &) override { return static_cast<int>(datas.size()); }
    engine::CellSize cellSize(engine::RecyclingGrid &, int) override { return _cellSize; }
    engine::Ref<engine::GameObject> cellTemplate(engine::RecyclingGrid &, int) override { return CellTemplate; }
    void fillCell(engine::RecyclingGrid &, engine::GridCell &cell, int dataIndex, int repeatIndex) override;

    void OnCreate() override;
    void OnOpenBefore() override;
    // The back key does nothing here; the phone frame's button closes.
    bool OnMobileNativeBackEvent() override { return false; }
    static void describe(engine::data::Describe<TenantTaskPage> &d);

private:
    std::vector<TenantTaskModel *> datas;
    engine::CellSize _cellSize;
};

} // namespace AppLogic
