/*
 * What the button shows is worked out in one place, refresh(), from the stored label, action,
 * processing flag and colour. The setters, a switch of theme and a change of language each update
 * their part and run it again, so the setters may be called in any order. A click runs the action
 * stored at that moment.
 */
#include "core/widgets/tool_page/tool_run_button.h"

#include "core/i18n/translated_texts.h"
#include "core/i18n/tr.h"
#include "core/theme/color_lerp.h"
#include "core/theme/theme_style_sheet.h"
#include "core/widgets/feedback/button_busy_icon.h"
#include "core/widgets/theme/theme_context.h"
#include "core/widgets/theme/theme_watch.h"

#include <QEvent>

namespace tolvane {

namespace {

QString processingText()
{
    return tolvane::tr(QStringLiteral("tool_page.processing"), QStringLiteral("Processing..."));
}

}  // namespace

ToolRunButton::ToolRunButton(QString label, QString glyph, ColorFn color, QWidget* parent)
    : QPushButton(parent), label_(std::move(label)), glyph_(std::move(glyph)), color_(std::move(color))
{
    // A page may name its own.
    setObjectName(QStringLiteral("tool_page_run_button"));
    setFixedHeight(52);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // Connected once: the action is read at the click, so setAction() needs no new connection.
    connect(this, &QPushButton::clicked, this, [this] {
        if (onPressed_ && !processing_) {
            onPressed_();
        }
    });
    // Made before the theme watch, since refresh() uses the icon without a null check.
    busyIcon_ = new ButtonBusyIcon(this, glyph_);
    watchTheme(this, [this] { refresh(); });
}

void ToolRunButton::setAction(std::function<void()> onPressed)
{
    onPressed_ = std::move(onPressed);
    refresh();
}

void ToolRunButton::setProcessing(bool processing)
{
    processing_ = processing;
    refresh();
}

void ToolRunButton::setColor(ColorFn color)
{
    color_ = std::move(color);
    refresh();
}

void ToolRunButton::changeEvent(QEvent* event)
{
    // The label is kept to be written again at every refresh: a switch of language words it anew,
    // or the next state or theme would bring the old language back.
    if (event->type() == QEvent::LanguageChange) {
        label_ = TranslatedTexts::reworded(label_);
        refresh();
    }
    QPushButton::changeEvent(event);
}

void ToolRunButton::refresh()
{
    // An action set during processing is kept but leaves the button disabled until
    // setProcessing(false).
    const bool enabled = onPressed_ && !processing_;
    setEnabled(enabled);
    setText(processing_ ? processingText() : label_);
    setAccessibleName(text());
    const ThemeData& theme = themeOf(this);
    const QColor onPrimary = theme.colorScheme.onPrimary;
    const QColor color = color_ ? color_(theme) : theme.colorScheme.primary;
    busyIcon_->setForeground(onPrimary);
    busyIcon_->setBusy(processing_);
    // %2 stands in both rules: the disabled button fades its background alone and keeps its text
    // in full onPrimary. The style change set off here passes through changeEvent(), which
    // refreshes for LanguageChange only.
    setStyleSheet(QStringLiteral("QPushButton { background: %1; color: %2; border: none; border-radius: 12px;"
                                 " font-size: 16px; font-weight: 600; padding: 0 16px; }"
                                 "QPushButton:disabled { background: %3; color: %2; }")
                      .arg(cssColor(color), cssColor(onPrimary), cssColor(scaledAlpha(color, 0.4))));
}

}  // namespace tolvane
