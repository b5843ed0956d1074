#pragma once

// The text tools' platform seam for tests: the next answers of the dialogs and a clipboard in
// memory. The save dialog can be held open until the test answers it.

#include "features/document_tools/text/pages/common/text_tool_io.h"

#include <QCoro/QCoroFuture>
#include <QFuture>
#include <QPromise>
#include <QStringList>

#include <memory>

namespace tolvane::testing {

class FakeTextToolIo : public TextToolIo {
public:
    std::optional<QString> nextOpenFile;
    std::optional<QString> nextSavePath;
    std::optional<QString> clipboard;
    QStringList openTitles;
    QStringList savedSuggestions;
    // While set, a save dialog stays open until answerSave().
    bool holdSave = false;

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
        if (holdSave) {
            heldSave_ = std::make_shared<QPromise<void>>();
            heldSave_->start();
            QFuture<void> answered = heldSave_->future();
            co_await answered;
        }
        std::optional<QString> answer = nextSavePath;
        co_return answer;
    }
    bool saveIsOpen() const { return heldSave_ && !heldSave_->future().isFinished(); }
    // The held dialog answers nextSavePath.
    void answerSave()
    {
        if (saveIsOpen()) {
            heldSave_->finish();
        }
    }
    void writeClipboard(const QString& text) override { clipboard = text; }
    std::optional<QString> readClipboard() override { return clipboard; }

private:
    std::shared_ptr<QPromise<void>> heldSave_;
};

}  // namespace tolvane::testing
