#pragma once
#include <array>
#include <deque>
#include <glm/glm.hpp>
#include <vector>

#include "platform/engine/Component.h"

namespace skyramp {

// Marks laid flat on the ground (tyre marks): strips of quads, one strip per trail, kept up to
// `capacity` quads, so the oldest give way to new ones and a long drift never costs more. Each
// quad stays for `holdSeconds` of scaled game time, then fades out over `fadeSeconds`. The
// renderer draws every shown set of marks together in one call, just above the surface.
class GroundMarks : public Component {
public:
    size_t capacity = 600;
    float holdSeconds = 8.0f;
    float fadeSeconds = 4.0f;
    glm::vec4 color{0.05f, 0.05f, 0.06f, 0.7f}; // alpha at full strength
    float minStep = 0.25f;                      // metres a trail moves before a new quad
    float breakDistance = 4.0f;                 // a jump further than this starts a new strip

    struct Quad {
        std::array<glm::vec3, 4> corners; // start left, start right, end right, end left
        float strength;                   // 0..1 of `color`'s alpha
        float age;
    };

    // Continues strip `trail` to `point` on a surface facing `normal`, `width` metres wide.
    void extend(size_t trail, const glm::vec3& point, const glm::vec3& normal, float width, float strength);
    // The trail's next extend starts a new strip (the wheel left the ground or stopped sliding).
    void lift(size_t trail);
    void clear();

    const std::deque<Quad>& quads() const { return quads_; }
    size_t count() const { return quads_.size(); }
    float opacityOf(const Quad& q) const; // alpha now, with the fade

    void onEnable() override;
    void onDisable() override;
    ~GroundMarks() override;
    void update() override;

private:
    struct TrailEnd {
        bool down = false;
        glm::vec3 point{0.0f}, left{0.0f}, right{0.0f};
    };
    std::deque<Quad> quads_;
    std::vector<TrailEnd> trails_;
};

} // namespace skyramp
