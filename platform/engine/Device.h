#pragma once
#include <functional>
#include <string>
#include <vector>

namespace skyramp {

class Log;

// Facts about the device and requests to it: network reachability, frame-rate target, the
// screen-sleep flag, quitting, and opening links. Links are opened only when they are one of
// the build's configured links, so nothing from outside can make the game open an address.
class Device {
public:
    explicit Device(Log& log) : log_(log) {}

    bool networkReachable() const { return reachable_; }
    void setNetworkReachable(bool reachable) { reachable_ = reachable; }

    int targetFrameRate() const { return targetFrameRate_; }
    void setTargetFrameRate(int fps) { targetFrameRate_ = fps; }

    bool screenNeverSleeps() const { return neverSleep_; }
    void setScreenNeverSleeps(bool on);

    // Screen resolution of the game's output (what the renderer draws at) and the native
    // resolution of the display. The renderer installs resolutionApplier.
    int screenWidth() const { return width_; }
    int screenHeight() const { return height_; }
    bool fullScreen() const { return fullScreen_; }
    void setResolution(int width, int height, bool fullScreen);
    void setFullScreen(bool fullScreen) { setResolution(width_, height_, fullScreen); }
    // A phone's game owns the screen: full screen, and a lowered resolution lowers the whole
    // output. A desktop window stays as the player left it: the output follows the window and
    // a lowered resolution only scales the 3D view's render target (`sceneScale`, 0.1 to 1),
    // so the menus and the HUD keep the window's size.
    bool handheld() const { return handheld_; }
    void setHandheld(bool handheld) { handheld_ = handheld; }
    float sceneScale() const { return sceneScale_; }
    void setSceneScale(float scale) { sceneScale_ = scale < 0.1f ? 0.1f : scale > 1.0f ? 1.0f : scale; }
    int nativeWidth() const { return nativeWidth_; }
    int nativeHeight() const { return nativeHeight_; }
    void setNativeResolution(int width, int height);

    // Graphics settings the renderer follows every frame: the quality level, 0 (low) to 2 (high),
    // and the shadow quality. What each level changes is in platform/render/QualityLevels.h.
    enum class ShadowQuality { All, Disable };
    static constexpr int kQualityLevels = 3;
    int qualityLevel() const { return qualityLevel_; }
    void setQualityLevel(int level) {
        qualityLevel_ = level < 0 ? 0 : level >= kQualityLevels ? kQualityLevels - 1 : level;
    }
    ShadowQuality shadowQuality() const { return shadowQuality_; }
    void setShadowQuality(ShadowQuality quality) { shadowQuality_ = quality; }

    void quit();
    bool quitRequested() const { return quitRequested_; }

    // Opens a configured link (store, developer or privacy page); anything else is refused and
    // logged. Returns whether the link was handed to the system.
    bool openLink(const std::string& url);
    const std::vector<std::string>& openedLinks() const { return opened_; }
    static bool isConfiguredLink(const std::string& url);

    // The windowed front end installs the real openers; headless runs only record.
    std::function<void(const std::string&)> linkOpener;
    std::function<void(bool)> screenSleepApplier;
    std::function<void(int, int, bool)> resolutionApplier;

private:
    Log& log_;
    bool reachable_ = true;
    int targetFrameRate_ = 60;
    bool neverSleep_ = false;
    bool quitRequested_ = false;
    int width_ = 1280, height_ = 720;
    int nativeWidth_ = 1280, nativeHeight_ = 720;
    bool fullScreen_ = false;
    bool handheld_ = false; // this build runs on desktop Linux
    float sceneScale_ = 1.0f;
    int qualityLevel_ = kQualityLevels - 1;
    ShadowQuality shadowQuality_ = ShadowQuality::All;
    std::vector<std::string> opened_;
};

} // namespace skyramp
