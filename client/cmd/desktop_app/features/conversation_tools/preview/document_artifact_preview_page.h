#pragma once

// A full page showing the text of a document a run produced, with buttons to copy its path, open
// its folder and open it with the system's application. The file is read once, on a worker;
// a file that cannot be read, is not UTF-8 text or is larger than a preview takes shows the
// failure, and the buttons still work.
//
//   if (DocumentArtifactPreviewPage::canPreview(artifact))
//       navigator.push(new DocumentArtifactPreviewPage(artifact));

#include "features/chat/domain/artifact_info.h"

#include <QCoro/QCoroTask>
#include <QPointer>
#include <QWidget>

class QLabel;
class QStackedLayout;
class QToolButton;

namespace tolvane {

class FileUtilsService;

class DocumentArtifactPreviewPage : public QWidget {
    Q_OBJECT
public:
    static constexpr int kFailureLines = 6;
    static constexpr int kFailureInset = 24;
    // The preview lays out the whole text at once in a rich-text view, on the UI thread, and again
    // at each new width: a megabyte of plain lines already takes seconds, so a larger file is
    // refused unread and opens with the system's application instead.
    static constexpr qint64 kMaxFileBytes = qint64(1) << 20;

    explicit DocumentArtifactPreviewPage(ArtifactInfo artifact, QWidget* parent = nullptr);
    DocumentArtifactPreviewPage(ArtifactInfo artifact, FileUtilsService& files, QWidget* parent = nullptr);

    static bool canPreview(const ArtifactInfo& artifact);

    enum class Phase { reading, failed, shown };
    Phase phase() const { return phase_; }

signals:
    // The back button: whoever pushed the page takes it away.
    void closeRequested();
    void contentReady();

private:
    static QCoro::Task<void> read(QPointer<DocumentArtifactPreviewPage> self, QString path);
    QWidget* buildAppBar();
    void showText(const QString& text);
    void showFailure(const QString& text);

    ArtifactInfo artifact_;
    FileUtilsService& files_;
    QStackedLayout* body_ = nullptr;
    Phase phase_ = Phase::reading;
};

} // namespace tolvane
