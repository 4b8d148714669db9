/*
 * Checks the report that lists what a canvas shows, with each element's path, kind, rectangle,
 * text and whether it can be pressed. A shared fixture builds a canvas with shown, hidden,
 * transparent, disabled and clipped elements and runs frames before the tests ask for a report.
 * The tests then look elements up by path, or expect to find none. Reports are snapshots, so a
 * change of resolution needs a new one. A last test covers the overlap check on plain boxes.
 */
#include <gtest/gtest.h>

#include "UiTestWorld.h"
#include "platform/ui/Button.h"
#include "platform/ui/InputField.h"
#include "platform/ui/ScrollStrip.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiRect.h"
#include "platform/ui/UiReport.h"
#include "platform/ui/UiReportAs.h"
#include "platform/ui/UiText.h"

namespace skyramp {
namespace {

using test::UiWorld;

// Returns the first match, or null when there is none. The pointer leads into the given vector and
// is valid only as long as that report lives.
const UiElement* named(const std::vector<UiElement>& report, const std::string& name) {
    for (const auto& e : report)
        if (e.name == name)
            return &e;
    return nullptr;
}

// One of each kind on a 1280×720 screen (canvas units are pixels there).
struct ReportWorld : ::testing::Test {
    UiWorld w;
    ReportWorld() {
        ui::button(w.root, "Play", "PLAY", {{0, 0}, {100, 50}, {200, 80}});
        ui::text(w.root, "Title", "SKY", {{0.5f, 0.5f}, {0, 0}, {600, 100}}, 40.0f);
        ui::text(w.root, "Empty", "", {{0.5f, 0.5f}, {0, 0}, {600, 100}}, 40.0f);
        ui::image(w.root, "Icon", {{0, 0}, {10, 10}, {40, 40}}, {1, 1, 1, 1});
        ui::image(w.root, "Ghost", {{0, 0}, {10, 10}, {40, 40}}, {1, 1, 1, 0});
        ui::slider(w.root, "Volume", {{0, 0}, {10, 200}, {300, 40}}, 0.0f, 1.0f, 0.5f);
        ui::toggle(w.root, "Siren", "Siren", {{0, 0}, {10, 300}, {180, 50}}, false);
        ui::inputField(w.root, "Name", "your name", {{0, 0}, {10, 400}, {300, 60}}).setText("Ada");
        SceneObject& hidden = ui::box(w.root, "Hidden", {{0, 0}, {0, 0}, {50, 50}});
        ui::button(hidden, "Inside", "IN", {{0, 0}, {0, 0}, {50, 50}});
        hidden.hide();
        ui::button(w.root, "Off", "OFF", {{0, 0}, {300, 50}, {100, 50}}).interactable = false;
        ScrollStrip& strip = ui::scrollStrip(w.root, "Strip", {{0, 0}, {600, 600}, {200, 100}}, 1000.0f);
        // The strip shows 200 of its 1000 pixels of content. This button starts at 700, so it is
        // active but wholly clipped away.
        ui::button(*strip.gameObject().findChild("Content"), "Far", "FAR", {{0, 0}, {700, 0}, {100, 50}});
        SceneObject& banner = ui::box(w.root, "Banner", {{0.5f, 0}, {0, 0}, {512, 80}});
        banner.addComponent<UiImage>();
        // Sets the kind the report gives for this object. Its child text is then folded into the
        // banner's own entry, unlike a button's label, which is listed separately as well.
        banner.addComponent<UiReportAs>()->kind = "banner";
        ui::text(banner, "Text", "BUY", {{0.5f, 0.5f}, {0, 0}, {512, 80}});
        w.frames();
    }
};

// The kind and the ability to press are separate facts: a button that is not interactable is still
// a button but does not press, while a scroll strip is a panel that does.
TEST_F(ReportWorld, ListsEachShownElementWithItsKindPressesAndText) {
    auto report = reportUi(w.ui);
    struct Case {
        const char* name;
        const char* kind;
        bool presses;
        const char* text;
    };
    for (const Case& c : {
             Case{"Canvas/Play", "button", true, "PLAY"},
             Case{"Canvas/Play/Label", "text", false, "PLAY"},
             Case{"Canvas/Title", "text", false, "SKY"},
             Case{"Canvas/Icon", "image", false, ""},
             Case{"Canvas/Volume", "slider", true, ""},
             Case{"Canvas/Siren", "toggle", true, "Siren"},
             Case{"Canvas/Name", "field", true, "Ada"},
             Case{"Canvas/Off", "button", false, "OFF"},
             Case{"Canvas/Strip", "panel", true, ""},
             Case{"Canvas/Banner", "banner", false, "BUY"},
         }) {
        const UiElement* e = named(report, c.name);
        // Stops at a missing element, since the checks below dereference the pointer.
        ASSERT_NE(e, nullptr) << c.name;
        EXPECT_EQ(e->kind, c.kind) << c.name;
        EXPECT_EQ(e->presses, c.presses) << c.name;
        EXPECT_EQ(e->text, c.text) << c.name;
    }
    // Hidden, see-through, empty, clipped away, and the parts of a banner.
    for (const char* gone : {"Canvas/Hidden", "Canvas/Hidden/Inside", "Canvas/Ghost", "Canvas/Empty",
                             "Canvas/Strip/Content/Far", "Canvas/Banner/Text"})
        EXPECT_EQ(named(report, gone), nullptr) << gone;
}

TEST_F(ReportWorld, RectanglesAreScreenPixelsAndATextCoversOnlyItsLetters) {
    auto report = reportUi(w.ui);
    // The rectangle is written as left, top, width and height, not as two corners.
    EXPECT_EQ(
        toJsonLine(*named(report, "Canvas/Play")),
        R"({"name":"Canvas/Play","rect":[100,50,200,80],"kind":"button","presses":true,"text":"PLAY"})");
    const UiElement& title = *named(report, "Canvas/Title");
    EXPECT_GT(title.rect.size().x, 20.0f);
    EXPECT_LT(title.rect.size().x, 200.0f); // three letters, not the 600-wide box
    EXPECT_NEAR(title.rect.center().x, 640.0f, 2.0f);

    // Twice the screen: twice the pixels.
    w.engine.device().setResolution(2560, 1440, false);
    // The report here is a temporary. It lives until the end of the whole expression, so the
    // pointer from named is still good while the line is written.
    EXPECT_EQ(
        toJsonLine(*named(reportUi(w.ui), "Canvas/Play")),
        R"({"name":"Canvas/Play","rect":[200,100,400,160],"kind":"button","presses":true,"text":"PLAY"})");
}

// Boxes are given by their two corners. The first pair shares the square from 9 to 10 on both
// axes; the others meet at x = 10 or y = 10 and share no area, so neighbours placed edge to edge
// do not count as overlapping.
TEST(UiOverlap, SharedAreaCountsTouchingEdgesDoNot) {
    UiBox a{{0, 0}, {10, 10}};
    EXPECT_TRUE(overlaps(a, {{9, 9}, {20, 20}}));
    EXPECT_FALSE(overlaps(a, {{10, 0}, {20, 10}}));
    EXPECT_FALSE(overlaps(a, {{0, 10}, {10, 20}}));
}

} // namespace
} // namespace skyramp
