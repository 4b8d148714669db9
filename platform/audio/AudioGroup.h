#pragma once
#include <array>

namespace skyramp {

// The mix groups. Each has its own level in the mix (AudioSystem::groupGain), so the music can
// sit under the engine and the effects, and the countdown voice above everything.
enum class AudioGroup { Music, Engine, Effects, Voice };
inline constexpr int kAudioGroupCount = 4;

// The levels the game mixes at: together well under full scale when everything plays at once,
// the limiter takes care of the rest.
inline constexpr std::array<float, kAudioGroupCount> kDefaultGroupGains{0.32f, 0.30f, 0.42f, 0.6f};

const char* audioGroupName(AudioGroup group);

} // namespace skyramp
