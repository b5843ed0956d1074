#include "features/classifier_manager/presentation/pages/classifier_management/classifier_category_tile.h"

#include "features/classifier_manager/presentation/widgets/classifier_texts.h"

#include "core/i18n/tr_literal.h"
#include "core/theme/theme_data.h"
#include "core/widgets/input/app_buttons.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/text/glyph_icon.h"
#include "core/widgets/theme/theme_context.h"
#include "core/widgets/theme/theme_watch.h"
#include "core/widgets/text/themed_text.h"
#include "core/widgets/cards/tinted_box.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QToolButton>
#include <QVBoxLayout>

namespace tolvane {

namespace {

QColor statusError(const ThemeData& theme)
{
    return statusVisualOf(theme).error;
}

QColor statusInfo(const ThemeData& theme)
{
    return statusVisualOf(theme).info;
}

QToolButton* tileMenu(std::function<void()> onEdit, std::function<void()> onDelete)
{
    auto* button = appIconButton(IconButtonVariant::standard, QStringLiteral("more_vert"),
        t("common.more", "更多"));
    button->setObjectName(QStringLiteral("classifier_tile_menu"));
    auto* menu = new QMenu(button);
    QAction* edit = menu->addAction(t("classifier.edit", "编辑"));
    edit->setObjectName(QStringLiteral("edit"));
    QAction* remove = menu->addAction(t("classifier.delete", "删除"));
    remove->setObjectName(QStringLiteral("delete"));
    watchTheme(button, [button, edit, remove] {
        const ThemeData& theme = themeOf(button);
        edit->setIcon(QIcon(glyphPixmap(QStringLiteral("edit"), 18, theme.colorScheme.onSurface, 2.0)));
        remove->setIcon(QIcon(glyphPixmap(QStringLiteral("delete"), 18, statusError(theme), 2.0)));
    });
    QObject::connect(edit, &QAction::triggered, button, [onEdit = std::move(onEdit)] { onEdit(); });
    QObject::connect(remove, &QAction::triggered, button, [onDelete = std::move(onDelete)] { onDelete(); });
    button->setMenu(menu);
    button->setPopupMode(QToolButton::InstantPopup);
    button->setStyleSheet(QStringLiteral("QToolButton::menu-indicator { image: none; width: 0; }"));
    return button;
}

} // namespace

QWidget* classifierCategoryTile(const CategoryEntry& entry, std::function<void()> onEdit,
    std::function<void()> onDelete)
{
    auto* card = new TintedBox(ColorFn([](const ThemeData& theme) { return theme.colorScheme.surfaceContainerLow; }),
        12, nullptr, ColorFn([](const ThemeData& theme) { return theme.colorScheme.outlineVariant; }));
    card->setObjectName(QStringLiteral("classifier_category_tile"));
    auto* column = columnLayout(card, {16, 12, 8, 12}, 8);

    auto* first = rowLayout(8);
    first->addWidget(glyphLabel(QStringLiteral("label"), 20,
                         [](const ThemeData& theme) { return theme.colorScheme.primary; }),
        0, Qt::AlignTop);
    first->addWidget(labelChips(entry.labels), 1);
    first->addWidget(tileMenu(std::move(onEdit), std::move(onDelete)), 0, Qt::AlignTop);
    column->addLayout(first);

    auto* second = rowLayout(12);
    second->addWidget(textChip(entry.embeddingModel.displayLabel()));
    second->addWidget(themedLabel(t("classifier.sampleCount", "{count} 条示例",
                                      {{QStringLiteral("count"), entry.sampleTexts.size()}}),
        styleLook(&TextTheme::bodySmall, onSurfaceVariant())));
    if (entry.shared) {
        second->addWidget(glyphLabel(QStringLiteral("cloud_done"), 16, statusInfo));
        second->addWidget(themedLabel(t("classifier.shared", "已共享"),
            styleLook(&TextTheme::bodySmall, statusInfo)));
    }
    second->addStretch(1);
    column->addLayout(second);
    return card;
}

} // namespace tolvane
