/*
 * A step that finds its material, enough pictures and the blank screen books the next by name, so
 * a missing one ends the cycle.
 */
#include "vehicle/Billboard.h"

#include <string>

#include "platform/engine/SceneObject.h"

namespace skyramp {

namespace {
std::string changeName(int n) {
    return "ChangeLCD" + std::to_string(n);
}
} // namespace

Billboard::Billboard() {
    registerMethod(changeName(1), [this] { ChangeLCD1(); });
    registerMethod(changeName(2), [this] { ChangeLCD2(); });
    registerMethod(changeName(3), [this] { ChangeLCD3(); });
    registerMethod(changeName(4), [this] { ChangeLCD4(); });
    registerMethod("SetOffBlankScreen", [this] { SetOffBlankScreen(); });
}

void Billboard::showImage(int n) {
    if (!LCD || LCDRender.size() < size_t(n))
        return;
    LCD->texture = LCDRender[size_t(n - 1)];
    if (!BlankScreen)
        return;
    BlankScreen->show();
    invoke("SetOffBlankScreen", kBlankSeconds);
    // Picture 2 books step 3, while picture 4 gives 4 % 4 + 1 = 1 and starts the round again.
    invoke(changeName(n % 4 + 1), kImageSeconds);
}

void Billboard::SetOffBlankScreen() {
    if (BlankScreen)
        BlankScreen->hide();
}

} // namespace skyramp
