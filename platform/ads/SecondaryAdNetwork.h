#pragma once
#include <string>

namespace skyramp {

// The secondary ad network: one full-screen ad that the network keeps loaded by itself once
// initialised. The game only asks whether it is ready and shows it.
class SecondaryAdNetwork {
public:
    virtual ~SecondaryAdNetwork() = default;

    virtual void initialize(const std::string& gameId, bool testMode) = 0;
    virtual bool isReady() const = 0;
    virtual void show() = 0;
};

} // namespace skyramp
