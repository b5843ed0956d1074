#include "features/identity/presentation/widgets/identity_form_parts.h"

#include "core/widgets/theme_context.h"
#include "core/widgets/theme_watch.h"
#include "core/widgets/themed_text.h"

#include <QAccessible>
#include <QFrame>
#include <QLabel>

namespace tolvane {

namespace {

constexpr int kPanelRadius = 12;

} // namespace

QLabel* pageTitle(const QString& text)
{
    QLabel* label = themedLabel(text, styleLook(&TextTheme::titleLarge, onSurface()));
    label->setAccessibleDescription(QStringLiteral("heading"));
    return label;
}

QLabel* sectionHeading(const QString& text)
{
    QLabel* label = themedLabel(text, styleLook(&TextTheme::titleMedium, onSurface()));
    label->setAccessibleDescription(QStringLiteral("heading"));
    return label;
}

QLabel* captionText(const QString& text, const QString& key)
{
    return themedLabel(text, styleLook(&TextTheme::bodySmall, onSurfaceVariant()), key);
}

QFrame* errorPanel(const QString& key)
{
    auto* panel = new QFrame;
    panel->setObjectName(key);
    panel->setFocusPolicy(Qt::StrongFocus);
    watchTheme(panel, [panel] {
        const StatusVisualTheme& status = statusVisual(panel);
        panel->setStyleSheet(QStringLiteral("QFrame#%1 { background: %2; border: 1px solid %3; border-radius: %4px; }")
                                 .arg(panel->objectName(), status.errorSurface.name(QColor::HexArgb),
                                     status.errorBorder.name(QColor::HexArgb))
                                 .arg(kPanelRadius));
    });
    return panel;
}

void announce(QWidget* widget)
{
    QAccessibleEvent event(widget, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&event);
}

} // namespace tolvane
