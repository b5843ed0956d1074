#pragma once

// The one way screens report outcomes. Read the notifier once and publish the final, translated
// text; the feedback listener near the root shows it as a snack bar.
//
//   auto& feedback = container.read(appFeedbackProvider);
//   feedback.success(tr("kb.created", QStringLiteral("已创建")));
//   feedback.error(publicErrorMessage(error), {.dataState = AppFeedbackDataState::unchanged});
//
// Every error shows exactly one diagnostic id ("BV-" and four digits): the one in its text, else
// the normalised `diagnosticId` (BV-2000 when absent or malformed). Errors without their own
// guidance text get the guidance lines of `dataState` and `retryState`. An error that names a
// fault the user mends on this computer (a file not found or not readable, a folder not writable,
// no microphone or speaker) shows that alone: the advice to refresh and retry or ask support, and
// the id to quote, are for failures of the system.

#include "core/feedback/app_feedback.h"
#include "core/state/notifier.h"

#include <optional>

namespace tolvane {

struct AppFeedbackErrorOptions {
    std::optional<QString> title;
    std::optional<QString> actionLabel;
    std::function<void()> onAction;
    std::optional<QString> diagnosticId;
    AppFeedbackDataState dataState = AppFeedbackDataState::completionUnknown;
    AppFeedbackRetryState retryState = AppFeedbackRetryState::notAutomatic;
};

struct AppFeedbackSuccessOptions {
    std::optional<QString> title;
    std::optional<QString> actionLabel;
    std::function<void()> onAction;
};

struct AppFeedbackActionOptions {
    std::optional<QString> actionLabel;
    std::function<void()> onAction;
};

class AppFeedbackNotifier : public Notifier<std::optional<AppFeedbackEvent>> {
    Q_OBJECT
public:
    AppFeedbackNotifier() = default;

    void error(const QString& message, const AppFeedbackErrorOptions& options = {});
    void success(const QString& message, const AppFeedbackSuccessOptions& options = {});
    void warning(const QString& message, const AppFeedbackActionOptions& options = {});
    void info(const QString& message, const AppFeedbackActionOptions& options = {});
    // The message in the weight a caller chose at run time (a refusal told as a caution or as an
    // error), with no options.
    void tell(AppFeedbackSeverity severity, const QString& message);

    // Whether the text already holds a diagnostic id, or both a data and a retry guidance marker.
    static bool carriesDiagnosticId(const QString& message);
    static bool carriesGuidance(const QString& message);
    // Whether the text (one of tr(), or holding one at any depth) names a fault the user can see
    // to: a file that is gone, a folder, not readable or too large, a place that cannot be
    // written, or an audio device that is not there.
    static bool namesFaultTheUserMends(const QString& message);
    // Trimmed and upper-cased when that is exactly one id; otherwise "BV-2000".
    static QString normalizeDiagnosticId(const std::optional<QString>& diagnosticId);

private:
    void publish(AppFeedbackEvent event);

    int counter_ = 0;
};

}  // namespace tolvane
