/*
 * Lays a warning glyph, a label and an arrow in a row on top of a push button that has no text of
 * its own. Size hints are taken from that row, and the colours from restyle, which is registered
 * with watchTheme.
 */
#include "features/chat/presentation/toolbar/no_provider_button.h"

#include "features/chat/presentation/toolbar/glyph_text.h"

#include "core/i18n/tr.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/text/elided_label.h"
#include "core/widgets/theme/theme_context.h"
#include "core/widgets/theme/theme_watch.h"

#include <QHBoxLayout>
#include <QLayout>
#include <QLabel>

namespace tolvane {

namespace {
constexpr double kWarningSize = 16;
constexpr double kArrowSize = 14;
constexpr int kTextSize = 13;
constexpr double kFillOpacity = 0.5;
} // namespace

NoProviderButton::NoProviderButton(QWidget* parent)
    : QPushButton(parent), warning_(glyphLabel(QStringLiteral("warning_amber"), kWarningSize)),
      text_(new ElidedLabel(tolvane::tr(QStringLiteral("llm.no_provider")), 1)), arrow_(glyphLabel(QStringLiteral("arrow_forward"), kArrowSize))
{
    // With no button text to read out, assistive tools get the label's text as the name.
    setAccessibleName(text_->text());
    setCursor(Qt::PointingHandCursor);
    auto* row = rowLayout(this, {8, 4, 8, 4}, 0);
    row->addWidget(warning_);
    row->addSpacing(6);
    QFont font = text_->font();
    font.setPixelSize(kTextSize);
    text_->setFont(font);
    // The stretch gives spare width to the label, so the glyphs stay at the two ends.
    row->addWidget(text_, 1);
    row->addSpacing(4);
    row->addWidget(arrow_);
    setMinimumHeight(32);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    watchTheme(this, [this] { restyle(); });
}

QSize NoProviderButton::sizeHint() const
{
    // The row's hint includes its margins and gaps: 8 + 8 + 6 + 4 = 26 px beyond the glyphs and
    // the text.
    return layout()->sizeHint();
}

QSize NoProviderButton::minimumSizeHint() const
{
    // The toolbar's quick actions scroll rather than squeeze: the chip keeps its whole text there,
    // instead of shrinking to its two icons.
    return sizeHint();
}

void NoProviderButton::restyle()
{
    const ColorScheme& scheme = themeOf(this).colorScheme;
    QColor fill = scheme.errorContainer;
    fill.setAlphaF(kFillOpacity);
    // HexArgb keeps the alpha in the colour name: a half-opaque fill is written as #80rrggbb,
    // whereas the default name format would drop it.
    setStyleSheet(QStringLiteral("QPushButton { background: %1; border: none; border-radius: 8px; }")
                      .arg(fill.name(QColor::HexArgb)));
    setGlyphColor(warning_, scheme.error);
    setGlyphColor(arrow_, scheme.error);
    text_->setColor(scheme.error);
}

} // namespace tolvane
