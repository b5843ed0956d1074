#pragma once

// Continuous sync of local folders into one knowledge base: the knowledge base's folder watches,
// each reconciled at once or stopped, and a new watch for a picked folder in one of the sync
// modes its storage supports. Every failure shows as the error line.
//
//   co_await showDirectorySyncDialog(window(), scope, knowledgeBaseId);

#include "features/knowledge/data/watch/kb_directory_watch_grpc_service.h"

#include "core/state/provider.h"
#include "core/widgets/layout/keyed_widgets.h"

#include <QCoro/QCoroTask>
#include <QWidget>

#include <memory>
#include <optional>
#include <vector>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;
class QVBoxLayout;

namespace tolvane {

class DirectoryWatchRow;
class ProviderContainer;
class ProgressLine;
class ResponsiveDialog;

extern const Provider<const KBDirectoryWatchGrpcService*> kbDirectoryWatchServiceProvider;
// The folder picker (a parent view to the chosen folder, empty when cancelled or when the parent
// went meanwhile); tests put their own.
using DirectoryPicker = std::function<QCoro::Task<QString>(QWidget*)>;
extern const Provider<DirectoryPicker> kbDirectoryPickerProvider;

class DirectorySyncPanel : public QWidget {
    Q_OBJECT
public:
    static constexpr int kWidth = 620;
    static constexpr int kMinHeight = 420;

    DirectorySyncPanel(ProviderContainer& scope, QString knowledgeBaseId, QPushButton* save, QWidget* parent = nullptr);
    ~DirectorySyncPanel() override;

    bool busy() const { return busy_; }
    const std::optional<kb::DirectoryStorageDetection>& detection() const { return detection_; }
    kb::DirectorySyncMode mode() const { return mode_; }
    const std::vector<kb::KnowledgeDirectoryWatch>& watches() const { return watches_; }
    QLineEdit* pathField() const { return path_; }
    QComboBox* modeBox() const { return modeBox_; }
    QLabel* errorLabel() const { return error_; }

    QCoro::Task<void> load();
    QCoro::Task<void> chooseDirectory();
    QCoro::Task<void> save();
    QCoro::Task<void> deleteWatch(kb::KnowledgeDirectoryWatch watch);
    QCoro::Task<void> reconcile(kb::KnowledgeDirectoryWatch watch);

private:
    void setError(std::optional<QString> error);
    void sync();
    void renderWatches();

    ProviderContainer& scope_;
    QString knowledgeBaseId_;
    const KBDirectoryWatchGrpcService* service_;
    std::optional<kb::DirectoryStorageDetection> detection_;
    kb::DirectorySyncMode mode_ = kb::DIRECTORY_SYNC_MODE_AUTOMATIC;
    bool deleteMissing_ = false;
    bool busy_ = false;
    std::optional<QString> errorText_;
    std::vector<kb::KnowledgeDirectoryWatch> watches_;
    QLineEdit* path_;
    QToolButton* choose_;
    QWidget* detectionBox_;
    QLabel* storage_;
    QToolButton* help_;
    QComboBox* modeBox_;
    QCheckBox* deleteMissingBox_;
    QLabel* error_;
    ProgressLine* progress_;
    QWidget* watchesBox_;
    QVBoxLayout* watchRows_;
    std::unique_ptr<KeyedWidgets<kb::KnowledgeDirectoryWatch, DirectoryWatchRow>> watchRowsKept_;   // by the watch's id
    QPushButton* save_;
};

QCoro::Task<void> showDirectorySyncDialog(QWidget* parent, ProviderContainer& scope, QString knowledgeBaseId);

} // namespace tolvane
