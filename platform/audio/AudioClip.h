#pragma once
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/audio/AudioGroup.h"
#include "platform/audio/ClipSamples.h"

namespace skyramp {

// A sound, decoded once and shared by every source that plays it. Without a mixer (or when
// the file is missing) a clip still has its name, so plays are recorded and the game runs on
// silently.
class AudioClip {
public:
    AudioClip(std::string name, float seconds) : name_(std::move(name)), seconds_(seconds) {}

    const std::string& name() const { return name_; }
    float seconds() const { return seconds_; }
    const ClipSamples& samples() const { return samples_; }

    // The group this clip is mixed in whatever source plays it (a voice line on the music
    // source stays a voice); none: the source's group.
    std::optional<AudioGroup> group;

private:
    friend class AudioSystem; // fills in the samples when they are decoded
    std::string name_;
    ClipSamples samples_;
    float seconds_;
    bool pending_ = false; // still being decoded
};

using AudioClipRef = std::shared_ptr<AudioClip>;

// The clip of that name from the running engine's audio system (loaded from the sounds
// folder on first use); a silent clip of that name when there is no audio system.
AudioClipRef loadClip(std::string_view name);

} // namespace skyramp
