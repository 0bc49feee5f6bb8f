#pragma once
// What the account pages read: the level and currencies of a save record (the cloud copy, or the local
// save before it is loaded), the last-upload line, the deletion pages' countdown and typed word.
#include "cfg/Fwd.h"
#include "record/RecordsFwd.h"

#include <cstdint>
#include <functional>
#include <string>

namespace AppLogic::AccountRecordReaders {

// The record's cached player level as text, or the "SDK_Nothing" text for 0.
std::string LevelText(const Nerith::Framework::RecordHelper::GameRecord &record);
// The amount of a currency in the record, read where the game keeps it: by the currency row's scope (the
// account; the record's current country, the first country for a record from before the country version; or
// that country's current level, else firstLevelOf(country)) and value type (the 32- or 64-bit map). 0 when
// any of these is missing.
std::int64_t Amount(const Nerith::Framework::RecordHelper::GameRecord &record, const cfg::Hearthold::GameCurrency &row,
                    std::int32_t firstCountryId, const std::function<std::int32_t(std::int32_t)> &firstLevelOf);
// "SDK_Nothing" text for no upload (0 or less), else the local date and time as MM/dd/yyyy HH:mm:ss.
std::string LastUploadText(std::int64_t unixSeconds, std::int32_t utcOffsetSeconds);
// The number the first deletion page shows for the time left: rounded, halves to even.
int CountdownSecond(float remaining);
// The third deletion page's word, compared without case.
bool IsConfirmWord(const std::string &typed);

} // namespace AppLogic::AccountRecordReaders
