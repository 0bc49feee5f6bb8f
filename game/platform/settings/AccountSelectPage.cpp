/*
 * Shows the local and the cloud save side by side and runs the action that belongs to the player's
 * choice. SetData must be called for each showing: it stores the cloud record and both actions and
 * fills the texts, while OnCreate only wires the two buttons to Choose. Choose uses up the stored
 * actions, so one call of SetData leads to one action at most. The end of the file registers the
 * settings and account page types by name with the engine.
 */
#include "game/platform/settings/AccountSelectPage.h"

#include "game/account/AccountManager.h"
#include "game/account/format/FormatUtility.h"
#include "game/config/TableManager.h"
#include "game/sim/SimConfig.h"
#include "game/platform/settings/AccountPage.h"
#include "game/platform/settings/AccountRecordReaders.h"
#include "game/platform/settings/SettingPage.h"
#include "game/record/GameRecord.h"
#include "game/record/RecordManager.h"
#include "game/ui/framework/UIManager.h"
#include "game/ui/widgets/WidgetLookup.h"

#include "cfg/TbCountryDataInfo.h"
#include "cfg/TbGameCurrency.h"
#include "cfg/rows/CountryDataInfo.h"
#include "cfg/rows/GameCurrency.h"

#include "engine/core/Engine.h"
#include "engine/data/TypeRegistry.h"

namespace AppLogic {

using Nerith::Framework::RecordHelper::GameRecord;
using Nerith::Framework::RecordHelper::RecordManager;
using Nerith::LightWeightUI::UIManager;
using Nerith::LightWeightUI::UIPageId;

namespace {

// A null widget is skipped, so a page template without one of the texts still gets the others
// filled.
void setText(engine::Text *t, const std::string &s) {
    if (t)
        t->text = s;
}

// A currency of the record, read where the game keeps it; 0 when its row is missing.
std::int64_t recordAmount(const GameRecord &r, cfg::Hearthold::GameCurrencyType type) {
    const auto &tables = cfg::TableManager::Tables();
    const auto *row = tables.TbGameCurrency().GetByCurrencyType(type);
    if (!row)
        return 0;
    // Amount calls the lambda only while it runs, so capturing the tables by reference holds. The
    // lambda serves level-scoped currencies whose country has no saved level; a country without a
    // row gives level 0.
    return AccountRecordReaders::Amount(r, *row, AppLogic::SimConfig::Instance()->firstCountryId,
                                        [&tables](std::int32_t country) {
                                            const auto *c = tables.TbCountryDataInfo().GetOrDefault(country);
                                            return c ? c->FirstLevelId : 0;
                                        });
}

void fillColumn(const GameRecord &r, engine::Text *level, engine::Text *diamond, engine::Text *cash) {
    setText(level, AccountRecordReaders::LevelText(r));
    setText(diamond, FormatUtility::FormatDiamond(recordAmount(r, cfg::Hearthold::GameCurrencyType::Diamond)));
    setText(cash, FormatUtility::FormatMoney(recordAmount(r, cfg::Hearthold::GameCurrencyType::Cash)));
}

} // namespace

// This and the lookups below can be called at any time, even before OnCreate; callers must allow
// for null, as setText and OnCreate do.
engine::Text *AccountSelectPage::_localLevelText() {
    return FindWidget(*this, localLevel_, "#bg/_localLevelText");
}
engine::Text *AccountSelectPage::_localDiamondText() {
    return FindWidget(*this, localDiamond_, "#bg/_localDiamondText");
}
engine::Text *AccountSelectPage::_localCashText() {
    return FindWidget(*this, localCash_, "#bg/_localCashText");
}
engine::Button *AccountSelectPage::_localSaveBtn() {
    return FindWidget(*this, localBtn_, "#bg/_localSaveBtn");
}
engine::Text *AccountSelectPage::_cloudLevelText() {
    return FindWidget(*this, cloudLevel_, "#bg/_cloudLevelText");
}
engine::Text *AccountSelectPage::_cloudDiamondText() {
    return FindWidget(*this, cloudDiamond_, "#bg/_cloudDiamondText");
}
engine::Text *AccountSelectPage::_cloudCashText() {
    return FindWidget(*this, cloudCash_, "#bg/_cloudCashText");
}
engine::Button *AccountSelectPage::_cloudSaveBtn() {
    return FindWidget(*this, cloudBtn_, "#bg/_cloudSaveBtn");
}
engine::Text *AccountSelectPage::_txtLastUpload() {
    return FindWidget(*this, lastUpload_, "#bg/_txtLastUpload");
}
engine::Text *AccountSelectPage::_txtUid() {
    return FindWidget(*this, uid_, "#bg/_txtUid");
}

void AccountSelectPage::OnCreate() {
    UIPage::OnCreate();
    // The listeners capture no action, only the choice, so SetData can replace the actions later
    // without wiring the buttons again.
    if (auto *b = _localSaveBtn())
        b->onClick.addListener([this] { Choose(false); });
    if (auto *b = _cloudSaveBtn())
        b->onClick.addListener([this] { Choose(true); });
}

void AccountSelectPage::SetData(std::shared_ptr<const GameRecord> cloudRecord, std::function<void()> cloudAction,
                                std::function<void()> localAction) {
    // Shared ownership keeps the record alive while the page holds it, even if the caller lets go
    // of its own pointer.
    _cloudRecord = std::move(cloudRecord);
    _cloudAction = std::move(cloudAction);
    _localAction = std::move(localAction);
    // The game in play once the save is loaded; at launch, before the load, the record start-up would use.
    auto *account = AccountManager::Instance();
    // Both are required: the branch reads the live amounts through account, which may be newer
    // than the record, and falls back to the record if either is missing.
    if (RecordManager::CurrentRecord() && account) {
        setText(_localLevelText(), std::to_string(account->GlobalPlayerLevel));
        setText(_localDiamondText(),
                FormatUtility::FormatDiamond(account->GetCurrencyLong(cfg::Hearthold::GameCurrencyType::Diamond)));
        setText(_localCashText(),
                FormatUtility::FormatMoney(account->GetCurrencyLong(cfg::Hearthold::GameCurrencyType::Cash)));
    } else
        fillColumn(RecordManager::GetCurrentGameRecord(), _localLevelText(), _localDiamondText(), _localCashText());
    // Without a cloud record the cloud column is not touched and keeps whatever text it had.
    if (_cloudRecord)
        fillColumn(*_cloudRecord, _cloudLevelText(), _cloudDiamondText(), _cloudCashText());
    const std::int64_t last = CloudSaveManager::LastCloudSaveTime();
    // The same rule as on the account page: the offset belongs to the time of the upload, and 0 or
    // less skips the lookup.
    const std::int32_t offset =
        last > 0 ? engine::Engine::current().clock().utcOffsetSeconds(last * 1'000'000'000LL) : 0;
    setText(_txtLastUpload(), AccountRecordReaders::LastUploadText(last, offset));
    setText(_txtUid(), "UserId:" + CloudSaveManager::StoredUserId());
}

void AccountSelectPage::Choose(bool cloud) {
    // The action is moved to a local first, so that it outlives the clearing of the members and
    // the closing of the page.
    auto action = cloud ? std::move(_cloudAction) : std::move(_localAction);
    // A moved-from std::function has no specified content, so both are set to null. A second click
    // then finds nothing to run, and whatever the action not chosen had captured is released.
    _cloudAction = nullptr;
    _localAction = nullptr;
    // The page is closed before the action runs, so an action that opens another page or calls
    // SetData again is not undone by this close.
    if (auto *ui = UIManager::Instance())
        ui->ClosePage(UIPageId::AccountSelectPage, true);
    // Either action may be empty; the choice then just closes the page.
    if (action)
        action();
}

} // namespace AppLogic

// Kept in every binary that links this library, so the page templates find their types; registered again at
// every engine start like every module's.
extern "C" void hh_game_platform_settings_register() {
    // The strings are the names the types are found under and must match those used in the page
    // templates. AccountDeletePageBase is left out: it is abstract, so no object of it can be
    // made.
    auto &r = engine::data::TypeRegistry::instance();
    r.add<AppLogic::AccountSelectPage>("AccountSelectPage");
    r.add<AppLogic::SettingPage>("SettingPage");
    r.add<AppLogic::OptionSwitch2Cell>("OptionSwitch2Cell");
    r.add<AppLogic::OptionSwitch3Cell>("OptionSwitch3Cell");
    r.add<AppLogic::LanguageBtn>("LanguageBtn");
    r.add<AppLogic::OptionSingleCell>("OptionSingleCell");
    r.add<AppLogic::AccountPage>("AccountPage");
    r.add<AppLogic::AccountDeletePage1>("AccountDeletePage1");
    r.add<AppLogic::AccountDeletePage2>("AccountDeletePage2");
    r.add<AppLogic::AccountDeletePage3>("AccountDeletePage3");
    r.add<AppLogic::AccountDeletePage4>("AccountDeletePage4");
}

namespace {
// The comma expression turns a void call into an initializer, so the types are registered while
// static objects are set up, before any engine start. The hook below runs the same function again,
// so the same names are added repeatedly within one process.
const bool s_types = (hh_game_platform_settings_register(), true);
const engine::RuntimeInit s_registration(engine::StartupHook::SubsystemRegistration, "settings page types",
                                         &hh_game_platform_settings_register);
} // namespace
