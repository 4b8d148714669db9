#pragma once
#include "platform/engine/Component.h"

namespace skyramp {

class SceneObject;

// The first scene's controller: shows the consent panel on the very first launch, then moves
// on to the profile scene (until a profile exists) or to the main menu, 4 s after it is left.
class LoadSplash : public Component {
public:
    SceneObject* consent = nullptr;

    static constexpr float kNextSceneDelay = 4.0f;
    static constexpr int kProfileSceneIndex = 1;
    static constexpr int kMainMenuSceneIndex = 2;

    void start() override;
    void MainMenu();
    void NextScene();
    void PrivacyPolicy();
};

} // namespace skyramp
