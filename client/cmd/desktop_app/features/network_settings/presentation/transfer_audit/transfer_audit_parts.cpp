/*
 * Builds small widgets for the transfer audit views: a row of label and value, an inline error and
 * a full error state with a retry. Each comes in two forms, and the one taking fixed strings wraps
 * them in getters and calls the bound one, so the layout exists once. The widgets are returned
 * without a parent; the caller has to place them in a layout or own them.
 */
#include "features/network_settings/presentation/transfer_audit/transfer_audit_parts.h"

#include "core/i18n/tr.h"
#include "core/widgets/input/app_buttons.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/text/elided_label.h"
#include "core/widgets/text/glyph_icon.h"
#include "core/widgets/theme/theme_context.h"
#include "core/widgets/text/themed_text.h"
#include "core/widgets/cards/tinted_box.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace tolvane {

namespace {
// A fixed label width makes the values of rows stacked above one another start at the same place.
constexpr int kLabelColumn = 112;
constexpr double kErrorGlyph = 32;
}

QWidget* auditFactRow(const QString& label, const QString& value, bool selectable)
{
    // The empty Follow names no signal, and the getters return copies of the strings, so the row
    // keeps the text it was built with.
    return auditFactRow({}, [label] { return label; }, [value] { return value; }, selectable);
}

QWidget* auditFactRow(const Follow& follow, std::function<QString()> label, std::function<QString()> value, bool selectable)
{
    auto* row = new QWidget;
    auto* line = rowLayout(row, {0, 0, 0, 8});
    QLabel* name = themedLabel(QString(), sizeLook(12, QFont::Medium, onSurfaceVariant()));
    bindText(name, follow, std::move(label));
    name->setFixedWidth(kLabelColumn);
    line->addWidget(name, 0, Qt::AlignTop);
    // A selectable value wraps over as many lines as it needs, so all of it can be marked and
    // copied; otherwise it stays on one line and is elided.
    if (selectable) {
        QLabel* shown = themedLabel(QString(), sizeLook(12, QFont::Normal, onSurface()));
        shown->setWordWrap(true);
        shown->setTextInteractionFlags(Qt::TextSelectableByMouse);
        bindText(shown, follow, std::move(value));
        line->addWidget(shown, 1, Qt::AlignTop);
    } else {
        ElidedLabel* shown = themedElidedLabel(QString(), 1, sizeLook(12, QFont::Normal, onSurface()));
        bindText(shown, follow, std::move(value));
        line->addWidget(shown, 1, Qt::AlignTop);
    }
    return row;
}

QWidget* auditInlineError(const QString& message)
{
    return auditInlineError({}, [message] { return message; });
}

QWidget* auditErrorState(const QString& message, std::function<void()> retry)
{
    return auditErrorState({}, [message] { return message; }, std::move(retry));
}

QWidget* auditInlineError(const Follow& follow, std::function<QString()> message)
{
    auto* box = new TintedBox([](const ThemeData& t) { return statusVisualOf(t).errorSurface; }, 8);
    box->setObjectName(QStringLiteral("p2p_transfer_audit_inline_error"));
    auto* line = columnLayout(box, {8, 8, 8, 8});
    QLabel* text = themedLabel(QString(), sizeLook(12, QFont::Normal, [](const ThemeData& t) { return statusVisualOf(t).errorText; }));
    // Without this QLabel would guess the format, and a message that looks like markup would be
    // shown as rich text.
    text->setTextFormat(Qt::PlainText);
    bindText(text, follow, std::move(message));
    text->setWordWrap(true);
    line->addWidget(text);
    return box;
}

QWidget* auditErrorState(const Follow& follow, std::function<QString()> message, std::function<void()> retry)
{
    auto* box = new QWidget;
    box->setObjectName(QStringLiteral("p2p_transfer_audit_error_state"));
    auto* column = new QVBoxLayout(box);
    // Together with the stretch at the end this centres the content vertically in whatever height
    // the box gets.
    column->addStretch(1);
    column->addWidget(glyphLabel(QStringLiteral("error_outline"), kErrorGlyph, [](const ThemeData& t) { return t.colorScheme.error; }),
        0, Qt::AlignHCenter);
    column->addSpacing(8);
    QLabel* text = themedLabel(QString(), sizeLook(13, QFont::Normal, onSurface()));
    bindText(text, follow, std::move(message));
    text->setWordWrap(true);
    text->setAlignment(Qt::AlignCenter);
    column->addWidget(text);
    QPushButton* again = appButton(ButtonVariant::text, QString(), QStringLiteral("p2p_transfer_audit_retry"));
    bindText(again, {}, [] { return tolvane::tr(QStringLiteral("common.retry"), QStringLiteral("重试")); });
    // With box as the context, the connection ends when the box is destroyed. retry must hold a
    // callable, as a click invokes it unchecked.
    QObject::connect(again, &QPushButton::clicked, box, std::move(retry));
    column->addWidget(again, 0, Qt::AlignHCenter);
    column->addStretch(1);
    return box;
}

} // namespace tolvane
