#pragma once
#include <string>
#include <vector>

#include "platform/engine/Prefab.h"
#include "platform/engine/SceneObject.h"

namespace skyramp {

class AudioSource;
class FollowCamera;
class SceneObject;

// The sounds and effects the vehicle's rules play when the car picks something up, knocks
// someone over or boosts. The driving scene fills them in at set-up.
struct RunFeedback {
    AudioSource* boxcollidersound = nullptr;
    AudioSource* starsound = nullptr;
    AudioSource* checkpointsound = nullptr;
    AudioSource* footballsound = nullptr;
    AudioSource* coinsound = nullptr;
    AudioSource* giftsound = nullptr;
    AudioSource* HeroHitSound = nullptr;
    AudioSource* boostsound = nullptr;
    Prefab brokenboxprefeb;
    Prefab footballparticle;
    Prefab checkpointparticle;
    Prefab scorecountparticle;
    Prefab whitepropsparticle;
    Prefab goldpropsparticle;
    SceneObject* CoinImg = nullptr; // the HUD's coin image a star shows
};

// What the vehicle's rules and the services may do to the run in progress: award points, end
// it, switch the nitro's and the cameras' effects, and read the little state they decide on.
// The driving scene's controller is the one implementation; rules reach it through `current`
// and so never depend on the controller itself, whose changes then recompile no rule.
class DrivingRun {
public:
    static inline DrivingRun* current = nullptr; // the driving scene's run, while it is loaded

    // `current`, unless its scene is being torn down (for services that outlive the scene).
    static DrivingRun* alive() { return current && !current->closing() ? current : nullptr; }

    virtual ~DrivingRun() = default;

    // State the rules read
    virtual SceneObject* player() const = 0;      // the player's car, once set up
    virtual void setPlayer(SceneObject* car) = 0; // the nitro looks the car up again on a press
    virtual SceneObject* controls() const = 0;    // the on-screen driving controls' panel
    // The driving controls are up: the player is driving (not in a countdown, an offer or an end).
    bool controlsShown() const;
    // The run is under way: the countdown is over and no end (not even the finish) has begun.
    virtual bool driving() const = 0;
    // The career level's driving line, start to finish (none in free roam or without a line).
    virtual const std::vector<Vec3>* drivingLine() const = 0;
    virtual bool runEnding() const = 0; // a finish or mission-fail sequence has begun
    virtual bool runEnded() const = 0;  // the run's result has been handed over
    virtual bool closing() const = 0;   // the controller is destroyed with its scene
    virtual RunFeedback& feedback() = 0;
    virtual FollowCamera* followCamera() const = 0; // the driving camera following the car

    // Points: adds them to the score on the HUD and floats their label ("+80") over the car.
    enum class Label { Float, None };
    virtual void award(int points, Label label = Label::Float) = 0;

    // The finish: `FinishReached` (which calls `BeginRunEnding`) when it is crossed (no other end may
    // overtake it), the finish look (controls away, confetti, the completion music), "LEVEL COMPLETE" a
    // second later and `LevelComplete` to hand the result over.
    virtual void BeginRunEnding() = 0;
    // The car crossed the finish: the run's time is taken now (saved, with the best time, if the
    // run completes) and the run begins to end.
    virtual void FinishReached() = 0;
    virtual void showFinish() = 0;
    virtual void showLevelComplete() = 0;
    virtual void LevelComplete() = 0;

    // Effects: the nitro's sound, screen effect and motion blur; the driving camera on or off
    // (a loop's camera takes over meanwhile).
    virtual void nitroEffects(bool on) = 0;
    virtual void setDrivingCamera(bool on) = 0;
    // A short notice in the HUD's status line ("BACK ON THE ROAD"), taken away after `seconds`
    // unless another text has replaced it meanwhile.
    virtual void showNotice(const std::string& text, float seconds) = 0;
    // The player watched the rewarded video for another chance.
    virtual void ReviveRewardFun() = 0;
};

} // namespace skyramp
