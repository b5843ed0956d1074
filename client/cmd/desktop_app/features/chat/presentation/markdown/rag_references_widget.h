#pragma once

// The knowledge-base references of an answer, in a lightly filled, bordered box headed by their
// count. Shows nothing when there are none.
//
//   column->addWidget(RAGReferencesWidget::fromMessage(message));

#include "features/chat/domain/stream_payloads.h"

#include <QWidget>

namespace tolvane {

struct ChatMessage;
class RAGReferenceItem;

class RAGReferencesWidget : public QWidget {
    Q_OBJECT

public:
    RAGReferencesWidget(QList<ReferenceChunk> chunks, QString threadId, QString messageId, QWidget* parent = nullptr);
    static RAGReferencesWidget* fromMessage(const ChatMessage& message, QWidget* parent = nullptr);

    QList<RAGReferenceItem*> items() const;

protected:
    void paintEvent(QPaintEvent* event) override;
};

}  // namespace tolvane
