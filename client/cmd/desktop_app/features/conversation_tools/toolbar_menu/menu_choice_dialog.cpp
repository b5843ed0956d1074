/*
 * Shows a list of rows in a dialog and reports the index of the one tapped. The rows are built
 * before the dialog object exists, so their taps go through a shared function that the constructor
 * fills in afterwards. A tap stores the index and closes the dialog, and the static choose hands
 * that index to the awaiting caller.
 */
#include "features/conversation_tools/toolbar_menu/menu_choice_dialog.h"

#include "core/widgets/layout/box_layout.h"
#include "core/widgets/cards/tappable_card.h"
#include "core/widgets/dialogs/dialog_parts.h"
#include "core/widgets/text/glyph_icon.h"
#include "core/widgets/dialogs/self_deleting_dialog.h"
#include "core/widgets/text/themed_text.h"
#include "core/widgets/dialogs/titled_dialog_settings.h"
#include "core/theme/app_theme.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>

namespace tolvane {
namespace {

constexpr double kMarkSize = 22;
constexpr int kRowHeight = 48;

QWidget* choiceRow(const MenuChoice& choice, std::function<void()> onChoose)
{
    auto* row = new TappableCard(std::move(onChoose));
    if (!choice.key.isEmpty())
        row->setObjectName(choice.key);
    row->setAccessibleName(choice.title);
    row->setMinimumHeight(kRowHeight);
    auto* line = rowLayout(row, {12, 6, 12, 6}, 12);
    const bool selected = choice.selected;
    // An empty glyph makes this a radio row; with a glyph given, `selected` changes nothing in the
    // row's look.
    const bool radio = choice.glyph.isEmpty();
    const QString glyph = radio
        ? (selected ? QStringLiteral("radio_button_checked") : QStringLiteral("radio_button_unchecked"))
        : choice.glyph;
    // The colour is computed from the theme passed in, with the flags captured by value because
    // `choice` is only borrowed. Just the unselected radio mark is muted; the rest use the primary
    // colour.
    line->addWidget(glyphLabel(glyph, kMarkSize, [selected, radio](const ThemeData& t) {
        return radio && !selected ? t.colorScheme.onSurfaceVariant : t.colorScheme.primary;
    }), 0, Qt::AlignTop);
    auto* texts = columnLayout(2);
    texts->addWidget(themedElidedLabel(choice.title, 1, styleLook(&TextTheme::bodyLarge, onSurface())));
    if (!choice.subtitle.isEmpty()) {
        QLabel* subtitle = themedLabel(choice.subtitle, styleLook(&TextTheme::bodySmall, onSurfaceVariant()));
        subtitle->setWordWrap(true);
        texts->addWidget(subtitle);
    }
    line->addLayout(texts, 1);
    return row;
}

} // namespace

MenuChoiceDialog::Parts MenuChoiceDialog::buildParts(const QString& title, const std::vector<MenuChoice>& choices,
    const QString& hint)
{
    Parts parts;
    parts.onChoose = std::make_shared<std::function<void(int)>>();
    auto* body = new QWidget;
    auto* column = columnLayout(body, {0, 0, 0, 0}, 0);
    if (!hint.isEmpty()) {
        QLabel* text = themedLabel(hint, styleLook(&TextTheme::bodySmall, onSurfaceVariant()));
        text->setWordWrap(true);
        auto* inset = rowLayout({24, 0, 24, 8});
        inset->addWidget(text);
        column->addLayout(inset);
    }
    auto* list = columnLayout({0, 0, 0, 0}, 4);
    for (int index = 0; index < int(choices.size()); ++index) {
        // Each row captures its own index and a share of the callback, so the function outlives
        // `parts`. The test inside covers a tap arriving before the function is filled in.
        QWidget* row = choiceRow(choices[std::size_t(index)], [onChoose = parts.onChoose, index] {
            if (*onChoose)
                (*onChoose)(index);
        });
        parts.rows.append(row);
        list->addWidget(row);
    }
    column->addLayout(list);
    parts.frame = titledDialogSettings(title, body, {}, {.scrollable = true, .barrierDismissible = true});
    return parts;
}

MenuChoiceDialog::MenuChoiceDialog(QWidget* parent, const QString& title, const std::vector<MenuChoice>& choices,
    const QString& hint)
    : MenuChoiceDialog(parent, buildParts(title, choices, hint))
{
}

MenuChoiceDialog::MenuChoiceDialog(QWidget* parent, Parts parts)
    : ResponsiveDialog(parent, parts.frame)
    , rows_(parts.rows)
{
    *parts.onChoose = [this](int index) { choose(index); };
}

void MenuChoiceDialog::choose(int index)
{
    // Stored before closing, because the awaiting caller reads the index once the dialog finishes.
    // Dismissal never gets here, so the choice stays empty.
    chosen_ = index;
    finishWith(true);
}

QCoro::Task<std::optional<int>> MenuChoiceDialog::choose(QWidget* parent, QString title, std::vector<MenuChoice> choices,
    QString hint, QString key)
{
    QPointer<MenuChoiceDialog> dialog = new MenuChoiceDialog(parent, title, choices, hint);
    if (!key.isEmpty())
        dialog->setObjectName(key);
    // The dialog deletes itself, so its choice is fetched through this callback instead of being
    // read after the await, when the object may be gone.
    QCoro::Task<std::optional<int>> choosing = showSelfDeletingDialogReading(dialog, [raw = dialog.data()] { return raw->chosen(); });
    co_return co_await choosing;
}

} // namespace tolvane
