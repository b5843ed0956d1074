/*
 * Builds a dialog with one tappable row per choice and hands the picked index back to an awaiting
 * caller. The frame and the rows' layout are made before the dialog itself, because the base class
 * needs the finished frame; the rows are added afterwards. A tap stores the index and finishes the
 * dialog, and the static choose() reads that index before the dialog is gone.
 */
#include "features/sidebar/presentation/sidebar_choice_dialog.h"

#include "features/sidebar/presentation/sidebar_glyph.h"

#include "core/widgets/layout/box_layout.h"
#include "core/widgets/cards/tappable_card.h"
#include "core/widgets/dialogs/self_deleting_dialog.h"
#include "core/widgets/text/themed_text.h"
#include "core/widgets/dialogs/titled_dialog_settings.h"

#include <QHBoxLayout>
#include <QPointer>
#include <QVBoxLayout>

namespace tolvane {
namespace {

constexpr double kMarkSize = 22;
constexpr int kRowHeight = 56;

QWidget* choiceRow(const SidebarChoice& choice, std::function<void()> onChoose)
{
    auto* row = new TappableCard(std::move(onChoose));
    row->setObjectName(choice.key);
    row->setAccessibleName(choice.title);
    row->setMinimumHeight(kRowHeight);
    auto* line = rowLayout(row, {8, 4, 8, 4}, 12);
    const bool current = choice.current;
    // The colour function outlives this call, since it runs again on theme changes, so it captures
    // the flag by value and not the choice.
    line->addWidget(sidebarGlyph(current ? QStringLiteral("radio_button_checked") : QStringLiteral("radio_button_unchecked"),
        kMarkSize, [current](const ThemeData& t) { return current ? t.colorScheme.primary : t.colorScheme.onSurfaceVariant; }));
    auto* texts = columnLayout(0);
    texts->addWidget(themedElidedLabel(choice.title, 1, styleLook(&TextTheme::bodyLarge, onSurface())));
    if (!choice.subtitle.isEmpty())
        texts->addWidget(themedElidedLabel(choice.subtitle, 1, styleLook(&TextTheme::bodySmall, onSurfaceVariant())));
    line->addLayout(texts, 1);
    return row;
}

} // namespace

// Static because it runs before any dialog object exists; `rows` points into `body`, so the layout
// stays reachable once the frame holds the body.
SidebarChoiceDialog::Parts SidebarChoiceDialog::buildParts(const QString& title)
{
    Parts parts;
    auto* body = new QWidget;
    parts.rows = new QVBoxLayout(body);
    parts.rows->setContentsMargins(0, 0, 0, 0);
    parts.rows->setSpacing(4);
    parts.frame = titledDialogSettings(title, body, {}, {.scrollable = true, .barrierDismissible = true});
    return parts;
}

SidebarChoiceDialog::SidebarChoiceDialog(QWidget* parent, const QString& title, const std::vector<SidebarChoice>& choices)
    : SidebarChoiceDialog(parent, buildParts(title))
{
    // Each row captures its own position, so equal titles stay distinct: the third row answers 2.
    // An empty list gives a dialog that can only be dismissed.
    for (std::size_t index = 0; index < choices.size(); ++index)
        rows_->addWidget(choiceRow(choices[index], [this, index] { choose(index); }));
}

SidebarChoiceDialog::SidebarChoiceDialog(QWidget* parent, Parts parts)
    : ResponsiveDialog(parent, parts.frame)
    , rows_(parts.rows)
{
}

void SidebarChoiceDialog::choose(std::size_t index)
{
    // Stored before finishing, as the waiting reader takes chosen_ once the dialog ends.
    chosen_ = index;
    finishWith(true);
}

QCoro::Task<std::optional<std::size_t>> SidebarChoiceDialog::choose(QWidget* parent, QString title,
    std::vector<SidebarChoice> choices)
{
    QPointer<SidebarChoiceDialog> dialog = new SidebarChoiceDialog(parent, title, choices);
    // The lambda returns a copy of the index, which therefore survives the dialog's deletion.
    QCoro::Task<std::optional<std::size_t>> choosing = showSelfDeletingDialogReading(dialog, [raw = dialog.data()] { return raw->chosen(); });
    co_return co_await choosing;
}

} // namespace tolvane
