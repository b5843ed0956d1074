#pragma once

// Importing documents into one knowledge base: picked or dropped files are collected in a
// selectable list and imported with the import button; a picked folder, or a drop holding a
// folder, is imported at once. Every import asks for data-processing consent under a new
// operation id, then closes the dialog and submits in the background; the outcome arrives as a
// feedback message. The dialog also shows the node agent's import limits.
//
//   co_await showKBImportDialog(window(), scope, base.id, base.name);   // resumes once it closed

#include "features/knowledge/data/upload/pending_file.h"
#include "features/knowledge/data/upload/upload_result.h"

#include "core/state/subscription.h"
#include "core/widgets/dialogs/responsive_dialog.h"

#include <QCoro/QCoroTask>
#include <QStringList>

#include <vector>

class QLabel;
class QPushButton;
class QVBoxLayout;

namespace tolvane {

class ImportDropZone;
class ImportFileList;
class ProviderContainer;

class KBImportDialog : public ResponsiveDialog {
    Q_OBJECT
public:
    static constexpr int kBodyHeight = 480;

    KBImportDialog(QWidget* parent, ProviderContainer& scope, QString knowledgeBaseId, QString knowledgeBaseName);

    const std::vector<PendingFile>& files() const { return files_; }
    bool scanning() const { return scanning_; }
    int selectedCount() const;
    ImportDropZone* dropZone() const { return dropZone_; }
    ImportFileList* fileList() const { return fileList_; }
    QPushButton* importButton() const { return import_; }

    QCoro::Task<void> handleDroppedPaths(QStringList paths);
    QCoro::Task<void> scanPathsToList(QStringList paths);
    QCoro::Task<void> startUploadSelected();
    QCoro::Task<void> startFolderImport(QStringList paths);

private:
    KBImportDialog(QWidget* parent, ProviderContainer& scope, QString knowledgeBaseId, QWidget* body, QPushButton* cancel,
        QPushButton* import, const QString& knowledgeBaseName);

    QCoro::Task<void> pickFiles();
    QCoro::Task<void> pickFolder();
    // The capacity line, its loading bar and its failure line, built once; each read shows one.
    QWidget* buildLimits();
    void syncLimits();
    void syncList();

    ProviderContainer& scope_;
    QString knowledgeBaseId_;
    std::vector<PendingFile> files_;
    bool scanning_ = false;
    QVBoxLayout* column_;
    QWidget* limitsCard_ = nullptr;
    QLabel* limitsText_ = nullptr;
    QWidget* limitsUnavailable_ = nullptr;
    QWidget* limitsLoading_ = nullptr;
    ImportDropZone* dropZone_;
    QWidget* gap_;
    ImportFileList* fileList_;
    QPushButton* import_;
    Subscription watchingLimits_;
};

// What follows a submission once the dialog has closed: follow the batch, reload the files and
// the progress, mark the first import, and say how it went.
void applyImportSubmission(ProviderContainer& scope, const QString& knowledgeBaseId, const UploadResult& result);

QCoro::Task<void> showKBImportDialog(QWidget* parent, ProviderContainer& scope, QString knowledgeBaseId,
    QString knowledgeBaseName);

} // namespace tolvane
