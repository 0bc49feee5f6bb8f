/*
 * Gives the localization tests a running engine on a temporary settings folder, with languages and
 * texts chosen by each test. The constructor overwrites the loaded config in memory and installs a
 * text source that reads the rows vector, so rows added later are found by the next lookup. The
 * static helpers reach the stored language directly in prefs, past LocalizationHelper.
 */
#pragma once
#include "SettingsData.h"
#include "engine/prefs/Prefs.h"
#include "engine/testing/Harness.h"
#include "game/framework/localization/LocalizationConfig.h"
#include "game/framework/localization/LocalizationHelper.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace hh_test {

// A row with the localisation table's columns.
struct TextRow {
    std::string Id, ChineseSimplifiedZhHans, ChineseTraditionalZhHant, EnglishEn, FrenchFr, GermanDe, IndonesianId,
        ItalianIt, JapaneseJa, KoreanKo, MalayMs, RussianRu, SpanishEs, Portuguese, Thai, Vietnamese;
};

// A fresh engine with the given enabled languages, fallback and device language, and a few texts.
struct LocalizationWorld {
    // Declared before the harness, which needs the folder at start; destruction runs in reverse,
    // so the folder outlives the engine.
    SettingsData data;
    engine::Harness h{engine::HarnessConfig{data.dir}};
    std::vector<TextRow> rows;

    explicit LocalizationWorld(std::vector<std::string> enabled = {"en", "zh-Hans", "ja"}, std::string fallback = "en",
                               engine::SystemLanguage device = engine::SystemLanguage::English) {
        auto &cfg = *Nerith::Framework::LocalizationConfig::Instance();
        cfg.EnableLanguages = std::move(enabled);
        cfg.FallbackLanguage = std::move(fallback);
        engine::app::setSystemLanguage(device);
        engine::app::setSystemFontFiles(std::vector<std::string>{});
        // Both callbacks capture this, so the source is usable only while this world exists at the
        // same address.
        Nerith::Framework::LocalizationStringConfig::SetTextSource(
            std::make_shared<Nerith::Framework::RowTextSource<TextRow>>(
                [this](std::string_view key) -> const TextRow * {
                    // The first row with the key wins if an id was added twice.
                    for (const auto &r : rows)
                        if (r.Id == key)
                            return &r;
                    return nullptr;
                },
                [this](const std::function<void(const TextRow &)> &fn) {
                    for (const auto &r : rows)
                        fn(r);
                }));
    }

    // The reference points into the vector, and the next call may move the rows, so don't hold it
    // across calls.
    TextRow &row(const std::string &id, const std::string &en, const std::string &ja = "",
                 const std::string &zhHans = "") {
        TextRow r;
        r.Id = id;
        r.EnglishEn = en;
        r.JapaneseJa = ja;
        r.ChineseSimplifiedZhHans = zhHans;
        rows.push_back(r);
        return rows.back();
    }

    static void storeLanguage(const std::string &tag) {
        engine::prefs::setString(std::string("settings_") + Nerith::Framework::LocalizationHelper::kLanguagePrefsKey,
                                 tag);
    }
    // Gives an empty string when no language was stored.
    static std::string storedLanguage() {
        return engine::prefs::getString(std::string("settings_") +
                                        Nerith::Framework::LocalizationHelper::kLanguagePrefsKey);
    }
};

} // namespace hh_test
