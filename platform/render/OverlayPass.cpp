/*
 * Turns an overlay list into one vertex stream and draws it in runs of quads that share a texture.
 * prepare() picks a texture and a place for each visible quad, fills three arrays that run in
 * parallel, and sends the vertices; submit() then only reads those arrays. draw() blends straight
 * onto the bound target, while redrawAreas() prepares once and submits again for each rectangle of
 * the layer. The arrays hold pointers into the list, so the list must stay unchanged until the
 * last submit.
 */
#include "platform/render/OverlayPass.h"

#include <cmath>

#include "platform/render/ShaderSources.h"

namespace skyramp {

namespace {

// Whether the quad can sample its picture from the atlas: texture coordinates within the picture
// (the atlas neither repeats nor has mipmaps) and no more than two texels a pixel.
bool fitsAtlas(const OverlayQuad& q) {
    // Reads the image without a check, so hasPixels() has to be asked first.
    const Image& image = *q.image;
    if (glm::any(glm::lessThan(glm::min(q.uvMin, q.uvMax), glm::vec2(-1e-4f))) ||
        glm::any(glm::greaterThan(glm::max(q.uvMin, q.uvMax), glm::vec2(1.0f + 1e-4f))))
        return false;
    // A 128 texel picture shown whole may shrink to 64 pixels and still use the atlas; at 60
    // pixels it exceeds the limit of 120 and gets its own texture. Quads thinner than a pixel
    // count as one pixel.
    glm::vec2 texels = glm::abs(q.uvMax - q.uvMin) * glm::vec2(image.width, image.height);
    glm::vec2 pixels = glm::max(q.max - q.min, glm::vec2(1.0f));
    return texels.x <= pixels.x * 2.0f && texels.y <= pixels.y * 2.0f;
}

// Also compares the buffer with the stated dimensions, at one byte a pixel for alpha-only pictures
// and four otherwise. An image that falls short is drawn as plain colour.
bool hasPixels(const std::shared_ptr<const Image>& image) {
    return image && image->width > 0 && image->height > 0 &&
           image->rgba.size() >= size_t(image->width) * size_t(image->height) * (image->alphaOnly ? 1 : 4);
}
} // namespace

bool OverlayPass::build(std::string& error) {
    // Both programs share their sources; the define alone selects premultiplied output for the
    // layer.
    if (!straight_.build(shaders::kOverlayVertex, shaders::kOverlayFragment, error) ||
        !premultiplied_.build(shaders::kOverlayVertex, shaders::kOverlayFragment, error,
                              "#define PREMULTIPLIED 1\n"))
        return false;
    for (GlProgram* p : {&straight_, &premultiplied_}) {
        p->use();
        p->set("uTexture", 0);
    }
    // Position, texture coordinates and colour: the eight floats prepare() writes per vertex, in
    // the same order.
    stream_.build({2, 2, 4});
    return true;
}

void OverlayPass::prepare(const OverlayList& list, GpuCache& cache, GlProgram& program,
                          glm::ivec2 targetSize) {
    // Where each quad's picture comes from; uploads happen here, before anything is drawn.
    atlas_.beginFrame();
    textures_.clear();
    places_.clear();
    drawn_.clear();
    for (const OverlayQuad& q : list.quads) {
        // OverlayLayer::findCover() skips quads by the same test; the two must agree, or cells
        // would be marked covered with nothing drawn in them.
        if (q.color.a * 255.0f < 0.5f)
            continue; // rounds to no change at all
        OverlayAtlas::Place place{glm::vec2(0.0f), glm::vec2(1.0f)};
        GLuint texture = atlas_.texture();
        if (!hasPixels(q.image)) {
            place = atlas_.white(); // a missing picture samples as white: the colour alone
        } else if (auto found = fitsAtlas(q) ? atlas_.place(q.image, cache.uploadsThisFrame) : std::nullopt) {
            place = *found;
        } else {
            // With its own texture the quad keeps the default place from 0 to 1, which is meant to
            // leave its coordinates as they are.
            texture = cache.texture(q.image);
        }
        drawn_.push_back(&q);
        places_.push_back(place);
        textures_.push_back(texture);
    }

    // Every vertex once; submit() draws runs of quads that sample the same texture.
    vertices_.clear();
    for (size_t i = 0; i < drawn_.size(); ++i) {
        const OverlayQuad& q = *drawn_[i];
        const OverlayAtlas::Place& place = places_[i];
        glm::vec2 centre = (q.min + q.max) * 0.5f, half = (q.max - q.min) * 0.5f;
        // Clockwise on screen with y down is a positive angle.
        float a = glm::radians(q.rotationDegrees), cs = std::cos(a), sn = std::sin(a);
        const glm::vec2 corner[4] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
        const glm::vec2 uv[4] = {q.uvMin, {q.uvMax.x, q.uvMin.y}, q.uvMax, {q.uvMin.x, q.uvMax.y}};
        // Two triangles that share the diagonal from corner 0 to corner 2; submit() relies on six
        // vertices per quad.
        for (int k : {0, 1, 2, 0, 2, 3}) {
            glm::vec2 o = corner[k] * half;
            glm::vec2 p = centre + glm::vec2(o.x * cs - o.y * sn, o.x * sn + o.y * cs);
            glm::vec2 t = place.map(uv[k]);
            vertices_.insert(vertices_.end(),
                             {p.x, p.y, t.x, t.y, q.color.r, q.color.g, q.color.b, q.color.a});
        }
    }
    stream_.upload(vertices_);
    program.use();
    program.set("uScreen", glm::vec2(targetSize));
    // Stacking comes from list order alone, so depth must not reject a later quad.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
}

// Joins only neighbours, since merging across another texture would change the stacking. Textures
// A, A, B, A give three draws, starting at vertices 0, 12 and 18.
void OverlayPass::submit(RenderStats& stats) const {
    glActiveTexture(GL_TEXTURE0);
    size_t start = 0;
    while (start < drawn_.size()) {
        size_t end = start + 1;
        while (end < drawn_.size() && textures_[end] == textures_[start])
            ++end;
        glBindTexture(GL_TEXTURE_2D, textures_[start]);
        glDrawArrays(GL_TRIANGLES, GLint(start * 6), GLsizei((end - start) * 6));
        ++stats.drawCalls;
        stats.triangles += int64_t(end - start) * 2;
        start = end;
    }
}

void OverlayPass::draw(const OverlayList& list, glm::ivec2 targetSize, GpuCache& cache, RenderStats& stats) {
    if (list.quads.empty())
        return;
    prepare(list, cache, straight_, targetSize);
    glEnable(GL_BLEND);
    // Alpha has its own factors so that coverage adds up: half alpha over a clear target leaves
    // 0.5, where the colour factors would leave 0.25.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    submit(stats);
    glDisable(GL_BLEND);
}

// An empty list still clears the areas, which is how the last removed quad leaves the layer.
void OverlayPass::redrawAreas(const OverlayList& list, glm::ivec2 targetSize,
                              const std::vector<PixelArea>& areas, GpuCache& cache, RenderStats& stats) {
    if (areas.empty())
        return;
    prepare(list, cache, premultiplied_, targetSize);
    glEnable(GL_SCISSOR_TEST);
    glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
    // Each area is cleared and then gets the whole list, with the scissor cutting off the rest. In
    // a target 720 high, an area from y = 100 to 150 starts at GL row 570.
    for (const PixelArea& area : areas) {
        // GL counts rows from the bottom.
        glScissor(area.min.x, targetSize.y - area.max.y, area.max.x - area.min.x, area.max.y - area.min.y);
        glDisable(GL_BLEND);
        glClear(GL_COLOR_BUFFER_BIT);
        glEnable(GL_BLEND);
        // The source colour already carries its alpha, so it is added unscaled.
        glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        submit(stats);
    }
    glDisable(GL_BLEND);
    // Left on, the scissor would also cut later draws and clears.
    glDisable(GL_SCISSOR_TEST);
}

} // namespace skyramp
