/*
 * Tracks the open map's goals on the physics step: fixedUpdate compares the car's last place with
 * its present one and hands both to the watchers, so a ring crossed between two steps still
 * counts. A goal reached is marked in the saved state and paid through pay, which raises the
 * balance and the session's total together. A step too long to have been driven drops the trial
 * and clean run before a watcher sees it. The running trial and clean run are kept as indices, -1
 * for none, so trials and stunts must not be reordered meanwhile.
 */
#include "driving/RoamGoals.h"

#include <algorithm>
#include <cmath>

#include "core/RunTimes.h"
#include "core/SavedState.h"
#include "core/Tags.h"
#include "driving/GamePlayManager.h"
#include "platform/engine/Engine.h"
#include "platform/ui/UiText.h"
#include "platform/vehicle/CarController.h"
#include "vehicle/disableRagdoll.h"

namespace skyramp {

namespace {
constexpr int kPointsPerCoin = 10;
// A car that moves further than this in one physics step was put somewhere (a respawn), not
// driven there: nothing it passed on the way counts.
constexpr float kTeleport = 15.0f;
constexpr float kLoopWindow = 6.0f; // seconds from upside down to upright for a loop to count

std::string coinsText(int coins) {
    std::string text = "+";
    text += std::to_string(coins);
    text += "$";
    return text;
}

// Rounds down, so the text never claims more than was reached: 29.9 gives "29 M".
std::string metres(float m) {
    return std::to_string(int(std::floor(m))) + " M";
}
} // namespace

void RoamGoals::awake() {
    instance = this;
}

void RoamGoals::onDestroy() {
    // Clears the pointer only if it is still this object's, so a newer instance that has taken
    // over stays reachable.
    if (instance == this)
        instance = nullptr;
}

void RoamGoals::start() {
    // Pickups found in an earlier session stay hidden. watchTokens skips hidden looks, so this
    // also keeps them from being taken again.
    for (const RoamToken& t : tokens)
        if (t.look)
            t.look->setActive(saved::get(keys::roamTokenFound(t.number)) != 1);
    for (SceneObject* o : engine().findObjectsWithTag(tags::StickMan))
        if (auto* p = o->getComponent<disableRagdoll>())
            pedestrians_.push_back(p);
    showNextRing();
    refreshHud();
}

const RoamTrial* RoamGoals::runningTrial() const {
    return running_ >= 0 ? &trials[size_t(running_)] : nullptr;
}

// Counts from the saved state, so pickups of earlier sessions are included.
int RoamGoals::tokensFound() const {
    return int(std::count_if(tokens.begin(), tokens.end(), [](const RoamToken& t) {
        return saved::get(keys::roamTokenFound(t.number)) == 1;
    }));
}

void RoamGoals::pay(int coins) {
    if (coins <= 0)
        return;
    saved::set(keys::TotalEarning, saved::get(keys::TotalEarning) + coins);
    saved::set(keys::RoamCoins, saved::get(keys::RoamCoins) + coins);
    sessionCoins_ += coins;
}

void RoamGoals::pointsAwarded(int points) {
    // Points short of a whole coin are carried over. 25 points pay 2 coins and leave 5; 7 more
    // make 12, which pays 1 and leaves 2. Negative awards count as 0.
    pointsUnpaid_ += std::max(points, 0);
    const int coins = pointsUnpaid_ / kPointsPerCoin;
    pointsUnpaid_ -= coins * kPointsPerCoin;
    pay(coins);
    refreshHud();
}

std::string RoamGoals::timerText() const {
    if (running_ >= 0)
        return runTimeText(trialSeconds_);
    return GamePlayManager::formatTime(sessionSeconds_);
}

std::string RoamGoals::scoreText() const {
    return coinsText(sessionCoins_);
}

void RoamGoals::refreshHud() {
    GamePlayManager* gm = GamePlayManager::instance;
    if (!gm)
        return;
    // Until some driving time has been counted or a trial runs, the timer keeps whatever text it
    // already has.
    if (gm->timeRemaningtext && (sessionSeconds_ > 0.0f || running_ >= 0))
        gm->timeRemaningtext->setText(timerText());
    if (gm->scoreText)
        gm->scoreText->setText(scoreText());
}

void RoamGoals::notice(const std::string& text, float seconds) {
    if (GamePlayManager* gm = GamePlayManager::instance)
        gm->showNotice(text, seconds);
}

bool RoamGoals::passes(const Vec3& from, const Vec3& to, const Vec3& ring) const {
    // Within the ring's reach across the road, and not far above or below it (a jump over a
    // ring still takes it; a road crossing under another does not).
    const glm::vec2 a(from.x, from.z), b(to.x, to.z), c(ring.x, ring.z);
    const glm::vec2 ab = b - a;
    // How far along the step, 0 to 1, the car came closest to the ring, seen from above. The clamp
    // keeps the point on the stretch really driven, and the small floor under the division covers
    // a car that has not moved.
    const float t = glm::clamp(glm::dot(c - a, ab) / std::max(glm::dot(ab, ab), 1e-6f), 0.0f, 1.0f);
    const float y = glm::mix(from.y, to.y, t);
    // With the default radius of 9, a ring is taken from 3 m below its middle to 22.5 m above it,
    // measured at the height the car had at that closest point.
    return glm::distance(a + ab * t, c) < ringRadius && y > ring.y - 3.0f && y < ring.y + 2.5f * ringRadius;
}

void RoamGoals::fixedUpdate() {
    GamePlayManager* gm = GamePlayManager::instance;
    SceneObject* car = gm ? gm->Loader : nullptr;
    if (!car) {
        // With no car there is no earlier place to compare with; the next car's first step must
        // not be measured from the old one's.
        hasLast_ = false;
        return;
    }
    // While the controls are away (a countdown, a revive offer) nothing counts; where the car
    // was stays known, so a revive that puts it back on a save point abandons a trial.
    if (!gm->controlsShown() || gm->runEnding() || gm->runEnded())
        return;
    const float dt = engine().time().deltaTime();
    sessionSeconds_ += dt;
    if (running_ >= 0)
        trialSeconds_ += dt;
    const Vec3 at = car->position();
    // Has to come before the watchers: otherwise the straight line from the old place to the new
    // one could take rings the car never drove through.
    if (hasLast_ && glm::distance(last_, at) > kTeleport) {
        if (running_ >= 0) {
            notice(trials[size_t(running_)].title + " ABANDONED", 2.5f);
            running_ = -1;
            showNextRing();
        }
        cleanRun_ = -1;
        // A jump cut short by a respawn is forgotten, or the distance to the save point would be
        // measured as its length.
        inAir_ = false;
        hasLast_ = false;
    }
    // Skipped on the first step and straight after a respawn, when there is no driven stretch to
    // test. Jumps, loops and pickups need only the present place and go on below.
    if (hasLast_) {
        watchTrials(last_, at);
        watchCleanRuns(last_, at);
    }
    auto* controller = car->getComponent<CarController>();
    const bool grounded = controller && controller->isGrounded();
    watchAir(at, grounded);
    watchLoop(grounded, car->up().y);
    watchTokens(at);
    last_ = at;
    hasLast_ = true;
    refreshHud();
}

// ---- ring trials -----------------------------------------------------------------------

void RoamGoals::watchTrials(const Vec3& from, const Vec3& to) {
    if (running_ >= 0) {
        RoamTrial& trial = trials[size_t(running_)];
        // The next ring is tested before the start ring. On a lap both can be the same place, and
        // there the last ring must finish the trial, not restart it.
        if (passes(from, to, trial.rings[nextRing_])) {
            ++nextRing_;
            if (nextRing_ == trial.rings.size())
                finishTrial();
            else
                showNextRing();
            return;
        }
        // Just after the start nextRing_ is 1 and the car is still inside the first ring; without
        // this condition the clock would restart on each step until it left.
        if (nextRing_ > 1 && passes(from, to, trial.rings.front()))
            startTrial(size_t(running_)); // back through its start: the clock starts again
        return;
    }
    // A lap finishes in its start ring: it starts again only once the car has left the ring.
    if (finished_ >= 0) {
        // The car must be 1.5 radii from the start ring, 13.5 m by default, before this trial can
        // start again. The gap beyond the ring's own reach stops a car at its rim from setting it
        // off at once.
        const Vec3 ring = trials[size_t(finished_)].rings.front();
        if (glm::distance(glm::vec2(to.x, to.z), glm::vec2(ring.x, ring.z)) > ringRadius * 1.5f)
            finished_ = -1;
    }
    // A trial needs two rings, since starting one makes ring 1 the next to take. The first trial
    // in the list wins where start rings overlap.
    for (size_t i = 0; i < trials.size(); ++i)
        if (int(i) != finished_ && trials[i].rings.size() >= 2 && passes(from, to, trials[i].rings.front())) {
            startTrial(i);
            return;
        }
}

void RoamGoals::startTrial(size_t index) {
    running_ = int(index);
    nextRing_ = 1;
    trialSeconds_ = 0.0f;
    notice(trials[index].title + ": GO!", 2.0f);
    showNextRing();
}

void RoamGoals::finishTrial() {
    RoamTrial& trial = trials[size_t(running_)];
    const float seconds = trialSeconds_;
    finished_ = running_;
    // Cleared before showNextRing below, which then brings back the start ring of each trial.
    running_ = -1;
    const keys::FloatKey bestKey = keys::roamTrialBest(trial.number);
    const float best = saved::get(bestKey);
    // A best time of 0 stands for none yet, so the first finish is a record whatever its time.
    const bool record = !(best > 0.0f) || seconds < best;
    if (record)
        saved::set(bestKey, seconds);
    std::string text = trial.title + " " + runTimeText(seconds);
    // Coins are paid on the first finish only. Later finishes can still improve the best time, and
    // the notice then says so in place of the coins.
    if (saved::get(keys::roamTrialDone(trial.number)) != 1) {
        saved::set(keys::roamTrialDone(trial.number), 1);
        pay(trial.coins);
        text += "  " + coinsText(trial.coins);
    } else if (record) {
        text += "  BEST!";
    }
    notice(text, 4.0f);
    engine().log().info("Free roam: " + trial.title + " in " + runTimeText(seconds) +
                        (record ? " (best)" : ""));
    showNextRing();
}

void RoamGoals::showNextRing() {
    // Each trial shows its start ring until one runs; the running one shows only its next ring.
    for (size_t i = 0; i < trials.size(); ++i)
        for (size_t r = 0; r < trials[i].looks.size(); ++r) {
            const bool shown = running_ < 0 ? r == 0 : int(i) == running_ && r == nextRing_;
            if (SceneObject* look = trials[i].looks[r])
                look->setActive(shown);
        }
}

// ---- stunts ----------------------------------------------------------------------------

void RoamGoals::stuntDone(RoamStunt& stunt, const std::string& detail) {
    const keys::IntKey key = keys::roamStuntDone(stunt.number);
    // The watchers may report the same stunt again and again; this check is what makes it pay just
    // once.
    if (saved::get(key) == 1)
        return;
    saved::set(key, 1);
    pay(stunt.coins);
    notice(stunt.title + (detail.empty() ? "" : " " + detail) + "  " + coinsText(stunt.coins), 4.0f);
    engine().log().info("Free roam: " + stunt.title + " done");
}

void RoamGoals::watchAir(const Vec3& at, bool grounded) {
    if (!grounded) {
        // The first step off the ground fixes the take-off point and restarts the air time and
        // peak; later steps only add to them.
        if (!inAir_) {
            inAir_ = true;
            airSeconds_ = 0.0f;
            takeOff_ = at;
            peak_ = at.y;
        }
        airSeconds_ += engine().time().deltaTime();
        peak_ = std::max(peak_, at.y);
        return;
    }
    if (!inAir_)
        return;
    inAir_ = false;
    if (airSeconds_ < minimumAir)
        return;
    const float along = glm::distance(glm::vec2(takeOff_.x, takeOff_.z), glm::vec2(at.x, at.z));
    // Air is the height of the arc over the lower of its two ends.
    const float up = peak_ - std::min(takeOff_.y, at.y);
    longestJump_ = std::max(longestJump_, along);
    biggestAir_ = std::max(biggestAir_, up);
    if (along >= 10.0f)
        engine().log().info("Free roam: jump of " + metres(along) + ", " + metres(up) + " up");
    bool paid = false;
    for (RoamStunt& s : stunts) {
        if (s.kind == RoamStunt::Kind::LongestJump && along >= s.target) {
            stuntDone(s, metres(along));
            paid = true;
        }
        if (s.kind == RoamStunt::Kind::BiggestAir && up >= s.target) {
            stuntDone(s, metres(up) + " UP");
            paid = true;
        }
    }
    if (!paid && along >= 10.0f)
        notice("JUMP " + metres(along) + ", AIR " + metres(up), 2.0f);
}

void RoamGoals::watchLoop(bool grounded, float upY) {
    // Seconds since the car was last upside down on its wheels, or -1 when it has not been or the
    // window has run out.
    if (upsideDownAgo_ >= 0.0f)
        upsideDownAgo_ += engine().time().deltaTime();
    if (upsideDownAgo_ > kLoopWindow)
        upsideDownAgo_ = -1.0f;
    if (grounded && upY < -0.5f) {
        upsideDownAgo_ = 0.0f; // on the wheels with the roof down: inside a loop
        return;
    }
    // The loop counts only once the car is back on its wheels and within about 37 degrees of
    // upright. A roll in the air alone never gets here, because the roof-down part must be
    // grounded too.
    if (upsideDownAgo_ < 0.0f || !grounded || upY < 0.8f)
        return;
    upsideDownAgo_ = -1.0f;
    for (RoamStunt& s : stunts)
        if (s.kind == RoamStunt::Kind::Loop)
            stuntDone(s, "");
}

int RoamGoals::knockedOver() const {
    return int(std::count_if(pedestrians_.begin(), pedestrians_.end(),
                             [](const disableRagdoll* p) { return p->knockedOver(); }));
}

void RoamGoals::watchCleanRuns(const Vec3& from, const Vec3& to) {
    if (cleanRun_ >= 0) {
        RoamStunt& run = stunts[size_t(cleanRun_)];
        // Checked before the end ring, so knocking someone over on the very step that reaches it
        // still fails the run. Comparing with the count at the start leaves out those knocked over
        // earlier.
        if (knockedOver() > knockedAtStart_) {
            notice(run.title + " FAILED", 2.5f);
            cleanRun_ = -1;
            return;
        }
        if (passes(from, to, run.to)) {
            cleanRun_ = -1;
            stuntDone(run, "");
        }
        return;
    }
    // A clean run already done does not start again, and only one can be under way at a time.
    for (size_t i = 0; i < stunts.size(); ++i)
        if (stunts[i].kind == RoamStunt::Kind::CleanRun && passes(from, to, stunts[i].from) &&
            saved::get(keys::roamStuntDone(stunts[i].number)) != 1) {
            cleanRun_ = int(i);
            knockedAtStart_ = knockedOver();
            notice(stunts[i].title + ": KNOCK NOBODY OVER", 2.5f);
            return;
        }
}

// ---- pickups ---------------------------------------------------------------------------

void RoamGoals::watchTokens(const Vec3& at) {
    for (RoamToken& t : tokens) {
        if (!t.look || !t.look->activeSelf())
            continue;
        // Reach is measured flat, 3.5 m by default, with the height checked apart and 1 m more
        // generous, so a pickup on a road above or below is not taken.
        if (glm::distance(glm::vec2(at.x, at.z), glm::vec2(t.at.x, t.at.z)) > tokenReach ||
            std::abs(at.y - t.at.y) > tokenReach + 1.0f)
            continue;
        t.look->setActive(false);
        const keys::IntKey key = keys::roamTokenFound(t.number);
        if (saved::get(key) == 1)
            continue;
        // Saved before the notice is built, so that tokensFound already includes this pickup.
        saved::set(key, 1);
        pay(t.coins);
        notice("PICKUP " + std::to_string(tokensFound()) + "/" + std::to_string(tokens.size()) + "  " +
                   coinsText(t.coins),
               2.0f);
    }
}

} // namespace skyramp
