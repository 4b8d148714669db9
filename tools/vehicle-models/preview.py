# Renders a contact sheet of the exported vehicle models for a quick look, without the game:
#   blender -b --factory-startup --python tools/vehicle-models/preview.py -- OUT.png [Car5 ...]
# Each model is drawn from the front left at three-quarter view with Blender's Workbench engine.
import math
import os
import sys

import bpy
import numpy
from mathutils import Vector

# Blender 3.4's glTF importer still names numpy.bool, which newer numpy releases dropped.
if not hasattr(numpy, "bool"):
    numpy.bool = bool

HERE = os.path.dirname(os.path.abspath(__file__))
MODELS = os.path.normpath(os.path.join(HERE, "..", "..", "assets", "vehicles"))
args = sys.argv[sys.argv.index("--") + 1:] if "--" in sys.argv else []
out = os.path.abspath(args[0] if args else "vehicles.png")
names = args[1:] or sorted(f[:-4] for f in os.listdir(MODELS) if f.endswith(".glb"))

bpy.ops.wm.read_factory_settings(use_empty=True)
scene = bpy.context.scene
cols = 4
for i, name in enumerate(names):
    before = set(bpy.data.objects)
    bpy.ops.import_scene.gltf(filepath=os.path.join(MODELS, name + ".glb"))
    offset = Vector(((i % cols) * 6.0, -(i // cols) * 7.0, 0.0))
    for obj in set(bpy.data.objects) - before:
        if obj.parent is None:
            obj.location += offset
cam = bpy.data.objects.new("Camera", bpy.data.cameras.new("Camera"))
scene.collection.objects.link(cam)
rows = (len(names) + cols - 1) // cols
centre = Vector(((cols - 1) * 3.0, -(rows - 1) * 3.5, 0.5))
cam.location = centre + Vector((-9.0, -14.0, 11.0)) * (0.45 + 0.25 * rows)
cam.rotation_euler = (centre - cam.location).to_track_quat("-Z", "Y").to_euler()
cam.data.lens = 50
scene.camera = cam
scene.render.engine = "BLENDER_WORKBENCH"
scene.display.shading.light = "STUDIO"
scene.display.shading.color_type = "MATERIAL"
scene.display.shading.show_cavity = True
scene.render.resolution_x, scene.render.resolution_y = 1600, 400 * rows
scene.render.filepath = out
bpy.ops.render.render(write_still=True)
