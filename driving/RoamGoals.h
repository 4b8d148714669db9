#pragma once
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/SceneObject.h"

namespace skyramp {

class CarController;
class SceneObject;
class disableRagdoll;

// A ring trial of the open map: its rings driven through in order against the clock, the
// first starting it and the last finishing it (a lap's last ring is its first again).
struct RoamTrial {
    int number = 0;          // 1 … keys::kRoamTrials: its saved keys
    std::string title;       // "AVENUE SPRINT"
    std::vector<Vec3> rings; // where each ring stands on the road
    int coins = 0;
    std::vector<SceneObject*> looks; // one per ring, shown while it is the next to take
};

// A stunt challenge: one jump that long, one jump that high, a loop driven round, or a stretch
// of road driven from one ring to another without knocking anyone over.
struct RoamStunt {
    enum class Kind { LongestJump, BiggestAir, Loop, CleanRun };
    int number = 0; // 1 … keys::kRoamStunts
    std::string title;
    Kind kind = Kind::LongestJump;
    float target = 0.0f;       // metres along (LongestJump) or up (BiggestAir)
    Vec3 from{0.0f}, to{0.0f}; // CleanRun: where the stretch begins and ends
    int coins = 0;
    std::vector<SceneObject*> looks; // CleanRun: its two rings
};

// A pickup lying somewhere on the map.
struct RoamToken {
    int number = 0; // 1 … keys::kRoamTokens
    Vec3 at{0.0f};
    int coins = 0;
    SceneObject* look = nullptr;
};

// The goals of the open map: ring trials, stunt challenges and pickups. Each pays its coins
// once, into the balance; the saved state keeps what has paid and each trial's best time, so
// the map remembers them across sessions. While driving, the HUD's timer shows the running
// trial's time, or else how long the session has been driven, and the score line the coins
// this session has earned (the map's props pay too, a coin for every ten points).
class RoamGoals : public Component {
public:
    static inline RoamGoals* instance = nullptr;

    std::vector<RoamTrial> trials;
    std::vector<RoamStunt> stunts;
    std::vector<RoamToken> tokens;
    float ringRadius = 9.0f; // a ring is taken within this distance of its middle
    float tokenReach = 3.5f; // a pickup is taken within this distance
    float minimumAir = 0.3f; // seconds off the ground before a hop counts as a jump

    void awake() override;
    void start() override;
    void fixedUpdate() override;
    void onDestroy() override;

    // The trial under way, or none.
    const RoamTrial* runningTrial() const;
    float trialSeconds() const { return trialSeconds_; }
    float sessionSeconds() const { return sessionSeconds_; }
    int sessionCoins() const { return sessionCoins_; }
    // This session's longest and highest jumps, metres.
    float longestJump() const { return longestJump_; }
    float biggestAir() const { return biggestAir_; }
    int tokensFound() const;

    // Points the map's props award pay coins too: a coin for every ten.
    void pointsAwarded(int points);
    // The text of the HUD's timer and score line.
    std::string timerText() const;
    std::string scoreText() const;

private:
    void pay(int coins);
    void watchTrials(const Vec3& from, const Vec3& to);
    void startTrial(size_t index);
    void finishTrial();
    void showNextRing();
    void watchAir(const Vec3& at, bool grounded);
    void watchLoop(bool grounded, float upY);
    void watchCleanRuns(const Vec3& from, const Vec3& to);
    void watchTokens(const Vec3& at);
    void stuntDone(RoamStunt& stunt, const std::string& detail);
    bool passes(const Vec3& from, const Vec3& to, const Vec3& ring) const;
    int knockedOver() const;
    void notice(const std::string& text, float seconds);
    void refreshHud();

    int running_ = -1;  // index into trials
    int finished_ = -1; // the trial just finished, while the car is still in its start ring
    size_t nextRing_ = 0;
    float trialSeconds_ = 0.0f;
    float sessionSeconds_ = 0.0f;
    int sessionCoins_ = 0;
    int pointsUnpaid_ = 0;
    bool hasLast_ = false;
    Vec3 last_{0.0f};
    // the jump in the air
    bool inAir_ = false;
    float airSeconds_ = 0.0f;
    Vec3 takeOff_{0.0f};
    float peak_ = 0.0f;
    float longestJump_ = 0.0f, biggestAir_ = 0.0f;
    // the loop: upside down on the wheels, then upright again
    float upsideDownAgo_ = -1.0f;
    // clean runs under way: index into stunts, and how many had been knocked over at its start
    int cleanRun_ = -1;
    int knockedAtStart_ = 0;
    std::vector<disableRagdoll*> pedestrians_;
};

} // namespace skyramp
