/*
 * Lays out a row of badge, text column and an optional group of buttons. Lines and buttons appear
 * in the order they are added, the lines below the title.
 */
#include "features/convert/presentation/components/convert_header_card.h"

#include "core/widgets/cards/gradient_icon_badge.h"
#include "core/widgets/layout/flow_layout.h"
#include "core/widgets/text/themed_text.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace tolvane {

namespace {

constexpr int kPadding = 16;
constexpr int kSpacing = 12;
constexpr double kBadgeGlyph = 24;
constexpr double kBadgeRadius = 10;

}  // namespace

ConvertHeaderCard::ConvertHeaderCard(const QString& glyph, const QString& title, int lineSpacing, QWidget* parent)
    : ConvertCardFrame(parent), row_(new QHBoxLayout(this)), texts_(new QVBoxLayout)
{
    row_->setContentsMargins(kPadding, kPadding, kPadding, kPadding);
    row_->setSpacing(kSpacing);
    row_->addWidget(iconBadge(glyph, kBadgeGlyph, kBadgeRadius));
    // 0 is a valid spacing, so a negative value stands for "not given": a nested layout without
    // its own spacing takes that of its parent, here 12.
    if (lineSpacing >= 0) {
        texts_->setSpacing(lineSpacing);
    }
    texts_->addWidget(themedLabel(title, styleLook(&TextTheme::titleMedium, onSurface(), 1.0, 700)));
    row_->addLayout(texts_, 1);
}

void ConvertHeaderCard::addLine(QWidget* line)
{
    texts_->addWidget(line);
}

void ConvertHeaderCard::addTrailing(QWidget* widget)
{
    // Made with the first button, so a header without buttons has no empty widget and no extra gap
    // in its row.
    if (!trailing_) {
        trailing_ = new QWidget;
        auto* flow = new FlowLayout(kSpacing, kSpacing, trailing_);
        // Each button centred on its line, as in a row, and the lines centred beside the title.
        flow->setItemsFillTheirLine(true);
        row_->addWidget(trailing_, 0, Qt::AlignVCenter);
    }
    trailing_->layout()->addWidget(widget);
}

}  // namespace tolvane
