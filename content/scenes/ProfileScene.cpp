/*
 * Builds the profile screen on one canvas and wires it to the ProfilePanel component that sits on
 * that canvas. The wiring runs both ways: the panel is handed pointers to the widgets it works
 * with, and the buttons call back into the panel through a captured pointer. A loading view is
 * left visible and the form starts hidden, and both are handed to the panel. Faces and countries
 * are matched to the panel by index alone, so the order in which they are created has to be kept.
 */
#include "content/scenes/ProfileScene.h"

#include "content/builders/Artwork.h"
#include "content/builders/LoadingCover.h"
#include "content/builders/MusicClips.h"
#include "content/builders/UiStyle.h"
#include "core/SavedKeys.h"
#include "menus/ProfilePanel.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Engine.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Sky.h"
#include "platform/ui/Button.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Sprites.h"
#include "platform/ui/UiBuilder.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiText.h"

namespace skyramp::content {

namespace {
namespace colors = style::colors;
constexpr glm::vec4 kGold{1.0f, 0.82f, 0.15f, 1.0f}; // the game's name and its loading bar
// The typing limit comes from the same constant as the saved name, so the two cannot drift apart.
constexpr int kNameLimit = int(keys::kNameCharacters);
} // namespace

void buildProfileScene(Engine& engine, Scene& scene) {
    SceneObject& world = engine.createObject("World");
    world.createChild("Camera").addComponent<Camera>();
    // Without a render system the sky is skipped and the rest of the screen is still built.
    if (RenderSystem* renderer = RenderSystem::in(engine))
        renderer->setSkyMaterial(makeSkyMaterial(SkyLocation::Amazon));

    SceneObject& canvas = ui::canvas(engine, "ProfileCanvas");
    canvas.addComponent<AudioSource>(); // the click
    auto* p = canvas.addComponent<ProfilePanel>();
    // The button callbacks copy this pointer, because they run long after this function and its
    // locals are gone.
    ProfilePanel* g = p;
    p->click = loadClip("click");
    p->speed = 50.0f;
    // The music has a child object and source of its own, so its clip, loop and volume settings
    // stay apart from the click source on the canvas.
    SceneObject& music = canvas.createChild("bgsound");
    p->bgsound = music.addComponent<AudioSource>();
    p->bgsound->group = AudioGroup::Music;
    p->bgsound->clip = loadClip(kMenuMusic);
    p->bgsound->loop = true;
    p->bgsound->volume = 0.7f;
    p->bgsound->playOnEnable = true;
    p->soundslider = &ui::slider(canvas, "soundslider", {{0, 0}, {-500, -500}, {10, 10}}, 0.0f, 1.0f, 1.0f);
    p->soundslider->gameObject().hide(); // the profile has no settings panel; the slider carries the volume

    // The loading bar the screen opens with.
    SceneObject& loading = ui::panel(canvas, "mainloadingpanel", {0.02f, 0.04f, 0.09f, 0.85f});
    ui::text(loading, "Title", "SKYRAMP", {{0.5f, 0.3f}, {0, 0}, {900, 130}}, 110.0f, kGold);
    UiImage& ring = ui::image(loading, "circleloadingbar", {{0.5f, 0.58f}, {0, 0}, {90, 90}}, kGold);
    ring.sprite = sprites::circle();
    ring.fillMethod = UiImage::Fill::Vertical;
    p->circleloadingbar = &ring;
    // The track has the same place and size as the bar and is made first, so the gold bar lies
    // over it.
    ui::image(loading, "Track", {{0.5f, 0.75f}, {0, 0}, {600, 24}}, {0.2f, 0.2f, 0.25f, 1});
    p->lineloadingbar = &ui::image(loading, "lineloadingbar", {{0.5f, 0.75f}, {0, 0}, {600, 24}}, kGold);
    p->status = &ui::text(loading, "status", "0%", {{0.5f, 0.83f}, {0, 0}, {300, 50}}, 34.0f);
    p->mainloadingpanel = &loading;

    // The form.
    SceneObject& form = ui::panel(canvas, "avatarpanel", ui::colors::kModal);
    style::panel(form, "Card", {{0.5f, 0.5f}, {0, 0}, {1000, 680}}).raycastTarget = false;
    style::title(form, "Title", "YOUR PROFILE", {{0.5f, 0.1f}, {0, 0}, {900, 80}}, style::kTitleSize);
    p->UserName =
        &ui::inputField(form, "UserName", "ENTER YOUR NAME", {{0.5f, 0.24f}, {0, 0}, {520, 70}}, kNameLimit);
    // The faces share one spot and all start hidden. Entry i of totalface holds avatarFace(i), so
    // an index into the list is also the number of the face.
    for (int i = 0; i < kAvatarFaces; ++i) {
        UiImage& face =
            ui::image(form, "Face" + std::to_string(i), {{0.5f, 0.45f}, {0, 0}, {150, 150}}, {1, 1, 1, 1});
        face.sprite = avatarFace(i);
        face.gameObject().hide();
        p->totalface.push_back(&face.gameObject());
    }
    style::button(
        form, "leftbtn", "", {{0.5f, 0.45f}, {-150, 0}, {90, 90}}, [g] { g->leftbtfun(); }, Icon::Left);
    style::button(
        form, "rightbtn", "", {{0.5f, 0.45f}, {150, 0}, {90, 90}}, [g] { g->rightfun(); }, Icon::Right);

    const char* countries[] = {"USA", "BRAZIL", "UAE", "UK"};
    // Position i is both the argument to activecountry and the index of that country's mark in
    // countryselected, so the names, callbacks and marks must stay in one order. The offsets come
    // out as -285, -95, 95 and 285, which centres the row and leaves 20 units between buttons 170
    // wide.
    for (int i = 0; i < 4; ++i) {
        Button& b = style::button(form, std::string("Country") + countries[i], countries[i],
                                  {{0.5f, 0.63f}, {float(i) * 190.0f - 285.0f, 0}, {170, 64}},
                                  [g, i] { g->activecountry(i); });
        SceneObject& mark = style::selectedMark(b.gameObject());
        mark.hide();
        p->countryselected.push_back(&mark);
    }

    // The privacy tick: unticked shows the box to agree, ticked the box to withdraw.
    // The empty box shows a faint tick: what a press will do.
    Button& unticked = style::button(
        form, "checkboxon", "", {{0.5f, 0.77f}, {-310, 0}, {64, 64}}, [g] { g->checkboxonfun(); },
        Icon::Check, colors::kSecondary);
    // The icon is reached by its child name, so the button must have been given an icon and that
    // child must keep the name "Icon".
    unticked.gameObject().findChild("Icon")->getComponent<UiImage>()->color.a = 0.3f;
    p->checkboxon = &unticked.gameObject();
    Button& ticked = style::button(
        form, "checkboxoff", "", {{0.5f, 0.77f}, {-310, 0}, {64, 64}}, [g] { g->checkboxoffun(); },
        Icon::Check, colors::kOn);
    // Both boxes occupy the same rectangle, so one of them has to be hidden. Starting with the
    // unticked one agrees with the disabled accept button and its cover below.
    ticked.gameObject().hide();
    p->checkboxoff = &ticked.gameObject();
    style::button(
        form, "PrivacyLink", "I AGREE TO THE PRIVACY POLICY", {{0.5f, 0.77f}, {40, 0}, {560, 64}},
        [g] { g->OpenPrivacyURL(); }, std::nullopt, colors::kSecondary);
    Button& accept = style::button(
        form, "acceptbtn", "ACCEPT", {{0.5f, 0.9f}, {0, 0}, {300, 80}}, [g] { g->acceptbtnfun(); },
        Icon::Check);
    accept.interactable = false;
    p->acceptbtn = &accept.gameObject();
    // Over the accept button until the terms are agreed to: the button shows greyed out.
    UiImage& cover =
        ui::image(form, "acceptbtn2", {{0.5f, 0.9f}, {0, 0}, {300, 80}}, {0.1f, 0.1f, 0.12f, 0.6f});
    // The 80 is the height of both the cover and the accept button; change it along with them so
    // the rounded corners still fit.
    style::rounded(cover, style::cornerRadius(80));
    p->acceptbtn2 = &cover.gameObject();
    // On a return visit: back to the main menu with nothing changed.
    p->cancelbtn = &style::button(
                        form, "CancelButton", "CANCEL", {{0.5f, 0.9f}, {-330, 0}, {240, 80}},
                        [g] { g->cancelbtnfun(); }, Icon::Close, colors::kSecondary)
                        .gameObject();
    form.hide();
    p->avatarpanel = &form;

    p->loadingpanel = &loadingCover(engine);
    (void)scene;
}

} // namespace skyramp::content
