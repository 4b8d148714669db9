#pragma once
#include <glm/glm.hpp>
#include <memory>
#include <vector>

#include "platform/engine/Component.h"

namespace skyramp {

class SceneObject;
class UiImage;
class UiRect;
struct Image;

// The small map of the driving HUD: the level's driving line seen from above, its save points,
// the finish and a dot where the player's car is. The player can switch it off in the settings
// (saved "trackmap" 0); without a driving line (free roam) it stays hidden.
class TrackMap : public Component {
public:
    SceneObject* box = nullptr;     // shown and hidden as a whole
    UiImage* picture = nullptr;     // the line, drawn once when the run starts
    UiRect* carDot = nullptr;       // moved to the car every frame
    glm::vec2 size{190.0f, 170.0f}; // the picture's size in canvas units (and its pixels)

    void lateUpdate() override;

    // The settings' switch: saves the choice and shows or hides the map at once.
    void setShownByPlayer(bool shown);
    // Where a world position falls on the picture, in its units from the top left.
    glm::vec2 onMap(const glm::vec3& world) const;
    bool hasLine() const { return hasLine_; }
    bool shown() const;

private:
    void prepare();
    void drawLine(const std::vector<glm::vec3>& line, const std::vector<glm::vec3>& savePoints);
    glm::vec2 origin_{0.0f}; // world x, z of the picture's top left
    float scale_ = 1.0f;     // picture units per metre
    bool hasLine_ = false;
    bool prepared_ = false;
};

} // namespace skyramp
