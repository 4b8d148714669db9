#pragma once
#include <array>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/engine/Component.h"
#include "platform/render/Material.h"

namespace skyramp {

class AudioSource;
class Slider;
class UiAnimator;
class UiText;

// The results screen of a run, inside the driving scene. It reads the run's outcome from the
// saved state when it is first shown, credits the coins, unlocks the next level, counts the
// numbers up, reveals the stars, sometimes asks for a rating, and leads on to the next level,
// a restart, the main menu or the garage.
class GameStatusManager : public Component {
public:
    static inline GameStatusManager* instance = nullptr;

    static constexpr int kCareerLevels = 20;
    static constexpr int kRandomLevelMax = 19;

    AudioClipRef click;
    SceneObject* countersound = nullptr;
    SceneObject* coinspanel = nullptr;
    SceneObject* completebtnsbar = nullptr;
    SceneObject* loadingpanel = nullptr;
    SceneObject* nextbtn = nullptr;
    SceneObject* restartbtn = nullptr;
    SceneObject* RateUsPanel = nullptr;
    SceneObject* RateNow = nullptr;
    SceneObject* RateLater = nullptr;
    SceneObject* AnimatedStars = nullptr;
    SceneObject* OpenNonAnimStars = nullptr;
    SceneObject* RewardSuccessPanel = nullptr;
    SceneObject* RewardFailPanel = nullptr;
    UiAnimator* RateUsAnimator = nullptr;
    int LevelEarning = 0;
    int LevelTiming = 0;
    int LevelNetEarning = 0;
    int TotalNetEarning = 0;
    int TotalEarning = 0;
    UiText* earningtext = nullptr;
    UiText* timertext = nullptr;
    UiText* netearningtext = nullptr;
    UiText* totalearningtext = nullptr;
    UiText* statustext = nullptr;
    float MineTotal = 0.0f;
    float MineTotalTiming = 0.0f;
    float lerp = 0.0f;
    float lerp1 = 0.0f;
    float lerp2 = 0.0f;
    float duration = 1.0f;
    bool check1 = false;
    bool check2 = false;
    bool check3 = false;
    SceneObject* Star1 = nullptr;
    SceneObject* Star2 = nullptr;
    SceneObject* Star3 = nullptr;
    MaterialPtr ShiningMat;
    Slider* soundslider = nullptr;
    AudioSource* bgsound = nullptr;
    std::array<AudioClipRef, 2> BGMusic; // completion, failure
    int checkrate = 0;
    int checknext = 0;
    std::array<SceneObject*, 5> RateUsStars{};
    std::array<SceneObject*, 5> RateUsDimStars{};
    bool checkcomplete = false;

    void awake() override;
    void start() override;
    void update() override;
    void onDestroy() override;

    void nextbtnfun();
    void newrestartbtnfun();
    void homebtnfun();
    void Garagebtnfun();
    void star1btnfun() { rateStars(1); }
    void star2btnfun() { rateStars(2); }
    void star3btnfun() { rateStars(3); }
    void star4btnfun() { rateStars(4); }
    void star5btnfun() { rateStars(5); }
    void RateUsNow();
    void RateUsLater();
    void RewardVideoBtn();
    void RewardSuccessOk();
    void RewardFailOk();
    void clicksound();
    void SetOffRateUsStars();

    Sequence OpenStars();

private:
    void failureDisplay(const char* text);
    void completionDisplay();
    void adSequence();
    void playMusic(const AudioClipRef& clip);
    struct RatePromptParts ratePrompt() const;
    void rateStars(int k);
    void resetRatePanel();
    void leaveTo(const char* scene, bool clickFirst);
    void showTotal(bool withDollar);
    int randomLevel();
    Sequence loadAfter(std::string scene);
};

} // namespace skyramp
