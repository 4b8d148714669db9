#include "core/SavedKeys.h"

#include <deque>

namespace skyramp::keys {

namespace {

// Stable storage for the names of numbered keys, so IntKey can keep a plain pointer.
const char* intern(std::string name) {
    static std::deque<std::string> names;
    for (auto& n : names)
        if (n == name)
            return n.c_str();
    return names.emplace_back(std::move(name)).c_str();
}

std::vector<CatalogueEntry> build() {
    std::vector<CatalogueEntry> out;
    for (const IntKey& k : {TotalEarning,
                            UnlockedLevel,
                            Level,
                            FreeMode,
                            LocationMode,
                            Vehicle,
                            UnlockedAllCars,
                            Earning,
                            Time,
                            Score,
                            RamdomLevels,
                            CheckRateUs,
                            CountRate,
                            CountNext,
                            Muted,
                            Shadows,
                            LowQuality,
                            MediumQuality,
                            HighQuality,
                            Quality,
                            Control,
                            TrackMap,
                            MyName,
                            Guest,
                            Face,
                            CheckProfile,
                            Consent,
                            ConsentValue,
                            RewardType,
                            Mode,
                            LevelNumber,
                            GotOriginals,
                            OriginalResolutionWidth,
                            OriginalResolutionHeight,
                            ScreenResolutionWidth,
                            ScreenResolutionHeight,
                            ScreenResolutionCounter,
                            LastReward,
                            DebugTime})
        out.push_back({k.name, ValueKind::Int});
    out.push_back({Volume.name, ValueKind::Float});
    for (const StringKey& k : {GameOver, AvatarName, LastRewardTime})
        out.push_back({k.name, ValueKind::String});
    for (int i = 0; i < kGarageVehicles; ++i)
        out.push_back({vehicleUnlocked(i).name, ValueKind::Int});
    for (int n : {4, 10, 11, 12})
        out.push_back({dailyRewardCar(n).name, ValueKind::Int});
    return out;
}

} // namespace

IntKey vehicleUnlocked(int index) {
    return {intern("vehicle" + std::to_string(index))};
}
IntKey dailyRewardCar(int number) {
    return {intern("Car" + std::to_string(number))};
}

const std::vector<CatalogueEntry>& catalogue() {
    static const std::vector<CatalogueEntry> entries = build();
    return entries;
}

std::optional<ValueKind> kindOf(std::string_view key) {
    for (const auto& e : catalogue())
        if (e.name == key)
            return e.kind;
    return std::nullopt;
}

} // namespace skyramp::keys
