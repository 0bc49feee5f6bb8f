/*
 * Fills lists of rows that show the experience tenants gain, and handles the pages around them. A
 * page passes its TenantExpProcess list to the TenantExpScrollView below it, which takes a pooled
 * or new row per entry and lets the TenantExpIncreasePanel on it fill itself. A row sets its final
 * look first, then a routine moves the before bar up to the after bar. The view then sizes itself
 * and, for more than four entries, scrolls its content. Rows go back to the pool at the next
 * SetData or when the view is destroyed. The last page has no list, just two fixed texts.
 */
#include "game/messages/TenantExpPages.h"

#include "game/framework/audio/AudioManager.h"
#include "game/framework/format/FormatUtility.h"
#include "game/framework/localization/UiUtilityText.h"
#include "game/messages/MessageNeighbours.h"
#include "game/messages/MessagePageHelpers.h"
#include "game/messages/MessageViewServices.h"
#include "game/ui/widgets/WidgetLookup.h"

#include "engine/anim/scene/ParticleSystem.h"
#include "engine/anim/scene/Shortcuts.h"
#include "engine/core/Engine.h"
#include "engine/data/Describe.h"
#include "engine/data/TypeRegistry.h"
#include "engine/scene/World.h"
#include "engine/text/Format.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

#include <algorithm>

namespace AppLogic {

using Nerith::Framework::Audio::AudioClipName;
using Nerith::LightWeightUI::UIPage;
using Nerith::LightWeightUI::UIPageId;
namespace UiUtility = Nerith::Framework::UiUtility;

namespace {

// Finds a child by path and returns it as the type asked for, or null when the path or the
// component is missing; callers therefore test every result. A GameObject is not a component, so
// it is returned directly. A Transform type is cast from the found transform itself, and anything
// else is looked up on its object.
template <class T> T *at(engine::Component &owner, const char *path) {
    auto *t = owner.transform().find(path);
    if (!t)
        return nullptr;
    if constexpr (std::is_same_v<T, engine::GameObject>)
        return &t->gameObject();
    else if constexpr (std::is_base_of_v<engine::Transform, T>)
        return dynamic_cast<T *>(t);
    else
        return t->gameObject().getComponent<T>();
}

void setActive(engine::Component *c, bool active) {
    if (c)
        c->gameObject().setActive(active);
}

// The key joins the page and a name, so a listener can be removed later without the original
// function. A template without the button is passed over silently.
void onClick(UIPage &page, const char *path, const char *key, std::function<void()> action) {
    if (auto *button = at<engine::Button>(page, path))
        button->onClick.addListener({engine::DelegateKey{&page, key}, std::move(action)});
}

} // namespace

// --- TenantExpIncreasePanel.

engine::Image *TenantExpIncreasePanel::Avatar() {
    return at<engine::Image>(*this, "@avatar");
}
engine::Text *TenantExpIncreasePanel::NameText() {
    return at<engine::Text>(*this, "@TenantNameQualityItem/@nameText");
}
engine::Text *TenantExpIncreasePanel::GainText() {
    return at<engine::Text>(*this, "@gainText");
}
engine::Slider *TenantExpIncreasePanel::BeforeSlider() {
    return at<engine::Slider>(*this, "@beforeSlider");
}
engine::Slider *TenantExpIncreasePanel::AfterSlider() {
    return at<engine::Slider>(*this, "@afterSlider");
}
engine::GameObject *TenantExpIncreasePanel::UpgradeMark() {
    return at<engine::GameObject>(*this, "@upgradeMarkImage");
}
// This text sits below the after slider and disappears when that slider is switched off. A row
// that starts full hides both sliders, which is why it writes to UpgradeProgressText2 below the
// max layer instead.
engine::Text *TenantExpIncreasePanel::UpgradeProgressText() {
    return at<engine::Text>(*this, "@afterSlider/@upgradeProgressText");
}
engine::Text *TenantExpIncreasePanel::UpgradeProgressText2() {
    return at<engine::Text>(*this, "@maxLayer/@upgradeProgressText2");
}
engine::GameObject *TenantExpIncreasePanel::MaxLayer() {
    return at<engine::GameObject>(*this, "@maxLayer");
}
engine::ParticleSystem *TenantExpIncreasePanel::Fx() {
    return at<engine::ParticleSystem>(*this, "@fx");
}

void TenantExpIncreasePanel::awake() {
    // The level-up mark bobs 2 s a loop, built once and paused until a row can level up.
    auto *mark = UpgradeMark();
    if (!mark)
        return;
    auto &t = mark->transform();
    levelupSequence = engine::tw::sequence();
    levelupSequence.append(engine::tw::localMoveY(t, 5, 0.5f).ease(engine::Ease::OutSine))
        .append(engine::tw::localMoveY(t, -10, 1.f).ease(engine::Ease::InOutSine))
        .append(engine::tw::localMoveY(t, 5, 0.5f).ease(engine::Ease::InSine));
    // Without autoKill(false) the sequence could not be restarted for later uses of the row:
    // pooled rows keep this one sequence, and SetData restarts or pauses it.
    levelupSequence.loops(-1).autoKill(false).unscaled().target(engine::Ref<engine::Object>(this));
    levelupSequence.pause();
}

void TenantExpIncreasePanel::onDestroy() {
    levelupSequence.kill(false);
}

// Takes fractions, not percentages: 0.5 and 0.75 give "75.00% (+25.00%)". A gain of up to 0.01,
// which is one percentage point, or a negative one leaves out the bracket, so 0.5 and 0.505 give
// "50.50%".
std::string TenantExpIncreasePanel::ProgressText(float before, float after) {
    using engine::textfmt::Arg;
    if (after - before <= 0.01f)
        return engine::textfmt::format("{0:F2}%", {Arg(after * 100.0)}).text;
    return engine::textfmt::format("{0:F2}% (+{1:F2}%)", {Arg(after * 100.0), Arg((after - before) * 100.0)}).text;
}

// Rows are reused, so this must overwrite what the previous tenant left. It ends in one of three
// ways: a tenant at max level gets full bars and fixed texts, a row that starts at 1 gets the max
// layer and a text, and any other row gets its bars and the fill routine.
void TenantExpIncreasePanel::SetData(const TenantExpProcess &process) {
    // LookOf may be unset or find nothing; the row then clears its picture and name rather than
    // keeping those of the tenant it showed before.
    auto look =
        MessageViewServices::Get().LookOf ? MessageViewServices::Get().LookOf(process.TenantModel) : std::nullopt;
    if (auto *avatar = Avatar())
        avatar->sprite = look ? MessageViewServices::Sprite(look->IconPath) : nullptr;
    if (auto *name = NameText())
        name->text = look ? UiUtility::GetText(look->TalentName) : "";
    // Requested before the branches below, so rows without a moving bar ask for this sound too.
    play(AudioClipName::sfx_ui_tenant_likebility_progress_start);
    // A fill from the previous data would go on writing the bar and the text over the new values,
    // so it stops before anything is set.
    if (fill_.running())
        stopRoutine(fill_);

    auto *before = BeforeSlider();
    auto *after = AfterSlider();
    auto *mark = UpgradeMark();
    if (process.IsMaxLevel) {
        setActive(before, true);
        setActive(after, true);
        // The value is set without notifying, so listeners on the slider do not take the display
        // for user input.
        if (before)
            before->setValueWithoutNotify(1);
        if (after)
            after->setValueWithoutNotify(1);
        if (mark)
            mark->setActive(false);
        levelupSequence.pause();
        if (auto *gain = GainText())
            gain->text = UiUtility::GetText("Common_Guest_Info_Max");
        if (auto *progress = UpgradeProgressText())
            progress->text = "100%";
        return;
    }
    // Exact comparison: 0.999 still counts as a normal row with bars. A full row can still show a
    // gain, as 1 to 1.2 gives "120.00% (+20.00%)".
    const bool full = process.BeforeRewardPercentage == 1.f;
    if (auto *layer = MaxLayer())
        layer->setActive(full);
    setActive(before, !full);
    setActive(after, !full);
    if (mark)
        mark->setActive(process.IsCanLevelUp);
    if (process.IsCanLevelUp)
        levelupSequence.restart();
    else
        levelupSequence.pause();
    if (auto *gain = GainText())
        gain->text = "+" + FormatUtility::FormatMoney(process.AddExpValue);
    const std::string text = ProgressText(process.BeforeRewardPercentage, process.AfterRewardPercentage);
    if (full) {
        if (auto *progress = UpgradeProgressText2())
            progress->text = text;
        return;
    }
    if (before)
        before->setValueWithoutNotify(process.BeforeRewardPercentage);
    // The after bar stands at its end value from the start; the before bar is the one that moves
    // towards it.
    if (after)
        after->setValueWithoutNotify(process.AfterRewardPercentage);
    if (auto *progress = UpgradeProgressText())
        progress->text = text;
    // origineProgress stays at the start value through the fill, so the routine can count the gain
    // up from it while currentProgress moves.
    origineProgress = currentProgress = process.BeforeRewardPercentage;
    targetProgress = process.AfterRewardPercentage;
    // A row that is not active in the hierarchy gets no fill: its before bar stays at the old
    // value and its text already shows the final numbers.
    if (gameObject().activeInHierarchy())
        fill_ = startRoutine(ExpIncreaseAnimation());
}

// Fills at one whole bar per second of unscaled time, so 0.25 to 0.75 takes about half a second
// and a paused or slowed game does not hold it up. When the target is not above the start, the
// loop is skipped and the effect and the flash sound come at once.
engine::Routine TenantExpIncreasePanel::ExpIncreaseAnimation() {
    while (currentProgress < targetProgress) {
        // The clamp makes the last step land exactly on the target, which ends the loop and keeps
        // a long frame from overshooting: 0.74 plus 0.03 with a target of 0.75 gives 0.75.
        currentProgress = std::min(currentProgress + engine::time().unscaledDeltaTime, targetProgress);
        if (auto *before = BeforeSlider())
            before->setValueWithoutNotify(currentProgress);
        if (auto *progress = UpgradeProgressText())
            progress->text =
                engine::textfmt::format("{0:F2}% (+{1:F2}%)",
                                        {engine::textfmt::Arg(currentProgress * 100.0),
                                         engine::textfmt::Arg((currentProgress - origineProgress) * 100.0)})
                    .text;
        co_await engine::wait::nextFrame();
    }
    auto *fx = Fx();
    auto *start = at<engine::Transform>(*this, "@fxStart");
    auto *end = at<engine::Transform>(*this, "@fxEnd");
    // Linear between the two markers: with start x at -100, end x at 100 and a target of 0.75, the
    // effect plays at x 50.
    if (fx && start && end) {
        // The point of the bar where the fill stopped.
        fx->transform().setLocalPosition(start->localPosition() +
                                         targetProgress * (end->localPosition() - start->localPosition()));
        fx->play();
    }
    play(AudioClipName::sfx_ui_tenant_likebility_flash);
}

// --- TenantExpScrollView.

engine::ScrollRect *TenantExpScrollView::Scroll() {
    auto *rect = ScrollViewRect.get();
    return rect ? rect->gameObject().getComponent<engine::ScrollRect>() : nullptr;
}

// Prefers a pooled row and skips entries whose object no longer exists. A new row needs both
// RowTemplate and ContentRoot; without them the result is null and SetData leaves that entry out.
TenantExpIncreasePanel *TenantExpScrollView::TakeRow() {
    engine::GameObject *row = nullptr;
    while (!pool_.empty() && !row) {
        row = pool_.back().get();
        pool_.pop_back();
    }
    if (!row && RowTemplate && ContentRoot)
        row = engine::world().instantiate(*RowTemplate, ContentRoot.get());
    if (!row)
        return nullptr;
    // Moves the row behind its siblings so the display follows the list. The pool hands out the
    // row returned last first, so without this a refill would show reused rows in a different
    // order.
    row->transform().setSiblingIndex(row->transform().parent() ? row->transform().parent()->childCount() - 1 : 0);
    row->setActive(true);
    return row->getComponent<TenantExpIncreasePanel>();
}

// Rows are hidden and kept for TakeRow, not destroyed. Clearing the list afterwards keeps a second
// call from pooling the same row twice.
void TenantExpScrollView::ReturnRows() {
    for (auto *panel : _createdPanels) {
        engine::Ref<TenantExpIncreasePanel> alive(panel);
        if (!alive)
            continue;
        panel->gameObject().setActive(false);
        pool_.emplace_back(&panel->gameObject());
    }
    _createdPanels.clear();
}

// The old rows go back first, so the new list can reuse them; this happens even when ContentRoot
// is missing and nothing new is shown.
void TenantExpScrollView::SetData(const std::vector<TenantExpProcess> &list) {
    ReturnRows();
    auto *content = ContentRoot.get();
    if (!content)
        return;
    // The content shows before the rows fill, so every row of a refill animates, also after an empty list.
    content->gameObject().setActive(!list.empty());
    for (const auto &process : list) {
        if (auto *panel = TakeRow()) {
            panel->SetData(process);
            _createdPanels.push_back(panel);
        }
    }
    // The layout must be current here, because the short list below takes its view height from the
    // content's height.
    engine::layout::forceRebuildImmediate(*content);
    // Kept before the position is reset further down; onDisable writes it back.
    originTopPosition = content->anchoredPosition;
    _twee.kill(false);
    auto *scroll = Scroll();
    const int count = static_cast<int>(list.size());
    // Five rows or more get a fixed view height and the scroll; up to four switch scrolling off
    // and fit the view to the content. The scroll time grows with the list at 0.2 s a row, so 6
    // rows take 1.2 s and 10 take 2 s.
    if (count > 4) {
        if (scroll)
            scroll->setEnabled(true);
        if (auto *view = ScrollViewRect.get())
            view->sizeDelta = {kViewWidth, kScrollViewHeight};
        // After the first four, the rows scroll up one by one.
        _twee = engine::tw::anchorPosY(*content, count * kRowHeight - 952.f, count * 0.2f)
                    .ease(engine::Ease::Linear)
                    .unscaled();
    } else {
        if (scroll)
            scroll->setEnabled(false);
        if (auto *view = ScrollViewRect.get())
            view->sizeDelta = {kViewWidth, content->rect().height};
    }
    content->anchoredPosition = {0, 0};
    // The view has just changed its size, so the parent's layout is rebuilt at once to fit around
    // it.
    if (auto *outer = OuterParent.get())
        engine::layout::forceRebuildImmediate(*outer);
}

void TenantExpScrollView::onDisable() {
    if (auto *content = ContentRoot.get())
        content->anchoredPosition = originTopPosition;
}

void TenantExpScrollView::onDestroy() {
    ReturnRows();
    _twee.kill(true);
}

// --- ExpIncreasePage.

TenantExpScrollView *ExpIncreasePage::View() {
    return gameObject().getComponentInChildren<TenantExpScrollView>(true);
}
void ExpIncreasePage::SetData(const std::vector<TenantExpProcess> &list) {
    if (auto *view = View())
        view->SetData(list);
}

// The listener is added at each enable and taken off in onDisable, so showing the page repeatedly
// does not stack up close calls.
void ExpIncreasePage::onEnable() {
    UIPage::onEnable();
    onClick(*this, "MainLayer/@btnClose", "ExpIncreasePage.close", [this] { Close(); });
}

void ExpIncreasePage::onDisable() {
    // The key has to equal the one used in onEnable, as it identifies the listener; the empty
    // function merely completes the delegate.
    if (auto *button = at<engine::Button>(*this, "MainLayer/@btnClose"))
        button->onClick.removeListener({engine::DelegateKey{this, "ExpIncreasePage.close"}, [] {}});
    UIPage::onDisable();
}

// The page closes itself through the UI manager by its id; without a manager it stays open.
void ExpIncreasePage::Close() {
    if (auto *ui = MessageNeighbours::UI())
        ui->ClosePage(UIPageId::TenantExpIncreasePage, true);
}

bool ExpIncreasePage::OnMobileNativeBackEvent() {
    Close();
    return false;
}

// --- TenantExpIncreasePreviewPage.

TenantExpScrollView *TenantExpIncreasePreviewPage::View() {
    return gameObject().getComponentInChildren<TenantExpScrollView>(true);
}
void TenantExpIncreasePreviewPage::SetData(const std::vector<TenantExpProcess> &list) {
    if (auto *view = View())
        view->SetData(list);
}

void TenantExpIncreasePreviewPage::OnCreate() {
    UIPage::OnCreate();
    onClick(*this, "MainLayer/@btnClose", "TenantExpIncreasePreviewPage.close", [this] { Close(); });
    onClick(*this, "@btnBg", "TenantExpIncreasePreviewPage.bg", [this] { Close(); });
}

// Refuses while the view reports that it is scrolling, so the player sees the list run to its end.
// The button, the background and the back key all come through here and wait alike.
void TenantExpIncreasePreviewPage::Close() {
    if (auto *view = View(); view && view->IsScrolling())
        return;
    if (auto *ui = MessageNeighbours::UI())
        ui->ClosePage(UIPageId::TenantExpIncreasePreviewPage, true);
}

// Returns false even when Close has refused because of the scroll.
bool TenantExpIncreasePreviewPage::OnMobileNativeBackEvent() {
    Close();
    return false;
}

// --- TenantExpIncreasePreviewNoTenantPage.

void TenantExpIncreasePreviewNoTenantPage::OnCreate() {
    UIPage::OnCreate();
    if (auto *title = at<engine::Text>(*this, "MainLayer/@Title"))
        title->text = UiUtility::GetText("General_Tips");
    if (auto *content = at<engine::Text>(*this, "MainLayer/@Content"))
        content->text = UiUtility::GetText("Common_Guest_Info_NoGuest");
    onClick(*this, "MainLayer/@btnClose", "TenantExpIncreasePreviewNoTenantPage.close", [this] { Close(); });
    onClick(*this, "@btnBg", "TenantExpIncreasePreviewNoTenantPage.bg", [this] { Close(); });
}

// There is no list here, so unlike the preview with rows it has no scroll to wait for.
void TenantExpIncreasePreviewNoTenantPage::Close() {
    if (auto *ui = MessageNeighbours::UI())
        ui->ClosePage(UIPageId::TenantExpIncreasePreviewNoTenantPage, true);
}

bool TenantExpIncreasePreviewNoTenantPage::OnMobileNativeBackEvent() {
    Close();
    return false;
}

// --- Registration.

void TenantExpIncreasePanel::describe(engine::data::Describe<TenantExpIncreasePanel> &d) {
    d.base<engine::Behaviour>();
}
// These four references tie the view to its template. Without ContentRoot SetData shows nothing,
// without RowTemplate no new row can be made, and the other two affect sizing and scrolling only.
void TenantExpScrollView::describe(engine::data::Describe<TenantExpScrollView> &d) {
    d.base<engine::Behaviour>()
        .field("RowTemplate", &TenantExpScrollView::RowTemplate)
        .field("ContentRoot", &TenantExpScrollView::ContentRoot)
        .field("OuterParent", &TenantExpScrollView::OuterParent)
        .field("ScrollViewRect", &TenantExpScrollView::ScrollViewRect);
}
void ExpIncreasePage::describe(engine::data::Describe<ExpIncreasePage> &d) {
    d.base<UIPage>();
}
void TenantExpIncreasePreviewPage::describe(engine::data::Describe<TenantExpIncreasePreviewPage> &d) {
    d.base<UIPage>();
}
void TenantExpIncreasePreviewNoTenantPage::describe(engine::data::Describe<TenantExpIncreasePreviewNoTenantPage> &d) {
    d.base<UIPage>();
}

// The names are plain strings, so renaming a class does not change the name it is registered
// under.
void RegisterTenantExpPageTypes(engine::data::TypeRegistry &r) {
    r.add<TenantExpIncreasePanel>("TenantExpIncreasePanel");
    r.add<TenantExpScrollView>("TenantExpScrollView");
    r.add<ExpIncreasePage>("ExpIncreasePage");
    r.add<TenantExpIncreasePreviewPage>("TenantExpIncreasePreviewPage");
    r.add<TenantExpIncreasePreviewNoTenantPage>("TenantExpIncreasePreviewNoTenantPage");
}

} // namespace AppLogic
