#pragma once

// One knowledge-base reference under an answer: a document icon, the title, the file name, the
// cited passage, its source and relevance chips, and the file's action when the file can be
// reached. Laid out by its own width: narrow items give the texts more lines and drop the icon,
// in place (the same children, so a width that comes while one is being shown leaves it whole).

#include "features/chat/domain/stream_payloads.h"

#include "core/widgets/cards/tappable_card.h"

namespace tolvane {

class ElidedLabel;
class IconLabel;
class TextChip;

class RAGReferenceItem : public TappableCard {
    Q_OBJECT

public:
    static constexpr int compactWidth = 600;

    RAGReferenceItem(ReferenceChunk chunk, QString threadId, QString messageId, QWidget* parent = nullptr);

    const ReferenceChunk& chunk() const { return chunk_; }
    bool isCompact() const { return compact_; }
    // The key of the file action: the same reference of the same message keeps its action.
    QString fileActionKey() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void build();
    // The narrow or the wide form, taken by the item's children where they are.
    void takeForm(bool compact);
    void applyTheme();
    void fitChips();

    ReferenceChunk chunk_;
    QString threadId_;
    QString messageId_;
    bool compact_ = false;
    QWidget* iconBox_ = nullptr;
    IconLabel* icon_ = nullptr;
    ElidedLabel* title_ = nullptr;
    ElidedLabel* fileName_ = nullptr;
    ElidedLabel* passage_ = nullptr;
    IconLabel* openIcon_ = nullptr;
    QWidget* fileAction_ = nullptr;
    QList<TextChip*> chips_;
};

}  // namespace tolvane
