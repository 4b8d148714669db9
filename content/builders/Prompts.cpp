/*
 * Builds modal cards from one frame: a dimming root, a content box in it, a card centred in that
 * box and a wrapped title across the card's top. The host decides whether the root is a new canvas
 * or a panel in an existing one; the steps after that are the same for both. Question and message
 * cards take the frame, set their own text size and add buttons to the card. A prompt comes back
 * hidden, so the caller has to show its root, and nothing here hides it again after a press.
 */
#include "content/builders/Prompts.h"

#include "content/builders/BannerClearance.h"
#include "content/builders/UiStyle.h"
#include "platform/engine/SceneObject.h"
#include "platform/ui/UiBuilder.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiRect.h"
#include "platform/ui/UiText.h"

namespace skyramp::content {

namespace {
namespace colors = style::colors;

// The card of a yes/no question or a message: the text in the room above a row of buttons, in
// a size that keeps "CHANGE YOUR NAME AND FACE?" on one line.
constexpr glm::vec2 kQuestionCard{736, 300};
constexpr float kQuestionHeight = 140.0f;
constexpr float kQuestionSize = 36.0f;
constexpr float kTitleTop = 24.0f;
// Taken once from the title's width (736 - 40 = 696 on a question card) but twice from the detail
// line's (656), which is therefore set further in.
constexpr float kTitleMargin = 40.0f;
constexpr glm::vec2 kAnswerButton{240, 80};
constexpr float kAnswerFromBottom = -40.0f;
constexpr float kAnswerSpread = 140.0f;

// `engine` wins when both are set; without it `canvas` must point at a canvas, as it is
// dereferenced here.
SceneObject& promptRoot(const PromptHost& host, std::string name) {
    if (host.engine) {
        SceneObject& root = ui::canvas(*host.engine, std::move(name), host.order);
        ui::panel(root, "Backdrop", colors::kModal);
        return root;
    }
    return ui::panel(*host.canvas, std::move(name), colors::kModal);
}

SceneObject& contentBox(SceneObject& root, bool besideBanners) {
    if (besideBanners)
        return clearOfBottomLeftBanners(root);
    SceneObject& box = ui::box(root, "Content", {});
    box.getComponent<UiRect>()->fillParent();
    return box;
}

// `side` is -1, 0 or 1 for left, middle or right. At -1 and 1 the buttons sit 280 apart, which
// leaves 40 between two that are 240 wide.
ui::Place answer(float side) {
    return {{0.5f, 1}, {side * kAnswerSpread, kAnswerFromBottom}, kAnswerButton};
}

// A question or message card: its text set in the question size.
Prompt questionCard(const PromptHost& host, std::string name, std::string text, float textHeight) {
    Prompt p = prompt(host, std::move(name), std::move(text), kQuestionCard, textHeight);
    // Replaces the heading size that prompt() has just set.
    p.title->fontSize = kQuestionSize;
    return p;
}

} // namespace

PromptHost ownCanvas(Engine& engine, int order, bool besideBanners) {
    return {&engine, order, nullptr, besideBanners};
}

PromptHost inCanvas(SceneObject& canvas, bool besideBanners) {
    return {nullptr, 0, &canvas, besideBanners};
}

Prompt prompt(const PromptHost& host, std::string name, std::string title, glm::vec2 cardSize,
              float titleHeight) {
    SceneObject& root = promptRoot(host, std::move(name));
    UiImage& card = style::panel(contentBox(root, host.besideBanners), "Card",
                                 {{0.5f, 0.5f}, {0, 0}, cardSize}, {0.118f, 0.165f, 0.267f, 0.97f});
    card.raycastTarget = false; // the dimmed screen behind already takes the presses
    UiText& text = style::title(card.gameObject(), "Title", std::move(title),
                                {{0.5f, 0}, {0, kTitleTop}, {cardSize.x - kTitleMargin, titleHeight}},
                                style::kHeadingSize);
    text.wrap = true;
    // Hiding the root is enough: the card and title are inside it.
    root.hide();
    return {&root, &card.gameObject(), &text};
}

Prompt yesNoPrompt(const PromptHost& host, std::string name, std::string question, std::function<void()> yes,
                   std::function<void()> no, std::string yesLabel) {
    Prompt p = questionCard(host, std::move(name), std::move(question), kQuestionHeight);
    style::button(*p.card, "YesButton", std::move(yesLabel), answer(-1), std::move(yes), Icon::Check);
    style::button(*p.card, "NoButton", "NO", answer(1), std::move(no), Icon::Close, colors::kSecondary);
    return p;
}

Prompt nameAndFacePrompt(const PromptHost& host, std::function<void()> yes, std::function<void()> no) {
    return yesNoPrompt(host, "AvatarPanel", "CHANGE YOUR NAME AND FACE?", std::move(yes), std::move(no));
}

Prompt messagePanel(const PromptHost& host, std::string name, std::string message, std::function<void()> ok,
                    std::string detail) {
    // A detail line takes the lower part of the room above the button.
    constexpr float kDetailHeight = 56.0f;
    // With a detail the message gets 140 - 56 = 84, so the detail starts at 24 + 84 = 108 and ends
    // at 164, just where a message without one ends.
    const float textHeight = detail.empty() ? kQuestionHeight : kQuestionHeight - kDetailHeight;
    Prompt p = questionCard(host, std::move(name), std::move(message), textHeight);
    if (!detail.empty())
        ui::text(
            *p.card, "Detail", std::move(detail),
            {{0.5f, 0}, {0, kTitleTop + textHeight}, {kQuestionCard.x - 2 * kTitleMargin, kDetailHeight}},
            style::kBodySize)
            .wrap = true;
    style::button(*p.card, "OkButton", "OK", answer(0), std::move(ok), Icon::Check);
    return p;
}

} // namespace skyramp::content
