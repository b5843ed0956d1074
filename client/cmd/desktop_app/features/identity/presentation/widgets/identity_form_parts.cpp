/*
 * Builds the shared frame, fields and texts of the identity settings pages. A page first gets its
 * title bar and stack, then adds its states to that stack, with the scrolling form as one of them.
 * Widgets created without a parent get one when the caller puts them into a layout.
 */
#include "features/identity/presentation/widgets/identity_form_parts.h"

#include "core/widgets/text/accessible_marks.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/layout/scrolling_column.h"
#include "core/widgets/theme/theme_context.h"
#include "core/widgets/theme/theme_watch.h"
#include "core/widgets/text/themed_text.h"

#include <QAccessible>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace tolvane {

namespace {

constexpr int kPanelRadius = 12;
constexpr int kPagePadding = 24;
constexpr int kTitleBarPadding = 16;

} // namespace

QLabel* pageTitle(const QString& text)
{
    QLabel* label = themedLabel(text, styleLook(&TextTheme::titleLarge, onSurface()));
    markAsHeading(label);
    return label;
}

QStackedWidget* titledPageStack(QWidget* page, const QString& title, QWidget* back)
{
    auto* outer = columnLayout(page, {0, 0, 0, 0}, 0);
    auto* titleBar = new QWidget(page);
    auto* titleRow = rowLayout(titleBar, {kPagePadding, kTitleBarPadding, kPagePadding, kTitleBarPadding});
    if (back)
        titleRow->addWidget(back);
    titleRow->addWidget(pageTitle(title));
    outer->addWidget(titleBar);
    auto* stack = new QStackedWidget(page);
    // The stretch of 1 gives the stack the remaining height, while the title bar keeps its own.
    outer->addWidget(stack, 1);
    return stack;
}

QWidget* addCentredScrollingForm(QStackedWidget* stack, const QString& key, int maxWidth)
{
    QScrollArea* scroll = framelessScrollArea();
    scroll->setObjectName(key);
    auto* holder = new QWidget;
    auto* centring = rowLayout(holder, {kPagePadding, 0, kPagePadding, kPagePadding});
    auto* form = new QWidget(holder);
    form->setMaximumWidth(maxWidth);
    centring->addStretch();
    // The form alone has a stretch factor, so it grows first and the sides get only what exceeds
    // its maximum. In a width of 1000, padding leaves 952; a form limited to 640 then has about
    // 156 on each side. Top alignment keeps a short form from being stretched down the page.
    centring->addWidget(form, 1, Qt::AlignTop);
    centring->addStretch();
    scroll->setWidget(holder);
    stack->addWidget(scroll);
    return form;
}

QLineEdit* identityLineInput(const QString& label, const QString& key, const QString& hint)
{
    auto* input = new QLineEdit;
    input->setObjectName(key);
    input->setAccessibleName(label);
    input->setPlaceholderText(hint);
    return input;
}

QLabel* sectionHeading(const QString& text)
{
    QLabel* label = themedLabel(text, styleLook(&TextTheme::titleMedium, onSurface()));
    markAsHeading(label);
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
    // A QFrame takes no focus by default; this lets it be reached by Tab, by click and from code.
    panel->setFocusPolicy(Qt::StrongFocus);
    watchTheme(panel, [panel] {
        const StatusVisualTheme& status = statusVisual(panel);
        // The selector names this one object because QLabel is a QFrame too, and labels inside the
        // panel would otherwise get the border as well. The first arg() call fills %1 to %3 in one
        // pass, leaving %4 for the radius. HexArgb keeps the colours' transparency.
        panel->setStyleSheet(QStringLiteral("QFrame#%1 { background: %2; border: 1px solid %3; border-radius: %4px; }")
                                 .arg(panel->objectName(), status.errorSurface.name(QColor::HexArgb),
                                     status.errorBorder.name(QColor::HexArgb))
                                 .arg(kPanelRadius));
    });
    return panel;
}

// Reports a changed accessible name, so the widget's name or text must be up to date before the
// call.
void announce(QWidget* widget)
{
    QAccessibleEvent event(widget, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&event);
}

} // namespace tolvane
