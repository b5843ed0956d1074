#pragma once

// What of one attached file is used: the pages of a PDF, the character window of any other file,
// or, for an image, an optional region. Every edit reports a copy of the attachment's processing
// (an empty one when it has none) with that edit applied; the summary line follows.
//
//   auto* editor = new AttachmentSelectionEditor(attachment, [&](llm::AttachmentProcessing p) { ... });
//   editor->setAttachment(updated);   // a field being typed in keeps its text

#include "features/chat/presentation/composer/attachments/pending_chat_attachment.h"

#include <QWidget>

#include <functional>

class QCheckBox;
class QLabel;

namespace tolvane {

class ThemedTextField;

class AttachmentSelectionEditor : public QWidget {
    Q_OBJECT
public:
    using ChangeHandler = std::function<void(brivanta::facade::llm::AttachmentProcessing)>;

    AttachmentSelectionEditor(PendingChatAttachment attachment, ChangeHandler onChanged, QWidget* parent = nullptr);

    void setAttachment(const PendingChatAttachment& attachment);
    void setEditable(bool enabled);

    ThemedTextField* pagesField() const { return pages_; }
    ThemedTextField* startField() const { return start_; }
    ThemedTextField* limitField() const { return limit_; }
    QCheckBox* regionSwitch() const { return region_; }
    const QList<ThemedTextField*>& regionFields() const { return regionFields_; }
    QString summary() const;

private:
    brivanta::facade::llm::AttachmentProcessing current() const;
    void report(brivanta::facade::llm::AttachmentProcessing next);
    void render();

    PendingChatAttachment attachment_;
    ChangeHandler onChanged_;
    ThemedTextField* pages_ = nullptr;
    ThemedTextField* start_ = nullptr;
    ThemedTextField* limit_ = nullptr;
    QCheckBox* region_ = nullptr;
    QWidget* regionRow_ = nullptr;
    QList<ThemedTextField*> regionFields_;
    QLabel* summary_;
};

} // namespace tolvane
