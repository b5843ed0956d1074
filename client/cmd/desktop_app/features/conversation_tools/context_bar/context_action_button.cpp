/*
 * Draws a button from its stored glyph, label, active flag and compact flag. The setters store one
 * value and call apply(), which rewrites the whole appearance, so they may be called in any order;
 * theme and language changes take the same path. The checked state only mirrors active_, which is
 * left to the owner to change.
 */
#include "features/conversation_tools/context_bar/context_action_button.h"

#include "core/i18n/translated_texts.h"
#include "core/widgets/input/app_buttons.h"
#include "core/widgets/text/glyph_icon.h"
#include "core/widgets/theme/theme_context.h"
#include "core/widgets/theme/theme_watch.h"

#include <QEvent>

namespace tolvane {

namespace {
constexpr int kGlyphAndPadding = 48;
constexpr int kGlyphSize = 18;
} // namespace

ContextActionButton::ContextActionButton(QString glyph, bool compact, QWidget* parent)
    : QPushButton(parent), glyph_(std::move(glyph)), compact_(compact)
{
    setButtonVariant(this, ButtonVariant::filterChip);
    setCheckable(true);
    setCursor(Qt::PointingHandCursor);
    // The check mark follows `active`, never a click of its own.
    connect(this, &QPushButton::toggled, this, [this](bool checked) {
        // setChecked() emits toggled again, but then `checked` equals active_ and the recursion
        // stops.
        if (checked != active_)
            setChecked(active_);
    });
    setIconSize(QSize(kGlyphSize, kGlyphSize));
    watchTheme(this, [this] { apply(); });
    apply();
}

void ContextActionButton::changeEvent(QEvent* event)
{
    QPushButton::changeEvent(event);
    // The label is written again at every theme change and resize: kept in the old language, it
    // put "Attachments" back on a Chinese screen.
    if (event->type() == QEvent::LanguageChange) {
        label_ = TranslatedTexts::reworded(label_);
        apply();
    }
}

void ContextActionButton::setLabel(const QString& label)
{
    label_ = label;
    apply();
}

void ContextActionButton::setActive(bool active)
{
    active_ = active;
    apply();
}

void ContextActionButton::setCompact(bool compact)
{
    compact_ = compact;
    apply();
}

void ContextActionButton::apply()
{
    setChecked(active_);
    const ThemeData& theme = themeOf(this);
    setIcon(QIcon(glyphPixmap(glyph_, kGlyphSize, active_ ? theme.colorScheme.primary : theme.colorScheme.onSurfaceVariant,
        devicePixelRatioF())));
    setToolTip(label_);
    setAccessibleName(label_);
    QFont weighted = font();
    weighted.setWeight(active_ && !compact_ ? QFont::DemiBold : QFont::Normal);
    setFont(weighted);
    if (compact_) {
        setText({});
        setMinimumSize(kCompactSize, kCompactSize);
        // Lifts the width cap that the chip form may have set earlier.
        setMaximumWidth(QWIDGETSIZE_MAX);
    } else {
        setMinimumSize(0, 0);
        setMaximumWidth(kChipMaxWidth);
        // Leaves 180 - 48 = 132 pixels for the text. It is measured after setFont(), since a
        // demi-bold label is wider and is cut sooner.
        setText(fontMetrics().elidedText(label_, Qt::ElideRight, kChipMaxWidth - kGlyphAndPadding));
    }
}

} // namespace tolvane
