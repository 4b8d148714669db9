/*
 * Loads the driving scene in both modes and checks that the controller's object fields have been
 * filled, so a field the scene builder forgets shows up here by name instead of as a null pointer
 * during play. A table pairs each field name with a test for being set; unsetFields() compares it
 * with the names meant to stay empty, and joined() turns the differences into one string that must
 * be empty.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "DrivingSceneFixture.h"

using namespace skyramp;
using skyramp::testing::DrivingSceneFixture;

namespace {

// One overload per kind of field lets the table treat them alike. The more specific ones win over
// the list template at the end, so a shared pointer or prefab is never taken for a list.
template <class T> bool isSet(T* p) {
    return p != nullptr;
}
template <class T> bool isSet(const std::shared_ptr<T>& p) {
    return p != nullptr;
}
bool isSet(const Prefab& p) {
    return bool(p);
}
// An empty list counts as unset, and so does a list with a single null entry.
template <class List> bool isSet(const List& list) {
    return !list.empty() &&
           std::none_of(list.begin(), list.end(), [](const auto& p) { return p == nullptr; });
}

// Holds the name for the failure message and the check that reads the field from a given
// controller.
struct Field {
    const char* name;
    std::function<bool(const GamePlayManager&)> set;
};
// Builds the name and the check from the same token, so they cannot drift apart and a renamed
// member stops the build until the table follows.
#define FIELD(f)                                                                                             \
    Field {                                                                                                  \
#f, [](const GamePlayManager& g) { return isSet(g.f); }                                              \
    }

// Every object field of the driving scene's controller that the scene fills in.
const std::vector<Field> kGameplayFields = {
    FIELD(Loader),
    FIELD(target),
    FIELD(Level),
    FIELD(Idle_Start_Character),
    FIELD(FreeModePlayerPosition),
    FIELD(FreeModeIdlePosition),
    FIELD(Camera_Find),
    FIELD(My_Kinet_Camera),
    FIELD(PlayerFace),
    FIELD(PlayerFace1),
    FIELD(usernametext),
    FIELD(usernametext1),
    FIELD(controlpanel),
    FIELD(countingpanel),
    FIELD(totalstartcounting),
    FIELD(totalcounting),
    FIELD(FlareImage),
    FIELD(CoinAnim),
    FIELD(kinetcanvas),
    FIELD(gamestatuscanvas),
    FIELD(status),
    FIELD(StatusText),
    FIELD(timeRemaningtext),
    FIELD(KMHtext),
    FIELD(scoreText),
    FIELD(totalscoretext),
    FIELD(pausepanel),
    FIELD(loadingpanel),
    FIELD(AvatarPanel),
    FIELD(LocationPanel),
    FIELD(RewardSuccessPanel),
    FIELD(RewardFailPanel),
    FIELD(OneMoreChancePanel),
    FIELD(ReviveContinue),
    FIELD(ReviveWatchAD),
    FIELD(ReviveNoThanks),
    FIELD(RewardReviveFailPanel),
    FIELD(ReviveText),
    FIELD(ADLoadingText),
    FIELD(SirenBtn),
    FIELD(confettifx),
    FIELD(CoinImg),
    FIELD(scorecounttext),
    FIELD(brokenboxprefeb),
    FIELD(footballparticle),
    FIELD(checkpointparticle),
    FIELD(scorecountparticle),
    FIELD(whitepropsparticle),
    FIELD(goldpropsparticle),
    FIELD(cameranitroeffect),
    FIELD(cameraemotionblur),
    FIELD(click),
    FIELD(three),
    FIELD(two),
    FIELD(one),
    FIELD(go),
    FIELD(gameplaysound),
    FIELD(completesound),
    FIELD(failsound),
    FIELD(boxcollidersound),
    FIELD(starsound),
    FIELD(checkpointsound),
    FIELD(footballsound),
    FIELD(coinsound),
    FIELD(giftsound),
    FIELD(HeroHitSound),
    FIELD(boostsound),
    FIELD(policesiren),
    FIELD(GameSkybox),
    FIELD(TotalFaces),
};

// Left empty on purpose: the driving scene has one avatar place, so the second one's face and
// name are unused; free roam has no career level root.
const std::set<std::string> kUnusedEverywhere = {"PlayerFace1", "usernametext1"};
// Added to the set above for free roam only; in a career level this field must be filled.
const std::set<std::string> kUnusedInFreeRoam = {"Level"};

// Reports a field when being set equals being listed as unused, which catches both mistakes. An
// empty Loader gives false == false and is missing; a filled PlayerFace1 gives true == true and is
// reported as meant to stay empty. A new field therefore needs only a table entry, plus a name in
// a set if it should stay empty.
std::vector<std::string> unsetFields(const GamePlayManager& gm, std::set<std::string> unused) {
    std::vector<std::string> missing;
    for (const Field& f : kGameplayFields)
        if (f.set(gm) == (unused.count(f.name) != 0))
            missing.push_back(std::string(f.name) + (unused.count(f.name) ? " (meant to stay empty)" : ""));
    return missing;
}

// One string compared with an empty one makes the failure message print the names of all the wrong
// fields at once.
std::string joined(const std::vector<std::string>& names) {
    std::string out;
    for (const auto& n : names)
        out += (out.empty() ? "" : ", ") + n;
    return out;
}

} // namespace

// Adds nothing to the shared fixture but gives these tests a suite name of their own.
struct SceneWiring : DrivingSceneFixture {};

TEST_F(SceneWiring, TheDrivingSceneFillsEveryControllerFieldOfACareerLevel) {
    // The test must stop here if the load fails, because the next line dereferences the
    // controller.
    ASSERT_TRUE(loadLevel(1));
    EXPECT_EQ(joined(unsetFields(*gm, kUnusedEverywhere)), "");
}

TEST_F(SceneWiring, TheDrivingSceneFillsEveryControllerFieldInFreeRoam) {
    // The mode has to be saved before the load, since it decides what the scene builds.
    saved::set(keys::FreeMode, 1);
    ASSERT_TRUE(loadLevel(1));
    // Works on a copy, so the set shared with the career test stays unchanged.
    std::set<std::string> unused = kUnusedEverywhere;
    unused.insert(kUnusedInFreeRoam.begin(), kUnusedInFreeRoam.end());
    EXPECT_EQ(joined(unsetFields(*gm, unused)), "");
}
