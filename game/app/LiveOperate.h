#pragma once
// Installs the game's answers to the operate page's neighbours.
void installOperateServices();
