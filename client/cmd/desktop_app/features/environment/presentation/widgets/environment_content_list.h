#pragma once

// The content of an environment page: one vertically scrolling list, its header padded 24 left,
// top and right and 8 below, then the optional error line, then the cards inset 24 on both
// sides, and 32 of empty space at the end.
//
//   auto* list = new EnvironmentContentList;
//   list->addHeader(header);
//   list->addErrorLine(info.errorMessage);   // nothing when empty
//   list->addItem(card, 12);
//   list->finish();

#include <QScrollArea>

class QVBoxLayout;

namespace tolvane {

class EnvironmentContentList : public QScrollArea {
    Q_OBJECT
public:
    static constexpr int kInset = 24;

    explicit EnvironmentContentList(QWidget* parent = nullptr);

    void addHeader(QWidget* header);
    void addErrorLine(const QString& text);
    // `gapBefore` above the item.
    void addItem(QWidget* item, int gapBefore = 0);
    void finish();

private:
    QVBoxLayout* column_;
};

} // namespace tolvane
