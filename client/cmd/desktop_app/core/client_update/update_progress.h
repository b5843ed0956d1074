#pragma once

// The stage of an installation as the user sees it, and one progress value. The first six stages
// are the updater's own (read from its "UPDATER_PROGRESS_V1 {json}" lines); the last three are the
// client's steps around a node-agent installation and are never accepted from the updater.
//
//   std::optional<UpdateProgress> p = UpdateProgress::parse(line);   // FormatError when malformed

#include <QString>

#include <functional>
#include <optional>

namespace tolvane {

enum class UpdateStage {
    checking,
    downloading,
    verifying,
    preparing,
    validating,
    installing,
    stopping,
    restoring,
    restarting,
};

// "downloading", "restarting", …: also the last part of the stage's translation key.
QString stageName(UpdateStage stage);

struct UpdateProgress {
    UpdateStage stage = UpdateStage::checking;
    qint64 received = 0;  // bytes; both 0 for every stage but downloading
    qint64 total = 0;

    bool operator==(const UpdateProgress&) const = default;

    // Nothing for a line that is not a progress line; FormatError (or the JSON decoder's error)
    // for a progress line that breaks the format.
    static std::optional<UpdateProgress> parse(const QString& line);
};

using UpdateProgressCallback = std::function<void(const UpdateProgress&)>;

}  // namespace tolvane
