#pragma once

// What the text tools ask of the platform: a file to open, a path to save to and the clipboard.
// Tests put their own in place through textToolIoProvider.
//
//   const auto path = co_await io->pickOpenFile(title, {"txt", "md"}, this);
//   if (path) { ... }

#include "core/state/provider.h"

#include <QCoro/QCoroTask>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <memory>
#include <optional>

namespace tolvane {

class TextToolIo {
public:
    virtual ~TextToolIo() = default;
    // Extensions in lower case without the dot; empty: any file. None when cancelled.
    virtual QCoro::Task<std::optional<QString>> pickOpenFile(QString title, QStringList extensions,
                                                             QPointer<QWidget> parent) = 0;
    virtual QCoro::Task<std::optional<QString>> pickSavePath(QString title, QString suggestedName,
                                                             QStringList extensions, QPointer<QWidget> parent) = 0;
    virtual void writeClipboard(const QString& text) = 0;
    // None when the clipboard holds no text.
    virtual std::optional<QString> readClipboard() = 0;
};

class QtTextToolIo : public TextToolIo {
public:
    QCoro::Task<std::optional<QString>> pickOpenFile(QString title, QStringList extensions,
                                                     QPointer<QWidget> parent) override;
    QCoro::Task<std::optional<QString>> pickSavePath(QString title, QString suggestedName, QStringList extensions,
                                                     QPointer<QWidget> parent) override;
    void writeClipboard(const QString& text) override;
    std::optional<QString> readClipboard() override;
};

extern const Provider<std::shared_ptr<TextToolIo>> textToolIoProvider;

}  // namespace tolvane
