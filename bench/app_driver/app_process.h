#pragma once

// The app as its host starts it (the guarded application, the host window shown before App's
// module is loaded, then App run in that window), with a driver that runs on App's event loop
// once App has started. The process ends with the driver's exit code.
//
//   return bench::runAppWith(argc, argv, [] { /* drive the screens */ return 0; });

#include <functional>

namespace bench {

int runAppWith(int argc, char** argv, std::function<int()> drive);

}  // namespace bench
