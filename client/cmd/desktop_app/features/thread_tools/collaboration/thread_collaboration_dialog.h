#pragma once

// Sends an agent message from the project's current thread to another of its threads, and
// optionally wakes the target with a new run; above the form, the current thread's collaboration
// activity. The request id is kept across failed sends and forgotten as soon as any input
// changes, so pressing send again with the same input repeats it.
//
//   co_await ThreadCollaborationDialog::show(window, scope, project);   // ends when it closes

#include "core/state/provider_container.h"
#include "core/widgets/dialogs/responsive_dialog.h"
#include "features/chat/domain/chat_project.h"

#include "brivanta/facade/llm/threads.pb.h"

#include <QCoro/QCoroTask>
#include <QPointer>

#include <optional>
#include <string>
#include <vector>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QToolButton;

namespace tolvane {

class CircularProgress;
class ThreadCollaborationActivity;

class ThreadCollaborationDialog : public ResponsiveDialog {
    Q_OBJECT
public:
    static constexpr int kMaxMessageLength = 16384;
    static constexpr int kMessageMinLines = 3;
    static constexpr int kMessageMaxLines = 8;
    static constexpr double kHeightFactor = 0.7;
    static constexpr int kSpacing = 12;
    static constexpr double kSpinnerSize = 16;

    ThreadCollaborationDialog(QWidget* parent, ProviderContainer& scope, ChatProject project);

    static QCoro::Task<void> show(QWidget* parent, ProviderContainer& scope, ChatProject project);

    ThreadCollaborationActivity* activity() const { return activity_; }
    bool isSending() const { return sending_; }

private:
    struct Frame {
        ResponsiveDialogSettings settings;
        QWidget* host = nullptr;
        QPushButton* cancel = nullptr;
        QPushButton* send = nullptr;
    };
    static Frame buildFrame();
    ThreadCollaborationDialog(QWidget* parent, ProviderContainer& scope, ChatProject project, Frame frame);

    using Self = QPointer<ThreadCollaborationDialog>;
    static QCoro::Task<void> loadThreads(Self self);
    static QCoro::Task<void> send(Self self);

    QWidget* buildContent();
    void forgetRequestId() { requestId_.reset(); }
    bool validate();
    void render();

    ProviderContainer& scope_;
    const ChatProject project_;
    const QString currentThreadId_;   // trimmed

    std::optional<std::vector<brivanta::facade::llm::Thread>> threads_;   // none while loading
    bool threadsFailed_ = false;
    std::optional<std::string> requestId_;
    bool sending_ = false;

    ThreadCollaborationActivity* activity_ = nullptr;
    QProgressBar* targetProgress_ = nullptr;
    QComboBox* target_ = nullptr;
    QLabel* targetError_ = nullptr;
    QComboBox* kind_ = nullptr;
    QPlainTextEdit* message_ = nullptr;
    QLabel* messageError_ = nullptr;
    QCheckBox* triggerTurn_ = nullptr;
    QLineEdit* correlation_ = nullptr;
    QLineEdit* replyTo_ = nullptr;
    QPushButton* cancel_ = nullptr;
    QPushButton* send_ = nullptr;
    CircularProgress* sendSpinner_ = nullptr;
};

} // namespace tolvane
