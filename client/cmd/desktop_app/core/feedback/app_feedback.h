#pragma once

#include <QString>

#include <functional>
#include <optional>

namespace tolvane {

// The order of each enumeration is part of the contract; do not reorder.
enum class AppFeedbackSeverity { success, info, warning, error };

// What an error did to the user's data.
enum class AppFeedbackDataState { unchanged, existingResultsPreserved, completionUnknown };

// What happens next without the user.
enum class AppFeedbackRetryState { notAutomatic, automatic, userRetryAvailable };

struct AppFeedbackErrorGuidance {
    AppFeedbackDataState dataState = AppFeedbackDataState::completionUnknown;
    AppFeedbackRetryState retryState = AppFeedbackRetryState::notAutomatic;
    bool operator==(const AppFeedbackErrorGuidance&) const = default;
};

// One published message. Two events are the same event exactly when their ids are equal.
struct AppFeedbackEvent {
    int id = 0;
    AppFeedbackSeverity severity = AppFeedbackSeverity::info;
    std::optional<QString> title;
    QString message;
    std::optional<QString> diagnosticId;
    std::optional<QString> actionLabel;
    std::function<void()> onAction;
    std::optional<AppFeedbackErrorGuidance> errorGuidance;

    bool operator==(const AppFeedbackEvent& other) const { return id == other.id; }
};

}  // namespace tolvane
