#pragma once

// Loads the voice media module that lies next to the executable and returns its factory table;
// once per process (later calls return the same table). Blocks while the loader maps GStreamer's
// libraries, so it runs on a worker. A module that is missing, has no entry or another table
// version throws an AudioEndpointException (deviceUnavailable) with a fixed text; the loader's
// own message goes to the log.

#include "features/voice/media/loading/voice_media_factory.h"

namespace tolvane {

const VoiceMediaFactory& loadVoiceMediaFactory();

} // namespace tolvane
