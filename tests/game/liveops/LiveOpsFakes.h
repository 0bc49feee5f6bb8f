#pragma once
// The part of a fake game both reward ladders share: tenants to take experience, and grants written to a
// journal as "dialog SOURCE" or "grant SOURCE", their callbacks run as a real grant runs them.
#include "cfg/rows/CommonRewardInfo.h"

#include <memory>
#include <string>
#include <vector>

namespace liveopstest {

template <class Base> struct JournalledGrants : Base {
    using typename Base::CurrencyCallback;
    using typename Base::ItemCallback;
    bool tenants = true;
    std::vector<std::string> journal;

    bool HasTenantExpPreview(std::int32_t) const override { return tenants; }
    void ShowNoTenantTips() override { journal.push_back("no tenants"); }
    void ApplyReward(const std::shared_ptr<cfg::Hearthold::CommonRewardInfo> &r, bool dialog,
                     CurrencyCallback onCurrency, ItemCallback onItem, const std::string &source) override {
        journal.push_back(std::string(dialog ? "dialog " : "grant ") + source);
        if (r->GameCurrencyReward && onCurrency)
            onCurrency(*r->GameCurrencyReward);
        if (r->GameItemReward && onItem)
            onItem(*r->GameItemReward);
    }
    void OnLuckyDropGet(const std::string &source, const cfg::Hearthold::GameItem &) override {
        journal.push_back("luck drop " + source);
    }
};

} // namespace liveopstest
