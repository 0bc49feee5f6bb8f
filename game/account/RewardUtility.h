#pragma once
// The one grant path of every reward list: grants each reward in list order, collects what was granted and
// either opens the reward pages or, without pages, queues the card-album guide while card packs are held.
#include "cfg/Fwd.h"
#include "cfg/rows/GameCurrencyNum.h"
#include "game/ui/framework/UIPageId.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace AppLogic {

class RewardUtility {
public:
    using Rewards = std::vector<std::shared_ptr<cfg::Hearthold::CommonRewardInfo>>;

    // Grants happen at once, before any page shows. Without pages onGetButtonClickCallback runs once at the
    // end; with pages the reward sequence runs it when the player has seen them all.
    static void ApplyReward(const Rewards &rewardInfo, bool openMultiRewardsDialogPage,
                            std::function<void(const cfg::Hearthold::GameCurrencyNum &)> addCurrencyCallBack = {},
                            std::function<void(const cfg::Hearthold::GameItem &)> addItemCallBack = {},
                            std::function<void()> onGetButtonClickCallback = {},
                            std::optional<Nerith::LightWeightUI::UIPageId> closePageId = std::nullopt,
                            bool isSendMessage = true, const std::string &res_from = {}, bool ignoreCashLimit = false);
    static void ApplyReward(const std::shared_ptr<cfg::Hearthold::CommonRewardInfo> &rewardInfo,
                            bool openMultiRewardsDialogPage,
                            std::function<void(const cfg::Hearthold::GameCurrencyNum &)> addCurrencyCallBack = {},
                            std::function<void(const cfg::Hearthold::GameItem &)> addItemCallBack = {},
                            std::function<void()> onGetButtonClickCallback = {},
                            std::optional<Nerith::LightWeightUI::UIPageId> closePageId = std::nullopt,
                            bool isSendMessage = true, const std::string &res_from = {}, bool ignoreCashLimit = false);

    // The cash the part of a reward that is granted is worth.
    static std::int64_t GetRewardCashValue(const cfg::Hearthold::CommonRewardInfo &rewardInfo);
    static std::int64_t GetRewardCashValue(const Rewards &rewardInfo);
};

} // namespace AppLogic
