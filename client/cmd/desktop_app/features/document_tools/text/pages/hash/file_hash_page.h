#pragma once

// File hashes: a chosen file's MD5, SHA-1, SHA-256, SHA-512 and CRC-32 with copy buttons, and the
// check of a pasted value against all five.
//
//   auto* page = new FileHashPage(feedback, io, [this] { pop(); });

#include "features/document_tools/text/services/file_hash_service.h"

#include "core/tool_run/tool_run.h"
#include "core/widgets/binding/bound_part.h"

#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class QLabel;
class QPlainTextEdit;
class QVBoxLayout;

namespace tolvane {

class AppFeedbackNotifier;
class TextToolIo;

class FileHashPage : public QWidget {
    Q_OBJECT
public:
    FileHashPage(AppFeedbackNotifier& feedback, std::shared_ptr<TextToolIo> io, std::function<void()> onBack,
                 QWidget* parent = nullptr);

    const std::optional<HashResult>& result() const { return result_; }
    bool isCalculating() const { return hashing_->status().isBusy(); }
    std::optional<bool> verifyMatched() const { return verifyMatched_; }
    std::optional<QString> verifyMessage() const { return verifyMessage_; }
    void selectFile();
    // Hashes the chosen file again, in place of a hashing still going.
    void calculate();
    void clear();

signals:
    // Told after each change of the file, its hashing or its result.
    void updated();

private:
    void verify();
    // The verdict box in the colours of its verdict, from the theme in force.
    void showVerdictLook();
    // The sections, once: the selector in both its states, the values and the verification.
    void buildSections();
    // Checks the typed hash against the result as it stands and tells the bound parts.
    void showState();
    Follow updates() const { return {this, &FileHashPage::updated}; }

    AppFeedbackNotifier& feedback_;
    std::shared_ptr<TextToolIo> io_;
    QVBoxLayout* column_ = nullptr;
    QPlainTextEdit* verifyField_ = nullptr;
    QWidget* verifyBox_ = nullptr;
    QLabel* verifyText_ = nullptr;
    std::optional<QString> filePath_;
    std::optional<QString> fileName_;
    std::optional<HashResult> result_;
    ToolRun<HashResult>* hashing_ = nullptr;
    std::optional<QString> verifyMessage_;
    std::optional<bool> verifyMatched_;
};

}  // namespace tolvane
