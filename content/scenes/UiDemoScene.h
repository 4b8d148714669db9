#pragma once
#include "platform/engine/Component.h"

namespace skyramp {
class AudioSource;
class Engine;
class InputField;
class Scene;
class SceneObject;
class Slider;
class Toggle;
class UiText;
} // namespace skyramp

namespace skyramp::content {

// A menu screen built only from the interface toolkit, to see and drive every kind of control:
// a title, the coin balance, PLAY / GARAGE / SETTINGS buttons, and a settings panel with a
// volume slider, a sound toggle and a name field. Its controller is plain scene content plus
// handlers, the way the game's menus are written.
void buildUiDemoScene(Engine& engine, Scene& scene);
inline constexpr const char* kUiDemoScene = "UiDemo";

class UiDemoMenu : public Component {
public:
    SceneObject* settingsPanel = nullptr;
    UiText* status = nullptr;
    UiText* coins = nullptr;
    Slider* volume = nullptr;
    Toggle* sound = nullptr;
    InputField* name = nullptr;
    AudioSource* music = nullptr;
    AudioSource* clicks = nullptr;

    void playbtnfun();
    void settingbtnfun();
    void settingsoffbtn();
    void soundupdate(float value);
    void soundtoggle(bool on);

    void start() override;
    void update() override;

private:
    void clicksound();
};

} // namespace skyramp::content
