"""The idle frame's functions, as cmake/hot-functions.txt lists them, lie side by side in the linked program:
a link that drops the list (or the per-function sections it needs) scatters them over the whole text."""
import subprocess
import sys

program, listing = sys.argv[1], sys.argv[2]
wanted = [l.strip() for l in open(listing, encoding="utf-8") if l.strip() and not l.startswith("#")]
addresses = {}
for line in subprocess.run(["nm", "--defined-only", program], capture_output=True, text=True, check=True).stdout.splitlines():
    parts = line.split()
    if len(parts) == 3 and parts[1] in "Tt":
        addresses.setdefault(parts[2], int(parts[0], 16))
found = [addresses[n] for n in wanted if n in addresses]
text = [a for a in addresses.values()]
if len(found) < len(wanted) // 2:
    sys.exit(f"only {len(found)} of {len(wanted)} listed functions are in {program}: is the list stale?")
span, whole = max(found) - min(found), max(text) - min(text)
print(f"{len(found)} listed functions within {span} bytes of a {whole}-byte text")
# Laid together, the frame's code is a few percent of the text (more in a sanitized build, whose code is larger
# throughout); scattered, it spans nearly all of it.
if span * 10 > whole:
    sys.exit("the listed functions are not laid together")
