#pragma once

// The uniform title line and scrollable message body of the AppDialog dialogs.

#include "core/widgets/text/elided_label.h"

#include "core/widgets/layout/fitting_scroll_area.h"

class QPushButton;

namespace tolvane {

// One text in at most two lines, cut with an ellipsis.
class DialogTitle : public ElidedLabel {
    Q_OBJECT

public:
    explicit DialogTitle(const QString& text, QWidget* parent = nullptr);

private:
    void applyTheme();
};

// One text shown in full inside a vertical scroll area at most `responsiveDialogMaxHeight`
// (preferred 320) high, keeping 4 of space on its trailing side. It is a stop of the Tab chain
// only while the text scrolls.
class DialogMessage : public FittingScrollArea {
    Q_OBJECT

public:
    DialogMessage(const QString& text, double windowHeight, QWidget* parent = nullptr);

    QString text() const;
};

// The title line of a dialog that picks several entries: the primary-coloured glyph, the title, and
// the "全选" and "清除全部" text buttons keyed `<keyPrefix>_select_all` and `<keyPrefix>_clear_all`.
struct SelectionTitleRow {
    QWidget* row = nullptr;
    QPushButton* selectAll = nullptr;
    QPushButton* clearAll = nullptr;
};
SelectionTitleRow selectionTitleRow(const QString& glyph, double glyphSize, const QString& title,
    const QString& keyPrefix);

}  // namespace tolvane
