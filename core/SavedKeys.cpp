/*
 * Turns the number of a level, vehicle or goal into its saved key, and tells what kind and length
 * of value a key name may hold. The numbered-key functions check their argument and throw
 * std::out_of_range when no name belongs to it. build() calls those same functions to list key
 * names with their kinds, catalogue() keeps the list, and kindOf searches it. textLimitOf does not
 * use the list: it goes to the text keys themselves, because the entries carry no length.
 */
#include "core/SavedKeys.h"

#include <stdexcept>
#include <string>
#include <utility>

namespace skyramp::keys {

namespace {

// The numbered keys' names, as constants so IntKey can keep a plain pointer.
constexpr const char* kVehicleUnlockedNames[kGarageVehicles] = {
    "vehicle0", "vehicle1", "vehicle2", "vehicle3", "vehicle4",  "vehicle5",
    "vehicle6", "vehicle7", "vehicle8", "vehicle9", "vehicle10", "vehicle11"};
// Level 1 sits at index 0. If kCareerLevelCount grows without new names here, the last elements
// become null pointers, which build() would then turn into strings; the other tables sized by a
// constant behave the same way.
constexpr const char* kBestTimeNames[kCareerLevelCount] = {
    "BestTime1",  "BestTime2",  "BestTime3",  "BestTime4",  "BestTime5",  "BestTime6",  "BestTime7",
    "BestTime8",  "BestTime9",  "BestTime10", "BestTime11", "BestTime12", "BestTime13", "BestTime14",
    "BestTime15", "BestTime16", "BestTime17", "BestTime18", "BestTime19", "BestTime20"};
constexpr const char* kRoamTrialNames[kRoamTrials] = {"RoamTrial1", "RoamTrial2", "RoamTrial3"};
constexpr const char* kRoamTrialBestNames[kRoamTrials] = {"RoamTrialBest1", "RoamTrialBest2",
                                                          "RoamTrialBest3"};
constexpr const char* kRoamStuntNames[kRoamStunts] = {"RoamStunt1", "RoamStunt2", "RoamStunt3", "RoamStunt4"};
constexpr const char* kRoamTokenNames[kRoamTokens] = {
    "RoamToken1", "RoamToken2", "RoamToken3", "RoamToken4",  "RoamToken5",  "RoamToken6",
    "RoamToken7", "RoamToken8", "RoamToken9", "RoamToken10", "RoamToken11", "RoamToken12"};
// The numbers have gaps, so each name is stored with its number and searched for, not indexed.
constexpr std::pair<int, const char*> kDailyRewardCarNames[] = {
    {4, "Car4"}, {10, "Car10"}, {11, "Car11"}, {12, "Car12"}};

std::vector<CatalogueEntry> build() {
    std::vector<CatalogueEntry> out;
    // An entry takes only the name and the kind; the value for an absent key stays with the
    // constant.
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
                            TouchControls,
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
                            DebugTime,
                            RoamCoins})
        out.push_back({k.name, ValueKind::Int});
    // Trials, stunts, tokens and levels count from 1 up to and including their limit, while the
    // vehicles further down count from 0 and stop before theirs. The functions called check these
    // ranges, so a wrong bound would throw while the list is built.
    for (int i = 1; i <= kRoamTrials; ++i) {
        out.push_back({roamTrialDone(i).name, ValueKind::Int});
        out.push_back({roamTrialBest(i).name, ValueKind::Float});
    }
    for (int i = 1; i <= kRoamStunts; ++i)
        out.push_back({roamStuntDone(i).name, ValueKind::Int});
    for (int i = 1; i <= kRoamTokens; ++i)
        out.push_back({roamTokenFound(i).name, ValueKind::Int});
    out.push_back({Volume.name, ValueKind::Float});
    out.push_back({RunTime.name, ValueKind::Float});
    for (int level = 1; level <= kCareerLevelCount; ++level)
        out.push_back({bestTime(level).name, ValueKind::Float});
    // textLimitOf repeats these three keys; a new text key belongs in both places.
    for (const StringKey& k : {GameOver, AvatarName, LastRewardTime})
        out.push_back({k.name, ValueKind::String});
    for (int i = 0; i < kGarageVehicles; ++i)
        out.push_back({vehicleUnlocked(i).name, ValueKind::Int});
    // These numbers must match kDailyRewardCarNames: one that is missing there makes
    // dailyRewardCar throw, and the catalogue cannot be built.
    for (int n : {4, 10, 11, 12})
        out.push_back({dailyRewardCar(n).name, ValueKind::Int});
    return out;
}

} // namespace

IntKey vehicleUnlocked(int index) {
    if (index < 0 || index >= kGarageVehicles)
        throw std::out_of_range("no garage vehicle " + std::to_string(index) + " to save the unlock of");
    // With only the name given, `absent` keeps its default of 0, so a vehicle never written reads
    // as 0.
    return {kVehicleUnlockedNames[index]};
}
FloatKey bestTime(int level) {
    if (level < 1 || level > kCareerLevelCount)
        throw std::out_of_range("no career level " + std::to_string(level) + " to keep the best time of");
    // An unwritten best time likewise reads as 0, which keepBestTime takes as having none to beat.
    return {kBestTimeNames[level - 1]};
}
namespace {
// Shared by the free-roam keys, whose numbers start at 1: with 12 tokens, token 12 reads
// names[11], while 0 and 13 throw. `what` serves only the error text.
const char* numbered(const char* const* names, int count, int n, const char* what) {
    if (n < 1 || n > count)
        throw std::out_of_range("no free-roam " + std::string(what) + " " + std::to_string(n));
    return names[n - 1];
}
} // namespace

IntKey roamTrialDone(int trial) {
    return {numbered(kRoamTrialNames, kRoamTrials, trial, "trial")};
}
FloatKey roamTrialBest(int trial) {
    return {numbered(kRoamTrialBestNames, kRoamTrials, trial, "trial")};
}
IntKey roamStuntDone(int stunt) {
    return {numbered(kRoamStuntNames, kRoamStunts, stunt, "stunt challenge")};
}
IntKey roamTokenFound(int token) {
    return {numbered(kRoamTokenNames, kRoamTokens, token, "collectible")};
}

IntKey dailyRewardCar(int number) {
    for (auto [n, name] : kDailyRewardCarNames)
        if (n == number)
            return {name};
    throw std::out_of_range("no daily reward car " + std::to_string(number));
}

const std::vector<CatalogueEntry>& catalogue() {
    // Built on the first call and kept for the rest of the program, so the returned reference
    // stays good between calls. If build() throws, the next call tries again.
    static const std::vector<CatalogueEntry> entries = build();
    return entries;
}

std::optional<size_t> textLimitOf(std::string_view key) {
    // Compares text, not pointers, so a name read from elsewhere matches too. Number keys fall
    // through to nothing, as unknown ones do.
    for (const StringKey& k : {GameOver, AvatarName, LastRewardTime})
        if (key == k.name)
            return k.maxChars;
    return std::nullopt;
}

std::optional<ValueKind> kindOf(std::string_view key) {
    // A plain search from the front, exact in case: "Vehicle" and "vehicle3" are different keys.
    for (const auto& e : catalogue())
        if (e.name == key)
            return e.kind;
    return std::nullopt;
}

} // namespace skyramp::keys
