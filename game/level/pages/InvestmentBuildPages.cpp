/*
 * Runs the popups opened for one investment building on the world map: building it, viewing and
 * upgrading it, and choosing its skin. The build and info pages share a panel that grows out of
 * the building's position and shrinks away on closing; the skin page fills a list with pooled
 * cells instead. Control passes from build to info to skins, each page handing on the same model
 * and map cell through SetData right after the next one opens. A flag set before such a handover
 * tells the closing hooks to leave the map cell's animation, and on the info page the map drag
 * too, to the page that follows. The info and skin pages redraw from the model when a bus event
 * names their building, so their click handlers only send the request.
 */
#include "game/level/pages/InvestmentBuildPages.h"

#include "cfg/rows/InvestmentBuildInfo.h"
#include "cfg/rows/InvestmentBuildLevelDataInfo.h"
#include "cfg/rows/InvestmentBuildUnlockInfo.h"
#include "engine/anim/Ease.h"
#include "engine/anim/scene/Shortcuts.h"
#include "engine/core/Log.h"
#include "engine/pool/TemplatePool.h"
#include "engine/scene/GameObject.h"
#include "game/framework/events/EventBus.h"
#include "game/framework/format/FormatUtility.h"
#include "game/level/InvestmentBuildModel.h"
#include "game/level/LevelEvents.h"
#include "game/level/LevelSystem.h"
#include "game/level/LevelTables.h"
#include "game/level/pages/InvestmentBuildCell.h"
#include "game/level/pages/LevelNumberText.h"
#include "game/level/pages/LevelSystemPage.h"
#include "game/level/pages/PageHelpers.h"
#include "game/level/pages/WorldMapServices.h"
#include "game/ui/widgets/AdEventButtons.h"

#include <algorithm>
#include <cfenv>
#include <cmath>
#include <stdexcept>

namespace AppLogic::UI {

using namespace AppLogic::WorldMapPages;

using cfg::Hearthold::BuildType;
using cfg::Hearthold::GameCurrencyType;
using Nerith::Framework::EventBus;
using Nerith::Framework::Audio::AudioClipName;
using Nerith::LightWeightUI::UIPageId;
using LevelData = cfg::Hearthold::InvestmentBuildLevelDataInfo;

namespace {

// The fraction is cut off, not rounded, before formatting: 12.9 is shown as 12.
std::string money(float v) {
    return FormatUtility::FormatMoney(static_cast<std::int64_t>(v));
}
// Parameter2 is the amount and Parameter1 the minutes it takes. With 1200 and 5 the minute text
// receives the formatted 1200 in green, followed by /5.
std::string cashYield(const LevelData &row) {
    return svc().Text("General_Time_Minute",
                      "<color=#2FB234>" + money(row.Parameter2) + "</color>/" + PlainNumber(row.Parameter1));
}
// Parameter2 is already a percentage, not a fraction: 12 gives +12%.
std::string likabilityYield(const LevelData &row) {
    return "+" + PlainNumber(row.Parameter2) + "%";
}
std::string minutes(const LevelData &row) {
    return svc().Text("General_Time_Minute", PlainNumber(row.Parameter1));
}

// A price as the pages show it: the currency's sprite and the amount; a value that is not a whole number
// leaves the amount text as it was.
void showPrice(const cfg::Hearthold::DefaultCurrency *cost, const engine::Ref<engine::Image> &icon,
               const engine::Ref<engine::Text> &amount) {
    if (!cost)
        return;
    // The icon is set before the amount is parsed, so it follows the currency even when the amount
    // text stays as it was.
    if (auto *i = icon.get())
        i->sprite = svc().CurrencySprite(cost->CurrencyType);
    if (const auto v = ParseWholeNumber(cost->CurrencyValue.str()))
        setText(amount, FormatUtility::FormatMoney(*v));
}

// The diamond sound when the level's cost is in diamonds, else the cash sound.
void playCostSound(const InvestmentBuildModel &m) {
    // A missing level row or a missing cost counts as not diamond and gives the cash sound.
    const bool diamond = m.CurrLevelData && m.CurrLevelData->UpgradeCost &&
                         m.CurrLevelData->UpgradeCost->CurrencyType == GameCurrencyType::Diamond;
    playSound(diamond ? AudioClipName::sfx_ui_common_cost_diamond : AudioClipName::sfx_ui_common_cost_cash);
}

// Finds the first unlock entry with this skin id, passing over null entries, and returns null when
// there is none. The caller must have checked m.Data. The pointer belongs to the config row and is
// not to be freed.
const cfg::Hearthold::InvestmentBuildUnlockInfo *skinEntry(const InvestmentBuildModel &m, std::int32_t skinId) {
    for (const auto &e : m.Data->UnlockInfo)
        if (e && e->SkinId == skinId)
            return e.get();
    return nullptr;
}

// The zoom of the map the panels hang on, never above 1.
float mapScale() {
    // A map zoomed to 0.6 gives panels at 0.6, one zoomed to 1.5 gives 1. Without an open map or
    // its content the panels use 1.
    auto *map = OpenWorldMapPage();
    auto *content = map ? map->TransContent.get() : nullptr;
    return content ? std::min(content->localScale().x, 1.f) : 1.f;
}

// Undoes the drag lock that the panel pages set in OnOpenBefore, and lets the map know that its
// child page is done. Does nothing when no map page is open.
void mapDragOn() {
    if (auto *map = OpenWorldMapPage()) {
        map->SetDragAndScaleEnabled(true, false);
        map->ChildPageBackLevelSystem();
    }
}

} // namespace

// --- The build and info pages' panel ----------------------------------------------------------------------

InvestmentBuildCell *InvestmentBuildPanelPage::Cell() const {
    return _refInvestmentBuildCell.get();
}

void InvestmentBuildPanelPage::OnOpenBefore() {
    UIPage::OnOpenBefore();
    // The panel stays at a position handed over once in Bind, so the map must not be dragged or
    // scaled beneath it. The drag is given back by mapDragOn when the chain of pages ends.
    if (auto *map = OpenWorldMapPage())
        map->SetDragAndScaleEnabled(false, false);
}

// Stores what the page works on, then starts the opening animation. The three fields are set
// before the panel is looked up, so the click handlers have their model even on a page without a
// panel; in that case no tween runs and OnOpenTweenDone is not called.
void InvestmentBuildPanelPage::Bind(InvestmentBuildModel *model, InvestmentBuildCell *cell, engine::vec3 targetPos) {
    _refInvestmentBuildModel = model;
    _refInvestmentBuildCell = cell;
    _transTargetBubblePos = targetPos;
    auto *panel = _rectMainLayer.get();
    if (!panel)
        return;
    // A tween left from an earlier opening or closing would write the same scale as the new one,
    // so it goes first.
    _scaleTween.kill();
    panel->setLocalScale(engine::vec3(0));
    panel->setPosition(targetPos);
    // The zoom is read once here; since the drag and scaling are off while the panel is open, it
    // remains the right target for the whole tween.
    const float s = mapScale();
    // The callbacks hold a Ref and test it on each call, because the tween can outlast the page.
    engine::Ref<InvestmentBuildPanelPage> self(this);
    // OutBack overshoots: the panel grows slightly past s before it settles there.
    _scaleTween = engine::tw::scale(*panel, engine::vec3(s), 0.4f)
                      .ease(engine::Ease::OutBack)
                      .onUpdate([self] {
                          // The position is written again at each step, which keeps the panel on
                          // its target while it grows.
                          if (self && self->_rectMainLayer)
                              self->_rectMainLayer->setPosition(self->_transTargetBubblePos);
                      })
                      .onComplete([self] {
                          if (self)
                              self->OnOpenTweenDone();
                      });
}

void InvestmentBuildPanelPage::OnCloseBefore() {
    UIPage::OnCloseBefore();
    auto *panel = _rectMainLayer.get();
    if (!panel)
        return;
    // Stops an opening that is still running, which would otherwise pull the scale back up against
    // the closing tween.
    _scaleTween.kill();
    const float s = mapScale();
    // The shrink starts from full size, so a panel closed halfway through its opening jumps to s
    // first. InBack then swells it a little before it goes down to zero.
    panel->setLocalScale(engine::vec3(s));
    _scaleTween = engine::tw::scale(*panel, engine::vec3(0), 0.4f).ease(engine::Ease::InBack);
}

// The full way back to the map for a page with no closing logic of its own. The info page does not
// use it, since its OnCloseBefore already gives the drag back.
void InvestmentBuildPanelPage::CloseToMap() {
    playSound(AudioClipName::sfx_ui_common_page_close);
    svc().ClosePage(this, true);
    mapDragOn();
}

// --- Build page -------------------------------------------------------------------------------------------

void InvestmentBuildBuildPage::OnCreate() {
    InvestmentBuildPanelPage::OnCreate();
    if (auto *b = _btnCloseBg.get())
        b->onClick.addListener({engine::DelegateKey{this, "investBuild.close"}, [this] { OnBtnCloseClick(); }});
    if (auto *b = _btnBuild.get())
        b->onClick.addListener({engine::DelegateKey{this, "investBuild.build"}, [this] { OnBtnBuildClick(); }});
}

void InvestmentBuildBuildPage::SetData(InvestmentBuildModel *investmentBuildModel,
                                       InvestmentBuildCell *investmentBuildCell, engine::vec3 targetPos) {
    // Cleared on each opening: a true left over from an earlier handover would make OnCloseAfter
    // skip the map cell's animation.
    openInfoPage = false;
    // Bind comes before the data check, so the panel still opens when the model has no config row;
    // only its texts and layers are then left alone.
    Bind(investmentBuildModel, investmentBuildCell, targetPos);
    auto *m = investmentBuildModel;
    if (!m || !m->Data)
        return;
    setText(_textBuildName, svc().Text(m->Data->BuildNameIDT.str()));
    setText(_textBuildDecs, svc().Text(m->Data->BuildDescIDT.str()));
    if (auto *i = _imgBuildIcon.get())
        i->sprite = svc().Sprite(m->BuildIconPath());
    // The price charged: skin 1's entry.
    if (const auto *entry = skinEntry(*m, 1))
        showPrice(entry->UnlockRequire.get(), _imgRequireCurrencyIcon, _textRequireCurrencyAmount);
    // All three yield layers go off before one is turned on, so a layer shown for a previous
    // building of another type does not stay visible.
    show(_objFrameLayer, false);
    show(_objCashLayer, false);
    show(_objLikabilityLayer, false);
    // Nothing is built yet, so the page shows the yield of the first level row. With no rows, or a
    // null first one, no yield layer is shown and the type is not looked at.
    const LevelData *first = m->Data->LevelData.empty() ? nullptr : m->Data->LevelData.front().get();
    if (first)
        switch (m->Data->BuildType) {
        case BuildType::Cash:
            show(_objCashLayer, true);
            setText(_textCurrCashValue, cashYield(*first));
            break;
        case BuildType::Likability:
            show(_objLikabilityLayer, true);
            setText(_textCurrLikabilityValue, likabilityYield(*first));
            break;
        case BuildType::PlayerLevel:
            // Minutes per batch, as the info page shows it.
            show(_objFrameLayer, true);
            setText(_textCurrHarvestingEfficiency, minutes(*first));
            break;
        default:
            // A type without a layer here is treated as a config error. The info page instead
            // ignores such a type and shows no yield.
            throw std::out_of_range("investment building type");
        }
    if (auto *t = _transSelectSkinRoot.get())
        t->gameObject().setActive(false);
    if (auto *t = _transBuildRoot.get())
        t->gameObject().setActive(true);
}

void InvestmentBuildBuildPage::OnBtnBuildClick() {
    playSound(AudioClipName::sfx_ui_common_click);
    auto *m = _refInvestmentBuildModel;
    auto *levels = svc().Levels();
    // Skin 1 is requested, the same skin whose price SetData put on the page. The last argument is
    // true only on the skin cell's ad route. If the call is refused, the page stays open and
    // nothing but the click sound is heard.
    if (!m || !levels || !levels->TryBuildInvestmentBuild(m->ID(), 1, false))
        return;
    TransToInfoPage();
    // The model was copied to a local above, so this does not depend on the page that has just
    // been closed.
    playCostSound(*m);
}

void InvestmentBuildBuildPage::TransToInfoPage() {
    // Must be set before the page swap, because OnCloseAfter of this page reads it and may run
    // within that call.
    openInfoPage = true;
    // The cast gives null both when no page came back and when it is of another type; then there
    // is nothing to fill.
    auto *info = dynamic_cast<InvestmentBuildInfoPage *>(
        svc().CloseAndOpenPage(UIPageId::InvestmentBuildBuildPage, UIPageId::InvestmentBuildInfoPage, true));
    // The same target position is passed on, so the info panel grows out of the spot where this
    // one shrinks.
    if (info)
        info->SetData(_refInvestmentBuildModel, _refInvestmentBuildCell.get(), _transTargetBubblePos);
}

void InvestmentBuildBuildPage::OnBtnCloseClick() {
    CloseToMap();
}

// The back key takes the same route as the close button, so the sound and the return of the drag
// are the same for both.
bool InvestmentBuildBuildPage::OnMobileNativeBackEvent() {
    OnBtnCloseClick();
    return false;
}

void InvestmentBuildBuildPage::OnCloseAfter() {
    InvestmentBuildPanelPage::OnCloseAfter();
    // When the info page takes over, the map cell waits: its animation is played when the last
    // page of the chain closes.
    if (!openInfoPage)
        if (auto *cell = _refInvestmentBuildCell.get())
            cell->PlayUIAnim(true);
}

void InvestmentBuildBuildPage::describe(engine::data::Describe<InvestmentBuildBuildPage> &d) {
    using T = InvestmentBuildBuildPage;
    // openInfoPage is not listed, since SetData sets it on each opening.
    d.base<InvestmentBuildPanelPage>()
        .field("_btnCloseBg", &T::_btnCloseBg)
        .field("_btnBuild", &T::_btnBuild)
        .field("_textBuildName", &T::_textBuildName)
        .field("_textBuildDecs", &T::_textBuildDecs)
        .field("_imgBuildIcon", &T::_imgBuildIcon)
        .field("_imgRequireCurrencyIcon", &T::_imgRequireCurrencyIcon)
        .field("_textRequireCurrencyAmount", &T::_textRequireCurrencyAmount)
        .field("_objFrameLayer", &T::_objFrameLayer)
        .field("_objCashLayer", &T::_objCashLayer)
        .field("_objLikabilityLayer", &T::_objLikabilityLayer)
        .field("_textCurrHarvestingEfficiency", &T::_textCurrHarvestingEfficiency)
        .field("_textCurrCashValue", &T::_textCurrCashValue)
        .field("_textCurrLikabilityValue", &T::_textCurrLikabilityValue)
        .field("_transSelectSkinRoot", &T::_transSelectSkinRoot)
        .field("_transBuildRoot", &T::_transBuildRoot);
}

// --- Info page --------------------------------------------------------------------------------------------

void InvestmentBuildInfoPage::OnCreate() {
    InvestmentBuildPanelPage::OnCreate();
    // The two heights are read once, before RefreshData changes them. They are the base for each
    // later resize, so repeated refreshes do not add up.
    if (auto *r = _rectBG.get())
        _defaultBGHeight = r->sizeDelta.y;
    if (auto *r = _rectInfoBG.get())
        _defaultInfoBGHeight = r->sizeDelta.y;
    if (auto *b = _btnCloseBG.get())
        b->onClick.addListener({engine::DelegateKey{this, "investInfo.close"}, [this] { OnBtnCloseClick(); }});
    if (auto *b = _btnUpgrade.get())
        b->onClick.addListener({engine::DelegateKey{this, "investInfo.upgrade"}, [this] { OnBtnUpgradeClick(); }});
    if (auto *b = _btnChangeSkin.get())
        b->onClick.addListener({engine::DelegateKey{this, "investInfo.skin"}, [this] { OnBtnChangeSkinClick(); }});
}

void InvestmentBuildInfoPage::onEnable() {
    InvestmentBuildPanelPage::onEnable();
    auto &bus = EventBus::Global();
    // The model is read when the event arrives, not when the subscription is made. The page may
    // therefore be enabled before SetData has bound a model; events are ignored until then, as are
    // those of other buildings.
    auto mine = [this](std::int32_t id) { return _refInvestmentBuildModel && _refInvestmentBuildModel->ID() == id; };
    _upgradeInvestmentBuildToken =
        bus.Subscribe<UpgradeInvestmentBuildEvent>([this, mine](UpgradeInvestmentBuildEvent &e) {
            if (mine(e.InvestmentBuildId))
                RefreshData();
        });
    _selectInvestmentBuildSkinToken =
        bus.Subscribe<ChangeSkinInvestmentBuildEvent>([this, mine](ChangeSkinInvestmentBuildEvent &e) {
            if (mine(e.InvestmentBuildId))
                RefreshData();
        });
}

void InvestmentBuildInfoPage::onDisable() {
    // The handlers capture this, so the subscriptions must end with the page's active time.
    // onEnable makes new ones.
    _upgradeInvestmentBuildToken.Dispose();
    _selectInvestmentBuildSkinToken.Dispose();
    InvestmentBuildPanelPage::onDisable();
}

void InvestmentBuildInfoPage::SetData(InvestmentBuildModel *investmentBuildModel,
                                      InvestmentBuildCell *investmentBuildCell, engine::vec3 targetPos) {
    // Cleared first, since a true left from an earlier visit to the skins would keep the map drag
    // off when this page closes.
    isGoSelectSkinPage = false;
    Bind(investmentBuildModel, investmentBuildCell, targetPos);
    // Needs Bind to have stored the model, which RefreshData reads from the page rather than from
    // an argument.
    RefreshData();
}

// Redraws the whole page from the model. It runs on opening and again on each upgrade or skin
// event for this building, so whatever an earlier run may have shown has to be hidden or
// overwritten here.
void InvestmentBuildInfoPage::RefreshData() {
    auto *m = _refInvestmentBuildModel;
    if (!m || !m->Data)
        return;
    show(_objFrameLayer, false);
    show(_objCashLayer, false);
    show(_objLikabilityLayer, false);
    show(_objNextCashLayer, false);
    show(_objNextLikabilityLayer, false);
    // With a single skin there is nothing to change to, so the button appears from two entries up.
    show(_btnChangeSkin, m->Data->UnlockInfo.size() > 1);
    const bool max = m->IsMaxLevel();
    show(_objMaxLevel, max);
    show(_btnUpgrade, !max);
    if (auto *i = _imgBuildIcon.get())
        i->sprite = svc().Sprite(m->BuildIconPath());
    setText(_textBuildName, svc().Text(m->Data->BuildNameIDT.str()));
    setText(_textBuildDecs, svc().Text(m->Data->BuildDescIDT.str()));
    const LevelData *curr = m->CurrLevelData;
    const LevelData *next = m->NextLevelDataInfo;
    // The price of the next upgrade is stored in the current level's row, not in the next one. At
    // the top level the upgrade button is hidden and the price is not touched.
    if (!max && curr)
        showPrice(curr->UpgradeCost.get(), _imgRequireCurrencyIcon, _textRequireAmount);
    // Checked only here, so a building without a current row still gets its icon, name and
    // description, but no yield layer.
    if (!curr)
        return;
    auto setHeight = [](const engine::Ref<engine::RectTransform> &r, float h) {
        if (auto *p = r.get())
            p->sizeDelta.y = h;
    };
    switch (m->Data->BuildType) {
    case BuildType::Likability:
    case BuildType::Cash: {
        // These types have fewer lines to show, so the backgrounds are made shorter. With a
        // default of 900 and a difference of 200 the height is 700 after each refresh, because the
        // subtraction starts from the stored default and not from the current size.
        setHeight(_rectBG, _defaultBGHeight - _frameBuildAddHeight);
        setHeight(_rectInfoBG, _defaultInfoBGHeight - _frameBuildAddHeight);
        const bool cash = m->Data->BuildType == BuildType::Cash;
        show(cash ? _objCashLayer : _objLikabilityLayer, true);
        setText(cash ? _textCurrCashValue : _textCurrLikabilityValue, cash ? cashYield(*curr) : likabilityYield(*curr));
        // The next layer was hidden at the top, so after the upgrade to the last level it simply
        // stays hidden.
        if (!max && next) {
            show(cash ? _objNextCashLayer : _objNextLikabilityLayer, true);
            setText(cash ? _textNextCashValue : _textNextLikabilityValue,
                    cash ? cashYield(*next) : likabilityYield(*next));
        }
        break;
    }
    case BuildType::PlayerLevel: {
        // Back to the stored heights, as the page may have been shortened for a building of
        // another type.
        setHeight(_rectBG, _defaultBGHeight);
        setHeight(_rectInfoBG, _defaultInfoBGHeight);
        show(_objFrameLayer, true);
        setText(_textCurrHarvestingEfficiency, minutes(*curr));
        setText(_textCurrProductionAmount, PlainNumber(curr->Parameter2));
        setText(_textCurrStorage, std::to_string(curr->StorageLimit));
        setText(_textCurrTotalSpawn, std::to_string(curr->TotalSpawnLimit));
        // The four next layers are not among those hidden at the top, so they are set either way
        // here; reaching the last level turns them off.
        const bool withNext = !max && next;
        show(_objFrameEffNextLayer, withNext);
        show(_objFrameProductionAmountNextLayer, withNext);
        show(_objFrameStorageNextLayer, withNext);
        show(_objFrameTotalSpawnNextLayer, withNext);
        if (withNext) {
            setText(_textNextHarvestingEfficiency, minutes(*next));
            setText(_textNextProductionAmount, PlainNumber(next->Parameter2));
            setText(_textNextStorage, std::to_string(next->StorageLimit));
            setText(_textNextTotalSpawn, std::to_string(next->TotalSpawnLimit));
        }
        break;
    }
    default:
        break;
    }
}

// Only logs where the panel stands once the opening tween is done; the Chinese prefix means "after
// opening".
void InvestmentBuildInfoPage::OnOpenTweenDone() {
    if (auto *panel = _rectMainLayer.get()) {
        const auto p = panel->position();
        engine::logInfo("打开后" + std::to_string(p.x) + "," + std::to_string(p.y) + "," + std::to_string(p.z));
    }
}

void InvestmentBuildInfoPage::OnBtnUpgradeClick() {
    playSound(AudioClipName::sfx_ui_common_page_close);
    auto *m = _refInvestmentBuildModel;
    auto *levels = svc().Levels();
    // There is no refresh here: the page redraws through the upgrade event subscribed to in
    // onEnable. A refused upgrade plays no cost sound.
    if (m && levels && levels->TryUpgradeInvestmentBuild(m->ID()))
        playCostSound(*m);
}

void InvestmentBuildInfoPage::OnBtnChangeSkinClick() {
    playSound(AudioClipName::sfx_ui_common_page_close);
    // Must precede the page swap. OnCloseBefore reads it to keep the map drag off, and
    // OnCloseAfter to hold back the map cell's animation, both for the skin page to do later.
    isGoSelectSkinPage = true;
    auto *skins = dynamic_cast<InvestmentBuildSelectSkinPage *>(
        svc().CloseAndOpenPage(UIPageId::InvestmentBuildInfoPage, UIPageId::InvestmentBuildSelectSkinPage, true));
    // No target position is passed; the skin page works out its place from the map cell itself.
    if (skins)
        skins->SetData(_refInvestmentBuildModel, _refInvestmentBuildCell.get());
}

void InvestmentBuildInfoPage::OnBtnCloseClick() {
    playSound(AudioClipName::sfx_ui_common_page_close);
    // The drag is not restored here, because closing runs OnCloseBefore, which does it.
    svc().ClosePage(this, true);
}

void InvestmentBuildInfoPage::OnCloseBefore() {
    InvestmentBuildPanelPage::OnCloseBefore();
    // The drag comes back while the page closes, unless the skins take over.
    if (!isGoSelectSkinPage)
        mapDragOn();
}

bool InvestmentBuildInfoPage::OnMobileNativeBackEvent() {
    OnBtnCloseClick();
    return false;
}

void InvestmentBuildInfoPage::OnCloseAfter() {
    InvestmentBuildPanelPage::OnCloseAfter();
    // After a move to the skins, that page plays the map cell's animation when it closes.
    if (!isGoSelectSkinPage)
        if (auto *cell = _refInvestmentBuildCell.get())
            cell->PlayUIAnim(true);
}

void InvestmentBuildInfoPage::describe(engine::data::Describe<InvestmentBuildInfoPage> &d) {
    using T = InvestmentBuildInfoPage;
    // The two default heights are not listed, since OnCreate takes them from the background rects.
    d.base<InvestmentBuildPanelPage>()
        .field("_btnCloseBG", &T::_btnCloseBG)
        .field("_btnUpgrade", &T::_btnUpgrade)
        .field("_btnChangeSkin", &T::_btnChangeSkin)
        .field("_objMaxLevel", &T::_objMaxLevel)
        .field("_textBuildName", &T::_textBuildName)
        .field("_textBuildDecs", &T::_textBuildDecs)
        .field("_imgBuildIcon", &T::_imgBuildIcon)
        .field("_imgRequireCurrencyIcon", &T::_imgRequireCurrencyIcon)
        .field("_textRequireAmount", &T::_textRequireAmount)
        .field("_rectBG", &T::_rectBG)
        .field("_rectInfoBG", &T::_rectInfoBG)
        .field("_objFrameLayer", &T::_objFrameLayer)
        .field("_textCurrHarvestingEfficiency", &T::_textCurrHarvestingEfficiency)
        .field("_textCurrProductionAmount", &T::_textCurrProductionAmount)
        .field("_textCurrStorage", &T::_textCurrStorage)
        .field("_textCurrTotalSpawn", &T::_textCurrTotalSpawn)
        .field("_objFrameEffNextLayer", &T::_objFrameEffNextLayer)
        .field("_objFrameProductionAmountNextLayer", &T::_objFrameProductionAmountNextLayer)
        .field("_objFrameStorageNextLayer", &T::_objFrameStorageNextLayer)
        .field("_objFrameTotalSpawnNextLayer", &T::_objFrameTotalSpawnNextLayer)
        .field("_textNextHarvestingEfficiency", &T::_textNextHarvestingEfficiency)
        .field("_textNextProductionAmount", &T::_textNextProductionAmount)
        .field("_textNextStorage", &T::_textNextStorage)
        .field("_textNextTotalSpawn", &T::_textNextTotalSpawn)
        .field("_objCashLayer", &T::_objCashLayer)
        .field("_objNextCashLayer", &T::_objNextCashLayer)
        .field("_textCurrCashValue", &T::_textCurrCashValue)
        .field("_textNextCashValue", &T::_textNextCashValue)
        .field("_objLikabilityLayer", &T::_objLikabilityLayer)
        .field("_objNextLikabilityLayer", &T::_objNextLikabilityLayer)
        .field("_textCurrLikabilityValue", &T::_textCurrLikabilityValue)
        .field("_textNextLikabilityValue", &T::_textNextLikabilityValue);
}

// --- Skin cell --------------------------------------------------------------------------------------------

void InvestmentBuildSkinCell::awake() {
    // Listeners are added here and not in SetData, which runs again whenever a pooled cell is
    // reused and would add them repeatedly. They read the cell's fields at the click, so they act
    // on the skin shown at that time.
    if (auto *b = _btnBuy.get())
        b->onClick.addListener({engine::DelegateKey{this, "skinCell.buy"}, [this] { OnBtnBuyClick(); }});
    if (auto *b = _btnSelect.get())
        b->onClick.addListener({engine::DelegateKey{this, "skinCell.select"}, [this] { OnBtnSelectClick(); }});
    if (auto *ad = _adEventBtnBuy.get()) {
        ad->Init(cfg::Hearthold::AdEventId::InvestmentBuildSkin);
        ad->OnBtnClick.add({engine::DelegateKey{this, "skinCell.ad"}, [this] { OnAdBtnBuyClick(); }});
    }
}

void InvestmentBuildSkinCell::SetData(InvestmentBuildModel *investmentBuildModel,
                                      const cfg::Hearthold::InvestmentBuildUnlockInfo *investmentBuildUnlockInfo,
                                      std::function<void()> buyCallback) {
    // The fields are stored even when null, which is why the click handlers check them again.
    _refInvestmentBuildModel = investmentBuildModel;
    _investmentBuildUnlockInfo = investmentBuildUnlockInfo;
    _buyCallback = std::move(buyCallback);
    auto *m = investmentBuildModel;
    auto *e = investmentBuildUnlockInfo;
    if (!m || !e)
        return;
    setText(_textSkinName, svc().Text(e->SkinNameIDT.str()));
    auto *levels = svc().Levels();
    if (auto *i = _imgIcon.get(); i && levels)
        i->sprite = svc().Sprite(levels->Tables().IconPathPrefix + e->SkinIconPath.str());
    showPrice(e->UnlockRequire.get(), _imgCurrencyIcon, _textRequireAmount);
    const bool unlocked = m->OwnsSkin(e->SkinId);
    const bool ad = e->UnlockType == cfg::Hearthold::InvestmentBuildSkinType::Ad;
    // An unowned skin shows one of two buttons: the ad button for an ad skin, the price button for
    // the others. Once owned, it shows neither.
    show(_btnBuy, !ad && !unlocked);
    if (auto *b = _adEventBtnBuy.get())
        b->gameObject().setActive(ad && !unlocked);
    // Selecting needs a building that is built as well as an owned skin. The skin in use keeps its
    // select button and also shows the selected mark.
    show(_btnSelect, m->IsBuild() && unlocked);
    show(_objSelected, m->IsBuild() && e->SkinId == m->CurrSkinId);
}

void InvestmentBuildSkinCell::OnBtnBuyClick() {
    playSound(AudioClipName::sfx_ui_common_click);
    auto *levels = svc().Levels();
    if (!levels || !_refInvestmentBuildModel || !_investmentBuildUnlockInfo)
        return;
    // Buying a skin goes through the same call as building, only with this cell's skin id. The
    // callback is optional and runs only on success.
    if (levels->TryBuildInvestmentBuild(_refInvestmentBuildModel->ID(), _investmentBuildUnlockInfo->SkinId, false) &&
        _buyCallback)
        _buyCallback();
}

void InvestmentBuildSkinCell::OnAdBtnBuyClick() {
    playSound(AudioClipName::sfx_ui_common_click);
    if (!_refInvestmentBuildModel || !_investmentBuildUnlockInfo)
        return;
    // The ids and the callback are copied, and the lambda does not capture the cell. When the ad
    // ends, the cell may be back in the pool or already show another skin, while the reward must
    // still go to the skin that was clicked.
    const std::int32_t buildId = _refInvestmentBuildModel->ID(), skinId = _investmentBuildUnlockInfo->SkinId;
    auto callback = _buyCallback;
    svc().TryCallAdEvent(static_cast<std::int32_t>(cfg::Hearthold::AdEventId::InvestmentBuildSkin),
                         [buildId, skinId, callback] {
                             // The level system is fetched again when the ad completes, not kept
                             // from the time of the click.
                             auto *levels = svc().Levels();
                             if (levels && levels->TryBuildInvestmentBuild(buildId, skinId, true) && callback)
                                 callback();
                         });
}

void InvestmentBuildSkinCell::OnBtnSelectClick() {
    playSound(AudioClipName::sfx_ui_common_click);
    auto *levels = svc().Levels();
    // Ownership is not tested here; SetData shows this button only for owned skins. The call comes
    // last because a skin change event makes the page give its cells, this one included, back to
    // the pool.
    if (levels && _refInvestmentBuildModel && _investmentBuildUnlockInfo)
        levels->SelectInvestmentBuildSkin(_refInvestmentBuildModel->ID(), _investmentBuildUnlockInfo->SkinId);
}

void InvestmentBuildSkinCell::describe(engine::data::Describe<InvestmentBuildSkinCell> &d) {
    using T = InvestmentBuildSkinCell;
    d.base<engine::Behaviour>()
        .field("_imgIcon", &T::_imgIcon)
        .field("_textSkinName", &T::_textSkinName)
        .field("_imgCurrencyIcon", &T::_imgCurrencyIcon)
        .field("_textRequireAmount", &T::_textRequireAmount)
        .field("_btnBuy", &T::_btnBuy)
        .field("_adEventBtnBuy", &T::_adEventBtnBuy)
        .field("_btnSelect", &T::_btnSelect)
        .field("_objSelected", &T::_objSelected);
}

// --- Skin page --------------------------------------------------------------------------------------------

int InvestmentBuildSelectSkinPage::SkinListInset(float y) {
    // Turns the building's height in canvas units into the list's bottom padding. Below 800 the
    // list starts 100 above it: 300 gives 400. From 800 up it starts 700 lower: 800 gives 100 and
    // 1000 gives 300.
    const float inset = y < 800 ? y + 100 : y - 700;
    // nearbyint follows the current rounding mode, so the mode is set first. Halves go to the even
    // number: 400.5 becomes 400 and 401.5 becomes 402.
    std::fesetround(FE_TONEAREST);
    return static_cast<int>(std::nearbyint(inset));
}

void InvestmentBuildSelectSkinPage::OnCreate() {
    UIPage::OnCreate();
    if (auto *b = _btnCloseBg.get())
        b->onClick.addListener({engine::DelegateKey{this, "investSkin.close"}, [this] { OnBtnCloseClick(); }});
}

void InvestmentBuildSelectSkinPage::onEnable() {
    UIPage::onEnable();
    _selectInvestmentBuildSkinToken =
        EventBus::Global().Subscribe<ChangeSkinInvestmentBuildEvent>([this](ChangeSkinInvestmentBuildEvent &e) {
            // The bound model is compared when the event arrives, so events before SetData or for
            // other buildings are passed over.
            if (_refInvestmentBuildModel && _refInvestmentBuildModel->ID() == e.InvestmentBuildId)
                RefreshData();
        });
}

void InvestmentBuildSelectSkinPage::onDisable() {
    _selectInvestmentBuildSkinToken.Dispose();
    UIPage::onDisable();
}

void InvestmentBuildSelectSkinPage::SetData(InvestmentBuildModel *investmentBuildModel,
                                            InvestmentBuildCell *investmentBuildCell) {
    _refInvestmentBuildModel = investmentBuildModel;
    _refInvestmentBuildCell = investmentBuildCell;
    if (investmentBuildCell) {
        const float screen = svc().ScreenHeight();
        // Scales the cell's height from screen to canvas units. With a canvas of 1920, a screen of
        // 2400 and a cell at 1000, y is 800 and the padding becomes 100. A screen height of zero
        // gives y 0 instead of a division by zero. Without a cell the padding keeps its value.
        const float y =
            screen > 0 ? svc().UiRootCanvasSize().y * investmentBuildCell->transform().position().y / screen : 0.f;
        if (auto *layout = _layoutGroupSelectSkin.get())
            layout->padding.bottom = SkinListInset(y);
    }
    RefreshData();
}

void InvestmentBuildSelectSkinPage::RefreshData() {
    // The old cells go back to the pool before new ones are taken, so a refresh can reuse them.
    // The list is cleared at once, as its pointers no longer belong to this page.
    for (auto *cell : _investmentBuildSkinCellList)
        engine::templatePools().giveBack(&cell->gameObject());
    _investmentBuildSkinCellList.clear();
    auto *m = _refInvestmentBuildModel;
    auto *templ = _skinCellTemplate.get();
    // Checked after the clearing, so a page without a model or template ends up with an empty list
    // rather than the previous building's skins.
    if (!m || !m->Data || !templ)
        return;
    for (const auto &entry : m->Data->UnlockInfo) {
        if (!entry)
            continue;
        auto *copy = engine::templatePools().take(*templ, _transSelectSkinRoot.get());
        auto *cell = copy ? copy->getComponent<InvestmentBuildSkinCell>() : nullptr;
        if (!cell)
            continue;
        // A reused object can keep its old place among its siblings. Moving each one to the end
        // makes the order on screen follow UnlockInfo.
        copy->transform().setAsLastSibling();
        // No buy callback is given: the page redraws through its skin event subscription.
        cell->SetData(m, entry.get(), nullptr);
        _investmentBuildSkinCellList.push_back(cell);
    }
}

void InvestmentBuildSelectSkinPage::OnBtnCloseClick() {
    playSound(AudioClipName::sfx_ui_common_page_close);
    svc().ClosePage(this, true);
    // The info page kept the drag off when it handed over to this page, so it has to be given back
    // here.
    mapDragOn();
}

bool InvestmentBuildSelectSkinPage::OnMobileNativeBackEvent() {
    OnBtnCloseClick();
    return false;
}

void InvestmentBuildSelectSkinPage::OnCloseAfter() {
    UIPage::OnCloseAfter();
    // No flag is needed, as this page does not hand over to another one; closing it leads back to
    // the map.
    if (auto *cell = _refInvestmentBuildCell.get())
        cell->PlayUIAnim(true);
}

void InvestmentBuildSelectSkinPage::describe(engine::data::Describe<InvestmentBuildSelectSkinPage> &d) {
    using T = InvestmentBuildSelectSkinPage;
    d.base<Nerith::LightWeightUI::UIPage>()
        .field("_btnCloseBg", &T::_btnCloseBg)
        .field("_transSelectSkinRoot", &T::_transSelectSkinRoot)
        .field("_layoutGroupSelectSkin", &T::_layoutGroupSelectSkin)
        .field("_skinCellTemplate", &T::_skinCellTemplate);
}

} // namespace AppLogic::UI
