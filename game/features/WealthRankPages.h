#pragma once
// The wealth ladder's screens, inside the phone frame: the ladder of one rank with the player's row (and the
// rank-up and promotion buttons), the promotion page with its three requirements, and the help page. The
// ladder's rank-up and promotion play as animations on real time; the back key waits for them.
#include "engine/anim/Tween.h"
#include "engine/async/Routine.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "game/features/FeaturePageKit.h"
#include "game/framework/events/Event.h"
#include "game/ui/framework/UIPage.h"

#include <functional>
#include <string>
#include <vector>

namespace engine {
class Dropdown;
class ParticleSystem;
} // namespace engine
namespace cfg::Hearthold {
class WealthRankDetailInfo;
}
namespace Nerith::Framework {
class SimpleAnimation;
}

namespace AppLogic {

class PhoneUI;
class WealthRankModel;

// One row of the ladder: a rival, or the player ("Rank_You", the wealth held, "???" in a rank not entered).
class WealthRankCell : public engine::Behaviour {
public:
    engine::Ref<engine::Image> _icon, _rankIcon;
    engine::Ref<engine::Text> _rankText, _nameText, _wealthText;

    int Rank() const { return _rank; }
    const cfg::Hearthold::WealthRankDetailInfo *Info() const { return _info; }
    bool IsPlayer() const { return _isPlayer; }
    engine::RectTransform *Rect() { return gameObject().rectTransform(); }
    engine::CanvasGroup *Group();
    void SetData(const cfg::Hearthold::WealthRankDetailInfo *info, int rank, bool isPlayer, bool isNeedPlus,
                 bool isCurrentRank, bool isRankEnter);
    // The shown place only (the rank-up animation's running number).
    void ShowRank(int rank, bool isNeedPlus = false);
    static void describe(engine::data::Describe<WealthRankCell> &d);

private:
    void Refresh();
    const cfg::Hearthold::WealthRankDetailInfo *_info = nullptr;
    bool _isPlayer = false, _isNeedPlus = false, _isRankEnter = false;
    int _rank = 0;
};

class WealthRankPage final : public Nerith::LightWeightUI::UIPage {
public:
    engine::Ref<engine::Button> m_btnSortingDirection;
    engine::Ref<AppLogic::PhoneUI> PhoneUI;
    engine::Ref<WealthRankCell> _cell;
    engine::Ref<engine::RectTransform> _content, _scroll;
    engine::Ref<engine::CanvasGroup> _scrollCanvasGroup, _bottomCanvasGroup;
    float _topBottomPadding = 5, _cellHeight = 190;
    engine::Ref<engine::Dropdown> DropdownSorting;
    engine::Ref<engine::Button> _infoButton, _updateButton, _promoteButton;
    engine::Ref<engine::GameObject> _notEnterMask, _scrollerCover;
    engine::Ref<WealthRankCell> _bottomPlayerCell;
    engine::Ref<engine::RectTransform> _bottomPlayerCellPos, _diamondFlyTrans;
    engine::Ref<engine::Text> _updateDiamondText, _promoteDiamondText;
    engine::Ref<Nerith::Framework::SimpleAnimation> _rewardStateAnime;
    engine::Ref<engine::ParticleSystem> _rankUpFx;
    bool IsAnimating = false;

    void OnCreate() override;
    void OnOpenBefore() override;
    bool OnMobileNativeBackEvent() override;
    void onEnable() override;
    void onDisable() override;

    void UpdateUI();
    void UpdateBottom();
    void OnDropdownChanged(int index);
    void OnRankUpClick();
    void JumpToPos(float y, float time);
    void TutorialJumpToPlayer();
    void Close();
    WealthRankModel *ShownRank() const { return _currentShowRankModel; }
    const std::vector<WealthRankCell *> &Cells() const { return _cells; }
    WealthRankCell *PlayerCell() const { return _playerCell; }
    // "ladder page: rank 1, 4 rows, you medal 3, rank-up no, promote no" (or "you 4", "you ???") as a player reads
    // it.
    std::string StatusLine() const;
    static void describe(engine::data::Describe<WealthRankPage> &d);

private:
    engine::Routine PlayerRankUpAnimation(int newRank, int diamonds);
    engine::Routine PromoteAnimation(int diamonds);
    void StartRoutine(engine::Routine routine);
    WealthRankCell *TakeCell();
    void ReturnCells();
    void FlyDiamonds();
    float RowY(int place) const { return -(_topBottomPadding + _cellHeight * static_cast<float>(place - 1)); }

    engine::Ref<engine::RectTransform> _rankUpFxRect;
    WealthRankCell *_playerCell = nullptr;
    std::vector<WealthRankCell *> _cells, _pool, _animationCells;
    WealthRankModel *_currentShowRankModel = nullptr;
    bool _isCurrentRank = false, _isRankEnter = false;
    std::vector<std::string> _ranksNames;
    engine::Tween currentTween;
    engine::RoutineHandle _routine;
    Nerith::Framework::ScopedSubscription _onWealthRankPlayerRankChangedEventToken, _onWealthRankPromoteEventToken;
};

// One requirement of a promotion: its text, its progress in green once met, red until then, and a jump.
class WealthPromoteCell : public engine::Behaviour {
public:
    engine::Ref<engine::Button> _jumpBtn, _inProgressBtn;
    engine::Ref<engine::GameObject> _normalBG, _completeBG, _completeLayer;
    engine::Ref<engine::Text> _descText, _progressText;
    engine::Color _redColor{0.8f, 0.2f, 0.2f, 1}, _greenColor{0.2f, 0.55f, 0.3f, 1};

    void awake() override;
    void SetData(const std::string &desc, const std::string &progress, bool isComplete, bool canJump,
                 std::function<void()> jumpAction);
    static void describe(engine::data::Describe<WealthPromoteCell> &d);

private:
    std::function<void()> _jumpAction;
};

class WealthRankPromotePage final : public Nerith::LightWeightUI::UIPage {
public:
    engine::Ref<AppLogic::PhoneUI> PhoneUI;
    engine::Ref<WealthPromoteCell> _playerLevelCell, _levelUnlockCell, _wealthCell;
    engine::Ref<engine::Button> _promoteBtn, _bgCloseBtn;
    engine::Ref<engine::ParticleSystem> _promoteFX;
    engine::Ref<engine::GameObject> _cover;

    void OnCreate() override;
    void OnOpenBefore() override;
    bool OnMobileNativeBackEvent() override;
    void OnPromoteClick();
    void Close();
    bool IsAnimating() const { return _isAnimating; }
    static void describe(engine::data::Describe<WealthRankPromotePage> &d);

private:
    engine::Routine CloseAfterPromotion();
    WealthRankModel *_nextRank = nullptr;
    bool _isAnimating = false;
    engine::RoutineHandle _routine;
};

class WealthRankHelpPage final : public PageKit::FadeInHelpPage {
public:
    static void describe(engine::data::Describe<WealthRankHelpPage> &d) { d.base<PageKit::FadeInHelpPage>(); }
};

} // namespace AppLogic
