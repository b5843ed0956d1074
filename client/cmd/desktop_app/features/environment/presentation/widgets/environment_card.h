#pragma once

// The flat card of the environment pages: no elevation, corner radius 12 unless told otherwise,
// a thin border (the divider colour at 20 % by default), an optional tint, and its content in a
// left-aligned column. A titled card starts with its bold title and a gap.
//
//   auto* card = new EnvironmentCard;
//   card->addTitle(QStringLiteral("处理器"), 16);
//   card->column()->addWidget(row);

#include "features/environment/presentation/widgets/environment_small_views.h"

#include <QFrame>
#include <QList>
#include <QPair>

class QVBoxLayout;

namespace tolvane {

class EnvironmentCard : public QFrame {
    Q_OBJECT
public:
    static constexpr double kRadius = 12;
    static constexpr int kPadding = 20;

    explicit EnvironmentCard(int padding = kPadding, QWidget* parent = nullptr);

    // The border colour (full strength) and its opacity; the fill stays clear unless set.
    void setBorder(ColorFn color, double opacity);
    void setFill(ColorFn color, double opacity);
    void setRadius(double radius) { radius_ = radius; update(); }

    void addTitle(const QString& title, int gapBelow);
    // A title that follows `follow` (a count of the record's items).
    void addTitle(const Follow& follow, EnvironmentText title, int gapBelow);
    QVBoxLayout* column() const { return column_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QVBoxLayout* column_;
    ColorFn border_;
    double borderOpacity_ = 0.2;
    ColorFn fill_;
    double fillOpacity_ = 0;
    double radius_ = kRadius;
};

// A label and the value it names, each worked out again on a change.
struct EnvironmentRowText {
    EnvironmentText label;
    EnvironmentText value;
};

// A titled card of label/value rows (the label column `labelWidth` wide), `rowGap` between rows,
// each text following `follow`.
EnvironmentCard* environmentRowsCard(const Follow& follow, EnvironmentText title, const QList<EnvironmentRowText>& rows,
    int labelWidth, int titleGap = 16, int rowGap = 10);
// The rows alone, added to `card`'s column.
void addEnvironmentRows(EnvironmentCard* card, const Follow& follow, const QList<EnvironmentRowText>& rows, int labelWidth,
    int rowGap);
// The text, or "未知" when it is empty.
QString environmentOrUnknown(const QString& text);

// The divider colour of the theme.
ColorFn dividerColor();

} // namespace tolvane
