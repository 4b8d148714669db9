/*
 * Polls the held keys and pad buttons every frame and reports only changes: nitro calls go out
 * when its combined state flips, and a respawn when its key goes down with the controls shown.
 */
#include "content/scenes/gameplay/DrivingKeys.h"

#include "driving/GamePlayManager.h"
#include "platform/engine/Engine.h"
#include "platform/input/InputSystem.h"
#include "vehicle/nos.h"

namespace skyramp::content {

void DrivingKeys::update() {
    auto* input = engine().system<InputSystem>();
    if (!input)
        return;
    const bool driving = controls && controls->activeInHierarchy();
    setNitro(driving && (input->keyHeld(kNitroKey) || input->keyHeld(kNitroKeyAlt) ||
                         input->padButtonHeld(kNitroPadButton)));
    // One respawn per press: holding the key does not respawn again at every countdown's end.
    const bool respawn = input->keyHeld(kRespawnKey) || input->padButtonHeld(kRespawnPadButton);
    if (respawn && !respawnHeld_ && driving && manager)
        manager->RespwanPlayerBtn();
    respawnHeld_ = respawn;
}

// No update sees the key released after this, so a nitro still held has to be ended here.
void DrivingKeys::onDisable() {
    setNitro(false);
}

void DrivingKeys::setNitro(bool on) {
    if (on == nitro_)
        return;
    nitro_ = on;
    if (!nos::inst)
        return;
    if (on)
        nos::inst->NitroDownFun();
    else
        nos::inst->NitroUpFun();
}

} // namespace skyramp::content
