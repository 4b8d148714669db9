#include "app/Game.h"

#include "app/FrameStatsLog.h"
#include "app/ProcessFigures.h"

#include <charconv>
#include <chrono>
#include <cmath>
#include <csignal>
#include <fstream>
#include <nlohmann/json.hpp>
#include <ostream>
#include <tuple>

#include "content/EngineAssembly.h"
#include "content/GameContent.h"
#include "content/builders/ImageCache.h"
#include "content/scenes/gameplay/LevelReloadKey.h"
#include "core/SavedState.h"
#include "platform/analytics/AnalyticsSystem.h"
#include "platform/audio/AudioSystem.h"
#include "platform/engine/Engine.h"
#include "platform/engine/MainLoop.h"
#include "platform/engine/ProcessHeap.h"
#include "platform/files/DataFiles.h"
#include "platform/files/FileWrite.h"
#include "platform/render/DriverPreload.h"
#include "platform/render/RenderSystem.h"
#include "platform/share/ShareSystem.h"
#include "platform/store/KeyValueStore.h"
#include "platform/ui/ScriptRunner.h"
#include "platform/ui/UiReport.h"
#include "platform/ui/UiSystem.h"
#include "platform/vehicle/DriverInput.h"
#include "platform/window/Clipboard.h"
#include "platform/window/FramePacer.h"
#include "platform/window/WindowSystem.h"
#include "services/ads/AdsManagerObject.h"

namespace skyramp {

namespace {

// Set by SIGTERM, SIGINT and SIGHUP (the terminal closed); the frame loop checks it and ends the run the
// normal way, so the store is closed and the exit prints still happen.
volatile std::sig_atomic_t stopSignal = 0;

// A signal handler may do very little; storing into a volatile sig_atomic_t is allowed, while
// logging or closing the store here would not be.
extern "C" void onStopSignal(int signal) {
    stopSignal = signal;
}

void catchStopSignals() {
    struct sigaction action {};
    action.sa_handler = onStopSignal;
    sigemptyset(&action.sa_mask);
    for (int signal : {SIGTERM, SIGINT, SIGHUP})
        sigaction(signal, &action, nullptr);
}

} // namespace

Game::Game(Options options) : options_(std::move(options)), engine_(std::make_unique<Engine>()) {}

// Defined here because unique_ptr needs the complete Engine type to delete it, and the header only
// declares it.
Game::~Game() = default;

int Game::startUp(std::ostream& err) {
    Engine& e = *engine_;
    returnLargeBlocksWhenFreed();
    if (!options_.headless)
        startLoadingGlDriver(); // while the store opens and the window system starts
    if (!options_.logFile.empty() && !e.log().echoToFile(options_.logFile)) {
        err << "skyramp: cannot write the log file " << options_.logFile << "\n";
        return 2;
    }
    // One copy of the game per data folder: two would each keep their own copy of the saves.
    std::error_code noFolder;
    std::filesystem::create_directories(options_.dataDir, noFolder);
    if (std::filesystem::is_directory(options_.dataDir, noFolder)) {
        auto locked = files::DataFolderLock::acquire(options_.dataDir);
        if (!locked.lock) {
            err << "skyramp: " << locked.error << " (" << options_.dataDir.string() << ")\n";
            return 1;
        }
        folderLock_ = std::move(locked.lock);
    }
    auto opened = KeyValueStore::open(options_.dataDir, e.log());
    if (!opened.store) {
        err << "skyramp: " << opened.error << "\n";
        return 1;
    }
    if (!opened.movedAside.empty())
        err << "skyramp: the saved state was damaged; it was kept as " << opened.movedAside.string()
            << " and a fresh one was started\n";
    saved::declareCatalogue(*opened.store);
    e.setStore(std::move(opened.store));
#ifndef __EMSCRIPTEN__
    // The logo and icons, once drawn, are read back at the next start (a page keeps no files).
    content::setImageCacheDir(options_.dataDir / "drawn-images");
#endif

    Script script;
    if (!options_.script.empty()) {
        script = loadScript(options_.script);
        if (!script.ok()) {
            err << "skyramp: " << script.error << "\n";
            return 2;
        }
    }

    // Headless runs render (offscreen) only when a screenshot is asked for.
    const bool screenshots = !options_.screenshot.empty() || script.takesScreenshots();
    content::EngineConfig config;
    if (!options_.headless || screenshots) {
        WindowOptions window;
        window.hidden = options_.headless;
        window.vsync = !options_.fpsCap; // a cap for measuring is not held back by the display
        window.finishAfterPresent = !options_.statsFile.empty();
        if (options_.window)
            std::tie(window.width, window.height) = *options_.window;
        config.window = window;
    }
    config.keepFrameReadable = screenshots; // screenshots read the frame back
    // A headless run mixes its sound only when its levels are asked for.
    config.speakers = !options_.headless;
    config.heard = !options_.headless || options_.printAudioLevels;
    config.analyticsDir = options_.dataDir;
    if (!options_.ads.empty())
        config.ads = localAdSettingsForMode(options_.ads);
    if (std::string problem = content::assembleEngine(e, config); !problem.empty()) {
        err << "skyramp: " << problem << "\n";
        return 1;
    }
    if (options_.window && !e.system<WindowSystem>()) {
        auto [w, h] = *options_.window;
        e.device().setNativeResolution(w, h);
        e.device().setResolution(w, h, false);
    }
    if (auto* input = e.system<VehicleInputSystem>()) {
        input->autopilot = options_.autopilot;
        input->casualAutopilot = options_.casualAutopilot;
        input->buttonAutopilot = options_.buttonAutopilot;
        input->autopilotAdvises = options_.autopilotAdvises;
    }
    if (!options_.script.empty()) {
        // After the assembled systems: its commands act once the frame has been drawn and shown.
        script_ = &e.addSystem<ScriptRunner>(e, std::move(script));
        if (e.system<WindowSystem>())
            script_->screenshot = [&e, printUi = !options_.printUi.empty()](const std::string& file) {
                std::string error;
                e.system<RenderSystem>()->saveScreenshot(file, error);
                if (error.empty() && printUi)
                    if (auto* ui = e.system<UiSystem>())
                        error = writeUiReport(reportUi(*ui), file + ".ui.jsonl");
                return error;
            };
    }

    for (auto& [key, text] : options_.sets) {
        KeyValueStore& store = e.store();
        bool saved = false;
        switch (*keys::kindOf(key)) {
        case ValueKind::Int: {
            int32_t v = 0;
            std::from_chars(text.data(), text.data() + text.size(), v);
            saved = store.setInt(key, v);
            break;
        }
        case ValueKind::Float: {
            float v = 0;
            std::from_chars(text.data(), text.data() + text.size(), v);
            saved = store.setFloat(key, v);
            break;
        }
        case ValueKind::String:
            saved = store.setString(key, text);
            break;
        }
        if (!saved) {
            err << "skyramp: --set " << key << "=" << text << " could not be saved: "
                << (store.saveProblem().empty() ? "see the log" : store.saveProblem()) << "\n";
            return 1;
        }
    }

    if (e.system<WindowSystem>() && !options_.headless) {
        auto* share = e.system<ShareSystem>();
        share->sender = copyToClipboard; // the desktop's share sheet
        share->joiner = "\n";
        share->copies = true;
    }
    e.device().setNetworkReachable(!options_.offline);
    if (options_.dev)
        content::enableDesignerKeys(e);
    if (options_.seed)
        e.random().seed(*options_.seed);
    if (!options_.contentDir.empty())
        files::setContentDir(options_.contentDir);
    e.log().info("Data: assets " + files::assetDir().string() + ", content " + files::contentDir().string());
    content::registerAll(e);

    int first = 0;
    if (!options_.scene.empty()) {
        first = e.buildIndexOf(options_.scene);
        if (first < 0) {
            err << "skyramp: no scene named '" << options_.scene << "'; scenes are:";
            for (int i = 0; i < e.sceneCountInBuild(); ++i)
                err << " " << e.sceneNameAt(i);
            err << "\n";
            return 2;
        }
    }
    // The splash carries the advertising manager; a run started elsewhere gets one only when
    // it asks for ads, so tools and tests that start in a scene see it as it is on its own.
    if (first != 0 && !options_.ads.empty())
        createAdsManager(e);
    e.loadScene(first);
    return 0;
}

// Asked before each frame, so a limit of 0 or a signal during start-up ends the run without a
// single frame.
bool Game::shouldStop() const {
    const Engine& e = *engine_;
    if (stopSignal)
        return true;
    if (e.device().quitRequested())
        return true;
    if (options_.frames && e.time().frameCount() >= *options_.frames)
        return true;
    // Frame times are summed with rounding, so a total that should equal the limit can end just
    // below it; the small allowance avoids one extra frame.
    if (options_.seconds && e.time().unscaledTime() + 1e-9 >= *options_.seconds)
        return true;
    if (script_ && script_->finished())
        return true;
    return false;
}

bool Game::runFrame() {
    if (shouldStop())
        return false;
    using Clock = std::chrono::steady_clock;
    // Headless frames have a given length; windowed ones real lengths, paced to the target.
    float dt = options_.dt;
    if (!options_.headless)
        dt = pacer_->nextFrame(options_.fpsCap.value_or(engine_->device().targetFrameRate()));
    Clock::time_point start = Clock::now();
    engine_->runFrame(dt);
    if (!stats_)
        return true;
    Clock::time_point end = Clock::now();
    if (!firstFrameEnd_) {
        stats_->firstFrame(secondsSinceProcessStart(), processCpuSeconds());
        firstFrameEnd_ = end;
    }
    const RenderStats& render = engine_->system<RenderSystem>()->stats();
    FrameSample sample{std::chrono::duration<double, std::milli>(end - start).count(), render.drawCalls,
                       render.triangles, render.textureSwitches};
    stats_->addFrame(std::chrono::duration<double>(end - *firstFrameEnd_).count(), sample, residentMegabytes);
    return true;
}

int Game::run(std::ostream& out, std::ostream& err) {
    catchStopSignals();
    if (int code = startUp(err); code != 0)
        return code;
    if (!options_.statsFile.empty()) {
        statsFile_.open(options_.statsFile, std::ios::trunc);
        if (!statsFile_) {
            err << "skyramp: cannot write the stats file " << options_.statsFile << "\n";
            return 1;
        }
        stats_ = std::make_unique<FrameStatsLog>(statsFile_);
    }
    if (!options_.headless)
        pacer_.emplace(); // a window's frames only
    return runMainLoop([this] { return runFrame(); }, [this, &out, &err] { return finish(out, err); });
}

int Game::finish(std::ostream& out, std::ostream& err) {
    if (!options_.screenshot.empty()) {
        std::string error;
        if (!engine_->system<RenderSystem>()->saveScreenshot(options_.screenshot, error)) {
            err << "skyramp: --screenshot " << options_.screenshot << ": " << error << "\n";
            return 1;
        }
    }
    if (!options_.printUi.empty()) {
        auto* ui = engine_->system<UiSystem>();
        std::string error = ui ? writeUiReport(reportUi(*ui), options_.printUi) : "the game has no interface";
        if (!error.empty()) {
            err << "skyramp: --print-ui: " << error << "\n";
            return 1;
        }
    }
    // What a busy or full disk held back gets one last, patient try before the keys are shown.
    if (KeyValueStore& store = engine_->store(); !store.retryHeld(KeyValueStore::kExitWaitMs)) {
        std::string keys;
        for (const std::string& key : store.unsavedKeys())
            keys += (keys.empty() ? "" : ", ") + key;
        engine_->log().error("Not saved to " + store.path().string() + " (" + store.saveProblem() +
                             "): " + keys);
    }
    if (options_.printKeys)
        printKeys(out);
    if (options_.printAudioLevels)
        printAudioLevels(out);
    if (options_.printAnalytics)
        if (auto* analytics = engine_->system<AnalyticsSystem>())
            for (const auto& line : analytics->journal().lines())
                out << line << "\n";
    // Files asked for on the command line: a line or a second that did not reach the disk is a
    // failed run, not a short file.
    if (statsFile_.is_open()) {
        statsFile_.close();
        if (statsFile_.fail()) {
            err << "skyramp: --stats " << options_.statsFile << ": cannot write (" << files::lastSystemError()
                << ")\n";
            return 1;
        }
    }
    if (!options_.logFile.empty() && !engine_->log().fileProblem().empty()) {
        err << "skyramp: --log " << options_.logFile << ": cannot write (" << engine_->log().fileProblem()
            << ")\n";
        return 1;
    }
    if (script_ && script_->state() == ScriptRunner::State::Failed) {
        err << "skyramp: script failed at " << script_->failure() << "\n";
        return 1;
    }
    if (stopSignal) {
        engine_->log().info("Stopped by signal " + std::to_string(int(stopSignal)));
        return 0;
    }
    if (script_ && !script_->finished()) {
        err << "skyramp: the run ended before the script finished, at " << script_->currentCommand() << "\n";
        return 1;
    }
    return 0;
}

void Game::printAudioLevels(std::ostream& out) const {
    auto* audio = engine_->system<AudioSystem>();
    // Without an audio system the output is still valid JSON, so a tool that reads it needs no
    // special case.
    if (!audio) {
        out << "{}\n";
        return;
    }
    const Mixer::Levels levels = audio->levels();
    // Level to decibels with one decimal: 0.5 gives 200 * log10(0.5) = -60.2, rounded to -60 and
    // divided to -6.0. Silence becomes -120, since the logarithm of 0 is minus infinity, which
    // JSON cannot express.
    auto dbfs = [](double level) {
        return level > 0.0 ? std::round(200.0 * std::log10(level)) / 10.0 : -120.0;
    };
    nlohmann::json all;
    for (int g = 0; g < kAudioGroupCount; ++g)
        all[audioGroupName(AudioGroup(g))] = {
            {"rms_dbfs", dbfs(levels.groupRms[size_t(g)])},
            {"seconds", std::round(levels.groupSeconds[size_t(g)] * 10.0) / 10.0}};
    all["mix"] = {{"rms_dbfs", dbfs(levels.mixRms)},
                  {"peak_dbfs", dbfs(levels.mixPeak)},
                  {"full_scale_samples", levels.fullScaleSamples},
                  {"limiter_lowest_gain", std::round(levels.lowestLimiterGain * 1000.0) / 1000.0},
                  {"seconds", std::round(levels.seconds * 10.0) / 10.0}};
    out << all.dump() << "\n";
}

void Game::printKeys(std::ostream& out) const {
    // entries() is sorted by key, as json's own object is; ordered_json would look every key
    // up linearly and make a large store quadratic.
    // A key whose value has not reached the disk says so: "unsaved": true.
    const KeyValueStore& store = engine_->store();
    nlohmann::json all = nlohmann::json::object();
    for (const auto& entry : store.entries()) {
        nlohmann::json item;
        item["type"] = kindName(entry.kind());
        std::visit([&](const auto& v) { item["value"] = v; }, entry.value);
        if (store.unsaved(entry.key))
            item["unsaved"] = true;
        all.emplace(entry.key, std::move(item));
    }
    out << all.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << "\n";
}

} // namespace skyramp
