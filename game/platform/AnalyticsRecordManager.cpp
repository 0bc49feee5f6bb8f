#include "game/platform/AnalyticsRecordManager.h"
