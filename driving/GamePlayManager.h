#pragma once
#include <memory>
#include <string>
#include <vector>

#include "core/DrivingRun.h"
#include "core/settings/DrivingSettings.h"
#include "driving/LevelStatus.h"
#include "platform/audio/AudioClip.h"
#include "platform/engine/Component.h"
#include "platform/engine/Prefab.h"
#include "platform/render/Material.h"

namespace skyramp {

class AudioSource;
class FollowCamera;
class Toggle;
class UiImage;
class UiText;
struct Image;

// The driving scene's controller: sets up the level and the vehicle from the saved choices,
// runs the start countdown, the HUD and the level timer, and ends the run (time up, crash or
// completion), handing the result to the results screen through the saved state. The vehicle's
// rules and the services see it only as the run (DrivingRun) and its feedback.
class GamePlayManager : public Component, public DrivingSettings, public DrivingRun, public RunFeedback {
public:
    static inline GamePlayManager* instance = nullptr;

    // Set-up and placement
    int levelpref = 0;
    int carpref = 0;
    std::vector<LevelStatus> levels;
    SceneObject* Loader = nullptr;
    SceneObject* target = nullptr;
    SceneObject* Level = nullptr;
    SceneObject* Idle_Start_Character = nullptr;
    SceneObject* FreeModePlayerPosition = nullptr;
    SceneObject* FreeModeIdlePosition = nullptr;
    std::vector<MaterialPtr> GameSkybox;
    int SpeedMove = 1;
    SceneObject* Camera_Find = nullptr;
    FollowCamera* My_Kinet_Camera = nullptr;
    std::vector<std::shared_ptr<const Image>> TotalFaces;
    UiImage* PlayerFace = nullptr;
    UiImage* PlayerFace1 = nullptr;
    UiText* usernametext = nullptr;
    UiText* usernametext1 = nullptr;

    // Run state
    bool istart = false;
    float mytime = 0.0f;
    bool gameover = false;
    int PlayerHealth = 1;
    int gamescore = 0;
    float KMH = 0.0f;

    // Panels and on-screen objects
    SceneObject* controlpanel = nullptr;
    SceneObject* countingpanel = nullptr;
    std::vector<SceneObject*> totalstartcounting;
    std::vector<SceneObject*> totalcounting;
    SceneObject* FlareImage = nullptr;
    SceneObject* CoinAnim = nullptr;
    SceneObject* kinetcanvas = nullptr;
    SceneObject* gamestatuscanvas = nullptr;
    SceneObject* status = nullptr;
    UiText* StatusText = nullptr;
    UiText* timeRemaningtext = nullptr;
    UiText* KMHtext = nullptr;
    UiText* scoreText = nullptr;
    UiText* totalscoretext = nullptr;
    SceneObject* pausepanel = nullptr;
    SceneObject* loadingpanel = nullptr;
    SceneObject* AvatarPanel = nullptr;
    SceneObject* LocationPanel = nullptr;
    SceneObject* RewardSuccessPanel = nullptr;
    SceneObject* RewardFailPanel = nullptr;
    SceneObject* OneMoreChancePanel = nullptr;
    SceneObject* ReviveContinue = nullptr;
    SceneObject* ReviveWatchAD = nullptr;
    SceneObject* ReviveNoThanks = nullptr; // shown with the watch-ad offer: end the run instead
    SceneObject* RewardReviveFailPanel = nullptr;
    UiText* ReviveText = nullptr;
    UiText* ADLoadingText = nullptr;
    Toggle* SirenBtn = nullptr;
    SceneObject* confettifx = nullptr;
    SceneObject* scorecounttext = nullptr;
    SceneObject* cameranitroeffect = nullptr;
    SceneObject* cameraemotionblur = nullptr;

    // Audio (bgsound and the settings markers are in DrivingSettings, the pick-up sounds and
    // effects in RunFeedback)
    AudioClipRef click;
    AudioClipRef three, two, one, go;
    AudioClipRef gameplaysound;
    // The driving music of each location by clip name, in the order of GameSkybox: the
    // location's sky and its music come together. gameplaysound is loaded from it once the run's
    // location is known, so only the music of the location driven in is decoded.
    std::vector<std::string> LocationMusic;
    AudioClipRef completesound, failsound;
    AudioSource* policesiren = nullptr;

    void awake() override;
    void start() override;
    void update() override;
    // The level timer counts physics steps, so the clock runs with the car at any frame rate.
    void fixedUpdate() override;
    void onDestroy() override;

    void StartPointRandom();
    void RefreshPlayer();
    Sequence activecounter();
    Sequence activecounter1();
    void mystartcounter(const std::vector<SceneObject*>& images);
    void mycounter(const std::vector<SceneObject*>& images);
    void TimeCalcultion();
    void TimeOver();
    void LevelFailed();
    void LevelComplete() override;
    void clicksound() override;

    // Revive: the respawn button, the offer after a fall, and the respawn countdown.
    void RespawnPlayer();
    void RespwanPlayerBtn();
    void onemorecontinuebtn();
    void ReviveWatchADBtn();
    void ActiveCounting();
    void RewardCounter3();
    void RewardCounter2();
    void RewardCounter1();
    void ActiveRewardVideoAD();
    void ReviveRewardFun() override;
    void ReviveNoThanksBtn();
    // The back key while an offer is up: with the watch-ad offer, the same as no thanks.
    void ReviveBackKey();
    // Puts the car on the last save point, facing along the road there.
    void PutOnSavePoint();
    // The mission-fail look: red "MISSION FAIL", the camera lets go, controls and siren off,
    // the fail music, nitro ended, game over. The crash end follows 3 s later.
    void ShowMissionFail();
    Sequence activecrashend();
    Sequence activecounterafterrespawn();
    void RewardSuccessAndFailOk();

    // In-game menus: pause, settings, avatar, location, siren and the coins video.
    void pausebtnfun();
    void resumebtnfun();
    // The back key (Escape, Android Back) while driving pauses as the pause button does, and in
    // the pause menu resumes. Other menus that hold the game keep the key to themselves.
    void PauseKey();
    void restartbtnfun();
    void homebtnfun();
    void settingbtnfun();
    void settingbtnofffun();
    void AvatarBtn();
    void AvatarNoBtn();
    void AvatarYesBtn();
    void AvatarActive();
    void SirenOnOff();
    void RewardVideoBtn();
    void LocationBtn();
    void LocationOffBtn();
    void NewYorkMode(int LocatoinIndex) { chooseLocation(LocatoinIndex, 0); }
    void AmazonMode(int LocatoinIndex) { chooseLocation(LocatoinIndex, 1); }
    void DubaiMode(int LocatoinIndex) { chooseLocation(LocatoinIndex, 2); }
    void UKMode(int LocatoinIndex) { chooseLocation(LocatoinIndex, 3); }
    Sequence activerestart();
    Sequence activehome();

    // A run ends once. The finish and mission-fail sequences call this when they begin, so the
    // time-up end can no longer overtake them; the first end to run writes the hand-over keys.
    void BeginRunEnding() override { runEnding_ = true; }
    bool runEnding() const override { return runEnding_; }
    bool runEnded() const override { return runEnded_; }
    // The finish rule: the car crossed the finish; the run's time (the level clock used so far)
    // is taken now and saved, with the best time, if the run completes.
    void FinishReached() override;
    // Seconds of the level clock the run used up to the finish; below 0 before the finish.
    float finishSeconds() const { return finishSeconds_; }
    // The driving line of the level being played (none in free roam or without a line).
    const std::vector<glm::vec3>* drivingLine() const override;
    bool driving() const override { return istart && !gameover && !runEnding_ && !runEnded_; }
    void showNotice(const std::string& text, float seconds) override;

    // The run as the rules see it
    SceneObject* player() const override { return Loader; }
    void setPlayer(SceneObject* car) override { Loader = car; }
    SceneObject* controls() const override { return controlpanel; }
    bool closing() const override { return destroyed(); }
    RunFeedback& feedback() override { return *this; }
    FollowCamera* followCamera() const override { return My_Kinet_Camera; }
    void award(int points, Label label = Label::Float) override;
    void showFinish() override;
    void showLevelComplete() override;
    void nitroEffects(bool on) override;
    void setDrivingCamera(bool on) override;

    // The text the timer shows for a number of seconds left ("2:05").
    static std::string formatTime(float secondsLeft);

private:
    void careerSetUp();
    void freeModeSetUp();
    void pickUpVehicle();
    void placeAt(SceneObject* object, const SceneObject* pose);
    void setSky(const MaterialPtr& sky);
    void playOnMusic(const AudioClipRef& clip);
    void showOnlyStartImage(size_t index);
    void countdownEnd();
    void setCameraAnimation(const char* resourceName);
    void restartFlash();
    SceneObject* introCameraRig() const;
    SceneObject* animCamera2() const;
    void setVehicleFrozen(bool frozen);
    void reviveAndCountDown();
    bool rewardedAdShowing() const;
    bool watchAdChain_ = false;       // the watch-ad countdown runs: further presses are ignored
    bool reviveWhenAdCloses_ = false; // the reward came while the video's card is still up
    enum class ReviveVideo { None, Asked, Up };
    ReviveVideo reviveVideo_ = ReviveVideo::None; // the watch-ad chain's video, once asked for
    void adCountdownStep(const char* text, const char* next, void (GamePlayManager::*then)());
    enum class BannerState { Driving, Menu, Location };
    void bannerState(BannerState state);
    void showInterstitial();
    // Closing a panel opened from the pause menu goes back to the pause menu, still paused;
    // otherwise back to driving (time scale 1, and the listener's volume when `volumeToo`).
    void closeOverlay(bool volumeToo);
    void setListenerVolume(float volume);
    void chooseLocation(int savedIndex, int skyIndex);
    void setLocation(size_t skyIndex); // its sky, and its music from then on
    void useLocationMusic();
    bool beginEnd(); // false when the run has already ended
    void finishEnd();
    void failedEnd(const char* outcome); // time up or crash: nothing earned

    size_t musicLocation_ = 0;     // of LocationMusic
    bool locationSettled_ = false; // awake has picked the run's location
    bool runEnding_ = false;
    bool runEnded_ = false;
    float timeLimit_ = 0.0f;      // the career level's limit; 0 in free mode
    float finishSeconds_ = -1.0f; // see finishSeconds()
};

} // namespace skyramp
