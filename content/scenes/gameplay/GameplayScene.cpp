/*
 * Assembles the driving scene in one pass and hands nearly everything to the controller through
 * its public fields. The camera comes first, then the controller and its HUD, then level poses,
 * button handlers, effects and sounds, with the in-game menus near the end because they build on
 * the HUD. Later steps read fields that earlier ones filled, so the order of the calls matters.
 * The player's car is not created here, so the links between car and camera wait for a component
 * that looks the car up when it starts.
 */
#include "content/scenes/gameplay/GameplayScene.h"

#include "content/LevelCatalog.h"
#include "content/builders/Artwork.h"
#include "content/builders/Effects.h"
#include "content/builders/MusicClips.h"
#include "content/scenes/gameplay/AutopilotSwitch.h"
#include "content/scenes/gameplay/DrivingControlsGate.h"
#include "content/scenes/gameplay/DrivingKeys.h"
#include "content/scenes/gameplay/GameplayHud.h"
#include "content/scenes/gameplay/InGameMenus.h"
#include "content/scenes/gameplay/LevelReloadKey.h"
#include "content/scenes/gameplay/StartFigure.h"
#include "content/scenes/gameplay/UnplayableContent.h"
#include "core/QualitySettingsAdjuster.h"
#include "core/SavedState.h"
#include "core/Tags.h"
#include "driving/GamePlayManager.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Engine.h"
#include "platform/render/Camera.h"
#include "platform/render/DirectionalLight.h"
#include "platform/render/ScreenEffectComponents.h"
#include "platform/render/Sky.h"
#include "platform/ui/BackKey.h"
#include "platform/ui/Button.h"
#include "platform/vehicle/FollowCamera.h"
#include "vehicle/HandleTyreGrip.h"
#include "vehicle/SpeedLines.h"
#include "vehicle/nos.h"
#include "vehicle/player_Car.h"

namespace skyramp::content {

namespace {

// The driving camera follows whatever car the controller created (the car is tagged "Player"),
// and the car's rules get to know the camera that was set up with it.
class FollowPlayerCar : public Component {
public:
    // The car has to exist and carry its tag by the time this runs, because the lookup is made
    // once and not repeated. Without a car or a follow camera nothing is linked. The two car
    // components are optional, and each is given the camera only if the car has it.
    void start() override {
        SceneObject* car = engine().findWithTag(tags::Player);
        auto* follow = gameObject().getComponent<FollowCamera>();
        if (!car || !follow)
            return;
        follow->setTarget(car);
        follow->snap();
        if (auto* rules = car->getComponent<player_Car>())
            rules->Player_Car_Camera = &gameObject();
        if (auto* grip = car->getComponent<HandleTyreGrip>())
            grip->CarCamera = follow;
    }
};

// With a null child the object itself is bound, otherwise the child found at that path. A null
// object, a missing child or one without a Button is passed over silently, so renaming a control
// in the HUD drops its handler with no error. The handler replaces the button's onClick.
void bind(SceneObject* object, const char* child, std::function<void()> handler) {
    SceneObject* o = object && child ? object->findChild(child) : object;
    if (auto* button = o ? o->getComponent<Button>() : nullptr)
        button->onClick = std::move(handler);
}

// Nitro lasts as long as the button is held, so it uses the press and release events and leaves
// onClick alone. The handlers look up nos::inst when they fire, since it may still be null while
// the scene is being built.
void bindNitroButton(SceneObject* controls) {
    SceneObject* nitro = controls ? controls->findChild("OnScreenButtons/NitroButton") : nullptr;
    auto* button = nitro ? nitro->getComponent<Button>() : nullptr;
    if (!button)
        return;
    button->onPress = [] {
        if (nos::inst)
            nos::inst->NitroDownFun();
    };
    button->onRelease = [] {
        if (nos::inst)
            nos::inst->NitroUpFun();
    };
}

// The pose is applied relative to the parent, so moving or turning the LevelPoses object or a
// level's own object would shift the start and end points with it.
SceneObject* poseObject(SceneObject& parent, const std::string& name, const Pose& pose) {
    SceneObject& o = parent.createChild(name);
    o.setLocalPosition(pose.position);
    o.setLocalEulerAngles(pose.euler);
    return &o;
}

// Each sound sits on a named child of its own, so one can be found by name or hidden without
// touching the others, as is done with the siren.
AudioSource* soundSource(SceneObject& parent, const char* name, const char* clip) {
    auto* s = parent.createChild(name).addComponent<AudioSource>();
    s->clip = loadClip(clip);
    return s;
}

// Every level's row; only the level to be played is read in full (the others keep their labels).
void fillLevelTable(Engine& engine, GamePlayManager& gm, SceneObject& posesRoot,
                    const LevelCatalog& catalog) {
    const int played = saved::get(keys::Level);
    // A row is pushed for every number, even for a level that is not offered, so level n stays at
    // index n - 1; skipping a gap would shift all the later ones. With 5 levels and level 3
    // played, only levels[2] can receive poses, a time limit and a driving line.
    for (int n = 1; n <= catalog.highestLevel(); ++n) {
        LevelStatus status;
        status.LevelNum = std::to_string(n);
        if (catalog.offers(n) && n != played)
            status.LevelNum = catalog.label(n);
        else if (const LevelFile* level = n == played ? registerLevelResource(engine, n) : nullptr) {
            // Reached only for the played level, and only when its file was registered. If that
            // fails, the row keeps its plain number as label and gets no poses, just like a level
            // that is not offered.
            SceneObject& poses = posesRoot.createChild("Level" + std::to_string(n));
            status.LevelNum = level->label;
            status.startposition = poseObject(poses, "startposition", level->start);
            status.endposition = poseObject(poses, "endposition", level->end);
            status.IdleStartPosition = poseObject(poses, "IdleStartPosition", level->idleStart);
            status.levelTime = level->timeLimit;
            status.roadLine = level->drivingLine;
        }
        gm.levels.push_back(status);
    }
}

} // namespace

void buildGameplayScene(Engine& engine, Scene& scene) {
    const LevelCatalog& catalog = gameLevels();
    skipUnplayableContent(engine, catalog);

    SceneObject& sun = engine.createObject("Sun");
    sun.setEulerAngles({50, -30, 0});
    sun.addComponent<DirectionalLight>();

    SceneObject& cameraObject = engine.createObject("Main Camera");
    cameraObject.addComponent<Camera>()->farClip = 1500.0f;
    cameraObject.addComponent<FollowCamera>();
    cameraObject.addComponent<FollowPlayerCar>();

    SceneObject& quality = engine.createObject("QualitySettings");
    quality.addComponent<QualitySettingsAdjuster>()->thisSceneType =
        QualitySettingsAdjuster::SceneType::Gameplay;

    SceneObject& root = engine.createObject("GamePlayManager");
    root.addComponent<AudioSource>(); // the click is played here
    auto* gm = root.addComponent<GamePlayManager>();
    // Fills the controller's screen fields. The gate, the keys and the button handlers below take
    // controlpanel and the revive buttons from there, so they must come after this call.
    SceneObject& hudCanvas = buildGameplayHud(engine, *gm);
    root.addComponent<AutopilotSwitch>();
    root.addComponent<LevelReloadKey>();
    root.addComponent<DrivingControlsGate>()->controls = gm->controlpanel;
    auto* keys = root.addComponent<DrivingKeys>();
    keys->controls = gm->controlpanel;
    keys->manager = gm;
    gm->Camera_Find = &cameraObject;
    gm->My_Kinet_Camera = cameraObject.getComponent<FollowCamera>();
    gm->mytime = 0.0f; // shown as " 0" until the countdown ends
    gm->PlayerHealth = 3;
    gm->SpeedMove = 1;
    // Sky materials go in by SkyLocation order, the same order the music names are added in
    // further down. An index therefore means the same location in both lists, and the two loops
    // must keep matching.
    for (int i = 0; i < kSkyLocationCount; ++i)
        gm->GameSkybox.push_back(makeSkyMaterial(SkyLocation(i)));
    for (int i = 0; i < kAvatarFaces; ++i)
        gm->TotalFaces.push_back(avatarFace(i));

    SceneObject& poses = engine.createObject("LevelPoses");
    fillLevelTable(engine, *gm, poses, catalog);
    // A catalog without an open map leaves both free-mode positions unset here.
    if (catalog.freeRoam) {
        gm->FreeModePlayerPosition = poseObject(poses, "FreeModePlayerPosition", catalog.freeRoam->start);
        gm->FreeModeIdlePosition = poseObject(poses, "FreeModeIdlePosition", catalog.freeRoam->idleStart);
    }
    SceneObject& figure = engine.createObject("Idle_Start_Character");
    buildStartFigure(figure);
    figure.hide();
    gm->Idle_Start_Character = &figure;

    bindNitroButton(gm->controlpanel);
    // These handlers keep the raw controller pointer, so the controller must live as long as the
    // buttons that call it.
    bind(gm->ReviveContinue, nullptr, [gm] { gm->onemorecontinuebtn(); });
    bind(gm->ReviveWatchAD, nullptr, [gm] { gm->ReviveWatchADBtn(); });
    bind(gm->ReviveNoThanks, nullptr, [gm] { gm->ReviveNoThanksBtn(); });
    if (gm->OneMoreChancePanel)
        gm->OneMoreChancePanel->addComponent<BackKey>()->onBack = [gm] { gm->ReviveBackKey(); };
    bind(gm->controlpanel, "OnScreenButtons/RespawnButton", [gm] { gm->RespwanPlayerBtn(); });

    // Effects: the finish confetti follows the car; the others are made where a prop is hit.
    SceneObject& confetti = root.createChild("confettifx");
    confetti.setLocalPosition({0.0f, 0.5f, 0.0f});
    buildConfetti(confetti);
    confetti.hide();
    gm->confettifx = &confetti;
    gm->brokenboxprefeb = brokenBox();
    gm->footballparticle = footballEffect();
    gm->checkpointparticle = checkpointEffect();
    gm->scorecountparticle = scorePropEffect();
    gm->whitepropsparticle = whitePropEffect();
    gm->goldpropsparticle = goldPropEffect();
    // The overlay gets a child object of its own, so that hiding it leaves the camera showing.
    SceneObject& nitroLook = cameraObject.createChild("cameranitroeffect");
    nitroLook.addComponent<NitroOverlayEffect>();
    nitroLook.hide();
    gm->cameranitroeffect = &nitroLook;
    gm->cameraemotionblur = &cameraObject;
    cameraObject.addComponent<SpeedLines>();
    // The blur sits on the camera object itself, which is also what cameraemotionblur points to.
    // It is therefore switched off as a component: hiding the object, as for the nitro overlay,
    // would hide the camera too.
    cameraObject.addComponent<MotionBlurEffect>()->setEnabled(false);

    SceneObject& sounds = engine.createObject("Sounds");
    for (int i = 0; i < kSkyLocationCount; ++i)
        gm->LocationMusic.emplace_back(locationMusicName(SkyLocation(i)));
    // Its clips come from the countdowns and the location's music (picked when the run starts).
    gm->bgsound = sounds.createChild("bgsound").addComponent<AudioSource>();
    gm->bgsound->volume = 0.8f;
    gm->bgsound->group = AudioGroup::Music;
    gm->click = loadClip("click");
    gm->three = loadClip("three");
    gm->two = loadClip("two");
    gm->one = loadClip("one");
    gm->go = loadClip("go");
    // The list copies the references and not the clips, so the group set here reaches the very
    // clips the controller holds.
    for (const AudioClipRef& voice : {gm->three, gm->two, gm->one, gm->go})
        voice->group = AudioGroup::Voice; // the countdown is spoken over everything
    gm->completesound = loadClip("complete");
    gm->failsound = loadClip("fail");
    gm->boxcollidersound = soundSource(sounds, "boxcollidersound", "box");
    gm->starsound = soundSource(sounds, "starsound", "star");
    gm->checkpointsound = soundSource(sounds, "checkpointsound", "checkpoint");
    gm->footballsound = soundSource(sounds, "footballsound", "football");
    gm->coinsound = soundSource(sounds, "coinsound", "coin");
    gm->giftsound = soundSource(sounds, "giftsound", "gift");
    gm->HeroHitSound = soundSource(sounds, "HeroHitSound", "hit");
    gm->boostsound = soundSource(sounds, "boostsound", "boost");
    gm->policesiren = soundSource(sounds, "policesiren", "siren");
    gm->policesiren->loop = true;
    gm->policesiren->gameObject().hide();
    // No field keeps this source, unlike checkpointsound with the same clip. Its name, underscore
    // included, is the only way to reach it and must not change.
    soundSource(sounds, "checkpoint_sound", "checkpoint"); // the save-point rule finds it by name
    // Needs the finished HUD: it adds to the HUD canvas, looks up the avatar box there and
    // connects the siren switch.
    buildInGameMenus(engine, *gm, hudCanvas);
    // One handler serves both panels, so PauseKey itself has to tell pausing from resuming. The
    // pause panel is made by buildInGameMenus, so this loop must stay below that call.
    for (SceneObject* panel : {gm->controlpanel, gm->pausepanel})
        if (panel)
            panel->addComponent<BackKey>()->onBack = [gm] { gm->PauseKey(); };
    (void)scene;
}

} // namespace skyramp::content
