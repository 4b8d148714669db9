/*
 * Hides the stars, then shows the completion panel, skipping null entries and a missing panel.
 */
#include "menus/OffStarPanel.h"

#include "platform/engine/SceneObject.h"

namespace skyramp {

void OffStarPanel::OfffStarsPanel() {
    for (SceneObject* star : TotalStars)
        if (star)
            star->hide();
    if (completepanel)
        completepanel->show();
}

} // namespace skyramp
