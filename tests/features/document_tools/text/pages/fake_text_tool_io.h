#pragma once

// The text tools' platform seam for tests: the next answers of the dialogs and a clipboard in
// memory.

#include "features/document_tools/text/pages/common/text_tool_io.h"

#include <QStringList>

namespace tolvane::testing {

class FakeTextToolIo : public TextToolIo {
public:
    std::optional<QString> nextOpenFile;
    std::optional<QString> nextSavePath;
    std::optional<QString> clipboard;
    QStringList openTitles;
    QStringList savedSuggestions;

    QCoro::Task<std::optional<QString>> pickOpenFile(QString title, QStringList, QPointer<QWidget>) override
    {
        openTitles << title;
        // A copy: the member must stay for the next call.
        std::optional<QString> answer = nextOpenFile;
        co_return answer;
    }
    QCoro::Task<std::optional<QString>> pickSavePath(QString, QString suggestedName, QStringList,
                                                     QPointer<QWidget>) override
    {
        savedSuggestions << suggestedName;
        std::optional<QString> answer = nextSavePath;
        co_return answer;
    }
    void writeClipboard(const QString& text) override { clipboard = text; }
    std::optional<QString> readClipboard() override { return clipboard; }
};

}  // namespace tolvane::testing
