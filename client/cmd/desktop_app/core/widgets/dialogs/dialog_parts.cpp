/*
 * Builds the pieces that dialogs put in their title and content slots: a themed title, a scrolling
 * message and a title row with two buttons. The message is a label wrapped in a holder, which is
 * handed to the scroll area and later found again by its object name. The title restyles itself
 * through one function, run at construction and from the theme watch. Nothing here answers or
 * closes a dialog; that stays with the code that places the pieces.
 */
#include "core/widgets/dialogs/dialog_parts.h"

#include "core/i18n/tr.h"
#include "core/theme/theme_style_sheet.h"
#include "core/widgets/input/app_buttons.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/dialogs/dialog_metrics.h"
#include "core/widgets/text/glyph_icon.h"
#include "core/widgets/theme/theme_context.h"
#include "core/widgets/theme/theme_watch.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace tolvane {

DialogTitle::DialogTitle(const QString& text, QWidget* parent) : ElidedLabel(text, 2, parent)
{
    setObjectName(QStringLiteral("dialog_title"));
    // The watch only registers the callback, so the first styling is done by the direct call after
    // it.
    watchTheme(this, [this] { applyTheme(); });
    applyTheme();
}

void DialogTitle::applyTheme()
{
    const auto& theme = themeOf(this);
    const auto& dialog = theme.components.dialog;
    setFont(fontFor(theme, TextStyle{dialog.titleSize, dialog.titleWeight}));
    setColor(dialog.titleColor);
}

namespace {

// Returns a holder without a parent, since it is built before the scroll area it is passed to
// exists.
QWidget* messageHolder(const QString& text)
{
    auto* holder = new QWidget;
    auto* layout = columnLayout(holder, {0, 0, int(DialogMetrics::messageTrailingSpace), 0});
    auto* label = new QLabel(text);
    label->setObjectName(QStringLiteral("dialog_message_text"));
    // Markup characters in a message, such as those in an item's name, show as typed and are not
    // rendered.
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    layout->addWidget(label);
    // Takes up spare height, so a short text stays at the top.
    layout->addStretch(1);
    return holder;
}

}  // namespace

DialogMessage::DialogMessage(const QString& text, double windowHeight, QWidget* parent)
    : FittingScrollArea(messageHolder(text), parent)
{
    setObjectName(QStringLiteral("dialog_message"));
    // Read by this name when a long text makes the box a stop of its own, to be scrolled.
    setAccessibleName(tolvane::tr(QStringLiteral("common.dialog_message"), QStringLiteral("消息内容")));
    // Worked out once from the height given: a window of 600 allows 320, one of 480 allows 300,
    // and one of 400 allows 260.
    setMaximumHeight(int(responsiveDialogMaxHeight(windowHeight, 260,
                                                   DialogMetrics::messagePreferredHeight)));
}

QString DialogMessage::text() const
{
    // The name must match the one set in messageHolder, or this returns an empty string.
    const auto* label = findChild<QLabel*>(QStringLiteral("dialog_message_text"));
    return label ? label->text() : QString();
}

// The row comes back without a parent and its buttons unconnected: the caller places the one and
// connects the others.
SelectionTitleRow selectionTitleRow(const QString& glyph, double glyphSize, const QString& title,
    const QString& keyPrefix)
{
    SelectionTitleRow parts;
    parts.row = new QWidget;
    auto* line = rowLayout(parts.row, {0, 0, 0, 0});
    line->addWidget(glyphLabel(glyph, glyphSize, [](const ThemeData& theme) { return theme.colorScheme.primary; }));
    // The stretch gives the title the spare width and pushes the two buttons to the far end.
    line->addWidget(new DialogTitle(title), 1);
    parts.selectAll = appButton(ButtonVariant::text, tolvane::tr(QStringLiteral("common.select_all"), QStringLiteral("全选")),
        keyPrefix + QStringLiteral("_select_all"));
    parts.clearAll = appButton(ButtonVariant::text, tolvane::tr(QStringLiteral("common.clear_all"), QStringLiteral("清除全部")),
        keyPrefix + QStringLiteral("_clear_all"));
    line->addWidget(parts.selectAll);
    line->addWidget(parts.clearAll);
    return parts;
}

}  // namespace tolvane
