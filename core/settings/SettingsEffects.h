#pragma once
#include <initializer_list>

#include "platform/vehicle/DriverInput.h"

namespace skyramp {

class AudioSource;
class SceneObject;

// The engine effects of the player's settings and the start-up rules that apply the saved
// values. Every scene's settings copy is built from these, so the copies differ only in
// which handler does what and in which order.
namespace settings {

// Global engine state: it stays in force across scene loads until changed.
void setListenerPaused(bool paused);
bool listenerPaused();
void setShadowsOn(bool on);
bool shadowsOn();
void setQualityLevel(int level);
// The player chose a quality in a settings panel: that level, and back to the full resolution
// with the frame-rate adjuster starting over.
void chooseQualityLevel(int level);
int qualityLevel();
// Stores the player's quality choice (0 low, 1 medium, 2 high): its flag is set and the flags of
// the higher levels are cleared. Since the highest flag set wins at the next start, a lower
// choice would otherwise be lost on a restart after a higher one.
void storeQualityChoice(int level);
void setControllerMode(ControllerMode mode);
ControllerMode controllerMode();

// Marker helpers: missing objects are skipped.
void showPair(SceneObject* shownWhenTrue, SceneObject* shownWhenFalse, bool value);
void showOnly(std::initializer_list<SceneObject*> group, SceneObject* shown);
void setVisible(SceneObject* object, bool visible);

// Start-up rules. Each applies the saved value and reports what it applied; a value the rule
// does not know changes nothing.
// "shadows": 0 on, 1 off. Returns checkshadow (true = off) when applied.
bool applyStoredShadows(SceneObject* onMarker, SceneObject* offMarker, bool& checkshadow);
// "muted": 0 sound on, 1 off. Returns whether applied; `muted` takes the value.
bool applyStoredSound(SceneObject* onMarker, SceneObject* offMarker, bool& muted);
// "LowQuality", "MediumQuality", "HighQuality": the highest flag set wins; markers optional.
void applyStoredQuality(SceneObject* low, SceneObject* medium, SceneObject* high);
// The volume slider's effect: the music source (which also speaks the countdown) plays at
// `value`, and so do the engine and the effects.
void setVolume(AudioSource* music, float value);
// "control": the scheme the player drives with, 1 touch buttons, 2 steering wheel, 3 tilt. A save
// that has none yet (or an unknown value) drives with the vehicle input's current mode, so the
// settings mark that one instead of every scheme.
int controlSchemeInUse(int stored);
// Shows the marker of `scheme` (1 to 3) only.
void markControlScheme(SceneObject* touch, SceneObject* steering, SceneObject* tilt, int scheme);
// "volume", defaulting to the music source's own volume.
float storedVolume(const AudioSource* music);

} // namespace settings
} // namespace skyramp
