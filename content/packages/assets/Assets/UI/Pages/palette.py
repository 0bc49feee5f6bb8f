"""The page templates' colours and the one layout value they share, for every make_*_pages.py: button faces,
panels, label inks that read on them (3:1 at least, the large-text rule), disabled states, and where the top
bar ends."""

# The top bar's band, from the screen's top edge in canvas units (1080 x 1920). A page on the Normal layer lays
# its header out below it (y = -TOP_BAR_HEIGHT from the top); a page that covers the bar hides it while open.
TOP_BAR_HEIGHT = 270

# Faces.
PANEL = [0.97, 0.94, 0.88, 1]        # light page and card panels
PANEL_DARK = [0.16, 0.2, 0.28, 0.96]  # dark pop-up panels
CARD = [1, 1, 1, 1]
GREEN = [0.2, 0.55, 0.3, 1]          # the main action
BLUE = [0.2, 0.42, 0.78, 1]          # secondary actions
GOLD = [0.95, 0.78, 0.35, 1]         # entries and rewards
RED = [0.8, 0.2, 0.2, 1]
GREY = [0.45, 0.45, 0.47, 1]         # neutral buttons (close, back) and locked cells
ACCENT = [0.78, 0.42, 0.08, 1]       # the chosen option of a switch
SHADE = [0, 0, 0, 0.6]               # the dimmed screen behind a pop-up

# Inks.
INK = (0.1, 0.1, 0.12, 1)            # dark text on light faces
LIGHT = (1, 1, 1, 1)                 # light text on dark faces


def _channel(c):
    return c / 12.92 if c <= 0.04045 else ((c + 0.055) / 1.055) ** 2.4


def luminance(c):
    return 0.2126 * _channel(c[0]) + 0.7152 * _channel(c[1]) + 0.0722 * _channel(c[2])


def contrast(a, b):
    la, lb = luminance(a), luminance(b)
    return (max(la, lb) + 0.05) / (min(la, lb) + 0.05)


def over(under, c):
    a = c[3] if len(c) > 3 else 1
    return [under[i] * (1 - a) + c[i] * a for i in range(3)] + [1]


def ink(face):
    """The ink that reads best on a face."""
    return list(INK) if contrast(INK, face) >= contrast(LIGHT, face) else list(LIGHT)


# A button that cannot be pressed now multiplies its face by this (opaque, so its label reads the same on any
# page behind it).
DISABLED_TINT = [0.55, 0.55, 0.55, 1]
PRESSABLE = ("Button", "Toggle", "UITab")


def _faces(obj):
    for c in obj.get("components", []):
        if c["type"] == "Image":
            f = c.get("fields", {})
            col = f.get("color", [1, 1, 1, 1])
            # Hit areas and fades draw (almost) nothing: the label sits on what is under them.
            if "sprite" not in f and col[3] >= 0.5:
                yield col


def _pressable(obj):
    return any(c["type"] in PRESSABLE for c in obj.get("components", []))


def _reads(col, faces):
    return all(contrast(over(f, col), f) >= 3 for f in faces)


def fix_contrast(obj, faces=None):
    """Gives every label whose colour does not read on the face it sits on (its own object's or the nearest
    drawn ancestor's image, in each state of a button) the ink that does; labels that read keep their colour."""
    for f in _faces(obj):
        base = faces[0] if faces else [1, 1, 1, 1]
        face = over(base, f) if f[3] < 1 else list(f)
        faces = [face] + ([[face[i] * DISABLED_TINT[i] for i in range(3)] + [1]] if _pressable(obj) else [])
    for c in obj.get("components", []):
        if c["type"] == "Text" and faces:
            f = c.setdefault("fields", {})
            col = f.get("color", [1, 1, 1, 1])
            if not _reads(col, faces):
                best = [list(INK), list(LIGHT)]
                best.sort(key=lambda k: -min(contrast(k, face) for face in faces))
                f["color"] = best[0]
    for child in obj.get("children", []):
        fix_contrast(child, faces)


def hit_areas(obj):
    """A pressable drawn clear is a hit area: authored at alpha 0.01, so it counts as shown and takes taps."""
    if _pressable(obj):
        for c in obj.get("components", []):
            f = c.get("fields", {})
            if c["type"] == "Image" and len(f.get("color", [])) == 4 and f["color"][3] == 0:
                f["color"] = f["color"][:3] + [0.01]
    for child in obj.get("children", []):
        hit_areas(child)


def disabled_states(obj):
    """Every pressable's disabled state: its face times DISABLED_TINT."""
    for c in obj.get("components", []):
        if c["type"] in PRESSABLE:
            f = c.setdefault("fields", {})
            f.setdefault("colors", {})
            if isinstance(f["colors"], dict):
                f["colors"].setdefault("disabled", list(DISABLED_TINT))
    for child in obj.get("children", []):
        disabled_states(child)

# Pages of the Normal layer that lie under the top bar by design: the main page draws the screen's frame around
# the building (its entries keep clear of the bar), and the tenant story hides the bar while it plays.
COVERS_TOP_BAR = {"MainPage", "TenantStoryPage"}


def below_top_bar():
    """The rect of a Normal-layer page: the screen below the top bar's bottom edge."""
    return {"anchorMin": [0, 0], "anchorMax": [1, 1], "anchoredPosition": [0, -TOP_BAR_HEIGHT / 2],
            "sizeDelta": [0, -TOP_BAR_HEIGHT]}


def place_page(name, root):
    """Lays a Normal-layer page out below the top bar, unless it covers the bar by design."""
    layers = [c.get("fields", {}).get("LayerName") for c in root.get("components", [])]
    if "Normal" in layers and name not in COVERS_TOP_BAR:
        root["rect"].update(below_top_bar())


# What a plain image is, when it is one: the page check takes an image with no sprite for a missing picture
# unless its template declares it one of these.
SHAPES = ("panel", "bar", "backdrop", "hit")
_PANEL_NAMES = ("bg", "shade", "mask", "frame", "panel", "band", "back", "plate", "board", "border", "bottom", "layer",
                "content")
_BAR_NAMES = ("bar", "fill", "line", "progress", "divider", "slider", "track")
# Names of what is drawn as a picture: such an image is never taken for a plain shape by its name.
_PICTURE_NAMES = ("icon", "img", "image", "pic", "portrait", "head", "avatar", "sign", "finger", "hand", "lock",
                  "star", "gem", "diamond", "coin", "currency", "pod", "buff", "photo")


def _shape_of(obj, image):
    f = image.get("fields", {})
    rect = obj.get("rect", {})
    lo, hi = rect.get("anchorMin", [0.5, 0.5]), rect.get("anchorMax", [0.5, 0.5])
    w, h = rect.get("sizeDelta", [100, 100])
    name = obj["name"].lower()
    if f.get("color", [1, 1, 1, 1])[3] <= 0.05:
        return "hit"
    if lo[0] < hi[0] and lo[1] < hi[1]:
        return "backdrop"   # it fills its parent: a page's shade or a face's fill
    if f.get("type") == "Filled":
        return "bar"
    if lo == hi and (min(w, h) <= 12 or (h <= 40 and w >= 4 * h) or (w <= 40 and h >= 4 * w)):
        return "bar"
    if obj.get("children") or _pressable(obj):
        return "panel"      # it holds the page's content, or is a button's face
    if any(k in name for k in _PICTURE_NAMES):
        return None
    if any(k in name for k in _BAR_NAMES):
        return "bar"
    if any(k in name for k in _PANEL_NAMES):
        return "panel"
    return None


def ids(node):
    """Every object, component and rect id in a template's tree."""
    if isinstance(node, dict):
        if isinstance(node.get("id"), int):
            yield node["id"]
        for v in node.values():
            yield from ids(v)
    elif isinstance(node, list):
        for v in node:
            yield from ids(v)


def shape_components(root):
    """Turns each image's "shape" mark into the PlainShape component the game reads, beside the image."""
    next_id = [max(ids(root), default=0) + 1]

    def walk(obj):
        for c in list(obj.get("components", [])):
            kind = c.get("fields", {}).pop("shape", None)
            if kind:
                if not c["fields"]:
                    del c["fields"]
                obj["components"].append({"id": next_id[0], "type": "PlainShape", "fields": {"kind": kind}})
                next_id[0] += 1
        for child in obj.get("children", []):
            walk(child)
    walk(root)


def declare_shapes(obj):
    """Declares every plain image (no sprite) a plain shape where it plainly is one: a panel or a button's face,
    a bar, a backdrop or a hit area. What is left is a box where a picture belongs, which the page check fails."""
    declared = any(c["type"] == "PlainShape" for c in obj.get("components", []))
    for c in obj.get("components", []):
        f = c.get("fields", {})
        if c["type"] == "Image" and "sprite" not in f and "shape" not in f and not declared:
            shape = _shape_of(obj, c)
            if shape:
                c.setdefault("fields", {})["shape"] = shape
    for child in obj.get("children", []):
        declare_shapes(child)
