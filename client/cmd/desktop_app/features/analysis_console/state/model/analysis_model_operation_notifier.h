#pragma once

// Every change the model tab makes to the analysis worker's models: spaCy and fastText downloads
// with live progress, import, delete and activation. Per model it keeps a download progress
// record and an "installed" override that the list tiles watch; after a change it reloads the
// list concerned. Process-wide: downloads go on after the tab is left.
//
//   auto& models = container.read(analysisModelOperationProvider);
//   launchGuarded(models.downloadModel(QStringLiteral("zh_core_web_lg")));

#include "features/analysis_console/data/model_download_progress.h"
#include "features/analysis_console/data/analysis_model_service_client.h"

#include "core/async/timer.h"
#include "core/state/notifier.h"
#include "core/state/provider.h"
#include "core/state/ref.h"

#include <QCoro/QCoroTask>
#include <QString>

#include <chrono>
#include <functional>
#include <optional>

namespace tolvane {

struct AnalysisModelOperationState {
    bool isLoading = false;
    std::optional<QString> message;
    std::optional<QString> error;

    bool operator==(const AnalysisModelOperationState&) const = default;
};

using DownloadProgressHolder = StateHolder<std::optional<ModelDownloadProgress>>;
using InstalledOverrideHolder = StateHolder<std::optional<bool>>;

extern const NotifierProviderFamily<DownloadProgressHolder, QString> analysisModelDownloadProgressProvider;
extern const NotifierProviderFamily<InstalledOverrideHolder, QString> analysisModelInstalledOverrideProvider;
extern const NotifierProviderFamily<DownloadProgressHolder, QString> fastTextModelDownloadProgressProvider;
extern const NotifierProviderFamily<InstalledOverrideHolder, QString> fastTextModelInstalledOverrideProvider;


class AnalysisModelOperationNotifier : public Notifier<AnalysisModelOperationState> {
public:
    static constexpr std::chrono::seconds kSpacyDownloadDeadline{3600};
    static constexpr std::chrono::seconds kFastTextDownloadDeadline{1800};
    static constexpr std::chrono::seconds kImportDeadline{300};
    static constexpr std::chrono::seconds kUnaryDeadline{30};
    static constexpr qint64 kClearDelayMs = 2000;

    explicit AnalysisModelOperationNotifier(Ref ref) : ref_(ref) {}

    QCoro::Task<void> downloadModel(QString modelId, std::optional<QString> customUrl = std::nullopt);
    QCoro::Task<void> downloadFastTextModel(QString modelId);
    QCoro::Task<void> importModel(QString filePath, QString language, QString modelId,
        brivanta::client::plugins::analysis::ModelType modelType, bool setActive);
    QCoro::Task<void> deleteModel(QString modelId);
    QCoro::Task<void> deleteFastTextModel(QString modelId);
    QCoro::Task<void> setActiveModel(QString modelId, QString language);
    QCoro::Task<void> setActiveFastTextModel(QString modelId);

private:
    struct DownloadKind;
    template <class Request, class Progress>
    QCoro::Task<void> download(const DownloadKind& kind, QString modelId, Request request);
    // One unary change: busy while `call` runs; then `onSuccess`, given the reply's message,
    // applies its effects and returns the success text; a failure shows `failureText`, or the
    // public message without one.
    struct Operation {
        std::function<QCoro::Task<QString>(const AnalysisModelServiceClient&)> call;
        std::function<QString(const QString& replyMessage)> onSuccess;
        std::optional<QString> failureText;
    };
    QCoro::Task<void> operate(Operation operation);
    void succeed(const QString& text);
    void fail(const QString& text);
    void bump(const NotifierProvider<StateHolder<int>>& revision);

    Ref ref_;
    Timer clearTimer_;
};

extern const NotifierProvider<AnalysisModelOperationNotifier> analysisModelOperationProvider;

} // namespace tolvane
