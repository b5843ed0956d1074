#pragma once

// Turns pasted text, or a text file's, into the chapter's lines: replacing them, appended to
// them, or kept as a raw draft only. The dialog stays open with its text when the import fails.

#include "core/widgets/dialogs/responsive_dialog.h"

#include <functional>

class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QVBoxLayout;

namespace tolvane {
class ProviderContainer;
}

namespace tolvane::voice_production {

// The trimmed default role, or Narration when blank; sent in every mode.
QString importDefaultRole(const QString& typed);
// The hint under the mode selector; empty for an unknown mode.
QString importModeHint(const QString& mode);

class ImportChapterTextDialog : public ResponsiveDialog {
    Q_OBJECT
public:
    static ImportChapterTextDialog* open(QWidget* parent, ProviderContainer& scope, QString projectId, QString chapterId,
        std::function<void()> onImported);

    QPlainTextEdit* content() const { return content_; }
    QPushButton* importButton() const { return import_; }
    void setMode(const QString& mode);
    void doImport();

private:
    struct Parts;
    ImportChapterTextDialog(QWidget* parent, ProviderContainer& scope, QString projectId, QString chapterId,
        std::function<void()> onImported, Parts parts);
    static Parts buildParts();

    void pickFile();
    void showFile();
    void refreshImport();

    ProviderContainer& scope_;
    QString projectId_;
    QString chapterId_;
    std::function<void()> onImported_;
    QString mode_ = QStringLiteral("replace");
    QString fileName_;
    bool importing_ = false;
    QList<QPushButton*> modes_;
    QWidget* hint_ = nullptr;
    QVBoxLayout* fileChip_ = nullptr;
    QPlainTextEdit* content_ = nullptr;
    QWidget* roleBox_ = nullptr;
    QLineEdit* role_ = nullptr;
    QPushButton* import_ = nullptr;
};

} // namespace tolvane::voice_production
