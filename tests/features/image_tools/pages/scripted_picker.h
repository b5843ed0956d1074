#pragma once

// The image tools' dialogs, answered from queues in order (an empty queue answers "cancelled"),
// keeping the extension lists they were asked with.

#include "features/image_tools/presentation/widgets/image_tool_pickers.h"

#include <QList>

namespace tolvane::test {

class ScriptedPicker : public ImageToolPicker {
public:
    QList<QStringList> files;
    QList<std::optional<QString>> folders;
    QList<QStringList> askedExtensions;
    int folderQuestions = 0;

    QCoro::Task<QStringList> pickFiles(QStringList extensions, bool, QWidget*) override
    {
        askedExtensions.append(extensions);
        co_return files.isEmpty() ? QStringList() : files.takeFirst();
    }
    QCoro::Task<std::optional<QString>> pickFolder(QWidget*) override
    {
        ++folderQuestions;
        co_return folders.isEmpty() ? std::nullopt : folders.takeFirst();
    }
};

}  // namespace tolvane::test
