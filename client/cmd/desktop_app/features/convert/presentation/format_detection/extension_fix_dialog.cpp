/*
 * Lists the planned renames in a dialog and turns the user's choice into a bool for the waiting
 * coroutine. Each button finishes the dialog with its answer, and the coroutine goes on when the
 * dialog signals that it was answered. No file is renamed here; the caller acts on the result.
 */
#include "features/convert/presentation/format_detection/extension_fix_dialog.h"

#include "features/convert/domain/format_detection/detection_records.h"

#include "core/i18n/tr.h"
#include "core/i18n/tr_literal.h"
#include "core/widgets/dialogs/responsive_dialog.h"
#include "core/widgets/input/app_buttons.h"
#include "core/widgets/text/elided_label.h"
#include "core/widgets/text/themed_text.h"

#include <QCoro/QCoroSignal>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace tolvane {

namespace {

constexpr int kPreviewListHeight = 360;

QString baseName(const QString& path)
{
    // Without a slash lastIndexOf() gives -1, so the text is kept from position 0, whole;
    // "/a/b.png" gives "b.png".
    return path.mid(path.lastIndexOf(QLatin1Char('/')) + 1);
}

}  // namespace

QCoro::Task<bool> showFixPreviewDialog(QWidget* context, QList<ExtensionFixPreview> previews)
{
    auto* list = new QWidget;
    auto* column = new QVBoxLayout(list);
    for (const ExtensionFixPreview& preview : previews) {
        column->addWidget(themedElidedLabel(baseName(preview.sourcePath), 1, styleLook(&TextTheme::bodyMedium, onSurface())));
        column->addWidget(themedElidedLabel(tolvane::tr(QStringLiteral("convert.detect.fix_to"), QStringLiteral("修复为：{name}"),
                                                            {{QStringLiteral("name"), baseName(preview.targetPath)}}), 1,
                                            styleLook(&TextTheme::bodySmall, onSurfaceVariant())));
        if (preview.targetExists) {
            column->addWidget(themedLabel(t("convert.detect.target_exists", "目标文件已存在，已自动追加序号"),
                                          styleLook(&TextTheme::bodySmall, [](const ThemeData& t) { return t.colorScheme.tertiary; })));
        }
    }
    auto* scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    // A ceiling, so a long list of renames scrolls inside it rather than stretching the dialog.
    scroll->setMaximumHeight(kPreviewListHeight);
    scroll->setWidget(list);
    ResponsiveDialogSettings settings;
    settings.title = themedLabel(t("convert.detect.confirm_title", "确认修复扩展名"), styleLook(&TextTheme::titleLarge, onSurface()));
    settings.content = scroll;
    auto* cancel = appButton(ButtonVariant::text, t("convert.batch_image.cancel", "取消"));
    auto* confirm = appButton(ButtonVariant::filled, t("convert.detect.confirm_fix", "确认修复"), QStringLiteral("convert_lite_detection_fix_all"));
    settings.actions = {cancel, confirm};
    settings.barrierDismissible = true;
    // The dialog deletes itself on close, so it is held by a pointer that turns null with it.
    // Without a context it has no parent.
    QPointer<ResponsiveDialog> dialog = new ResponsiveDialog(context ? context->window() : nullptr, settings);
    dialog->setObjectName(QStringLiteral("convert_lite_detection_fix_dialog"));
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    QObject::connect(cancel, &QPushButton::clicked, dialog, [dialog] { dialog->finishWith(false); });
    QObject::connect(confirm, &QPushButton::clicked, dialog, [dialog] { dialog->finishWith(true); });
    dialog->show();
    const std::optional<bool> answer = co_await qCoro(dialog.data(), &ResponsiveDialog::answered);
    // An empty answer reads as a refusal, so renaming needs an explicit yes.
    co_return answer.value_or(false);
}

}  // namespace tolvane
