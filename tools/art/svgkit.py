"""Small SVG writing kit used by the sprite generator.

Everything stays inside what the game's rasteriser (nanosvg through SDL2_image)
understands: paths, polygons, circles, ellipses, rects, linear and radial
gradients, solid strokes and group transforms. Gradients are always written
before the shapes that use them, because nanosvg resolves them in file order.
"""

import math


def n(v):
    """Compact number: one decimal at most, no trailing zeros."""
    s = f"{v:.1f}"
    if s.endswith(".0"):
        s = s[:-2]
    if s == "-0":
        s = "0"
    return s


def pts(points):
    return " ".join(f"{n(x)},{n(y)}" for x, y in points)


def attrs(d):
    out = []
    for k, v in d.items():
        if v is None:
            continue
        k = k.rstrip("_").replace("_", "-")
        if isinstance(v, float):
            v = n(v)
        out.append(f'{k}="{v}"')
    return " ".join(out)


class Svg:
    def __init__(self, w=128, h=128):
        self.w, self.h = w, h
        self.defs = []
        self.body = []
        self._gid = 0
        self._stack = []

    # ---- gradients -------------------------------------------------------
    def _stops(self, stops):
        out = []
        for st in stops:
            off, col = st[0], st[1]
            op = st[2] if len(st) > 2 else 1
            s = f'<stop offset="{n(off)}" stop-color="{col}"'
            if op != 1:
                s += f' stop-opacity="{n(op) if op >= 0.1 else f"{op:.2f}"}"'
            out.append(s + "/>")
        return "".join(out)

    def lin(self, x1, y1, x2, y2, stops):
        self._gid += 1
        gid = f"g{self._gid}"
        self.defs.append(
            f'<linearGradient id="{gid}" gradientUnits="userSpaceOnUse" '
            f'x1="{n(x1)}" y1="{n(y1)}" x2="{n(x2)}" y2="{n(y2)}">'
            f"{self._stops(stops)}</linearGradient>")
        return f"url(#{gid})"

    def rad(self, cx, cy, r, stops, fx=None, fy=None):
        self._gid += 1
        gid = f"g{self._gid}"
        f = ""
        if fx is not None:
            f = f' fx="{n(fx)}" fy="{n(fy)}"'
        self.defs.append(
            f'<radialGradient id="{gid}" gradientUnits="userSpaceOnUse" '
            f'cx="{n(cx)}" cy="{n(cy)}" r="{n(r)}"{f}>'
            f"{self._stops(stops)}</radialGradient>")
        return f"url(#{gid})"

    # ---- elements --------------------------------------------------------
    def add(self, s):
        self.body.append(s)

    def el(self, tag, **kw):
        self.add(f"<{tag} {attrs(kw)}/>")

    def poly(self, points, tol=0.45, **kw):
        self.el("polygon", points=pts(reduce(points, tol)), **kw)

    def polyline(self, points, **kw):
        kw.setdefault("fill", "none")
        self.el("polyline", points=pts(points), **kw)

    def path(self, d, **kw):
        self.el("path", d=d, **kw)

    def circle(self, cx, cy, r, **kw):
        self.el("circle", cx=n(cx), cy=n(cy), r=n(r), **kw)

    def ellipse(self, cx, cy, rx, ry, **kw):
        self.el("ellipse", cx=n(cx), cy=n(cy), rx=n(rx), ry=n(ry), **kw)

    def rect(self, x, y, w, h, rx=0, **kw):
        self.el("rect", x=n(x), y=n(y), width=n(w), height=n(h),
                rx=n(rx) if rx else None, **kw)

    def group(self, transform=None, **kw):
        a = attrs(dict(transform=transform, **kw))
        self.add(f"<g {a}>" if a else "<g>")
        self._stack.append(1)

    def end(self):
        self._stack.pop()
        self.add("</g>")

    def text(self):
        assert not self._stack, "unclosed group"
        head = (f'<svg xmlns="http://www.w3.org/2000/svg" width="{self.w}" '
                f'height="{self.h}" viewBox="0 0 {self.w} {self.h}">')
        defs = f"<defs>{''.join(self.defs)}</defs>" if self.defs else ""
        return head + defs + "".join(self.body) + "</svg>\n"


# ---- geometry ------------------------------------------------------------

def circle_pts(cx, cy, r, k=48, ry=None, rot=0.0):
    ry = r if ry is None else ry
    c, s = math.cos(rot), math.sin(rot)
    out = []
    for i in range(k):
        a = 2 * math.pi * i / k
        x, y = r * math.cos(a), ry * math.sin(a)
        out.append((cx + x * c - y * s, cy + x * s + y * c))
    return out


def rounded_poly(verts, radius, k=6):
    """Polygon with each corner replaced by an arc. radius may be a list."""
    m = len(verts)
    if not isinstance(radius, (list, tuple)):
        radius = [radius] * m
    out = []
    for i in range(m):
        p0 = verts[i - 1]
        p1 = verts[i]
        p2 = verts[(i + 1) % m]
        r = radius[i]
        v1 = (p0[0] - p1[0], p0[1] - p1[1])
        v2 = (p2[0] - p1[0], p2[1] - p1[1])
        l1 = math.hypot(*v1)
        l2 = math.hypot(*v2)
        u1 = (v1[0] / l1, v1[1] / l1)
        u2 = (v2[0] / l2, v2[1] / l2)
        cosang = max(-1.0, min(1.0, u1[0] * u2[0] + u1[1] * u2[1]))
        ang = math.acos(cosang)
        if r <= 0 or ang < 1e-3:
            out.append(p1)
            continue
        t = r / math.tan(ang / 2)
        t = min(t, l1 * 0.5, l2 * 0.5)
        a = (p1[0] + u1[0] * t, p1[1] + u1[1] * t)
        b = (p1[0] + u2[0] * t, p1[1] + u2[1] * t)
        # quadratic arc approximation through the corner, sampled
        for j in range(k + 1):
            s = j / k
            x = (1 - s) ** 2 * a[0] + 2 * (1 - s) * s * p1[0] + s * s * b[0]
            y = (1 - s) ** 2 * a[1] + 2 * (1 - s) * s * p1[1] + s * s * b[1]
            out.append((x, y))
    return out


def regular(cx, cy, r, m, rot=-math.pi / 2, ry=None):
    ry = r if ry is None else ry
    return [(cx + r * math.cos(rot + 2 * math.pi * i / m),
             cy + ry * math.sin(rot + 2 * math.pi * i / m)) for i in range(m)]


def star_verts(cx, cy, ro, ri, m=5, rot=-math.pi / 2):
    out = []
    for i in range(2 * m):
        r = ro if i % 2 == 0 else ri
        a = rot + math.pi * i / m
        out.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return out


def transform(points, sx=1.0, sy=None, cx=64.0, cy=64.0, dx=0.0, dy=0.0, rot=0.0):
    sy = sx if sy is None else sy
    c, s = math.cos(rot), math.sin(rot)
    out = []
    for x, y in points:
        x, y = (x - cx) * sx, (y - cy) * sy
        x, y = x * c - y * s, x * s + y * c
        out.append((x + cx + dx, y + cy + dy))
    return out


def bbox(points):
    xs = [p[0] for p in points]
    ys = [p[1] for p in points]
    return min(xs), min(ys), max(xs), max(ys)


def clip(subject, clipper):
    """Sutherland-Hodgman: subject may be concave, clipper must be convex."""
    def area(poly):
        return sum(poly[i - 1][0] * poly[i][1] - poly[i][0] * poly[i - 1][1]
                   for i in range(len(poly))) / 2

    cw = area(clipper) < 0

    def inside(p, a, b):
        c = (b[0] - a[0]) * (p[1] - a[1]) - (b[1] - a[1]) * (p[0] - a[0])
        return c <= 0 if cw else c >= 0

    def inter(p, q, a, b):
        x1, y1, x2, y2 = p[0], p[1], q[0], q[1]
        x3, y3, x4, y4 = a[0], a[1], b[0], b[1]
        d = (x1 - x2) * (y3 - y4) - (y1 - y2) * (x3 - x4)
        if abs(d) < 1e-12:
            return q
        t = ((x1 - x3) * (y3 - y4) - (y1 - y3) * (x3 - x4)) / d
        return (x1 + t * (x2 - x1), y1 + t * (y2 - y1))

    out = list(subject)
    for i in range(len(clipper)):
        a, b = clipper[i - 1], clipper[i]
        inp, out = out, []
        if not inp:
            break
        s = inp[-1]
        for e in inp:
            if inside(e, a, b):
                if not inside(s, a, b):
                    out.append(inter(s, e, a, b))
                out.append(e)
            elif inside(s, a, b):
                out.append(inter(s, e, a, b))
            s = e
    return simplify(out)


def _rdp(points, tol):
    if len(points) < 3:
        return list(points)
    a, b = points[0], points[-1]
    dx, dy = b[0] - a[0], b[1] - a[1]
    ln = math.hypot(dx, dy)
    best, idx = -1.0, 0
    for i in range(1, len(points) - 1):
        p = points[i]
        if ln < 1e-9:
            d = math.hypot(p[0] - a[0], p[1] - a[1])
        else:
            d = abs(dx * (a[1] - p[1]) - dy * (a[0] - p[0])) / ln
        if d > best:
            best, idx = d, i
    if best <= tol:
        return [a, b]
    left = _rdp(points[:idx + 1], tol)
    return left[:-1] + _rdp(points[idx:], tol)


def reduce(points, tol=0.3):
    """Douglas-Peucker on a closed outline: fewer points, same look."""
    if tol <= 0 or len(points) < 8:
        return points
    # split at the point farthest from the first one so both halves are open chains
    far = max(range(len(points)), key=lambda i: (points[i][0] - points[0][0]) ** 2
              + (points[i][1] - points[0][1]) ** 2)
    a = _rdp(points[:far + 1], tol)
    b = _rdp(points[far:] + [points[0]], tol)
    return a[:-1] + b[:-1]


def simplify(points, eps=0.6):
    """Drop points closer than eps to the previous kept one (smaller files)."""
    out = []
    for p in points:
        if out and math.hypot(p[0] - out[-1][0], p[1] - out[-1][1]) < eps:
            continue
        out.append(p)
    if len(out) > 2 and math.hypot(out[0][0] - out[-1][0], out[0][1] - out[-1][1]) < eps:
        out.pop()
    return out


def band(cx, cy, length, width, angle):
    """Convex rectangle centred on (cx, cy), long side along angle."""
    c, s = math.cos(angle), math.sin(angle)
    hl, hw = length / 2, width / 2
    corners = [(-hl, -hw), (hl, -hw), (hl, hw), (-hl, hw)]
    return [(cx + x * c - y * s, cy + x * s + y * c) for x, y in corners]


def smooth_path(points, closed=True, tension=0.5):
    """Catmull-Rom through the points as cubic Beziers (compact smooth outline)."""
    m = len(points)
    if m < 3:
        return ""
    d = [f"M{n(points[0][0])} {n(points[0][1])}"]
    rng = range(m) if closed else range(m - 1)
    for i in rng:
        p0 = points[(i - 1) % m] if closed or i > 0 else points[i]
        p1 = points[i]
        p2 = points[(i + 1) % m]
        p3 = points[(i + 2) % m] if closed or i + 2 < m else p2
        k = tension / 3 * 2
        c1 = (p1[0] + (p2[0] - p0[0]) * k / 2, p1[1] + (p2[1] - p0[1]) * k / 2)
        c2 = (p2[0] - (p3[0] - p1[0]) * k / 2, p2[1] - (p3[1] - p1[1]) * k / 2)
        d.append(f"C{n(c1[0])} {n(c1[1])} {n(c2[0])} {n(c2[1])} {n(p2[0])} {n(p2[1])}")
    if closed:
        d.append("Z")
    return "".join(d)


def mix(c1, c2, t):
    a = [int(c1[i:i + 2], 16) for i in (1, 3, 5)]
    b = [int(c2[i:i + 2], 16) for i in (1, 3, 5)]
    return "#" + "".join(f"{round(a[i] + (b[i] - a[i]) * t):02x}" for i in range(3))


_embed_count = [0]


def embed(dst, src, transform=None):
    """Draw another sprite inside dst (gradient ids are renamed so they stay unique)."""
    import re
    _embed_count[0] += 1
    pre = f"e{_embed_count[0]}"
    fix = lambda t: re.sub(r'(id="|url\(#)([A-Za-z0-9_]+)', lambda m: m.group(1) + pre + m.group(2), t)
    dst.defs.extend(fix(d) for d in src.defs)
    dst.group(transform)
    dst.body.extend(fix(b) for b in src.body)
    dst.end()


def fit_into(src, x, y, w, h):
    """Transform that places src's viewBox into the box (x, y, w, h), keeping its aspect."""
    k = min(w / src.w, h / src.h)
    ox = x + (w - src.w * k) / 2
    oy = y + (h - src.h * k) / 2
    return f"translate({n(ox)} {n(oy)}) scale({k:.4g})"
