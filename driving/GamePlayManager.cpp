/*
 * Runs a driving session from scene creation to its stored result. awake() brings in the vehicle,
 * the level or open map and the sky, and starts a countdown; countdownEnd() hands over the
 * controls and, outside free mode, sets istart so that fixedUpdate() runs the clock.
 * LevelComplete(), LevelFailed() and TimeOver() compete to end the run, and runEnded_ lets the
 * first one through. The revive offer and the menus share the time scale, the listener volume and
 * the banner, so closing a panel has to respect what is still open under it.
 */
#include "driving/GamePlayManager.h"

#include <algorithm>
#include <cmath>

#include "core/RunTimes.h"
#include "core/SavedState.h"
#include "core/Tags.h"
#include "driving/GetPoints.h"
#include "driving/RoamGoals.h"
#include "platform/animation/ObjectAnimator.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/engine/Engine.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/ScreenEffectComponents.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiText.h"
#include "platform/vehicle/CarController.h"
#include "platform/vehicle/FollowCamera.h"
#include "services/ads/RewardScreens.h"
#include "services/ads/TaviskAdsManager.h"
#include "services/analytics/CustomAnalytics.h"
#include "services/analytics/FireBaseCustomAnalytics.h"
#include "vehicle/CameraLerp.h"
#include "vehicle/CarRotationSet.h"
#include "vehicle/nos.h"
#include "vehicle/player_Car.h"
#include "vehicle/scorecountertext.h"

namespace skyramp {

namespace {
constexpr int kFreeMode = 1;
// Seconds. countdownEnd() does not set istart in free mode, so it does not start this time running
// down.
constexpr float kFreeModeTime = 180.0f;
constexpr int kCompletionEarning = 650;
constexpr int kCompletionScore = 100;
constexpr int kSirenVehicle = 10;

// The timer's text before the run starts: whole seconds behind a space. Built by appending, as
// GCC 12 wrongly reports overlapping copies (-Wrestrict) for " " + a temporary string.
std::string startTimerText(float seconds) {
    std::string text = " ";
    text += std::to_string(int(seconds));
    return text;
}
} // namespace

// Gives minutes and two-digit seconds: 125.7 becomes 125, which is 2 minutes and 5 seconds, so
// "2:05". A clock that has just slipped to -0.01 truncates to 0 and reads "0:00".
std::string GamePlayManager::formatTime(float secondsLeft) {
    int w = int(secondsLeft); // truncated toward zero
    int seconds = w % 60;
    std::string s = std::to_string(seconds);
    return std::to_string(w / 60) + ":" + (seconds < 10 && seconds >= 0 ? "0" + s : s);
}

// ---- creation ------------------------------------------------------------------------------

void GamePlayManager::awake() {
    instance = this;
    current = this;
    // The callback captures this and reads the panel fields when it is called, so onDestroy() has
    // to remove the entry before the object goes.
    reward_screens::add(RewardScreen::Driving, *this, [this] {
        return RewardPanels{RewardSuccessPanel, RewardFailPanel, RewardReviveFailPanel};
    });
    Device& device = engine().device();
    device.setTargetFrameRate(60);
    device.setScreenNeverSleeps(true);

    int face = saved::get(keys::Face);
    // A saved face outside the list leaves both portraits with the sprite they have.
    if (face >= 0 && face < int(TotalFaces.size())) {
        if (PlayerFace)
            PlayerFace->sprite = TotalFaces[size_t(face)];
        if (PlayerFace1)
            PlayerFace1->sprite = TotalFaces[size_t(face)];
    }
    settings::setVisible(controlpanel, false);
    // The menus stop the game by setting the scale to 0, so a new run begins by putting it at 1.
    engine().time().setTimeScale(1.0f);

    levelpref = saved::get(keys::Level);
    carpref = saved::get(keys::Vehicle);
    if (carpref == kSirenVehicle) {
        if (policesiren)
            policesiren->gameObject().show();
        if (SirenBtn)
            SirenBtn->gameObject().show();
    }
    int location = saved::get(keys::LocationMode);
    // locationSettled_ is not yet set, so this picks the sky and the music index without loading a
    // clip. Free mode may still draw another location below, and the music is loaded once after
    // that.
    if (location >= 0 && location <= 3)
        setLocation(size_t(location));

    if (saved::get(keys::FreeMode) == kFreeMode)
        freeModeSetUp();
    else
        careerSetUp();
    // From here on setLocation() changes the music by itself.
    locationSettled_ = true;
    useLocationMusic();
}

// Finds the vehicle by its tag, so it must run after the vehicle has been instantiated. Loader and
// target then name the same object: Loader serves the component lookups and target the
// positioning.
void GamePlayManager::pickUpVehicle() {
    Loader = engine().findWithTag(tags::Player);
    target = Loader;
    if (Loader)
        if (auto* body = Loader->getComponent<Rigidbody>())
            body->setKinematic(false);
    settings::setVisible(Idle_Start_Character, true);
}

// Copies position and rotation; a missing object or pose leaves things where they are, so callers
// pass optional scene references straight in.
void GamePlayManager::placeAt(SceneObject* object, const SceneObject* pose) {
    if (!object || !pose)
        return;
    object->setPosition(pose->position());
    object->setRotation(pose->rotation());
}

void GamePlayManager::careerSetUp() {
    engine().instantiate("Car" + std::to_string(carpref));
    pickUpVehicle();
    // Levels count from 1 and the table from 0: level 3 uses levels[2]. A number outside the table
    // gives null, and the steps that need a record are skipped.
    const LevelStatus* record =
        levelpref >= 1 && levelpref <= int(levels.size()) ? &levels[size_t(levelpref - 1)] : nullptr;
    if (record)
        placeAt(Idle_Start_Character, record->IdleStartPosition);
    StartPointRandom();
    engine().instantiate("Level" + std::to_string(levelpref));
    Level = engine().findWithTag(tags::Level);
    if (!record)
        return; // no placement or time limit for a level the table does not have
    placeAt(Loader, record->startposition);
    if (timeRemaningtext)
        timeRemaningtext->setText(startTimerText(mytime));
    mytime = record->levelTime;
    // Keeps the full limit while mytime runs down; FinishReached() subtracts the two to get the
    // time driven.
    timeLimit_ = record->levelTime;
}

void GamePlayManager::freeModeSetUp() {
    engine().instantiate("FreeModeCar");
    pickUpVehicle();
    placeAt(Idle_Start_Character, FreeModeIdlePosition);
    placeAt(Loader, FreeModePlayerPosition);
    engine().instantiate("FreeMode");
    startSequence(activecounter(), "activecounter");
    // The location the player chose last stays; only a player who never chose one gets a
    // sky drawn at random.
    const int location = saved::get(keys::LocationMode, -1);
    // The default of -1 tells "never chosen" from location 0. A saved location without a sky in
    // the list also counts as not chosen, so the player still gets one.
    const bool chosen = location >= 0 && location <= 3 && size_t(location) < GameSkybox.size();
    if (!chosen && !GameSkybox.empty())
        setLocation(size_t(engine().random().range(0, int(GameSkybox.size()))));
    if (timeRemaningtext)
        timeRemaningtext->setText(" 0:00");
    mytime = kFreeModeTime;
}

// The parity of the level number decides the countdown, not chance: level 7 gets activecounter1()
// with its camera cuts, level 8 the shorter activecounter(). Outside 1 to 21 no countdown is
// started here.
void GamePlayManager::StartPointRandom() {
    if (levelpref < 1 || levelpref > 21)
        return;
    if (levelpref % 2 == 1)
        startSequence(activecounter1(), "activecounter1");
    else
        startSequence(activecounter(), "activecounter");
}

// Sends the vehicle back to the level's start pose and lets physics move it again.
// RespwanPlayerBtn() uses this when there is no save point to go to.
void GamePlayManager::RefreshPlayer() {
    if (!Loader)
        return;
    if (auto* body = Loader->getComponent<Rigidbody>())
        body->setKinematic(false);
    if (levelpref >= 1 && levelpref <= int(levels.size()))
        placeAt(target, levels[size_t(levelpref - 1)].startposition);
}

void GamePlayManager::onDestroy() {
    reward_screens::remove(*this);
    // Cleared only while they still point here, so a manager that has taken over in the meantime
    // keeps its place.
    if (instance == this)
        instance = nullptr;
    if (current == this)
        current = nullptr;
}

// ---- first frame ---------------------------------------------------------------------------

void GamePlayManager::start() {
    if (SirenBtn)
        SirenBtn->setIsOn(false);
    bannerState(BannerState::Driving);
    applySavedSettings();
    if (saved::get(keys::MyName) == 1) {
        std::string name = saved::get(keys::AvatarName);
        if (usernametext)
            usernametext->setText(name);
        if (usernametext1)
            usernametext1->setText(name);
    }
    // musicFollowsSlider() writes the slider's value to the music every frame, so the slider must
    // hold the stored volume before the first update() or the music would jump to the slider's own
    // value.
    if (soundslider)
        soundslider->setValue(settings::storedVolume(bgsound));
}

// ---- every frame ---------------------------------------------------------------------------

void GamePlayManager::update() {
    if (totalscoretext)
        totalscoretext->setText(std::to_string(saved::get(keys::TotalEarning)) + "$");
    musicFollowsSlider();
    // The body's speed rather than the package's reading: a loop's assist zone writes 300 into
    // that reading, which would show for a frame.
    if (Loader)
        if (auto* car = Loader->getComponent<CarController>())
            KMH = car->measuredSpeed();
    if (KMHtext)
        KMHtext->setText(std::to_string(int(std::lround(KMH))) + "KMH");
    // The angle comes from the total elapsed time, not from a sum of steps, so the sky turns
    // evenly at any frame rate.
    if (MaterialPtr sky = RenderSystem::skyOf(engine()))
        sky->setFloat("_Rotation", float(engine().time().time()) * float(SpeedMove));
    if (target)
        gameObject().setPosition(target->position());
    // A revive video closed before its end pays nothing and leaves the offer up: its countdown
    // ended with the video, so the line under the question goes blank rather than reading "1".
    if (reviveVideo_ == ReviveVideo::Asked && rewardedAdShowing())
        reviveVideo_ = ReviveVideo::Up;
    // Asked turns into Up only once the video is seen to be showing, so the frames between the
    // request and its appearance are not taken for a closed video. reviveWhenAdCloses_ marks a
    // video that paid its reward; in that case the text is left to the revive.
    if (reviveVideo_ == ReviveVideo::Up && !rewardedAdShowing()) {
        reviveVideo_ = ReviveVideo::None;
        if (!reviveWhenAdCloses_ && ADLoadingText)
            ADLoadingText->setText("");
    }
    // The flag is cleared before the call, so one reward starts one revive countdown.
    if (reviveWhenAdCloses_ && !rewardedAdShowing()) {
        reviveWhenAdCloses_ = false;
        reviveAndCountDown();
    }
}

// Returns null in free mode, for a level outside the table and for a line of fewer than two
// points, so a caller that gets a line can rely on at least one segment. The pointer refers into
// levels and is good only while that table is unchanged.
const std::vector<Vec3>* GamePlayManager::drivingLine() const {
    if (saved::get(keys::FreeMode) == kFreeMode || levelpref < 1 || levelpref > int(levels.size()))
        return nullptr;
    const std::vector<Vec3>& line = levels[size_t(levelpref - 1)].roadLine;
    return line.size() >= 2 ? &line : nullptr;
}

void GamePlayManager::fixedUpdate() {
    if (istart)
        TimeCalcultion();
}

void GamePlayManager::TimeCalcultion() {
    // The test looks at the time before the step. With 0.01 s left and a step of 0.02 the clock
    // goes to -0.01 and shows "0:00"; the next step finds it negative and ends the run.
    if (mytime >= 0.0f) {
        mytime -= engine().time().deltaTime();
        if (timeRemaningtext)
            timeRemaningtext->setText(formatTime(mytime));
        return;
    }
    if (runEnding_ || runEnded_)
        return; // a finish or a mission fail is already under way
    gameover = true;
    TimeOver();
}

// ---- countdowns ----------------------------------------------------------------------------

void GamePlayManager::playOnMusic(const AudioClipRef& clip) {
    if (!bgsound)
        return;
    bgsound->clip = clip;
    bgsound->play();
}

void GamePlayManager::mystartcounter(const std::vector<SceneObject*>& images) {
    for (SceneObject* o : images)
        settings::setVisible(o, false);
}

void GamePlayManager::mycounter(const std::vector<SceneObject*>& images) {
    for (SceneObject* o : images)
        settings::setVisible(o, false);
}

// Clears the whole set first, so at most one image is up; an index past the end of the list leaves
// them all hidden.
void GamePlayManager::showOnlyStartImage(size_t index) {
    mystartcounter(totalstartcounting);
    if (index < totalstartcounting.size())
        settings::setVisible(totalstartcounting[index], true);
}

// The rig is taken by position, not by name: it must stay the first child of the vehicle object.
SceneObject* GamePlayManager::introCameraRig() const {
    return Loader ? Loader->child(0) : nullptr;
}

// Null when there is no vehicle or it has no CarRotationSet; setVisible() and setCameraAnimation()
// both accept that.
SceneObject* GamePlayManager::animCamera2() const {
    auto* rotation = Loader ? Loader->getComponent<CarRotationSet>() : nullptr;
    return rotation ? rotation->AnimCamera2 : nullptr;
}

void GamePlayManager::setDrivingCamera(bool on) {
    if (Camera_Find)
        if (auto* cam = Camera_Find->getComponent<Camera>())
            cam->setEnabled(on);
}

void GamePlayManager::showNotice(const std::string& text, float seconds) {
    if (!status || !StatusText)
        return;
    status->setActive(true);
    StatusText->text = text;
    StatusText->color = glm::vec4(1.0f);
    // The timer hides the panel only if its own text is still there. If another message such as
    // "MISSION FAIL" has been written in the meantime, it stays up.
    invoke(
        "hidenotice",
        [this, text] {
            if (status && StatusText && StatusText->text == text)
                status->setActive(false);
        },
        seconds);
}

void GamePlayManager::setCameraAnimation(const char* resourceName) {
    SceneObject* cam = animCamera2();
    if (!cam)
        return;
    // The animator is added on first use and kept, so the later camera cuts just swap its clip.
    auto* animator = cam->getComponent<ObjectAnimator>();
    if (!animator)
        animator = cam->addComponent<ObjectAnimator>();
    animator->setController(engine().resources().load<AnimationClip>(resourceName));
}

// The flash may still be shown from the cut before, so it is switched off first to make the second
// call a real activation.
void GamePlayManager::restartFlash() {
    settings::setVisible(FlareImage, false);
    settings::setVisible(FlareImage, true);
}

// The first voice plays at the start and image 0 follows a second later. Images 1 to 3 come
// together with their voices at 2, 3 and 4 s, and countdownEnd() runs at 5 s.
Sequence GamePlayManager::activecounter() {
    co_await Wait{0.0f};
    if (SceneObject* rig = introCameraRig()) {
        rig->show();
        if (auto* lerp = rig->getComponent<CameraLerp>())
            lerp->startchecker = true;
    }
    setDrivingCamera(false);
    playOnMusic(three);
    co_await Wait{1.0f};
    showOnlyStartImage(0);
    co_await Wait{1.0f};
    showOnlyStartImage(1);
    playOnMusic(two);
    co_await Wait{1.0f};
    showOnlyStartImage(2);
    playOnMusic(one);
    co_await Wait{1.0f};
    showOnlyStartImage(3);
    playOnMusic(go);
    co_await Wait{1.0f};
    countdownEnd();
}

// The longer countdown cuts between camera animations, with a flash at each cut. The cuts come at
// 2, 4 and 6 s, each with its image and voice, and countdownEnd() runs at 7 s, two seconds later
// than in activecounter().
Sequence GamePlayManager::activecounter1() {
    co_await Wait{0.0f};
    settings::setVisible(FlareImage, true);
    settings::setVisible(animCamera2(), true);
    setCameraAnimation("Animation/AnimCamera2");
    setDrivingCamera(false);
    playOnMusic(three);
    co_await Wait{1.0f};
    settings::setVisible(FlareImage, false);
    showOnlyStartImage(0);
    co_await Wait{1.0f};
    restartFlash();
    setCameraAnimation("Animation/AnimCamera3");
    showOnlyStartImage(1);
    playOnMusic(two);
    co_await Wait{2.0f};
    setCameraAnimation("Animation/AnimCamera4");
    restartFlash();
    showOnlyStartImage(2);
    playOnMusic(one);
    co_await Wait{2.0f};
    setCameraAnimation("Animation/AnimCamera5");
    restartFlash();
    showOnlyStartImage(3);
    playOnMusic(go);
    co_await Wait{1.0f};
    settings::setVisible(FlareImage, false);
    countdownEnd();
}

// Ends both start countdowns, so it puts away the camera rig of the one and the animated camera of
// the other; hiding the one that was not used does no harm.
void GamePlayManager::countdownEnd() {
    mystartcounter(totalstartcounting);
    settings::setVisible(countingpanel, false);
    settings::setVisible(controlpanel, true);
    settings::setVisible(CoinAnim, false);
    if (saved::get(keys::FreeMode) != kFreeMode)
        istart = true;
    // The source still holds the "go" voice. gameplaysound is read here and not earlier, so a
    // location chosen during the countdown is the one heard.
    if (bgsound) {
        bgsound->clip = gameplaysound;
        bgsound->play();
        bgsound->loop = true;
    }
    if (SceneObject* rig = introCameraRig()) {
        rig->hide();
        if (auto* lerp = rig->getComponent<CameraLerp>())
            lerp->startchecker = false;
    }
    // Both countdowns switched the driving camera off, so it has to come back when the intro
    // cameras go.
    setDrivingCamera(true);
    settings::setVisible(Idle_Start_Character, false);
    settings::setVisible(animCamera2(), false);
}

// ---- the three ends ------------------------------------------------------------------------

bool GamePlayManager::beginEnd() {
    // The first end wins. If the time runs out after LevelComplete() has stored its result, the
    // second caller gets false and must return without writing anything.
    if (runEnded_)
        return false;
    runEnded_ = true;
    if (bgsound)
        bgsound->setEnabled(false);
    return true;
}

// Callers store the result first, since this brings up gamestatuscanvas and hides the vehicle and
// the level.
void GamePlayManager::finishEnd() {
    settings::setVisible(kinetcanvas, false);
    settings::setVisible(gamestatuscanvas, true);
    settings::setVisible(Loader, false);
    settings::setVisible(Level, false);
}

// Shared by the crash and the time-out, which differ only in the stored outcome. Earning and time
// are written as 0 so that the values of an earlier run do not stand beside this outcome.
void GamePlayManager::failedEnd(const char* outcome) {
    if (!beginEnd())
        return;
    gameover = true;
    saved::set(keys::Earning, 0);
    saved::set(keys::Time, 0);
    saved::set(keys::GameOver, outcome);
    finishEnd();
}

void GamePlayManager::TimeOver() {
    failedEnd("TimeUp");
}

void GamePlayManager::LevelFailed() {
    failedEnd("Crash");
}

void GamePlayManager::LevelComplete() {
    if (!beginEnd())
        return;
    saved::set(keys::Earning, kCompletionEarning);
    // Whole seconds left, cut down and not rounded: 42.9 is stored as 42. The lower bound keeps an
    // expired clock from storing a negative time.
    saved::set(keys::Time, std::max(0, int(mytime)));
    saved::set(keys::Score, kCompletionScore);
    saved::set(keys::GameOver, "LevelComplete");
    // A run time is kept only for a level with a time limit, and only when FinishReached() took
    // it; finishSeconds_ is negative until then.
    if (timeLimit_ > 0.0f && finishSeconds_ >= 0.0f) {
        saved::set(keys::RunTime, finishSeconds_);
        keepBestTime(levelpref, finishSeconds_);
    }
    finishEnd();
}

// ---- the run as the rules see it -----------------------------------------------------------

void GamePlayManager::award(int points, Label label) {
    // The label decides only whether the floating text appears; the points count in both cases.
    if (label == Label::Float) {
        std::string text = "+"; // appended, not "+" + string: GCC 12 warns falsely on that at -O3
        text += std::to_string(points);
        scorecountertext::showAward(scorecounttext, text);
    }
    gamescore += points;
    // On the open map points pay coins, and the score line shows the coins the session earned.
    if (RoamGoals* goals = RoamGoals::instance) {
        goals->pointsAwarded(points);
        return;
    }
    if (scoreText)
        scoreText->setText(std::to_string(gamescore));
}

void GamePlayManager::showFinish() {
    settings::setVisible(controlpanel, false);
    settings::setVisible(confettifx, true);
    if (bgsound) {
        bgsound->clip = completesound;
        bgsound->play();
    }
}

void GamePlayManager::showLevelComplete() {
    settings::setVisible(status, true);
    if (StatusText) {
        StatusText->setText("LEVEL COMPLETE");
        StatusText->color = {1.0f, 0.922f, 0.016f, 1.0f};
    }
}

void GamePlayManager::nitroEffects(bool on) {
    if (boostsound) {
        if (on)
            boostsound->play();
        else
            boostsound->stop();
    }
    settings::setVisible(cameranitroeffect, on);
    // Sound and screen effect come first, so they still work when there is no object to carry the
    // blur.
    if (!cameraemotionblur)
        return;
    // The blur component is added on first use and afterwards just switched on and off.
    auto* blur = cameraemotionblur->getComponent<MotionBlurEffect>();
    if (!blur)
        blur = cameraemotionblur->addComponent<MotionBlurEffect>();
    blur->setEnabled(on);
}

void GamePlayManager::FinishReached() {
    // Taken once, at the first crossing before an ending has begun: with a limit of 90 and 31.5
    // left it is 58.5. A second crossing leaves it alone, and the time is read before
    // BeginRunEnding() is called.
    if (finishSeconds_ < 0.0f && !runEnding_ && !runEnded_)
        finishSeconds_ = std::max(0.0f, timeLimit_ - mytime);
    BeginRunEnding();
}

void GamePlayManager::clicksound() {
    if (auto* source = gameObject().getComponent<AudioSource>())
        source->playOneShot(click);
}

// ---- revive --------------------------------------------------------------------------------

void GamePlayManager::setVehicleFrozen(bool frozen) {
    // A kinematic body is not moved by forces, so the vehicle holds its place until this is called
    // again with false.
    if (Loader)
        if (auto* body = Loader->getComponent<Rigidbody>())
            body->setKinematic(frozen);
}

void GamePlayManager::RespawnPlayer() {
    setVehicleFrozen(false);
    PutOnSavePoint();
}

// Puts the vehicle at the save point's position but prefers the road's direction to the stored
// rotation. Free mode and levels without a usable driving line keep the rotation of the save
// point.
void GamePlayManager::PutOnSavePoint() {
    if (!target || !GetPoints::instance)
        return;
    const Vec3 at = GetPoints::instance->PlayerPosition;
    Quat facing = GetPoints::instance->PlayerRotation;
    // A save point turned across the road would send the car off it: face along the road's
    // driving line at its nearest segment instead, level, when the level has one.
    const LevelStatus* record =
        levelpref >= 1 && levelpref <= int(levels.size()) ? &levels[size_t(levelpref - 1)] : nullptr;
    if (record && record->roadLine.size() >= 2 && saved::get(keys::FreeMode) != kFreeMode) {
        const auto& line = record->roadLine;
        size_t best = 0;
        float bestDistance = 1e30f;
        for (size_t i = 0; i + 1 < line.size(); ++i) {
            const Vec3 a = line[i], b = line[i + 1];
            const Vec3 ab = b - a;
            // t is how far along the segment the closest point lies, held between its ends. For a
            // = (0,0,0), b = (10,0,0) and at = (4,0,3) it is 40 / 100 = 0.4, so the closest point
            // is (4,0,0) and the distance 3. The floor of 1e-6 avoids a division by zero when two
            // points coincide.
            const float t = glm::clamp(glm::dot(at - a, ab) / std::max(glm::dot(ab, ab), 1e-6f), 0.0f, 1.0f);
            const float d = glm::distance(at, a + ab * t);
            // With equal distances, as at a shared corner point, the earlier segment is kept.
            if (d < bestDistance) {
                bestDistance = d;
                best = i;
            }
        }
        Vec3 along = line[best + 1] - line[best];
        along.y = 0.0f;
        // A segment that is vertical or has no length gives no heading, so the save point's
        // rotation stays. Otherwise the yaw is measured from +z: a road along +z gives 0 and one
        // along +x gives 90 degrees.
        if (glm::length(along) > 1e-3f)
            facing = Quat(glm::vec3(0.0f, std::atan2(along.x, along.z), 0.0f));
    }
    target->setPosition(at);
    target->setRotation(facing);
}

// Does nothing but click once the health is used up. Both branches below release the body again,
// so the freeze lasts only for the move itself.
void GamePlayManager::RespwanPlayerBtn() {
    clicksound();
    if (PlayerHealth <= 0)
        return;
    setVehicleFrozen(true);
    if (GetPoints::instance && GetPoints::instance->CheckCol)
        RespawnPlayer();
    else
        RefreshPlayer();
}

// Without an ads manager the answer is false, so ReviveRewardFun() goes straight to the countdown
// instead of waiting for a video to close.
bool GamePlayManager::rewardedAdShowing() const {
    const TaviskAdsManager* ads = TaviskAdsManager::Instance;
    return ads && ads->isRewardedShowing;
}

void GamePlayManager::reviveAndCountDown() {
    // A fall inside a stunt zone leaves its slow motion and side camera behind: the revive
    // drives at normal speed behind the car.
    engine().time().setTimeScale(1.0f);
    if (player_Car::inst)
        player_Car::inst->EndStunt();
    settings::setVisible(countingpanel, true);
    // The body is free for the first 0.75 s of the countdown; the sequence then holds it still
    // until its end.
    setVehicleFrozen(false);
    settings::setVisible(OneMoreChancePanel, false);
    startSequence(activecounterafterrespawn(), "activecounterafterrespawn");
}

void GamePlayManager::onemorecontinuebtn() {
    clicksound();
    reviveAndCountDown();
}

// Shows one line of the chain and calls the next step a second later. `next` is the timer's name
// and `then` the method it runs; the steps live on as timers, which is why ReviveNoThanksBtn() can
// stop the chain with cancelInvoke().
void GamePlayManager::adCountdownStep(const char* text, const char* next, void (GamePlayManager::*then)()) {
    if (ADLoadingText)
        ADLoadingText->setText(text);
    invoke(
        next, [this, then] { (this->*then)(); }, 1.0f);
}

// The watch-ad chain: "LOADING AD . . ." for 2 s, then 3, 2, 1, then the video is asked for.
void GamePlayManager::ReviveWatchADBtn() {
    clicksound();
    // One chain at a time, and none while a video is up: a second request would lose the
    // first video's reward.
    if (watchAdChain_ || rewardedAdShowing() || reviveWhenAdCloses_)
        return;
    // Stays set until the video is asked for or the offer is declined, which blocks a second press
    // during the five seconds between.
    watchAdChain_ = true;
    adCountdownStep("LOADING AD . . .", "ActiveCounting", &GamePlayManager::ActiveCounting);
}
void GamePlayManager::ActiveCounting() {
    adCountdownStep("LOADING AD . . .", "RewardCounter3", &GamePlayManager::RewardCounter3);
}
void GamePlayManager::RewardCounter3() {
    adCountdownStep("3", "RewardCounter2", &GamePlayManager::RewardCounter2);
}
void GamePlayManager::RewardCounter2() {
    adCountdownStep("2", "RewardCounter1", &GamePlayManager::RewardCounter1);
}
void GamePlayManager::RewardCounter1() {
    adCountdownStep("1", "ActiveRewardVideoAD", &GamePlayManager::ActiveRewardVideoAD);
}

void GamePlayManager::ActiveRewardVideoAD() {
    watchAdChain_ = false;
    if (auto* ads = TaviskAdsManager::Instance)
        ads->ShowAdmobRewarded(RewardType::REVIVE);
    // update() follows the video from here: it waits for it to show and then for it to close.
    reviveVideo_ = ReviveVideo::Asked;
}

void GamePlayManager::ReviveRewardFun() {
    if (ADLoadingText)
        ADLoadingText->setText("WATCH AD");
    // The reward comes when the video has run to its end; the countdown starts once its card
    // is closed, so the player sees it.
    if (rewardedAdShowing())
        reviveWhenAdCloses_ = true;
    else
        reviveAndCountDown();
}

void GamePlayManager::ReviveNoThanksBtn() {
    clicksound();
    // The offer must be on screen and no ending under way. Otherwise a second press would start
    // another ending and a second activecrashend().
    if (!OneMoreChancePanel || !OneMoreChancePanel->activeInHierarchy() || runEnding_ || runEnded_)
        return;
    cancelInvoke(); // a watch-ad countdown under way
    // The timer that would clear this flag has just been cancelled. Left set, it would make
    // ReviveWatchADBtn() refuse later presses.
    watchAdChain_ = false;
    reviveWhenAdCloses_ = false;
    settings::setVisible(OneMoreChancePanel, false);
    engine().time().setTimeScale(1.0f);
    BeginRunEnding();
    ShowMissionFail();
    startSequence(activecrashend(), "activecrashend");
}

// The back key counts as "no thanks" only while that button is really visible, parents included.
void GamePlayManager::ReviveBackKey() {
    if (ReviveNoThanks && ReviveNoThanks->activeInHierarchy())
        ReviveNoThanksBtn();
}

void GamePlayManager::ShowMissionFail() {
    settings::setVisible(status, true);
    if (StatusText) {
        StatusText->color = {1.0f, 0.0f, 0.0f, 1.0f};
        StatusText->setText("MISSION FAIL");
    }
    // Without a target the camera stops following, while the vehicle may still roll on until
    // activecrashend() freezes it.
    if (My_Kinet_Camera)
        My_Kinet_Camera->clearTarget();
    settings::setVisible(controlpanel, false);
    if (bgsound) {
        bgsound->clip = failsound;
        bgsound->play();
    }
    if (policesiren)
        policesiren->gameObject().hide();
    if (nos::inst)
        nos::inst->NitroUpFun();
    gameover = true;
}

// The message stands for three seconds in all: the vehicle is frozen after two, and the failed
// result is stored one second later.
Sequence GamePlayManager::activecrashend() {
    co_await Wait{2.0f};
    setVehicleFrozen(true);
    co_await Wait{1.0f};
    LevelFailed();
}

Sequence GamePlayManager::activecounterafterrespawn() {
    playOnMusic(three);
    co_await Wait{0.75f};
    setVehicleFrozen(true);
    mycounter(totalcounting);
    if (!totalcounting.empty())
        settings::setVisible(totalcounting[0], true);
    co_await Wait{0.75f};
    // The first voice has already played, so image i goes with voices[i - 1]: image 1 with `two`,
    // image 3 with `go`.
    const AudioClipRef* voices[] = {&two, &one, &go};
    for (size_t i = 1; i < 4; ++i) {
        mycounter(totalcounting);
        if (i < totalcounting.size())
            settings::setVisible(totalcounting[i], true);
        playOnMusic(*voices[i - 1]);
        co_await Wait{0.75f};
    }
    mycounter(totalcounting);
    settings::setVisible(countingpanel, false);
    settings::setVisible(controlpanel, true);
    settings::setVisible(CoinAnim, false);
    // The clock goes on from the time that was left, as mytime is not set again here.
    if (saved::get(keys::FreeMode) != kFreeMode)
        istart = true;
    if (bgsound) {
        bgsound->clip = gameplaysound;
        bgsound->play();
        bgsound->loop = true;
    }
    setVehicleFrozen(false);
}

void GamePlayManager::RewardSuccessAndFailOk() {
    clicksound();
    settings::setVisible(RewardSuccessPanel, false);
    settings::setVisible(RewardFailPanel, false);
}

// ---- in-game menus ------------------------------------------------------------------------

void GamePlayManager::bannerState(BannerState state) {
    auto* ads = TaviskAdsManager::Instance;
    if (!ads)
        return;
    // Both are hidden before the new state's banner is shown, so going from Menu to Driving does
    // not leave the large one up.
    ads->HideLargeAdmobBanner();
    ads->HideSmallAdmobBanner();
    switch (state) {
    case BannerState::Driving:
        ads->ShowSmallAdmobBanner();
        break;
    case BannerState::Menu:
        ads->ShowLargeAdmobBanner();
        break;
    case BannerState::Location:
        ads->ShowBSmallAdmobBanner();
        break;
    }
}

void GamePlayManager::showInterstitial() {
    if (auto* ads = TaviskAdsManager::Instance)
        ads->ShowInterstitial();
}

// The menus silence the game through the volume and not through the listener's pause, which
// belongs to the player's mute setting. Opening and closing a menu therefore leaves that setting
// alone.
void GamePlayManager::setListenerVolume(float volume) {
    if (auto* audio = engine().system<AudioSystem>())
        audio->setVolume(volume);
}

void GamePlayManager::pausebtnfun() {
    setListenerVolume(0.0f);
    // The pause is reported only while the network can be reached; the pause itself does not
    // depend on it.
    if (engine().device().networkReachable()) {
        CustomAnalytics::LevelPause(levelpref);
        FireBaseCustomAnalytics::logLevelPaused(std::to_string(levelpref));
    }
    clicksound(); // not heard: the volume is already 0
    engine().time().setTimeScale(0.0f);
    settings::setVisible(pausepanel, true);
    bannerState(BannerState::Menu);
    showInterstitial();
}

void GamePlayManager::resumebtnfun() {
    // The volume comes back before the click, so that this click is heard, unlike the one in
    // pausebtnfun().
    setListenerVolume(1.0f);
    clicksound();
    engine().time().setTimeScale(1.0f);
    settings::setVisible(pausepanel, false);
    bannerState(BannerState::Driving);
}

void GamePlayManager::PauseKey() {
    // The same key closes the pause panel when it is open. Opening it needs running time as well,
    // so the key does not put the pause panel on top of a panel that has stopped the game.
    if (pausepanel && pausepanel->activeInHierarchy()) {
        resumebtnfun();
        return;
    }
    if (controlsShown() && engine().time().timeScale() > 0.0f && !runEnding_ && !runEnded_)
        pausebtnfun();
}

Sequence GamePlayManager::activerestart() {
    co_await Wait{2.0f};
    engine().loadScene("GameplayPanel");
    // When the restart comes from the pause panel the volume is still 0 during the wait; it is
    // raised only once the scene load has been asked for.
    setListenerVolume(1.0f);
}

Sequence GamePlayManager::activehome() {
    co_await Wait{2.0f};
    engine().loadScene("MainMenuPanel");
    setListenerVolume(1.0f);
}

void GamePlayManager::restartbtnfun() {
    clicksound();
    engine().time().setTimeScale(1.0f);
    settings::setVisible(loadingpanel, true);
    startSequence(activerestart(), "activerestart");
}

void GamePlayManager::homebtnfun() {
    clicksound();
    engine().time().setTimeScale(1.0f);
    settings::setVisible(loadingpanel, true);
    startSequence(activehome(), "activehome");
}

// Stops the game but leaves the listener volume as it is, which is why settingbtnofffun() passes
// false to closeOverlay().
void GamePlayManager::settingbtnfun() {
    clicksound();
    engine().time().setTimeScale(0.0f);
    settings::setVisible(settingpanel, true);
    bannerState(BannerState::Menu);
    showInterstitial();
}

// Settings and location can be opened on top of the pause panel. If that is still up, the game
// stays stopped and silent with the menu banner; otherwise driving resumes. volumeToo is for the
// panels that had set the volume to 0.
void GamePlayManager::closeOverlay(bool volumeToo) {
    if (pausepanel && pausepanel->activeInHierarchy()) {
        engine().time().setTimeScale(0.0f);
        bannerState(BannerState::Menu);
        return;
    }
    engine().time().setTimeScale(1.0f);
    if (volumeToo)
        setListenerVolume(1.0f);
    bannerState(BannerState::Driving);
}

void GamePlayManager::settingbtnofffun() {
    clicksound();
    settings::setVisible(settingpanel, false);
    if (soundslider)
        saved::set(keys::Volume, soundslider->value());
    // The quality buttons store just their flags, so the level itself is saved when the panel
    // closes.
    saved::set(keys::Quality, settings::qualityLevel());
    closeOverlay(false);
}

void GamePlayManager::AvatarBtn() {
    clicksound();
    settings::setVisible(AvatarPanel, true);
    engine().time().setTimeScale(0.0f);
}

void GamePlayManager::AvatarNoBtn() {
    clicksound();
    settings::setVisible(AvatarPanel, false);
    engine().time().setTimeScale(1.0f);
}

// The game runs at normal speed again while the loading panel is up, so the vehicle is frozen for
// the 3 s before the scene changes.
void GamePlayManager::AvatarYesBtn() {
    clicksound();
    engine().time().setTimeScale(1.0f);
    setVehicleFrozen(true);
    settings::setVisible(loadingpanel, true);
    invoke(
        "AvatarActive", [this] { AvatarActive(); }, 3.0f);
}

void GamePlayManager::AvatarActive() {
    engine().loadScene("ProfilePanel");
}

void GamePlayManager::SirenOnOff() {
    if (!SirenBtn || !policesiren)
        return;
    if (!SirenBtn->isOn())
        policesiren->play();
    else
        policesiren->stop();
}

void GamePlayManager::RewardVideoBtn() {
    clicksound();
    if (auto* ads = TaviskAdsManager::Instance)
        ads->ShowAdmobRewarded(RewardType::STORE_COINS);
}

void GamePlayManager::LocationBtn() {
    clicksound();
    engine().time().setTimeScale(0.0f);
    setListenerVolume(0.0f);
    settings::setVisible(LocationPanel, true);
    bannerState(BannerState::Location);
    showInterstitial();
}

void GamePlayManager::LocationOffBtn() {
    clicksound();
    settings::setVisible(LocationPanel, false);
    closeOverlay(true);
}

// The saved index and the sky index are separate: a negative skyIndex stores the choice but leaves
// the current sky and music alone.
void GamePlayManager::chooseLocation(int savedIndex, int skyIndex) {
    clicksound();
    saved::set(keys::LocationMode, savedIndex);
    if (skyIndex >= 0)
        setLocation(size_t(skyIndex));
    settings::setVisible(LocationPanel, false);
    closeOverlay(true);
}

// Sky and music come from two lists with their own lengths. An index past the end of one leaves
// that part unchanged while the other still follows.
void GamePlayManager::setLocation(size_t skyIndex) {
    if (skyIndex < GameSkybox.size())
        setSky(GameSkybox[skyIndex]);
    if (skyIndex < LocationMusic.size())
        musicLocation_ = skyIndex;
    if (locationSettled_)
        useLocationMusic(); // a location changed during the run is heard at once
}

void GamePlayManager::useLocationMusic() {
    if (musicLocation_ >= LocationMusic.size())
        return;
    AudioClipRef music = loadClip(LocationMusic[musicLocation_]);
    // The same clip is not started over, so choosing the current location again does not interrupt
    // the music.
    if (music == gameplaysound)
        return;
    // Must be worked out before gameplaysound is replaced, since it compares the source's clip
    // with the old one. During a countdown or after the finish another clip is on the source; then
    // only gameplaysound changes, and a countdown picks it up when it ends.
    const bool driving = bgsound && gameplaysound && bgsound->clip == gameplaysound && bgsound->isPlaying();
    gameplaysound = std::move(music);
    if (driving) {
        bgsound->clip = gameplaysound;
        bgsound->play();
    }
}

void GamePlayManager::setSky(const MaterialPtr& sky) {
    if (RenderSystem* renderer = RenderSystem::in(engine()))
        renderer->setSkyMaterial(sky);
}

} // namespace skyramp
