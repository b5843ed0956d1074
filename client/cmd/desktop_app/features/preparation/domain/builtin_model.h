#pragma once

// The node agent's own models as the app sees them. The enums follow the wire values in order, so
// a wire value is the index of the domain value; unknown values read as `unspecified`.

#include <QString>

#include <cstdint>

namespace tolvane {

enum class BuiltinModelKind {
    unspecified,
    embedding,
    asr,
    tts,
    kws,
    voiceIdentity,
    denoise,
    classifierIndex,
    ocr,
    imageTextEmbedding,
};

enum class BuiltinModelFileState { unspecified, missing, ready, invalid };

enum class BuiltinModelRuntimeState { unspecified, notStarted, unloaded, loaded, closed };

BuiltinModelKind builtinModelKindFromWire(int value);
BuiltinModelFileState builtinModelFileStateFromWire(int value);
BuiltinModelRuntimeState builtinModelRuntimeStateFromWire(int value);

struct BuiltinModel {
    QString modelId;
    QString displayName;
    bool installed = false;
    BuiltinModelKind kind = BuiltinModelKind::unspecified;
    BuiltinModelFileState fileState = BuiltinModelFileState::unspecified;
    BuiltinModelRuntimeState runtimeState = BuiltinModelRuntimeState::unspecified;

    friend bool operator==(const BuiltinModel&, const BuiltinModel&) = default;
};

struct BuiltinModelProgress {
    QString modelId;
    bool completed = false;
    std::int64_t downloadedBytes = 0;
    std::int64_t totalBytes = 0;

    friend bool operator==(const BuiltinModelProgress&, const BuiltinModelProgress&) = default;
};

} // namespace tolvane
