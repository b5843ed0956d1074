/*
 * Builds a dialog around a text field and lets a callback judge what was typed. Nothing is
 * returned to the caller: the accepted range reaches it only through `take`, which runs at each
 * press of OK. A refusal keeps the dialog open with an error line below the field, while
 * acceptance or Cancel finishes it. The range syntax is not examined here at all.
 */
#include "features/document_tools/presentation/widgets/page_range_dialog.h"

#include "core/i18n/tr_literal.h"
#include "core/theme/status_visual_theme.h"
#include "core/widgets/input/app_buttons.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/dialogs/responsive_dialog.h"
#include "core/widgets/text/themed_text.h"

#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

namespace tolvane::document_tools {

// `take` may be called several times before it accepts, so it must leave its captured state usable
// after returning false. `question` is read only while the dialog is being built.
void askPageRange(QWidget* over, const PageRangeQuestion& question, std::function<bool(const QString& text)> take)
{
    auto* content = new QWidget;
    auto* column = columnLayout(content, {0, 0, 0, 0}, 8);
    auto* name = themedLabel(t("document_tools.file_label", "File: {name}", {{QStringLiteral("name"), question.fileName}}),
                             styleLook(&TextTheme::bodyMedium, onSurface()));
    name->setTextInteractionFlags(Qt::TextSelectableByMouse);
    column->addWidget(name);
    column->addWidget(themedLabel(t("document_tools.total_pages_label", "Total Pages: {count}",
                                    {{QStringLiteral("count"), QString::number(question.pageCount)}}),
                                  styleLook(&TextTheme::bodySmall, onSurfaceVariant())));
    column->addWidget(themedLabel(t("document_tools.page_range", "Page Range"), styleLook(&TextTheme::labelMedium, onSurface())));
    auto* field = new QLineEdit(question.range);
    field->setObjectName(question.key + QStringLiteral("_page_range_field"));
    field->setPlaceholderText(t("document_tools.page_range_hint", "Click pages on the left to select, or enter page ranges"));
    column->addWidget(field);
    auto* invalid = themedLabel(t("document_tools.page_range_invalid", "Page range is invalid"),
                                styleLook(&TextTheme::bodySmall, [](const ThemeData& theme) { return statusVisualOf(theme).error; }));
    // Takes no room in the column until a range has been refused.
    invalid->hide();
    column->addWidget(invalid);
    auto* cancel = appButton(ButtonVariant::text, t("document_tools.cancel", "Cancel"), question.key + QStringLiteral("_range_cancel"));
    auto* ok = appButton(ButtonVariant::filled, t("document_tools.ok", "OK"), question.key + QStringLiteral("_range_ok"));
    ResponsiveDialogSettings settings;
    settings.title = themedLabel(t("document_tools.set_page_range", "Set page range"),
                                 styleLook(&TextTheme::titleLarge, onSurface(), 1.0, 600));
    settings.content = content;
    settings.actions = {cancel, ok};
    QPointer<ResponsiveDialog> dialog = new ResponsiveDialog(over, settings);
    dialog->setObjectName(question.key + QStringLiteral("_range_dialog"));
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    // The dialog is the context object of both connections, so the handlers go away with it and
    // cannot run on a deleted dialog.
    QObject::connect(cancel, &QPushButton::clicked, dialog, [dialog] { dialog->finishWith(false); });
    QObject::connect(ok, &QPushButton::clicked, dialog, [dialog, field, invalid, take = std::move(take)] {
        // For a 12-page file, a `take` that refuses "20-30" leads to the error line, and the typed
        // text stays in the field to be corrected.
        if (!take(field->text())) {
            invalid->show();
            return;
        }
        dialog->finishWith(true);
    });
    dialog->open();
}

}  // namespace tolvane::document_tools
