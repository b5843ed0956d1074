/*
 * Builds the custom-address dialog and returns to the caller while it is still open. The outcome
 * travels through the two button handlers: cancel finishes with false, while start passes the
 * typed text to the caller's callback, whose answer decides whether the dialog closes. Checking
 * the address is left to that callback.
 */
#include "features/analysis_console/presentation/model/custom_download_dialog.h"
#include "core/i18n/tr.h"

#include "core/i18n/tr_literal.h"
#include "core/widgets/input/app_buttons.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/dialogs/responsive_dialog.h"
#include "core/widgets/input/input_look.h"
#include "core/widgets/text/themed_text.h"
#include "features/plugin_settings/frame/settings_card.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace tolvane {

namespace {

QLabel* plain(const QString& text, TextLookFn look)
{
    auto* label = themedLabel(text, std::move(look));
    return label;
}

} // namespace

void showCustomDownloadDialog(QWidget* context, const QString& modelName, const QString& helper,
    std::function<bool(const QString&)> onStart)
{
    auto* content = new QWidget;
    auto* column = columnLayout(content, {0, 0, 0, 0}, 12);
    column->addWidget(plain(tolvane::tr(QStringLiteral("analysis.model.custom_url_prompt"),
                                QStringLiteral("请输入模型 \"{name}\" 的下载链接："), {{QStringLiteral("name"), modelName}}),
        sizeLook(13, 400, onSurface())));
    auto* field = columnLayout(4);
    field->addWidget(plain(t("analysis.model.custom_url_label", "下载 URL"), sizeLook(12, 500, onSurface())));
    auto* url = new QPlainTextEdit;
    url->setObjectName(QStringLiteral("analysis_custom_download_url"));
    url->setPlaceholderText(QStringLiteral("https://..."));
    url->setAccessibleName(tolvane::tr(QStringLiteral("analysis.model.custom_url_label"), QStringLiteral("下载 URL")));
    // Room for two lines of text plus 24 pixels: a line spacing of 18 gives 60.
    url->setFixedHeight(2 * url->fontMetrics().lineSpacing() + 24);
    applyInputLook(url);
    field->addWidget(url);
    field->addWidget(plain(helper, sizeLook(12, 400, hintColor())));
    column->addLayout(field);
    auto* cancel = appButton(ButtonVariant::text, t("common.cancel", "取消"), QStringLiteral("analysis_custom_download_cancel"));
    auto* start = appButton(ButtonVariant::filled, t("analysis.model.custom_url_start", "开始下载"),
        QStringLiteral("analysis_custom_download_start"));
    ResponsiveDialogSettings settings;
    settings.title = plain(t("analysis.model.custom_url_title", "从自定义 URL 下载"),
        styleLook(&TextTheme::titleLarge, onSurface(), 1.0, 600));
    settings.content = content;
    settings.actions = {cancel, start};
    // The dialog deletes itself on close, so the handlers hold a QPointer, which turns null then,
    // and test it before use.
    QPointer<ResponsiveDialog> dialog = new ResponsiveDialog(context ? context->window() : nullptr, settings);
    dialog->setObjectName(QStringLiteral("analysis_custom_download_dialog"));
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    QObject::connect(cancel, &QPushButton::clicked, dialog, [dialog] {
        if (dialog)
            dialog->finishWith(false);
    });
    QObject::connect(start, &QPushButton::clicked, dialog, [dialog, url, onStart = std::move(onStart)] {
        const QString text = url->toPlainText();
        // Only a wholly empty field stops here; spaces or a malformed address go on to the
        // callback.
        if (text.isEmpty())
            return;
        // The callback runs first because its result decides the closing. It is the caller's code,
        // so the dialog is tested again after it. On false the dialog and the typed text stay for
        // another try.
        if (onStart(text) && dialog)
            dialog->finishWith(true);
    });
    // open() does not block, which is why the callback was moved into the handler instead of being
    // used from this call's frame.
    dialog->open();
}

} // namespace tolvane
