#pragma once
// What the account pages read: the level, diamonds and cash of a save record (the cloud copy, or the local
// save before it is loaded), the last-upload line, the deletion pages' countdown and typed word.
#include "record/RecordsFwd.h"

#include <cstdint>
#include <string>

namespace AppLogic::AccountRecordReaders {

// The record's cached player level as text, or the "SDK_Nothing" text for 0.
std::string LevelText(const Nerith::Framework::RecordHelper::GameRecord &record);
// The 64-bit amount of the diamond currency id in the account's currencies; 0 when missing.
std::int64_t Diamonds(const Nerith::Framework::RecordHelper::GameRecord &record, std::int32_t diamondId);
// The cash of the record's current country (the first country for a record from before the country
// version); 0 when the country or the entry is missing.
std::int64_t Cash(const Nerith::Framework::RecordHelper::GameRecord &record, std::int32_t firstCountryId,
                  std::int32_t cashId);
// "SDK_Nothing" text for no upload (0 or less), else the local date and time as MM/dd/yyyy HH:mm:ss.
std::string LastUploadText(std::int64_t unixSeconds, std::int32_t utcOffsetSeconds);
// The number the first deletion page shows for the time left: rounded, halves to even.
int CountdownSecond(float remaining);
// The third deletion page's word, compared without case.
bool IsConfirmWord(const std::string &typed);

} // namespace AppLogic::AccountRecordReaders
