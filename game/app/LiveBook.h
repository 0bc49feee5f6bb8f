#pragma once
// The tenant book pages' neighbours as the game has them today.
void installBookServices();
