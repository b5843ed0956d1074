/*
 * Draws one category as a card of two rows: label chips with a menu above, model, sample count and
 * shared mark below. The constructor builds every part once and binds it to the changed signal;
 * setEntry stores a new entry and emits that signal, upon which the parts read entry_ again. Edit
 * and delete are passed out through the two callbacks, so the tile itself changes no data.
 */
#include "features/classifier_manager/presentation/pages/classifier_management/classifier_category_tile.h"

#include "features/classifier_manager/presentation/widgets/classifier_texts.h"

#include "core/i18n/tr_literal.h"
#include "core/theme/theme_data.h"
#include "core/widgets/input/app_buttons.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/binding/bound_part.h"
#include "core/widgets/layout/clear_layout.h"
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
    // The menu is a child of the button because QToolButton::setMenu does not take ownership; the
    // actions in turn belong to the menu, so all of them go with the button.
    auto* button = appIconButton(IconButtonVariant::standard, QStringLiteral("more_vert"),
        t("common.more", "更多"));
    button->setObjectName(QStringLiteral("classifier_tile_menu"));
    auto* menu = new QMenu(button);
    QAction* edit = menu->addAction(QString());
    edit->setObjectName(QStringLiteral("edit"));
    QAction* remove = menu->addAction(QString());
    remove->setObjectName(QStringLiteral("delete"));
    // The entries read in the language in force, as the button's tooltip does.
    bindValue(button, {}, [] { return QStringList{t("common.more", "更多"), t("classifier.edit", "编辑"), t("classifier.delete", "删除")}; },
        [edit, remove](QToolButton* more, const QStringList& texts) {
            // The positions match the list built above: 0 the button's own text, 1 edit, 2 delete.
            more->setToolTip(texts.at(0));
            more->setAccessibleName(texts.at(0));
            edit->setText(texts.at(1));
            remove->setText(texts.at(2));
        });
    // The icons are pixmaps with the colour painted in, so a change of theme has to draw them
    // anew.
    watchTheme(button, [button, edit, remove] {
        const ThemeData& theme = themeOf(button);
        edit->setIcon(QIcon(glyphPixmap(QStringLiteral("edit"), 18, theme.colorScheme.onSurface, 2.0)));
        remove->setIcon(QIcon(glyphPixmap(QStringLiteral("delete"), 18, statusError(theme), 2.0)));
    });
    // With the button as context, the connection and the callback it holds end when the button is
    // destroyed.
    QObject::connect(edit, &QAction::triggered, button, [onEdit = std::move(onEdit)] { onEdit(); });
    QObject::connect(remove, &QAction::triggered, button, [onDelete = std::move(onDelete)] { onDelete(); });
    button->setMenu(menu);
    // One click opens the menu at once; the style sheet removes the arrow Qt would otherwise draw
    // beside the glyph.
    button->setPopupMode(QToolButton::InstantPopup);
    button->setStyleSheet(QStringLiteral("QToolButton::menu-indicator { image: none; width: 0; }"));
    return button;
}

// Refills `holder` with what `make` gives for `value`, each time the value reads otherwise: the
// chips of data (the labels, the model) that change only with the category itself.
template <typename Value>
void refillOnChange(QWidget* holder, const Follow& follow, std::function<Value()> value, std::function<QWidget*(const Value&)> make)
{
    auto* layout = columnLayout(holder, {0, 0, 0, 0}, 0);
    // The old content is cleared before the new widget is added, so the holder has one child at a
    // time. If only the sample texts of an entry change, the label and model chips are left
    // standing.
    bindValue(holder, follow, std::move(value), [layout, make = std::move(make)](QWidget*, const Value& shown) {
        clearLayout(layout);
        layout->addWidget(make(shown));
    });
}

} // namespace

ClassifierCategoryTile::ClassifierCategoryTile(std::function<void()> onEdit, std::function<void()> onDelete, QWidget* parent)
    : TintedBox(ColorFn([](const ThemeData& theme) { return theme.colorScheme.surfaceContainerLow; }), 12, parent,
          ColorFn([](const ThemeData& theme) { return theme.colorScheme.outlineVariant; }))
{
    setObjectName(QStringLiteral("classifier_category_tile"));
    // Each part bound to this reads entry_ through the tile. Until the first setEntry that is a
    // default entry, with no labels and no samples, so whoever makes a tile sets its entry
    // straight away.
    const Follow follow(this, &ClassifierCategoryTile::changed);
    auto* column = columnLayout(this, {16, 12, 8, 12}, 8);

    auto* first = rowLayout(8);
    first->addWidget(glyphLabel(QStringLiteral("label"), 20,
                         [](const ThemeData& theme) { return theme.colorScheme.primary; }),
        0, Qt::AlignTop);
    auto* labels = new QWidget;
    // The value type is spelled out because it cannot be deduced from lambdas passed as
    // std::function.
    refillOnChange<QList<LabelNode>>(labels, follow, [this] { return entry_.labels; }, [](const QList<LabelNode>& shown) { return labelChips(shown); });
    first->addWidget(labels, 1);
    first->addWidget(tileMenu(std::move(onEdit), std::move(onDelete)), 0, Qt::AlignTop);
    column->addLayout(first);

    auto* second = rowLayout(12);
    auto* model = new QWidget;
    refillOnChange<QString>(model, follow, [this] { return entry_.embeddingModel.displayLabel(); }, [](const QString& shown) { return textChip(shown); });
    second->addWidget(model);
    auto* samples = themedLabel(QString(), styleLook(&TextTheme::bodySmall, onSurfaceVariant()));
    // Follows the entry for the number: three sample texts put 3 in place of {count}.
    bindText(samples, follow, [this] { return t("classifier.sampleCount", "{count} 条示例", {{QStringLiteral("count"), entry_.sampleTexts.size()}}); });
    second->addWidget(samples);
    auto* sharedSign = glyphLabel(QStringLiteral("cloud_done"), 16, statusInfo);
    // The glyph and its text are separate items in the row, so each carries the same visibility
    // test and they appear and vanish together.
    bindShown(sharedSign, follow, [this] { return entry_.shared; });
    second->addWidget(sharedSign);
    auto* shared = themedLabel(QString(), styleLook(&TextTheme::bodySmall, statusInfo));
    // The wording does not depend on the entry, so it follows nothing but the language; only its
    // visibility is tied to the entry.
    bindText(shared, {}, [] { return t("classifier.shared", "已共享"); });
    bindShown(shared, follow, [this] { return entry_.shared; });
    second->addWidget(shared);
    second->addStretch(1);
    column->addLayout(second);
}

void ClassifierCategoryTile::setEntry(const CategoryEntry& entry)
{
    // Store first, then emit: the bound parts read entry_ while the signal is being delivered and
    // would otherwise show the previous category.
    entry_ = entry;
    emit changed();
}

} // namespace tolvane
