// The fake updater: runs the steps its script gives for the command line (see fake_script.h).

#include "fake_script.h"

#include <cstdlib>
#include <fstream>
#include <iostream>

int main(int argc, char** argv)
{
    // Drops the program name, so args[0] is the command that stepsFor looks up.
    const std::vector<std::string> args(argv + 1, argv + argc);
    const char* scriptPath = std::getenv("FAKE_UPDATER_SCRIPT");
    if (scriptPath == nullptr || *scriptPath == '\0') {
        std::cerr << "FAKE_UPDATER_SCRIPT is not set\n";
        return 1;
    }
    // Logged before the script is read, so a run with an invalid script is recorded too.
    std::ofstream(std::string(scriptPath) + ".calls", std::ios::app) << nlohmann::json(args).dump() << "\n";
    std::ifstream input(scriptPath);
    // With exceptions off, a missing or malformed file gives a discarded value instead of a throw.
    const nlohmann::json script = nlohmann::json::parse(input, nullptr, false);
    if (script.is_discarded()) {
        std::cerr << "invalid script\n";
        return 1;
    }
    return fake_updater::runSteps(fake_updater::stepsFor(script, args));
}
