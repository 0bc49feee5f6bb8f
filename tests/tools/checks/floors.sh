#!/usr/bin/env bash
# The layer check on a scratch tree standing on the real floors file: an include up a floor, one sideways
# between features and a library depending on a higher one each fail with the file, the line and both floors
# named; the same tree without them passes.
set -euo pipefail
root=$(cd "$(dirname "$0")/../../.." && pwd)
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
mkdir -p "$scratch/game/sim" "$scratch/game/tenant" "$scratch/game/messages" "$scratch/game/account" "$scratch/game/hud"
cp "$root/game/FLOORS" "$scratch/game/FLOORS"
echo '#pragma once' > "$scratch/game/tenant/TenantModel.h"
echo '#pragma once' > "$scratch/game/account/AccountManager.h"
printf '#include "game/messages/Queue.h"\n#include "game/sim/Sim.h"\n#include "game/tenant/TenantModel.h"\n' \
    > "$scratch/game/hud/Top.cpp"
printf '#pragma once\n' > "$scratch/game/messages/Queue.h"
printf '#pragma once\n#include "game/account/AccountManager.h"\n#include "cfg/Tables.h"\n' > "$scratch/game/sim/Sim.h"

expect_pass() {
  "$root/scripts/check-layers" "$scratch" || { echo "FAIL: a tree on its floors was refused"; exit 1; }
}
expect_fail() { # line that must be printed
  local out
  if out=$("$root/scripts/check-layers" "$scratch"); then
    echo "FAIL: passed a tree that breaks its floors"; exit 1
  fi
  grep -qxF "$1" <<< "$out" || { echo "FAIL: expected '$1' in:"; echo "$out"; exit 1; }
}

expect_pass
printf '#include "game/messages/Queue.h"\n#include "game/tenant/TenantModel.h"\n' > "$scratch/game/sim/Rooms.cpp"
expect_fail "game/sim/Rooms.cpp:2: includes game/tenant/TenantModel.h: runs sideways from floor features (game/sim) to floor features (game/tenant)"
rm "$scratch/game/sim/Rooms.cpp"
printf '\n#include "game/account/AccountManager.h"\n' >> "$scratch/game/messages/Queue.h"
expect_fail "game/messages/Queue.h:3: includes game/account/AccountManager.h: runs up from floor messages (game/messages) to floor account (game/account)"
printf '#pragma once\n' > "$scratch/game/messages/Queue.h"
mkdir -p "$scratch/game/newfolder"
echo '#pragma once' > "$scratch/game/newfolder/New.h"
expect_fail "game/newfolder/New.h: stands on no floor of game/FLOORS"
rm -r "$scratch/game/newfolder"
echo 'hh_library(hh_game_tenant DEPS hh_game_messages)' > "$scratch/game/tenant/CMakeLists.txt"
echo 'hh_library(hh_game_messages DEPS hh_engine_core)' > "$scratch/game/messages/CMakeLists.txt"
expect_pass
printf '# the pop-ups\nhh_library(hh_game_messages DEPS hh_engine_core\n  hh_game_tenant)\n' > "$scratch/game/messages/CMakeLists.txt"
expect_fail "game/messages/CMakeLists.txt:3: depends on hh_game_tenant: runs up from floor messages (game/messages) to floor features (game/tenant)"
rm "$scratch/game/messages/CMakeLists.txt"
expect_pass
echo "floors check: ok"
