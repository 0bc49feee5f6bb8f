"""The furnished look of the levels: a mesh per facility kind and level, the rooms' floors and walls by zone kind,
the street's pavement, lamps and trees, and the cars' bodies.

Geometry is the level art's vertex list: (position, normal, colour, uv) per vertex, six faces a box. A patterned
face carries its uv in metres along the surface, and the pattern's kind in v in steps of 64 m (the Static
shader draws boards, tiles, wallpaper, slabs, checks, grass or carpet from it); a plain face's uv is (0, 0).
Colours above 1 glow: they stay bright under the night tint. Only the Python standard library is used; the same
tables give the same bytes.
"""
import hashlib

PLAIN, BOARDS, TILES, WALLPAPER, SLABS, CHECKER, GRASS, CARPET = range(8)
PATTERN_STEP = 64.0


def box(lo, hi, colour, pattern=PLAIN):
    """Six faces, each wound clockwise seen from outside, with face normals and, when patterned, uv."""
    (x0, y0, z0), (x1, y1, z1) = lo, hi
    faces = [  # (normal, four corners clockwise seen from outside)
        ((0, 0, -1), [(x0, y0, z0), (x0, y1, z0), (x1, y1, z0), (x1, y0, z0)]),
        ((0, 0, 1), [(x1, y0, z1), (x1, y1, z1), (x0, y1, z1), (x0, y0, z1)]),
        ((-1, 0, 0), [(x0, y0, z1), (x0, y1, z1), (x0, y1, z0), (x0, y0, z0)]),
        ((1, 0, 0), [(x1, y0, z0), (x1, y1, z0), (x1, y1, z1), (x1, y0, z1)]),
        ((0, 1, 0), [(x0, y1, z0), (x0, y1, z1), (x1, y1, z1), (x1, y1, z0)]),
        ((0, -1, 0), [(x0, y0, z1), (x0, y0, z0), (x1, y0, z0), (x1, y0, z1)]),
    ]
    verts, idx = [], []
    for n, corners in faces:
        base = len(verts)
        for c in corners:
            if pattern == PLAIN:
                uv = (0.0, 0.0)
            else:  # the two axes in the face's plane, from the box's low corner
                rel = (c[0] - x0, c[1] - y0, c[2] - z0)
                u, v = (rel[0], rel[2]) if n[1] else (rel[0], rel[1]) if n[2] else (rel[2], rel[1])
                uv = (u, v + PATTERN_STEP * pattern)
            verts.append((c, n, colour, uv))
        idx += [base, base + 1, base + 2, base, base + 2, base + 3]
    return verts, idx


def merge(*parts):
    verts, idx = [], []
    for v, i in parts:
        idx += [len(verts) + k for k in i]
        verts += v
    return verts, idx


def shade(colour, k):
    return tuple(round(min(1.0, c * k), 4) for c in colour)


def tone(name, palette):
    """A colour of the palette picked by the name, the same on every run."""
    return palette[hashlib.md5(name.encode("utf-8")).digest()[0] % len(palette)]


WOOD, DARK_WOOD, WHITE, STEEL, BLACK = (0.62, 0.42, 0.26), (0.42, 0.27, 0.17), (0.93, 0.93, 0.9), (0.62, 0.65, 0.7), (0.16, 0.16, 0.18)
GLOW = (1.9, 1.7, 1.1)  # a lit bulb
SCREEN = (0.45, 0.8, 1.4)
FABRICS = [(0.85, 0.32, 0.3), (0.3, 0.5, 0.85), (0.38, 0.7, 0.42), (0.9, 0.68, 0.25), (0.6, 0.4, 0.75), (0.3, 0.7, 0.72)]


def legs(x0, x1, z0, z1, top, colour, t=0.05):
    return [box((x, 0.1, z), (x + t, top, z + t), colour) for x in (x0, x1 - t) for z in (z0, z1 - t)]


# ---- the facilities: the origin is the facility's spot on the floor (the floor's top is at 0.1) ----

def bed(lv, fabric, frame=WOOD):
    parts = [box((-0.5, 0.1, -0.9), (0.5, 0.38, 0.9), frame),
             box((-0.46, 0.38, -0.86), (0.46, 0.52, 0.86), WHITE),
             box((-0.47, 0.52, -0.88), (0.47, 0.56, 0.35), fabric, CARPET if lv >= 2 else PLAIN),
             box((-0.34, 0.52, 0.5), (0.34, 0.64, 0.8), (0.97, 0.97, 0.95)),
             box((-0.5, 0.1, 0.86), (0.5, 0.8 + 0.15 * lv, 0.96), shade(frame, 0.85))]
    if lv >= 2:  # a bedside table with a lamp
        parts += [box((0.52, 0.1, 0.45), (0.72, 0.5, 0.9), shade(frame, 0.9)),
                  box((0.58, 0.5, 0.6), (0.66, 0.62, 0.68), STEEL), box((0.55, 0.62, 0.57), (0.69, 0.74, 0.71), GLOW)]
    if lv >= 3:  # a rug at the foot and a second pillow
        parts += [box((-0.62, 0.1, -1.25), (0.62, 0.115, -0.9), shade(fabric, 0.8), CARPET),
                  box((-0.2, 0.64, 0.55), (0.2, 0.72, 0.78), shade(fabric, 1.2))]
    return parts


def desk(lv, top_colour, chair=FABRICS[1]):
    parts = [box((-0.55, 0.72, 0.1), (0.55, 0.78, 0.75), top_colour)] + legs(-0.55, 0.55, 0.1, 0.75, 0.72, shade(top_colour, 0.7))
    parts += [box((-0.2, 0.45, -0.45), (0.2, 0.5, -0.05), chair), box((-0.2, 0.5, -0.1), (0.2, 0.95, -0.05), chair),
              box((-0.03, 0.1, -0.28), (0.03, 0.45, -0.22), STEEL)]
    if lv >= 2:  # a screen
        parts += [box((-0.25, 0.78, 0.5), (0.25, 0.8, 0.62), BLACK), box((-0.03, 0.8, 0.55), (0.03, 0.95, 0.6), BLACK),
                  box((-0.3, 0.95, 0.55), (0.3, 1.3, 0.6), BLACK), box((-0.27, 0.98, 0.545), (0.27, 1.27, 0.55), SCREEN)]
    if lv >= 3:  # a lamp and a drawer unit
        parts += [box((0.38, 0.78, 0.55), (0.46, 1.1, 0.63), STEEL), box((0.32, 1.1, 0.5), (0.52, 1.2, 0.68), GLOW),
                  box((-0.5, 0.1, 0.15), (-0.2, 0.68, 0.7), shade(top_colour, 0.85))]
    return parts


def kitchen(lv, front):
    parts = [box((-0.6, 0.1, 0.3), (0.6, 0.85, 0.95), front), box((-0.62, 0.85, 0.28), (0.62, 0.9, 0.97), WHITE, TILES),
             box((0.05, 0.9, 0.45), (0.25, 0.91, 0.65), BLACK), box((0.3, 0.9, 0.45), (0.5, 0.91, 0.65), BLACK),
             box((-0.45, 0.88, 0.45), (-0.15, 0.9, 0.75), STEEL)]
    parts += [box((x, 0.3, 0.28), (x + 0.02, 0.7, 0.3), STEEL) for x in (-0.35, 0.0, 0.35)]
    if lv >= 2:  # wall cupboards and a hood
        parts += [box((-0.6, 1.45, 0.65), (-0.05, 1.9, 0.95), shade(front, 1.1)),
                  box((0.1, 1.4, 0.6), (0.6, 1.55, 0.95), STEEL)]
    if lv >= 3:  # a fridge
        parts += [box((0.65, 0.1, 0.3), (1.15, 1.8, 0.95), WHITE), box((0.65, 0.9, 0.28), (1.15, 0.92, 0.3), STEEL)]
    return parts


def washer(lv):
    def machine(y0, x=0.0):
        return [box((x - 0.32, y0, 0.3), (x + 0.32, y0 + 0.8, 0.95), WHITE),
                box((x - 0.2, y0 + 0.2, 0.28), (x + 0.2, y0 + 0.6, 0.3), (0.3, 0.34, 0.4)),
                box((x - 0.13, y0 + 0.27, 0.275), (x + 0.13, y0 + 0.53, 0.28), (0.55, 0.75, 0.95)),
                box((x - 0.3, y0 + 0.68, 0.28), (x + 0.3, y0 + 0.76, 0.3), STEEL)]
    parts = machine(0.1)
    if lv >= 2:
        parts += machine(0.9)  # a dryer on top
    if lv >= 3:
        parts += [box((-0.75, 0.1, 0.0), (-0.4, 0.4, 0.35), (0.85, 0.65, 0.4)),
                  box((-0.72, 0.4, 0.03), (-0.43, 0.45, 0.32), FABRICS[1])]
    return parts


def ironing(lv):
    parts = [box((-0.6, 0.8, 0.2), (0.5, 0.84, 0.55), (0.75, 0.8, 0.9), CARPET),
             box((-0.3, 0.1, 0.34), (-0.25, 0.8, 0.4), STEEL), box((0.2, 0.1, 0.34), (0.25, 0.8, 0.4), STEEL),
             box((0.1, 0.84, 0.3), (0.3, 0.94, 0.42), (0.85, 0.3, 0.3))]
    if lv >= 2:  # a clothes rail
        parts += [box((0.6, 0.1, 0.1), (0.64, 1.6, 0.14), STEEL), box((0.6, 1.56, 0.1), (1.1, 1.6, 0.14), STEEL)]
        parts += [box((0.68 + 0.13 * k, 0.9, 0.05), (0.78 + 0.13 * k, 1.55, 0.19), FABRICS[k]) for k in range(3)]
    return parts


def treadmill(lv):
    parts = [box((-0.35, 0.1, -0.8), (0.35, 0.25, 0.8), BLACK), box((-0.28, 0.25, -0.75), (0.28, 0.27, 0.7), (0.3, 0.3, 0.32)),
             box((-0.35, 0.25, 0.6), (-0.3, 1.2, 0.65), STEEL), box((0.3, 0.25, 0.6), (0.35, 1.2, 0.65), STEEL),
             box((-0.35, 1.1, 0.5), (0.35, 1.3, 0.7), (0.25, 0.3, 0.38)), box((-0.2, 1.15, 0.49), (0.2, 1.25, 0.5), SCREEN)]
    if lv >= 2:
        parts += [box((-0.36, 0.9, -0.2), (-0.32, 0.95, 0.6), STEEL), box((0.32, 0.9, -0.2), (0.36, 0.95, 0.6), STEEL)]
    return parts


def bike(lv):
    parts = [box((-0.08, 0.1, -0.6), (0.08, 0.15, 0.6), BLACK), box((-0.05, 0.15, -0.3), (0.05, 0.75, -0.2), (0.85, 0.25, 0.25)),
             box((-0.15, 0.75, -0.4), (0.15, 0.82, -0.15), BLACK), box((-0.05, 0.15, 0.3), (0.05, 1.05, 0.4), (0.85, 0.25, 0.25)),
             box((-0.25, 1.0, 0.3), (0.25, 1.05, 0.4), BLACK), box((-0.04, 0.2, -0.05), (0.04, 0.6, 0.35), STEEL)]
    if lv >= 2:
        parts += [box((-0.12, 1.05, 0.3), (0.12, 1.2, 0.4), SCREEN)]
    return parts


def reception(lv, colour):
    parts = [box((-0.6, 0.1, 0.0), (0.6, 1.0, 0.3), colour), box((-0.65, 1.0, -0.05), (0.65, 1.06, 0.35), DARK_WOOD),
             box((0.6, 0.1, 0.0), (0.9, 1.0, 0.8), colour), box((0.1, 1.06, 0.1), (0.3, 1.12, 0.25), BLACK)]
    if lv >= 2:
        parts += [box((-0.45, 1.06, 0.1), (-0.2, 1.35, 0.14), BLACK), box((-0.43, 1.08, 0.095), (-0.22, 1.33, 0.1), SCREEN)]
    return parts


def cabinet(lv, colour, tall=1.6):
    parts = [box((-0.45, 0.1, 0.5), (0.45, tall, 0.95), colour)]
    parts += [box((-0.42 + 0.45 * k, 0.15, 0.48), (-0.03 + 0.45 * k, tall - 0.05, 0.5), shade(colour, 1.15)) for k in range(2)]
    parts += [box((-0.08 + 0.13 * k, 0.8, 0.46), (-0.05 + 0.13 * k, 0.95, 0.48), STEEL) for k in range(2)]
    if lv >= 2:
        parts += [box((0.5, 0.1, 0.5), (0.8, 1.1, 0.95), shade(colour, 0.9))]
    if lv >= 3:
        parts += [box((-0.4, tall, 0.55), (-0.1, tall + 0.25, 0.85), (0.85, 0.65, 0.4)),
                  box((0.0, tall, 0.6), (0.3, tall + 0.18, 0.9), FABRICS[3])]
    return parts


def display_rack(lv):
    parts = [box((-0.55, 0.1, 0.55), (0.55, 1.7, 0.95), WOOD)]
    for s in range(3):
        y = 0.35 + 0.45 * s
        parts.append(box((-0.55, y, 0.2), (0.55, y + 0.04, 0.95), shade(WOOD, 1.1)))
        for k in range(min(5, 2 + lv)):
            x = -0.5 + 0.21 * k
            parts.append(box((x, y + 0.04, 0.3), (x + 0.16, y + 0.26, 0.5), FABRICS[(k + s) % len(FABRICS)]))
    return parts


def generator(lv):
    body = (0.95, 0.62, 0.2)
    parts = [box((-0.6, 0.1, -0.1), (0.6, 0.9, 0.9), body), box((-0.62, 0.1, -0.12), (0.62, 0.2, 0.92), BLACK)]
    parts += [box((-0.45, 0.3 + 0.1 * k, -0.12), (0.1, 0.34 + 0.1 * k, -0.1), BLACK) for k in range(5)]
    parts += [box((0.25, 0.9, 0.3), (0.4, 1.5, 0.45), STEEL), box((0.25, 0.45, -0.13), (0.45, 0.7, -0.1), (0.3, 1.4, 0.4))]
    if lv >= 2:
        parts += [box((-0.55, 0.9, 0.1), (-0.1, 1.25, 0.6), shade(body, 0.85))]
    if lv >= 3:
        parts += [box((-0.1, 0.9, 0.6), (0.1, 2.2, 0.8), STEEL), box((-0.7, 0.1, 0.95), (0.7, 0.25, 1.0), (0.95, 0.85, 0.2))]
    return parts


def battery(lv):
    parts = [box((-0.5, 0.1, 0.4), (0.5, 0.2, 0.95), BLACK)]
    for k in range(1 + lv):
        x = -0.48 + 0.33 * k
        parts += [box((x, 0.2, 0.45), (x + 0.28, 1.1, 0.9), (0.28, 0.45, 0.6)),
                  box((x + 0.05, 0.95, 0.44), (x + 0.23, 1.02, 0.45), (0.4, 1.6, 0.5))]
    return parts


def cleaning_cart(lv):
    parts = [box((-0.4, 0.15, 0.0), (0.4, 0.2, 0.5), (0.3, 0.55, 0.75)), box((-0.4, 0.7, 0.0), (0.4, 0.75, 0.5), (0.3, 0.55, 0.75)),
             box((0.35, 0.15, 0.0), (0.4, 0.95, 0.05), STEEL), box((0.35, 0.15, 0.45), (0.4, 0.95, 0.5), STEEL),
             box((-0.3, 0.2, 0.1), (0.0, 0.45, 0.4), (0.95, 0.85, 0.2)), box((0.05, 0.75, 0.1), (0.25, 0.95, 0.3), (0.4, 0.8, 0.5)),
             box((-0.5, 0.1, 0.2), (-0.46, 1.4, 0.24), DARK_WOOD)]
    parts += [box((x, 0.1, z), (x + 0.06, 0.15, z + 0.06), BLACK) for x in (-0.38, 0.32) for z in (0.02, 0.42)]
    if lv >= 2:
        parts += [box((-0.2, 0.75, 0.15), (0.0, 1.0, 0.35), (0.85, 0.3, 0.3))]
    return parts


def floor_lamp(lv):
    parts = [box((-0.15, 0.1, 0.4), (0.15, 0.14, 0.7), BLACK), box((-0.02, 0.14, 0.53), (0.02, 1.5, 0.57), STEEL),
             box((-0.18, 1.5, 0.37), (0.18, 1.75, 0.73), GLOW)]
    if lv >= 2:
        parts += [box((0.2, 0.1, 0.4), (0.45, 0.55, 0.7), WOOD)]
    return parts


def repair_bench(lv):
    parts = [box((-0.6, 0.8, 0.3), (0.6, 0.88, 0.9), DARK_WOOD)] + legs(-0.6, 0.6, 0.3, 0.9, 0.8, STEEL, 0.06)
    parts += [box((-0.6, 0.88, 0.85), (0.6, 1.6, 0.9), (0.55, 0.5, 0.4)),
              box((-0.5, 0.88, 0.4), (-0.3, 1.0, 0.55), (0.25, 0.35, 0.55)),
              box((0.1, 1.1, 0.82), (0.14, 1.4, 0.85), (0.85, 0.3, 0.25)), box((0.3, 1.1, 0.82), (0.36, 1.35, 0.85), STEEL)]
    if lv >= 2:
        parts += [box((0.2, 0.1, 0.35), (0.55, 0.5, 0.85), (0.85, 0.25, 0.2))]
    return parts


def shop_counter(lv):
    parts = [box((-0.6, 0.1, 0.1), (0.6, 0.95, 0.6), (0.8, 0.35, 0.3)), box((-0.62, 0.95, 0.08), (0.62, 1.0, 0.62), WHITE),
             box((0.15, 1.0, 0.25), (0.45, 1.15, 0.5), BLACK), box((0.2, 1.15, 0.3), (0.4, 1.3, 0.34), SCREEN)]
    if lv >= 2:
        parts += [box((-0.5, 1.0, 0.2), (-0.2, 1.25, 0.5), (0.95, 0.8, 0.3))]
    return parts


def generic(lv, kind):
    return cabinet(lv, tone(kind, FABRICS), 1.0 + 0.2 * lv)


def style(kind):
    """Kinds that share a build differ by their grade's colours."""
    for prefix, k in (("Normal", 1), ("Level2", 2), ("Level3", 3), ("Level4", 4)):
        if kind.startswith(prefix):
            return k
    return 0


BED_FRAMES = [WOOD, (0.8, 0.78, 0.74), DARK_WOOD, (0.3, 0.32, 0.38), (0.86, 0.86, 0.88)]
DESK_TOPS = [(0.72, 0.52, 0.32), (0.9, 0.9, 0.88), (0.45, 0.3, 0.2), (0.35, 0.38, 0.45), WOOD]
KITCHEN_FRONTS = [(0.55, 0.75, 0.62), (0.92, 0.9, 0.85), (0.4, 0.5, 0.7), (0.7, 0.3, 0.28), WHITE]


def facility(kind, lv):
    """The look of one facility kind at one level (from 1): its geometry, centred on the facility's spot."""
    s = style(kind)
    k = kind.lower()
    if "bed" in k:
        parts = bed(lv, FABRICS[(s + 1) % len(FABRICS)], BED_FRAMES[s])
    elif "desk" in k and "property" not in k:
        parts = desk(lv, DESK_TOPS[s], FABRICS[(s + 2) % len(FABRICS)])
    elif "kitchen" in k:
        parts = kitchen(lv, KITCHEN_FRONTS[s])
    elif "wash" in k:
        parts = washer(lv)
    elif "ironing" in k:
        parts = ironing(lv)
    elif "treadmill" in k:
        parts = treadmill(lv)
    elif "bike" in k:
        parts = bike(lv)
    elif "property" in k or "clerk" in k or "reception" in k:
        parts = reception(lv, (0.35, 0.5, 0.7) if "staff" in k else (0.7, 0.55, 0.4) if "clerk" in k else (0.55, 0.4, 0.3))
        if "staff" in k:
            parts += cabinet(lv, (0.6, 0.62, 0.66), 1.2)
    elif "cleaner" in k or "cleaning" in k:
        parts = cleaning_cart(lv)
    elif "generator" in k:
        parts = generator(lv)
    elif "battery" in k:
        parts = battery(lv)
    elif "rack" in k or "shelf" in k:
        parts = display_rack(lv)
    elif "cabinet" in k or "storage" in k or "locker" in k:
        parts = cabinet(lv, (0.5, 0.56, 0.62))
    elif "lamp" in k or "light" in k or k.endswith("led"):
        parts = floor_lamp(lv)
    elif "repair" in k or "workbench" in k or "tool" in k:
        parts = repair_bench(lv)
    elif "counter" in k or "cashier" in k:
        parts = shop_counter(lv)
    else:
        parts = generic(lv, kind)
    return merge(*parts)


# ---- rooms: floor and walls by zone kind; the rect is the zone's floor (x0, x1, z0, z1), the back wall at z1 ----

ROOM_LOOKS = {  # floor colour, floor pattern, wall colour, wall pattern
    "SimpleRoom": ((0.78, 0.58, 0.38), BOARDS, (0.93, 0.86, 0.72), WALLPAPER),
    "LaundryRoom": ((0.82, 0.88, 0.92), TILES, (0.88, 0.93, 0.96), TILES),
    "Gym": ((0.36, 0.4, 0.48), CARPET, (0.86, 0.9, 0.84), PLAIN),
    "PropertyOffice": ((0.5, 0.56, 0.66), CARPET, (0.9, 0.87, 0.8), WALLPAPER),
    "ManagerOffice": ((0.55, 0.38, 0.3), BOARDS, (0.82, 0.86, 0.92), WALLPAPER),
    "ClerksRoom": ((0.62, 0.66, 0.6), CARPET, (0.95, 0.9, 0.78), PLAIN),
    "PowerRoom": ((0.6, 0.6, 0.6), SLABS, (0.72, 0.74, 0.76), PLAIN),
    "Level1Shop": ((0.92, 0.9, 0.86), CHECKER, (0.98, 0.82, 0.7), PLAIN),
    "CleanRoom": ((0.8, 0.9, 0.88), TILES, (0.9, 0.96, 0.95), TILES),
}
WALLPAPERS = [(0.93, 0.86, 0.72), (0.8, 0.88, 0.95), (0.95, 0.8, 0.82), (0.84, 0.93, 0.82), (0.9, 0.84, 0.95)]


def room_look(ztype, zone_id):
    if ztype in ROOM_LOOKS:
        look = ROOM_LOOKS[ztype]
    elif "Room" in str(ztype):  # tenants' rooms of later grades
        look = ((0.7, 0.5, 0.34), BOARDS, WALLPAPERS[0], WALLPAPER)
    elif "Shop" in str(ztype):
        look = ROOM_LOOKS["Level1Shop"]
    elif "Office" in str(ztype):
        look = ROOM_LOOKS["PropertyOffice"]
    else:
        look = ((0.7, 0.7, 0.68), TILES, (0.88, 0.88, 0.86), PLAIN)
    floor, fp, wall, wp = look
    if wp == WALLPAPER:  # neighbouring rooms of one kind hang different papers
        wall = WALLPAPERS[zone_id % len(WALLPAPERS)]
    return floor, fp, wall, wp


def room(ztype, zone_id, lv, rect):
    """A zone's interior at level lv (from 1): its floor, back and side walls (taller each level) with skirting;
    a window from level 2, a ceiling light and a rug from level 3."""
    x0, x1, z0, z1 = rect
    floor, fp, wall, wp = room_look(ztype, zone_id)
    side = shade(wall, 0.85)
    height, t = 1.0 + 0.5 * lv, 0.12
    parts = [box((x0, 0, z0), (x1, 0.1, z1), floor, fp),
             box((x0, 0, z1 - t), (x1, height, z1), wall, wp),
             box((x0, 0, z0), (x0 + t, height, z1), side, wp),
             box((x1 - t, 0, z0), (x1, height, z1), side, wp),
             box((x0 + t, 0.1, z1 - t - 0.03), (x1 - t, 0.22, z1 - t), WHITE),
             box((x0, height, z1 - t - 0.02), (x1, height + 0.06, z1 + 0.02), shade(wall, 0.7))]
    cx = (x0 + x1) / 2
    if lv >= 2:  # a window in the back wall: frame, glass and sill
        parts += [box((cx - 0.7, 1.0, z1 - t - 0.03), (cx + 0.7, 1.9, z1 - t), WHITE),
                  box((cx - 0.62, 1.08, z1 - t - 0.035), (cx + 0.62, 1.82, z1 - t - 0.03), (0.55, 0.75, 0.95)),
                  box((cx - 0.75, 0.97, z1 - t - 0.12), (cx + 0.75, 1.02, z1 - t), WHITE)]
    if lv >= 3:  # a framed picture on the left and a rug in front
        parts += [box((x0 + 0.4, 1.2, z1 - t - 0.03), (x0 + 1.0, 1.7, z1 - t), DARK_WOOD),
                  box((x0 + 0.45, 1.25, z1 - t - 0.035), (x0 + 0.95, 1.65, z1 - t - 0.03), (0.45, 0.7, 0.55)),
                  box((cx - 1.2, 0.1, z0 + 0.3), (cx + 1.2, 0.112, z0 + 1.3), tone(str(ztype), FABRICS), CARPET)]
    return merge(*parts)


# ---- the street: pavement, kerb, road with lane marks, lamps and trees ----

def street(x0, x1, props=None, skip=()):
    """The street in front of the building from x0 to x1. Lane marks, lamps and trees stand only along props
    (an x range: what the camera can show), and lamps and trees leave out the x ranges in skip."""
    p0, p1 = props or (x0, x1)
    parts = [box((x0, -0.15, -2.3), (x1, -0.06, 0.4), (0.78, 0.77, 0.74), SLABS),
             box((x0, -0.15, -2.45), (x1, -0.04, -2.3), (0.62, 0.62, 0.64)),
             box((x0, -0.16, -7.5), (x1, -0.1, -2.3), (0.3, 0.3, 0.33))]
    x = p0 + 1.0
    while x + 1.2 < p1:  # the dashed line between the lanes
        parts.append(box((x, -0.1, -4.3), (x + 1.2, -0.095, -4.2), (0.95, 0.92, 0.8)))
        x += 2.4
    k = 0
    x = p0 + 2.0
    while x < p1 - 1.0:
        if not any(a <= x <= b for a, b in skip):
            if k % 2 == 0:
                parts += lamp_post(x, -2.0)
            else:
                parts += tree(x, -1.9, k)
        k += 1
        x += 4.0
    return merge(*parts)


def lamp_post(x, z):
    return [box((x - 0.15, -0.06, z - 0.15), (x + 0.15, 0.1, z + 0.15), (0.25, 0.26, 0.28)),
            box((x - 0.05, 0.1, z - 0.05), (x + 0.05, 3.0, z + 0.05), (0.25, 0.26, 0.28)),
            box((x - 0.05, 2.9, z - 0.05), (x + 0.05, 3.0, z + 0.5), (0.25, 0.26, 0.28)),
            box((x - 0.14, 2.72, z + 0.3), (x + 0.14, 2.9, z + 0.6), GLOW)]


def tree(x, z, k):
    leaf = [(0.3, 0.6, 0.3), (0.36, 0.66, 0.28), (0.26, 0.52, 0.32)][k % 3]
    return [box((x - 0.5, -0.06, z - 0.5), (x + 0.5, -0.04, z + 0.5), (0.45, 0.33, 0.24)),
            box((x - 0.09, -0.04, z - 0.09), (x + 0.09, 1.3, z + 0.09), (0.45, 0.3, 0.2)),
            box((x - 0.7, 1.2, z - 0.7), (x + 0.7, 2.1, z + 0.7), leaf),
            box((x - 0.5, 2.1, z - 0.5), (x + 0.5, 2.6, z + 0.5), shade(leaf, 1.15)),
            box((x - 0.25, 2.6, z - 0.25), (x + 0.25, 2.85, z + 0.25), shade(leaf, 1.3))]


def ground(lo, hi, colour, band=2.0):
    """Grass mown in bands of two greens, each patched by the grass pattern: no view of it is one flat colour."""
    (x0, y0, z0), (x1, y1, z1) = lo, hi
    darker = shade(colour, 0.88)
    parts, z, k = [], z0, 0
    while z < z1:
        parts.append(box((x0, y0, z), (x1, y1, min(z1, z + band)), darker if k % 2 else colour, GRASS))
        z, k = z + band, k + 1
    return merge(*parts)


# ---- cars: a body in the model's colour, a cabin with glass, wheels and lights, facing +z ----

def car(colour):
    glass, tyre = (0.55, 0.7, 0.85), (0.12, 0.12, 0.13)
    parts = [box((-0.9, 0.3, -1.9), (0.9, 0.9, 1.9), colour),
             box((-0.8, 0.9, -1.1), (0.8, 1.45, 0.7), shade(colour, 1.1)),
             box((-0.82, 0.98, -1.0), (0.82, 1.38, 0.6), glass),
             box((-0.75, 0.98, 0.6), (0.75, 1.38, 0.72), glass),
             box((-0.75, 0.98, -1.12), (0.75, 1.38, -1.0), glass),
             box((-0.7, 0.55, 1.9), (-0.4, 0.72, 1.93), GLOW), box((0.4, 0.55, 1.9), (0.7, 0.72, 1.93), GLOW),
             box((-0.7, 0.55, -1.93), (-0.4, 0.7, -1.9), (1.4, 0.2, 0.15)), box((0.4, 0.55, -1.93), (0.7, 0.7, -1.9), (1.4, 0.2, 0.15)),
             box((-0.92, 0.3, 1.7), (0.92, 0.42, 1.95), (0.3, 0.3, 0.32)), box((-0.92, 0.3, -1.95), (0.92, 0.42, -1.7), (0.3, 0.3, 0.32))]
    parts += [box((sx * 0.95 - 0.12, 0.0, z - 0.33), (sx * 0.95 + 0.12, 0.62, z + 0.33), tyre)
              for sx in (-1, 1) for z in (-1.2, 1.2)]
    return merge(*parts)
