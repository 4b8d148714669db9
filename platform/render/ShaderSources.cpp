/*
 * Holds the GLSL text of the renderer's programs. The constants MESH_INSTANCES and SHADOW_TAPS and
 * the switches LIT, EDGE_FILTER and OVERLAY_LAYER are not defined here, so they must be put in
 * front when a program is built. Mesh light is worked out per vertex and finished with shadow,
 * tone and fog per pixel; the sky is baked to cube faces and then looked up by direction; the copy
 * and post shaders bring the picture to the target. A vertex shader's outputs must match its
 * fragment shader's inputs in name and type, so change them in pairs.
 */
#include "platform/render/ShaderSources.h"

namespace skyramp::shaders {

// Variants: LIT (sun and ambient light) and SHADOW_TAPS 0, 1 or 4. Light is worked out per
// vertex: level geometry is low-poly with flat faces, where that is exact, and it leaves each
// pixel only its texture, shadow and fog to do.
const char* const kMeshVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor; // white unless the mesh has colours
// One draw shows up to MESH_INSTANCES copies of a mesh, each with its own transform.
uniform mat4 uModels[MESH_INSTANCES];
uniform mat3 uNormalMatrices[MESH_INSTANCES];
uniform mat4 uViewProjection;
uniform vec2 uTiling;
uniform vec4 uFogPlane; // camera forward and offset: view depth of a world point
out vec2 vUv;
out vec4 vColor;
out float vDepth;
#ifdef LIT
uniform vec3 uLightDirection;
uniform vec3 uLightColor;
uniform vec3 uAmbientSky;
uniform vec3 uAmbientGround;
uniform vec3 uEyePosition;
uniform float uGloss; // 0: matt; up to 1: a clear-coated paint's sun highlight and sky sheen
out vec3 vAmbient;
out vec3 vSun;
out vec3 vGloss;
#endif
#if SHADOW_TAPS > 0
uniform mat4 uShadowMatrix;
uniform float uShadowNormalOffset;
out vec3 vShadow;
#endif
void main() {
    vec4 world = uModels[gl_InstanceID] * vec4(aPosition, 1.0);
    // Images are stored top row first; flip so a face shows them upright.
    vUv = vec2(aUv.x, 1.0 - aUv.y) * uTiling;
    vColor = aColor;
    // View depth is linear across a triangle, so fog from it is exact per pixel even on the
    // largest ground plane.
    vDepth = dot(uFogPlane.xyz, world.xyz) + uFogPlane.w;
#ifdef LIT
    vec3 n = normalize(uNormalMatrices[gl_InstanceID] * aNormal);
    vAmbient = mix(uAmbientGround, uAmbientSky, n.y * 0.5 + 0.5);
    vSun = uLightColor * max(dot(n, -uLightDirection), 0.0);
    vGloss = vec3(0.0);
    if (uGloss > 0.0) { // the same for the whole draw: matt surfaces skip the work
        vec3 toEye = normalize(uEyePosition - world.xyz);
        float highlight = pow(max(dot(n, normalize(toEye - uLightDirection)), 0.0), 40.0);
        float sheen = pow(1.0 - max(dot(n, toEye), 0.0), 3.0);
        vGloss = uGloss * (uLightColor * highlight * 0.9 + uAmbientSky * sheen * 0.35);
    }
#if SHADOW_TAPS > 0
    // The sun's projection is orthographic, so no division is needed per pixel. Looking the
    // shadow up a little off the surface keeps it from shadowing itself.
    vShadow = (uShadowMatrix * vec4(world.xyz + n * uShadowNormalOffset, 1.0)).xyz;
#endif
#endif
    gl_Position = uViewProjection * world;
}
)";

// The order of the colour steps matters. Shadow dims the sun and gloss but not the ambient light:
// at strength 0.6 a fully shadowed pixel keeps 0.4 of the sun. Gloss is added without the surface
// colour, so highlights keep the light's own tint, and emission comes after shadow, so it glows in
// the dark. Tone mapping (1.0 comes out near 0.83) must precede fog, whose colour is not to be
// mapped again. With fog from 50 to 250, uFog is (50, 0.005) and a depth of 150 is half fogged.
// Shadow taps need LIT, under which vShadow is written.
const char* const kMeshFragment = R"(
in vec2 vUv;
in vec4 vColor;
in float vDepth;
out vec4 fragColor;
uniform vec4 uColor;
uniform vec3 uEmission;
uniform sampler2D uTexture;
uniform vec3 uFogColor;
uniform vec2 uFog; // start distance, 1 / (end - start)
#ifdef LIT
in vec3 vAmbient;
in vec3 vSun;
in vec3 vGloss;
#endif
#if SHADOW_TAPS > 0
in vec3 vShadow;
uniform highp sampler2DShadow uShadowMap;
uniform float uShadowTexel;
uniform float uShadowStrength;

// Share of sunlight reaching the pixel. Written without branches: on software renderers a
// branch around a texture look-up costs more than the look-up.
float sunVisible() {
    vec3 p = vShadow;
#if SHADOW_TAPS == 1
    float lit = texture(uShadowMap, p);
#else
    float o = uShadowTexel;
    float lit = 0.25 * (texture(uShadowMap, p + vec3(-o, -o, 0.0)) + texture(uShadowMap, p + vec3(o, -o, 0.0)) +
                        texture(uShadowMap, p + vec3(-o, o, 0.0)) + texture(uShadowMap, p + vec3(o, o, 0.0)));
#endif
    // Outside the map there is no shadow information: count it as sunlit.
    vec3 inside = step(vec3(0.0), p) * step(p, vec3(1.0));
    return mix(1.0, lit, inside.x * inside.y * inside.z);
}
#endif

// Filmic tone curve (a fit of the ACES curve) after a slight exposure lift: sunlit surfaces roll
// off instead of clipping, mid-tones gain contrast.
vec3 toneMap(vec3 c) {
    c *= 1.15;
    return clamp((c * (2.51 * c + 0.03)) / (c * (2.43 * c + 0.59) + 0.14), 0.0, 1.0);
}

void main() {
    vec4 albedo = uColor * vColor * texture(uTexture, vUv);
    vec3 color = albedo.rgb;
#ifdef LIT
#if SHADOW_TAPS > 0
    float sunShare = mix(1.0 - uShadowStrength, 1.0, sunVisible());
    color = color * (vAmbient + vSun * sunShare) + vGloss * sunShare;
#else
    color = color * (vAmbient + vSun) + vGloss;
#endif
#endif
    color += uEmission;
    float fog = clamp((vDepth - uFog.x) * uFog.y, 0.0, 1.0);
    // Haze fades to the sky's own horizon colour, which is already a display colour.
    fragColor = vec4(mix(toneMap(color), uFogColor, fog), albedo.a);
}
)";

// Each matrix already joins the model's transform with the light's projection, so a vertex costs
// one multiplication. gl_InstanceID indexes the array directly: a draw must not have more than
// MESH_INSTANCES copies.
const char* const kShadowVertex = R"(
layout(location = 0) in vec3 aPosition;
uniform mat4 uModelLightProjections[MESH_INSTANCES];
void main() { gl_Position = uModelLightProjections[gl_InstanceID] * vec4(aPosition, 1.0); }
)";

// Depth is written without any help from the shader, so the body is empty. No texture is read
// here, so the see-through parts of a texture still cast a solid shadow.
const char* const kShadowFragment = R"(
void main() {}
)";

// Draw it with three vertices and no attributes: indices 0, 1 and 2 give (-1, -1), (3, -1) and
// (-1, 3), one triangle that covers the whole -1 to 1 square. vUv reaches 2 at the far corners but
// runs from 0 to 1 on screen. Its depth is exactly 1, so against a buffer cleared to 1 a strict
// less-than depth test would reject it.
const char* const kFullScreenVertex = R"(
out vec2 vNdc;
out vec2 vUv;
void main() {
    vec2 p = vec2(gl_VertexID == 1 ? 3.0 : -1.0, gl_VertexID == 2 ? 3.0 : -1.0);
    vNdc = p;
    vUv = p * 0.5 + 0.5;
    gl_Position = vec4(p, 1.0, 1.0); // on the far plane, behind everything drawn
}
)";

// The same outputs as kFullScreenVertex for rectangles of the target given in its own
// normalized device coordinates, so a full-screen pass can be drawn in parts.
const char* const kAreaVertex = R"(
layout(location = 0) in vec2 aNdc;
out vec2 vNdc;
out vec2 vUv;
void main() {
    vNdc = aNdc;
    vUv = aNdc * 0.5 + 0.5;
    gl_Position = vec4(aNdc, 1.0, 1.0);
}
)";

const char* const kSkyBakeFragment = R"(
in vec2 vNdc;
in vec2 vUv;
out vec4 fragColor;
// The cube face being drawn: the direction through its centre and its two axes.
uniform vec3 uFace;
uniform vec3 uFaceRight;
uniform vec3 uFaceUp;
uniform vec3 uZenith;
uniform vec3 uHorizon;
uniform vec3 uGround;
uniform vec3 uSunColor;
uniform vec3 uSunDirection;
uniform float uSunCos;
uniform int uSkyline;
uniform vec3 uSkylineColor;
uniform float uSkylineHeight; // radians
uniform float uClouds;

float hash(float n) { return fract(sin(n) * 43758.5453); }
float noise1(float x) {
    float i = floor(x), f = fract(x);
    f = f * f * (3.0 - 2.0 * f);
    return mix(hash(i), hash(i + 1.0), f);
}
float hash2(vec2 p) { return fract(sin(dot(p, vec2(127.1, 311.7))) * 43758.5453); }
float noise2(vec2 p) {
    vec2 i = floor(p), f = fract(p);
    f = f * f * (3.0 - 2.0 * f);
    return mix(mix(hash2(i), hash2(i + vec2(1.0, 0.0)), f.x), mix(hash2(i + vec2(0.0, 1.0)), hash2(i + vec2(1.0)), f.x),
               f.y);
}

// Height of the distant outline at an azimuth, as a share of uSkylineHeight; `far` is 1 for
// the paler row behind.
float outline(float deg, out float far) {
    far = 0.0;
    if (uSkyline == 1) { // city: two rows of towers, a landmark now and then
        float i = floor(deg / 1.7);
        float near = pow(hash(i), 1.6) * 0.75 + 0.12;
        if (hash(i * 7.31) < 0.06)
            near = 1.0;
        float back = hash(floor((deg + 0.6) / 1.1) + 91.0) * 0.55 + 0.3;
        if (back > near)
            far = 1.0;
        return max(near, back);
    }
    if (uSkyline == 2) // jungle: a rolling canopy of crowns
        return 0.35 + 0.35 * noise1(deg * 0.3) + 0.3 * abs(sin(deg * 1.7)) * noise1(deg * 2.3);
    if (uSkyline == 3) { // desert: low dunes, sparse slender towers and one giant spire
        float dunes = 0.05 + 0.06 * noise1(deg * 0.12);
        float i = floor(deg / 1.3), f = fract(deg / 1.3);
        float tower = (hash(i) < 0.14 && abs(f - 0.5) < 0.2) ? 0.25 + 0.4 * hash(i * 3.1) : 0.0;
        float spire = max(0.0, 1.0 - pow(abs(deg - 205.0) / 1.2, 0.5));
        if (tower > dunes || spire > dunes)
            far = 0.6;
        return max(dunes, max(tower, spire));
    }
    if (uSkyline == 4) // hills: soft and low
        return 0.3 + 0.4 * noise1(deg * 0.04) + 0.2 * noise1(deg * 0.15) + 0.1 * noise1(deg * 0.6);
    return 0.0;
}

void main() {
    vec3 d = normalize(uFace + uFaceRight * vNdc.x + uFaceUp * vNdc.y);
    vec3 color;
    if (d.y >= 0.0) {
        color = mix(uHorizon, uZenith, pow(d.y, 0.45));
        if (uClouds > 0.0) {
            vec2 q = d.xz / (d.y + 0.12) * 1.4;
            float n = noise2(q * 1.2) * 0.6 + noise2(q * 3.1) * 0.28 + noise2(q * 7.3) * 0.12;
            float cover = smoothstep(1.0 - uClouds, 1.25 - uClouds * 0.6, n) * smoothstep(0.0, 0.15, d.y);
            color = mix(color, mix(vec3(0.97), uHorizon, 0.35), cover * 0.85);
        }
    } else {
        color = mix(uHorizon, uGround, clamp(-d.y * 8.0, 0.0, 1.0));
    }
    float toSun = max(dot(d, uSunDirection), 0.0);
    color += uSunColor * (pow(toSun, 8.0) * 0.18 + pow(toSun, 180.0) * 0.5);
    color = mix(color, uSunColor * 1.15, smoothstep(uSunCos - 0.0003, uSunCos, toSun));

    if (uSkyline > 0) {
        float elevation = asin(clamp(d.y, -1.0, 1.0));
        float azimuth = degrees(atan(d.x, d.z)) + 180.0;
        float far;
        float h = outline(azimuth, far) * uSkylineHeight;
        if (elevation < h && elevation > -0.05) {
            float up = clamp(elevation / max(h, 1e-4), 0.0, 1.0);
            vec3 shape = mix(uSkylineColor, uHorizon, far * 0.45) * (0.85 + 0.15 * up);
            color = mix(shape, uHorizon, 0.3 * (1.0 - up));
        }
    }
    fragColor = vec4(color, 1.0);
}
)";

// The same covering triangle as kFullScreenVertex, with a view direction at each corner. The
// matrix must leave out the camera's position, or the sky would shift as the camera moves. The w
// is dropped without dividing, because a cube map look-up ignores the direction's length.
const char* const kSkyVertex = R"(
uniform mat4 uInverseViewProjection; // of the camera's turn and the sky's rotation
out vec3 vDirection;
void main() {
    vec2 p = vec2(gl_VertexID == 1 ? 3.0 : -1.0, gl_VertexID == 2 ? 3.0 : -1.0);
    // Directions through the far plane are linear across the screen: the corners' suffice.
    vDirection = (uInverseViewProjection * vec4(p, 1.0, 1.0)).xyz;
    gl_Position = vec4(p, 1.0, 1.0);
}
)";

// The direction needs no normalizing for a cube map. The baked colours go out without the tone
// curve, which is what lets fogged meshes, whose fog colour also skips it, meet the horizon
// without a step.
const char* const kSkyFragment = R"(
in vec3 vDirection;
out vec4 fragColor;
uniform samplerCube uSky;
void main() { fragColor = vec4(texture(uSky, vDirection).rgb, 1.0); }
)";

// The edge filter (after FXAA): the four diagonal neighbours of the pixel tell the direction of
// an edge through it, and two look-ups along that edge blend the stair-steps away; where the
// contrast around the pixel is low (a texture's grain) the pixel is kept as it is. It runs where
// the picture's texels are the target's pixels, so the neighbours are fetched whole, without
// filtering (cheaper on a software renderer). Written without branches: a software renderer
// works out both sides of an if.
// Put in front of the copy and post shaders that call edgeFiltered (with EDGE_FILTER defined).
const char* const kEdgeFilter = R"(
uniform vec2 uSceneTexel; // 1 / the picture's size
float luma(vec3 c) { return dot(c, vec3(0.299, 0.587, 0.114)); }
float lumaAt(sampler2D picture, ivec2 p, ivec2 last) {
    return luma(texelFetch(picture, clamp(p, ivec2(0), last), 0).rgb);
}
vec3 edgeFiltered(sampler2D picture, vec2 uv) {
    ivec2 p = ivec2(gl_FragCoord.xy), last = textureSize(picture, 0) - 1;
    float nw = lumaAt(picture, p + ivec2(-1, -1), last);
    float ne = lumaAt(picture, p + ivec2(1, -1), last);
    float sw = lumaAt(picture, p + ivec2(-1, 1), last);
    float se = lumaAt(picture, p + ivec2(1, 1), last);
    vec2 across = vec2((sw + se) - (nw + ne), (nw + sw) - (ne + se));
    float reduce = max((nw + ne + sw + se) * 0.03125, 1.0 / 128.0);
    vec2 along = clamp(across / (min(abs(across.x), abs(across.y)) + reduce), vec2(-4.0), vec2(4.0)) *
                 uSceneTexel;
    vec3 blended =
        0.5 * (texture(picture, uv - along * (1.0 / 3.0)).rgb + texture(picture, uv + along * (1.0 / 3.0)).rgb);
    // Low contrast around the pixel is the grain of a texture, not an edge: it stays sharp
    // (thresholds as FXAA's).
    vec3 here = texelFetch(picture, p, 0).rgb;
    float m = luma(here);
    float high = max(m, max(max(nw, ne), max(sw, se))), low = min(m, min(min(nw, ne), min(sw, se)));
    return mix(here, blended, step(max(1.0 / 16.0, high * 0.125), high - low));
}
)";

// Stored colours are already multiplied by alpha, so they are added as they are: half-transparent
// white is kept as 0.5 with alpha 0.5, and over a picture value of 0.2 gives 0.2 * 0.5 + 0.5 =
// 0.6. The fetch uses the target's pixel position, so the layer must have the target's size. The
// plain variant lets callers use withOverlay without a switch of their own.
const char* const kOverlayLayer = R"(
// The 2D layer drawn over the picture on the way out: premultiplied colour at the output's own
// pixels, so putting the interface on costs one look-up a pixel instead of a blended pass.
#ifdef OVERLAY_LAYER
uniform sampler2D uOverlay;
vec3 withOverlay(vec3 color) {
    vec4 o = texelFetch(uOverlay, ivec2(gl_FragCoord.xy), 0);
    return color * (1.0 - o.a) + o.rgb;
}
#else
vec3 withOverlay(vec3 color) { return color; }
#endif
)";

// kOverlayLayer must come before this text, and kEdgeFilter too when EDGE_FILTER is defined. The
// plain look-up goes by vUv and so can scale the picture; the filtered one needs picture and
// target of equal size. The overlay goes on after filtering, so text and icons are not softened.
const char* const kCopyFragment = R"(
in vec2 vNdc;
in vec2 vUv;
out vec4 fragColor;
uniform sampler2D uScene;
void main() {
#ifdef EDGE_FILTER
    fragColor = vec4(withOverlay(edgeFiltered(uScene, vUv)), 1.0);
#else
    fragColor = vec4(withOverlay(texture(uScene, vUv).rgb), 1.0);
#endif
}
)";

// Blends in the history first, then nitro, and the overlay last, so neither effect alters the
// interface drawn this frame. uBlur has to stay below 1, where only the history would show. For
// nitro, scaling by the aspect keeps the distance r circular on screen. The angle is cut into
// about 300 lanes (2 pi * 48), of which roughly a quarter carry a streak; each lane's hash fixes
// its speed and offset, and the streak moves outward as phase runs from 0 to 1, then starts again.
const char* const kPostFragment = R"(
in vec2 vNdc;
in vec2 vUv;
out vec4 fragColor;
uniform sampler2D uScene;
uniform sampler2D uHistory;
uniform float uBlur;  // share of the previous frame kept
uniform float uNitro; // 0 off to 1 full
uniform float uTime;
uniform float uAspect;
float hash(float n) { return fract(sin(n) * 43758.5453); }

void main() {
#ifdef EDGE_FILTER
    vec3 color = edgeFiltered(uScene, vUv);
#else
    vec3 color = texture(uScene, vUv).rgb;
#endif
    if (uBlur > 0.0)
        color = mix(color, texture(uHistory, vUv).rgb, uBlur);
    if (uNitro > 0.0) {
        // Speed lines rushing out from the centre and a cold glow at the edges.
        vec2 p = (vUv - 0.5) * vec2(uAspect, 1.0);
        float r = length(p);
        float angle = atan(p.y, p.x);
        float lane = floor(angle * 48.0);
        float phase = fract(hash(lane) + uTime * (1.5 + hash(lane + 7.0)));
        float line = step(0.75, hash(lane * 3.7)) * smoothstep(0.2, 0.6, r) *
                     (1.0 - smoothstep(0.0, 0.25, abs(r - phase * 0.9)));
        float edge = smoothstep(0.3, 0.85, r);
        color = mix(color, color * 0.7 + vec3(0.25, 0.45, 0.9) * 0.5, edge * 0.55 * uNitro);
        color += line * uNitro * 0.45 * vec3(0.85, 0.92, 1.0);
    }
    fragColor = vec4(withOverlay(color), 1.0);
}
)";

// Corners arrive already placed in the world, so there is no model matrix. The shape number
// travels in aCorner.z and is interpolated like the rest: all corners of one particle must carry
// the same value, or the fragment shader would switch shapes partway across it.
const char* const kParticleVertex = R"(
layout(location = 0) in vec3 aPosition; // the corner, world space
layout(location = 1) in vec3 aCorner;   // corner xy in -1..1, shape
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProjection;
out vec2 vCorner;
out vec4 vColor;
out float vShape;
void main() {
    vCorner = aCorner.xy;
    vColor = aColor;
    vShape = aCorner.z;
    gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

// Shapes: 0 soft glow, 1 flat chip, 2 four-pointed sparkle, 3 spark streak (x along its flight).
const char* const kParticleFragment = R"(
in vec2 vCorner;
in vec4 vColor;
in float vShape;
out vec4 fragColor;
void main() {
    float r = length(vCorner);
    float a;
    if (vShape < 0.5) {
        a = 1.0 - smoothstep(0.35, 1.0, r);
    } else if (vShape < 1.5) {
        a = 1.0;
    } else if (vShape < 2.5) {
        float core = 1.0 - smoothstep(0.0, 0.4, r);
        float rays = max(1.0 - abs(vCorner.x * vCorner.y) * 40.0, 0.0) * max(1.0 - r, 0.0);
        a = max(core, rays);
    } else {
        a = (1.0 - vCorner.x * vCorner.x) * (1.0 - smoothstep(0.2, 1.0, abs(vCorner.y)));
    }
    fragColor = vec4(vColor.rgb, vColor.a * a);
}
)";

// Turns pixels into device coordinates and flips y, since pixels count down from the top and GL
// counts up. On a 1920 by 1080 screen (960, 270) becomes (0, 0.5). uScreen must be in the same
// pixels as the positions and not zero.
const char* const kOverlayVertex = R"(
layout(location = 0) in vec2 aPosition; // output pixels, origin top left
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = vec4(aPosition.x / uScreen.x * 2.0 - 1.0, 1.0 - aPosition.y / uScreen.y * 2.0, 0.0, 1.0);
}
)";

// The blend function has to match uPremultiply. When it is on, (1, 0.5, 0) at alpha 0.5 is written
// as (0.5, 0.25, 0), the form withOverlay expects, and blending must not multiply by the source
// alpha again. When it is off, the blend has to do that multiplication.
const char* const kOverlayFragment = R"(
in vec2 vUv;
in vec4 vColor;
out vec4 fragColor;
uniform sampler2D uTexture;
uniform bool uPremultiply; // the kept layer holds its colours multiplied by their alpha
void main() {
    vec4 c = texture(uTexture, vUv) * vColor;
    fragColor = uPremultiply ? vec4(c.rgb * c.a, c.a) : c;
}
)";

} // namespace skyramp::shaders
