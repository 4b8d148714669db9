#include "content/scenes/gameplay/AutopilotSwitch.h"

#include "content/LevelCatalog.h"
#include "core/SavedState.h"
#include "driving/GamePlayManager.h"
#include "platform/engine/Engine.h"
#include "platform/vehicle/DriverInput.h"
#include "vehicle/Autopilot.h"

namespace skyramp::content {

namespace {
// Returns null in free mode when the catalogue has no free roam level.
const LevelFile* drivenLevel() {
    if (saved::get(keys::FreeMode) == 1)
        return gameLevels().freeRoam ? &*gameLevels().freeRoam : nullptr;
    return gameLevels().level(saved::get(keys::Level));
}
} // namespace

void AutopilotSwitch::update() {
    auto* input = engine().system<VehicleInputSystem>();
    GamePlayManager* gm = GamePlayManager::instance;
    if (!input || !gm || !gm->Loader)
        return;
    auto* pilot = gm->Loader->getComponent<Autopilot>();
    const bool wanted = input->autopilot || input->autopilotAdvises;
    if (!pilot) {
        if (!wanted)
            return;
        const LevelFile* level = drivenLevel();
        if (!level)
            return;
        Engine::ConstructionScope scope(engine());
        pilot = gm->Loader->addComponent<Autopilot>();
        pilot->setLine(level->riskyLine.empty() ? level->drivingLine : level->riskyLine);
        for (const LevelVolume& v : level->triggers)
            if (v.tag == "nos")
                pilot->nitroStrips.push_back(
                    {v.pose.position, Quat(glm::radians(v.pose.euler)), v.size * 0.5f});
    }
    const auto skill = input->buttonAutopilot   ? Autopilot::Skill::Buttons
                       : input->casualAutopilot ? Autopilot::Skill::Casual
                                                : Autopilot::Skill::Full;
    if (pilot->skill() != skill) {
        pilot->setSkill(skill);
        // The full-skill driver takes the level's shortcuts; the others keep to the main line.
        if (const LevelFile* level = drivenLevel())
            pilot->setLine(skill == Autopilot::Skill::Full && !level->riskyLine.empty() ? level->riskyLine
                                                                                        : level->drivingLine);
    }
    const bool advises = !input->autopilot;
    if (pilot->enabled() && pilot->advisesOnly != advises)
        pilot->setEnabled(false); // to change hands, it lets go first
    pilot->advisesOnly = advises;
    if (pilot->enabled() != wanted)
        pilot->setEnabled(wanted);
    // After a fall it takes the free continue, as a player would; once the lives are used up it
    // leaves the offer (watch an ad or give up) to the player.
    if (input->autopilot && gm->ReviveContinue && gm->ReviveContinue->activeInHierarchy())
        gm->onemorecontinuebtn();
}

} // namespace skyramp::content
