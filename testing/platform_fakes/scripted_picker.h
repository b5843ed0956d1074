#pragma once

// The app's file dialogs, answered from queues in order (an empty queue answers "cancelled"),
// keeping the extension lists they were asked with.

#include "core/platform/file_picker/file_picker.h"

#include <QList>

namespace tolvane::test {

class ScriptedPicker : public FilePicker {
public:
    QList<QStringList> files;
    QList<std::optional<QString>> folders;
    QList<QStringList> askedExtensions;
    int folderQuestions = 0;
    QList<QWidget*> folderParents;  // the window each folder dialog was asked over
    struct SaveQuestion {
        QString title;
        QString suggestedName;
        QStringList extensions;
        std::optional<QString> folder;
    };
    QList<std::optional<QString>> saves;
    QList<SaveQuestion> saveQuestions;

    QCoro::Task<QStringList> pickFiles(QStringList extensions, bool, QWidget*) override
    {
        askedExtensions.append(extensions);
        co_return files.isEmpty() ? QStringList() : files.takeFirst();
    }
    QCoro::Task<std::optional<QString>> pickFolder(QWidget* parent) override
    {
        ++folderQuestions;
        folderParents.append(parent);
        co_return folders.isEmpty() ? std::nullopt : folders.takeFirst();
    }
    QCoro::Task<std::optional<QString>> pickSavePath(QString title, QString suggestedName, QStringList extensions,
                                                     std::optional<QString> folder, QWidget*) override
    {
        saveQuestions.append({title, suggestedName, extensions, folder});
        co_return saves.isEmpty() ? std::nullopt : saves.takeFirst();
    }
};

}  // namespace tolvane::test
