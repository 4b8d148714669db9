/*
 * Runs the game program twice as a separate process to check that free-roam progress outlives a
 * session. The first run plays a script and prints its saved keys as JSON; the second opens the
 * challenges on the same data folder and writes its interface texts to a file. The values from the
 * first run then serve as the expected texts of the second.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "core/RunTimes.h"
#include "support/GameRunner.h"
#include "support/TempDir.h"

namespace {

// Ends in a slash so that a script's file name can be appended directly.
const std::string kExamples = std::string(SKYRAMP_SOURCE_DIR) + "/scripts/examples/";

nlohmann::json printedKeys(const std::string& out) {
    // Takes the last brace that starts a line, skipping whatever was printed before the JSON.
    // Without one the whole output is parsed. Malformed text gives a discarded value instead of an
    // exception, which the caller's is_object check catches.
    const size_t brace = out.rfind("\n{");
    return nlohmann::json::parse(brace == std::string::npos ? out : out.substr(brace + 1), nullptr, false);
}

// What the interface showed at exit, by object path.
std::map<std::string, std::string> shownTexts(const std::filesystem::path& file) {
    std::map<std::string, std::string> texts;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) {
        // One JSON object per line. Lines that do not parse or lack a name or text are skipped,
        // and a path listed twice keeps its last text.
        const auto e = nlohmann::json::parse(line, nullptr, false);
        if (e.is_object() && e.contains("name") && e.contains("text"))
            texts[e["name"].get<std::string>()] = e["text"].get<std::string>();
    }
    return texts;
}

} // namespace

// A session on the open map completes a ring trial and a stunt challenge; the next session,
// on the same saves, shows what they paid and the trial's best time in the challenges panel,
// and the coins in the HUD.
TEST(FreeRoamScript, TheGoalsOfOneSessionAreSavedAndShownInTheNext) {
    skyramp::testing::TempDir dir("roam");
    // Both runs share this data folder, which is what carries the saves from one to the other.
    const std::string common =
        "--headless --data-dir " + dir.str() + " --scene GameplayPanel --set FreeMode=1 ";
    const auto first = skyramp::testing::runGame(common + "--autopilot --script " + kExamples +
                                                 "free-roam-goals.script --print-keys");
    ASSERT_EQ(first.exitCode, 0);
    const nlohmann::json keys = printedKeys(first.out);
    ASSERT_TRUE(keys.is_object());
    EXPECT_EQ(keys["RoamTrial1"]["value"], 1);
    EXPECT_EQ(keys["RoamStunt4"]["value"], 1);
    const float best = keys["RoamTrialBest1"]["value"].get<float>();
    EXPECT_GT(best, 20.0f);
    const int coins = keys["TotalEarning"]["value"].get<int>();
    EXPECT_GE(coins, 300 + 200) << "the sprint's and the clean run's coins";
    // The folder started empty, so the coins of this session have to equal the whole balance.
    EXPECT_EQ(keys["RoamCoins"]["value"], coins);

    const auto ui = dir / "ui.jsonl";
    const auto second = skyramp::testing::runGame(common + "--script " + kExamples +
                                                  "free-roam-challenges.script --print-ui " + ui.string());
    ASSERT_EQ(second.exitCode, 0);
    // Not const, because operator[] is used for the lookups: a path that was not shown yields an
    // empty text and fails its comparison.
    auto texts = shownTexts(ui);
    const std::string card = "ChallengesPanel/Content/Card/";
    EXPECT_EQ(texts[card + "Name1"], "AVENUE SPRINT");
    EXPECT_EQ(texts[card + "State1"], "BEST " + skyramp::runTimeText(best));
    EXPECT_EQ(texts[card + "Coins1"], "PAID");
    EXPECT_EQ(texts[card + "Name7"], "CLEAN RUN");
    EXPECT_EQ(texts[card + "State7"], "DONE");
    EXPECT_EQ(texts[card + "Coins2"], "+500$") << "the lap is still to do";
    EXPECT_EQ(texts[card + "Coins9"], std::to_string(coins) + "$");
    EXPECT_EQ(texts["HudCanvas/CoinBox/totalscoretext"], std::to_string(coins) + "$");
}
