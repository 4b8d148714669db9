/*
 * Checks that vehicle files load, that bad ones are refused with an exact message, and that each
 * listed vehicle can be driven. Bad files are made from Car0's real one by car0With, which changes
 * a single field and leaves the rest valid, so the reported error can only come from that field.
 * The driving test then takes every name in kShipped through the real loader and car builder and
 * puts the car through the same manoeuvres.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <tuple>

#include "VehicleTestTrack.h"

using namespace skyramp;
using namespace skyramp::test;

namespace {
// Feeds both the loading test and the driving suite. A vehicle file that is not named here is
// still loaded with its directory, but its stats and driving are not checked.
const char* const kShipped[] = {"Car0", "Car1", "Car2", "Car3",  "Car4",  "Car5",       "Car6",
                                "Car7", "Car8", "Car9", "Car10", "Car11", "FreeModeCar"};

// Car0's file with one field replaced (or removed when `value` is empty).
std::string car0With(const std::string& path, const std::string& value) {
    // Car0 is read from disk each time, so a change to that file also changes the base of these
    // tests.
    std::ifstream in(vehicleContentDirectory() + "/Car0.json");
    std::stringstream text;
    text << in.rdbuf();
    auto json = nlohmann::json::parse(text.str());
    nlohmann::json* at = &json;
    // Walks down one object per dot. For "engine.topSpeed" `at` moves into "engine" and `rest`
    // becomes "topSpeed"; for "mass" the loop does not run and `at` stays at the root.
    std::string rest = path;
    for (size_t dot; (dot = rest.find('.')) != std::string::npos; rest = rest.substr(dot + 1))
        at = &(*at)[rest.substr(0, dot)];
    // `value` is parsed as JSON text, so a string needs its own quotes, as in "\"heavy\"". An
    // empty one could not be parsed and is free to mean removal.
    if (value.empty())
        at->erase(rest);
    else
        (*at)[rest] = nlohmann::json::parse(value);
    return json.dump();
}
} // namespace

TEST(VehicleData, EveryShippedVehicleLoadsUnderItsResourceName) {
    std::vector<std::string> errors;
    auto all = loadVehicleDirectory(vehicleContentDirectory(), &errors);
    // The message is evaluated only when the check fails, so front() is not called on an empty
    // list.
    EXPECT_TRUE(errors.empty()) << errors.front();
    std::set<std::tuple<float, float, float>> distinct;
    for (const char* name : kShipped) {
        // This has to stop the test before all[name], which would add a missing name with default
        // data.
        ASSERT_TRUE(all.count(name)) << name;
        const VehicleData& d = all[name];
        // A set drops repeats, so two vehicles with the same three stats leave it smaller than the
        // list.
        distinct.insert({d.engine.topSpeed, d.engine.force, d.mass});
    }
    EXPECT_EQ(distinct.size(), std::size(kShipped)) << "every vehicle has stats of its own";
}

struct BadField {
    const char* path;
    const char* value; // empty: the field is removed
    const char* message;
};

class MalformedVehicleFile : public ::testing::TestWithParam<BadField> {};

TEST(VehicleData, ANumberTooLargeForAnyTypeIsAClearError) {
    // The JSON library refuses 1e400 as a number, so car0With could not parse it as a value. A
    // harmless 1200 goes in first and is swapped in the finished text.
    std::string text = car0With("mass", "1200");
    text.replace(text.find("1200"), 4, "1e400");
    VehicleDataLoad load = parseVehicleData(text, "vehicles/Broken.json");
    EXPECT_FALSE(load);
    EXPECT_NE(load.error.find("vehicles/Broken.json: not valid JSON"), std::string::npos) << load.error;
}

TEST_P(MalformedVehicleFile, IsRefusedWithAMessageNamingFileAndField) {
    const BadField c = GetParam();
    VehicleDataLoad load = parseVehicleData(car0With(c.path, c.value), "vehicles/Broken.json");
    EXPECT_FALSE(load);
    // The whole message is compared, so rewording an error in the loader means changing the table
    // too.
    EXPECT_EQ(load.error, std::string("vehicles/Broken.json: field '") + c.path + "' " + c.message);
}

// 1e300 fits a double but not a float. The message repeats it as 1e+300, which shows that the
// range is checked before the number is narrowed.
INSTANTIATE_TEST_SUITE_P(
    Fields, MalformedVehicleFile,
    ::testing::Values(
        BadField{"engine.topSpeed", "", "is missing"}, BadField{"mass", "\"heavy\"", "must be a number"},
        BadField{"suspension.stiffness", "0", "must be between 1 and 1000 (is 0)"},
        BadField{"engine.drive", "\"sideways\"", "must be \"front\", \"rear\" or \"all\" (is \"sideways\")"},
        BadField{"body.size", "[1, 2]", "must be a list of 3 numbers"},
        BadField{"mass", "1e300", "must be between 50 and 50000 (is 1e+300)"},
        BadField{"body.size", "[1, 2, 1e300]", "must hold numbers of at most 1e7 in size"},
        BadField{"wheels.frontAxle", "-2", "must be ahead of wheels.rearAxle"},
        BadField{"sound.engine", "\"diesel\"", "must be \"light\" or \"heavy\" (is \"diesel\")"},
        BadField{"sound.engine", "", "is missing"},
        BadField{"sound.pitch", "9", "must be between 0.25 and 4 (is 9)"},
        BadField{"sound.gears", "4.5", "must be a whole number"},
        BadField{"sound.skids", "1", "must be true or false"}),
    [](const ::testing::TestParamInfo<BadField>& info) {
        // Test names cannot hold dots, so "body.size" becomes "body_size". The index keeps names
        // apart when a field appears twice, as in mass_1 and mass_5.
        std::string name = info.param.path;
        for (char& ch : name)
            if (!std::isalnum(static_cast<unsigned char>(ch)))
                ch = '_';
        return name + "_" + std::to_string(info.index);
    });

TEST(VehicleData, TheSoundSectionIsOptionalAndReadWhenGiven) {
    // Leaving out the whole section gives defaults, but a section that is present must name its
    // engine, as the table of bad fields shows.
    VehicleDataLoad plain = parseVehicleData(car0With("sound", ""), "vehicles/Plain.json");
    ASSERT_TRUE(plain) << plain.error;
    EXPECT_EQ(plain.data->sound.engine, EngineCharacter::Light);
    EXPECT_FLOAT_EQ(plain.data->sound.pitch, 1.0f);
    EXPECT_TRUE(plain.data->sound.skids);
    VehicleDataLoad truck = parseVehicleData(
        car0With("sound", R"({"engine": "heavy", "pitch": 0.8, "gears": 6, "skids": false})"),
        "vehicles/T.json");
    ASSERT_TRUE(truck) << truck.error;
    EXPECT_EQ(truck.data->sound.engine, EngineCharacter::Heavy);
    EXPECT_FLOAT_EQ(truck.data->sound.pitch, 0.8f);
    EXPECT_FLOAT_EQ(truck.data->sound.gears, 6.0f);
    EXPECT_FALSE(truck.data->sound.skids);
}

TEST(VehicleData, BrokenJsonAndUnreadableFilesAreNamed) {
    VehicleDataLoad broken = parseVehicleData("{\"name\": \"Car0\",, }", "vehicles/Typo.json");
    EXPECT_FALSE(broken);
    // rfind with position 0 tests for a prefix, which leaves the exact byte number open.
    EXPECT_EQ(broken.error.rfind("vehicles/Typo.json: not valid JSON (at byte", 0), 0u) << broken.error;

    VehicleDataLoad missing = loadVehicleData("/nonexistent/Car99.json");
    EXPECT_EQ(missing.error, "/nonexistent/Car99.json: cannot be read");
}

class ShippedVehicle : public ::testing::TestWithParam<const char*> {};

TEST_P(ShippedVehicle, DrivesTurnsAndStaysOnItsWheels) {
    PhysicsTestWorld w;
    // The car drives for 13 seconds, much of it at speed, and must not run off the edge.
    w.ground(0.0f, Vec3(2000, 2, 2000));
    CarController& car = spawnCar(w, shippedVehicle(GetParam()));
    w.seconds(1.0f);
    EXPECT_EQ(car.wheelsOnGround(), 4);
    EXPECT_NEAR(car.gameObject().position().y, 0.0f, 0.15f) << "rests with its origin near the ground";

    car.throttle = 1.0f;
    w.seconds(6.0f);
    EXPECT_GT(car.currentSpeed, 70.0f);
    // A hard turn at speed, then the other way: it may slide but must not roll over.
    car.steering = 1.0f;
    w.seconds(2.0f);
    car.steering = -1.0f;
    w.seconds(2.0f);
    car.steering = 0.0f;
    car.throttle = 0.0f;
    car.brake = 1.0f;
    w.seconds(3.0f);
    // An up.y above 0.9 means a lean of less than about 26 degrees, so a car on its side or roof
    // fails.
    EXPECT_GT(car.gameObject().up().y, 0.9f);
    EXPECT_EQ(car.wheelsOnGround(), 4);
}

INSTANTIATE_TEST_SUITE_P(All, ShippedVehicle, ::testing::ValuesIn(kShipped),
                         [](const auto& info) { return std::string(info.param); });
