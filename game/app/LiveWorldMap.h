#pragma once
// The game's answers to the world map's pages: the UI state machine's roads, the main page and top bar, the
// guides, the sim's level, the account, toasts, texts, sprites, reports, the fly effects and the ads.
void installWorldMapServices();
