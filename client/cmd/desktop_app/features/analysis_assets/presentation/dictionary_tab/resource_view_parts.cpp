/*
 * Wraps the themed labels, buttons, inputs and cards in the sizes and styles that the tab's views
 * share, so that a change here reaches the views that use them. Most functions return a new widget
 * without a parent, which the caller has to place in a layout. The form dialog is the exception:
 * it is parented to the context's window, opened here, and answered either by its own cancel
 * button or by the caller's confirm handler.
 */
#include "features/analysis_assets/presentation/dictionary_tab/resource_view_parts.h"

#include "core/i18n/tr.h"
#include "core/startup/root/when_shimmer.h"
#include "core/widgets/input/app_buttons.h"
#include "core/widgets/text/glyph_icon.h"
#include "core/widgets/input/input_look.h"
#include "core/widgets/feedback/shimmer.h"
#include "core/widgets/theme/theme_context.h"
#include "core/widgets/theme/theme_watch.h"
#include "core/widgets/text/themed_text.h"
#include "core/widgets/input/themed_text_field.h"
#include "core/widgets/cards/tinted_box.h"

#include <QFontMetrics>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace tolvane {

// The margins are set here, so those the caller gave the layout are lost. The layout must not be
// installed on another widget yet, as the card takes it over together with its widgets.
QWidget* resourceCard(QLayout* content, const QString& key)
{
    auto* card = new TintedBox([](const ThemeData& t) {
        return TintedBox::Look{t.colorScheme.surfaceContainerLow, {t.colorScheme.outlineVariant, 1}, 12};
    });
    if (!key.isEmpty())
        card->setObjectName(key);
    content->setContentsMargins(16, 12, 16, 12);
    card->setLayout(content);
    return card;
}

QWidget* resourceLoadingRows()
{
    return shimmerSkeleton([] { return new ShimmerListTile(40, 180, 120); }, 3, false);
}

QWidget* resourceLoadFailed()
{
    auto* label = themedLabel(tolvane::tr(QStringLiteral("text_analysis.load_failed"), QStringLiteral("Load failed")),
        styleLook(&TextTheme::bodyMedium, onSurfaceVariant()), QStringLiteral("analysis_resource_load_failed"));
    label->setAlignment(Qt::AlignCenter);
    label->setMinimumHeight(120);
    return label;
}

// A failure wins over a value: with failed and loaded both true, the failure text is added and the
// result is false. The function only appends, so the caller must have emptied the body first.
bool showResourceLoadState(QVBoxLayout* body, bool failed, bool loaded)
{
    if (loaded && !failed)
        return true;
    body->addWidget(failed ? resourceLoadFailed() : resourceLoadingRows());
    body->addStretch(1);
    return false;
}

QLabel* resourceTitle(const QString& text)
{
    return themedLabel(text, styleLook(&TextTheme::titleSmall, onSurface(), 1.0, 600));
}

QLabel* resourceBody(const QString& text)
{
    auto* label = themedLabel(text, styleLook(&TextTheme::bodyMedium, onSurface()));
    label->setWordWrap(true);
    return label;
}

QLabel* resourceHint(const QString& text)
{
    auto* label = themedLabel(text, styleLook(&TextTheme::bodySmall, onSurfaceVariant()));
    label->setWordWrap(true);
    return label;
}

// The variant travels as an int, so the header needs no definition of ButtonVariant. The cast back
// is unchecked: pass an enumerator cast to int.
QPushButton* resourceButton(int variant, const QString& glyph, const QString& label, const QString& key)
{
    auto* button = appButton(static_cast<ButtonVariant>(variant), label, key);
    if (!glyph.isEmpty())
        setButtonGlyph(button, glyph);
    return button;
}

QToolButton* dangerIconButton(const QString& glyph, const QString& tooltip, const QString& key)
{
    auto* button = appIconButton(IconButtonVariant::standard, glyph, tooltip, key);
    // The colour is written into a style sheet as fixed text, so it has to be set again whenever
    // the theme changes.
    watchTheme(button, [button] {
        button->setStyleSheet(QStringLiteral("QToolButton { color: %1; }").arg(themeOf(button).colorScheme.error.name()));
    });
    return button;
}

ThemedTextField* resourceField(const QString& label, const QString& key, const QString& text)
{
    auto* field = new ThemedTextField(label, key);
    field->lineEdit()->setText(text);
    return field;
}

QPlainTextEdit* resourceTextArea(const QString& hint, int lines, const QString& key, const QString& text)
{
    auto* area = new QPlainTextEdit;
    area->setObjectName(key);
    area->setPlaceholderText(hint);
    area->setPlainText(text);
    applyInputLook(area);
    const int lineHeight = QFontMetrics(area->font()).lineSpacing();
    // The 20 is added to the height of the text lines: with a line spacing of 16, three lines give
    // 3 * 16 + 20 = 68. This is a minimum, so the area may grow and more lines can be typed.
    area->setMinimumHeight(lineHeight * lines + 20);
    return area;
}

// The dialog is already open when this returns. The caller must connect confirm straight away,
// before control goes back to the event loop, or an early click would do nothing. Callers add
// their own suffixes to key, so "_cancel" is taken.
ResponsiveDialog* openResourceFormDialog(QWidget* context, const QString& title, QWidget* content,
    QPushButton* confirm, const QString& key)
{
    auto* cancel = appButton(ButtonVariant::text, tolvane::tr(QStringLiteral("common.cancel"), QStringLiteral("取消")),
        key + QStringLiteral("_cancel"));
    ResponsiveDialogSettings settings;
    settings.title = themedLabel(title, styleLook(&TextTheme::titleLarge, onSurface(), 1.0, 600));
    settings.content = content;
    settings.actions = {cancel, confirm};
    settings.scrollable = true;
    auto* dialog = new ResponsiveDialog(context ? context->window() : nullptr, settings);
    dialog->setObjectName(key);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    QPointer<ResponsiveDialog> guard(dialog);
    QObject::connect(cancel, &QPushButton::clicked, dialog, [guard] {
        if (guard)
            guard->finishWith(false);
    });
    dialog->open();
    return dialog;
}

} // namespace tolvane
