#pragma once

// The card a chat message shows for the file changes its run staged: a summary, the first five
// changed paths, collapsible previews of the raw diff and the sandbox's git log, and the review
// button. The review dialog's answer resolves the pending file-changes approval of the changeset's
// own run (never another run's) through the approval service; the outcome is a snack bar.
//
//   auto* section = new FileChangesSection(*message.fileChangeset, projectId,
//       LLMGrpcService::instance().approvals(), parent);

#include "features/chat/domain/stream_payloads.h"

#include <QCoro/QCoroTask>
#include <QPointer>
#include <QVariantAnimation>
#include <QWidget>

class QPushButton;

namespace tolvane {

class LLMApprovalService;
class SeenAnimationGate;

class FileChangesSection : public QWidget {
    Q_OBJECT
public:
    static constexpr int kListedEntries = 5;
    static constexpr int kPadding = 12;
    static constexpr double kRadius = 8;
    static constexpr int kSummaryMaxWidth = 180;
    static constexpr int kDiffPreviewMaxHeight = 220;
    static constexpr int kLogPreviewMaxHeight = 120;

    FileChangesSection(FileChangeset changeset, QString projectId, LLMApprovalService& approvals,
        QWidget* parent = nullptr);

    bool isProcessing() const { return processing_; }
    QPushButton* reviewButton() const { return review_; }

    // What the review button does: the dialog, then the resolution of the answer.
    void review();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    static QCoro::Task<void> runReview(QPointer<FileChangesSection> self);
    void setProcessing(bool processing);
    void paintReviewIcon();

    FileChangeset changeset_;
    QString projectId_;
    LLMApprovalService& approvals_;
    QPushButton* review_ = nullptr;
    QVariantAnimation spin_;
    SeenAnimationGate* spinGate_ = nullptr;
    bool processing_ = false;
    // From the button press to the end of the resolution: a second press meanwhile is dropped.
    bool reviewing_ = false;
};

} // namespace tolvane
