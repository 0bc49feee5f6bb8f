"""Helpers shared by the code generators (standard library only)."""
import os


def write_if_changed(path, text):
    """Writes text to path unless it already holds exactly that, so unchanged outputs keep their time stamps
    and nothing that includes them is rebuilt."""
    try:
        with open(path, encoding="utf-8") as f:
            if f.read() == text:
                return False
    except FileNotFoundError:
        pass
    os.makedirs(os.path.dirname(path) or ".", exist_ok=True)
    tmp = path + ".tmp"
    with open(tmp, "w", encoding="utf-8", newline="\n") as f:
        f.write(text)
    os.replace(tmp, path)
    return True
