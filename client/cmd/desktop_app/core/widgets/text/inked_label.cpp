#include "core/widgets/text/inked_label.h"

#include "core/theme/theme_style_sheet.h"

#include <QEvent>

namespace tolvane {

namespace {

// No style sheet writes this role as a label paints, and a plain label has no other use for it.
constexpr QPalette::ColorRole inkRole = QPalette::BrightText;
// The roles the ink is kept in: the one painted, and the one a reader of the label's palette asks
// for its text's colour.
constexpr QPalette::ColorRole inkRoles[] = {inkRole, QPalette::WindowText};
constexpr QPalette::ColorGroup inkGroups[] = {QPalette::Active, QPalette::Inactive, QPalette::Disabled};

}  // namespace

void InkedLabel::setInk(const QColor& color, const std::optional<QString>& frame)
{
    color_ = color;
    frame_ = frame;
    showInk();
}

bool InkedLabel::needsSheetOfItsOwn() const
{
    if (ownSheet_ || frame_ || !styleSheet().isEmpty() || testAttribute(Qt::WA_StyledBackground)) {
        return true;
    }
    constexpr Qt::TextInteractionFlags documentInteraction =
        Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard | Qt::TextEditable;
    const bool laidOutAsDocument = textFormat() == Qt::RichText
        || (textFormat() == Qt::AutoText && Qt::mightBeRichText(text()))
        || (textInteractionFlags() & documentInteraction);
    return laidOutAsDocument;
}

void InkedLabel::showInk()
{
    if (!needsSheetOfItsOwn()) {
        keepInkInPalette();
        return;
    }
    takeSheetOfItsOwn();
    // The frame's declarations come last, so that its background takes the place of the plain one.
    const QString sheet = QStringLiteral("color: %1; background: transparent;").arg(cssColor(color_))
        + (frame_ ? QLatin1Char(' ') + *frame_ : QString());
    if (styleSheet() != sheet) {
        setStyleSheet(sheet);
    }
}

void InkedLabel::takeSheetOfItsOwn()
{
    if (!ownSheet_) {
        ownSheet_ = true;
        setForegroundRole(QPalette::NoRole);
    }
}

void InkedLabel::keepInkInPalette()
{
    if (foregroundRole() != inkRole) {
        setForegroundRole(inkRole);
    }
    QPalette inked = palette();
    bool changed = false;
    for (const QPalette::ColorGroup group : inkGroups) {
        for (const QPalette::ColorRole role : inkRoles) {
            if (inked.color(group, role) != color_) {
                inked.setColor(group, role, color_);
                changed = true;
            }
        }
    }
    if (changed) {
        setPalette(inked);
    }
}

bool InkedLabel::event(QEvent* event)
{
    const bool handled = MeasuredTextLabel::event(event);
    // Only once polished does the label know whether an enclosing sheet draws under it.
    if (event->type() == QEvent::Polish && !ownSheet_) {
        showInk();
    }
    return handled;
}

void InkedLabel::changeEvent(QEvent* event)
{
    MeasuredTextLabel::changeEvent(event);
    if (ownSheet_) {
        return;
    }
    switch (event->type()) {
    case QEvent::PaletteChange:
        keepInkInPalette();
        break;
    case QEvent::StyleChange:
        if (!styleSheet().isEmpty()) {
            // Set by hand: it shows until the look is applied again, which replaces it.
            takeSheetOfItsOwn();
        } else {
            showInk();
        }
        break;
    default:
        break;
    }
}

}  // namespace tolvane
