#include "game/tenant/TenantManager.h"
