#pragma once

// The content of an environment page: one vertically scrolling list, its header padded 24 left,
// top and right and 8 below, then the optional error line, then the cards inset 24 on both
// sides, and 32 of empty space at the end.
//
//   auto* list = new EnvironmentContentList;
//   list->addHeader(header);
//   list->addErrorLine(updates(), [this] { return record().errorMessage; });   // hidden while empty
//   list->addItem(card, 12);
//   list->finish();

#include "features/environment/presentation/widgets/environment_small_views.h"

#include <QScrollArea>

class QVBoxLayout;

namespace tolvane {

class EnvironmentContentList : public QScrollArea {
    Q_OBJECT
public:
    static constexpr int kInset = 24;

    explicit EnvironmentContentList(QWidget* parent = nullptr);

    void addHeader(QWidget* header);
    // The record's error line, shown while it has one.
    void addErrorLine(const Follow& follow, EnvironmentText text);
    // `gapBefore` above the item.
    void addItem(QWidget* item, int gapBefore = 0);
    void finish();

private:
    QVBoxLayout* column_;
};

} // namespace tolvane
