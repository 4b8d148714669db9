#pragma once
#include <memory>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/engine/Component.h"

namespace skyramp {

class AudioSource;
class Button;
struct Image;
class Slider;
class UiImage;
class UiRect;
class UiText;

// The controller of "LevelPanel", where the player picks how to play: a career level in one
// of four locations (then on to the garage) or free roaming (straight to the driving scene).
// Three step panels take turns inside the scene: the modes, the level grid and the locations.
// The choice is handed on through the saved state only.
class Levelselection : public Component {
public:
    static inline Levelselection* instance = nullptr;

    static constexpr int kCareerLevels = 20;

    // Scene references.
    AudioClipRef click;
    std::vector<Button*> totallevels;          // entry i is level i+1; each carries a UiAnimator
    std::vector<SceneObject*> TotalLocks;      // lock overlay of each level
    std::vector<SceneObject*> TotalLevelsAnim; // highlight marker of each level
    std::vector<UiText*> TotalBestTimes;       // the player's best time on each level's tile
    SceneObject* modespanel = nullptr;
    SceneObject* levelspanel = nullptr;
    SceneObject* locationmodespanel = nullptr;
    SceneObject* lockpanel = nullptr;  // multiplayer is not playable
    SceneObject* lockpanel2 = nullptr; // more levels are on the way
    SceneObject* AvatarPanel = nullptr;
    SceneObject* loadingpanel = nullptr;
    UiText* totalscoremodetext = nullptr;
    UiText* totalscoreleveltext = nullptr;
    UiText* usernametext = nullptr;
    UiText* usernametext1 = nullptr;
    std::vector<std::shared_ptr<const Image>> totalface;
    UiImage* UserProfile1 = nullptr;
    UiImage* UserProfile2 = nullptr;
    SceneObject* RateUs = nullptr;
    SceneObject* Share = nullptr;
    SceneObject* MoreApp = nullptr;
    UiRect* totallevelrect = nullptr;
    std::vector<float> X_Axis; // per level index, the strip position that brings it into view
    Slider* soundslider = nullptr;
    AudioSource* bgsound = nullptr;

    // State.
    int levelnum = 1;
    int unlocklevelnum = 1;
    int pos = 0;
    int LocatoinIndex = 0;

    void awake() override;
    void start() override;
    void update() override;
    void onDestroy() override;

    void careermodefun();
    void showBestTimes();
    void FreeModeBtn();
    void multiplayerfun();
    void lockokfun();
    void Lock2Btn();
    void Lock2OkBtn();
    void LoadLevel(int activelevel);
    void levelbackfun();
    void BackToLevels();
    void NewYorkMode() { chooseLocation(0); }
    void AmazonMode() { chooseLocation(1); }
    void DubaiMode() { chooseLocation(2); }
    void UKMode() { chooseLocation(3); }
    void modesbackfun();
    void AvatarBtn();
    void AvatarNoBtn();
    void AvatarYesBtn();
    void AvatarActive();
    void ActiveGamePlay();
    void RateUsBtn();
    void MoreAppBtn();
    void ProfileBtn();
    void ShareBtn();
    void clicksound();

    Sequence freemodeactive();
    Sequence levelactive();

private:
    void chooseLocation(int index);
    void showLargeBannerOnly();
};

} // namespace skyramp
