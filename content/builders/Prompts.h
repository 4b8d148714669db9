#pragma once
#include <functional>
#include <glm/glm.hpp>
#include <string>

namespace skyramp {
class Engine;
class SceneObject;
class UiText;
} // namespace skyramp

// The prompts every screen puts over itself: a question with yes and no, a message with OK,
// and the frame they and the settings panel share (a dimmed screen and a card with the title at
// its top). One builder per kind, so a prompt reads and measures the same on every screen.
namespace skyramp::content {

// Where a prompt goes: on a canvas of its own over the screen's canvases (`engine`, drawn at
// `order`), or into the screen's canvas (`canvas`). With `besideBanners` the card centres in
// what the bottom-left banners leave clear, for screens that show the large banner with it.
struct PromptHost {
    Engine* engine = nullptr;
    int order = 0;
    SceneObject* canvas = nullptr;
    bool besideBanners = false;
};
PromptHost ownCanvas(Engine& engine, int order, bool besideBanners);
PromptHost inCanvas(SceneObject& canvas, bool besideBanners);

// `root` dims the screen and is what shows and hides the prompt (it starts hidden); `card`
// holds the title ("Title") and the prompt's controls.
struct Prompt {
    SceneObject* root = nullptr;
    SceneObject* card = nullptr;
    UiText* title = nullptr;
};

// The frame alone: root `name`, its "Content" box, the "Card" of `cardSize` in it and the title
// across the card's top, `titleHeight` high (it wraps).
Prompt prompt(const PromptHost& host, std::string name, std::string title, glm::vec2 cardSize,
              float titleHeight = 70.0f);

// A question with a yes button ("YesButton", labelled `yesLabel`) and a "NO" button ("NoButton").
Prompt yesNoPrompt(const PromptHost& host, std::string name, std::string question, std::function<void()> yes,
                   std::function<void()> no, std::string yesLabel = "YES");

// The prompt that offers to open the profile ("AvatarPanel"), the same on every screen with the
// player's face.
Prompt nameAndFacePrompt(const PromptHost& host, std::function<void()> yes, std::function<void()> no);

// A message with an "OK" button ("OkButton"); `detail`, when given, is a line under it.
Prompt messagePanel(const PromptHost& host, std::string name, std::string message, std::function<void()> ok,
                    std::string detail = "");

} // namespace skyramp::content
