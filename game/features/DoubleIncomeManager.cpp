#include "game/features/DoubleIncomeManager.h"
