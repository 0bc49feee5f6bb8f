/*
 * Declares the three layers of the card row and the links between them.
 * TenantApplicationScrollItem owns the dots and points to the scroller, TenantPostScroller acts as
 * data source and drag handler for the engine's list, and TenantPostItem shows one tenant. Zone,
 * list page, tenant and id list are held as plain pointers at each level, so they must outlive the
 * widgets' use of them. Loading runs downwards through SetData and LoadData, while index changes
 * run back up to the dots and the list page.
 */
#pragma once
// The listing's cards inside the rental listing page: a horizontal, recycling row with one card per shown
// tenant, swiped one card at a time, with page dots under it. Each card offers the single view's actions
// plus the buff details, and reveals a special tenant once.
#include "engine/ui/EventSystem.h"
#include "engine/ui/RecyclingScroller.h"
#include "game/tenant/TenantModel.h"

#include <string>
#include <vector>

namespace engine {
class Button;
class GameObject;
class Image;
class Sprite;
class Text;
namespace data {
template <class T> class Describe;
}
} // namespace engine
namespace Nerith::Framework {
class SimpleAnimation;
}

namespace AppLogic {

class ITenantZone;
class TenantApplicationListPage;
class TenantApplicationScrollItem;
class TenantModel;
class TenantNameQualityItem;
class TenantPostRoomReqCell;
class TenantStarUnit;

class TenantPostItem final : public engine::ScrollerCell {
public:
    static constexpr const char *RevealClip = "Reveal";
    engine::Ref<TenantStarUnit> TenantStarUnitRef;
    engine::Ref<TenantNameQualityItem> TenantNameQualityItemRef;
    std::vector<engine::Ref<TenantPostRoomReqCell>> DevZoneOperateRoomReqCellList;
    engine::Ref<Nerith::Framework::SimpleAnimation> AnimationPlayer; // the reveal; none: revealed at once
    // The normal background and the special one; ShowEffect swaps the first for the second.
    engine::Ref<engine::GameObject> BG_A, FX_BG_Dissolve;

    // The anchor guides find this card's sign button by: "签约按钮" + data index.
    std::string TutorialAnchor;

    void SetData(int tenantId, ITenantZone *zone, TenantApplicationListPage *page, int dataIndex);
    // Works on the tenant of the last SetData and does nothing before one is bound.
    void PlaySpecialAnimation();
    void ShowEffect();
    void OnClick_Sign();
    void OnReTenantPost();
    void OnStarRequireBtn();
    void OnBuffDetailClick();
    // Null before the first SetData, and also after one whose id was not found.
    TenantModel *Tenant() const { return _tenantModel; }

    void awake() override;
    static void describe(engine::data::Describe<TenantPostItem> &d);

private:
    engine::GameObject *Obj(const char *path);
    TenantModel *_tenantModel = nullptr;
    ITenantZone *_zone = nullptr;
    TenantApplicationListPage *_page = nullptr;
    // Paths already resolved below this card. It is searched in order, which suits the few dozen
    // paths a card uses.
    std::vector<std::pair<std::string, engine::Ref<engine::GameObject>>> _objects;
    std::vector<TenantRoomReqModel> _reqs; // the cells point into it
};

class TenantPostScroller final : public engine::Behaviour,
                                 public engine::ScrollerSource,
                                 public engine::BeginDragHandler,
                                 public engine::EndDragHandler {
public:
    static constexpr float JumpTime = 0.2f;
    // Passed to the list with each jump, as the offset of the target card.
    static constexpr float CellOffset = -0.115f;
    engine::Ref<TenantPostItem> CardTemplate;

    void SetPage(TenantApplicationScrollItem *page) { _page = page; }
    void LoadData(ITenantZone *zone, TenantApplicationListPage *page, const std::vector<int> *ids);
    // Takes any index; JumpToCell drops those outside the row.
    void TryJumpTo(int index) { JumpToCell(index, JumpTime); }
    void JumpToCell(int cellIndex, float snapTweenTime);
    void OnJumpBtnPressed(bool isLeft);
    int CurrentIndex() const { return _currentIndex; }
    int NumberOfCells() const { return _numberOfCells; }
    engine::RecyclingScroller *List();

    // Answers from the count taken in LoadData, so a change in the id list shows up only after
    // another LoadData.
    int numberOfCells(engine::RecyclingScroller &) override { return _numberOfCells; }
    float cellSize(engine::RecyclingScroller &, int) override { return _cellsWidth; }
    engine::ScrollerCell *cellView(engine::RecyclingScroller &s, int dataIndex, int cellIndex) override;
    void onBeginDrag(engine::PointerEventData &e) override;
    void onEndDrag(engine::PointerEventData &e) override;

    void awake() override;
    static void describe(engine::data::Describe<TenantPostScroller> &d);

private:
    engine::Ref<engine::RecyclingScroller> _scroller;
    // Used until awake has measured the card template.
    float _cellsWidth = 100;
    int _numberOfCells = 0, _currentIndex = 0;
    // Lets onEndDrag ignore an end without a matching begin.
    bool _isDragging = false;
    engine::vec2 _dragStartPosition{0};
    TenantApplicationScrollItem *_page = nullptr;
    TenantApplicationListPage *_listPage = nullptr;
    ITenantZone *_zone = nullptr;
    // Borrowed from the caller of LoadData and read again for each card that is bound.
    const std::vector<int> *_canShowTenantIds = nullptr;
};

// Joins the row and its dots for the listing page. The scroller calls back into it for the dots,
// so each holds a link to the other.
class TenantApplicationScrollItem final : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> _indexPointLayer;
    engine::Ref<engine::Image> _indexPoint;
    engine::Ref<engine::Sprite> _indexPointActiveImage, _indexPointInActiveImage;
    engine::Ref<TenantPostScroller> _scroller;

    void SetData(ITenantZone *zone, TenantApplicationListPage *page, const std::vector<int> &canShowTenantIds);
    void TryJumpTo(int index);
    void InitIndexPoint(int indexCount);
    void SetIndexPoint(int index);
    const std::vector<engine::Image *> &IndexPoints() const { return _indexPoints; }

    void awake() override;
    static void describe(engine::data::Describe<TenantApplicationScrollItem> &d);

private:
    TenantApplicationListPage *_page = nullptr;
    // A dot is in exactly one of the two: shown in _indexPoints, where its position is its page
    // index, or hidden in _pool until needed again.
    std::vector<engine::Image *> _indexPoints, _pool;
};

} // namespace AppLogic
