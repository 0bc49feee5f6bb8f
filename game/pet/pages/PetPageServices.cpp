#include "game/pet/pages/PetPageServices.h"

namespace AppLogic::Pet {

namespace {
PetPageServices *g_installed = nullptr;
}

PetPageServices &PetPageServices::Get() {
    static PetPageServices cautious;
    return g_installed ? *g_installed : cautious;
}

void PetPageServices::Install(PetPageServices *services) {
    g_installed = services;
}

} // namespace AppLogic::Pet
