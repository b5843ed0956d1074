#pragma once

// The flat card of the environment pages: no elevation, corner radius 12 unless told otherwise,
// a thin border (the divider colour at 20 % by default), an optional tint, and its content in a
// left-aligned column. A titled card starts with its bold title and a gap.
//
//   auto* card = new EnvironmentCard;
//   card->addTitle(QStringLiteral("处理器"), 16);
//   card->column()->addWidget(row);

#include "core/widgets/text/themed_text.h"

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

// A titled card of label/value rows (the label column `labelWidth` wide), `rowGap` between rows.
EnvironmentCard* environmentRowsCard(const QString& title, const QList<QPair<QString, QString>>& rows,
    int labelWidth, int titleGap = 16, int rowGap = 10);
// The text, or "未知" when it is empty.
QString environmentOrUnknown(const QString& text);

// The divider colour of the theme.
ColorFn dividerColor();

} // namespace tolvane
