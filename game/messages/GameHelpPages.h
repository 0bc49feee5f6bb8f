#pragma once
// The help page (112): the shown help entries, one page cell each, swiped through sideways with index points
// below and arrow buttons at the sides; each cell's button takes the entry's reward.
#include "game/framework/events/Event.h"
#include "game/ui/framework/UIPage.h"

#include "engine/ui/EventSystem.h"
#include "engine/ui/RecyclingScroller.h"

#include <vector>

namespace engine {
class Button;
class GameObject;
namespace data {
template <class T> class Describe;
class TypeRegistry;
} // namespace data
} // namespace engine

namespace AppLogic {

class GameHelpPage;
class PhoneUI;

// One entry's page cell; its reward button shows while the reward waits.
class GameHelpItem final : public engine::ScrollerCell {
public:
    void SetData(int id);
    void UpdateRewardBtn();
    void OnRewardBtnPressed();
    int Id() const { return id_; }
    engine::Button *BtnReward();

    void awake() override;
    void onEnable() override;
    void onDisable() override;
    static void describe(engine::data::Describe<GameHelpItem> &d);

private:
    int id_ = 0;
    engine::Ref<engine::Button> btnReward_;
    Nerith::Framework::SubscriptionToken token_;
};

// The delegate of the page's horizontal list: one cell per shown entry, each made from the template at
// position Id - 1 of its cell templates.
class GameHelpScroller final : public engine::Behaviour,
                               public engine::ScrollerSource,
                               public engine::BeginDragHandler,
                               public engine::EndDragHandler {
public:
    static constexpr float JumpTime = 0.2f;

    void SetPage(GameHelpPage *page) { page_ = page; }
    void LoadData(int count);
    void JumpToCell(int cellIndex, float time);
    void TryJumpTo(int dataId);
    // One entry to the left (previous) or right (next), when there is one.
    void Step(bool toPrevious);
    int CurrentIndex() const { return currentIndex_; }
    int Count() const { return count_; }
    engine::RecyclingScroller *List();

    int numberOfCells(engine::RecyclingScroller &) override { return count_; }
    float cellSize(engine::RecyclingScroller &, int) override { return cellWidth_; }
    engine::ScrollerCell *cellView(engine::RecyclingScroller &s, int dataIndex, int cellIndex) override;
    void onBeginDrag(engine::PointerEventData &e) override;
    void onEndDrag(engine::PointerEventData &e) override;

    void awake() override;
    static void describe(engine::data::Describe<GameHelpScroller> &d);

private:
    std::vector<engine::Ref<engine::ScrollerCell>> templates_;
    GameHelpPage *page_ = nullptr;
    engine::Ref<engine::RecyclingScroller> list_;
    int count_ = 0, currentIndex_ = 0;
    float cellWidth_ = 100;
    float dragStartX_ = 0;
};

class GameHelpPage final : public Nerith::LightWeightUI::UIPage {
public:
    void OnCreate() override;
    void OnOpenBefore() override;
    // The back key closes the page and goes no further.
    bool OnMobileNativeBackEvent() override;

    void InitIndexPoint(int count);
    void SetIndexPoint(int index);
    void OnJumpBtnPressed(bool isLeft);
    void OnBtnClose();

    GameHelpScroller *Scroller();
    engine::Button *BtnLeft();
    engine::Button *BtnRight();
    // The index points shown, in order; a point's "@_imgActive" child marks the current one.
    const std::vector<engine::GameObject *> &IndexPoints() const { return points_; }
    static void describe(engine::data::Describe<GameHelpPage> &d);

    engine::Ref<PhoneUI> PhoneUIRef;

private:
    engine::Ref<GameHelpScroller> scroller_;
    engine::Ref<engine::Button> left_, right_;
    engine::Ref<engine::GameObject> pointTemplate_, pointLayer_;
    std::vector<engine::GameObject *> points_, pointPool_;
};

void RegisterGameHelpTypes(engine::data::TypeRegistry &r);

} // namespace AppLogic
