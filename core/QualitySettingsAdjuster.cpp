/*
 * Averages the frame rate over short windows and, in the driving scene, lowers the resolution each
 * time enough low-rate time has added up. The full size must be known first, since both the
 * reduction steps and the desktop scale are computed from it. Size changes go through
 * setResolution, and the saved width, height and step number carry a reduction into later scenes.
 */
#include "core/QualitySettingsAdjuster.h"

#include <cmath>

#include "core/SavedState.h"
#include "platform/engine/Engine.h"

namespace skyramp {

namespace {
constexpr float kStepFactors[] = {0.9f, 0.8f, 0.7f, 0.6f};
// Index of the last factor, to be kept in line with the table; a counter beyond it means that no
// step is left.
constexpr int kLastStep = 3;
} // namespace

void QualitySettingsAdjuster::awake() {
    instance = this;
    if (engine().device().handheld())
        engine().device().setFullScreen(true);
    GetOriginalResolution();
    if (thisSceneType == SceneType::Gameplay) {
        UseOptimalResolution();
        counter =
            saved::has(keys::ScreenResolutionCounter.name) ? saved::get(keys::ScreenResolutionCounter) : 0;
    } else {
        UseOriginalResolution();
    }
}

void QualitySettingsAdjuster::onDestroy() {
    // Another adjuster may have taken the pointer in its own awake, so only the current holder
    // clears it.
    if (instance == this)
        instance = nullptr;
}

void QualitySettingsAdjuster::start() {
    engine().time().setFixedDeltaTime(kPhysicsStep);
}

void QualitySettingsAdjuster::update() {
    float frameTime = engine().time().deltaTime();
    // A paused frame (time scale 0) has no frame time: no sample, and no low-rate time.
    if (frameTime <= 0.0f)
        return;
    // Measuring comes first: timeleft starts at 0, so the first timed frame closes a window and
    // replaces the initial rate of 0 before it is compared with the limit.
    measureFrameRate(frameTime);
    if (thisSceneType == SceneType::Gameplay)
        stepDownIfLow(frameTime);
}

void QualitySettingsAdjuster::measureFrameRate(float frameTime) {
    timeleft -= frameTime;
    // Dividing the time scale by the scaled frame time gives the real rate: at half speed a 0.02 s
    // frame reports 0.01 s, and 0.5 / 0.01 = 50.
    accum += engine().time().timeScale() / frameTime;
    ++frames;
    if (timeleft <= 0.0f) {
        currentFrameRate = accum / float(frames);
        timeleft = 1.0f / updateRate;
        accum = 0.0f;
        frames = 0;
    }
}

void QualitySettingsAdjuster::stepDownIfLow(float frameTime) {
    if (currentFrameRate >= kLowFrameRate)
        return;
    timer += frameTime;
    if (timer < timerForFPS_Low)
        return;
    timer = 0.0f;
    if (counter > kLastStep)
        return;
    const int step = counter;
    // Steps scale the full size, not the current one, so they don't compound: a width of 1920
    // becomes 1536 at step 1 and 1152 at step 3.
    const int width = int(std::floor(screenWidth * kStepFactors[step]));
    const int height = int(std::floor(screenHeight * kStepFactors[step]));
    setResolution(width, height);
    saved::set(keys::ScreenResolutionWidth, width);
    saved::set(keys::ScreenResolutionHeight, height);
    // Step 0 stores 1 like step 1 does, so a later scene resumes at step 1 after either.
    if (step == 0) {
        counter = 1;
        saved::set(keys::ScreenResolutionCounter, 1);
    } else {
        // Saves the step just applied, not the next one: after step 2 the save holds 2 while
        // counter is 3, so a later scene applies 0.7 again before 0.6.
        saved::set(keys::ScreenResolutionCounter, step);
        counter = step + 1;
    }
}

void QualitySettingsAdjuster::QualityChange() {
    if (saved::has(keys::GotOriginals.name)) {
        setResolution(saved::get(keys::OriginalResolutionWidth), saved::get(keys::OriginalResolutionHeight));
        // Removing the width is enough to forget the reduced size, because UseOptimalResolution
        // tests that key alone before it reads both.
        saved::remove(keys::ScreenResolutionWidth.name);
        saved::remove(keys::ScreenResolutionCounter.name);
    }
    counter = 0;
    timer = 0.0f;
}

void QualitySettingsAdjuster::UseOptimalResolution() {
    if (saved::has(keys::ScreenResolutionWidth.name))
        setResolution(saved::get(keys::ScreenResolutionWidth), saved::get(keys::ScreenResolutionHeight));
}

void QualitySettingsAdjuster::UseOriginalResolution() {
    if (saved::has(keys::GotOriginals.name))
        setResolution(saved::get(keys::OriginalResolutionWidth), saved::get(keys::OriginalResolutionHeight));
}

void QualitySettingsAdjuster::GetOriginalResolution() {
    if (saved::has(keys::GotOriginals.name)) {
        screenWidth = float(saved::get(keys::OriginalResolutionWidth));
        screenHeight = float(saved::get(keys::OriginalResolutionHeight));
        return;
    }
    const Device& device = engine().device();
    saved::set(keys::OriginalResolutionWidth, device.nativeWidth());
    saved::set(keys::OriginalResolutionHeight, device.nativeHeight());
    // Written after both sizes, because the readers take this flag as proof that they are there.
    saved::set(keys::GotOriginals, 1);
    screenWidth = float(device.nativeWidth());
    screenHeight = float(device.nativeHeight());
}

void QualitySettingsAdjuster::setResolution(int width, int height) {
    Device& device = engine().device();
    if (device.handheld()) {
        device.setResolution(width, height, false);
        return;
    }
    // On the desktop the same steps scale the 3D view against the recorded full width.
    device.setSceneScale(screenWidth > 0.0f ? float(width) / screenWidth : 1.0f);
}

} // namespace skyramp
