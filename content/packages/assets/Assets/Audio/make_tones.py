#!/usr/bin/env python3
"""Writes the sample sound clips: short sine tones as 8 kHz mono WAV files, each with its clip file, one for every
clip name the code can play (the names of game/framework/audio/AudioClipName.cpp), and points AudioConfig's clip
map and the audio package at them.

Run from anywhere: python3 content/packages/assets/Assets/Audio/make_tones.py. The output is committed; rerun it
when a clip name is added.
"""
import hashlib
import json
import math
import os
import re
import struct
import uuid
import wave

RATE = 8000
HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, "..", "..", "..", "..", ".."))
NAMES = os.path.join(ROOT, "game", "framework", "audio", "AudioClipName.cpp")
AUDIO_CONFIG = os.path.join(ROOT, "content", "settings", "AudioConfig.json")
PACKAGES = os.path.join(ROOT, "content", "packages", "packages.json")
GUIDS = uuid.UUID("6d0a4f3e-2b7c-4d51-9a8e-3c1f0b2e7a64")

# name: (seconds, frequencies of the notes played one after another)
CLIPS = {
    "bgm_loading": (1.0, [262, 330, 392, 330]),
    "bgm_map_1": (1.0, [294, 370, 440, 370]),
    "bgm_map_2": (1.0, [330, 415, 494, 415]),
    "bgm_map_3": (1.0, [349, 440, 523, 440]),
    "bgm_worldmap": (1.0, [392, 494, 587, 494]),
    "bgm_car_dealership": (1.0, [220, 277, 330, 277]),
    "bgm_collection_card": (1.0, [440, 554, 659, 554]),
    "sfx_ui_common_click": (0.08, [1200]),
    "sfx_ui_common_page_close": (0.12, [900, 600]),
    "sfx_env_income_cash": (0.2, [1320, 1760]),
    "sfx_ui_dialog_01": (0.1, [700]),
    "sfx_ui_dialog_02": (0.1, [760]),
    "sfx_ui_dialog_03": (0.1, [820]),
    "sfx_ui_dialog_04": (0.1, [880]),
    "sfx_ui_cloud_in": (0.3, [500, 650, 800]),
    "sfx_ui_cloud_out": (0.3, [800, 650, 500]),
    "sfx_ui_map_go_back": (0.15, [700, 500]),
    "sfx_ui_map_unlockarea": (0.35, [523, 659, 784, 1047]),
    "sfx_ui_luckdrop_open": (0.4, [392, 523, 659, 1047]),
    "sfx_ui_luckdrop_upgrade_success": (0.25, [659, 880, 1175]),
    "sfx_ui_luckdrop_upgrade_fail": (0.2, [440, 392]),
    "sfx_ui_luckdrop_get": (0.3, [523, 784]),
    "sfx_event_cardpack_01": (0.35, [330, 440, 587]),
    "sfx_event_cardpack_02": (0.15, [880, 1175]),
    "sfx_event_cardpack_03": (0.2, [784, 988, 1319]),
    "sfx_event_cardpack_04": (0.4, [523, 659, 784, 1047]),
    "sfx_env_tenant_vehicle_arrive": (0.3, [440, 349]),
    "sfx_ui_car_switch_click": (0.1, [1000, 1250]),
}


def clip_names():
    with open(NAMES, encoding="utf-8") as f:
        return re.findall(r'\{AudioClipName::(\w+), "\1"\}', f.read())


def made_up(name):
    """A tone of its own for a clip the table above does not tune: music a second long, a loop of ambience half
    a second, any other sound a short chirp; the notes come from the name, so two names rarely sound alike."""
    h = hashlib.md5(name.encode("utf-8")).digest()
    base = 300 + h[0] * 4
    if name.startswith("bgm_"):
        return 1.0, [base, base * 5 // 4, base * 3 // 2, base * 5 // 4]
    if name.startswith("sfx_amb_"):
        return 0.5, [base // 2, base // 2 + h[1] % 40]
    steps = 1 + h[2] % 3
    rise = h[3] % 2 == 0
    notes = [base + (i if rise else steps - i) * (80 + h[4] % 120) for i in range(steps + 1)]
    return round(0.08 + (h[5] % 5) * 0.04, 2), notes


def parts(guid):
    p = struct.unpack("<4i", uuid.UUID(guid).bytes_le)
    return {"_val0": p[0], "_val1": p[1], "_val2": p[2], "_val3": p[3], "_fileId": 0}


def tone(seconds, notes):
    n = int(RATE * seconds)
    per = max(1, n // len(notes))
    out = bytearray()
    for i in range(n):
        f = notes[min(i // per, len(notes) - 1)]
        fade = min(1.0, i / 80, (n - i) / 80)  # no clicks at the ends
        out += struct.pack("<h", int(0.3 * 32767 * fade * math.sin(2 * math.pi * f * i / RATE)))
    return bytes(out), n


names = clip_names()
missing = sorted(set(CLIPS) - set(names))
if missing:
    raise SystemExit("make_tones: no clip name " + ", ".join(missing))
guids = {}
for name in names:
    seconds, notes = CLIPS.get(name) or made_up(name)
    pcm, frames = tone(seconds, notes)
    with wave.open(os.path.join(HERE, name + ".wav"), "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(pcm)
    clip = {
        "format": "engine.audioclip/1",
        "guid": str(uuid.uuid5(GUIDS, name)),
        "length": round(frames / RATE, 6),
        "channels": 1,
        "frequency": RATE,
        "samples": {"$file": name + ".wav"},
    }
    with open(os.path.join(HERE, name + ".json"), "w") as f:
        json.dump(clip, f, indent=2)
        f.write("\n")
    guids[name] = clip["guid"]

with open(AUDIO_CONFIG, encoding="utf-8") as f:
    config = json.load(f)
config["fields"]["AudioPrefabs"] = [[name, parts(guids[name])] for name in sorted(guids)]
with open(AUDIO_CONFIG, "w", encoding="utf-8") as f:
    f.write(json.dumps(config, indent=2) + "\n")

with open(PACKAGES, encoding="utf-8") as f:
    packages = json.load(f)
audio = next(b for b in packages["bundles"] if b["name"] == "audio")
audio["assets"] = [{"path": "Assets/Audio/" + name + ".json", "aliases": []} for name in sorted(guids)]
with open(PACKAGES, "w", encoding="utf-8") as f:
    f.write(json.dumps(packages, ensure_ascii=False, indent=2) + "\n")
