/*
 * Assembles a standing figure with a raised flag from coloured boxes, a sphere and a cylinder,
 * placed relative to the given root, then merges the parts once they are all in place.
 */
#include "content/scenes/gameplay/StartFigure.h"

#include "platform/engine/SceneObject.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ProceduralTextures.h"
#include "platform/render/Shapes.h"
#include "platform/render/StaticBatch.h"

namespace skyramp::content {

void buildStartFigure(SceneObject& root) {
    auto skin = makeMaterial({0.9f, 0.72f, 0.58f, 1});
    auto shirt = makeMaterial({0.95f, 0.3f, 0.1f, 1});
    auto trousers = makeMaterial({0.15f, 0.18f, 0.3f, 1});
    auto flag = makeMaterial({1, 1, 1, 1});
    flag->texture = textures::checker(32, 4, {0.05f, 0.05f, 0.05f, 1}, {0.95f, 0.95f, 0.95f, 1});
    // Centred at half their height of 0.85, the legs rest on the root's y = 0 and end just under
    // the body.
    for (float side : {-0.12f, 0.12f})
        addMeshObject(root, "Leg", makeMesh(shapes::box({0.14f, 0.85f, 0.16f})), trousers, {side, 0.425f, 0});
    addMeshObject(root, "Body", makeMesh(shapes::box({0.45f, 0.65f, 0.25f})), shirt, {0, 1.18f, 0});
    addMeshObject(root, "Head", makeMesh(shapes::sphere(0.16f, 6, 10)), skin, {0, 1.66f, 0});
    addMeshObject(root, "ArmLeft", makeMesh(shapes::box({0.12f, 0.6f, 0.12f})), shirt, {-0.3f, 1.15f, 0});
    SceneObject& arm = addMeshObject(root, "ArmRaised", makeMesh(shapes::box({0.12f, 0.6f, 0.12f})), shirt,
                                     {0.36f, 1.6f, 0});
    // Tips the arm outwards: its upper end comes to about x = 0.46, y = 1.88, where the pole
    // stands.
    arm.setLocalEulerAngles({0, 0, -20});
    addMeshObject(root, "Pole", makeMesh(shapes::cylinder(0.02f, 0.8f, 6)), trousers, {0.45f, 2.1f, 0});
    // Half its width left of 0.72 is 0.47, the pole's right edge.
    addMeshObject(root, "Flag", makeMesh(shapes::box({0.5f, 0.35f, 0.02f})), flag, {0.72f, 2.3f, 0});
    mergeRigidParts(root); // it moves only as a whole
    mergeShadowCasters(root);
}

} // namespace skyramp::content
