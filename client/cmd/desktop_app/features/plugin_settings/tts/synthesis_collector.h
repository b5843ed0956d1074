#pragma once

// The audio of one synthesis stream, gathered per batch item in arrival order, and its files:
// one WAV per item, "tts_debug_<ms>_<item>.wav", in ascending item order. Files go through the
// safe output file service: a taken name gets "_1" … instead of being replaced, and a file whose
// write fails is removed.

#include "brivanta/client/plugins/tts/tts.pb.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <map>
#include <optional>

namespace tolvane {

class SynthesisCollector {
public:
    // The error's safe public message when the message carries any error record (reading stops
    // there), else none.
    std::optional<QString> add(const brivanta::client::plugins::tts::SynthesizeResponse& response);

    bool empty() const { return audio_.empty(); }
    int totalItems() const { return totalItems_; }
    const std::map<int, QByteArray>& audio() const { return audio_; }

private:
    std::map<int, QByteArray> audio_;
    int totalItems_ = 1;
};

struct SynthesisFiles {
    QStringList paths;  // in ascending item order
    qint64 totalBytes = 0;
};

// Blocking: run on a worker. Creates `folder` with its parents; throws on the first failure
// (files already written stay).
SynthesisFiles writeSynthesisFiles(const QString& folder, qint64 timestampMs, const std::map<int, QByteArray>& audio);

} // namespace tolvane
