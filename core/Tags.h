#pragma once
#include <algorithm>
#include <array>
#include <string_view>

namespace skyramp::tags {

// The catalogue of tags: every tag a rule compares and the level loader accepts. Tags are the
// level designers' vocabulary and are compared exactly, case included, so game code and the
// loader name them through these constants and never spell a tag twice.
//
// One pair differs only in case, and both are meant:
//   "SavePoint" (capital P) is a trigger volume along the track; the car's trigger rules
//     (player_Car) hide it and play the checkpoint sound.
//   "Savepoint" (small p) is the save-point prop; the save-point recorder (GetPoints) stores its
//     pose for a revive and the prop rules (CarRotationSet) hide it with sound and particles.
// A level file that wants both effects places one of each.

// Objects the rules look up
inline constexpr std::string_view Player = "Player";           // the player's car root
inline constexpr std::string_view Level = "Level";             // the root of a career level
inline constexpr std::string_view FreeModeMap = "FreeModeMap"; // the root of the free-roam map
inline constexpr std::string_view Rail = "Rail";               // a rail along a road's edge
inline constexpr std::string_view Kerb = "Kerb";               // a low lip along a road's edge

// Trigger volumes along a track (the level files' "triggers")
inline constexpr std::string_view SavePointGate = "SavePoint";
inline constexpr std::string_view GripBoost = "qv";
inline constexpr std::string_view StuntStart = "start_stunt";
inline constexpr std::string_view StuntOn = "stunton";
inline constexpr std::string_view StuntOff = "stuntoff";
inline constexpr std::string_view StuntEnd = "End_stunt";
inline constexpr std::string_view GripLost = "lose";
inline constexpr std::string_view GripBack = "grip";
inline constexpr std::string_view ConstraintsOff = "roff";
inline constexpr std::string_view Finish = "Finish";
inline constexpr std::string_view LoopAssist = "circle";
inline constexpr std::string_view LoopStart = "LoopStart";
inline constexpr std::string_view LoopEnd = "LoopEnd";
// Placed by designers for the camera and nitro aids; no trigger rule of the car reacts to them.
inline constexpr std::string_view CameraUp = "cameraup";
inline constexpr std::string_view CameraDown = "cameradown";
inline constexpr std::string_view Nos = "nos";

// Props to hit or collect (the level files' "props")
inline constexpr std::string_view Box = "Box";
inline constexpr std::string_view Star = "Star";
inline constexpr std::string_view SavePointProp = "Savepoint";
inline constexpr std::string_view Football = "Football";
inline constexpr std::string_view Bottle = "Bottle";
inline constexpr std::string_view ScoreProp = "scoreprops";
inline constexpr std::string_view WhiteScoreProp = "whitescoreprops";
inline constexpr std::string_view GoldScoreProp = "goldscoreprops";
inline constexpr std::string_view StickMan = "StickMan"; // a pedestrian

// Showroom props of the main menu
inline constexpr std::string_view CoinSilver = "coinsilver";

// What a level file may put in "triggers" and in "props".
inline constexpr std::array kTriggerTags{
    SavePointGate,  GripBoost, StuntStart, StuntOn,  StuntOff,   StuntEnd, GripLost,  GripBack,
    ConstraintsOff, Finish,    LoopAssist, CameraUp, CameraDown, Nos,      LoopStart, LoopEnd};
inline constexpr std::array kPropTags{Box,       Star,           SavePointProp, Football, Bottle,
                                      ScoreProp, WhiteScoreProp, GoldScoreProp, StickMan};

template <size_t N>
constexpr bool contains(const std::array<std::string_view, N>& list, std::string_view tag) {
    return std::find(list.begin(), list.end(), tag) != list.end();
}

} // namespace skyramp::tags
