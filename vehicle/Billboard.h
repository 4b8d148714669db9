#pragma once
#include <memory>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/render/Material.h"

namespace skyramp {

class SceneObject;

// An advertising screen: shows its four pictures in turn, 3 s each, with the blank screen laid
// over the first second of every picture. The steps are scheduled by name and count scaled
// time, so the screen stands still while the game is paused.
class Billboard : public Component {
public:
    static constexpr float kImageSeconds = 3.0f;
    static constexpr float kBlankSeconds = 1.0f;

    MaterialPtr LCD;                                     // the screen's material; its texture is swapped
    std::vector<std::shared_ptr<const Image>> LCDRender; // at least four pictures
    SceneObject* BlankScreen = nullptr;

    Billboard();
    void start() override { ChangeLCD1(); }

    void ChangeLCD1() { showImage(1); }
    void ChangeLCD2() { showImage(2); }
    void ChangeLCD3() { showImage(3); }
    void ChangeLCD4() { showImage(4); }
    void SetOffBlankScreen();

private:
    void showImage(int n);
};

} // namespace skyramp
