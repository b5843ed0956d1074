/*
 * Builds the card as one vertical layout whose first row is the heading. The layout handed out by
 * content() is that same column, so what a page adds there lands under the heading with the same
 * gap and padding.
 */
#include "features/convert/presentation/components/convert_section_card.h"

#include "core/widgets/text/glyph_icon.h"
#include "core/widgets/text/themed_text.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace tolvane {

namespace {

constexpr int kSectionCardPadding = 16;
constexpr int kGap = 12;
constexpr double kGlyphSize = 20;

}  // namespace

ConvertSectionCard::ConvertSectionCard(const QString& glyph, const QString& title, QWidget* parent)
    : ConvertCardFrame(parent), column_(new QVBoxLayout(this)), heading_(new QHBoxLayout)
{
    column_->setContentsMargins(kSectionCardPadding, kSectionCardPadding, kSectionCardPadding, kSectionCardPadding);
    column_->setSpacing(kGap);
    heading_->setSpacing(8);
    heading_->addWidget(glyphLabel(glyph, kGlyphSize, onSurfaceVariant()));
    heading_->addWidget(themedLabel(title, styleLook(&TextTheme::titleSmall, onSurface(), 1.0, 600)), 1);
    column_->addLayout(heading_);
}

void ConvertSectionCard::addToHeading(QWidget* widget)
{
    // The title was added with stretch 1 and takes the spare width, so widgets appended here sit
    // at the far end, in the order of the calls.
    heading_->addWidget(widget);
}

}  // namespace tolvane
