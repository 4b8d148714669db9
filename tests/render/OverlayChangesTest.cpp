/*
 * Each test records one overlay list, alters a copy and asks changedAreas which parts of the
 * screen must be drawn again. The answers are checked by points that must or must not be covered
 * and by summed area, so the tests do not depend on how the areas are split or ordered.
 */
#include <gtest/gtest.h>

#include <functional>

#include "platform/render/OverlayChanges.h"

using namespace skyramp;

namespace {

constexpr glm::ivec2 kScreen{1280, 720};

OverlayQuad box(glm::vec2 min, glm::vec2 max) {
    OverlayQuad q;
    q.min = min;
    q.max = max;
    return q;
}

OverlayList listOf(std::vector<OverlayQuad> quads) {
    OverlayList l;
    l.screenSize = kScreen;
    l.quads = std::move(quads);
    return l;
}

// An area holds its min edge but not its max edge, so a box from 0 to 100 covers x = 99 and not x
// = 100.
bool covers(const std::vector<PixelArea>& areas, glm::ivec2 p) {
    for (const PixelArea& a : areas)
        if (p.x >= a.min.x && p.x < a.max.x && p.y >= a.min.y && p.y < a.max.y)
            return true;
    return false;
}

// Overlapping areas count twice, so the sum is never below the screen space really covered.
// Widening before the multiply keeps the product out of int range trouble.
int64_t total(const std::vector<PixelArea>& areas) {
    int64_t sum = 0;
    for (const PixelArea& a : areas)
        sum += int64_t(a.max.x - a.min.x) * (a.max.y - a.min.y);
    return sum;
}

} // namespace

TEST(OverlayChanges, AnUnchangedInterfaceNeedsNothingDrawn) {
    OverlayList hud = listOf({box({0, 0}, {100, 50}), box({600, 600}, {700, 700})});
    EXPECT_TRUE(changedAreas(recordOf(hud), hud, kScreen).empty());
}

TEST(OverlayChanges, AMovedQuadNeedsItsOldAndNewPlacesAndNothingElse) {
    OverlayList before = listOf({box({0, 0}, {100, 50}), box({600, 600}, {700, 650})});
    OverlayList after = before;
    // The second quad goes from y 600..650 to y 300..350, which leaves y = 475 outside both
    // places.
    after.quads[1].min.y -= 300;
    after.quads[1].max.y -= 300;
    auto areas = changedAreas(recordOf(before), after, kScreen);
    EXPECT_TRUE(covers(areas, {650, 625}));  // where it was
    EXPECT_TRUE(covers(areas, {650, 325}));  // where it is
    EXPECT_FALSE(covers(areas, {50, 25}));   // the quad that stayed
    EXPECT_FALSE(covers(areas, {650, 475})); // between the two places
}

TEST(OverlayChanges, ChangesOfColourPictureOrCountAreFound) {
    // The icons in the recorded list and in every copy point to this one Image, so a redraw in
    // place shows only through its version number.
    auto picture = std::make_shared<Image>();
    picture->width = picture->height = 1;
    picture->rgba.assign(4, 255);
    picture->version = 1;
    OverlayQuad icon = box({200, 200}, {240, 240});
    icon.image = picture;
    OverlayList before = listOf({box({0, 0}, {100, 50}), icon});
    const auto record = recordOf(before);

    struct Case {
        const char* what;
        std::function<void(OverlayList&)> change;
        glm::ivec2 mustCover;
    };
    const std::vector<Case> cases = {
        {"colour", [](OverlayList& l) { l.quads[0].color.a = 0.5f; }, {50, 25}},
        {"picture redrawn in place", [&](OverlayList&) { ++picture->version; }, {220, 220}},
        {"quad gone", [](OverlayList& l) { l.quads.pop_back(); }, {220, 220}},
        {"quad added",
         [](OverlayList& l) {
             l.quads.push_back(box({900, 100}, {950, 150}));
         },
         {920, 120}},
        {"rotated", [](OverlayList& l) { l.quads[1].rotationDegrees = 45.0f; }, {220, 220}},
    };
    for (const Case& c : cases) {
        OverlayList after = before;
        // Copying the list does not copy the picture, so the version is put back after each case;
        // otherwise the bump would leak into the later ones.
        const uint64_t version = picture->version;
        c.change(after);
        EXPECT_TRUE(covers(changedAreas(record, after, kScreen), c.mustCover)) << c.what;
        picture->version = version;
    }
}

TEST(OverlayChanges, ManyScatteredChangesAreMergedIntoFewAreasThatStillCoverThem) {
    std::vector<OverlayQuad> quads;
    // The quads run down a diagonal without touching: the last spans x 1100..1120 and y 550..570,
    // still on the 1280 by 720 screen.
    for (int i = 0; i < 12; ++i)
        quads.push_back(box({float(i * 100), float(i * 50)}, {float(i * 100 + 20), float(i * 50 + 20)}));
    OverlayList before = listOf(quads);
    OverlayList after = before;
    for (OverlayQuad& q : after.quads)
        q.color.g = 0.0f;
    auto areas = changedAreas(recordOf(before), after, kScreen, 3);
    EXPECT_LE(areas.size(), 3u);
    for (const OverlayQuad& q : quads)
        EXPECT_TRUE(covers(areas, glm::ivec2((q.min + q.max) * 0.5f)));
    EXPECT_LT(total(areas), int64_t(kScreen.x) * kScreen.y) << "not simply the whole screen";
}
