#pragma once

// The rule every model download stream of the speech facades shares: it ends with exactly one
// terminal stage, and a stream that ends before it has failed. Each facade's check classifies
// its events; this keeps the order.
//
//   ModelDownloadStream stream;
//   stream.record(check.accept(event));   // throws on an event after the terminal one
//   ...
//   stream.finish();                      // throws unless the completed stage was reached

#include <QString>

#include <optional>

namespace tolvane {

enum class DownloadStep { progress, completed, cancelled, failed };

class ModelDownloadStream {
public:
    ModelDownloadStream() = default;
    // A facade that names its own early end gives the text here.
    explicit ModelDownloadStream(QString endedEarlyText) : endedEarlyText_(std::move(endedEarlyText)) {}

    // Throws SpeechProtocolError for an event that follows the terminal one.
    void record(DownloadStep step);
    // At the stream's clean end: throws SpeechProtocolError unless the completed stage came.
    void finish() const;

    bool terminated() const { return terminal_.has_value(); }

private:
    std::optional<DownloadStep> terminal_;
    QString endedEarlyText_;
};

} // namespace tolvane
