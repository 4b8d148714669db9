#pragma once
#include <string>

#include "platform/engine/Component.h"

namespace skyramp {

// Senders of the engine analytics service. Event names carry the level or vehicle number; no
// event has parameters. Callers check network reachability first (they send nothing offline).
class CustomAnalytics : public Component {
public:
    static void MainMenu(const std::string& EventName);
    static void VehicleSelection(int VehicleName);
    static void LevelStarted(int level);
    static void LevelPause(int level);
    static void LevelFail(int level);
    static void LevelComplete(int level);
    static void CustomEventModified(const std::string& EventName);
    static void ModeSelection(int ModeName);
    static void LevelSelection(int level);
    static void LevelResume(int level);
    static void Restart(int level);
    static void NextLevel(int level);

private:
    // Sends once; if the send fails, sends again and logs that attempt's result code.
    static void send(const std::string& eventName);
};

} // namespace skyramp
