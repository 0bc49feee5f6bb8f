#pragma once
// The shop's model: one container model per goods UI container row, one category model per shop category (of
// six kinds, each with the size of its cell on the shop page) and one tab model per tab, with what of them the
// shop shows right now and the shop's unlock by player level. Nothing of it is saved.
#include "cfg/Fwd.h"
#include "game/framework/events/Event.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class GameObject;
class Object;
class TemplatePools;
} // namespace engine

namespace AppLogic {

class ShopManager;
class GoodsItemModel;
class GoodsUIContainerBase;

// The size of a category's cell in the shop page's grid.
struct UICellProperties {
    float MinWidth = 0, MinHeight = 0;
    float ExpandWeight = 0;
};

class GoodsUIContainerModel {
public:
    GoodsUIContainerModel(ShopManager &shop, const cfg::Hearthold::GoodsUIContainerInfo &info);
    const cfg::Hearthold::GoodsUIContainerInfo *Info;
    int Id; // also the id of the goods item it shows
    std::string PrefabPath() const;
    std::string BannerPrefabPath() const;
    // The row's height, or the default container height when it leaves it empty.
    float Height() const;
    bool IsVisibleInShop() const;
    GoodsItemModel *ToGoodsItemModel() const;

private:
    ShopManager &shop_;
};

class ShopPageTabModel {
public:
    ShopPageTabModel(ShopManager &shop, const cfg::Hearthold::ShopPageTabInfo &info) : Info(&info), shop_(shop) {}
    const cfg::Hearthold::ShopPageTabInfo *Info;
    bool IsVisible() const;
    std::string IconPath() const;
    std::string IconHighLightPath() const;

private:
    ShopManager &shop_;
};

enum class ShopCategoryKind { List, Diamond, Cash, TenantExp, Pet, LuckDrop };

class ShopPageCategoryModel {
public:
    virtual ~ShopPageCategoryModel() = default;
    int Id = 0;
    const cfg::Hearthold::ShopPageCategoryInfo *Info = nullptr;
    UICellProperties CellProperties;
    virtual ShopCategoryKind Kind() const = 0;
    virtual bool IsVisible() const = 0;
    // The page asks for this before it reads the cell's size.
    virtual void UpdateCellProperties() {}

protected:
    ShopPageCategoryModel(const cfg::Hearthold::ShopPageCategoryInfo &info, float width, float height);
    // True when one of these containers shows goods the shop shows.
    static bool AnyVisible(const std::vector<GoodsUIContainerModel *> &containers);
};

class ShopPageCategoryModel_List final : public ShopPageCategoryModel {
public:
    ShopPageCategoryModel_List(const cfg::Hearthold::ShopPageCategoryInfo &info,
                               std::vector<GoodsUIContainerModel *> list);
    std::vector<GoodsUIContainerModel *> UIContainersInList;
    ShopCategoryKind Kind() const override { return ShopCategoryKind::List; }
    bool IsVisible() const override { return AnyVisible(UIContainersInList); }
    // Title and margins, then each visible container and its 1-unit gap.
    void UpdateCellProperties() override;
};

class ShopPageCategoryModel_Diamond final : public ShopPageCategoryModel {
public:
    ShopPageCategoryModel_Diamond(const cfg::Hearthold::ShopPageCategoryInfo &info,
                                  std::vector<GoodsUIContainerModel *> head,
                                  std::vector<GoodsUIContainerModel *> diamonds)
        : ShopPageCategoryModel(info, 1060, 1794), HeadAreaUIContainers(std::move(head)),
          DiamondAreaUIContainers(std::move(diamonds)) {}
    std::vector<GoodsUIContainerModel *> HeadAreaUIContainers, DiamondAreaUIContainers;
    ShopCategoryKind Kind() const override { return ShopCategoryKind::Diamond; }
    bool IsVisible() const override { return true; }
};

class ShopPageCategoryModel_Cash final : public ShopPageCategoryModel {
public:
    ShopPageCategoryModel_Cash(const cfg::Hearthold::ShopPageCategoryInfo &info,
                               std::vector<GoodsUIContainerModel *> cash)
        : ShopPageCategoryModel(info, 1060, 878), CashAreaUIContainers(std::move(cash)) {}
    std::vector<GoodsUIContainerModel *> CashAreaUIContainers;
    ShopCategoryKind Kind() const override { return ShopCategoryKind::Cash; }
    bool IsVisible() const override { return true; }
};

class ShopPageCategoryModel_TenantExp final : public ShopPageCategoryModel {
public:
    ShopPageCategoryModel_TenantExp(const cfg::Hearthold::ShopPageCategoryInfo &info,
                                    std::vector<GoodsUIContainerModel *> exp)
        : ShopPageCategoryModel(info, 1060, 878), TenantExpAreaUIContainers(std::move(exp)) {}
    std::vector<GoodsUIContainerModel *> TenantExpAreaUIContainers;
    ShopCategoryKind Kind() const override { return ShopCategoryKind::TenantExp; }
    bool IsVisible() const override { return AnyVisible(TenantExpAreaUIContainers); }
    void UpdateCellProperties() override { CalcuCellProperties(); }
    void CalcuCellProperties() { CellProperties = {1060, 878, 0}; }
};

class ShopPageCategoryModel_Pet final : public ShopPageCategoryModel {
public:
    ShopPageCategoryModel_Pet(const cfg::Hearthold::ShopPageCategoryInfo &info, const ShopManager &shop)
        : ShopPageCategoryModel(info, 1060, 1000), shop_(shop) {}
    ShopCategoryKind Kind() const override { return ShopCategoryKind::Pet; }
    bool IsVisible() const override;

private:
    const ShopManager &shop_;
};

class ShopPageCategoryModel_LuckDrop final : public ShopPageCategoryModel {
public:
    ShopPageCategoryModel_LuckDrop(const cfg::Hearthold::ShopPageCategoryInfo &info,
                                   std::vector<GoodsUIContainerModel *> boxes)
        : ShopPageCategoryModel(info, 1060, 871), LuckDropAreaUIContainers(std::move(boxes)) {}
    std::vector<GoodsUIContainerModel *> LuckDropAreaUIContainers;
    ShopCategoryKind Kind() const override { return ShopCategoryKind::LuckDrop; }
    bool IsVisible() const override { return AnyVisible(LuckDropAreaUIContainers); }
};

class ShopManager final {
public:
    static constexpr float kContainerWidth = 998, kContainerHeight = 485;

    // The tables the models are built from; TbGoodsUIContainer, TbShopPageCategory, TbShopPageTab and
    // TbShopSystemConfig unless set (tests).
    struct Rows {
        std::vector<const cfg::Hearthold::GoodsUIContainerInfo *> Containers;
        std::vector<const cfg::Hearthold::ShopPageCategoryInfo *> Categories;
        std::vector<const cfg::Hearthold::ShopPageTabInfo *> Tabs;
        int ShopUnlockLevel = 0;
        std::string PrefabPathPrefix, IconPathPrefix;
    };
    // What the shop asks of its neighbours: the goods' shop rule, the pet feature, the player level, the view
    // templates by address. Each defaults to the game's own service (pets: locked).
    struct Sources {
        std::function<bool(int goodsId)> GoodsVisible;
        std::function<bool()> PetIsUnlock;
        std::function<int()> GlobalPlayerLevel;
        std::function<engine::Object *(const std::string &address)> FindTemplate;
    };
    ShopManager();
    ~ShopManager();
    // The live one (the last made), or null.
    static ShopManager *Instance();
    ShopManager(const ShopManager &) = delete;
    ShopManager &operator=(const ShopManager &) = delete;

    void SetRows(Rows rows);
    // An empty member keeps the default.
    void SetSources(Sources sources);

    void Init();
    void BuildUpShopModels();
    void BuildGoodsUIContainerModels();
    bool IsMeetUnlockCondition() const;
    void UnlockRankSystem();
    bool IsUnlock = false;

    bool IsGoodsItemVisibleInShop(int id) const;
    bool IsShopTabVisible(const cfg::Hearthold::ShopPageTabInfo &shopTabInfo) const;
    bool PetIsUnlock() const { return sources_.PetIsUnlock(); }
    // Clear the list and fill it with what shows, highest priority first; a kept list allocates nothing.
    void GetAllVisibleCategoryModels(std::vector<ShopPageCategoryModel *> &visibleCategoryModels) const;
    void GetAllVisibleTabModels(std::vector<ShopPageTabModel *> &visibleTabModels) const;
    GoodsUIContainerModel *GetGoodsUIContainer(int id) const;
    bool TryGetGoodsUIContainerModel(int containerId, GoodsUIContainerModel *&model) const;
    ShopPageCategoryModel *GetCategory(int id) const;

    // A container's view from the pool, sized to its row; null (logged) when the template is missing or
    // carries no container component. The caller parents it, sets its goods and gives it back.
    GoodsUIContainerBase *SpawnGoodsUIContainer(const GoodsUIContainerModel &uiContainerModel);
    // The banner view, not resized.
    GoodsUIContainerBase *SpawnBannerGoodsUIContainer(const GoodsUIContainerModel &uiContainerModel);
    void DespawnGoodsUIContainer(GoodsUIContainerBase *container);
    // The view that shows a pack outside the shop (the goods row's own template); null when it is missing.
    engine::GameObject *SpawnExternalDisplayShopPackUIContainer(const cfg::Hearthold::GoodsItemInfo &goodsItemInfo);
    // Gives a spawned view back to its pool.
    void DespawnView(engine::GameObject &view);
    const Rows &TableRows() const;
    static void LogErrorUIContainerNotFound(int containerId);

    // "shop: unlocked yes, categories 3 2 1, tabs 3 2 1" (visible ids in shown order).
    std::string StatusLine() const;

private:
    void onPlayerLevel();
    std::unique_ptr<ShopPageCategoryModel> makeCategory(const cfg::Hearthold::ShopPageCategoryInfo &info);
    engine::GameObject *spawn(const std::string &address);
    GoodsUIContainerBase *containerOf(engine::GameObject *view);

    mutable Rows rows_;
    mutable bool rowsSet_ = false;
    Sources sources_;
    std::vector<std::unique_ptr<GoodsUIContainerModel>> _allGoodsUIContainerModelList;
    std::map<int, GoodsUIContainerModel *> _allGoodsUIContainerModelMap;
    std::vector<std::unique_ptr<ShopPageCategoryModel>> _shopPageCategoryModels;
    std::map<int, ShopPageCategoryModel *> _shopPageCategoryModelMap;
    std::vector<std::unique_ptr<ShopPageTabModel>> _shopPageTabModels;
    Nerith::Framework::SubscriptionToken _globalPlayerFameChangeEventToken;
    std::unique_ptr<engine::TemplatePools> pools_;
};

} // namespace AppLogic
