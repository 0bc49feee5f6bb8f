#!/usr/bin/env bash
# The game against the loopback service whose accounts hold a cloud copy of zero bytes: a first run without the
# service makes a local save; the second logs in, downloads the copy, refuses it before the choice page and
# keeps the local save, saying why. Both runs are --fast: the simulated clock waits for the service's answers in
# real time.
#   ZeroByteCloudCopy.sh HEARTHOLD SERVICE SAVETOOL DATA WORK
set -euo pipefail
hearthold=$1 service=$2 savetool=$3 data=$4 work=$5
rm -rf "$work"
mkdir -p "$work"
cp -r "$data" "$work/data"
save="$work/player/Save/SaveData.sav"

# The new game starts past the tutorial (its first guide would play otherwise); the later start needs nothing.
printf 'tutorial complete-all\nframes 300\n' > "$work/first.txt"
"$hearthold" --fast --frames 300 --script "$work/first.txt" --data "$work/data" --data-dir "$work/player" \
    > "$work/first.log" 2>&1
[ -f "$save" ] || { echo "the first run wrote no save"; exit 1; }
"$savetool" dump "$save" > "$work/before.json"

coproc SVC { "$service" --version 0.1.0 --zero-byte-copy 65536; }
read -r _ url <&"${SVC[0]}"
read -r _ ca <&"${SVC[0]}"
read -r _ app <&"${SVC[0]}"
read -r _ key <&"${SVC[0]}"
python3 - "$work/data/Resources/GameConfigs/SdkConfig_Tavi.json" "$url" "$ca" "$app" "$key" <<'PY'
import json, sys
path, url, ca, app, key = sys.argv[1:]
doc = json.load(open(path))
doc["fields"].update({"TaviServiceHost": url, "TaviServiceCaFile": ca, "TaviAppId": app, "TaviAppKey": key})
json.dump(doc, open(path, "w"), indent=2)
PY
status=0
"$hearthold" --fast --frames 600 --data "$work/data" --data-dir "$work/player" > "$work/second.log" 2>&1 || status=$?
exec {SVC[1]}>&-
wait "$SVC_PID" 2>/dev/null || true
grep -E "cloud save is empty|OnDownloadCloudSave|hearthold:" "$work/second.log" || true
[ "$status" -eq 0 ] || { echo "the second run exited with $status"; cat "$work/second.log"; exit 1; }
grep -q "the cloud save is empty; the local save is kept" "$work/second.log" ||
    { echo "the second run did not say why it kept the local save"; tail -40 "$work/second.log"; exit 1; }
"$savetool" dump "$save" > "$work/after.json"
python3 - "$work/before.json" "$work/after.json" <<'PY'
import json, sys
before, after = (json.load(open(p)) for p in sys.argv[1:])
for doc in (before, after):
    assert doc["AccountSystemRecord"]["FirstLoginTime"] == before["AccountSystemRecord"]["FirstLoginTime"]
assert after["recordId"] >= before["recordId"], "the save went back to a new game"
assert after["AccountSystemRecord"]["AccountCurrencyRecord"] == before["AccountSystemRecord"]["AccountCurrencyRecord"]
print("local save kept: record %d -> %d, first login %s" % (before["recordId"], after["recordId"],
                                                             after["AccountSystemRecord"]["FirstLoginTime"]))
PY
