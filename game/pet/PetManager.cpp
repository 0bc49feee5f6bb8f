#include "game/pet/PetManager.h"
