# Builds the garage's vehicle models and exports them as glTF binaries (.glb) into
# assets/vehicles/. Run through scripts/make-vehicles.sh (Blender in background mode):
#   blender -b --factory-startup --python tools/vehicle-models/make_vehicles.py [-- Car5 ...]
#
# Every model is made from the vehicle's own file in content/vehicles/: the wheels stand exactly
# over the wheel colliders (track, axles) and rest on the ground, the body fills the chassis box.
# Node and material names follow tools/vehicle-models/README.md, which the game's loader relies on.
#
# Geometry is written in the game's car space (+X right, +Y up, +Z forward, origin on the ground
# under the middle of the car) and mapped to Blender's axes once, in `to_blender`.

import json
import math
import os
import sys

import bmesh
import bpy
from mathutils import Vector

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))
VEHICLES = os.path.join(ROOT, "content", "vehicles")
ASSETS = os.path.join(ROOT, "assets")

RING = 14  # points around a body cross-section


def to_blender(p):
    # Car space -> Blender (right-handed, Z up, front towards -Y). The glTF exporter then turns
    # Blender's -Y into glTF's +Z (front) and keeps X, so glTF's +X is the car's left.
    return Vector((-p[0], -p[2], p[1]))


# --- materials -------------------------------------------------------------------------------

MATERIALS = {
    # name: (base colour, metallic, roughness, emission)
    "Paint": ((0.8, 0.8, 0.8, 1.0), 0.0, 0.25, None),  # recoloured by the game per vehicle
    "Glass": ((0.08, 0.11, 0.16, 1.0), 0.0, 0.05, None),
    "Tyre": ((0.05, 0.05, 0.055, 1.0), 0.0, 0.9, None),
    "Rim": ((0.78, 0.79, 0.82, 1.0), 1.0, 0.3, None),
    "Trim": ((0.1, 0.1, 0.11, 1.0), 0.0, 0.6, None),  # recoloured by the game per vehicle
    "Underbody": ((0.06, 0.06, 0.07, 1.0), 0.0, 0.8, None),  # floor pan, cabin floor, black fittings
    "HeadLight": ((1.0, 0.96, 0.82, 1.0), 0.0, 0.2, (1.0, 0.96, 0.82)),
    "TailLight": ((0.85, 0.04, 0.04, 1.0), 0.0, 0.2, (0.85, 0.04, 0.04)),
    "LightRed": ((1.0, 0.1, 0.1, 1.0), 0.0, 0.2, (1.0, 0.1, 0.1)),
    "LightBlue": ((0.1, 0.3, 1.0, 1.0), 0.0, 0.2, (0.1, 0.3, 1.0)),
}


def material(name):
    mat = bpy.data.materials.get(name)
    if mat:
        return mat
    colour, metallic, roughness, emission = MATERIALS[name]
    mat = bpy.data.materials.new(name)
    mat.use_nodes = True
    bsdf = mat.node_tree.nodes["Principled BSDF"]
    bsdf.inputs["Base Color"].default_value = colour
    bsdf.inputs["Metallic"].default_value = metallic
    bsdf.inputs["Roughness"].default_value = roughness
    if emission:
        bsdf.inputs["Emission"].default_value = (*emission, 1.0)
        bsdf.inputs["Emission Strength"].default_value = 1.0
    return mat


# --- shapes in car space ---------------------------------------------------------------------


class Shape:
    """Closed pieces of one object, each face with a material name."""

    def __init__(self):
        self.verts = []
        self.faces = []  # (vertex indices, material name)

    def vert(self, p):
        self.verts.append(tuple(p))
        return len(self.verts) - 1

    def face(self, idx, mat):
        self.faces.append((list(idx), mat))

    def loft(self, rings, mat_of, cap_mats=("Paint", "Paint")):
        """Rings of equal length along the car (rear first); mat_of(i, k) names the material of
        the quad from ring i to i+1 between points k and k+1."""
        ids = [[self.vert(p) for p in ring] for ring in rings]
        n = len(rings[0])
        for i in range(len(rings) - 1):
            for k in range(n):
                k2 = (k + 1) % n
                self.face([ids[i][k], ids[i][k2], ids[i + 1][k2], ids[i + 1][k]], mat_of(i, k))
        if cap_mats[0]:
            self.face(ids[0], cap_mats[0])
        if cap_mats[1]:
            self.face(ids[-1], cap_mats[1])

    def box(self, centre, size, mat, pitch=0.0, yaw=0.0):
        cx, cy, cz = centre
        sx, sy, sz = (s * 0.5 for s in size)
        cp, sp = math.cos(math.radians(pitch)), math.sin(math.radians(pitch))
        cyw, syw = math.cos(math.radians(yaw)), math.sin(math.radians(yaw))
        ids = []
        for x in (-sx, sx):
            for y in (-sy, sy):
                for z in (-sz, sz):
                    # Pitch about X (positive lifts the front, leans the top back), then yaw about Y.
                    y2, z2 = y * cp + z * sp, -y * sp + z * cp
                    x3, z3 = x * cyw + z2 * syw, -x * syw + z2 * cyw
                    ids.append(self.vert((cx + x3, cy + y2, cz + z3)))
        for quad in ((0, 1, 3, 2), (4, 6, 7, 5), (0, 4, 5, 1), (2, 3, 7, 6), (0, 2, 6, 4), (1, 5, 7, 3)):
            self.face([ids[q] for q in quad], mat)

    def tube(self, a, b, radius, mat, sides=6):
        a, b = Vector(a), Vector(b)
        axis = (b - a).normalized()
        side = axis.cross(Vector((0, 1, 0)))
        if side.length < 1e-3:
            side = axis.cross(Vector((1, 0, 0)))
        side.normalize()
        up = side.cross(axis)
        rings = []
        for end in (a, b):
            ring = []
            for s in range(sides):
                t = 2 * math.pi * s / sides
                ring.append(end + (side * math.cos(t) + up * math.sin(t)) * radius)
            rings.append(ring)
        self.loft(rings, lambda i, k: mat, (mat, mat))

    def revolve(self, profile, segments, mat_of, centre=(0, 0, 0)):
        """A closed profile of (x, radius) points turned about the X axis: a wheel part."""
        cx, cy, cz = centre
        rings = []
        for s in range(segments):
            t = 2 * math.pi * s / segments
            rings.append([self.vert((cx + x, cy + r * math.cos(t), cz + r * math.sin(t))) for x, r in profile])
        n = len(profile)
        for s in range(segments):
            s2 = (s + 1) % segments
            for k in range(n):
                k2 = (k + 1) % n
                quad = [rings[s][k], rings[s][k2], rings[s2][k2], rings[s2][k]]
                # A point on the axis makes a triangle, not a quad.
                if profile[k][1] == 0 and profile[k2][1] == 0:
                    continue
                if profile[k][1] == 0:
                    quad = [rings[s][k], rings[s][k2], rings[s2][k2]]
                elif profile[k2][1] == 0:
                    quad = [rings[s][k], rings[s][k2], rings[s2][k]]
                self.face(quad, mat_of(k))

    def triangles(self):
        return sum(len(f) - 2 for f, _ in self.faces)


def make_object(name, shape, location=(0.0, 0.0, 0.0), parent=None, smooth_angle=40.0):
    mesh = bpy.data.meshes.new(name)
    bm = bmesh.new()
    loc = Vector(location)
    verts = [bm.verts.new(to_blender(Vector(p) - loc)) for p in shape.verts]
    slots = []
    for idx, mat in shape.faces:
        if mat not in slots:
            slots.append(mat)
        try:
            f = bm.faces.new([verts[i] for i in idx])
        except ValueError:  # a repeated face: skip
            continue
        f.material_index = slots.index(mat)
        f.smooth = True
    bmesh.ops.remove_doubles(bm, verts=bm.verts, dist=1e-5)
    bmesh.ops.recalc_face_normals(bm, faces=bm.faces)
    bm.to_mesh(mesh)
    bm.free()
    for mat in slots:
        mesh.materials.append(material(mat))
    mesh.use_auto_smooth = True
    mesh.auto_smooth_angle = math.radians(smooth_angle)
    obj = bpy.data.objects.new(name, mesh)
    bpy.context.scene.collection.objects.link(obj)
    obj.location = to_blender(loc)
    if parent:
        obj.parent = parent
    return obj


def make_anchor(name, point, parent):
    obj = bpy.data.objects.new(name, None)
    bpy.context.scene.collection.objects.link(obj)
    obj.location = to_blender(point)
    obj.parent = parent
    return obj


# --- smooth profiles ---------------------------------------------------------------------------


def pchip(points):
    """A monotone cubic through (x, y) points sorted by x: smooth, never overshooting."""
    xs = [p[0] for p in points]
    ys = [p[1] for p in points]
    n = len(xs)
    if n == 1:
        return lambda x: ys[0]
    d = [(ys[i + 1] - ys[i]) / (xs[i + 1] - xs[i]) for i in range(n - 1)]
    m = [d[0]] + [0.0] * (n - 2) + [d[-1]]
    for i in range(1, n - 1):
        if d[i - 1] * d[i] > 0:
            w1 = 2 * (xs[i + 1] - xs[i]) + (xs[i] - xs[i - 1])
            w2 = (xs[i + 1] - xs[i]) + 2 * (xs[i] - xs[i - 1])
            m[i] = (w1 + w2) / (w1 / d[i - 1] + w2 / d[i])

    def f(x):
        if x <= xs[0]:
            return ys[0]
        if x >= xs[-1]:
            return ys[-1]
        i = max(j for j in range(n - 1) if xs[j] <= x)
        h = xs[i + 1] - xs[i]
        t = (x - xs[i]) / h
        return (ys[i] * (2 * t**3 - 3 * t**2 + 1) + h * m[i] * (t**3 - 2 * t**2 + t) +
                ys[i + 1] * (-2 * t**3 + 3 * t**2) + h * m[i + 1] * (t**3 - t**2))

    return f


def superellipse_x(hw, y, y0, y1, p_top, p_bottom):
    """Half-width of a body section at height y."""
    cy, h = (y0 + y1) * 0.5, max(1e-4, (y1 - y0) * 0.5)
    u = min(1.0, abs(y - cy) / h)
    p = p_top if y >= cy else p_bottom
    return hw * (1.0 - u**p) ** (1.0 / p)


def section(hw, y0, y1, p_top, p_bottom):
    """A rounded section from the right side round over the top: superellipse halves."""
    cy, h = (y0 + y1) * 0.5, (y1 - y0) * 0.5
    pts = []
    for k in range(RING):
        t = 2 * math.pi * k / RING
        c, s = math.cos(t), math.sin(t)
        p = p_top if s >= 0 else p_bottom
        x = hw * math.copysign(abs(c) ** (2.0 / p), c)
        y = cy + h * math.copysign(abs(s) ** (2.0 / p), s)
        pts.append((x, y))
    return pts


# --- the vehicle -------------------------------------------------------------------------------


class Vehicle:
    def __init__(self, data, style):
        self.d = data
        self.s = style
        w, h, l = data["body"]["size"]
        self.W, self.L = w, l
        self.hl = l * 0.5
        self.top = data["body"]["center"][1] + h * 0.5
        wh = data["wheels"]
        self.r = wh["radius"]
        self.ww = wh["width"]
        self.axles = (wh["frontAxle"], wh["rearAxle"])
        self.track = wh["track"]
        self.belt = pchip([(f * self.hl, y) for f, y in style["belt"]])
        sill = style.get("sill", self.r * 0.85)
        lift = style.get("endLift", 0.08)
        self.sill = pchip([(-self.hl, sill + lift), (-self.hl + 0.3, sill), (self.hl - 0.3, sill), (self.hl, sill + lift)])
        hw = style.get("halfWidth", 1.0) * w * 0.5
        taper = style.get("taper", (0.9, 0.86))
        self.hw0 = pchip([(-self.hl, hw * taper[0]), (-self.hl + 0.45, hw), (self.hl - 0.55, hw), (self.hl, hw * taper[1])])
        self.flare = style.get("flare", 0.0)
        self.p_top, self.p_bottom = style.get("round", (4.5, 6.0))
        self.arches = style.get("arches", True)
        self.arch_r = self.r + 0.055

    def hw(self, z):
        out = self.hw0(z)
        for ax in self.axles:
            u = abs(z - ax) / (self.arch_r * 1.35)
            if u < 1:
                out += self.flare * math.cos(u * math.pi * 0.5) ** 2
        return out

    def deck_width(self, z):
        # Where the greenhouse stands: the body's half-width a little under its top line.
        return superellipse_x(self.hw(z), self.belt(z) - 0.07, self.bottom(z), self.belt(z), self.p_top, self.p_bottom) * 0.97

    def bottom(self, z):
        y = self.sill(z)
        if self.arches:
            for ax in self.axles:
                dz = abs(z - ax)
                if dz < self.arch_r:
                    y = max(y, self.r + math.sqrt(self.arch_r**2 - dz**2))
        # A low bonnet keeps a skin over the arch rather than turning inside out.
        return min(y, self.belt(z) - 0.08)

    def stations(self, z0, z1, step=0.2, extra=()):
        zs = {z0, z1}
        n = max(1, int(math.ceil((z1 - z0) / step)))
        zs.update(z0 + (z1 - z0) * i / n for i in range(n + 1))
        if self.arches:
            for ax in self.axles:
                for i in range(7):
                    zs.add(ax + self.arch_r * math.cos(math.pi * i / 6) * 0.999)
                zs.update((ax + self.arch_r * 1.001, ax - self.arch_r * 1.001))
        zs.update(extra)
        zs = sorted(z for z in zs if z0 - 1e-6 <= z <= z1 + 1e-6)
        out = [zs[0]]
        for z in zs[1:]:
            if z - out[-1] > 0.02:
                out.append(z)
        return out

    # The painted lower body: one loft from the rear bumper to the nose, wheel arches cut out of
    # its underside.
    def body(self, shape):
        zs = self.stations(-self.hl, self.hl, extra=[f * self.hl for f, _ in self.s["belt"]])
        rings = [[(x, y, z) for x, y in section(self.hw(z), self.bottom(z), self.belt(z), self.p_top, self.p_bottom)]
                 for z in zs]
        doors = self.s.get("doors")  # police two-tone: (rear z, front z) of the Trim doors

        def mat(i, k):
            t = 2 * math.pi * (k + 0.5) / RING
            if math.sin(t) < -0.75:
                return "Underbody"
            if doors and abs(math.cos(t)) > 0.55 and doors[0] <= zs[i] and zs[i + 1] <= doors[1]:
                return "Trim"
            return "Paint"

        shape.loft(rings, mat)

    # The greenhouse: glass sides and screens under a painted roof, standing on the body.
    def cabin(self, shape):
        gh = self.s.get("cabin")
        if not gh:
            return
        pts = [(f * self.hl, y) for f, y in gh]
        z0, z1 = pts[0][0], pts[-1][0]
        inner = pts[1:-1]  # the roof's own points; the ends stand on the body
        roof = pchip(inner)
        roof_w = self.s.get("roofWidth", 0.72) * self.W * 0.5

        def roof_y(z):
            base = self.belt(z) + 0.03
            if z <= inner[0][0]:
                t = (z - z0) / max(1e-4, inner[0][0] - z0)
                t = math.sin(t * math.pi * 0.5) if self.s.get("curvedRear", True) else t
                return base + (inner[0][1] - base) * t
            if z >= inner[-1][0]:
                t = (z1 - z) / max(1e-4, z1 - inner[-1][0])
                t = math.sin(t * math.pi * 0.5)
                return base + (inner[-1][1] - base) * t
            return roof(z)

        extra = [p[0] for p in pts] + [z0 + (inner[0][0] - z0) * i / 4 for i in range(1, 4)] + [
            inner[-1][0] + (z1 - inner[-1][0]) * i / 4 for i in range(1, 4)]
        zs = self.stations(z0, z1, step=0.25, extra=extra)
        rings = []
        for z in zs:
            yb = self.belt(z) - 0.07
            yt = max(roof_y(z), yb + 0.11)
            wb = self.deck_width(z)
            wr = min(roof_w, wb * 0.95)
            ys = yb + (yt - yb) * 0.78
            ws = wr + (wb - wr) * 0.3
            wc = wr + (ws - wr) * 0.55
            ring = [(wb, yb), (ws, ys), (wc, yt - 0.025), (wr * 0.45, yt), (-wr * 0.45, yt), (-wc, yt - 0.025), (-ws, ys), (-wb, yb)]
            rings.append([(x, y, z) for x, y in ring])
        slope = [abs(roof_y(zs[i + 1]) - roof_y(zs[i])) / (zs[i + 1] - zs[i]) for i in range(len(zs) - 1)]
        last = len(zs) - 2
        pillar = self.s.get("pillar", 0.12)

        def mat(i, k):
            if k == 7:
                return "Underbody"  # the cabin floor, inside the body
            steep = slope[i] > 0.3
            if k in (0, 6):  # side windows; pillars at the ends
                near_end = zs[i] - z0 < pillar or z1 - zs[i + 1] < pillar
                return "Paint" if near_end and not steep else "Glass"
            if k in (1, 5):
                return "Paint"  # the roof's edges and the pillars
            return "Glass" if steep else "Paint"

        back_glass = "Glass" if self.s.get("glassBack") else "Paint"
        shape.loft(rings, mat, (back_glass, "Paint"))
        self.roof_top = (0.0, max(roof_y(z) for z in zs), (inner[0][0] + inner[-1][0]) * 0.5)
        self.cabin_front = z1
        self.cabin_rear = z0
        # Door mirrors at the foot of the screen.
        zm = z1 - 0.1
        for sx in (-1, 1):
            xw = self.deck_width(zm)
            shape.box((sx * (xw + 0.02), self.belt(zm) + 0.07, zm), (0.16, 0.09, 0.1), "Paint", yaw=sx * 8)

    # Lamps, grille and bumpers on the two end faces of the body.
    def ends(self, shape):
        for end, sign in ((self.hl, 1), (-self.hl, -1)):
            y0, y1 = self.bottom(end), self.belt(end)
            hw = self.hw(end)
            h = y1 - y0
            lamp_w = min(0.38, hw * 0.42)
            lamp_h = min(0.12, h * 0.28)
            ly = y0 + h * self.s.get("lampHeight", 0.62)
            lamp = "HeadLight" if sign > 0 else "TailLight"
            for sx in (-1, 1):
                x = sx * hw * 0.62
                shape.box((x, ly, end - sign * 0.015), (lamp_w, lamp_h, 0.05), lamp)
            if sign > 0:
                shape.box((0, ly - lamp_h * 0.2, end - 0.012), (hw * 0.62, lamp_h * 0.9, 0.05), "Trim")
            bumper_h = min(0.14, h * 0.3)
            shape.box((0, y0 + bumper_h * 0.5 + 0.01, end - sign * 0.035), (hw * 1.7, bumper_h, 0.12), "Trim")

    def wheel(self, side):
        """One wheel at the origin, axle along X, its rim on the outer side (side = -1: left)."""
        shape = Shape()
        r, w = self.r, self.ww
        ri = r * self.s.get("rimShare", 0.64)
        tyre = [(-w / 2, ri * 0.98), (-w / 2, r * 0.88), (-w * 0.36, r), (w * 0.36, r), (w / 2, r * 0.88),
                (w / 2, ri * 0.98)]
        shape.revolve([(x * side, rr) for x, rr in tyre], 18, lambda k: "Tyre")
        xo = w / 2 - 0.012
        xi = -w / 2 + 0.03
        # Rim: outer lip, dark recessed dish, hub; closed by a flat inner face.
        dish = [(xo + 0.004, ri), (xo - 0.004, ri * 0.86), (xo - 0.05, ri * 0.8), (xo - 0.05, ri * 0.24),
                (xo + 0.004, ri * 0.14), (xo + 0.004, 0.0), (xi, 0.0), (xi, ri)]
        mats = ["Rim", "Rim", "Tyre", "Rim", "Rim", "Underbody", "Underbody", "Underbody"]
        shape.revolve([(x * side, rr) for x, rr in dish], 12, lambda k: mats[k])
        spokes = self.s.get("spokes", 5)
        for s in range(spokes):
            t = 2 * math.pi * s / spokes
            mid = ri * 0.53
            shape.box(((xo - 0.03) * side, mid * math.cos(t), mid * math.sin(t)),
                      (0.04, ri * 0.17, ri * 0.64), "Rim", pitch=-math.degrees(t))
        return shape

    def build(self):
        shape = Shape()
        self.roof_top = None
        self.body(shape)
        self.cabin(shape)
        self.ends(shape)
        for extra in self.s.get("extras", []):
            extra(self, shape)
        body = make_object("Body", shape)
        tris = shape.triangles()
        for name, part in getattr(self, "lightbar", {}).items():
            make_object(name, part, parent=body)
            tris += part.triangles()
        names = {(0, -1): "Wheel_FL", (0, 1): "Wheel_FR", (1, -1): "Wheel_RL", (1, 1): "Wheel_RR"}
        for (axle, side), name in names.items():
            wheel = self.wheel(side)
            centre = (side * self.track * 0.5, self.r, self.axles[axle])
            part = Shape()
            part.verts = [(x + centre[0], y + centre[1], z + centre[2]) for x, y, z in wheel.verts]
            part.faces = wheel.faces
            make_object(name, part, location=centre, smooth_angle=50.0)
            tris += wheel.triangles()
        zb = self.s.get("bonnetSplash", 0.62) * self.hl
        make_anchor("Splash_Bonnet", (0.0, self.belt(zb), zb), body)
        roof = self.s.get("roofSplash") or self.roof_top
        if callable(roof):
            roof = roof(self)
        if roof:
            make_anchor("Splash_Roof", roof, body)
        return tris


# --- extras ------------------------------------------------------------------------------------


def rear_wing(height, chord=0.32, post_z=0.25, mat="Trim", plank_mat="Trim", span=0.9):
    def add(v, shape):
        z = -v.hl + post_z
        base = v.belt(z)
        span_w = v.W * span
        shape.box((0, base + height, z - 0.02), (span_w, 0.05, chord), plank_mat, pitch=-6)
        for sx in (-1, 1):
            shape.box((sx * span_w * 0.32, base + height * 0.5 - 0.02, z), (0.05, height + 0.05, 0.12), mat)
            shape.box((sx * span_w * 0.5, base + height + 0.02, z - 0.02), (0.02, 0.18, chord * 1.05), mat)

    return add


def lip_spoiler(v, shape):
    z = -v.hl + 0.18
    shape.box((0, v.belt(z) + 0.035, z), (v.hw(z) * 1.6, 0.05, 0.22), "Trim", pitch=-10)


def bonnet_scoop(v, shape):
    z = v.hl * 0.45
    y = v.belt(z)
    shape.box((0, y + 0.03, z), (0.55, 0.1, 0.7), "Paint", pitch=3)
    shape.box((0, y + 0.05, z + 0.33), (0.45, 0.06, 0.04), "Trim")


def light_bar(v, shape):
    """The police roof lamps: red on the left, blue on the right, on a dark base."""
    x, y, z = v.roof_top
    shape.box((0, y + 0.02, z), (v.W * 0.62, 0.04, 0.26), "Trim")
    bars = {}
    for name, sx, mat in (("LightBar_Red", -1, "LightRed"), ("LightBar_Blue", 1, "LightBlue")):
        part = Shape()
        part.box((sx * v.W * 0.16, y + 0.09, z), (v.W * 0.28, 0.1, 0.22), mat)
        bars[name] = part
    v.lightbar = bars


def push_bar(v, shape):
    z = v.hl + 0.08
    y0 = v.bottom(v.hl)
    for sx in (-0.35, 0.35):
        shape.tube((sx, y0 + 0.05, z - 0.1), (sx, y0 + 0.45, z), 0.03, "Underbody")
    shape.tube((-0.42, y0 + 0.18, z - 0.02), (0.42, y0 + 0.18, z - 0.02), 0.03, "Underbody")
    shape.tube((-0.42, y0 + 0.38, z), (0.42, y0 + 0.38, z), 0.03, "Underbody")


def rally_kit(v, shape):
    # Roof vent, four spot lamps on the nose and mud flaps behind the wheels.
    x, y, z = v.roof_top
    shape.box((0, y + 0.02, z + 0.35), (0.3, 0.05, 0.22), "Trim", pitch=-8)
    zf = v.hl - 0.02
    ly = v.belt(zf) + 0.07
    for i in range(4):
        sx = (-0.45 + 0.3 * i)
        shape.box((sx, ly, zf), (0.16, 0.16, 0.07), "HeadLight")
        shape.box((sx, ly, zf - 0.05), (0.19, 0.19, 0.05), "Trim")
    for ax in v.axles:
        zf = ax - v.arch_r - 0.04
        for sx in (-1, 1):
            shape.box((sx * v.track * 0.5, v.bottom(zf) - 0.08, zf), (v.ww + 0.03, 0.2, 0.015), "Trim")


def exhausts(count, spread=0.18):
    def add(v, shape):
        y = v.bottom(-v.hl) + 0.06
        for i in range(count):
            x = (i - (count - 1) / 2) * spread
            shape.tube((x, y, -v.hl + 0.1), (x, y, -v.hl - 0.06), 0.04, "Rim", sides=8)

    return add


def roof_rails(v, shape):
    x, y, z = v.roof_top
    front, rear = v.cabin_front, v.cabin_rear
    zf, zr = front - (front - rear) * 0.3, rear + 0.25
    for sx in (-1, 1):
        xr = sx * v.W * 0.3
        shape.tube((xr, y + 0.06, zr), (xr, y + 0.06, zf), 0.02, "Trim")
        for zz in (zr + 0.05, zf - 0.05):
            shape.box((xr, y + 0.025, zz), (0.04, 0.07, 0.06), "Trim")


def roll_bar(v, shape):
    x, y, z = v.roof_top
    for zz in (z - 0.35, z + 0.25):
        shape.tube((-v.W * 0.34, y - 0.05, zz), (-v.W * 0.3, y + 0.1, zz), 0.03, "Trim")
        shape.tube((-v.W * 0.3, y + 0.1, zz), (v.W * 0.3, y + 0.1, zz), 0.03, "Trim")
        shape.tube((v.W * 0.3, y + 0.1, zz), (v.W * 0.34, y - 0.05, zz), 0.03, "Trim")
    for sx in (-1, 1):
        shape.tube((sx * v.W * 0.3, y + 0.1, z - 0.35), (sx * v.W * 0.3, y + 0.1, z + 0.25), 0.03, "Trim")


def side_intakes(v, shape):
    z = -v.hl * 0.32
    y = (v.bottom(z) + v.belt(z)) * 0.5
    for sx in (-1, 1):
        xw = superellipse_x(v.hw(z), y, v.bottom(z), v.belt(z), v.p_top, v.p_bottom)
        shape.box((sx * (xw - 0.04), y, z), (0.12, 0.14, 0.6), "Trim", yaw=sx * 4)


def splitter(v, shape):
    z = v.hl - 0.1
    shape.box((0, v.bottom(z) - 0.02, z + 0.06), (v.hw(z) * 1.9, 0.03, 0.3), "Trim")


def diffuser(v, shape):
    z = -v.hl + 0.12
    y = v.bottom(z)
    for i in range(5):
        shape.box(((i - 2) * 0.22, y + 0.02, z), (0.025, 0.12, 0.3), "Trim")


def roadster_cockpit(v, shape):
    z_front, z_rear = v.hl * 0.24, -v.hl * 0.36
    zc = (z_front + z_rear) * 0.5
    y_top = max(v.belt(z) for z in (z_front, zc, z_rear)) + 0.008
    hw = v.hw(zc) * 0.7
    shape.box((0, y_top - 0.12, zc), (hw * 2, 0.24, z_front - z_rear), "Trim")
    for sx in (-1, 1):
        x = sx * hw * 0.5
        shape.box((x, y_top + 0.02, zc - 0.1), (0.46, 0.1, 0.45), "Trim")
        shape.box((x, y_top + 0.22, z_rear + 0.12), (0.46, 0.45, 0.1), "Trim", pitch=12)
        # Head fairings behind the seats, in body colour.
        shape.loft([[(x + 0.16 * math.cos(t), y_top - 0.05 + 0.2 * max(0.0, math.sin(t)) + 0.01, z)
                     for t in (math.pi * k / 6 for k in range(-1, 8))]
                    for z in (z_rear - 0.02, z_rear - 0.35, z_rear - 0.75)], lambda i, k: "Paint")
    # The windscreen in a thin frame, leaning back.
    yb = v.belt(z_front + 0.1)
    shape.box((0, yb + 0.15, z_front + 0.12), (hw * 2.1, 0.34, 0.02), "Glass", pitch=35)
    shape.tube((-hw * 1.05, yb, z_front + 0.22), (-hw * 1.05, yb + 0.3, z_front + 0.02), 0.02, "Trim")
    shape.tube((hw * 1.05, yb, z_front + 0.22), (hw * 1.05, yb + 0.3, z_front + 0.02), 0.02, "Trim")
    shape.tube((-hw * 1.05, yb + 0.3, z_front + 0.02), (hw * 1.05, yb + 0.3, z_front + 0.02), 0.02, "Trim")


def buggy_frame(v, shape):
    """An open tube frame over the tub: roll cage, seats, engine and a front bar with lamps."""
    t = 0.035
    top = v.top + 0.02
    zf, zr = 0.3, -0.85
    yf, yr = v.belt(zf), v.belt(zr)
    fw, rw, tw = 0.55, 0.6, 0.48
    corners = {}
    for sx in (-1, 1):
        corners[("fb", sx)] = (sx * fw, yf - 0.05, zf + 0.1)
        corners[("ft", sx)] = (sx * tw, top, zf - 0.25)
        corners[("rb", sx)] = (sx * rw, yr - 0.05, zr)
        corners[("rt", sx)] = (sx * tw, top, zr + 0.15)
        shape.tube(corners[("fb", sx)], corners[("ft", sx)], t, "Trim")
        shape.tube(corners[("rb", sx)], corners[("rt", sx)], t, "Trim")
        shape.tube(corners[("ft", sx)], corners[("rt", sx)], t, "Trim")
        shape.tube(corners[("rt", sx)], (sx * 0.3, yr - 0.02, -v.hl + 0.25), t, "Trim")  # rear stays
        shape.tube(corners[("fb", sx)], (sx * 0.45, v.belt(v.hl - 0.3) - 0.02, v.hl - 0.2), t, "Trim")
    shape.tube(corners[("ft", -1)], corners[("ft", 1)], t, "Trim")
    shape.tube(corners[("rt", -1)], corners[("rt", 1)], t, "Trim")
    shape.tube(corners[("rb", -1)], corners[("rt", 1)], t, "Trim")  # the cross brace
    # Front bar with two lamps.
    yb = v.belt(v.hl - 0.2) - 0.02
    shape.tube((-0.5, yb, v.hl - 0.15), (0.5, yb, v.hl - 0.15), t, "Trim")
    for sx in (-1, 1):
        shape.box((sx * 0.3, yb + 0.1, v.hl - 0.15), (0.16, 0.16, 0.08), "HeadLight")
        shape.box((sx * 0.3, yb + 0.1, v.hl - 0.2), (0.19, 0.19, 0.05), "Trim")
    # Seats and the engine behind them.
    for sx in (-1, 1):
        shape.box((sx * 0.27, v.belt(-0.2) + 0.02, -0.2), (0.42, 0.1, 0.45), "Trim")
        shape.box((sx * 0.27, v.belt(-0.45) + 0.28, -0.47), (0.42, 0.55, 0.1), "Trim", pitch=10)
    ze = -v.hl + 0.55
    shape.box((0, v.belt(ze) + 0.12, ze), (0.6, 0.3, 0.55), "Rim")
    shape.tube((0.2, v.belt(ze) + 0.1, ze - 0.2), (0.25, v.belt(ze) + 0.05, -v.hl - 0.08), 0.045, "Rim", sides=8)


def pickup_bed(v, shape):
    """Walls and tailgate of the open load bed, a dark liner and a spare wheel lying in it."""
    z0, z1 = -v.hl + 0.03, v.cabin_rear
    zc = (z0 + z1) * 0.5
    floor = max(v.belt(z0 + (z1 - z0) * i / 10) for i in range(11))  # the liner clears the paint
    rim = floor + 0.26
    # The walls reach down over the body's rounded shoulder so no gap shows under them.
    xw = v.hw(zc) * 0.985
    for sx in (-1, 1):
        shape.box((sx * (xw - 0.035), rim - 0.2, zc), (0.07, 0.4, z1 - z0), "Paint")
        shape.box((sx * (xw - 0.035), rim + 0.005, zc), (0.09, 0.02, z1 - z0), "Trim")
    shape.box((0, rim - 0.2, z0 + 0.035), (xw * 2 - 0.02, 0.4, 0.07), "Paint")
    shape.box((0, floor + 0.004, zc), (xw * 2 - 0.14, 0.02, z1 - z0 - 0.1), "Trim")
    spare = Shape()
    r, w = v.r * 0.9, v.ww
    tyre = [(-w / 2, r * 0.6), (-w / 2, r * 0.88), (-w * 0.3, r), (w * 0.3, r), (w / 2, r * 0.88), (w / 2, r * 0.6)]
    spare.revolve(tyre, 14, lambda k: "Tyre")
    for x, y, z in spare.verts:  # lie it flat in the bed: the axle turns from X to Y
        shape.verts.append((y, x + floor + w / 2 + 0.01, z + zc))
    base = len(shape.verts) - len(spare.verts)
    for idx, mat in spare.faces:
        shape.faces.append(([i + base for i in idx], mat))


def bull_bar(v, shape):
    z = v.hl + 0.12
    y0 = v.bottom(v.hl)
    for sx in (-1, 1):
        shape.tube((sx * 0.45, y0, z - 0.15), (sx * 0.45, y0 + 0.5, z), 0.04, "Trim")
        shape.tube((sx * 0.45, y0 + 0.5, z), (sx * 0.7, y0 + 0.3, z - 0.1), 0.04, "Trim")
    shape.tube((-0.75, y0 + 0.12, z - 0.08), (0.75, y0 + 0.12, z - 0.08), 0.04, "Trim")
    shape.tube((-0.45, y0 + 0.5, z), (0.45, y0 + 0.5, z), 0.04, "Trim")


def roof_lamps(v, shape):
    x, y, z = v.roof_top
    zf = v.cabin_front - 0.35
    shape.box((0, y + 0.02, zf), (v.W * 0.6, 0.05, 0.08), "Trim")
    for i in range(4):
        sx = -0.36 + 0.24 * i
        shape.box((sx, y + 0.09, zf + 0.02), (0.15, 0.1, 0.07), "HeadLight")
        shape.box((sx, y + 0.09, zf - 0.02), (0.17, 0.12, 0.05), "Trim")


# --- the garage --------------------------------------------------------------------------------
# belt: the painted body's top line, cabin: the greenhouse's foot at the back, its roof points and
# its foot at the screen, as (share of half the length, height in m); rear first.

STYLES = {
    "Car0": dict(  # Street Rookie: a plain three-box saloon
        belt=[(-1, 0.86), (-0.86, 0.92), (-0.5, 0.94), (0.3, 0.92), (0.75, 0.85), (1, 0.74)],
        cabin=[(-0.6, None), (-0.32, 1.34), (0.1, 1.36), (0.42, None)], sill=0.3),
    "Car1": dict(  # City Hatch: short, tall, the roof running to a steep tailgate
        belt=[(-1, 0.9), (-0.7, 0.95), (0.35, 0.93), (0.75, 0.84), (1, 0.72)],
        cabin=[(-0.97, None), (-0.76, 1.4), (0.12, 1.42), (0.5, None)], sill=0.28, glassBack=True, taper=(0.95, 0.86), bonnetSplash=0.7),
    "Car2": dict(  # Sand Buggy: a narrow tub in an open tube frame, wheels out in the air
        belt=[(-1, 0.78), (-0.6, 0.84), (0.25, 0.8), (0.75, 0.72), (1, 0.64)], sill=0.44,
        halfWidth=0.64, arches=False, round=(2.6, 4.0), endLift=0.04, taper=(0.85, 0.7),
        extras=[buggy_frame], roofSplash=lambda v: (0.0, v.belt(-v.hl + 0.55) + 0.28, -v.hl + 0.55),
        bonnetSplash=0.7, rimShare=0.56, spokes=6),
    "Car3": dict(  # Rally Coupe: a two-door coupe with spot lamps, roof vent and mud flaps
        belt=[(-1, 0.84), (-0.72, 0.9), (0.3, 0.88), (0.8, 0.8), (1, 0.7)],
        cabin=[(-0.7, None), (-0.25, 1.28), (0.08, 1.29), (0.42, None)], sill=0.3,
        extras=[rally_kit, lip_spoiler], spokes=6),
    "Car4": dict(  # Muscle Classic: long flat bonnet with a scoop, short deck, square shoulders
        belt=[(-1, 0.9), (-0.86, 0.95), (-0.2, 0.95), (0.55, 0.94), (0.9, 0.9), (1, 0.84)],
        cabin=[(-0.52, None), (-0.32, 1.31), (-0.04, 1.32), (0.2, None)], sill=0.3,
        round=(5.0, 7.0), taper=(0.96, 0.95), extras=[bonnet_scoop, lip_spoiler, exhausts(2, 1.1)],
        lampHeight=0.58, bonnetSplash=0.5),
    "Car5": dict(  # Desert Truck: tall pickup on big tyres with bull bar, roof lamps and bed
        belt=[(-1, 1.12), (-0.3, 1.14), (0.3, 1.15), (0.85, 1.13), (1, 1.04)], sill=0.58,
        cabin=[(-0.2, None), (-0.19, 1.74), (0.14, 1.76), (0.4, None)], curvedRear=False,
        glassBack=True, round=(5.0, 7.0), flare=0.06, taper=(0.98, 0.92), pillar=0.05,
        extras=[pickup_bed, bull_bar, roof_lamps], rimShare=0.58, spokes=6, bonnetSplash=0.7),
    "Car6": dict(  # Sport Roadster: open two-seater, long bonnet, windscreen only
        belt=[(-1, 0.78), (-0.75, 0.85), (-0.1, 0.86), (0.5, 0.82), (0.85, 0.74), (1, 0.62)],
        sill=0.28, extras=[roadster_cockpit], roofSplash=lambda v: (0.0, v.belt(-v.hl * 0.75), -v.hl * 0.75),
        bonnetSplash=0.6),
    "Car7": dict(  # Drift King: low coupe with wide arches, splitter and a tall wing
        belt=[(-1, 0.82), (-0.72, 0.87), (0.3, 0.85), (0.8, 0.77), (1, 0.64)],
        cabin=[(-0.62, None), (-0.25, 1.22), (0.08, 1.23), (0.4, None)], sill=0.26, flare=0.07,
        halfWidth=0.93, extras=[rear_wing(0.32), splitter, exhausts(1)]),
    "Car8": dict(  # Gran Tourer: long bonnet, low fastback roof sloping to a short tail
        belt=[(-1, 0.82), (-0.75, 0.88), (-0.1, 0.88), (0.5, 0.85), (0.88, 0.77), (1, 0.65)],
        cabin=[(-0.8, None), (-0.3, 1.22), (-0.02, 1.23), (0.32, None)], sill=0.28,
        extras=[lip_spoiler, exhausts(4, 0.16)], bonnetSplash=0.58),
    "Car9": dict(  # Stunt Special: stubby coupe in a roll cage with a big wing
        belt=[(-1, 0.88), (-0.7, 0.92), (0.3, 0.9), (0.8, 0.84), (1, 0.74)],
        cabin=[(-0.6, None), (-0.3, 1.22), (0.04, 1.23), (0.38, None)], sill=0.3, flare=0.04,
        extras=[roll_bar, rear_wing(0.3, 0.3), exhausts(2, 0.5)], spokes=4),
    "Car10": dict(  # Police Interceptor: a big saloon, white doors, light bar and push bar
        belt=[(-1, 0.9), (-0.86, 0.96), (-0.5, 0.98), (0.3, 0.96), (0.75, 0.89), (1, 0.78)],
        cabin=[(-0.58, None), (-0.32, 1.42), (0.1, 1.44), (0.4, None)], sill=0.31,
        doors=(-0.7, 0.75), extras=[light_bar, push_bar]),
    "Car11": dict(  # Hyper Arrow: a low wedge with a bubble canopy, side intakes, huge wing
        belt=[(-1, 0.84), (-0.7, 0.85), (-0.2, 0.83), (0.4, 0.79), (0.67, 0.8), (0.86, 0.68), (1, 0.5)],
        cabin=[(-0.6, None), (-0.25, 1.1), (0.0, 1.11), (0.45, None)], sill=0.24, roofWidth=0.6,
        flare=0.05, halfWidth=0.96, round=(2.6, 5.0), lampHeight=0.5,
        extras=[rear_wing(0.3, 0.38, 0.3), side_intakes, diffuser, splitter], spokes=10),
    "FreeModeCar": dict(  # Free Roamer: an estate with roof rails for the open map
        belt=[(-1, 0.92), (-0.6, 0.96), (0.3, 0.94), (0.75, 0.86), (1, 0.74)],
        cabin=[(-0.95, None), (-0.86, 1.38), (0.12, 1.4), (0.42, None)], sill=0.32,
        curvedRear=False, glassBack=True, extras=[roof_rails], spokes=6),
}


def reset_scene():
    bpy.ops.wm.read_factory_settings(use_empty=True)


def export(path):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    bpy.ops.export_scene.gltf(filepath=path, export_format="GLB", export_yup=True, export_apply=True,
                              export_normals=True, export_texcoords=False, export_materials="EXPORT",
                              export_cameras=False, export_lights=False, export_extras=False,
                              export_animations=False)


def main():
    wanted = sys.argv[sys.argv.index("--") + 1:] if "--" in sys.argv else []
    for file in sorted(os.listdir(VEHICLES)):
        if not file.endswith(".json"):
            continue
        with open(os.path.join(VEHICLES, file)) as f:
            data = json.load(f)
        name = data["name"]
        if wanted and name not in wanted:
            continue
        if name not in STYLES:
            print(f"make_vehicles: no style for {name}, skipped")
            continue
        reset_scene()
        tris = Vehicle(data, STYLES[name]).build()
        out = os.path.join(ASSETS, data.get("model", f"vehicles/{name}.glb"))
        export(out)
        print(f"make_vehicles: {name} ({data['displayName']}): {tris} triangles -> {os.path.relpath(out, ROOT)}")


main()
