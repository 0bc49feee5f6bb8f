/*
 * Keeps the one current BookServices and pays story watch rewards through it.
 */
#include "game/tenant/book/BookServices.h"

#include "cfg/rows/TenantStoryData.h"
#include "game/tenant/TenantManager.h"
#include "game/tenant/TenantModel.h"

namespace AppLogic {

namespace {
BookServices *&installed() {
    static BookServices *s = nullptr;
    return s;
}
} // namespace

BookServices &BookServices::Get() {
    // Used whenever nothing is installed, so Get always has an object to return.
    static BookServices cautious;
    auto *s = installed();
    return s ? *s : cautious;
}

void BookServices::Install(BookServices *services) { installed() = services; }

void TakeWatchReward(TenantModel &tenant, std::int32_t storyId, const cfg::Hearthold::TenantStoryData &row,
                     std::function<void()> done) {
    auto &svc = BookServices::Get();
    const std::int64_t cash = row.WatchReward ? svc.RewardCashValue(*row.WatchReward) : 0;
    // The callback may run later, after the player confirms. It holds the tenant and row by
    // address, so both must live until then.
    svc.TryPopCashLimitMessagePage(cash, [t = &tenant, storyId, r = &row, done = std::move(done)] {
        t->Manager().UnlockWatchStoryById(t, storyId, *r);
        t->Manager().UpdateWatchStoryRedPoint();
        if (done) done();
    });
}

} // namespace AppLogic
