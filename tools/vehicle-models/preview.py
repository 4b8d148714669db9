# Renders the exported vehicle models for a quick look without the game:
#   blender -b --factory-startup --python tools/vehicle-models/preview.py -- OUT_PREFIX [Car5 ...]
# writes OUT_PREFIX<name>-front.png and OUT_PREFIX<name>-side.png for each model (all by default),
# drawn with Blender's Workbench engine in the files' own colours (paint is a neutral grey there).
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
prefix = os.path.join(os.getcwd(), args[0] if args else "vehicle-")  # a folder's "/" is kept
names = args[1:] or sorted(f[:-4] for f in os.listdir(MODELS) if f.endswith(".glb"))

# Blender's axes: the car's front is -Y, its left +X.
VIEWS = {"front": Vector((-4.6, -5.6, 2.4)), "side": Vector((7.5, 0.0, 1.0))}

for name in names:
    bpy.ops.wm.read_factory_settings(use_empty=True)
    bpy.ops.import_scene.gltf(filepath=os.path.join(MODELS, name + ".glb"))
    scene = bpy.context.scene
    cam = bpy.data.objects.new("Camera", bpy.data.cameras.new("Camera"))
    scene.collection.objects.link(cam)
    scene.camera = cam
    scene.render.engine = "BLENDER_WORKBENCH"
    scene.display.shading.light = "STUDIO"
    scene.display.shading.color_type = "MATERIAL"
    scene.render.resolution_x, scene.render.resolution_y = 800, 450
    for view, at in VIEWS.items():
        cam.location = at
        cam.rotation_euler = (Vector((0, 0, 0.65)) - at).to_track_quat("-Z", "Y").to_euler()
        scene.render.filepath = f"{prefix}{name}-{view}.png"
        bpy.ops.render.render(write_still=True)
