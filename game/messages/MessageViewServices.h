#pragma once
// What the toasts, bullet bars, reward pages and tenant experience pages read from features that sit above
// the message service (account, sim, tenants, pets, home). The scene root wires them; tests fake them. An
// unset hook reads as "nothing there": no sprite, a zero amount, no tenant.
#include "cfg/Enums.h"

#include "engine/object/Object.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace engine {
class Sprite;
class Transform;
} // namespace engine

namespace AppLogic {

class TenantModel;

// The currency icon kinds these views show.
enum class CurrencyIconKind { Standard = 0, Few = 1, RewardPageIcon = 2 };

struct MessageViewServices {
    // One tenant as the reward and experience pages show it.
    struct TenantLook {
        std::string IconPath;
        std::string TalentName; // text key
        cfg::Hearthold::TenantQualityType Quality{};
        // The first buff entry of the tenant's first buff level; none for a tenant without a buff.
        struct Buff {
            cfg::Hearthold::TenantBuffType Type{};
            std::string ValueText; // the buff's value text, no colour
        };
        std::optional<Buff> FirstBuff;
    };
    struct PetLook {
        std::string Name; // typed by the player
        engine::Ref<engine::Sprite> HeadSprite;
    };
    struct CarLook {
        std::string NameIdt;
        std::string IconPath;
        std::int64_t WealthBonus = 0;
    };

    // Currencies (account).
    std::function<std::int64_t(cfg::Hearthold::GameCurrencyType)> GetCurrency;
    std::function<engine::Sprite *(cfg::Hearthold::GameCurrencyType, CurrencyIconKind)> CurrencySprite;
    // The currency fly from a point to a target (no finish action, with sound).
    std::function<void(cfg::Hearthold::GameCurrencyType, engine::Transform *from, engine::Transform *to)> FlyItem;
    // Unset: the game's asset lookup by address.
    std::function<engine::Sprite *(const std::string &address)> FindSprite;

    // Pet coins: how many coins one draw of that coin's pod costs.
    std::function<int(cfg::Hearthold::GameCurrencyType)> PetCoinsPerDraw;

    // Bullet bars: the sim's income buff and the double-income factor.
    std::function<double()> IncomeBuffValue;
    std::function<double()> DoubleIncomeBuffFactor;

    // Reward pages.
    std::function<std::int64_t(float minutes)> EvaluateDynamicCashByRealTime;
    std::function<std::int64_t(int seconds)> GetActiveTenantTotalExpByAds;
    std::function<std::optional<TenantLook>(int tenantId)> GetTenantById;
    std::function<std::optional<PetLook>(int petId)> GetPetById;
    std::function<std::optional<CarLook>(int carId)> GetCarById;

    // Experience rows: the tenant a record names.
    std::function<std::optional<TenantLook>(const TenantModel *)> LookOf;

    static MessageViewServices &Get();
    // Helpers that apply the "unset reads as nothing" rule.
    static engine::Sprite *Sprite(const std::string &address);
    static engine::Sprite *Currency(cfg::Hearthold::GameCurrencyType type, CurrencyIconKind kind);
};

} // namespace AppLogic
