#pragma once

// The checkpoints of a project's current thread: compact now, retry a failed, stale or cancelled
// checkpoint, preview a completed one and restore it. Everything runs under the routing scope of
// the moment the dialog opened; the moment the scope in force stops matching the loaded one the
// list is cleared, and every operation refuses. Request ids are kept per operation (and per
// checkpoint) until that operation succeeds, so a retried call repeats its id.
//
//   co_await ThreadCheckpointDialog::show(window, scope, project);   // ends when it closes

#include "core/services/capability_routing_scope.h"
#include "core/state/provider_container.h"
#include "core/widgets/dialogs/responsive_dialog.h"
#include "features/chat/domain/chat_project.h"

#include "brivanta/facade/llm/threads.pb.h"

#include <QCoro/QCoroTask>
#include <QPointer>

#include <map>
#include <optional>
#include <string>
#include <vector>

class QLabel;
class QPushButton;
class QStackedWidget;
class QToolButton;
class QVBoxLayout;

namespace tolvane {

class ThreadGateway;

class ThreadCheckpointDialog : public ResponsiveDialog {
    Q_OBJECT
public:
    static constexpr double kHeightFactor = 0.72;
    static constexpr int kCardSpacing = 8;
    static constexpr int kSectionSpacing = 12;
    // The busy id while a compaction runs.
    static inline const QString kManualBusyId = QStringLiteral("manual");

    ThreadCheckpointDialog(QWidget* parent, ProviderContainer& scope, ChatProject project);
    ~ThreadCheckpointDialog() override;

    static QCoro::Task<void> show(QWidget* parent, ProviderContainer& scope, ChatProject project);

    bool isLoading() const { return loading_; }
    const QString& busyCheckpointId() const { return busyCheckpointId_; }
    // Whether the loaded list is shown: the scope in force is the one it was loaded under.
    bool showsLoadedData() const;

    void refresh();

private:
    struct Parts {
        ResponsiveDialogSettings frame;
        QPushButton* compact;
        QToolButton* refresh;
        QStackedWidget* body;
        QWidget* list;
        QVBoxLayout* listColumn;
        QPushButton* close;
    };
    static Parts buildParts(QWidget* parent);
    ThreadCheckpointDialog(QWidget* parent, ProviderContainer& scope, ChatProject project, Parts parts);

    using Self = QPointer<ThreadCheckpointDialog>;
    static QCoro::Task<void> load(Self self);
    static QCoro::Task<void> runPreview(Self self, brivanta::facade::llm::ThreadCheckpoint checkpoint);
    static QCoro::Task<void> runRestore(Self self, QPointer<ResponsiveDialog> previewDialog,
        brivanta::facade::llm::ThreadCheckpointRestorePreview preview);
    static QCoro::Task<void> runRetry(Self self, brivanta::facade::llm::ThreadCheckpoint checkpoint);
    static QCoro::Task<void> runCompact(Self self);

    void preview(const brivanta::facade::llm::ThreadCheckpoint& checkpoint);
    void retry(const brivanta::facade::llm::ThreadCheckpoint& checkpoint);
    void compact();

    std::optional<CapabilityRoutingScope> scopeInForce() const;
    bool isCurrent(const std::optional<CapabilityRoutingScope>& scope) const;
    void onScopeChanged();
    void clearView();
    void render();

    ProviderContainer& container_;
    ChatProject project_;
    Parts parts_;
    ThreadGateway* threads_;
    Subscription scopeWatch_;

    const std::optional<CapabilityRoutingScope> scope_;
    std::optional<CapabilityRoutingScope> loadedScope_;
    std::optional<brivanta::facade::llm::Thread> thread_;
    std::vector<brivanta::facade::llm::ThreadCheckpoint> checkpoints_;
    bool loading_ = true;
    QString busyCheckpointId_;
    std::optional<std::string> compactRequestId_;
    std::map<std::string, std::string> retryRequestIds_;
    std::map<std::string, std::string> restoreRequestIds_;
};

} // namespace tolvane
