/*
 * Turns vehicle JSON files into checked VehicleData, one file at a time or a whole directory. Text
 * is parsed first, then a FieldReader copies the fields one by one into a local VehicleData,
 * refusing missing, mistyped or out-of-range values. The reader remembers its first problem and
 * from then on skips further reads, so the parser can list its fields without testing after each
 * one. Checks that compare fields run last, and the data is handed out only if nothing failed;
 * otherwise the result carries one message naming the file.
 */
#include "platform/vehicle/VehicleData.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/files/DataFiles.h"

namespace skyramp {

namespace {

using nlohmann::json;

// Reads fields from a JSON object by dotted path and keeps the first problem it meets.
class FieldReader {
public:
    // Keeps a reference to `root`, so the parsed JSON must outlive the reader.
    FieldReader(const json& root, std::string file) : root_(root), file_(std::move(file)) {}

    bool failed() const { return !error_.empty(); }
    const std::string& error() const { return error_; }

    // Writes `out` only when the value passes; after a failure it keeps what it held before. The
    // other readers do the same.
    void number(const std::string& path, float& out, float min, float max) {
        const json* v = find(path);
        if (!v)
            return;
        if (!v->is_number())
            return fail(path, "must be a number");
        // Compared as a double, so a value beyond float range is refused, never converted.
        const double x = v->get<double>();
        // Written as a negated "inside the range", so a NaN would be refused too. A mass of 20
        // gives "must be between 50 and 50000 (is 20)".
        if (!(x >= min && x <= max)) {
            std::ostringstream range;
            range << "must be between " << min << " and " << max << " (is " << x << ")";
            return fail(path, range.str());
        }
        out = float(x);
    }
    void text(const std::string& path, std::string& out) {
        const json* v = find(path);
        if (!v)
            return;
        if (!v->is_string() || v->get<std::string>().empty())
            return fail(path, "must be a non-empty text");
        out = v->get<std::string>();
    }
    void vector(const std::string& path, Vec3& out) {
        const json* v = find(path);
        if (!v)
            return;
        if (!v->is_array() || v->size() != 3 ||
            !std::all_of(v->begin(), v->end(), [](auto& e) { return e.is_number(); }))
            return fail(path, "must be a list of 3 numbers");
        // The size is checked on doubles before the conversion to float below, for the same reason
        // as in number().
        if (!std::all_of(v->begin(), v->end(),
                         [](auto& e) { return std::fabs(e.template get<double>()) <= 1e7; }))
            return fail(path, "must hold numbers of at most 1e7 in size");
        out = Vec3((*v)[0].get<float>(), (*v)[1].get<float>(), (*v)[2].get<float>());
    }
    void drive(const std::string& path, DriveWheels& out) {
        std::string name;
        text(path, name);
        // True for a problem in this field or in an earlier one; in both cases `name` is still
        // empty and there is nothing to match.
        if (failed())
            return;
        if (name == "front")
            out = DriveWheels::Front;
        else if (name == "rear")
            out = DriveWheels::Rear;
        else if (name == "all")
            out = DriveWheels::All;
        else
            fail(path, "must be \"front\", \"rear\" or \"all\" (is \"" + name + "\")");
    }
    void flag(const std::string& path, bool& out) {
        const json* v = find(path);
        if (!v)
            return;
        if (!v->is_boolean())
            return fail(path, "must be true or false");
        out = v->get<bool>();
    }
    void character(const std::string& path, EngineCharacter& out) {
        std::string name;
        text(path, name);
        if (failed())
            return;
        if (name == "light")
            out = EngineCharacter::Light;
        else if (name == "heavy")
            out = EngineCharacter::Heavy;
        else
            fail(path, "must be \"light\" or \"heavy\" (is \"" + name + "\")");
    }
    // Later calls change nothing, so the message reported is for the first bad field in reading
    // order.
    void fail(const std::string& path, const std::string& why) {
        if (!failed())
            error_ = file_ + ": field '" + path + "' " + why;
    }

private:
    // Walks one object level per dotted part: "engine.topSpeed" looks up "engine" in the root,
    // then "topSpeed" in what it found. Returns null if a part is missing, if something on the way
    // is not an object, or if an earlier field already failed, so callers just return on null.
    const json* find(const std::string& path) {
        if (failed())
            return nullptr;
        const json* at = &root_;
        size_t start = 0;
        while (true) {
            const size_t dot = path.find('.', start);
            const std::string key =
                path.substr(start, dot == std::string::npos ? std::string::npos : dot - start);
            // The key has to be known to exist before the lookup below: operator[] on a const json
            // does not insert a missing key, and using it for one is undefined.
            if (!at->is_object() || !at->contains(key)) {
                fail(path, "is missing");
                return nullptr;
            }
            at = &(*at)[key];
            if (dot == std::string::npos)
                return at;
            start = dot + 1;
        }
    }

    const json& root_;
    std::string file_;
    std::string error_;
};

// Upper limit for the force fields.
constexpr float kBig = 1e7f;

} // namespace

VehicleDataLoad parseVehicleData(const std::string& jsonText, const std::string& fileName) {
    VehicleDataLoad out;
    json root;
    // parse_error derives from json::exception, so its handler must come first or the byte
    // position would be lost.
    try {
        root = json::parse(jsonText);
    } catch (const json::parse_error& e) {
        out.error = fileName + ": not valid JSON (at byte " + std::to_string(e.byte) + ")";
        return out;
    } catch (const json::exception& e) {
        out.error = fileName + ": not valid JSON (" + e.what() + ")"; // a number too large for any type
        return out;
    }
    if (!root.is_object()) {
        out.error = fileName + ": must hold one JSON object";
        return out;
    }
    VehicleData d;
    FieldReader r(root, fileName);
    r.text("name", d.name);
    r.text("displayName", d.displayName);
    // Optional: a file without "model" keeps the default. Fields read without such a test are
    // required.
    if (root.contains("model"))
        r.text("model", d.model);
    r.number("mass", d.mass, 50.0f, 50000.0f);
    r.vector("body.size", d.bodySize);
    r.vector("body.center", d.bodyCenter);
    r.vector("centerOfMass", d.centerOfMass);
    r.number("drag", d.drag, 0.0f, 10.0f);
    r.number("angularDrag", d.angularDrag, 0.0f, 20.0f);
    r.number("engine.topSpeed", d.engine.topSpeed, 1.0f, 1000.0f);
    r.number("engine.reverseTopSpeed", d.engine.reverseTopSpeed, 0.0f, 500.0f);
    r.number("engine.force", d.engine.force, 0.0f, kBig);
    r.drive("engine.drive", d.engine.drive);
    r.number("brakes.force", d.brakes.force, 0.0f, kBig);
    r.number("brakes.handbrakeForce", d.brakes.handbrakeForce, 0.0f, kBig);
    r.number("steering.lock", d.steering.lock, 0.0f, 80.0f);
    r.number("steering.highSpeedLock", d.steering.highSpeedLock, 0.0f, 80.0f);
    r.number("steering.speed", d.steering.speed, 1.0f, 5000.0f);
    r.number("wheels.radius", d.wheels.radius, 0.05f, 3.0f);
    r.number("wheels.width", d.wheels.width, 0.01f, 3.0f);
    r.number("wheels.frontAxle", d.wheels.frontAxle, -20.0f, 20.0f);
    r.number("wheels.rearAxle", d.wheels.rearAxle, -20.0f, 20.0f);
    r.number("wheels.track", d.wheels.track, 0.1f, 10.0f);
    r.number("wheels.mountHeight", d.wheels.mountHeight, -5.0f, 10.0f);
    r.number("suspension.restLength", d.suspension.restLength, 0.01f, 3.0f);
    r.number("suspension.travel", d.suspension.travel, 0.01f, 3.0f);
    r.number("suspension.stiffness", d.suspension.stiffness, 1.0f, 1000.0f);
    r.number("suspension.compressionDamping", d.suspension.compressionDamping, 0.0f, 100.0f);
    r.number("suspension.relaxationDamping", d.suspension.relaxationDamping, 0.0f, 100.0f);
    r.number("suspension.maxForce", d.suspension.maxForce, 1.0f, kBig);
    r.number("tyres.frontGrip", d.tyres.frontGrip, 0.01f, 50.0f);
    r.number("tyres.rearGrip", d.tyres.rearGrip, 0.01f, 50.0f);
    r.number("tyres.driftGrip", d.tyres.driftGrip, 0.0f, 1.0f);
    r.number("tyres.handbrakeGrip", d.tyres.handbrakeGrip, 0.0f, 1.0f);
    r.number("tyres.rollInfluence", d.tyres.rollInfluence, 0.0f, 1.0f);
    // The section may be left out, but once it is there "push" is required.
    if (root.contains("nitro"))
        r.number("nitro.push", d.nitro.push, 0.0f, 200.0f);
    // Likewise optional as a whole; when present, engine, pitch and gears are required and only
    // skids may be missing.
    if (root.contains("sound")) {
        r.character("sound.engine", d.sound.engine);
        r.number("sound.pitch", d.sound.pitch, 0.25f, 4.0f);
        r.number("sound.gears", d.sound.gears, 1.0f, 10.0f);
        // Gears are read as a float, so 5.5 passes the range check and is refused here.
        if (!r.failed() && d.sound.gears != std::floor(d.sound.gears))
            r.fail("sound.gears", "must be a whole number");
        if (root["sound"].is_object() && root["sound"].contains("skids"))
            r.flag("sound.skids", d.sound.skids);
    }
    // Compared only when every read succeeded, since a failed read leaves a default in `d`.
    // CarController takes frontAxle - rearAxle as the wheelbase.
    if (!r.failed() && d.wheels.frontAxle <= d.wheels.rearAxle)
        r.fail("wheels.frontAxle", "must be ahead of wheels.rearAxle");
    if (!r.failed() && glm::any(glm::lessThanEqual(d.bodySize, Vec3(0.0f))))
        r.fail("body.size", "must be above 0 on every axis");
    if (r.failed()) {
        out.error = r.error();
        return out;
    }
    out.data = std::move(d);
    return out;
}

VehicleDataLoad loadVehicleData(const std::string& path) {
    std::string error;
    std::optional<std::string> text = files::readText(path, &error);
    if (!text) {
        VehicleDataLoad out;
        out.error = path + ": " + error;
        return out;
    }
    return parseVehicleData(*text, path);
}

// One bad file does not stop the rest: its message goes to `errors`, or is dropped when `errors`
// is null. The map is keyed by the "name" field inside each file, not by the file name, so of two
// files with the same name the one listed later replaces the earlier without an error.
std::map<std::string, VehicleData> loadVehicleDirectory(const std::string& directory,
                                                        std::vector<std::string>* errors) {
    std::map<std::string, VehicleData> out;
    std::string error;
    for (const auto& file : files::listFiles(directory, ".json", &error)) {
        VehicleDataLoad load = loadVehicleData(file.string());
        if (load)
            out[load.data->name] = std::move(*load.data);
        else if (errors)
            errors->push_back(load.error);
    }
    // A problem with the listing itself is added after the messages of the single files.
    if (!error.empty() && errors)
        errors->push_back(directory + ": " + error);
    return out;
}

std::string vehicleContentDirectory() {
    return files::content("vehicles").string();
}

} // namespace skyramp
