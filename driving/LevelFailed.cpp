#include "driving/LevelFailed.h"

#include "core/Tags.h"
#include "driving/GamePlayManager.h"
#include "driving/GetPoints.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Engine.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/ui/UiText.h"
#include "platform/vehicle/FollowCamera.h"
#include "vehicle/nos.h"

namespace skyramp {

namespace {
void freeze(GamePlayManager& gm) {
    if (gm.Loader)
        if (auto* body = gm.Loader->getComponent<Rigidbody>())
            body->setKinematic(true);
}
void show(SceneObject* o, bool visible) {
    if (o)
        o->setActive(visible);
}
// The ad-loading text and the way out belong to the watch-ad offer only: the free continue
// is not labelled "WATCH AD".
void showWatchAdOffer(GamePlayManager& gm, bool shown) {
    if (gm.ADLoadingText) {
        show(&gm.ADLoadingText->gameObject(), shown);
        // Blank until WATCH AD is pressed: the button says it, the line counts down to the video.
        if (shown)
            gm.ADLoadingText->setText("");
    }
    show(gm.ReviveNoThanks, shown);
}
void endNitro() {
    if (nos::inst)
        nos::inst->NitroUpFun();
}
} // namespace

void LevelFailed::onTriggerEnter(Collider& other) {
    SceneObject& entering = other.gameObject();
    GamePlayManager* gm = GamePlayManager::instance;
    if (gm && entering.compareTag(tags::Player)) {
        const bool saved = GetPoints::instance && GetPoints::instance->CheckCol;
        // Each case reads the lives as they are now: the last life runs the free case, then the
        // video offer, in the same entry.
        if (gm->PlayerHealth > 0 && saved)
            offerFreeContinue(*gm);
        if (gm->PlayerHealth > 0 && !saved)
            missionFail(*gm);
        if (takesLives() && gm->PlayerHealth <= 0 && saved)
            offerVideo(*gm);
    }
    if (entering.compareTag(tags::Football))
        entering.hide();
}

void LevelFailed::offerFreeContinue(GamePlayManager& gm) {
    freeze(gm);
    if (takesLives())
        gm.PlayerHealth -= 1;
    if (gm.ReviveText)
        gm.ReviveText->setText("TAKE ONE MORE CHANCE . . . ");
    show(gm.OneMoreChancePanel, true);
    show(gm.ReviveContinue, true);
    show(gm.ReviveWatchAD, false);
    showWatchAdOffer(gm, false);
    commonReviveStep(gm);
}

void LevelFailed::offerVideo(GamePlayManager& gm) {
    freeze(gm);
    if (gm.ReviveText)
        gm.ReviveText->setText("WATCH VIDEO AD TO TAKE ONE MORE CHANCE . . .");
    show(gm.ReviveWatchAD, true);
    show(gm.ReviveContinue, false);
    showWatchAdOffer(gm, true);
    show(gm.OneMoreChancePanel, true);
    commonReviveStep(gm);
}

void LevelFailed::missionFail(GamePlayManager& gm) {
    gm.BeginRunEnding(); // the crash end below is this run's end; time-up cannot overtake it
    gm.ShowMissionFail();
    startSequence(LevelFailFun(), "LevelFailFun");
}

void LevelFailed::commonReviveStep(GamePlayManager& gm) {
    show(gm.controlpanel, false);
    gm.istart = false;
    endNitro();
    RespawnPlayer();
}

void LevelFailed::RespawnPlayer() {
    if (GamePlayManager* gm = GamePlayManager::instance)
        gm->PutOnSavePoint();
}

Sequence LevelFailed::LevelFailFun() {
    co_await Wait{2.0f};
    if (GamePlayManager* gm = GamePlayManager::instance)
        freeze(*gm);
    co_await Wait{1.0f};
    if (GamePlayManager* gm = GamePlayManager::instance)
        gm->LevelFailed();
}

} // namespace skyramp
