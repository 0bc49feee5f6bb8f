#pragma once
// Installs the game's answers to the operate page's panel neighbours.
void installOperatePanelServices();
