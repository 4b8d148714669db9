/*
 * Sends the command line to one of four ends: a parse error, the usage text, a level map or the
 * game itself. They are tested in that order, so a bad command line stops before an engine is
 * built. The code of the end taken becomes the process exit code.
 */
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/Game.h"
#include "app/LevelMapCommand.h"
#include "platform/engine/Engine.h"
#include "platform/engine/MainLoop.h"
#include "platform/files/DataFiles.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    skyramp::ParseResult parsed = skyramp::parseCommandLine(args);
    if (!parsed.error.empty()) {
        std::cerr << "skyramp: " << parsed.error << "\n";
        return 2;
    }
    if (parsed.options.help) {
        std::cout << skyramp::usageText();
        return 0;
    }
    if (parsed.options.levelMap) {
        skyramp::Engine engine; // whose content folder the levels are read from
        engine.log().echoToStderr(false);
        if (!parsed.options.contentDir.empty())
            skyramp::files::setContentDir(parsed.options.contentDir);
        return skyramp::drawLevelMapCommand(*parsed.options.levelMap, parsed.options.levelMapFile, std::cerr);
    }
    // The options are moved from here, so nothing below may read them.
    auto game = std::make_unique<skyramp::Game>(std::move(parsed.options));
    const int code = game->run(std::cout, std::cerr);
    if (skyramp::mainLoopOutlivesCaller())
        game.release(); // a browser runs the frames after main has returned
    return code;
}
