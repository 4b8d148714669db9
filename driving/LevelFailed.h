#pragma once
#include "platform/engine/Component.h"

namespace skyramp {

class GamePlayManager;

// A fail zone under a career level. A car that falls in either gets one more chance at the last
// save point (free while lives remain, for a rewarded video afterwards) or, with no save point
// passed yet, fails the mission and ends the run as a crash 3 s later. A football that rolls in
// disappears.
class LevelFailed : public Component {
public:
    void onTriggerEnter(Collider& other) override;
    void RespawnPlayer();
    Sequence LevelFailFun();

protected:
    // The free-roam map's fail zone takes no lives and has no video offer.
    virtual bool takesLives() const { return true; }
    void missionFail(GamePlayManager& gm);
    void offerFreeContinue(GamePlayManager& gm);
    void offerVideo(GamePlayManager& gm);
    void commonReviveStep(GamePlayManager& gm);
};

// The fail zone of the free-roam map: every fall after a save point gets the free continue.
class LevelFailedFreeMode : public LevelFailed {
protected:
    bool takesLives() const override { return false; }
};

} // namespace skyramp
