/*
 * Builds the mode, level and location panels on one canvas and connects them to a single
 * Levelselection component. That component is created before the panels because each builder
 * stores widget pointers in it and captures it in the click handlers, so a tap goes from a button
 * straight to one of its methods. The level loop fills several lists in step, so index i stands
 * for level i + 1 in each of them. The levels that cannot be played are marked after the grid
 * exists, and the prompts are added after the three panels. The level and location panels are
 * hidden as soon as they are built, leaving the mode panel in view.
 */
#include "content/scenes/LevelPanelScene.h"

#include <algorithm>

#include "content/LevelCatalog.h"
#include "content/builders/Artwork.h"
#include "content/builders/LoadingCover.h"
#include "content/builders/MusicClips.h"
#include "content/builders/PlayerName.h"
#include "content/builders/Prompts.h"
#include "content/builders/ShownBriefly.h"
#include "content/builders/UiStyle.h"
#include "menus/Levelselection.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Engine.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Sky.h"
#include "platform/ui/Button.h"
#include "platform/ui/ScrollStrip.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Sprites.h"
#include "platform/ui/UiAnimator.h"
#include "platform/ui/UiBuilder.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiRect.h"
#include "platform/ui/UiText.h"
#include "services/share/NativeShareScrript.h"

namespace skyramp::content {

namespace {

using ui::Place;
namespace colors = style::colors;
constexpr glm::vec4 kHighlight{1.0f, 1.0f, 1.0f, 0.95f}; // the frame of the chosen level
constexpr glm::vec4 kMuted = colors::kMutedText;
constexpr glm::vec4 kBestTime{1.0f, 0.82f, 0.15f, 1.0f}; // the gold of the result stars

// Level tiles on the strip.
constexpr float kTileWidth = 200.0f;
constexpr float kTileHeight = 250.0f;
constexpr float kTileGap = 30.0f;
// The visible window of the strip, 50 short of each side of the 1280 wide panel. It holds exactly
// five tiles with a gap at both ends: 30 + 5 * (200 + 30) = 1180.
constexpr float kStripWidth = 1180.0f;

// Each tile is preceded by its gap, so tile 0 starts at 30, tile 1 at 260 and tile 2 at 490. The
// same formula places the tiles and gives the content width, so a change to the spacing here
// carries through to both.
float tileLeft(int index) {
    return kTileGap + float(index) * (kTileWidth + kTileGap);
}

// Top bar of a panel: the player's face and name (opens the profile prompt) and the coins.
struct Header {
    // These point at widgets owned by the panel's scene objects. The caller copies them into the
    // Levelselection fields that belong to its own panel.
    UiImage* face = nullptr;
    UiText* name = nullptr;
    UiText* coins = nullptr;
};

// Returns the widgets instead of storing them in `ls`, because the mode and level panels each
// build a bar of their own and Levelselection keeps the two sets in separate fields. `ls` is
// needed here just for the profile button's handler.
Header header(SceneObject& panel, const char* title, Levelselection* ls) {
    Header h;
    Button& profile = style::button(
        panel, "ProfileButton", "", {{0, 0}, {220, 24}, {380, 92}}, [ls] { ls->AvatarBtn(); }, std::nullopt,
        colors::kPanel);
    h.face = &ui::image(profile.gameObject(), "UserProfile", {{0, 0.5f}, {10, 0}, {76, 76}}, glm::vec4(1.0f));
    // The face and the name lie on top of the profile button. Taking them out of hit testing lets
    // a tap on either reach the button underneath.
    h.face->raycastTarget = false;
    h.name = &ui::text(profile.gameObject(), "usernametext", kDefaultPlayerName,
                       {{0, 0.5f}, {100, 0}, {270, 60}}, 34.0f);
    h.name->raycastTarget = false;

    SceneObject& coins = style::panel(panel, "CoinsBox", {{1, 0}, {-30, 24}, {280, 76}}).gameObject();
    style::coin(coins, "Coin", {{0, 0.5f}, {16, 0}, {48, 48}});
    h.coins =
        &ui::text(coins, "totalscoretext", "0$", {{0.5f, 0.5f}, {24, 0}, {200, 60}}, 40.0f, colors::kCoin);
    h.coins->font = style::kBoldFont;

    style::title(panel, "Title", title, {{0.5f, 0}, {0, 140}, {900, 80}}, style::kTitleSize);
    return h;
}

// A big choice card with a caption under its label.
Button& card(SceneObject& parent, const char* name, const char* label, const char* caption,
             const Place& place, glm::vec4 color, Icon icon, std::function<void()> onClick) {
    Button& b = style::button(parent, name, label, place, std::move(onClick), icon, color);
    // The caption hangs from the card's lower edge, 24 up, and leaves 10 free on each side: on a
    // 340 wide card it is 320 wide.
    UiText& c = ui::text(b.gameObject(), "Caption", caption, {{0.5f, 1}, {0, -24}, {place.size.x - 20, 40}},
                         26.0f, {1, 1, 1, 0.85f});
    c.raycastTarget = false;
    return b;
}

Button& backButton(SceneObject& panel, const char* name, std::function<void()> onClick) {
    return style::button(panel, name, "BACK", {{0, 0}, {30, 30}, {170, 80}}, std::move(onClick), Icon::Back,
                         colors::kSecondary);
}

// Fills the first set of profile and coin fields; buildLevels fills the second. This panel is not
// hidden at the end as the other two are, so it is the one in view when the scene opens.
void buildModes(SceneObject& canvas, Levelselection* ls) {
    SceneObject& modes = ui::box(canvas, "modespanel", {{0.5f, 0.5f}, {0, 0}, {1280, 720}});
    Header h = header(modes, "SELECT MODE", ls);
    ls->UserProfile1 = h.face;
    ls->usernametext = h.name;
    ls->totalscoremodetext = h.coins;

    // Cards 340 wide placed 380 apart, which leaves 40 between neighbours and spans 1100 of the
    // panel's 1280.
    const Place at[] = {{{0.5f, 0.55f}, {-380, 0}, {340, 280}},
                        {{0.5f, 0.55f}, {0, 0}, {340, 280}},
                        {{0.5f, 0.55f}, {380, 0}, {340, 280}}};
    card(modes, "CareerButton", "CAREER", "20 STUNT LEVELS", at[0], colors::kAccent, Icon::Star,
         [ls] { ls->careermodefun(); });
    card(modes, "FreeModeButton", "FREE ROAM", "OPEN MAP, NO TIMER", at[1], colors::kOn, Icon::Garage,
         [ls] { ls->FreeModeBtn(); });
    card(modes, "MultiplayerButton", "MULTIPLAYER", "LOCKED", at[2], colors::kSecondary, Icon::Lock,
         [ls] { ls->multiplayerfun(); });

    backButton(modes, "ModesBack", [ls] { ls->modesbackfun(); });

    // Shown once every level is open.
    Button& rate = style::button(
        modes, "RateUs", "RATE US", {{1, 1}, {-440, -30}, {195, 76}}, [ls] { ls->RateUsBtn(); }, Icon::Star);
    Button& share = style::button(
        modes, "Share", "SHARE", {{1, 1}, {-235, -30}, {195, 76}}, [ls] { ls->ShareBtn(); }, Icon::Share);
    auto* sharing = share.gameObject().addComponent<NativeShareScrript>();
    // On the desktop the invitation goes to the clipboard; the player is told so for a moment.
    UiText& copied = ui::text(modes, "ShareCopied", "COPIED TO THE CLIPBOARD: PASTE IT TO SHARE",
                              {{1, 1}, {-30, -116}, {600, 40}}, 26.0f);
    // With the pivot in its lower right corner, the notice ends 30 from the panel's right edge and
    // its foot is 116 above the bottom. The buttons reach up to 30 + 76 = 106, so 10 stay free
    // between them.
    copied.gameObject().getComponent<UiRect>()->pivot = {1, 1};
    copied.alignX = TextAlignX::Right;
    copied.gameObject().addComponent<ShownBriefly>()->seconds = 3.0f;
    copied.gameObject().hide();
    sharing->copiedNotice = &copied.gameObject();
    Button& more = style::button(
        modes, "MoreApp", "MORE GAMES", {{1, 1}, {-30, -30}, {195, 76}}, [ls] { ls->MoreAppBtn(); },
        Icon::MoreGames);
    ls->RateUs = &rate.gameObject();
    ls->Share = &share.gameObject();
    ls->MoreApp = &more.gameObject();
    // Levelselection receives all three as objects rather than buttons, so it can show and hide
    // them whole. They start hidden, and the loop reads them back from `ls`, so the three
    // assignments have to come first.
    for (SceneObject* o : {ls->RateUs, ls->Share, ls->MoreApp}) {
        if (auto* label = o->findChild("Label"))
            label->getComponent<UiText>()->fontSize = 25.0f;
        o->hide();
    }
    ls->modespanel = &modes;
}

void buildLevels(SceneObject& canvas, Levelselection* ls) {
    SceneObject& levels = ui::box(canvas, "levelspanel", {{0.5f, 0.5f}, {0, 0}, {1280, 720}});
    Header h = header(levels, "SELECT LEVEL", ls);
    ls->UserProfile2 = h.face;
    ls->usernametext1 = h.name;
    ls->totalscoreleveltext = h.coins;

    const int tiles = Levelselection::kCareerLevels + 1; // and the "more soon" tile
    // The left edge of the tile after the last one is also the width of everything before it,
    // closing gap included. Three tiles would give 30 + 3 * 230 = 720, which is 3 * 200 for the
    // tiles and 4 * 30 for the gaps.
    const float contentWidth = tileLeft(tiles);
    ScrollStrip& strip = ui::scrollStrip(
        levels, "LevelStrip", {{0.5f, 0.55f}, {0, 0}, {kStripWidth, kTileHeight + 40}}, contentWidth);
    SceneObject& content = strip.content->gameObject();
    // The rect that moves when the strip scrolls. The offsets collected in X_Axis below are
    // positions for this rect, one per level.
    ls->totallevelrect = strip.content;

    for (int i = 0; i < Levelselection::kCareerLevels; ++i) {
        const int level = i + 1;
        const float left = tileLeft(i);
        // The highlight sits behind its tile as a gold frame.
        UiImage& marker =
            ui::image(content, "LevelAnim" + std::to_string(level),
                      {{0, 0.5f}, {left - 8, 0}, {kTileWidth + 16, kTileHeight + 16}}, kHighlight);
        marker.raycastTarget = false;
        // Slicing the circle keeps its arcs as corners and stretches the middle, so the frame
        // comes out as a rounded rectangle and not as an ellipse.
        marker.sprite = sprites::circle();
        marker.slice = 30.0f;
        ls->TotalLevelsAnim.push_back(&marker.gameObject());

        // The handler copies the level number, which counts from 1, so each tile keeps its own
        // after the loop has moved on.
        Button& tile = style::button(content, "Level" + std::to_string(level), std::to_string(level),
                                     {{0, 0.5f}, {left, 0}, {kTileWidth, kTileHeight}},
                                     [ls, level] { ls->LoadLevel(level); });
        if (auto* label = tile.gameObject().findChild("Label"))
            if (auto* t = label->getComponent<UiText>())
                t->fontSize = 96.0f;
        style::title(tile.gameObject(), "Caption", "LEVEL", {{0.5f, 0}, {0, 18}, {kTileWidth, 40}}, 30.0f)
            .raycastTarget = false;
        auto* pulse = tile.gameObject().addComponent<UiAnimator>();
        pulse->motion = UiAnimator::Motion::Pulse;
        pulse->amount = 0.06f;
        // The pulse is attached to every career tile but switched off, so the grid stands still
        // until one of them is enabled.
        pulse->setEnabled(false);
        // Tile and frame pulse about their shared centre, the frame moving with the tile.
        for (UiRect* r :
             {tile.gameObject().getComponent<UiRect>(), marker.gameObject().getComponent<UiRect>()}) {
            // Moving the pivot from the left edge to the centre would shift the rect by half its
            // width, so the position is moved by the same amount first. For level 1 the tile goes
            // from 30 to 30 + 100 = 130 and the frame from 22 to 22 + 108 = 130: neither moves on
            // screen and both now share a centre.
            r->anchoredPosition.x += r->sizeDelta.x * 0.5f;
            r->pivot = {0.5f, 0.5f};
        }
        marker.gameObject().addComponent<UiMotionFollow>()->leader = tile.gameObject().getComponent<UiRect>();
        // Tiles must be added in level order, because markUnavailableLevels works out the level
        // from the position in this list.
        ls->totallevels.push_back(&tile);

        // The best time along the tile's foot, under the lock of a level not open yet.
        UiText& best = ui::text(tile.gameObject(), "BestTime", "", {{0.5f, 1}, {0, -22}, {kTileWidth, 40}},
                                26.0f, kBestTime);
        best.raycastTarget = false;
        ls->TotalBestTimes.push_back(&best);

        // The lock lets taps through to the tile, which stays on the grid for a locked level. It
        // dims the tile and sits in its corner, so the level's number still reads through it.
        UiImage& lock =
            ui::image(tile.gameObject(), "Lock", {{0.5f, 0.5f}, {0, 0}, {kTileWidth, kTileHeight}},
                      {0.02f, 0.03f, 0.06f, 0.6f});
        lock.raycastTarget = false;
        style::rounded(lock, style::cornerRadius(kTileHeight));
        style::icon(lock.gameObject(), "LockIcon", Icon::Lock, {{0, 0}, {14, 14}, {34, 34}});
        // Uses the same spot at the tile's foot as the best time, which was created earlier with
        // an empty text and so lies beneath the lock.
        ui::text(lock.gameObject(), "LockText", "LOCKED", {{0.5f, 1}, {0, -22}, {kTileWidth, 40}}, 28.0f,
                 kMuted)
            .raycastTarget = false;
        ls->TotalLocks.push_back(&lock.gameObject());

        // The content offset that brings this level's tile to the middle of the window, limited so
        // the strip never scrolls past either end. Level 1 gives 590 - 130 = 460 and is held at 0,
        // level 3 gives 590 - 590 = 0, and level 4 gives 590 - 820 = -230. The lower limit lines
        // the content's right end up with the window's. std::clamp needs that limit to be no
        // greater than 0, which holds from five tiles upwards, where the content is 1180 wide.
        ls->X_Axis.push_back(
            std::clamp(kStripWidth * 0.5f - (left + kTileWidth * 0.5f), kStripWidth - contentWidth, 0.0f));
    }
    // Takes the extra slot that `tiles` counted, directly after the last career level. It is not
    // added to `totallevels`, so code that walks that list by level number does not meet it.
    style::button(
        content, "MoreLevels", "MORE SOON",
        {{0, 0.5f}, {tileLeft(Levelselection::kCareerLevels), 0}, {kTileWidth, kTileHeight}},
        [ls] { ls->Lock2Btn(); }, Icon::Lock, colors::kSecondary);

    ui::text(levels, "DragHint", "DRAG TO SEE MORE LEVELS", {{0.5f, 0}, {0, 555}, {600, 40}}, 28.0f, kMuted);
    backButton(levels, "LevelsBack", [ls] { ls->levelbackfun(); });
    levels.hide();
    ls->levelspanel = &levels;
}

void buildLocations(SceneObject& canvas, Levelselection* ls) {
    SceneObject& locations = ui::box(canvas, "locationmodespanel", {{0.5f, 0.5f}, {0, 0}, {1280, 720}});
    style::title(locations, "Title", "SELECT LOCATION", {{0.5f, 0}, {0, 140}, {900, 80}}, style::kTitleSize);
    struct Choice {
        const char* name;
        const char* label;
        const char* caption;
        glm::vec4 color;
        // A member function pointer lets one loop build all the cards although each calls a
        // different method.
        void (Levelselection::*handler)();
    };
    const Choice choices[] = {
        {"NewYorkButton",
         "NEW YORK",
         "CITY ROOFTOPS",
         {0.20f, 0.42f, 0.80f, 1},
         &Levelselection::NewYorkMode},
        {"AmazonButton", "AMAZON", "JUNGLE HAZE", {0.13f, 0.55f, 0.28f, 1}, &Levelselection::AmazonMode},
        {"DubaiButton", "DUBAI", "DESERT SUN", {0.85f, 0.55f, 0.15f, 1}, &Levelselection::DubaiMode},
        {"UKButton", "UK", "GREY SKIES", {0.42f, 0.46f, 0.56f, 1}, &Levelselection::UKMode},
    };
    for (int i = 0; i < 4; ++i) {
        const Choice& c = choices[i];
        // The handler is copied into the lambda because `choices` is gone by the time a card is
        // tapped. The cards stand at -435, -145, 145 and 435, so the row is centred with 30
        // between cards 260 wide.
        card(locations, c.name, c.label, c.caption,
             {{0.5f, 0.55f}, {float(i) * 290.0f - 435.0f, 0}, {260, 300}}, c.color, Icon::Location,
             [ls, h = c.handler] { (ls->*h)(); });
    }
    backButton(locations, "LocationsBack", [ls] { ls->BackToLevels(); });
    locations.hide();
    ls->locationmodespanel = &locations;
}

} // namespace

// Skips the levels the catalog offers and any null tile, and covers the rest. Each call adds a new
// cover, so it is meant to run once for a grid, after all of a tile's other children exist, so
// that the cover lies over the lock and the caption.
void markUnavailableLevels(const std::vector<Button*>& tiles, const LevelCatalog& catalog) {
    for (size_t i = 0; i < tiles.size(); ++i) {
        const int level = int(i) + 1;
        if (catalog.offers(level) || !tiles[i])
            continue;
        Button& tile = *tiles[i];
        tile.interactable = false;
        UiImage& cover =
            ui::image(tile.gameObject(), "Unavailable", {{0.5f, 0.5f}, {0, 0}, {kTileWidth, kTileHeight}},
                      {0.25f, 0.02f, 0.02f, 0.8f});
        // The cover does not catch taps itself; it is the tile's `interactable` flag that keeps
        // the level from being started.
        cover.raycastTarget = false;
        style::rounded(cover, style::cornerRadius(kTileHeight));
        ui::text(cover.gameObject(), "UnavailableText", "UNAVAILABLE",
                 {{0.5f, 1}, {0, -22}, {kTileWidth, 40}}, 24.0f)
            .raycastTarget = false;
    }
}

void buildLevelPanelScene(Engine& engine, Scene& scene) {
    SceneObject& root = engine.createObject(scene.name());
    root.createChild("Camera").addComponent<Camera>();
    // The sky is set only if the engine has a render system; the panels are built either way.
    if (RenderSystem* renderer = RenderSystem::in(engine))
        renderer->setSkyMaterial(makeSkyMaterial(SkyLocation::NewYork));

    SceneObject& canvas = ui::canvas(engine, "LevelCanvas");
    ui::panel(canvas, "Backdrop", {0.02f, 0.04f, 0.09f, 0.55f});
    canvas.addComponent<AudioSource>(); // the click
    auto* ls = canvas.addComponent<Levelselection>();
    ls->click = loadClip("click");
    for (int i = 0; i < kAvatarFaces; ++i)
        ls->totalface.push_back(avatarFace(i));

    // The order counts: both calls set the profile images used further down, and buildLevels fills
    // the tile list that markUnavailableLevels reads.
    buildModes(canvas, ls);
    buildLevels(canvas, ls);
    markUnavailableLevels(ls->totallevels, gameLevels());
    buildLocations(canvas, ls);
    // Both bars start with the first face, so at least one face must have been loaded above.
    ls->UserProfile1->sprite = ls->UserProfile2->sprite = ls->totalface[0];

    // The prompts follow the panels on the same canvas, so they come up over whichever panel is
    // open.
    ls->lockpanel = messagePanel(inCanvas(canvas, false), "lockpanel", "MULTIPLAYER IS COMING SOON", [ls] {
                        ls->lockokfun();
                    }).root;
    ls->lockpanel2 =
        messagePanel(inCanvas(canvas, false), "lockpanel2", "MORE LEVELS ARE ON THE WAY. STAY TUNED!", [ls] {
            ls->Lock2OkBtn();
        }).root;
    ls->AvatarPanel = nameAndFacePrompt(
                          inCanvas(canvas, false), [ls] { ls->AvatarYesBtn(); }, [ls] { ls->AvatarNoBtn(); })
                          .root;

    // The music gets an object of its own because the canvas already carries the audio source for
    // the click.
    SceneObject& music = canvas.createChild("bgsound");
    ls->bgsound = music.addComponent<AudioSource>();
    ls->bgsound->group = AudioGroup::Music;
    ls->bgsound->clip = loadClip(kMenuMusic);
    ls->bgsound->loop = true;
    ls->bgsound->playOnEnable = true;
    // No panel here offers a volume control, yet Levelselection is given a slider. It is tiny,
    // lies outside the canvas corner, is hidden, and stands at its full value of 1.
    ls->soundslider = &ui::slider(canvas, "soundslider", {{0, 0}, {-500, -500}, {10, 10}}, 0.0f, 1.0f, 1.0f);
    ls->soundslider->gameObject().hide();

    ls->loadingpanel = &loadingCover(engine);
}

} // namespace skyramp::content
