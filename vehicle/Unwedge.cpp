#include "vehicle/Unwedge.h"

#include <algorithm>
#include <cmath>

#include "core/SavedState.h"
#include "driving/GamePlayManager.h"
#include "platform/engine/Engine.h"
#include "platform/physics/Rigidbody.h"
#include "platform/ui/UiText.h"

namespace skyramp {

void Unwedge::nearestOnLine(const std::vector<Vec3>& line, const Vec3& at, Vec3& point, Vec3& along) {
    float best = 1e30f;
    for (size_t i = 0; i + 1 < line.size(); ++i) {
        const Vec3 a = line[i], ab = line[i + 1] - line[i];
        const float t = std::clamp(glm::dot(at - a, ab) / std::max(glm::dot(ab, ab), 1e-6f), 0.0f, 1.0f);
        const float d = glm::distance(at, a + ab * t);
        if (d < best) {
            best = d;
            point = a + ab * t;
            along = ab;
        }
    }
}

void Unwedge::onCollisionEnter(const Collision& collision) {
    // A wall or a rail: something fixed, met side-on (the road itself pushes up).
    if (!collision.rigidbody && std::abs(collision.normal.y) < 0.6f)
        sinceWall_ = 0.0f;
}

void Unwedge::fixedUpdate() {
    const float step = engine().time().fixedDeltaTime();
    sinceWall_ += step;
    GamePlayManager* gm = GamePlayManager::instance;
    auto* body = gameObject().getComponent<Rigidbody>();
    const bool driving = gm && gm->istart && !gm->gameover && body && !body->isKinematic();
    const LevelStatus* record = driving && gm->levelpref >= 1 && gm->levelpref <= int(gm->levels.size())
                                    ? &gm->levels[size_t(gm->levelpref - 1)]
                                    : nullptr;
    const bool career = saved::get(keys::FreeMode) != 1;
    if (!record || !career || record->roadLine.size() < 2) {
        counting_ = false;
        stuck_ = 0.0f;
        return;
    }
    const bool slow = body->speed() < walkingPace;
    const bool overturned = gameObject().up().y < 0.5f; // on its side or its roof
    if (slow && (counting_ || sinceWall_ < wallMemory || overturned)) {
        counting_ = true;
        stuck_ += step;
    } else {
        counting_ = false;
        stuck_ = 0.0f;
    }
    if (stuck_ >= stuckFor) {
        counting_ = false;
        stuck_ = 0.0f;
        sinceWall_ = 1e9f;
        putBack(record->roadLine);
    }
}

void Unwedge::putBack(const std::vector<Vec3>& line) {
    Vec3 point(0.0f), along(0.0f, 0.0f, 1.0f);
    nearestOnLine(line, gameObject().position(), point, along);
    along.y = 0.0f;
    if (glm::length(along) < 1e-3f)
        along = Vec3(0.0f, 0.0f, 1.0f);
    // The line runs a metre over the road; the car is set down just above it.
    gameObject().setPosition(point + Vec3(0.0f, 0.2f, 0.0f));
    gameObject().setRotation(Quat(Vec3(0.0f, std::atan2(along.x, along.z), 0.0f)));
    if (auto* body = gameObject().getComponent<Rigidbody>()) {
        body->setVelocity(Vec3(0.0f));
        body->setAngularVelocity(Vec3(0.0f));
    }
    engine().log().info("Unwedge: the car was stuck and is back on the road");
    GamePlayManager* gm = GamePlayManager::instance;
    if (!gm || !gm->status || !gm->StatusText)
        return;
    gm->status->setActive(true);
    gm->StatusText->text = kNotice;
    gm->StatusText->color = glm::vec4(1.0f);
    invoke(
        "hidenotice",
        [] {
            GamePlayManager* m = GamePlayManager::instance;
            if (m && m->status && m->StatusText && m->StatusText->text == kNotice)
                m->status->setActive(false);
        },
        noticeSeconds);
}

} // namespace skyramp
