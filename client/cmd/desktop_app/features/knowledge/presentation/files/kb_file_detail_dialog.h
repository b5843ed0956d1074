#pragma once

// Everything known about one file of a knowledge base: basic facts, the overall status, the OCR
// and embedding runs, the error text and the labels. It shows the list's record at once and then
// the node agent's detail, set in place on the parts built once, as each read again is; the chunk
// viewer opens from it. Reads are bound to the profile the
// dialog opened with: a reply for another profile is dropped, and a profile change shows the
// profile-changed notice.
//
//   co_await showKBFileDetailDialog(window(), scope, file, knowledgeBaseId);

#include "features/knowledge/presentation/common/kb_read_failure.h"
#include "features/knowledge/presentation/files/kb_profile_bound_dialog.h"

#include "features/knowledge/domain/file_processing_detail_result.h"
#include "features/knowledge/domain/kb_file.h"

#include "core/state/subscription.h"

#include <QCoro/QCoroTask>

#include <QSet>

#include <optional>

class QLabel;

namespace tolvane {
class ElidedLabel;
}
class QPushButton;
class QScrollArea;
class QVBoxLayout;

namespace tolvane {

class FileDetailFailureNotice;
class KBFileDetailSections;
class ProviderContainer;

class KBFileDetailDialog : public KBProfileBoundDialog {
    Q_OBJECT
public:
    KBFileDetailDialog(QWidget* parent, ProviderContainer& scope, KBFile file, QString knowledgeBaseId);

    const std::optional<FileProcessingDetailResult>& detail() const { return detail_; }
    bool loading() const { return loading_; }
    std::optional<KBReadFailure> failure() const { return failure_; }
    // The failure the dialog shows: a changed profile wins over the stored one.
    std::optional<KBReadFailure> effectiveFailure() const;
    const KBFile& shownFile() const { return detail_ ? detail_->file : file_; }
    QPushButton* chunksButton() const { return chunks_; }
    QPushButton* refreshButton() const { return refresh_; }

    QCoro::Task<void> fetchDetail();
    void retryDetail();
    void openChunkViewer(std::optional<int> chunkIndex = std::nullopt);
    QCoro::Task<void> submitKGFeedback(KGQualityFeedbackTargetKind kind, QString targetId, double score, QString reason);
    bool isFeedbackSubmitting(KGQualityFeedbackTargetKind kind, const QString& targetId) const;

private:
    KBFileDetailDialog(QWidget* parent, ProviderContainer& scope, KBFile file, QString knowledgeBaseId, QWidget* title,
        QWidget* body, QPushButton* chunks, QPushButton* refresh, QPushButton* close);

    void startFirstRead() override;
    void buildBody();
    void render();
    void showFeedbackState();

    KBFile file_;
    QString knowledgeBaseId_;
    std::optional<FileProcessingDetailResult> detail_;
    bool loading_ = true;
    std::optional<KBReadFailure> failure_;
    QLabel* icon_;
    ElidedLabel* title_;
    QWidget* spinner_;
    QVBoxLayout* bodyColumn_;
    // The failure view, or the detail's scrolling column, both built once.
    FileDetailFailureNotice* failureView_ = nullptr;
    QScrollArea* detailView_ = nullptr;
    KBFileDetailSections* sections_ = nullptr;
    QPushButton* chunks_;
    QPushButton* refresh_;
    Subscription watchingProfile_;
    // Feedback keys ("entity:e42") of the evidence items whose verdict is on its way.
    QSet<QString> submittingKeys_;
};

QCoro::Task<void> showKBFileDetailDialog(QWidget* parent, ProviderContainer& scope, KBFile file, QString knowledgeBaseId);

} // namespace tolvane
