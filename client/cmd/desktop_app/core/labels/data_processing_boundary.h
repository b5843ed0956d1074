#pragma once

namespace tolvane {

// Where a model or provider processes data.
enum class DataProcessingBoundary { unspecified, localDevice, lan, dhtP2p, cloud };

}  // namespace tolvane
