#pragma once
#include <glm/vec3.hpp>
#include <optional>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/engine/Component.h"

namespace skyramp {

// A sound player on a scene object. `play` starts `clip` from the beginning (replacing what
// it was playing), `playOneShot` layers another clip on top without touching it. Hiding the
// object, disabling the component or destroying it stops everything it plays. `volume` is
// applied every frame, so code may just set it. isPlaying() is false while the listener is
// paused; the position is kept and playback continues when it resumes. `pitch` (1 = as
// recorded) and `loop` are read every frame too, so a clip may be set to loop after it started.
// A spatial source is heard from where its object stands, to the left or right of the listener
// (the camera that renders); any other is heard in the middle, as the music and the engine are.
// playAt and playOneShotAt place one play at a point of the world instead.
class AudioSource : public Component {
public:
    AudioClipRef clip;
    float volume = 1.0f;
    bool loop = false;
    float pitch = 1.0f; // playback rate: 2 plays an octave higher and twice as fast
    AudioGroup group = AudioGroup::Effects;
    bool playOnEnable = false; // music sources start when their object is shown
    bool spatial = false;

    void play();
    void playAt(const glm::vec3& where);
    void stop();
    void playOneShot(AudioClipRef other, float volumeScale = 1.0f);
    void playOneShotAt(AudioClipRef other, const glm::vec3& where, float volumeScale = 1.0f);
    bool isPlaying() const;
    // Seconds into `clip` (0 when not playing it).
    double time() const;

    void onEnable() override;
    void onDisable() override { stopAll(); }
    void onDestroy() override { stopAll(); }

private:
    void startMain(std::optional<glm::vec3> where);
    void startOneShot(AudioClipRef other, float volumeScale, std::optional<glm::vec3> where);
    void stopAll();
    void forget();
    uint64_t main_ = 0;
    std::vector<uint64_t> oneShots_;
};

} // namespace skyramp
