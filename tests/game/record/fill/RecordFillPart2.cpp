/*
 * Holds part 2's instantiations, so that only their declarations are needed elsewhere.
 */
#include "tests/game/record/fill/RecordFillPart.h"

namespace recordtest::parts {
HH_RECORD_FILL_PART(2)
}
