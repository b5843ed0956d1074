#pragma once

// The script of the fake updater: a JSON object in the file named by $FAKE_UPDATER_SCRIPT whose
// keys are "<command>:<component>" or "<command>" and whose values are lists of steps run in order:
//
//   {"check:node_agent": [{"out": "{...}\n"}, {"exit": 0}],
//    "apply": [{"err": "UPDATER_PROGRESS_V1 {...}\n"}, {"outRepeat": "x", "count": 5000000}],
//    "apply:velaro": [{"out": "UPDATER_HANDOFF_READY_V1\r\n"}, {"readLine": "/tmp/answer"}]}
//
// Steps: "out" / "err" write text; "outRepeat" / "errRepeat" write a text "count" times;
// "readLine" stores what standard input gives up to a newline (at most 128 bytes) in a file;
// "onTerm" makes SIGTERM write a marker file and exit; "sleepMs"; "closeOut" / "closeIn" close
// standard output or input (a later write to the updater then fails); "exit" ends with a code.
// Every run appends its arguments as one JSON line to "$FAKE_UPDATER_SCRIPT.calls".

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace fake_updater {

// The steps for these arguments; empty when the script has none.
nlohmann::json stepsFor(const nlohmann::json& script, const std::vector<std::string>& args);
// Runs the steps; the exit code of the first "exit" step, else 0.
int runSteps(const nlohmann::json& steps);

}  // namespace fake_updater
