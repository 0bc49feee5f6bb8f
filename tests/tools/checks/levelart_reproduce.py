#!/usr/bin/env python3
"""The committed level art, figures and cars are what their tools write: a copy of the content is made, the tools
are run on it, and every file of their output folders must match the repository byte for byte (none missing,
none extra). Scenes are left out: their object ids are numbered by whatever scripts ran before."""
import filecmp
import os
import shutil
import subprocess
import sys
import tempfile

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__)))))
ASSETS = "content/packages/assets/Assets"
SKINS = ASSETS + "/GameCore/Skins"
OUTPUTS = [ASSETS + "/Levels/101/Art", ASSETS + "/Home/Art", SKINS, ASSETS + "/GameCore/Vehicles"]


def run(root, *args):
    subprocess.run([sys.executable, *args], cwd=root, check=True, stdout=subprocess.DEVNULL)


def main():
    with tempfile.TemporaryDirectory() as tmp:
        for part in ("tools/levelart", "tools/skinbake", "content"):
            shutil.copytree(os.path.join(ROOT, part), os.path.join(tmp, part))
        for folder in OUTPUTS:  # written from nothing, so a file the tools no longer write shows
            path = os.path.join(tmp, folder)
            for name in os.listdir(path):
                if name.endswith((".bin", ".mesh.bin")) or folder.endswith("/Art"):
                    os.remove(os.path.join(path, name))
        run(tmp, "tools/levelart/levelart.py")
        run(tmp, "tools/levelart/homeart.py")
        for rig in ("people.rig.json", "pet.rig.json"):
            run(tmp, "tools/skinbake/skinbake.py", os.path.join(SKINS, rig), SKINS)
        run(tmp, ASSETS + "/GameCore/Vehicles/make_vehicles.py")
        faults = []
        for folder in OUTPUTS:
            ours, theirs = os.path.join(ROOT, folder), os.path.join(tmp, folder)
            names = sorted(set(os.listdir(ours)) | set(os.listdir(theirs)))
            for name in names:
                a, b = os.path.join(ours, name), os.path.join(theirs, name)
                if not os.path.exists(b):
                    faults.append(f"{folder}/{name}: committed, but no tool writes it")
                elif not os.path.exists(a):
                    faults.append(f"{folder}/{name}: written by a tool, not committed")
                elif not filecmp.cmp(a, b, shallow=False):
                    faults.append(f"{folder}/{name}: differs from what its tool writes")
        for f in faults:
            print(f)
        print(f"levelart reproduce: {len(faults)} files differ")
        return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
