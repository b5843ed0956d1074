/*
 * Draws one synonym group as a card: the main word and two icon buttons on top, a flow of quieter
 * pills below. The constructor builds the fixed parts once and ends in showGroup; setGroup swaps
 * the stored group and runs showGroup again. The button handlers and showGroup read the same
 * group_, so a press acts on what is drawn. chips_ decides which pills exist and the flow where
 * they stand, so showGroup has to bring the two into line.
 */
#include "features/analysis_assets/presentation/dictionary_tab/synonym_group_card.h"

#include "features/analysis_assets/presentation/dictionary_tab/language_view.h"

#include "features/analysis_assets/presentation/dictionary_tab/resource_view_parts.h"

#include "core/i18n/tr.h"
#include "core/widgets/input/app_buttons.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/layout/flow_layout.h"
#include "core/widgets/text/themed_text.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

namespace tolvane {

namespace {

// A word in a rounded box: the main word strong, a synonym quieter.
QWidget* pill(const QString& text, bool strong, QLabel** label = nullptr)
{
    auto* box = new TintedBox(strong ? ColorFn([](const ThemeData& t) { return t.colorScheme.primaryContainer; })
                                     : ColorFn([](const ThemeData& t) { return t.colorScheme.surfaceContainerHigh; }),
        12);
    auto* row = rowLayout(box, {10, 3, 10, 3});
    auto* word = themedLabel(text, styleLook(strong ? &TextTheme::titleSmall : &TextTheme::labelLarge, onSurface()));
    row->addWidget(word);
    // Maximum caps the width at the size hint, so a pill does not stretch past its word when the
    // row has room to spare.
    box->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
    // Handed out for a caller that changes the word later: the card starts with an empty main word
    // and showGroup fills it in.
    if (label)
        *label = word;
    return box;
}

} // namespace

SynonymPill::SynonymPill(const QString& text)
    : TintedBox(ColorFn([](const ThemeData& t) { return t.colorScheme.surfaceContainerHigh; }), 12)
{
    auto* row = rowLayout(this, {10, 3, 10, 3});
    word_ = themedLabel(text, styleLook(&TextTheme::labelLarge, onSurface()));
    row->addWidget(word_);
    setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
}

void SynonymPill::setText(const QString& text)
{
    word_->setText(text);
}

// A synonym is its own key, so chips_ needs no update step: an edited word is a new key, and a
// pill found by its key already shows the right text.
SynonymGroupCard::SynonymGroupCard(const SynonymGroup& group, Action edit, Action remove, QWidget* parent)
    : TintedBox(
          [](const ThemeData& t) {
              return TintedBox::Look{t.colorScheme.surfaceContainerLow, {t.colorScheme.outlineVariant, 1}, 12};
          },
          parent),
      group_(group), chips_({.keyOf = [](const QString& synonym) { return synonym; },
                         .make = [](const QString& synonym) { return new SynonymPill(synonym); },
                         .update = {},
                         // Another group's synonyms take the pills of the group before.
                         .reuse = [](SynonymPill* pill, const QString& synonym) { pill->setText(synonym); },
                         .spares = LanguageView::kRowsKeptForAnotherLanguage})
{
    setObjectName(QStringLiteral("analysis_synonym_card"));
    auto* layout = columnLayout(this, {16, 12, 16, 12}, 8);
    auto* top = new QHBoxLayout;
    top->addWidget(pill(QString(), true, &mainWord_));
    top->addStretch(1);
    auto* editButton = appIconButton(IconButtonVariant::standard, QStringLiteral("edit"),
        tolvane::tr(QStringLiteral("text_analysis.edit"), QStringLiteral("编辑")), QStringLiteral("analysis_synonym_edit"));
    // The handler keeps the action but reads group_ at the press, so setGroup has nothing to
    // reconnect.
    connect(editButton, &QToolButton::clicked, this, [this, edit = std::move(edit)] { edit(group_); });
    top->addWidget(editButton);
    auto* removeButton = dangerIconButton(QStringLiteral("delete"),
        tolvane::tr(QStringLiteral("text_analysis.delete"), QStringLiteral("删除")), QStringLiteral("analysis_synonym_delete"));
    connect(removeButton, &QToolButton::clicked, this, [this, remove = std::move(remove)] { remove(group_); });
    top->addWidget(removeButton);
    layout->addLayout(top);
    auto* chips = new QWidget;
    chipsFlow_ = new FlowLayout(6, 6, chips);
    layout->addWidget(chips);
    // Has to come last: it writes through mainWord_ and chipsFlow_, which are set above.
    showGroup();
}

void SynonymGroupCard::setGroup(const SynonymGroup& group)
{
    if (group == group_)
        return;
    group_ = group;
    showGroup();
}

void SynonymGroupCard::showGroup()
{
    mainWord_->setText(group_.mainWord);
    const QList<SynonymPill*>& chips = chips_.sync(group_.synonyms);
    // The flow lays its items out in the order they were added: they are added again in the
    // group's order only when it differs.
    bool inOrder = chipsFlow_->count() >= chips.size();
    // With pills a, b in the flow and a, b, c wanted, the count 2 < 3 already settles it and
    // itemAt is not asked past the end. With a, b held and b, a wanted, index 0 differs and the
    // loop stops there.
    for (int index = 0; inOrder && index < chips.size(); ++index)
        inOrder = chipsFlow_->itemAt(index)->widget() == chips.at(index);
    if (!inOrder) {
        // This takes the pills out of the layout without deleting them, so the same widgets can be
        // added again below.
        for (QWidget* chip : chips)
            chipsFlow_->removeWidget(chip);
        for (QWidget* chip : chips)
            chipsFlow_->addWidget(chip);
    }
}

} // namespace tolvane
