#include "platform/render/OverlayPass.h"

#include <cmath>

#include "platform/render/ShaderSources.h"

namespace skyramp {

namespace {

// The level at which the quad can sample its picture from the atlas, or -1: texture
// coordinates within the picture (the atlas does not repeat) and no more than two texels a
// pixel at that level (its mip level, which the atlas keeps in place of the picture when it is
// drawn well below its size: a panel's rounded corners, a shrunk icon).
int atlasLevel(const OverlayQuad& q) {
    const Image& image = *q.image;
    if (glm::any(glm::lessThan(glm::min(q.uvMin, q.uvMax), glm::vec2(-1e-4f))) ||
        glm::any(glm::greaterThan(glm::max(q.uvMin, q.uvMax), glm::vec2(1.0f + 1e-4f))))
        return -1;
    glm::vec2 texels = glm::abs(q.uvMax - q.uvMin) * glm::vec2(image.width, image.height);
    glm::vec2 pixels = glm::max(q.max - q.min, glm::vec2(1.0f));
    for (int level = 0; level <= OverlayAtlas::kMostLevel; ++level, texels *= 0.5f)
        if (texels.x <= pixels.x * 2.0f && texels.y <= pixels.y * 2.0f)
            return level;
    return -1;
}

// Also compares the buffer with the stated dimensions, at one byte a pixel for alpha-only pictures
// and four otherwise. An image that falls short is drawn as plain colour.
bool hasPixels(const std::shared_ptr<const Image>& image) {
    return image && image->width > 0 && image->height > 0 &&
           image->rgba.size() >= size_t(image->width) * size_t(image->height) * (image->alphaOnly ? 1 : 4);
}
} // namespace

bool OverlayPass::build(std::string& error) {
    // One program for both ways of drawing: each linked program costs a software renderer its
    // compiled code and state for good.
    if (!program_.build(shaders::kOverlayVertex, shaders::kOverlayFragment, error))
        return false;
    program_.use();
    program_.set("uTexture", 0);
    stream_.build({2, 2, 4});
    return true;
}

void OverlayPass::place(const OverlayList& list, GpuCache& cache) {
    // Where each quad's picture comes from; uploads happen here, before anything is drawn.
    atlas_.beginFrame();
    textures_.clear();
    pixels_.clear();
    drawn_.clear();
    quadVertices_.clear();
    for (const OverlayQuad& q : list.quads) {
        if (q.color.a * 255.0f < 0.5f)
            continue; // rounds to no change at all
        OverlayAtlas::Place place{glm::vec2(0.0f), glm::vec2(1.0f)};
        GLuint texture = atlas_.texture();
        if (!hasPixels(q.image)) {
            place = atlas_.white(); // a missing picture samples as white: the colour alone
        } else if (const int level = atlasLevel(q);
                   auto found =
                       level >= 0 ? atlas_.place(q.image, cache.uploadsThisFrame, level) : std::nullopt) {
            place = *found;
        } else {
            texture = cache.texture(q.image);
        }
        drawn_.push_back(&q);
        textures_.push_back(texture);
        pixels_.push_back(pixelsOf(q, list.screenSize));
        glm::vec2 centre = (q.min + q.max) * 0.5f, half = (q.max - q.min) * 0.5f;
        // Clockwise on screen with y down is a positive angle.
        float a = glm::radians(q.rotationDegrees), cs = std::cos(a), sn = std::sin(a);
        const glm::vec2 corner[4] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
        const glm::vec2 uv[4] = {q.uvMin, {q.uvMax.x, q.uvMin.y}, q.uvMax, {q.uvMin.x, q.uvMax.y}};
        for (int k : {0, 1, 2, 0, 2, 3}) {
            glm::vec2 o = corner[k] * half;
            glm::vec2 p = centre + glm::vec2(o.x * cs - o.y * sn, o.x * sn + o.y * cs);
            glm::vec2 t = place.map(uv[k]);
            quadVertices_.insert(quadVertices_.end(),
                                 {p.x, p.y, t.x, t.y, q.color.r, q.color.g, q.color.b, q.color.a});
        }
    }
    vertices_.clear();
    runs_.clear();
}

void OverlayPass::addQuad(size_t i, size_t firstRun) {
    constexpr size_t kFloats = 6 * 8;
    const GLint first = GLint(vertices_.size() / 8);
    vertices_.insert(vertices_.end(), quadVertices_.begin() + std::ptrdiff_t(i * kFloats),
                     quadVertices_.begin() + std::ptrdiff_t((i + 1) * kFloats));
    if (runs_.size() > firstRun && runs_.back().texture == textures_[i] &&
        runs_.back().first + runs_.back().count == first)
        runs_.back().count += 6;
    else
        runs_.push_back({first, 6, textures_[i]});
}

void OverlayPass::send(bool premultiply, glm::ivec2 targetSize) {
    stream_.upload(vertices_);
    program_.use();
    program_.set("uScreen", glm::vec2(targetSize));
    program_.set("uPremultiply", premultiply ? 1 : 0);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glActiveTexture(GL_TEXTURE0);
    bound_ = 0;
}

void OverlayPass::submit(std::span<const Run> runs, RenderStats& stats) {
    for (const Run& run : runs) {
        if (run.texture != bound_) {
            glBindTexture(GL_TEXTURE_2D, run.texture);
            bound_ = run.texture;
            ++stats.textureSwitches;
        }
        glDrawArrays(GL_TRIANGLES, run.first, run.count);
        ++stats.drawCalls;
        stats.triangles += run.count / 3;
    }
}

void OverlayPass::draw(const OverlayList& list, glm::ivec2 targetSize, GpuCache& cache, RenderStats& stats) {
    if (list.quads.empty())
        return;
    place(list, cache);
    for (size_t i = 0; i < drawn_.size(); ++i)
        addQuad(i, 0);
    send(false, targetSize);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    submit(runs_, stats);
    glDisable(GL_BLEND);
}

void OverlayPass::redrawAreas(const OverlayList& list, glm::ivec2 targetSize,
                              const std::vector<PixelArea>& areas, GpuCache& cache, RenderStats& stats) {
    if (areas.empty())
        return;
    place(list, cache);
    // Each area gets the quads that reach it, in order, one after another in the vertices sent.
    areaRunEnds_.clear();
    for (const PixelArea& area : areas) {
        const size_t areaStart = runs_.size();
        for (size_t i = 0; i < drawn_.size(); ++i) {
            const PixelArea& p = pixels_[i];
            if (p.min.x < area.max.x && area.min.x < p.max.x && p.min.y < area.max.y && area.min.y < p.max.y)
                addQuad(i, areaStart);
        }
        areaRunEnds_.push_back(runs_.size());
    }
    send(true, targetSize);
    glEnable(GL_SCISSOR_TEST);
    glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
    size_t runStart = 0;
    for (size_t k = 0; k < areas.size(); ++k) {
        const PixelArea& area = areas[k];
        // GL counts rows from the bottom.
        glScissor(area.min.x, targetSize.y - area.max.y, area.max.x - area.min.x, area.max.y - area.min.y);
        glDisable(GL_BLEND);
        glClear(GL_COLOR_BUFFER_BIT);
        glEnable(GL_BLEND);
        glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        submit(std::span(runs_).subspan(runStart, areaRunEnds_[k] - runStart), stats);
        runStart = areaRunEnds_[k];
    }
    glDisable(GL_BLEND);
    glDisable(GL_SCISSOR_TEST);
}

} // namespace skyramp
