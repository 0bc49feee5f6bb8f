/*
 * Draws the wealth ladder, its rank-up and promotion animations, and the page that lists what a
 * promotion requires. The rank-up and promote buttons ask WealthRankManager, and the ladder page
 * plays the change when the manager publishes its event, one routine at a time. UpdateUI lays out
 * pooled rows and notes whether the shown rank is the current one; UpdateBottom reads that note,
 * so it runs second. A promotion is made on the promote page, while an enabled ladder page answers
 * the same event and reveals its new rows after the promote page's closing delay has passed.
 */
#include "game/features/WealthRankPages.h"

#include "cfg/Tables.h"
#include "cfg/TbSimLevel.h"
#include "cfg/rows/SimLevelInfo.h"
#include "cfg/rows/WealthRankDetailInfo.h"
#include "cfg/rows/WealthRankInfo.h"
#include "cfg/rows/WealthRankNPCInfo.h"
#include "engine/anim/scene/ParticleSystem.h"
#include "engine/anim/scene/Shortcuts.h"
#include "engine/anim/scene/UiShortcuts.h"
#include "engine/core/Engine.h"
#include "engine/data/Describe.h"
#include "engine/scene/World.h"
#include "engine/ui/Dropdown.h"
#include "game/account/AccountManager.h"
#include "game/account/CurrencyGainEffectConfig.h"
#include "game/config/TableManager.h"
#include "game/features/FeatureServices.h"
#include "game/features/WealthRankEvents.h"
#include "game/features/WealthRankManager.h"
#include "game/framework/anim/SimpleAnimation.h"
#include "game/framework/assets/GameAssetHelper.h"
#include "game/framework/audio/AudioManager.h"
#include "game/framework/boot/PageStates.h"
#include "game/framework/events/EventBus.h"
#include "game/framework/format/FormatUtility.h"
#include "game/framework/localization/UiUtilityText.h"
#include "game/framework/settings/configs/FeatureConfigs.h"
#include "game/messages/GameMessageManager.h"
#include "game/ui/framework/UIManager.h"
#include "game/ui/phone/PhoneUI.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace AppLogic {

namespace {

using Nerith::Framework::EventBus;
using Nerith::Framework::Audio::AudioClipName;
using Nerith::Framework::Audio::AudioManager;
using Nerith::Framework::UiUtility::GetText;
using Nerith::LightWeightUI::UIPageId;
namespace kit = PageKit;

constexpr const char *kHeads = "Assets/Diduzodiz/UI/Sprites/Addressable/WealthRank/Head/";

// Null while no manager exists, so the callers check it before use.
WealthRankManager *ladder() {
    return WealthRankManager::Instance();
}

void openPage(UIPageId id) {
    if (auto *states = NxGame::GameApp::PageStates())
        states->OpenPage(static_cast<int>(id));
}

void closePage(UIPageId id) {
    if (auto *states = NxGame::GameApp::PageStates())
        states->ClosePage(static_cast<int>(id), true);
}

// Decides how the pages close and whether the phone's home button and the jump to the world map
// are offered.
bool homePageOpen() {
    auto *ui = Nerith::LightWeightUI::UIManager::Instance();
    return ui && ui->IsPageOpen(UIPageId::HomePage);
}

engine::Sprite *findSprite(const std::string &address) {
    if (!Nerith::Framework::GameAssetHelper::IsInit())
        return nullptr;
    return Nerith::Framework::GameAssetHelper::FindAsset<engine::Sprite>(address).get();
}

// The medal a place shows instead of its number; none for places without one.
engine::Sprite *medalOf(int rank) {
    auto *config = Nerith::Framework::WealthRankConfig::Instance();
    if (!config)
        return nullptr;
    auto it = config->TopIconImages.find(rank);
    return it == config->TopIconImages.end() ? nullptr : it->second.FindGameAsset<engine::Sprite>().get();
}

std::string plainNumber(std::int64_t v) {
    return std::to_string(v);
}

} // namespace

// ---- A row -----------------------------------------------------------------------------------------------------

engine::CanvasGroup *WealthRankCell::Group() {
    // Adds the group on first use, so callers can dereference the result and set alpha without a
    // check.
    auto *g = getComponent<engine::CanvasGroup>();
    return g ? g : gameObject().addComponent<engine::CanvasGroup>();
}

// The player's own row is passed a null info, since its name, wealth and icon come from the text
// table, the manager and the config. Everything is stored before Refresh, which reads only the
// members.
void WealthRankCell::SetData(const cfg::Hearthold::WealthRankDetailInfo *info, int rank, bool isPlayer, bool isNeedPlus,
                             bool, bool isRankEnter) {
    _info = info;
    _rank = rank;
    _isPlayer = isPlayer;
    _isNeedPlus = isNeedPlus;
    _isRankEnter = isRankEnter;
    Refresh();
}

void WealthRankCell::ShowRank(int rank, bool isNeedPlus) {
    _rank = rank;
    _isNeedPlus = isNeedPlus;
    engine::Sprite *medal = medalOf(rank);
    const bool unknown = _isPlayer && !_isRankEnter;
    if (!medal || unknown) {
        kit::ShowOwner(_rankIcon, false);
        kit::ShowOwner(_rankText, true);
        // The plus marks a player below the last rival: with 10 places and no medal for place 10,
        // the text is "10+".
        kit::SetText(_rankText, unknown ? "???" : std::to_string(rank) + (isNeedPlus ? "+" : ""));
    } else {
        if (auto *icon = _rankIcon.get())
            icon->sprite = medal;
        kit::ShowOwner(_rankIcon, true);
        kit::ShowOwner(_rankText, false);
    }
}

void WealthRankCell::Refresh() {
    ShowRank(_rank, _isNeedPlus);
    auto *head = _icon.get();
    if (_isPlayer) {
        kit::SetText(_nameText, GetText("Rank_You"));
        kit::SetText(_wealthText, FormatUtility::FormatMoney(WealthRankManager::Wealth()));
        auto *config = Nerith::Framework::WealthRankConfig::Instance();
        if (head && config && config->PlayerIcon.IsValid())
            head->sprite = config->PlayerIcon.FindGameAsset<engine::Sprite>().get();
        // The rest reads the rival's row, which the player's cell does not have.
        return;
    }
    const auto *npc = _info ? _info->NpcId_Ref : nullptr;
    kit::SetText(_nameText, npc ? GetText(npc->NameIdt.str()) : std::string());
    // A rival's wealth stays hidden until its rank has been entered, and also when the cell has no
    // row.
    kit::SetText(_wealthText, _isRankEnter && _info ? FormatUtility::FormatMoney(_info->Wealth) : "???");
    if (head && npc)
        head->sprite = findSprite(kHeads + npc->IconPath.str() + ".png");
}

void WealthRankCell::describe(engine::data::Describe<WealthRankCell> &d) {
    using T = WealthRankCell;
    d.base<engine::Behaviour>()
        .field("_icon", &T::_icon)
        .field("_rankIcon", &T::_rankIcon)
        .field("_rankText", &T::_rankText)
        .field("_nameText", &T::_nameText)
        .field("_wealthText", &T::_wealthText);
}

// ---- The ladder page ---------------------------------------------------------------------------------------------

void WealthRankPage::OnCreate() {
    UIPage::OnCreate();
    if (auto *frame = PhoneUI.get())
        frame->Init([this] { Close(); }, UIPageId::WealthRankPage);
    if (auto *d = DropdownSorting.get())
        d->onValueChanged.addListener(
            {engine::DelegateKey{this, "wealth.rank"}, [this](int i) { OnDropdownChanged(i); }});
    kit::OnClick(_updateButton, this, "wealth.rankUp", [this] { OnRankUpClick(); });
    kit::OnClick(_promoteButton, this, "wealth.promote", [] {
        kit::PlayClick();
        openPage(UIPageId::WealthRankPromotePage);
    });
    kit::OnClick(_infoButton, this, "wealth.info", [] {
        kit::PlayClick();
        openPage(UIPageId::WealthRankHelpPage);
    });
    if (auto *fx = _rankUpFx.get())
        _rankUpFxRect = engine::Ref<engine::RectTransform>(fx->gameObject().rectTransform());
    // The cell in the layout serves as a template: it is hidden here, and TakeCell copies it and
    // switches the copies on.
    if (auto *c = _cell.get())
        c->gameObject().setActive(false);
}

void WealthRankPage::onEnable() {
    UIPage::onEnable();
    auto &bus = EventBus::Global();
    // The manager publishes after its state has changed, but the cells still show the old places
    // at that moment, which is where the animation starts from. The routines take plain numbers by
    // value, because they go on running after the event object is gone.
    _onWealthRankPlayerRankChangedEventToken =
        bus.Subscribe<WealthRankPlayerRankChangedEvent>([this](const WealthRankPlayerRankChangedEvent &e) {
            StartRoutine(PlayerRankUpAnimation(e.PlayerRank, e.DiamondGet));
        });
    _onWealthRankPromoteEventToken = bus.Subscribe<WealthRankPromoteEvent>(
        [this](const WealthRankPromoteEvent &e) { StartRoutine(PromoteAnimation(e.DiamondGet)); });
}

void WealthRankPage::onDisable() {
    _onWealthRankPlayerRankChangedEventToken = {};
    _onWealthRankPromoteEventToken = {};
    // A stopped routine never reaches its last lines, so the flag it would have cleared is cleared
    // below. Otherwise the back button would stay ignored.
    if (_routine.running())
        stopRoutine(_routine);
    currentTween.kill();
    IsAnimating = false;
    UIPage::onDisable();
}

void WealthRankPage::OnOpenBefore() {
    UIPage::OnOpenBefore();
    IsAnimating = false;
    // The cover may still be up from an animation cut short by onDisable, which does not hide it.
    kit::Show(_scrollerCover, false);
    auto *l = ladder();
    if (l) {
        _ranksNames.clear();
        int index = 0;
        // The page opens on the rank being climbed, or on the last one when the ladder is
        // complete. The dropdown is set to the same index without notifying, so OnDropdownChanged
        // does not draw the rows an extra time.
        WealthRankModel *last = l->LastRank();
        for (std::size_t i = 0; i < l->WealthRankModelList.size(); ++i) {
            _ranksNames.push_back(GetText(l->WealthRankModelList[i]->Info.NameIdt.str()));
            if (l->WealthRankModelList[i].get() == last)
                index = static_cast<int>(i);
        }
        if (auto *d = DropdownSorting.get()) {
            d->clearOptions();
            d->addOptions(_ranksNames);
            d->setValueWithoutNotify(index);
        }
        _currentShowRankModel = last;
    }
    UpdateUI();
    UpdateBottom();
    kit::ShowOwner(_rankUpFx, false);
    if (auto *frame = PhoneUI.get())
        frame->SetHomeBtnEnable(!homePageOpen());
}

// Reuses a returned cell before copying the template. The result is null when the pool is empty
// and the template or the content is missing, so the caller has to stop then.
WealthRankCell *WealthRankPage::TakeCell() {
    WealthRankCell *cell = nullptr;
    if (!_pool.empty()) {
        cell = _pool.back();
        _pool.pop_back();
    } else if (auto *tmpl = _cell.get(); tmpl && _content) {
        if (auto *go = engine::world().instantiate(tmpl->gameObject(), _content.get()))
            cell = go->getComponent<WealthRankCell>();
    }
    if (cell) {
        cell->gameObject().setActive(true);
        // A pooled cell may come back transparent from an animation, so its alpha is set back.
        cell->Group()->alpha = 1;
    }
    return cell;
}

void WealthRankPage::ReturnCells() {
    for (auto *c : _cells) {
        c->gameObject().setActive(false);
        _pool.push_back(c);
    }
    _cells.clear();
    // The cell it pointed to is now in the pool and may be handed out as a rival's row.
    _playerCell = nullptr;
}

void WealthRankPage::UpdateUI() {
    auto *l = ladder();
    auto *rank = _currentShowRankModel;
    ReturnCells();
    if (!l || !rank)
        return;
    // False for a completed ladder too, as CurrentRank is then null; UpdateBottom shows no button
    // in that case.
    _isCurrentRank = l->CurrentRank == rank;
    _isRankEnter = rank->Archive.IsEnter;
    kit::Show(_notEnterMask, !_isRankEnter);
    const int n = rank->RankTotalNum(), p = rank->CurrentRank();
    // One row more than there are rivals, because the player takes a row too. With a padding of
    // 20, a cell height of 100 and 9 rivals the content is 40 + 1000 = 1040 high.
    if (auto *content = _content.get())
        content->sizeDelta = {940, 2 * _topBottomPadding + _cellHeight * static_cast<float>(n + 1)};
    for (int r = 0; r <= n; ++r) {
        WealthRankCell *cell = TakeCell();
        if (!cell)
            break;
        auto *rect = cell->Rect();
        rect->anchoredPosition = {0, -(_topBottomPadding + _cellHeight * static_cast<float>(r))};
        _cells.push_back(cell);
        const int f = r + 1;
        // The player sits in the row matching the stored place, or in the extra last row when
        // below all rivals. That second test is needed because a stored 99999 matches no row; the
        // number shown is then that of the last place, with a plus.
        if (f == p || (r == n && rank->IsPlayerLast())) {
            const bool below = r == n && rank->IsPlayerLast();
            const int shown = below ? n : f;
            cell->SetData(nullptr, shown, true, below, _isCurrentRank, _isRankEnter);
            if (auto *bottom = _bottomPlayerCell.get())
                bottom->SetData(nullptr, shown, true, below, _isCurrentRank, _isRankEnter);
            _playerCell = cell;
        } else {
            // Rows above the player match the rival list index for index, and rows below are
            // shifted by one. With 3 rivals and the player at 2, the rows hold rival 1, the
            // player, rival 2 shown as 3 and rival 3 shown as 4.
            const std::size_t at = f < p ? static_cast<std::size_t>(r) : static_cast<std::size_t>(r - 1);
            cell->SetData(at < rank->DetailInfoList.size() ? rank->DetailInfoList[at] : nullptr, f, false, false,
                          _isCurrentRank, _isRankEnter);
        }
    }
    if (_playerCell)
        _playerCell->transform().setAsLastSibling();
}

// Starts from the plain state, with the player's row shown and both buttons hidden, so a rank that
// is not current needs nothing more. Either button takes the place of the row. The two cases
// cannot hold together, as promotion needs place 1 and nobody can rank up from there.
void WealthRankPage::UpdateBottom() {
    auto *l = ladder();
    kit::ShowOwner(_updateButton, false);
    kit::ShowOwner(_promoteButton, false);
    kit::ShowOwner(_bottomPlayerCell, true);
    if (!l || !_isCurrentRank)
        return;
    if (l->IsShowPromoteBtn()) {
        kit::ShowOwner(_promoteButton, true);
        kit::SetText(_promoteDiamondText, plainNumber(l->GetPromoteDiamondReward()));
        kit::ShowOwner(_bottomPlayerCell, false);
    } else if (l->CanRankUp()) {
        kit::ShowOwner(_updateButton, true);
        kit::SetText(_updateDiamondText, plainNumber(l->GetRankUpDiamondReward()));
        if (auto *anim = _rewardStateAnime.get())
            anim->Play("Attention");
        kit::ShowOwner(_bottomPlayerCell, false);
    }
}

void WealthRankPage::OnDropdownChanged(int index) {
    auto *l = ladder();
    // Also keeps out an index that does not fit the model list, which is read directly below.
    if (!l || index < 0 || index >= static_cast<int>(l->WealthRankModelList.size()))
        return;
    _currentShowRankModel = l->WealthRankModelList[static_cast<std::size_t>(index)].get();
    UpdateUI();
    UpdateBottom();
}

// Nothing is redrawn here: a successful TryRankUp publishes the event that starts the animation,
// and a refused one leaves the page as it is.
void WealthRankPage::OnRankUpClick() {
    AudioManager::PlaySound(AudioClipName::sfx_ui_wealth_rank_upgrade_click);
    if (auto *l = ladder())
        l->TryRankUp();
}

// The running scroll is killed first so that two tweens do not pull the content at once. A time of
// zero or less means 0.3 seconds.
void WealthRankPage::JumpToPos(float y, float time) {
    currentTween.kill();
    auto *content = _content.get();
    if (!content)
        return;
    currentTween =
        engine::tw::anchorPos(*content, {0, y}, time <= 0 ? 0.3f : time).ease(engine::Ease::InOutQuart).unscaled();
}

void WealthRankPage::TutorialJumpToPlayer() {
    if (!_playerCell || !_scroll)
        return;
    const float y = _playerCell->Rect()->anchoredPosition.y;
    // Scrolls just far enough to bring the row's lower edge and the padding into view. With a cell
    // height of 100, a padding of 20 and a viewport of 500, a row at y -720 gives 100 + 720 + 20 -
    // 500 = 340; a row that already fits gives 0.
    JumpToPos(std::max(0.f, _cellHeight - y + _topBottomPadding - _scroll->rect().height), 1.5f);
}

// One routine owns the animation at a time; a new event stops the one under way, since both would
// move the same cells.
void WealthRankPage::StartRoutine(engine::Routine routine) {
    if (_routine.running())
        stopRoutine(_routine);
    _routine = startRoutine(std::move(routine));
}

void WealthRankPage::FlyDiamonds() {
    FeatureServices::Current().FlyItem(FlyEffectsType::Diamond, _diamondFlyTrans.get());
}

// Plays a climb that the manager has already recorded: scroll to the old row, slide the player to
// place p, shift the overtaken rivals down, then fly the diamonds and restore the bottom area. The
// rows are moved and relabelled, not rebuilt, so the next climb starts from the cells as they are
// left here. IsAnimating and the cover stay on until the end.
engine::Routine WealthRankPage::PlayerRankUpAnimation(int p, int diamonds) {
    IsAnimating = true;
    kit::Show(_scrollerCover, true);
    kit::ShowOwner(_updateButton, false);
    kit::ShowOwner(_promoteButton, false);
    kit::ShowOwner(_bottomPlayerCell, true);
    WealthRankCell *player = _playerCell;
    const float viewport = _scroll ? _scroll->rect().height : 0.f;
    const float contentHeight = _content ? _content->sizeDelta.y : 0.f;
    const float y = player ? player->Rect()->anchoredPosition.y : 0.f;
    // The same offset as in TutorialJumpToPlayer, so the player's old row is in view before it
    // starts to move.
    const float y0 = std::max(0.f, _cellHeight - y + _topBottomPadding - viewport);
    JumpToPos(y0, 0.3f);
    if (auto *list = _scrollCanvasGroup.get())
        engine::tw::fade(*list, 0.3f, 0.3f).delay(0.3f).unscaled();
    // Outlasts the 0.3 second scroll, so the rows do not start moving while the list is still
    // travelling to the old place.
    co_await engine::wait::realtime(0.5f);

    // Length of the slide in seconds; the scroll, the rivals' delays and the loop below are all
    // measured against it.
    const float D = 1.f;
    if (player) {
        engine::tw::anchorPosY(*player->Rect(), RowY(p), D).ease(engine::Ease::InOutQuad).unscaled();
        // The list row turns invisible while it slides, and the bottom row follows its position in
        // its stead.
        player->Group()->alpha = 0;
    }
    // Leaves one row visible above the new place, within the scroll range. With a cell height of
    // 100, a content of 1040 and a viewport of 500, place 5 gives 300, place 1 gives 0 and place
    // 10 is capped from 800 to 540.
    const float t = std::min(
        std::max(0.f, _topBottomPadding + _cellHeight * static_cast<float>(p - 1) - _topBottomPadding - _cellHeight),
        contentHeight - viewport);
    // The player only climbs here, so the list scrolls towards the top or not at all.
    if (y0 > t)
        JumpToPos(t, D);
    _animationCells.clear();
    std::vector<int> places;
    for (auto *cell : _cells) {
        if (cell == player || !cell->Info())
            continue;
        const int num = cell->Info()->RankNum;
        // Rivals from place p on stand one lower than their own number. After a climb from 5 to 3,
        // rivals 3 and 4 move to 4 and 5, while rival 5 already stood at 6 and is left alone.
        // Comparing with the shown rank picks out just the rows that must move.
        const int place = num < p ? num : num + 1;
        if (place != cell->Rank()) {
            cell->ShowRank(place);
            _animationCells.push_back(cell);
            places.push_back(place);
        }
    }
    const std::size_t n = _animationCells.size();
    // The lowest of the moved rows goes first, as the player passes it first. With three rows the
    // delays are 0.6, 0.4 and 0.2 seconds, so the last tween ends at 0.8, within the slide. With
    // no rows the loop does not run and nothing is divided by zero.
    for (std::size_t k = 0; k < n; ++k)
        engine::tw::anchorPosY(*_animationCells[k]->Rect(), RowY(places[k]), 0.2f)
            .ease(engine::Ease::InOutQuad)
            .delay((D - 0.4f) / static_cast<float>(n) * static_cast<float>(n - k))
            .unscaled();
    auto *bottom = _bottomPlayerCell.get();
    auto follow = [&] {
        if (!bottom || !player)
            return;
        const engine::vec3 from = bottom->transform().position(), to = player->transform().position();
        // Covers a fifth of the remaining distance on each call, so the bottom row trails the
        // sliding one and slows down near it.
        bottom->transform().setPosition(from + (to - from) * 0.2f);
    };
    for (float remaining = D; remaining > 0; remaining -= engine::time().unscaledDeltaTime) {
        if (player) {
            // Turns the height back into a place: with a padding of 20 and a cell height of 100, y
            // -720 gives 7 + 1 = 8. The label is set only when this number changes.
            const int under =
                static_cast<int>(std::floor((-player->Rect()->anchoredPosition.y - _topBottomPadding) / _cellHeight)) +
                1;
            if (under != player->Rank())
                player->ShowRank(under);
        }
        follow();
        co_await engine::wait::nextFrame();
    }
    // The trailing row is still short of its target when the slide ends, and by its nature only
    // approaches it, so a gap of 0.1 counts as arrived.
    while (bottom && player && std::fabs(bottom->transform().position().y - player->transform().position().y) > 0.1f) {
        follow();
        co_await engine::wait::nextFrame();
    }
    if (auto *fx = _rankUpFx.get()) {
        if (auto *rect = _rankUpFxRect.get(); rect && bottom)
            rect->anchoredPosition = bottom->Rect()->anchoredPosition + engine::vec2(0, -50);
        fx->gameObject().setActive(true);
        fx->play();
    }
    // The loop may end a frame before the final position, so both rows are given the real new
    // place here.
    if (player)
        player->ShowRank(p);
    if (bottom)
        bottom->ShowRank(p);
    AudioManager::PlaySound(AudioClipName::sfx_ui_wealth_rank_upgrade_anim);
    if (p == 1)
        AudioManager::PlaySound(AudioClipName::sfx_ui_wealth_rank_top);
    co_await engine::wait::realtime(0.5f);

    // The sum is zero when the player regains places that were paid before, and then no diamonds
    // fly.
    if (diamonds > 0)
        FlyDiamonds();
    // The list row becomes visible again before the bottom area, which stood in for it, fades out.
    if (player)
        player->Group()->alpha = 1;
    if (auto *list = _scrollCanvasGroup.get())
        engine::tw::fade(*list, 1.f, 0.3f).unscaled();
    if (auto *area = _bottomCanvasGroup.get())
        engine::tw::fade(*area, 0.f, 0.2f).unscaled();
    co_await engine::wait::realtime(0.2f);

    // The bottom row goes back to its resting position only after the 0.2 second fade, so the jump
    // is not seen. UpdateBottom then decides between the row and a button before the area fades in
    // again.
    if (bottom && _bottomPlayerCellPos)
        bottom->Rect()->anchoredPosition = _bottomPlayerCellPos->anchoredPosition;
    UpdateBottom();
    if (auto *area = _bottomCanvasGroup.get())
        engine::tw::fade(*area, 1.f, 0.2f).unscaled();
    co_await engine::wait::realtime(0.2f);
    kit::ShowOwner(_rankUpFx, false);
    IsAnimating = false;
    kit::Show(_scrollerCover, false);
}

// Swaps the list to the new rank and brings its rows in one after another. TryPromote has already
// moved CurrentRank on, so LastRank and UpdateUI below give the rank just entered.
engine::Routine WealthRankPage::PromoteAnimation(int diamonds) {
    IsAnimating = true;
    kit::Show(_scrollerCover, true);
    if (auto *area = _bottomCanvasGroup.get())
        engine::tw::fade(*area, 0.f, 0.3f).unscaled();
    if (auto *list = _scrollCanvasGroup.get())
        engine::tw::fade(*list, 0.f, 0.3f).unscaled();
    // A scroll tween still running would overwrite the position set next.
    currentTween.kill();
    if (auto *content = _content.get())
        content->anchoredPosition = {0, 0};
    if (auto *l = ladder()) {
        _currentShowRankModel = l->LastRank();
        for (std::size_t i = 0; i < l->WealthRankModelList.size(); ++i)
            if (l->WealthRankModelList[i].get() == _currentShowRankModel)
                if (auto *d = DropdownSorting.get())
                    d->setValueWithoutNotify(static_cast<int>(i));
    }
    UpdateUI();
    UpdateBottom();
    // The promote page closes itself after 1.5 seconds, so the rows begin to appear half a second
    // later. The fade started above has long ended and does not disturb the alpha set below.
    co_await engine::wait::realtime(2.f);

    // Only the first nine rows are brought in one by one; a shorter list uses what it has. They
    // are hidden before the whole list turns opaque, or they would flash at full strength.
    const std::size_t rows = std::min<std::size_t>(9, _cells.size());
    for (std::size_t i = 0; i < rows; ++i)
        _cells[i]->Group()->alpha = 0;
    if (auto *list = _scrollCanvasGroup.get())
        list->alpha = 1;
    for (std::size_t i = 0; i < rows; ++i) {
        auto *rect = _cells[i]->Rect();
        const float place = rect->anchoredPosition.y;
        // Each row starts 50 units lower and rises to its place while fading in, 0.1 seconds after
        // the one before. The ninth starts at 0.8 and ends at 1.1 seconds, within the wait of 1.5
        // that follows.
        rect->anchoredPosition.y = place - 50;
        const float delay = 0.1f * static_cast<float>(i);
        engine::tw::fade(*_cells[i]->Group(), 1.f, 0.3f).delay(delay).unscaled();
        engine::tw::anchorPosY(*rect, place, 0.3f).ease(engine::Ease::OutQuad).delay(delay).unscaled();
    }
    co_await engine::wait::realtime(1.5f);
    if (diamonds > 0)
        FlyDiamonds();
    co_await engine::wait::realtime(0.5f);
    if (auto *area = _bottomCanvasGroup.get())
        engine::tw::fade(*area, 1.f, 0.3f).unscaled();
    co_await engine::wait::realtime(0.3f);
    IsAnimating = false;
    kit::Show(_scrollerCover, false);
}

void WealthRankPage::Close() {
    kit::PlayClick();
    // With the home page open the phone frame does the closing, and the page is not closed through
    // the page states.
    if (homePageOpen()) {
        if (auto *frame = PhoneUI.get())
            frame->PhoneClose();
        return;
    }
    closePage(UIPageId::WealthRankPage);
}

// The back key is ignored while an animation runs, and the result is false either way.
bool WealthRankPage::OnMobileNativeBackEvent() {
    if (!IsAnimating)
        Close();
    return false;
}

std::string WealthRankPage::StatusLine() const {
    auto *rank = _currentShowRankModel;
    if (!rank)
        return "ladder page: no rank";
    auto shownOf = [](const WealthRankCell *c) -> std::string {
        if (!c)
            return "-";
        // ShowRank hides the number when a medal is shown, so a hidden text is reported as "medal
        // 1" or the like.
        auto *t = c->_rankText.get();
        return t && t->gameObject().activeSelf() ? t->text : "medal " + std::to_string(c->Rank());
    };
    // Reports what is on screen, not what the manager would allow; during an animation the two can
    // differ.
    const bool up = _updateButton && _updateButton->gameObject().activeSelf();
    const bool promote = _promoteButton && _promoteButton->gameObject().activeSelf();
    return "ladder page: rank " + std::to_string(rank->Id()) + ", " + std::to_string(_cells.size()) + " rows, you " +
           shownOf(_playerCell) + ", rank-up " + (up ? "yes" : "no") + ", promote " + (promote ? "yes" : "no");
}

void WealthRankPage::describe(engine::data::Describe<WealthRankPage> &d) {
    using T = WealthRankPage;
    d.base<UIPage>()
        .field("m_btnSortingDirection", &T::m_btnSortingDirection)
        .field("PhoneUI", &T::PhoneUI)
        .field("_cell", &T::_cell)
        .field("_content", &T::_content)
        .field("_scroll", &T::_scroll)
        .field("_scrollCanvasGroup", &T::_scrollCanvasGroup)
        .field("_topBottomPadding", &T::_topBottomPadding)
        .field("_cellHeight", &T::_cellHeight)
        .field("DropdownSorting", &T::DropdownSorting)
        .field("_infoButton", &T::_infoButton)
        .field("_notEnterMask", &T::_notEnterMask)
        .field("_scrollerCover", &T::_scrollerCover)
        .field("_bottomCanvasGroup", &T::_bottomCanvasGroup)
        .field("_bottomPlayerCell", &T::_bottomPlayerCell)
        .field("_bottomPlayerCellPos", &T::_bottomPlayerCellPos)
        .field("_updateButton", &T::_updateButton)
        .field("_updateDiamondText", &T::_updateDiamondText)
        .field("_promoteButton", &T::_promoteButton)
        .field("_promoteDiamondText", &T::_promoteDiamondText)
        .field("_diamondFlyTrans", &T::_diamondFlyTrans)
        .field("_rewardStateAnime", &T::_rewardStateAnime)
        .field("_rankUpFx", &T::_rankUpFx);
}

// ---- Promotion ---------------------------------------------------------------------------------------------------

void WealthPromoteCell::awake() {
    kit::OnClick(_jumpBtn, this, "promote.jump", [this] {
        kit::PlayClick();
        // The action is looked up at click time, so SetData can replace it without registering the
        // button again. Rows that cannot be jumped from pass an empty one.
        if (_jumpAction)
            _jumpAction();
    });
    kit::OnClick(_inProgressBtn, this, "promote.progress", [] { kit::PlayClick(); });
}

void WealthPromoteCell::SetData(const std::string &desc, const std::string &progress, bool isComplete, bool canJump,
                                std::function<void()> jumpAction) {
    _jumpAction = std::move(jumpAction);
    kit::SetText(_descText, desc);
    kit::SetText(_progressText, progress);
    if (auto *t = _progressText.get())
        t->color = isComplete ? _greenColor : _redColor;
    kit::Show(_normalBG, !isComplete);
    kit::Show(_completeBG, isComplete);
    kit::Show(_completeLayer, isComplete);
    // Exactly one of the two buttons is visible: the jump only while the requirement is open and
    // there is somewhere to go, the other in all remaining cases.
    kit::ShowOwner(_jumpBtn, canJump && !isComplete);
    kit::ShowOwner(_inProgressBtn, !(canJump && !isComplete));
}

void WealthPromoteCell::describe(engine::data::Describe<WealthPromoteCell> &d) {
    using T = WealthPromoteCell;
    d.base<engine::Behaviour>()
        .field("_jumpBtn", &T::_jumpBtn)
        .field("_inProgressBtn", &T::_inProgressBtn)
        .field("_normalBG", &T::_normalBG)
        .field("_completeBG", &T::_completeBG)
        .field("_completeLayer", &T::_completeLayer)
        .field("_descText", &T::_descText)
        .field("_progressText", &T::_progressText)
        .field("_redColor", &T::_redColor)
        .field("_greenColor", &T::_greenColor);
}

void WealthRankPromotePage::OnCreate() {
    UIPage::OnCreate();
    if (auto *frame = PhoneUI.get())
        frame->Init([this] { Close(); }, UIPageId::WealthRankPromotePage);
    kit::OnClick(_bgCloseBtn, this, "promote.close", [this] { Close(); });
    kit::OnClick(_promoteBtn, this, "promote.promote", [this] { OnPromoteClick(); });
}

void WealthRankPromotePage::OnOpenBefore() {
    UIPage::OnOpenBefore();
    auto *l = ladder();
    _nextRank = l ? l->NextRank() : nullptr;
    // With no further rank there is nothing to list, and the cells are left as they were.
    if (!_nextRank)
        return;
    _isAnimating = false;
    kit::Show(_cover, false);
    const auto &info = _nextRank->Info;
    auto &services = FeatureServices::Current();
    auto *account = AccountManager::Instance();
    const int level = account ? account->GlobalPlayerLevel : 0;
    // The three cells mirror the conditions in WealthRankModel::CanPromote, so a change there has
    // to be repeated here. Progress is capped at the requirement: level 45 for a required 30 reads
    // "(30/30)".
    if (auto *cell = _playerLevelCell.get())
        cell->SetData(GetText("Rank_Level_Reached", engine::textfmt::Arg(info.ReqPlayerLevel)),
                      "(" + std::to_string(std::min(level, info.ReqPlayerLevel)) + "/" +
                          std::to_string(info.ReqPlayerLevel) + ")",
                      level >= info.ReqPlayerLevel, false, {});
    if (auto *cell = _levelUnlockCell.get()) {
        const auto *row = cfg::TableManager::Tables().TbSimLevel().GetOrDefault(info.ReqLevel);
        const bool unlocked = services.IsLevelUnlocked(info.ReqLevel);
        const int target = info.ReqLevel;
        // The cell keeps the action beyond this call, so it holds a reference that is checked on
        // use instead of a bare this.
        engine::Ref<WealthRankPromotePage> self(this);
        cell->SetData(
            GetText("Message_Task_Unlock", engine::textfmt::Arg(row ? GetText(row->NameIdt.str()) : std::string())),
            std::string("(") + (unlocked ? "1" : "0") + "/1)", unlocked,
            services.IsWorldMapUnlocked() && !homePageOpen(), [self, target] {
                // Asked again at click time, as the answer was taken when the page opened.
                if (!FeatureServices::Current().IsWorldMapUnlocked())
                    return;
                if (auto *page = self.get())
                    if (auto *frame = page->PhoneUI.get())
                        frame->PhoneClose();
                FeatureServices::Current().EnterWorldMapAt(target);
            });
    }
    if (auto *cell = _wealthCell.get()) {
        const std::int64_t wealth = WealthRankManager::Wealth();
        cell->SetData(GetText("Rank_Wealth_Reached", engine::textfmt::Arg(static_cast<long long>(info.ReqWealth))),
                      "(" + std::to_string(std::min(wealth, info.ReqWealth)) + "/" + std::to_string(info.ReqWealth) +
                          ")",
                      wealth >= info.ReqWealth, false, {});
    }
}

void WealthRankPromotePage::OnPromoteClick() {
    auto *l = ladder();
    // TryPromote publishes its event before it returns, so an enabled ladder page has already
    // started its own animation by the time the effect plays here.
    if (l && l->TryPromote()) {
        AudioManager::PlaySound(AudioClipName::sfx_ui_wealth_rank_promotion);
        if (auto *fx = _promoteFX.get())
            fx->play();
        _isAnimating = true;
        kit::Show(_cover, true);
        if (_routine.running())
            stopRoutine(_routine);
        _routine = startRoutine(CloseAfterPromotion());
        return;
    }
    // Reached when there is no manager or a requirement is not met; nothing has changed then, and
    // a hint says so.
    kit::PlayClick();
    IHintToastView::Info info;
    info.Description = GetText("Need meet all condition");
    GameMessageManager::AddHintToast(info);
}

engine::Routine WealthRankPromotePage::CloseAfterPromotion() {
    // Leaves time for the effect. The flag and the cover are lifted before closing, so the page
    // does not keep them for its next opening.
    co_await engine::wait::realtime(1.5f);
    _isAnimating = false;
    kit::Show(_cover, false);
    closePage(UIPageId::WealthRankPromotePage);
}

void WealthRankPromotePage::Close() {
    kit::PlayClick();
    closePage(UIPageId::WealthRankPromotePage);
}

bool WealthRankPromotePage::OnMobileNativeBackEvent() {
    // Back is ignored during the delay after a promotion, since CloseAfterPromotion closes the
    // page itself.
    if (!_isAnimating)
        Close();
    return false;
}

void WealthRankPromotePage::describe(engine::data::Describe<WealthRankPromotePage> &d) {
    using T = WealthRankPromotePage;
    d.base<UIPage>()
        .field("PhoneUI", &T::PhoneUI)
        .field("_playerLevelCell", &T::_playerLevelCell)
        .field("_levelUnlockCell", &T::_levelUnlockCell)
        .field("_wealthCell", &T::_wealthCell)
        .field("_promoteBtn", &T::_promoteBtn)
        .field("_bgCloseBtn", &T::_bgCloseBtn)
        .field("_promoteFX", &T::_promoteFX)
        .field("_cover", &T::_cover);
}

} // namespace AppLogic
