#pragma once

// Edits the AI workspace folder: a path field (empty: the node agent's default workspace), a
// folder picker, a button that opens the folder loaded when the dialog opened, and save. A failed
// save keeps the dialog open with the text as typed.
//
//   co_await showLLMWorkspaceDialog(button, scope);    // invalidates the root after a save

#include "core/widgets/dialogs/responsive_dialog.h"

#include <QCoro/QCoroTask>

#include <functional>
#include <optional>

class QPlainTextEdit;
class QPushButton;

namespace tolvane {

class LanguageSettingsGateway;
class ProviderContainer;

class LLMWorkspaceDialog : public ResponsiveDialog {
    Q_OBJECT
public:
    // The platform's folder picker: a title and a start folder; none when cancelled.
    using FolderPicker = std::function<QCoro::Task<std::optional<QString>>(QString title, QString start, QWidget* parent)>;

    LLMWorkspaceDialog(QWidget* parent, const QString& loadedRoot, LanguageSettingsGateway& settings,
        FolderPicker pickFolder = {});

    QPlainTextEdit* pathField() const { return path_; }
    QPushButton* chooseButton() const { return choose_; }
    QPushButton* openCurrentButton() const { return openCurrent_; }
    QPushButton* saveButton() const { return save_; }

    QCoro::Task<void> chooseFolder();
    QCoro::Task<void> save();

signals:
    // The node agent did not store the path; the dialog stays open with the text as typed.
    void saveFailed();

private:
    struct Parts;
    LLMWorkspaceDialog(QWidget* parent, Parts parts, const QString& loadedRoot, LanguageSettingsGateway& settings,
        FolderPicker pickFolder);
    static Parts buildParts(QWidget* parent, const QString& loadedRoot);

    QString loadedRoot_;
    LanguageSettingsGateway& settings_;
    FolderPicker pickFolder_;
    QPlainTextEdit* path_;
    QPushButton* choose_;
    QPushButton* openCurrent_;
    QPushButton* cancel_;
    QPushButton* save_;
};

// Waits for the stored root, shows the dialog and, after a save, invalidates the root and says so.
QCoro::Task<void> showLLMWorkspaceDialog(QWidget* context, ProviderContainer& scope,
    LLMWorkspaceDialog::FolderPicker pickFolder = {});

} // namespace tolvane
