/*
 * Draws the level's driving line into a picture once, then moves a dot over it to follow the car.
 * The first lateUpdate calls prepare, which fits the line to the picture through drawLine; that
 * sets the origin and scale which onMap uses for both the drawing and the dot. The map shows only
 * when there is a line and the saved setting allows it.
 */
#include "driving/TrackMap.h"

#include <algorithm>
#include <cmath>

#include "core/SavedState.h"
#include "core/Tags.h"
#include "driving/GamePlayManager.h"
#include "platform/engine/Engine.h"
#include "platform/render/Overlay.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiRect.h"

namespace skyramp {

namespace {
constexpr float kMargin = 12.0f; // picture units kept free round the line

struct Ink {
    uint8_t r, g, b, a;
};
constexpr Ink kRoadEdge{20, 24, 32, 230};
constexpr Ink kRoad{235, 238, 245, 255};
constexpr Ink kSavePoint{60, 220, 90, 255};
constexpr Ink kFinish{255, 210, 40, 255};

// Fills a disc, testing each pixel's middle against the radius. The box is cut to the picture
// first, so a disc partly or wholly outside it writes nothing out of range. Colour is replaced,
// not blended, while alpha keeps the higher value.
void blot(Image& image, glm::vec2 at, float radius, Ink ink) {
    const int x0 = std::max(0, int(std::floor(at.x - radius))),
              x1 = std::min(image.width - 1, int(at.x + radius));
    const int y0 = std::max(0, int(std::floor(at.y - radius))),
              y1 = std::min(image.height - 1, int(at.y + radius));
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) {
            const glm::vec2 d = glm::vec2(float(x) + 0.5f, float(y) + 0.5f) - at;
            if (glm::dot(d, d) > radius * radius)
                continue;
            uint8_t* p = &image.rgba[(size_t(y) * size_t(image.width) + size_t(x)) * 4];
            p[0] = ink.r, p[1] = ink.g, p[2] = ink.b, p[3] = std::max(p[3], ink.a);
        }
}

void stroke(Image& image, glm::vec2 a, glm::vec2 b, float radius, Ink ink) {
    // Two discs per picture unit leave no gaps: 10 units take 21 discs. At least one step keeps
    // the division valid when both ends coincide.
    const int n = std::max(1, int(glm::distance(a, b) * 2.0f));
    for (int i = 0; i <= n; ++i)
        blot(image, glm::mix(a, b, float(i) / float(n)), radius, ink);
}
} // namespace

// After the first frame's starts, when the driving scene has put its level in place.
void TrackMap::prepare() {
    // Set first, so a level without a line is not tried again each frame.
    prepared_ = true;
    GamePlayManager* gm = GamePlayManager::instance;
    const std::vector<glm::vec3>* line = gm ? gm->drivingLine() : nullptr;
    hasLine_ = line != nullptr;
    if (hasLine_) {
        // Save points are read now, before the car passes them and they are hidden.
        std::vector<glm::vec3> saves;
        for (SceneObject* s : engine().findObjectsWithTag(tags::SavePointProp))
            saves.push_back(s->position());
        drawLine(*line, saves);
    }
    const bool shown = hasLine_ && saved::get(keys::TrackMap) != 0;
    if (box && box->activeSelf() != shown)
        shown ? box->show() : box->hide();
}

void TrackMap::setShownByPlayer(bool shown) {
    // The choice is saved even without a line to show, so it holds for later levels; prepare reads
    // it when the map is set up.
    saved::set(keys::TrackMap, shown ? 1 : 0);
    const bool visible = shown && hasLine_;
    if (box && box->activeSelf() != visible)
        visible ? box->show() : box->hide();
}

bool TrackMap::shown() const {
    return box && box->activeInHierarchy();
}

glm::vec2 TrackMap::onMap(const glm::vec3& world) const {
    // World z grows northwards but picture y grows downwards, hence the turned subtraction. With
    // origin (100, 400) and scale 0.5, world x 140, z 360 falls at (20, 20).
    return {(world.x - origin_.x) * scale_, (origin_.y - world.z) * scale_};
}

void TrackMap::drawLine(const std::vector<glm::vec3>& line, const std::vector<glm::vec3>& savePoints) {
    glm::vec2 lo(1e30f), hi(-1e30f);
    for (const glm::vec3& p : line) {
        lo = glm::min(lo, glm::vec2(p.x, p.z));
        hi = glm::max(hi, glm::vec2(p.x, p.z));
    }
    // North up, the same scale both ways, the line in the middle of the picture.
    const glm::vec2 room = size - 2.0f * kMargin;
    // At least 1 m each way, so a dead straight line does not divide by zero. The line must hold
    // at least one point, as its last one is read for the finish.
    const glm::vec2 span = glm::max(hi - lo, glm::vec2(1.0f));
    scale_ = std::min(room.x / span.x, room.y / span.y);
    const glm::vec2 centre = 0.5f * (lo + hi);
    origin_ = {centre.x - 0.5f * size.x / scale_, centre.y + 0.5f * size.y / scale_};

    auto image = std::make_shared<Image>();
    image->width = int(size.x);
    image->height = int(size.y);
    image->rgba.assign(size_t(image->width) * size_t(image->height) * 4, 0);
    // The whole dark edge goes down before the road, or the edge of one segment would cut across
    // the road of the one before it.
    for (int pass = 0; pass < 2; ++pass)
        for (size_t i = 0; i + 1 < line.size(); ++i)
            stroke(*image, onMap(line[i]), onMap(line[i + 1]), pass == 0 ? 3.5f : 2.0f,
                   pass == 0 ? kRoadEdge : kRoad);
    for (const glm::vec3& s : savePoints) {
        blot(*image, onMap(s), 5.5f, kRoadEdge);
        blot(*image, onMap(s), 4.0f, kSavePoint);
    }
    blot(*image, onMap(line.back()), 6.0f, kRoadEdge);
    blot(*image, onMap(line.back()), 4.5f, kFinish);
    image->version = 1;
    if (picture)
        picture->sprite = std::move(image);
}

void TrackMap::lateUpdate() {
    if (!prepared_)
        prepare();
    GamePlayManager* gm = GamePlayManager::instance;
    if (!hasLine_ || !carDot || !gm || !gm->Loader)
        return;
    // A car beyond the drawn area keeps its dot at the picture's border.
    carDot->anchoredPosition = glm::clamp(onMap(gm->Loader->position()), glm::vec2(0.0f), size);
}

} // namespace skyramp
