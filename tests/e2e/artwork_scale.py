"""The one measure every front end's board is held to at a device-pixel ratio: each cell against
references this module makes from the artwork itself with Pillow.

At a whole ratio 1 to 4 a cell must be its set's pixels exactly. At any other ratio it is
compared with two resamples of its set at the exact device size, a smooth one (LANCZOS) and one
that drops and repeats pixels (NEAREST); it passes when its mean difference from the smooth one
is at most BOUND of its difference from the nearest-neighbour one, both measured over the edges
of the drawing, where the two differ (a cell without edges, such as a plain black square, only has
to be that square).

artwork_scale.py --self-test   shows that a nearest-neighbour board fails and a smooth one passes
"""
import os
import sys

from PIL import Image, ImageChops, ImageStat

IMAGES = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "src", "pictures",
                      "images")
EDGE, PITCH, LARGEST = 50, 48, 4
BOUND = 0.35
EDGE_LEVELS, MIN_EDGES, FLAT_LEVELS = 24, 20, 2.0

TITLE = [f"Image{13 + n}" for n in range(9)]
OUT = [f"Image{22 + n}" for n in range(9)]

# The ratios every front end is checked at; Windows reaches them as dpi / 96.
RATIOS = [1.25, 1.5, 1.75, 2.5, 3, 4]


def device_edge(ratio):
    return int(EDGE * ratio + 0.5)


def device_pitch(ratio):
    return int(PITCH * ratio + 0.5)


def artwork_scale(ratio):
    edge = device_edge(ratio)
    return next((s for s in range(1, LARGEST) if EDGE * s >= edge), LARGEST)


def is_exact(ratio):
    return device_edge(ratio) == EDGE * artwork_scale(ratio)


_sets = {}


def artwork(name, ratio):
    scale = artwork_scale(ratio)
    key = (name, scale)
    if key not in _sets:
        suffix = "" if scale == 1 else f"@{scale}x"
        _sets[key] = Image.open(os.path.join(IMAGES, f"{name}{suffix}.png")).convert("RGB")
    return _sets[key]


def reference(name, ratio, kind):
    """The cell as it should look (kind "lanczos" or "bilinear", Pillow's smooth filters) or as a
    draw that drops and repeats pixels makes it ("nearest")."""
    edge = device_edge(ratio)
    source = artwork(name, ratio)
    if source.width == edge:
        return source
    return source.resize((edge, edge), {"lanczos": Image.LANCZOS, "bilinear": Image.BILINEAR,
                                        "nearest": Image.NEAREST}[kind])


def board(names, ratio, kind="lanczos"):
    """The nine cells as a front end lays them out: on the pitch, later cells on top."""
    pitch, edge = device_pitch(ratio), device_edge(ratio)
    image = Image.new("RGB", (2 * pitch + edge, 2 * pitch + edge), (255, 0, 255))
    for k, name in enumerate(names):
        image.paste(reference(name, ratio, kind), (k % 3 * pitch, k // 3 * pitch))
    return image


def _mean(a, b):
    return sum(ImageStat.Stat(ImageChops.difference(a, b)).mean) / 3


def _visible(k, ratio):
    """Cell k's (0-based) square that no later cell covers, in board coordinates."""
    pitch = device_pitch(ratio)
    x, y = k % 3 * pitch, k // 3 * pitch
    return (x, y, x + pitch, y + pitch)


def _pixels(image):
    return list(image.getdata())


def _distance(a, b):
    return sum(abs(p - q) for p, q in zip(a, b)) / 3


def measure(seen, name, ratio, box):
    """(from smooth, from nearest, edge pixels): the mean difference of `seen` from the nearer
    smooth reference and from the nearest-neighbour one, over the pixels where the smooth and the
    nearest-neighbour resample differ by more than EDGE_LEVELS (the edges of the drawing:
    elsewhere every draw agrees)."""
    local = (0, 0, box[2] - box[0], box[3] - box[1])
    refs = {kind: _pixels(reference(name, ratio, kind).crop(local))
            for kind in ("lanczos", "bilinear", "nearest")}
    got = _pixels(seen)
    edges = [i for i, (s, n) in enumerate(zip(refs["bilinear"], refs["nearest"]))
             if _distance(s, n) > EDGE_LEVELS]
    if not edges:
        return 0.0, 0.0, 0
    def mean(kind):
        return sum(_distance(got[i], refs[kind][i]) for i in edges) / len(edges)
    return min(mean("lanczos"), mean("bilinear")), mean("nearest"), len(edges)


def judge_cell(shot, k, name, ratio):
    """(passes, text) for cell k of a board grab `shot` (the board's top-left at 0, 0)."""
    box = _visible(k, ratio)
    seen = shot.crop(box)
    local = (0, 0, box[2] - box[0], box[3] - box[1])
    if is_exact(ratio):
        differing = ImageChops.difference(seen, reference(name, ratio, "nearest").crop(local))
        bad = sum(1 for p in differing.getdata() if p != (0, 0, 0))
        return bad == 0, f"{name}: {bad} pixels differ from the {artwork_scale(ratio)}x set"
    smooth, nearest, edges = measure(seen, name, ratio, box)
    # A tile without edges (a plain square) only has to be that square.
    if edges < MIN_EDGES:
        overall = _mean(seen, reference(name, ratio, "bilinear").crop(local))
        return overall < FLAT_LEVELS, f"{name}: plain, {overall:.2f} from smooth"
    ok = smooth <= BOUND * nearest
    return ok, (f"{name}: {smooth:.1f} from smooth, {nearest:.1f} from nearest neighbour "
                f"over {edges} edge pixels")


def judge_board(shot, names, ratio):
    """Every cell's verdict: a list of (passes, text)."""
    return [judge_cell(shot, k, name, ratio) for k, name in enumerate(names)]


def locate(grab, names, ratio, guess, slack=3):
    """The board's top-left in `grab` near `guess`: where it best matches the smooth board."""
    want = board(names, ratio)
    best = None
    for dy in range(-slack, slack + 1):
        for dx in range(-slack, slack + 1):
            x, y = guess[0] + dx, guess[1] + dy
            if x < 0 or y < 0:
                continue
            d = _mean(grab.crop((x, y, x + want.width, y + want.height)), want)
            if best is None or d < best[0]:
                best = (d, (x, y))
    return best[1]


STATES = {"title": TITLE, "out": OUT,
          "ok": ["Image2"] * 9, "skull": ["Image12"] * 9, "question": ["Image1"] * 9}


def self_test():
    """At every fractional ratio a board drawn by nearest neighbour fails every cell with edges,
    and a board drawn smoothly with another filter than the references' (Pillow's BICUBIC)
    passes every cell."""
    failures = 0
    for ratio in RATIOS + [1, 2]:
        for state, names in STATES.items():
            if is_exact(ratio):
                ok = all(v[0] for v in judge_board(board(names, ratio), names, ratio))
                print(f"{'ok  ' if ok else 'FAIL'} {ratio}x {state}: the set itself is exact")
                failures += not ok
                continue
            nearest = judge_board(board(names, ratio, "nearest"), names, ratio)
            plain = [k for k in range(9) if "plain" in nearest[k][1]]
            caught = [k for k in range(9) if k not in plain and not nearest[k][0]]
            edge, pitch = device_edge(ratio), device_pitch(ratio)
            others = {}
            for filter_name, f in (("bicubic", Image.BICUBIC),):
                drawn = board(names, ratio)
                for k, name in enumerate(names):
                    drawn.paste(artwork(name, ratio).resize((edge, edge), f),
                                (k % 3 * pitch, k // 3 * pitch))
                others[filter_name] = judge_board(drawn, names, ratio)
            ok = len(caught) + len(plain) == 9 and len(caught) > 0 and all(
                v[0] for verdicts in others.values() for v in verdicts)
            print(f"{'ok  ' if ok else 'FAIL'} {ratio}x {state}: nearest neighbour fails all "
                  f"{len(caught)} cells with edges, a bicubic draw passes")
            if not ok:
                for k in range(9):
                    print(f"       cell {k + 1}: nearest {nearest[k][1]}; "
                          f"bicubic {others['bicubic'][k][1]}")
            failures += not ok
    return 1 if failures else 0


if __name__ == "__main__":
    if sys.argv[1:] == ["--self-test"]:
        sys.exit(self_test())
    print(__doc__)
    sys.exit(2)
