/*
 * Keeps the component registered with the UiSystem from enable to disable; with no UiSystem, both
 * calls do nothing.
 */
#include "platform/ui/BackKey.h"

#include "platform/engine/Engine.h"
#include "platform/ui/UiSystem.h"

namespace skyramp {

void BackKey::onEnable() {
    if (auto* ui = engine().system<UiSystem>())
        ui->addBackKey(this);
}

void BackKey::onDisable() {
    if (auto* ui = engine().system<UiSystem>())
        ui->removeBackKey(this);
}

} // namespace skyramp
