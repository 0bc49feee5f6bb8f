#pragma once
// The small cell that shows one reward in reward lists: the icon of its kind, its amount or a fixed value,
// and the item tip of the reward on a press. It decides its look from the reward alone.
#include "game/ui/widgets/ShopItemType.h"
#include "cfg/rows/CommonRewardInfo.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace AppLogic {

// What the cell asks of its neighbours (pets, tenants, the sim, messages, assets, texts); the scene root
// wires them, tests fake them.
struct CommonRewardCellServices {
    struct PetLook {
        engine::Ref<engine::Sprite> BustSprite;
        std::string Name;
    };
    struct TenantLook {
        std::string IconPath;
        std::string IapIconBg;
    };
    std::function<std::optional<PetLook>(int petId)> GetPetModelById;
    std::function<std::optional<TenantLook>(int tenantId)> GetTenantModelById;
    std::function<std::int64_t(float minutes)> EvaluateDynamicCashByRealTime;
    std::function<std::int64_t(int seconds)> GetActiveTenantTotalExpByAds;
    // The tooltip of the tapped reward: its item, or its currency and amount.
    std::function<void(engine::RectTransform* anchor, ShopItemType type, std::shared_ptr<cfg::Hearthold::GameItem> item,
                       std::optional<cfg::Hearthold::GameCurrencyNum> currency)>
        OnClickItemDetail;
    // Unset: the asset service, the currency table's standard sprite and the localised texts.
    std::function<engine::Sprite*(const std::string& address)> FindSprite;
    std::function<engine::Sprite*(cfg::Hearthold::GameCurrencyType type)> GetCurrencySprite;
    std::function<std::string(const std::string& key)> GetText;
};

class CommonRewardCell : public engine::Behaviour {
public:
    static constexpr const char* kCashSprite = "Assets/Diduzodiz/UI/Sprites/Addressable/MainPage/少量现金双倍收益2.png";
    static constexpr const char* kDiamondSprite = "Assets/Diduzodiz/UI/Sprites/Addressable/Common/钻石1.png";
    static constexpr const char* kNormalPetCoinSprite = "Assets/Diduzodiz/UI/Sprites/Addressable/Common/宠物币紫色.png";
    static constexpr const char* kAdvancePetCoinSprite = "Assets/Diduzodiz/UI/Sprites/Addressable/Common/宠物币金色.png";
    static constexpr const char* kTinSprite = "Assets/Diduzodiz/UI/Sprites/Addressable/Common/罐头icon.png";
    static constexpr const char* kLuckDropSprite = "Assets/Diduzodiz/UI/Sprites/Addressable/Common/箱子1.png";
    static constexpr const char* kStarDailySprite = "Assets/Diduzodiz/UI/Sprites/Addressable/ApartmentStarLevel/每日收益.png";
    static constexpr const char* kStarUpgradeSprite = "Assets/Diduzodiz/UI/Sprites/Addressable/ApartmentStarLevel/公寓升级.png";
    static constexpr const char* kUnknownItemError = "未适配的物品图标，请联系程序";

    // The building sprite of a periphery building id; "" for one without.
    static std::string PeripheryBuildSprite(int id);
    static CommonRewardCellServices& Services();

    engine::Image* _imgAircraftIcon();
    engine::Image* _imgAircraftType();
    engine::Image* _imgIcon();
    engine::Text* _textDynMin();
    engine::Image* _imgTenantExp();
    engine::Image* _imgLuckyDrop();
    engine::Text* _textRewardValue();
    engine::RectTransform* _rectpet_IconRoot();
    engine::Image* PetIcon();
    engine::Text* pet_name();
    engine::Button* _btnReward();

    // Cells that hold their reward's parts directly under them, not under "BG" (and "BG/Mask"), and that use
    // the reward press for something else than the item tip (a claim), say so in their template.
    bool atCellRoot = false;
    bool tipOnPress = true;

    void SetData(std::shared_ptr<const cfg::Hearthold::CommonRewardInfo> commonRewardInfo);
    void OnRewardClick();
    void awake() override;

    static void describe(engine::data::Describe<CommonRewardCell>& d) {
        d.base<engine::Behaviour>().field("atCellRoot", &CommonRewardCell::atCellRoot).field("tipOnPress", &CommonRewardCell::tipOnPress);
    }

private:
    void DrawCurrency(const cfg::Hearthold::GameCurrencyNum& currency);
    void DrawItem(const std::shared_ptr<cfg::Hearthold::GameItem>& item);
    void ResetLook();
    const char* At(const char* path) const;

    std::shared_ptr<const cfg::Hearthold::CommonRewardInfo> _commonRewardInfo;
    engine::Ref<engine::Image> aircraftIcon_, aircraftType_, icon_, tenantExp_, luckyDrop_, petIcon_;
    engine::Ref<engine::Text> dynMin_, value_, petName_;
    engine::Ref<engine::RectTransform> petRoot_;
    engine::Ref<engine::Button> btn_;
    // What the template authored, so each drawing starts from it.
    engine::Ref<engine::Sprite> authoredTenantExpSprite_;
    bool authoredKnown_ = false;
    engine::vec2 authoredIconSize_{0}, authoredTenantExpSize_{0};
};

} // namespace AppLogic
