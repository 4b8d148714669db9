/*
 * Builds the opening screen: a sky behind the logo and subtitle, a consent panel with two buttons,
 * and the menu music. The LoadSplash component on the root is the centre of it, since both buttons
 * call into it and it receives the consent panel. The ads manager is created last, once the screen
 * is in place.
 */
#include "content/scenes/SplashScene.h"

#include "content/builders/Logo.h"
#include "content/builders/MusicClips.h"
#include "content/builders/UiStyle.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Engine.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Sky.h"
#include "platform/ui/UiBuilder.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiText.h"
#include "services/ads/AdsManagerObject.h"
#include "services/splash/LoadSplash.h"

namespace skyramp::content {

void buildSplashScene(Engine& engine, Scene& scene) {
    SceneObject& root = engine.createObject(scene.name());
    root.createChild("Camera").addComponent<Camera>();
    if (RenderSystem* renderer = RenderSystem::in(engine))
        renderer->setSkyMaterial(makeSkyMaterial(SkyLocation::NewYork));
    // Created before the canvas because the button callbacks below capture this pointer.
    auto* splash = root.addComponent<LoadSplash>();

    SceneObject& canvas = ui::canvas(engine, "SplashCanvas");
    // The height is worked out from the width and the logo's aspect, so changing 960 in both
    // places resizes it without stretching.
    logo(canvas, {{0.5f, 0.36f}, {0, 0}, {960, 960 / kLogoAspect}});
    style::title(canvas, "Subtitle", "SKY-HIGH STUNTS", {{0.5f, 0.66f}, {0, 0}, {800, 60}}, 40.0f);

    // The consent sits below the faded title, so no text of it lies over the logo.
    SceneObject& consent = ui::panel(canvas, "consent", {0.02f, 0.04f, 0.09f, 0.92f});
    // The card is only a backdrop, so it is kept from catching presses.
    style::panel(consent, "Card", {{0.5f, 0.98f}, {0, 0}, {1000, 240}}).raycastTarget = false;
    UiText& message = ui::text(consent, "Message",
                               "Skyramp shows ads and counts which levels are played, to keep the game free. "
                               "Read how in our privacy policy.",
                               {{0.5f, 0.77f}, {0, 0}, {900, 130}}, style::kBodySize);
    message.wrap = true;
    style::button(
        consent, "PrivacyButton", "PRIVACY POLICY", {{0.5f, 0.92f}, {-200, 0}, {360, 76}},
        [splash] { splash->PrivacyPolicy(); }, std::nullopt, style::colors::kSecondary);
    style::button(
        consent, "AcceptButton", "ACCEPT", {{0.5f, 0.92f}, {200, 0}, {360, 76}},
        [splash] { splash->MainMenu(); }, Icon::Check);
    // The panel is not hidden here; LoadSplash gets the pointer through which it can be shown or
    // hidden.
    splash->consent = &consent;

    // The menu music starts with the game and carries on in the menus that follow.
    auto* music = root.createChild("bgsound").addComponent<AudioSource>();
    music->clip = loadClip(kMenuMusic);
    music->group = AudioGroup::Music;
    music->loop = true;
    music->volume = 0.7f;
    music->playOnEnable = true;

    createAdsManager(engine);
}

} // namespace skyramp::content
