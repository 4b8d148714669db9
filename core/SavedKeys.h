#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/store/KeyValueStore.h"

namespace skyramp::keys {

// The catalogue of saved keys: every key the game reads or writes, its kind and the value it
// reads as when it was never written. Game code names keys through these constants.
struct IntKey {
    const char* name;
    int absent = 0;
};
struct FloatKey {
    const char* name;
    float absent = 0.0f;
};
struct StringKey {
    const char* name;
    size_t maxChars = 64; // longer saved text is set aside at open
};

// Progress and economy
inline constexpr IntKey TotalEarning{"TotalEarning"};
inline constexpr IntKey UnlockedLevel{"unlockedlevel"};
inline constexpr IntKey Level{"Level"};
inline constexpr IntKey FreeMode{"FreeMode"};
inline constexpr IntKey LocationMode{"LocationMode"};
inline constexpr IntKey Vehicle{"Vehicle"};
inline constexpr IntKey UnlockedAllCars{"UnlockedAllCars"};
// Hand-over of a run's result
inline constexpr IntKey Earning{"Earning"};
inline constexpr IntKey Time{"Time"};
inline constexpr IntKey Score{"Score"};
inline constexpr StringKey GameOver{"GameOver"};
// The time of the run that just completed a level, seconds from GO to the finish on the level's
// clock; written with the hand-over keys, read by the results screen.
inline constexpr FloatKey RunTime{"RunTime"};
// Results screen bookkeeping ("RamdomLevels" is spelled as the saves have it)
inline constexpr IntKey RamdomLevels{"RamdomLevels"};
inline constexpr IntKey CheckRateUs{"CheckRateUs"};
inline constexpr IntKey CountRate{"CountRate"};
inline constexpr IntKey CountNext{"CountNext"};
// Settings
inline constexpr IntKey Muted{"muted"};
inline constexpr FloatKey Volume{"volume"}; // read with the music source's own volume as default
inline constexpr IntKey Shadows{"shadows"};
inline constexpr IntKey LowQuality{"LowQuality"};
inline constexpr IntKey MediumQuality{"MediumQuality"};
inline constexpr IntKey HighQuality{"HighQuality"};
inline constexpr IntKey Quality{"quality"};
inline constexpr IntKey Control{"control"};
inline constexpr IntKey TrackMap{"trackmap", 1}; // 1: the HUD shows the small track map
// 0: the on-screen driving buttons follow the input in use (gone while keys or a pad drive);
// 1: always shown
inline constexpr IntKey TouchControls{"touchcontrols"};
// Profile, splash and consent
inline constexpr IntKey MyName{"myname"};
inline constexpr size_t kNameCharacters = 16; // what the profile's name field takes
inline constexpr StringKey AvatarName{"avatarname", kNameCharacters};
inline constexpr IntKey Guest{"guest"};
inline constexpr IntKey Face{"Face"};
inline constexpr IntKey CheckProfile{"CheckProfile"};
inline constexpr IntKey Country{"Country", -1}; // the profile's country, 0..3; -1: none chosen
inline constexpr IntKey Consent{"Consent"};
inline constexpr IntKey ConsentValue{"ConsentValue"};
// Ads
inline constexpr IntKey RewardType{"RewardType"};
// Read by the vehicle rules; nothing writes them
inline constexpr IntKey Mode{"mode"};
inline constexpr IntKey LevelNumber{"level_number"};
// Adaptive resolution
inline constexpr IntKey GotOriginals{"GotOriginals"};
inline constexpr IntKey OriginalResolutionWidth{"OriginalResolutionWidth"};
inline constexpr IntKey OriginalResolutionHeight{"OriginalResolutionHeight"};
inline constexpr IntKey ScreenResolutionWidth{"ScreenResolutionWidth"};
inline constexpr IntKey ScreenResolutionHeight{"ScreenResolutionHeight"};
inline constexpr IntKey ScreenResolutionCounter{"ScreenResolutionCounter"};
// Daily rewards
inline constexpr IntKey LastReward{"LastReward"};
inline constexpr StringKey LastRewardTime{"LastRewardTime"};
inline constexpr IntKey DebugTime{"DebugTime"};

inline constexpr int kGarageVehicles = 12;
inline constexpr int kCareerLevelCount = 20;

// Free roam's goals: the coins they have paid in all, and per goal whether it has paid (each
// pays once) and, for a ring trial, the best time.
inline constexpr IntKey RoamCoins{"RoamCoins"};
inline constexpr int kRoamTrials = 3;
inline constexpr int kRoamStunts = 4;
inline constexpr int kRoamTokens = 12;
IntKey roamTrialDone(int trial);   // "RoamTrial1" … "RoamTrial3": 1 once completed
FloatKey roamTrialBest(int trial); // "RoamTrialBest1" …: best time in seconds; 0: none yet
IntKey roamStuntDone(int stunt);   // "RoamStunt1" … "RoamStunt4": 1 once done
IntKey roamTokenFound(int token);  // "RoamToken1" … "RoamToken12": 1 once picked up

// "BestTime1" … "BestTime20": the player's best time on that career level, seconds on the
// level's clock; 0 (absent): not finished yet.
FloatKey bestTime(int level);

// "vehicle0" … "vehicle11": garage unlock flags (lower case; "Vehicle" is the chosen vehicle).
IntKey vehicleUnlocked(int index);
// "Car4", "Car10", "Car11", "Car12": a daily reward granted this vehicle.
IntKey dailyRewardCar(int number);

struct CatalogueEntry {
    std::string name;
    ValueKind kind;
};
// Every fixed and numbered key of the catalogue.
const std::vector<CatalogueEntry>& catalogue();
// The kind of a catalogue key, or nothing for keys the game does not know.
std::optional<ValueKind> kindOf(std::string_view key);
// The most characters a catalogue text key holds; nothing for other keys.
std::optional<size_t> textLimitOf(std::string_view key);

} // namespace skyramp::keys
