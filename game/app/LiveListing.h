#pragma once
// The listing and contract pages' neighbours as the game has them today.
void installListingServices();
