// The game's localisation table as the source of texts, read through the table set (built on first use).
// Registered at start-up in every binary that links the tables (their CMakeLists.txt names the symbol).
#include "cfg/TbLocalization.h"
#include "game/config/TableManager.h"
#include "game/framework/localization/LocalizationConfig.h"

namespace {

class LocalizationTableSource final : public Nerith::Framework::ILocalizationTextSource {
public:
    std::optional<std::string_view> Find(std::string_view key, std::string_view code) const override {
        if (const auto *row = cfg::TableManager::Tables().TbLocalization().GetOrDefault(key))
            if (const auto *t = Nerith::Framework::LocalizationColumn(*row, code))
                return t->view();
        return std::nullopt;
    }
    void ForEachText(std::string_view code, const std::function<void(std::string_view)> &fn) const override {
        for (const auto &row : cfg::TableManager::Tables().TbLocalization().DataList())
            if (const auto *t = Nerith::Framework::LocalizationColumn(*row, code))
                fn(*t);
    }
};

} // namespace

extern "C" void hh_game_config_texts_register() {
    static const LocalizationTableSource table;
    Nerith::Framework::LocalizationStringConfig::SetTableTextSource(&table);
}

namespace {
const bool s_texts = (hh_game_config_texts_register(), true);
} // namespace
