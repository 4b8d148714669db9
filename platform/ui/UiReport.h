#pragma once
#include <filesystem>
#include <string>
#include <vector>

#include "platform/ui/UiGeometry.h"

namespace skyramp {

class UiSystem;

// One shown element of the user interface as a player sees it: where it is on screen (pixels,
// origin top left, cut to the screen and to what its clipping parents let show; a text's rectangle is the
// area its letters cover), what it is, whether it takes presses and what it reads.
struct UiElement {
    std::string name; // path from its root object, "ResultsPanel/homebtn"
    UiBox rect;
    std::string kind; // panel, button, text, image, slider, toggle, field, banner, ad
    bool presses = false;
    std::string text;
    UiBox frame; // the element's own rectangle (for a text, the box its letters must stay inside)
};

// Every element of every enabled canvas, in drawing order (later ones on top). Hidden and
// fully transparent objects, empty texts and elements clipped away are left out.
std::vector<UiElement> reportUi(UiSystem& ui);

// {"name": ..., "rect": [x, y, w, h], "kind": ..., "presses": ..., "text": ...}
std::string toJsonLine(const UiElement& element);
// One line per element; returns an error, "" on success.
std::string writeUiReport(const std::vector<UiElement>& elements, const std::filesystem::path& file);

// Whether two screen rectangles share any area (touching edges do not count).
bool overlaps(const UiBox& a, const UiBox& b);

} // namespace skyramp
