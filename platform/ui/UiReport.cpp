/*
 * Turns the laid-out canvases into a flat list of what a player can see, and writes that list as
 * one JSON object per line. Nodes arrive in drawing order; each is dropped or classified by its
 * enabled components, then cut to its clip and the screen. Small helpers walk the object tree for
 * paths, labels and enclosing UiReportAs objects. No state is kept here between calls.
 */
#include "platform/ui/UiReport.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "platform/engine/SceneObject.h"
#include "platform/files/FileWrite.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/FontAtlas.h"
#include "platform/ui/InputField.h"
#include "platform/ui/ScrollStrip.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiLayout.h"
#include "platform/ui/UiReportAs.h"
#include "platform/ui/UiSystem.h"
#include "platform/ui/UiText.h"
#include "platform/ui/Utf8.h"

namespace skyramp {

namespace {

std::string pathOf(const SceneObject& o) {
    std::string path = o.name();
    for (const SceneObject* p = o.parent(); p; p = p->parent())
        path = p->name() + "/" + path;
    return path;
}

template <class T> T* enabledComponent(const SceneObject& o) {
    for (auto* c : o.getComponents<T>())
        if (c->enabled())
            return c;
    return nullptr;
}

// Children waiting to be destroyed do not count, so an image whose last child is going away is
// reported as an image again.
bool hasShownChild(const SceneObject& o) {
    for (size_t i = 0; i < o.childCount(); ++i)
        if (o.child(i)->activeInHierarchy() && !o.child(i)->pendingDestroy())
            return true;
    return false;
}

// The text a control shows: its own, else the first label among its children.
std::string firstText(const SceneObject& o) {
    // The search runs depth first: an empty or disabled text does not end it, and hidden children
    // are not entered.
    if (auto* t = enabledComponent<UiText>(o); t && !t->text.empty())
        return t->text;
    for (size_t i = 0; i < o.childCount(); ++i)
        if (const SceneObject* c = o.child(i); c->activeInHierarchy())
            if (std::string s = firstText(*c); !s.empty())
                return s;
    return {};
}

std::string controlKind(UiSelectable& s) {
    if (dynamic_cast<Slider*>(&s))
        return "slider";
    if (dynamic_cast<Toggle*>(&s))
        return "toggle";
    if (dynamic_cast<InputField*>(&s))
        return "field";
    if (dynamic_cast<ScrollStrip*>(&s))
        return "panel";
    return "button";
}

// The area the letters of a text cover, or nothing when it draws none.
std::optional<UiBox> inkOf(UiSystem& ui, const UiText& t, const UiNode& node) {
    if (t.text.empty() || t.color.a <= 0.0f)
        return std::nullopt;
    FontAtlas* atlas = nullptr;
    TextBlock block = t.layout(ui.fonts(), node, &atlas); // as drawn, a shrunk text included
    // Without an atlas there are no letters to measure, so the whole rectangle stands in.
    if (!atlas)
        return node.screen;
    if (block.glyphs.empty())
        return std::nullopt;
    // Grows from the first glyph; starting from a default box would drag the area out to the
    // screen's origin.
    UiBox ink = block.glyphs.front().screen;
    for (const auto& g : block.glyphs)
        ink = {glm::min(ink.min, g.screen.min), glm::max(ink.max, g.screen.max)};
    return ink;
}

bool insideReported(const SceneObject& o) {
    for (const SceneObject* p = o.parent(); p; p = p->parent())
        if (enabledComponent<UiReportAs>(*p))
            return true;
    return false;
}

} // namespace

std::vector<UiElement> reportUi(UiSystem& ui) {
    std::vector<UiElement> out;
    std::vector<UiNode> nodes;
    for (Canvas* canvas : ui.canvasesInDrawOrder()) {
        nodes.clear();
        layoutCanvas(*canvas, ui.screenSize(), nodes);
        for (const UiNode& node : nodes) {
            const SceneObject& o = *node.object;
            auto* as = enabledComponent<UiReportAs>(o);
            if ((!as && insideReported(o)) || node.alpha <= 0.001f)
                continue;
            UiElement e;
            e.name = pathOf(o);
            e.rect = node.screen;
            // Stays uncut, while rect may shrink to the letters and to the clip below.
            e.frame = node.screen;
            auto* control = enabledComponent<UiSelectable>(o);
            e.presses = control && control->interactable;
            auto* text = enabledComponent<UiText>(o);
            auto* image = enabledComponent<UiImage>(o);
            // The order settles mixed objects: UiReportAs beats a control, a control beats its own
            // text, and a text beats an image.
            if (as) {
                e.kind = as->kind;
                e.text = firstText(o);
            } else if (control) {
                e.kind = controlKind(*control);
                if (auto* field = dynamic_cast<InputField*>(control))
                    e.text = field->text();
                else if (e.kind == "button" || e.kind == "toggle")
                    e.text = firstText(o);
            } else if (text) {
                auto ink = inkOf(ui, *text, node);
                if (!ink)
                    continue;
                e.kind = "text";
                e.rect = *ink;
                e.text = text->text;
            } else if (hasShownChild(o) || !image) {
                // An image with shown children counts as a panel, and so does an object with no
                // image, even a bare one.
                e.kind = "panel";
            } else {
                if (image->color.a <= 0.0f)
                    continue;
                e.kind = "image";
            }
            // On a 1280 by 720 screen a box from x 1200 to 1300 ends at 1280; one wholly outside
            // comes out empty and is dropped.
            e.rect = e.rect.intersect(node.clip).intersect({glm::vec2(0.0f), ui.screenSize()});
            if (e.rect.empty())
                continue;
            out.push_back(std::move(e));
        }
    }
    return out;
}

std::string toJsonLine(const UiElement& e) {
    auto px = [](float v) { return int(std::lround(v)); };
    int x = px(e.rect.min.x), y = px(e.rect.min.y);
    nlohmann::ordered_json line;
    line["name"] = e.name;
    // The edges are rounded and the size taken from them, so boxes that share an edge still do:
    // 10.4 to 20.6 gives x 10 and width 11, where rounding the width alone would give 10.
    line["rect"] = {x, y, px(e.rect.max.x) - x, px(e.rect.max.y) - y};
    line["kind"] = e.kind;
    line["presses"] = e.presses;
    line["text"] = e.text;
    // Invalid UTF-8 is replaced instead of making dump throw, and indent -1 keeps the object on
    // one line.
    return line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

std::string writeUiReport(const std::vector<UiElement>& elements, const std::filesystem::path& file) {
    std::string lines;
    for (const auto& e : elements)
        lines += toJsonLine(e) + "\n";
    return files::writeFile(file.string(), lines);
}

// Spans 0 to 10 and 10 to 20 intersect as 10 to 10, which is empty.
bool overlaps(const UiBox& a, const UiBox& b) {
    return !a.intersect(b).empty() && !a.empty() && !b.empty();
}

} // namespace skyramp
