/*
 * Builds the lists of supported formats and wraps them in a dialog that deletes itself on closing.
 * buildSupportedFormatsContent() chooses between tabs and a single list by the number of
 * categories, and either way buildFormatWrap() makes the chips. Group i of the formats belongs to
 * category i.
 */
#include "features/convert/presentation/catalogue/supported_formats_dialog.h"

#include "core/i18n/tr.h"
#include "core/i18n/tr_literal.h"
#include "core/widgets/input/app_buttons.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/dialogs/responsive_dialog.h"
#include "core/widgets/layout/flow_layout.h"
#include "core/widgets/text/themed_text.h"

#include <QPointer>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>

namespace tolvane {

namespace {

constexpr int kTabViewHeight = 200;
constexpr int kChipSpacing = 8;

QWidget* buildFormatWrap(const QStringList& formats)
{
    // Made without a parent: the tab widget or the layout that takes it becomes responsible for
    // it.
    auto* holder = new QWidget;
    holder->setObjectName(QStringLiteral("supported_formats_wrap"));
    auto* flow = new FlowLayout(kChipSpacing, kChipSpacing, holder);
    for (const QString& format : formats) {
        auto* chip = appButton(ButtonVariant::tonal, format, QStringLiteral("supported_format_chip"));
        // The chips are buttons used as labels, with no click handler here; without this the Tab
        // key would stop at each one.
        chip->setFocusPolicy(Qt::NoFocus);
        flow->addWidget(chip);
    }
    return holder;
}

}  // namespace

QWidget* buildSupportedFormatsContent(const QList<QStringList>& formatGroups, const QStringList& categories)
{
    auto* content = new QWidget;
    auto* column = columnLayout(content, {0, 0, 0, 0});
    // The categories decide the form, not the groups: four names give four tabs, one name gives a
    // title over its chips, and none gives chips alone. The last two forms show group 0 only.
    if (categories.size() >= 2) {
        auto* tabs = new QTabWidget;
        tabs->setObjectName(QStringLiteral("supported_formats_tabs"));
        tabs->setDocumentMode(true);
        for (qsizetype i = 0; i < categories.size(); ++i) {
            // value() returns an empty list when there are fewer groups than categories, so such a
            // tab has no chips instead of reading past the end.
            tabs->addTab(buildFormatWrap(formatGroups.value(i)), categories[i]);
        }
        // Measured after the tabs are added, because the bar's size hint depends on them. A bar 36
        // high would give 200 + 36 = 236.
        tabs->setFixedHeight(kTabViewHeight + tabs->tabBar()->sizeHint().height());
        column->addWidget(tabs);
        return content;
    }
    if (!categories.isEmpty()) {
        column->addWidget(themedLabel(categories.first(), styleLook(&TextTheme::titleSmall, onSurface()),
                                      QStringLiteral("supported_formats_category")));
    }
    column->addWidget(buildFormatWrap(formatGroups.value(0)));
    return content;
}

ResponsiveDialog* showSupportedFormatsDialog(QWidget* context, const QList<QStringList>& formatGroups,
                                             const QStringList& categories)
{
    ResponsiveDialogSettings settings;
    settings.title = themedLabel(t("convert.formats.title", "支持的格式"), styleLook(&TextTheme::titleLarge, onSurface()));
    settings.content = buildSupportedFormatsContent(formatGroups, categories);
    auto* close = appButton(ButtonVariant::text, t("common.close", "关闭"), QStringLiteral("supported_formats_close"));
    settings.actions = {close};
    settings.semanticLabel = t("convert.formats.title", "支持的格式");
    settings.barrierDismissible = true;
    auto* dialog = new ResponsiveDialog(context ? context->window() : nullptr, settings);
    dialog->setObjectName(QStringLiteral("supported_formats_dialog"));
    // The returned pointer is valid only until the dialog closes; a caller that keeps it longer
    // needs a QPointer.
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    QPointer<ResponsiveDialog> guard(dialog);
    // The dialog is the connection's context, so the handler is dropped with it. The empty
    // optional closes it without a result.
    QObject::connect(close, &QPushButton::clicked, dialog, [guard] {
        if (guard) {
            guard->finishWith(std::nullopt);
        }
    });
    // show() does not wait, so the caller gets the dialog while it is still open.
    dialog->show();
    return dialog;
}

}  // namespace tolvane
