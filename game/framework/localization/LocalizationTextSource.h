#pragma once
// Where localised texts come from: one row per text key, one column per language code. The localisation
// table implements it; tests give a few rows of their own.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace Nerith::Framework {

class ILocalizationTextSource {
public:
    virtual ~ILocalizationTextSource() = default;
    // The text of `key` in the column of `languageCode` (exact code, letter case included), or null when
    // the key has no row or the code no column. An empty column is an empty text, not null. The view is into
    // the row, which outlives the call.
    virtual std::optional<std::string_view> Find(std::string_view key, std::string_view languageCode) const = 0;
    // Every row's text in that column, in table order; nothing for a code without a column.
    virtual void ForEachText(std::string_view languageCode,
                             const std::function<void(std::string_view)> &fn) const = 0;
};

// The column of a localisation row for a language code; null for a code without one.
template <class Row> auto LocalizationColumn(const Row &row, std::string_view code) -> decltype(&row.EnglishEn) {
    if (code == "zh-Hans")
        return &row.ChineseSimplifiedZhHans;
    if (code == "zh-Hant")
        return &row.ChineseTraditionalZhHant;
    if (code == "en")
        return &row.EnglishEn;
    if (code == "fr")
        return &row.FrenchFr;
    if (code == "de")
        return &row.GermanDe;
    if (code == "id")
        return &row.IndonesianId;
    if (code == "it")
        return &row.ItalianIt;
    if (code == "ja")
        return &row.JapaneseJa;
    if (code == "ko")
        return &row.KoreanKo;
    if (code == "ms")
        return &row.MalayMs;
    if (code == "ru")
        return &row.RussianRu;
    if (code == "es")
        return &row.SpanishEs;
    if (code == "pt")
        return &row.Portuguese;
    if (code == "th")
        return &row.Thai;
    if (code == "vi")
        return &row.Vietnamese;
    return nullptr;
}

// A text source over any table of such rows: `find` gives the row of a key (or null), `each` walks the rows.
template <class Row> class RowTextSource final : public ILocalizationTextSource {
public:
    using FindRow = std::function<const Row *(std::string_view key)>;
    using EachRow = std::function<void(const std::function<void(const Row &)> &)>;
    RowTextSource(FindRow find, EachRow each) : find_(std::move(find)), each_(std::move(each)) {}

    std::optional<std::string_view> Find(std::string_view key, std::string_view code) const override {
        if (const Row *row = find_(key))
            if (const auto *t = LocalizationColumn(*row, code))
                return std::string_view(*t);
        return std::nullopt;
    }
    void ForEachText(std::string_view code, const std::function<void(std::string_view)> &fn) const override {
        each_([&](const Row &row) {
            if (const auto *t = LocalizationColumn(row, code))
                fn(*t);
        });
    }

private:
    FindRow find_;
    EachRow each_;
};

} // namespace Nerith::Framework
