"""A small drawing kit for the game's pictures: shapes are drawn as coverage masks at a
supersampled resolution with Pillow, composited in premultiplied float RGBA with numpy, and
reduced by a box filter, which gives clean anti-aliased edges.

Coordinates are in output pixels (floats are fine). A canvas can be moved and scaled with
`at(dx, dy, k)` so one drawing function can place a motif anywhere at any size.
Everything is deterministic: no clocks, random numbers only from seeded generators, and PNGs
are written without time stamps or other metadata.
"""
import contextlib
import math

import numpy as np
from PIL import Image, ImageDraw, ImageFilter


def rgb(value):
    """'#rrggbb' or (r, g, b) with 0..255 channels -> float array 0..1."""
    if isinstance(value, str):
        v = value.lstrip("#")
        return np.array([int(v[i:i + 2], 16) / 255.0 for i in (0, 2, 4)], dtype=np.float32)
    return np.array(value[:3], dtype=np.float32) / 255.0


def mix(a, b, t):
    """Colour between a and b (hex texts or tuples) as a 0..255 tuple."""
    ca, cb = rgb(a), rgb(b)
    c = ca + (cb - ca) * t
    return tuple(int(round(float(x) * 255)) for x in c)


def lighten(c, t):
    return mix(c, "#ffffff", t)


def darken(c, t):
    return mix(c, "#000000", t)


def hsv(h, s, v):
    """Hue in degrees, saturation and value 0..1 -> 0..255 tuple."""
    h = (h % 360) / 60.0
    i = int(h)
    f = h - i
    p, q, t = v * (1 - s), v * (1 - s * f), v * (1 - s * (1 - f))
    r, g, b = [(v, t, p), (q, v, p), (p, v, t), (p, q, v), (t, p, v), (v, p, q)][i % 6]
    return (int(round(r * 255)), int(round(g * 255)), int(round(b * 255)))


class Canvas:
    def __init__(self, width, height, ss=4, background=None):
        self.w, self.h, self.ss = width, height, ss
        self.W, self.H = width * ss, height * ss
        self.col = np.zeros((self.H, self.W, 3), dtype=np.float32)  # premultiplied
        self.alpha = np.zeros((self.H, self.W), dtype=np.float32)
        self._ox, self._oy, self._k = 0.0, 0.0, 1.0
        self._yy = None
        if background is not None:
            self.col[:] = rgb(background)
            self.alpha[:] = 1.0

    # --- placement
    @contextlib.contextmanager
    def at(self, dx, dy, k=1.0):
        """Draws what follows moved by (dx, dy) and scaled by k (nesting composes)."""
        saved = self._ox, self._oy, self._k
        self._ox, self._oy, self._k = self._ox + dx * self._k, self._oy + dy * self._k, self._k * k
        try:
            yield self
        finally:
            self._ox, self._oy, self._k = saved

    def p(self, x, y):
        return ((self._ox + x * self._k) * self.ss, (self._oy + y * self._k) * self.ss)

    def d(self, v):
        return v * self._k * self.ss

    # --- masks
    def _blank(self):
        m = Image.new("L", (self.W, self.H), 0)
        return m, ImageDraw.Draw(m)

    def ellipse(self, cx, cy, rx, ry=None):
        ry = rx if ry is None else ry
        m, dr = self._blank()
        x0, y0 = self.p(cx - rx, cy - ry)
        x1, y1 = self.p(cx + rx, cy + ry)
        dr.ellipse([x0, y0, x1, y1], fill=255)
        return m

    def rect(self, x0, y0, x1, y1, radius=0):
        m, dr = self._blank()
        a, b = self.p(x0, y0)
        c, d = self.p(x1, y1)
        if radius > 0:
            dr.rounded_rectangle([a, b, c - 1, d - 1], radius=self.d(radius), fill=255)
        else:
            dr.rectangle([a, b, c - 1, d - 1], fill=255)
        return m

    def poly(self, points):
        m, dr = self._blank()
        dr.polygon([self.p(x, y) for x, y in points], fill=255)
        return m

    def polys(self, shapes):
        m, dr = self._blank()
        for points in shapes:
            dr.polygon([self.p(x, y) for x, y in points], fill=255)
        return m

    def line(self, points, width, round_caps=True):
        m, dr = self._blank()
        pts = [self.p(x, y) for x, y in points]
        wd = max(1, int(round(self.d(width))))
        dr.line(pts, fill=255, width=wd, joint="curve")
        if round_caps:
            r = self.d(width) / 2
            for x, y in pts:
                dr.ellipse([x - r, y - r, x + r, y + r], fill=255)
        return m

    def ring(self, cx, cy, r, width):
        return subtract(self.ellipse(cx, cy, r), self.ellipse(cx, cy, r - width))

    def star(self, cx, cy, r_out, r_in, points=5, turn=-90):
        return self.poly(star_points(cx, cy, r_out, r_in, points, turn))

    def heart(self, cx, cy, size):
        return self.poly(heart_points(cx, cy, size))

    def full(self):
        return Image.new("L", (self.W, self.H), 255)

    def blur(self, mask, radius):
        return mask.filter(ImageFilter.GaussianBlur(self.d(radius)))

    # --- paint
    def fill(self, mask, paint, opacity=1.0):
        """Composites `paint` (a colour, or a function of the canvas's pixel grid giving an
        H x W x 3 array) through `mask` with the given opacity."""
        box = mask.getbbox()
        if box is None or opacity <= 0:
            return
        x0, y0, x1, y1 = box
        cov = np.asarray(mask.crop(box), dtype=np.float32) * (opacity / 255.0)
        if callable(paint):
            colour = paint(*self.grid(x0, y0, x1, y1))
        else:
            colour = rgb(paint)
        a = cov[..., None]
        region = self.col[y0:y1, x0:x1]
        region *= (1 - a)
        region += colour * a
        self.alpha[y0:y1, x0:x1] = self.alpha[y0:y1, x0:x1] * (1 - cov) + cov

    def erase(self, mask, amount=1.0):
        """Cuts the canvas back to transparency where the mask covers it."""
        box = mask.getbbox()
        if box is None:
            return
        x0, y0, x1, y1 = box
        keep = 1 - np.asarray(mask.crop(box), dtype=np.float32) * (amount / 255.0)
        self.col[y0:y1, x0:x1] *= keep[..., None]
        self.alpha[y0:y1, x0:x1] *= keep

    def grid(self, x0=0, y0=0, x1=None, y1=None):
        """Output-pixel coordinates (in the current placement) of the supersampled pixels of
        the region, as two arrays."""
        x1 = self.W if x1 is None else x1
        y1 = self.H if y1 is None else y1
        xs = (np.arange(x0, x1, dtype=np.float32) + 0.5) / self.ss
        ys = (np.arange(y0, y1, dtype=np.float32) + 0.5) / self.ss
        xs = (xs - self._ox) / self._k
        ys = (ys - self._oy) / self._k
        return np.meshgrid(xs, ys)

    def image(self):
        """The picture at output size, straight (not premultiplied) RGBA."""
        s = self.ss
        col = self.col.reshape(self.h, s, self.w, s, 3).mean(axis=(1, 3))
        alpha = self.alpha.reshape(self.h, s, self.w, s).mean(axis=(1, 3))
        safe = np.where(alpha > 1e-6, alpha, 1.0)
        straight = np.clip(col / safe[..., None], 0, 1)
        out = np.dstack([straight, alpha[..., None]])
        out = np.round(out * 255).astype(np.uint8)
        out[alpha <= 1e-6] = 0  # fully clear pixels carry no stray colour
        return Image.fromarray(out, "RGBA")


# --- mask arithmetic

def subtract(a, b):
    return Image.fromarray(np.clip(np.asarray(a, np.int16) - np.asarray(b, np.int16), 0, 255).astype(np.uint8), "L")


def intersect(a, b):
    return Image.fromarray((np.asarray(a, np.uint16) * np.asarray(b, np.uint16) // 255).astype(np.uint8), "L")


def union(*masks):
    out = np.asarray(masks[0], np.uint8)
    for m in masks[1:]:
        out = np.maximum(out, np.asarray(m, np.uint8))
    return Image.fromarray(out, "L")


def shift(mask, dx, dy):
    """The mask moved by whole supersampled pixels (dx, dy)."""
    return mask.transform(mask.size, Image.AFFINE, (1, 0, -dx, 0, 1, -dy), resample=Image.NEAREST)


# --- paints

def linear(p0, p1, stops):
    """A gradient along p0 -> p1; stops are (t, colour) pairs."""
    ts = np.array([t for t, _ in stops], dtype=np.float32)
    cs = np.stack([rgb(c) for _, c in stops])

    def paint(X, Y):
        dx, dy = p1[0] - p0[0], p1[1] - p0[1]
        L2 = dx * dx + dy * dy
        t = ((X - p0[0]) * dx + (Y - p0[1]) * dy) / L2
        return ramp(t, ts, cs)
    return paint


def radial(centre, radius, stops, squash=1.0):
    ts = np.array([t for t, _ in stops], dtype=np.float32)
    cs = np.stack([rgb(c) for _, c in stops])

    def paint(X, Y):
        t = np.sqrt((X - centre[0]) ** 2 + ((Y - centre[1]) / squash) ** 2) / radius
        return ramp(t, ts, cs)
    return paint


def ramp(t, ts, cs):
    t = np.clip(t, ts[0], ts[-1])
    out = np.empty(t.shape + (3,), dtype=np.float32)
    for ch in range(3):
        out[..., ch] = np.interp(t, ts, cs[:, ch])
    return out


# --- point lists

def star_points(cx, cy, r_out, r_in, points=5, turn=-90):
    pts = []
    for i in range(points * 2):
        r = r_out if i % 2 == 0 else r_in
        a = math.radians(turn + i * 180 / points)
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return pts


def heart_points(cx, cy, size, steps=64):
    pts = []
    for i in range(steps):
        t = 2 * math.pi * i / steps
        x = 16 * math.sin(t) ** 3
        y = 13 * math.cos(t) - 5 * math.cos(2 * t) - 2 * math.cos(3 * t) - math.cos(4 * t)
        pts.append((cx + x * size / 34, cy - y * size / 34 - size * 0.04))
    return pts


def bezier(p0, p1, p2, p3, steps=24):
    pts = []
    for i in range(steps + 1):
        t = i / steps
        u = 1 - t
        x = u ** 3 * p0[0] + 3 * u * u * t * p1[0] + 3 * u * t * t * p2[0] + t ** 3 * p3[0]
        y = u ** 3 * p0[1] + 3 * u * u * t * p1[1] + 3 * u * t * t * p2[1] + t ** 3 * p3[1]
        pts.append((x, y))
    return pts


def path(*segments):
    """Joins bezier segments (each a list of points) into one list without repeated joints."""
    out = []
    for seg in segments:
        out.extend(seg if not out else seg[1:])
    return out


def circle_points(cx, cy, r, steps=48, start=0.0, end=360.0):
    return [(cx + r * math.cos(math.radians(start + (end - start) * i / steps)),
             cy + r * math.sin(math.radians(start + (end - start) * i / steps))) for i in range(steps + 1)]


def rotate_points(points, cx, cy, degrees):
    a = math.radians(degrees)
    c, s = math.cos(a), math.sin(a)
    return [(cx + (x - cx) * c - (y - cy) * s, cy + (x - cx) * s + (y - cy) * c) for x, y in points]


# --- noise

def value_noise(width, height, cell, seed, octaves=3):
    """Smooth noise in 0..1 of the given size: bilinear-interpolated random lattices summed over
    octaves. Seeded, so the same arguments give the same array."""
    rng = np.random.default_rng(seed)
    total = np.zeros((height, width), dtype=np.float32)
    weight = 0.0
    amp = 1.0
    for _ in range(octaves):
        gw, gh = int(math.ceil(width / cell)) + 2, int(math.ceil(height / cell)) + 2
        lattice = rng.random((gh, gw)).astype(np.float32)
        ys = np.arange(height, dtype=np.float32) / cell
        xs = np.arange(width, dtype=np.float32) / cell
        y0, x0 = ys.astype(int), xs.astype(int)
        fy, fx = ys - y0, xs - x0
        fy = fy * fy * (3 - 2 * fy)
        fx = fx * fx * (3 - 2 * fx)
        a = lattice[np.ix_(y0, x0)]
        b = lattice[np.ix_(y0, x0 + 1)]
        c = lattice[np.ix_(y0 + 1, x0)]
        d = lattice[np.ix_(y0 + 1, x0 + 1)]
        top = a + (b - a) * fx[None, :]
        bottom = c + (d - c) * fx[None, :]
        total += amp * (top + (bottom - top) * fy[:, None])
        weight += amp
        amp *= 0.5
        cell = max(1, cell / 2)
    return total / weight


def save(img, path):
    """Writes a PNG with no metadata (no time stamp, no text chunks), so the same picture gives
    the same bytes."""
    path.parent.mkdir(parents=True, exist_ok=True)
    img.save(path, format="PNG", optimize=True)


def downscale(img, size):
    """A smaller copy (premultiplied box/Lanczos reduction keeps edges clean)."""
    premult = np.asarray(img, dtype=np.float32) / 255.0
    premult[..., :3] *= premult[..., 3:4]
    pre = Image.fromarray(np.round(premult * 255).astype(np.uint8), "RGBA")
    small = np.asarray(pre.resize(size, Image.LANCZOS), dtype=np.float32) / 255.0
    a = small[..., 3:4]
    small[..., :3] = np.where(a > 1e-6, small[..., :3] / np.maximum(a, 1e-6), 0)
    return Image.fromarray(np.round(np.clip(small, 0, 1) * 255).astype(np.uint8), "RGBA")
