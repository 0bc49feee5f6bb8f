#pragma once
// Any record as readable JSON, members by name in file order; for support tools and debugging. Each
// record's form is compiled once, in the generated record sources.
#include "record/RecordsJson.h"
