#include "features/storage_setup/presentation/widgets/storage_setup_message_panel.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/text/glyph_icon.h"

#include "core/theme/app_icons.h"
#include "core/widgets/theme/theme_context.h"
#include "core/widgets/cards/tinted_outlined_box_paint.h"

#include <QAccessible>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>

namespace tolvane {

QLabel* glyphIcon(const QString& glyph, double size, QWidget* parent, ColorFn colour)
{
    // Drawn as a picture: a label holding the glyph as text would be read out by its name
    // ("download_for_offline") by a screen reader.
    QLabel* label = glyphLabel(glyph, size,
        colour ? std::move(colour) : ColorFn([](const ThemeData& theme) { return theme.colorScheme.onSurface; }));
    label->setParent(parent);
    return label;
}

QColor StorageSetupMessagePanel::colourOf(const ThemeData& theme, Tone tone)
{
    return tone == Tone::primary ? theme.colorScheme.primary : theme.colorScheme.error;
}

StorageSetupMessagePanel::StorageSetupMessagePanel(const QString& glyph, const QString& text, Tone tone,
                                                   QWidget* parent)
    : QFrame(parent), tone_(tone),
      // A themed icon: the theme's style sheet colours every label's text, over any palette.
      icon_(glyphIcon(glyph, 20, this, [tone](const ThemeData& theme) { return colourOf(theme, tone); })),
      text_(new QLabel(text, this))
{
    setObjectName(QStringLiteral("storage_setup_feedback"));
    setAccessibleName(text);
    text_->setTextFormat(Qt::PlainText);
    text_->setWordWrap(true);
    auto* row = rowLayout(this, {12, 12, 12, 12}, 10);
    row->addWidget(icon_, 0, Qt::AlignTop);
    row->addWidget(text_, 1);
}

QString StorageSetupMessagePanel::text() const
{
    return text_->text();
}

void StorageSetupMessagePanel::showEvent(QShowEvent* event)
{
    QFrame::showEvent(event);
    QAccessibleEvent announce(this, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&announce);
}

QColor StorageSetupMessagePanel::colour() const
{
    return colourOf(themeOf(this), tone_);
}

void StorageSetupMessagePanel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    paintTintedOutlinedBox(painter, rect(), colour(), 0.08, 0.25, 8);
}

}  // namespace tolvane
