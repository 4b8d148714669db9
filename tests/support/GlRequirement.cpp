/*
 * Only the exact value "true" forbids skipping; unset or "1" allows it.
 */
#include "support/GlRequirement.h"

#include <cstdlib>
#include <string_view>

namespace skyramp::testing {

bool mayRunWithoutGl() {
    const char* ci = std::getenv("CI");
    return !ci || std::string_view(ci) != "true";
}

} // namespace skyramp::testing
