#pragma once
// The tooltips over a tapped reward: the item tooltip (a currency's or item's name, a pet, a tenant with its
// buff) and the buff tooltip (a tenant's buff levels), both placed at the tapped entry; and the knot of a row
// of page knots.
#include "engine/math/Math.h"
#include "game/messages/MessagePages.h"
#include "game/ui/framework/UIPage.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace cfg::Hearthold {
class GameItem;
class GameItemTenant;
struct GameCurrencyNum;
} // namespace cfg::Hearthold
namespace engine {
class Button;
class Image;
class RectTransform;
class Sprite;
class Text;
} // namespace engine

namespace AppLogic {

// What a tooltip shows of a tenant and a pet, which the shop may not read itself; the composition root
// answers. An unknown id answers nothing.
struct TipTenant {
    std::string name, desc, photo; // localised name and description, the photo's address
    int level = 0, maxLevel = 0;
    bool hasBuff = false;
    int buffType = 0;              // the first level's first buff's type
    std::string maxLevelBuffDesc;  // the buff's name and value at the top level
    std::vector<std::pair<int, std::string>> buffLevels; // each level of the buff with its value, in order
};
struct TipPet {
    std::string name, desc; // localised
    engine::Sprite *head = nullptr;
};
struct ItemTipsSources {
    std::function<std::optional<TipTenant>(int tenantId)> Tenant;
    std::function<std::optional<TipPet>(int petId)> Pet;
    // The localised name of a dev zone of the current country, none when it is not there.
    std::function<std::optional<std::string>(int devZoneId)> CountryZoneName;
    std::function<engine::Sprite *(const std::string &address)> FindSprite;
    static ItemTipsSources &Installed();
};

// The buff description's colour by buff quality: brown for gold, white otherwise.
engine::Color BuffDescColor(int quality);

class ItemTipsBase : public Nerith::LightWeightUI::UIPage, public IItemsTipsPage {
public:
    engine::Ref<engine::Button> btnClose, btnClosebg;
    engine::Ref<engine::Text> TalentName, tipsItemName, TenantName;
    engine::Ref<engine::GameObject> QualityIcon, Info_Pet_Desc, Info_Tenant_Desc_01;
    engine::Ref<engine::Image> PhotoIcon;
    engine::Ref<engine::RectTransform> ItemTipsRoot;

    void OnCreate() override;
    bool OnMobileNativeBackEvent() override;
    void SetData(const cfg::Hearthold::GameCurrencyNum &num, engine::vec3 worldPosition) override;
    void SetData(const cfg::Hearthold::GameItem &item, engine::vec3 worldPosition) override;
    virtual void Close() {}
    // Which panel shows: "pet", "tenant", "name" or "none".
    std::string ShownPanel();
    static void describe(engine::data::Describe<ItemTipsBase> &d);

    engine::GameObject *m_rectPetRoot();
    engine::GameObject *m_rectTenantRoot();
    engine::GameObject *m_rectOtherTips();
    engine::Button *m_btnTenantClose();
    engine::Image *m_imgBuffIcon();
    engine::GameObject *m_imgBuffIconBg(int quality);

protected:
    virtual void ShowTenant(const cfg::Hearthold::GameItemTenant &, const TipTenant &) {}
    void showName(const std::string &text);
    // The buff's icon and its backgrounds by quality; the quality, or 0 without a type row.
    int showBuffIcon(int buffType);
    template <class T> T *W(engine::Ref<T> &cache, const char *path);

private:
    engine::Ref<engine::GameObject> pet_, tenant_, other_;
    engine::Ref<engine::Button> tenantClose_;
    engine::Ref<engine::Image> buffIcon_;
    engine::Ref<engine::GameObject> buffBg_[3];
};

class ItemsTipsPage final : public ItemTipsBase {
public:
    void OnCreate() override;
    void Close() override;
    void OnBuffDetailClick();
    static void describe(engine::data::Describe<ItemsTipsPage> &d);

    engine::GameObject *m_rectBuffRoot();
    engine::GameObject *m_rectNormalTenantBg();
    engine::GameObject *m_rectVipTenantBg();
    engine::GameObject *m_rectBuffQuality(int quality);
    engine::Text *m_txtBuffDesc();
    engine::Text *m_txtTenantDesc();
    engine::Image *m_imgTenantPhoto();

protected:
    void ShowTenant(const cfg::Hearthold::GameItemTenant &item, const TipTenant &tenant) override;

private:
    std::shared_ptr<cfg::Hearthold::GameItemTenant> tenant;
    engine::Ref<engine::GameObject> buffRoot_, normalBg_, vipBg_, frame_[3];
    engine::Ref<engine::Text> buffDesc_, tenantDesc_;
    engine::Ref<engine::Image> photo_;
    engine::Ref<engine::Button> buffDetail_;
};

class TenantBuffDescItem final : public engine::Behaviour {
public:
    engine::Ref<engine::Text> TenantStarUnit, _txtBuffValueText;
    void SetData(int level, const std::string &value);
    static void describe(engine::data::Describe<TenantBuffDescItem> &d);
};

class TenantBuffPage final : public ItemTipsBase {
public:
    std::vector<engine::Ref<TenantBuffDescItem>> TenantBuffDescItemList;
    engine::Ref<engine::Text> TenantStarUnit;

    void Close() override;
    static void describe(engine::data::Describe<TenantBuffPage> &d);

    engine::Image *m_imgTenantIcon();
    engine::Text *m_txtInfoTenantBuffDesc();

protected:
    void ShowTenant(const cfg::Hearthold::GameItemTenant &item, const TipTenant &tenant) override;

private:
    engine::Ref<engine::Image> icon_;
    engine::Ref<engine::Text> buffDesc_;
};

// Stars as a player reads them: one filled per level reached, out of the maximum.
std::string TipStars(int level, int maxLevel);

class KnotUnit final : public engine::Behaviour {
public:
    engine::Ref<engine::Button> _button;
    engine::Ref<engine::GameObject> _imgHighLight, _imgDiamondClaimHighLight;
    int _index = 0;
    std::function<void(int)> _btnClickAction;

    void awake() override;
    void Init(int index, std::function<void(int)> action);
    void SetSelectedState(bool isSelected);
    void SetDiamondClaimHighLight(bool isOn);
    void OnClick();
    static void describe(engine::data::Describe<KnotUnit> &d);
};

} // namespace AppLogic
