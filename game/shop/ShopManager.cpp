/*
 * Builds the shop's models from table rows and answers what is visible now. Container models come
 * first, because categories look them up by id and keep raw pointers to them; tabs in turn find
 * their category by id. Visibility is not stored: a query runs from tab to category to container
 * and ends in the replaceable functions of sources_. Init builds the models, then either unlocks
 * the shop at once or waits for a player level event. Views are a separate path: a template is
 * found by address, taken from a pool made on first use, and given back through the despawn
 * methods.
 */
#include "game/shop/ShopManager.h"
#include "game/framework/events/EventBus.h"

#include "cfg/Tables.h"
#include "cfg/TbGameGoods.h"
#include "cfg/TbGoodsUIContainer.h"
#include "cfg/TbShopPageCategory.h"
#include "cfg/TbShopPageTab.h"
#include "cfg/TbShopSystemConfig.h"
#include "cfg/rows/GoodsItemInfo.h"
#include "cfg/rows/GoodsUIContainerInfo.h"
#include "cfg/rows/ShopPageCategoryInfo.h"
#include "cfg/rows/ShopPageTabInfo.h"
#include "cfg/rows/ShopSystemConfig.h"
#include "engine/core/Log.h"
#include "engine/pool/TemplatePool.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/account/AccountEvents.h"
#include "game/account/AccountManager.h"
#include "game/account/ConditionUtility.h"
#include "game/account/GoodsItemManager.h"
#include "game/account/GoodsUIContainers.h"
#include "game/config/TableManager.h"
#include "game/framework/assets/GameAssetHelper.h"
#include "game/shop/ShopEvents.h"
#include "game/shop/ShopTables.h"

#include <algorithm>

namespace AppLogic {

using namespace cfg::Hearthold;

namespace {

// Resolves ids to models in the row's order. Ids without a container are dropped silently, so the
// result may be shorter than the list or empty.
template <class Ids> std::vector<GoodsUIContainerModel *> containersOf(const ShopManager &shop, const Ids &ids) {
    std::vector<GoodsUIContainerModel *> out;
    for (const int id : ids)
        if (auto *model = shop.GetGoodsUIContainer(id))
            out.push_back(model);
    return out;
}

// The goods layer's rule: a model exists, and the goods need no unlock or meet it without having expired.
bool goodsVisibleInShop(int goodsId) {
    auto *goods = GoodsItemManager::Instance();
    GoodsItemModel *model = goods ? goods->FindModel(goodsId) : nullptr;
    // Without a goods manager or a model for this id, the goods stay hidden.
    if (!model)
        return false;
    // Goods that need no unlock show at once; their lock phase is not looked at.
    if (!model->Info->NeedUnlcok)
        return true;
    // All conditions must hold, and a null entry counts as one that fails.
    for (const auto &condition : model->Info->UnlockConditions)
        if (!condition || !ConditionUtility::Check(*condition))
            return false;
    return goods->GetGoodsItemLockPhase(goodsId) != GoodsItemLockPhase::Expired;
}

} // namespace

// --- Models.

GoodsUIContainerModel::GoodsUIContainerModel(ShopManager &shop, const GoodsUIContainerInfo &info)
    : Info(&info), Id(info.Id), shop_(shop) {}

// The prefix is read from the shop's rows at the time of the call, so the model stores only its
// row.
std::string GoodsUIContainerModel::PrefabPath() const {
    return shop_.TableRows().PrefabPathPrefix + std::string(Info->PrefabPath);
}
std::string GoodsUIContainerModel::BannerPrefabPath() const {
    return shop_.TableRows().PrefabPathPrefix + std::string(Info->BannerPrefabPath);
}
// An empty height gives 485; a height that is present is used as it is, even 0.
float GoodsUIContainerModel::Height() const {
    return Info->UIItemHeight ? static_cast<float>(*Info->UIItemHeight) : ShopManager::kContainerHeight;
}
bool GoodsUIContainerModel::IsVisibleInShop() const {
    return shop_.IsGoodsItemVisibleInShop(Id);
}
// Looks the goods up by the container's own id; null when there is no goods manager or no such
// goods.
GoodsItemModel *GoodsUIContainerModel::ToGoodsItemModel() const {
    auto *goods = GoodsItemManager::Instance();
    return goods ? goods->FindModel(Id) : nullptr;
}

bool ShopPageTabModel::IsVisible() const {
    return shop_.IsShopTabVisible(*Info);
}
std::string ShopPageTabModel::IconPath() const {
    return shop_.TableRows().IconPathPrefix + std::string(Info->IconPath);
}
std::string ShopPageTabModel::IconHighLightPath() const {
    return shop_.TableRows().IconPathPrefix + std::string(Info->IconHighLightPath);
}

ShopPageCategoryModel::ShopPageCategoryModel(const ShopPageCategoryInfo &info, float width, float height)
    : Id(info.Id), Info(&info), CellProperties{width, height, 0} {}

// An empty list gives false, so a category whose ids all failed to resolve is hidden, and its tab
// with it.
bool ShopPageCategoryModel::AnyVisible(const std::vector<GoodsUIContainerModel *> &containers) {
    for (const auto *container : containers)
        if (container->IsVisibleInShop())
            return true;
    return false;
}

// The height of 0 passed to the base is a placeholder; the constructor body computes the real one
// from the containers visible at that moment.
ShopPageCategoryModel_List::ShopPageCategoryModel_List(const ShopPageCategoryInfo &info,
                                                       std::vector<GoodsUIContainerModel *> list)
    : ShopPageCategoryModel(info, 1060, 0), UIContainersInList(std::move(list)) {
    UpdateCellProperties();
}

void ShopPageCategoryModel_List::UpdateCellProperties() {
    // The fixed part is 301. Two visible containers of the default height add 486 each, giving
    // 1273; hidden ones add nothing. Since visibility can change, the result holds only until the
    // next change.
    float height = 261 + 40;
    for (const auto *container : UIContainersInList)
        if (container->IsVisibleInShop())
            height += container->Height() + 1;
    CellProperties = {1060, height, 0};
}

bool ShopPageCategoryModel_Pet::IsVisible() const {
    return shop_.PetIsUnlock();
}

// --- Manager.

namespace {
ShopManager *g_shopManager = nullptr;
}

// The newest manager becomes the one Instance() returns. SetSources({}) fills in the defaults, so
// the functions in sources_ can be called without a null check.
ShopManager::ShopManager() {
    g_shopManager = this;
    SetSources({});
}

ShopManager *ShopManager::Instance() { return g_shopManager; }

// Replaces the whole set: a member left empty goes back to its default, even if an earlier call
// had set it.
void ShopManager::SetSources(Sources sources) {
    sources_ = std::move(sources);
    if (!sources_.GoodsVisible)
        sources_.GoodsVisible = goodsVisibleInShop;
    if (!sources_.PetIsUnlock)
        sources_.PetIsUnlock = [] { return false; };
    if (!sources_.GlobalPlayerLevel)
        sources_.GlobalPlayerLevel = [] {
            auto *account = AccountManager::Instance();
            // Without an account manager the level is 0, so a positive unlock level keeps the shop
            // locked.
            return account ? account->GlobalPlayerLevel : 0;
        };
    if (!sources_.FindTemplate)
        sources_.FindTemplate = [](const std::string &address) {
            return Nerith::Framework::GameAssetHelper::FindAsset<engine::Object>(address).get();
        };
}

ShopManager::~ShopManager() {
    // Clears the pointer only if it still refers to this manager, so destroying an older one
    // leaves a newer one in place.
    if (g_shopManager == this) g_shopManager = nullptr;
    _globalPlayerFameChangeEventToken.Dispose();
}

// From here on TableRows() returns these rows and no longer reads the game's tables. Existing
// models are not rebuilt; BuildUpShopModels does that. The rows are held by pointer and must
// outlive the models.
void ShopManager::SetRows(Rows rows) {
    rows_ = std::move(rows);
    rowsSet_ = true;
}

// Reads the tables on the first call and keeps the result, which is why the members are mutable.
// rowsSet_ never returns to false, so later calls return the kept rows until SetRows replaces
// them. The lists point into the tables and copy no row.
const ShopManager::Rows &ShopManager::TableRows() const {
    if (!rowsSet_) {
        const auto &tables = cfg::TableManager::Tables();
        rows_ = {};
        for (const auto &row : tables.TbGoodsUIContainer().DataList())
            rows_.Containers.push_back(row.get());
        for (const auto &row : tables.TbShopPageCategory().DataList())
            rows_.Categories.push_back(row.get());
        for (const auto &row : tables.TbShopPageTab().DataList())
            rows_.Tabs.push_back(row.get());
        const auto &config = tables.TbShopSystemConfig().Data();
        rows_.ShopUnlockLevel = config.ShopUnlockLevel;
        rows_.PrefabPathPrefix = std::string(config.PrefabPathPrefix);
        rows_.IconPathPrefix = std::string(config.IconPathPrefix);
        rowsSet_ = true;
    }
    return rows_;
}

void ShopManager::Init() {
    // Checks the store products only while the rows have not been set. It has to precede
    // BuildUpShopModels, whose first use of TableRows() sets rowsSet_; a repeated Init therefore
    // skips the check.
    if (!rowsSet_) {
        std::vector<const GoodsItemInfo *> goods;
        for (const auto &row : cfg::TableManager::Tables().TbGameGoods().DataList())
            goods.push_back(row.get());
        ShopTables::CheckGoodsStoreProducts(goods);
    }
    // Models are built before the unlock is published, so a subscriber to that event can already
    // query them.
    BuildUpShopModels();
    // Drops the subscription of an earlier Init, so a repeated call doesn't leave it active beside
    // a new one.
    _globalPlayerFameChangeEventToken.Dispose();
    if (IsMeetUnlockCondition()) {
        UnlockRankSystem();
        return;
    }
    IsUnlock = false;
    // Needed only while locked: the event drives onPlayerLevel, which tests the level again.
    _globalPlayerFameChangeEventToken = Nerith::Framework::EventBus::Global().Subscribe<GlobalPlayerLevelChangeEvent>(
        [this](auto &) { onPlayerLevel(); });
}

void ShopManager::onPlayerLevel() {
    // Ignores level changes below the threshold, and any that arrive after the unlock, so the
    // unlock is not published twice from here.
    if (IsUnlock || !IsMeetUnlockCondition())
        return;
    UnlockRankSystem();
    _globalPlayerFameChangeEventToken.Dispose();
}

bool ShopManager::IsMeetUnlockCondition() const {
    // The threshold itself is enough: with an unlock level of 5, a player at level 5 meets it and
    // one at 4 doesn't.
    return sources_.GlobalPlayerLevel() >= TableRows().ShopUnlockLevel;
}

// Unlocks without testing the level, which is the caller's task. The flag is set before
// publishing, so subscribers that read IsUnlock see true. Each call publishes again.
void ShopManager::UnlockRankSystem() {
    IsUnlock = true;
    Nerith::Framework::EventBus::Global().Publish(ShopSystemUnlockEventData{});
}

// Destroys the previous container models, and with them the targets of pointers held by categories
// or callers. BuildUpShopModels replaces the categories right afterwards for this reason.
void ShopManager::BuildGoodsUIContainerModels() {
    _allGoodsUIContainerModelList.clear();
    _allGoodsUIContainerModelMap.clear();
    for (const auto *row : TableRows().Containers) {
        auto model = std::make_unique<GoodsUIContainerModel>(*this, *row);
        // If two rows share an id, both models stay in the list, but lookups by id find the later
        // one.
        _allGoodsUIContainerModelMap[row->Id] = model.get();
        _allGoodsUIContainerModelList.push_back(std::move(model));
    }
}

// The dynamic type of the row's template picks the category's kind. The container models must
// exist already, since containersOf looks them up. A null template fails all the casts and ends in
// the same null result as an unknown kind.
std::unique_ptr<ShopPageCategoryModel> ShopManager::makeCategory(const ShopPageCategoryInfo &info) {
    const auto *t = info.AssembleTemplate.get();
    if (auto *list = dynamic_cast<const CategoryAssembleTemplate_List *>(t))
        return std::make_unique<ShopPageCategoryModel_List>(info, containersOf(*this, list->GoodsUIContainerList));
    if (auto *diamond = dynamic_cast<const CategoryAssembleTemplate_Diamond *>(t))
        return std::make_unique<ShopPageCategoryModel_Diamond>(
            info, containersOf(*this, diamond->HeadAreaUIContainerList),
            containersOf(*this, diamond->DiamondAreaUIContainerList));
    if (auto *cash = dynamic_cast<const CategoryAssembleTemplate_Cash *>(t))
        return std::make_unique<ShopPageCategoryModel_Cash>(info, containersOf(*this, cash->CashAreaUIContainerList));
    if (auto *exp = dynamic_cast<const CategoryAssembleTemplate_TenantExp *>(t))
        return std::make_unique<ShopPageCategoryModel_TenantExp>(
            info, containersOf(*this, exp->TenantExpAreaUIContainerList));
    if (dynamic_cast<const CategoryAssembleTemplate_Pet *>(t))
        return std::make_unique<ShopPageCategoryModel_Pet>(info, *this);
    if (auto *box = dynamic_cast<const CategoryAssembleTemplate_LuckDrop *>(t))
        return std::make_unique<ShopPageCategoryModel_LuckDrop>(info,
                                                                containersOf(*this, box->LuckDropAreaUIContainerList));
    return nullptr;
}

void ShopManager::BuildUpShopModels() {
    BuildGoodsUIContainerModels();
    _shopPageCategoryModels.clear();
    _shopPageCategoryModelMap.clear();
    for (const auto *row : TableRows().Categories) {
        auto model = makeCategory(*row);
        if (!model) {
            // A content fault: the shop goes on without that block.
            engine::logError("ShopManager: TbShopPageCategory row " + std::to_string(row->Id) +
                             " has an assemble template of no known kind; the category is left out");
            continue;
        }
        // The map keeps the plain address of the model. Moving the unique_ptr into the list, and
        // later sorting that list, doesn't move the model itself, so the address stays valid.
        _shopPageCategoryModelMap[model->Id] = model.get();
        _shopPageCategoryModels.push_back(std::move(model));
    }
    // Highest priority first; rows of one priority keep their table order.
    std::stable_sort(_shopPageCategoryModels.begin(), _shopPageCategoryModels.end(),
                     [](const auto &a, const auto &b) { return a->Info->Priority > b->Info->Priority; });
    _shopPageTabModels.clear();
    for (const auto *row : TableRows().Tabs)
        _shopPageTabModels.push_back(std::make_unique<ShopPageTabModel>(*this, *row));
    std::stable_sort(_shopPageTabModels.begin(), _shopPageTabModels.end(),
                     [](const auto &a, const auto &b) { return a->Info->Priority > b->Info->Priority; });
    // Published last, when containers, categories and tabs are complete and sorted, so listeners
    // can fetch fresh lists. Model pointers taken before the rebuild are no longer valid.
    Nerith::Framework::EventBus::Global().Publish(ShopModelRefreshEvent{});
}

bool ShopManager::IsGoodsItemVisibleInShop(int id) const {
    return sources_.GoodsVisible(id);
}

// A tab shows exactly when its category does; a tab whose category id is unknown, for example one
// left out during the build, is hidden.
bool ShopManager::IsShopTabVisible(const ShopPageTabInfo &shopTabInfo) const {
    const auto *category = GetCategory(shopTabInfo.ToCategoryID);
    return category && category->IsVisible();
}

// Visibility is evaluated during the call, and the order comes from the sorted list. The pointers
// belong to the manager and last until the next BuildUpShopModels.
void ShopManager::GetAllVisibleCategoryModels(std::vector<ShopPageCategoryModel *> &visibleCategoryModels) const {
    visibleCategoryModels.clear();
    for (const auto &model : _shopPageCategoryModels)
        if (model->IsVisible())
            visibleCategoryModels.push_back(model.get());
}

void ShopManager::GetAllVisibleTabModels(std::vector<ShopPageTabModel *> &visibleTabModels) const {
    visibleTabModels.clear();
    for (const auto &model : _shopPageTabModels)
        if (model->IsVisible())
            visibleTabModels.push_back(model.get());
}

GoodsUIContainerModel *ShopManager::GetGoodsUIContainer(int id) const {
    auto it = _allGoodsUIContainerModelMap.find(id);
    return it == _allGoodsUIContainerModelMap.end() ? nullptr : it->second;
}

// On failure the caller's pointer is overwritten with null, not left as it was.
bool ShopManager::TryGetGoodsUIContainerModel(int containerId, GoodsUIContainerModel *&model) const {
    model = GetGoodsUIContainer(containerId);
    return model != nullptr;
}

ShopPageCategoryModel *ShopManager::GetCategory(int id) const {
    auto it = _shopPageCategoryModelMap.find(id);
    return it == _shopPageCategoryModelMap.end() ? nullptr : it->second;
}

void ShopManager::LogErrorUIContainerNotFound(int containerId) {
    engine::logError("【商品项UI容器】 Id为" + std::to_string(containerId) +
                     "的商品项容器在数据表中未配置，请检查配置表");
}

// The shared path of the spawn methods. A missing template is logged here, so callers just pass
// the null on. The pools are made when the first template is found.
engine::GameObject *ShopManager::spawn(const std::string &address) {
    engine::Object *templ = sources_.FindTemplate(address);
    if (!templ) {
        engine::logError("ShopManager: no view template at " + address);
        return nullptr;
    }
    if (!pools_)
        pools_ = std::make_unique<engine::TemplatePools>();
    return pools_->take(*templ, nullptr);
}

// Turns a spawned view into its container component. A null view was already logged by spawn. A
// view without the component goes back to its pool, since the caller gets null and could not
// return it. pools_ is set at that point, because spawn creates it before it hands out a view.
GoodsUIContainerBase *ShopManager::containerOf(engine::GameObject *view) {
    if (!view)
        return nullptr;
    auto *container = view->getComponent<GoodsUIContainerBase>();
    if (!container) {
        engine::logError("商品UI容器预制体上找不到脚本! 请检查配置");
        pools_->giveBack(view);
    }
    return container;
}

GoodsUIContainerBase *ShopManager::SpawnGoodsUIContainer(const GoodsUIContainerModel &uiContainerModel) {
    engine::GameObject *view = spawn(uiContainerModel.PrefabPath());
    // Covers a null view and a view without a rect in one test; both skip the sizing, and
    // containerOf then deals with the null view.
    if (auto *rect = view ? view->rectTransform() : nullptr) {
        rect->setSizeWithCurrentAnchors(engine::Axis::Horizontal, kContainerWidth);
        rect->setSizeWithCurrentAnchors(engine::Axis::Vertical, uiContainerModel.Height());
    }
    return containerOf(view);
}

GoodsUIContainerBase *ShopManager::SpawnBannerGoodsUIContainer(const GoodsUIContainerModel &uiContainerModel) {
    return containerOf(spawn(uiContainerModel.BannerPrefabPath()));
}

// Accepts null, so the result of a failed spawn can be passed in directly.
void ShopManager::DespawnGoodsUIContainer(GoodsUIContainerBase *container) {
    if (container && pools_)
        pools_->giveBack(&container->gameObject());
}

engine::GameObject *ShopManager::SpawnExternalDisplayShopPackUIContainer(const GoodsItemInfo &goodsItemInfo) {
    // The row's address is used as it stands, without PrefabPathPrefix. No container component is
    // looked for, so the view goes back through DespawnView.
    return spawn(std::string(goodsItemInfo.ExternalDisplayPrefab));
}

void ShopManager::DespawnView(engine::GameObject &view) {
    if (pools_) pools_->giveBack(&view);
}

// Goes through the same visibility queries as the page. With the shop locked and nothing visible,
// the line is "shop: unlocked no, categories, tabs".
std::string ShopManager::StatusLine() const {
    std::vector<ShopPageCategoryModel *> categories;
    std::vector<ShopPageTabModel *> tabs;
    GetAllVisibleCategoryModels(categories);
    GetAllVisibleTabModels(tabs);
    std::string line = std::string("shop: unlocked ") + (IsUnlock ? "yes" : "no") + ", categories";
    for (const auto *c : categories)
        line += " " + std::to_string(c->Id);
    line += ", tabs";
    for (const auto *t : tabs)
        line += " " + std::to_string(t->Info->Id);
    return line;
}

} // namespace AppLogic
