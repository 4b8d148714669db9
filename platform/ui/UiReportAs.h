#pragma once
#include <string>

#include "platform/engine/Component.h"

namespace skyramp {

// Names what an object is in the interface report when its own components do not say it, and
// folds its children into it: an ad network's banner is one "banner", its full-screen card one
// "ad", whatever they are drawn from. A child with its own UiReportAs (the card's close button)
// is still listed.
class UiReportAs : public Component {
public:
    std::string kind;
};

} // namespace skyramp
