#pragma once
// What the goods cards ask of the tenants, the shop, the staff, the UI state and analytics. The scene root
// installs the game's answers; tests install recording fakes. While nothing is installed no tenant gains, no
// manager is bought, the shop is not the current state and nothing is reported.
#include "cfg/Enums.h"
#include "game/messages/TenantMessageTypes.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace AppLogic {

class IGoodsContainerNeighbours {
public:
    virtual ~IGoodsContainerNeighbours() = default;
    virtual bool IsInShopState() const = 0;
    // Cash worth that many minutes of income.
    virtual std::int64_t EvaluateDynamicCashByRealTime(float minutes) const = 0;
    // One record per tenant that would gain from that many seconds of experience; none when no tenant can.
    virtual std::optional<std::vector<TenantExpProcess>> GetTenantExpPreview(int seconds) = 0;
    virtual void ShowNoTenantTips() = 0;
    virtual std::int64_t GetActiveTenantTotalExpByAds(int seconds) const = 0;
    virtual bool IsEmployeeBuffBought(int employeeId) const = 0;
    virtual void OnIntimacyBuy() = 0;
    virtual void OnCardPackget(const std::string &source, int total, int base, int rare, int legend) = 0;
    // A pack cell's tenant: localised name, photo address and the buff type of its first level, if any.
    struct PackTenant {
        std::string name, iconPath;
        bool hasBuff = false;
        int buffType = 0;
    };
    virtual std::optional<PackTenant> GetPackTenant(int /*tenantId*/) const { return std::nullopt; }
    // The address of the current album theme's pack icon of a card pack type (0 base, 1 rare, 2 legend).
    virtual std::string CardPackIconAddress(int /*packType*/) const { return {}; }

    static IGoodsContainerNeighbours *&Current() {
        static IGoodsContainerNeighbours *current = nullptr;
        return current;
    }
};

} // namespace AppLogic
