#pragma once
// One cell of the operate page's facility grid: icon, level, affordability badges, the selection frame,
// the selection bounce and the icon's level-up pop.
#include "engine/scene/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

#include <string>

namespace AppLogic {

class DevZoneOperatePage;
class SimObjectModel;

// One grid entry; pooled by the page and handed back at its next SetData.
struct DevZoneOperatePageCellModel {
    bool IsSelected = false;
    SimObjectModel *RefSimObjectModel = nullptr;
    class SimObjectCell *LastBindCell = nullptr;
};

// A scale animation of four 0.2 s legs from a start scale; the scale ends at exactly 1.
struct CellPop {
    float start = 1;
    float legs[4] = {1, 1, 1, 1};
    float time = -1; // below 0: not running
    bool Running() const { return time >= 0; }
    void Start(float from, float a, float b, float c, float d);
    // Advances by dt and returns the scale now.
    float Step(float dt);
    void Kill() { time = -1; }
};

class SimObjectCell : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> RectBgNormalUnlock, RectBgNormalUnlockBg, RectBgNormalLock;
    engine::Ref<engine::Image> ImgIcon;
    engine::Ref<engine::Text> TextLevelStrReady;
    engine::Ref<engine::GameObject> ImgSelected, ImgSelectedbg, ImgSelectBg;
    engine::Ref<engine::Button> BtnClick;
    engine::Ref<engine::GameObject> CanLevelup, CanLevelupDiamond, CanBuildCash, CanBuildGems;

    DevZoneOperatePageCellModel *RefCellModel = nullptr;
    int DataIndex = -1;
    std::string WeakGuideUiId, TutorialUiId; // "Facility" and "FacilityCell" + the object's id

    void awake() override;
    void update() override;

    void SetData(DevZoneOperatePage *fatherPage, DevZoneOperatePageCellModel *model);
    void RefreshData();
    void UpdateIsSelected();
    void OnBtnClick();
    void CellSelect();
    void ImgIconLevelUp();
    void SetLevelUpAnimationTime(float time) { levelUpAnimationTime = time; }

    float levelUpAnimationTime = 0;
    CellPop SequenceSelect, SequenceUpgrade;

    static void describe(engine::data::Describe<SimObjectCell> &d);

private:
    void UpdateBg();
    void UpdateLevelUnit();
    DevZoneOperatePage *_fatherPage = nullptr;
};

} // namespace AppLogic
