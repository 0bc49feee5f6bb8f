/*
 * Holds the view side of the star level: pages and cells keep widget references and non-owning
 * pointers to models, while the star data stays in those models. A page receives its model or rows
 * through SetData, and the cells it keeps sit in vectors that are handed out read-only. What a
 * reward looks like is tracked by the StarRewardState and reward cells of StarRewardCells.h, so
 * the daily page and the cells share one form. On each of the three pages the native back event
 * ends in that page's own OnCloseClick.
 */
#pragma once
// The star level's pages: the star page of one apartment with its tabs, task cells and next-star rewards, the
// daily reward page with its once-a-second countdown, the tip page of every star's daily reward, and the star
// sign over the manager's office whose tap opens the star page.
#include "engine/render/SelectByFinger.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "game/framework/events/Event.h"
#include "game/task/star/pages/StarRewardCells.h"
#include "game/ui/framework/UIPage.h"

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace cfg::Hearthold {
// Named here only within a shared_ptr in a reference parameter, so an incomplete type is enough;
// code that reads a level's fields must include the row header itself.
class ApartmentStarLevelInfo;
}
namespace engine::data {
template <class T> class Describe;
}

namespace AppLogic {

class ApartmentStarLevelModel;
class ApartmentStarLevelTaskModel;

// Keeps two ids, its own apartment and the one the page is showing, so it can compare them without
// a pointer back to the page.
class ApartmentTabCell final : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> _objSelected, _objRedpoint;
    engine::Ref<engine::Text> _textApartmentName;
    engine::Ref<engine::Button> _btnApartment;

    void SetData(std::int32_t apartmentId, std::int32_t currPageApartmentId);
    void RefreshRedPointShowState();
    void OnTabClick();
    std::int32_t ApartmentId() const { return _apartmentId; }

    void awake() override;
    void onEnable() override;
    void onDisable() override;
    // Destruction runs the disable path again, so onDisable must bear being called twice on one
    // cell, for example when it was disabled before it is destroyed.
    void onDestroy() override { onDisable(); }
    static void describe(engine::data::Describe<ApartmentTabCell> &d);

private:
    std::int32_t _apartmentId = 0, _currPageApartmentId = 0;
    std::array<Nerith::Framework::SubscriptionToken, 3> _tokens;
};

class ApartmentStarTaskCell final : public engine::Behaviour {
public:
    engine::Ref<ApartmentStarTaskRewardCell> _taskRewardCell;
    engine::Ref<engine::Text> _textTaskDes, _textProgress;
    engine::Ref<engine::Image> _imageTaskProgress;
    engine::Ref<engine::GameObject> _objInProgress;
    engine::Ref<engine::Button> _btnGoto, _btnClaim, _btnClaimed;

    // The claim is passed in as a callback, so the cell needs no knowledge of the page that holds
    // it. Whatever the callback captures must live as long as the cell may call it.
    void SetData(ApartmentStarLevelTaskModel *task, std::function<void()> claimRewardAction);
    void Refresh();
    void OnGotoClick();
    void OnClaimClick();
    ApartmentStarLevelTaskModel *Task() const { return _refApartmentStarLevelTaskModel; }

    void awake() override;
    static void describe(engine::data::Describe<ApartmentStarTaskCell> &d);

private:
    // Not owned: null until a task is set, and the model must outlive the cell's use of it. Task()
    // hands out this same pointer, so its callers have to allow for null.
    ApartmentStarLevelTaskModel *_refApartmentStarLevelTaskModel = nullptr;
    // Empty until a callback is given; calling an empty std::function throws
    // std::bad_function_call.
    std::function<void()> _claimRewardAction;
};

class ApartmentStarLevelPage final : public Nerith::LightWeightUI::UIPage {
public:
    // Editor-set: the background button and the three cell templates.
    engine::Ref<engine::Button> _btnBG;
    engine::Ref<engine::GameObject> rewardCellTemplate, taskCellTemplate, tabCellTemplate;

    void SetData(ApartmentStarLevelModel *model);
    void Refresh();
    void RefreshDailyRewardLayer();
    void RefreshUpgradeLayer();
    void OnUpgradeClick();
    void OnDailyRewardClick();
    void OnCloseClick();
    // Null before a model is set, and not owned by the page.
    ApartmentStarLevelModel *Model() const { return _refApartmentStarLevelModel; }
    // This and the two accessors below return the live vectors, not copies. A loop over one must
    // not run code that adds or removes cells, since that can invalidate its iterators.
    const std::vector<engine::Ref<ApartmentStarTaskCell>> &TaskCells() const { return _taskCells; }
    const std::vector<engine::Ref<ApartmentTabCell>> &TabCells() const { return _tabCells; }
    const std::vector<engine::Ref<ApartmentStarRewardCell>> &RewardCells() const { return _rewardCells; }

    void OnCreate() override;
    void OnOpenBefore() override;
    void onEnable() override;
    void onDisable() override;
    // The back event does what OnCloseClick does, and the result is false whatever happened there.
    bool OnMobileNativeBackEvent() override {
        OnCloseClick();
        return false;
    }
    static void describe(engine::data::Describe<ApartmentStarLevelPage> &d);

    // Found by name below the page once.
    engine::Button *btnClose();
    engine::Button *btnDailyReward();
    engine::Button *btnUpgradeStar();
    // Takes a Rect value as an index into _rects, so valid input runs from ApartmentRoot (0) to
    // UpgradeStarLayer (9). The parameter is an int because the enum is declared only after this
    // line.
    engine::GameObject *rect(int which);
    // The values double as array indexes, so they must stay contiguous from 0 with RectCount last.
    // A new entry goes before RectCount, which then grows from 10 to 11 and sizes _rects with it.
    enum Rect {
        ApartmentRoot, DailyRewardRedPoint, StarFull, StarDes, StarMaxLevelLayer, UpgradeRewardRoot,
        TaskInProgressLayer, TaskRoot, TaskMaxLevelLayer, UpgradeStarLayer, RectCount
    };

private:
    engine::Text *textStarLevelInfo();
    ApartmentStarLevelModel *_refApartmentStarLevelModel = nullptr;
    std::vector<engine::Ref<ApartmentStarRewardCell>> _rewardCells;
    std::vector<engine::Ref<ApartmentStarTaskCell>> _taskCells;
    std::vector<engine::Ref<ApartmentTabCell>> _tabCells;
    Nerith::Framework::SubscriptionToken _tokenApartmentStarDailyClaimReward;
    engine::Ref<engine::Button> _btnClose, _btnDailyReward, _btnUpgradeStar;
    engine::Ref<engine::Text> _textStarLevelInfo;
    std::array<engine::Ref<engine::GameObject>, RectCount> _rects;
    bool _wired = false;
};

class ApartmentStarDailyRewardPage final : public Nerith::LightWeightUI::UIPage {
public:
    engine::Ref<engine::Button> _btnClose, _btnClaim, _btnTip, btnItemDetail;
    engine::Ref<engine::GameObject> _objClaimed, _rectpet_IconRoot;
    engine::Ref<engine::Text> _textNextTime, _textRewardValue, _textDynMin, pet_name;
    // There is no mask, special background or tenant buff widget here, because the shared drawing
    // code fills those for the star cell alone.
    engine::Ref<engine::Image> _imgIcon, _imgAircraftIcon, _imgAircraftType, _imgTenantExp, _imgLuckyDrop, PetIcon;
    // The same struct the cells pass to DrawStarReward, which reads _commonRewardInfo from it and
    // rewrites the item, currency and kind.
    StarRewardState state;

    void SetData(ApartmentStarLevelModel *model);
    void Refresh();
    void RefreshReward();
    // Taken as a shared_ptr by value, so the page can keep the reward alive after the caller has
    // dropped its own reference.
    void SetRewardData(std::shared_ptr<cfg::Hearthold::CommonRewardInfo> reward);
    void OnClaimClick();
    void OnTipClick();
    void OnCloseClick();
    void OnItemDetailClick();
    ApartmentStarLevelModel *Model() const { return _apartmentStarLevelModel; }

    void OnCreate() override;
    void update() override;
    bool OnMobileNativeBackEvent() override {
        OnCloseClick();
        return false;
    }
    static void describe(engine::data::Describe<ApartmentStarDailyRewardPage> &d);

private:
    void showClaimState();
    ApartmentStarLevelModel *_apartmentStarLevelModel = nullptr;
    float _refreshTimer = 0;
};

class ApartmentStarDailyRewardTipPage final : public Nerith::LightWeightUI::UIPage {
public:
    engine::Ref<engine::Button> _btnClose;
    engine::Ref<engine::Transform> _transRewardInfoRoot;
    engine::Ref<engine::GameObject> cellTemplate;

    // Each line's StarLevelRewardInfoCell::SetData must be told whether it is the last one, since
    // that decides if its separator shows; with five infos that is index 4.
    void SetData(const std::vector<std::shared_ptr<cfg::Hearthold::ApartmentStarLevelInfo>> &infos);
    void OnCloseClick();
    const std::vector<engine::Ref<StarLevelRewardInfoCell>> &Cells() const { return _starLevelRewardInfoCells; }

    void OnCreate() override;
    bool OnMobileNativeBackEvent() override {
        OnCloseClick();
        return false;
    }
    static void describe(engine::data::Describe<ApartmentStarDailyRewardTipPage> &d);

private:
    std::vector<engine::Ref<StarLevelRewardInfoCell>> _starLevelRewardInfoCells;
};

// The star sign placed over the level's manager's office: a tap opens the star page of the level on screen.
class ApartmentStarLevelEntry3D final : public engine::SelectableObject {
public:
    void onSelected(engine::Finger &finger) override;
    static void describe(engine::data::Describe<ApartmentStarLevelEntry3D> &d);
};

// The star page as the sign's tap opens it, then showing that apartment; null when it did not open.
ApartmentStarLevelPage *OpenApartmentStarLevelPage(ApartmentStarLevelModel *model);
// The claim of the open star page's cell showing that task; none while the page is closed or no cell shows it.
std::optional<bool> PressStarPageClaim(std::int32_t apartmentId, std::int32_t taskIndex);

} // namespace AppLogic
