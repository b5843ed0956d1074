/*
 * Builds the card of one custom dictionary and keeps it in step with the dictionary it was last
 * given. The constructor makes the widgets once and binds the name, badge, description, summary
 * and switch to dictionaryChanged; setDictionary stores a new value and emits that signal, so the
 * same widgets show it. User input goes the other way: a tap, a turn of the switch or a menu
 * choice calls the matching function in actions_ with dictionary_ as it stands at that moment. The
 * card does not change dictionary_ itself on such input.
 */
#include "features/analysis_assets/presentation/dictionary_tab/dictionary_card.h"

#include "features/analysis_assets/presentation/dictionary_tab/resource_view_parts.h"

#include "core/i18n/tr_literal.h"
#include "core/widgets/binding/bound_part.h"
#include "core/widgets/cards/tinted_box.h"
#include "core/widgets/input/app_buttons.h"
#include "core/widgets/input/app_switch.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/text/elided_label.h"
#include "core/widgets/text/glyph_icon.h"
#include "core/widgets/text/themed_text.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QSignalBlocker>
#include <QToolButton>
#include <QVBoxLayout>

namespace tolvane {

// The tap handler goes to the base class before dictionary_ and actions_ are initialised. That
// works because the lambda captures just this and reads both members when a tap comes.
DictionaryCard::DictionaryCard(const DictionaryInfo& dictionary, Actions actions, QWidget* parent)
    : TappableCard([this] { actions_.open(dictionary_); }, parent), dictionary_(dictionary), actions_(std::move(actions))
{
    setObjectName(QStringLiteral("analysis_dictionary_card"));
    const Follow shown(this, &DictionaryCard::dictionaryChanged);
    // Builds the arguments from dictionary_ at each call, so the accessible names of the switch
    // and the menu button follow a renamed dictionary.
    const auto named = [this] { return TrArgs{{QStringLiteral("name"), dictionary_.name}}; };
    // The row opens the dictionary it shows, and says which; its switch and menu say whose they are.
    bindValue(static_cast<QWidget*>(this), shown, [this] { return dictionary_.name; }, &QWidget::setAccessibleName);
    auto* frame = columnLayout(this, {0, 0, 0, 0});
    auto* box = new TintedBox([](const ThemeData& t) {
        return TintedBox::Look{t.colorScheme.surfaceContainerLow, {t.colorScheme.outlineVariant, 1}, 12};
    });
    frame->addWidget(box);
    auto* row = rowLayout(box, {16, 12, 12, 12}, 12);
    auto* tile = new TintedBox([](const ThemeData& t) { return t.colorScheme.primaryContainer; }, 8);
    auto* tileLayout = rowLayout(tile, {8, 8, 8, 8});
    tileLayout->addWidget(glyphLabel(QStringLiteral("book"), 20,
        [](const ThemeData& t) { return t.colorScheme.onPrimaryContainer; }));
    row->addWidget(tile);
    auto* texts = columnLayout(2);
    auto* titleRow = new QHBoxLayout;
    auto* name = resourceTitle(dictionary_.name);
    // Left to its default, QLabel guesses the format, and a name containing markup would be
    // rendered as rich text. The name is user data, so it is shown letter for letter.
    name->setTextFormat(Qt::PlainText);
    bindText(name, shown, [this] { return dictionary_.name; });
    titleRow->addWidget(name);
    auto* badge = new TintedBox([](const ThemeData& t) { return t.colorScheme.surfaceContainerHighest; }, 6);
    auto* badgeLayout = rowLayout(badge, {6, 1, 6, 1});
    badgeLayout->addWidget(resourceHint(t("text_analysis.dictionary.disabled", "已禁用")));
    bindShown(badge, shown, [this] { return !dictionary_.enabled; });
    titleRow->addWidget(badge);
    titleRow->addStretch(1);
    texts->addLayout(titleRow);
    // A missing description hides the whole line. One that is present but empty still counts as a
    // value, so its label stays visible.
    auto* description = themedElidedLabel(dictionary_.description.value_or(QString()), 1,
        styleLook(&TextTheme::bodySmall, onSurfaceVariant()));
    bindText(description, shown, [this] { return dictionary_.description.value_or(QString()); });
    bindShown(description, shown, [this] { return dictionary_.description.has_value(); });
    texts->addWidget(description);
    auto* summary = resourceHint(QString());
    bindText(summary, shown, [this] {
        return t("text_analysis.dictionary.summary", "{count} 个词条 · {size}",
            {{QStringLiteral("count"), dictionary_.entryCount}, {QStringLiteral("size"), dictionary_.formattedSize()}});
    });
    texts->addWidget(summary);
    row->addLayout(texts, 1);

    auto* enabled = new AppSwitch;
    enabled->setObjectName(QStringLiteral("analysis_dictionary_enabled"));
    // Set from the dictionary read without a word to the node agent: only a turn of the user's asks.
    bindValue(
        enabled, shown, [this] { return dictionary_.enabled; },
        [](AppSwitch* toggle, bool on) {
            // setChecked emits toggled when the state changes, and the connection below would take
            // that for a turn by the user and call actions_.enable. The blocker lasts until the
            // lambda returns; the explicit update asks for the repaint while the signals are
            // silent.
            const QSignalBlocker quiet(toggle);
            toggle->setChecked(on);
            toggle->update();
        });
    bindValue(enabled, shown, [this, named] { return t("text_analysis.dictionary.enable_named", "启用词典 {name}", named()); },
        &QWidget::setAccessibleName);
    // At this point dictionary_ still holds the enabled value last read, so the wanted state
    // travels separately in on.
    connect(enabled, &AppSwitch::toggled, this, [this](bool on) { actions_.enable(dictionary_, on); });
    row->addWidget(enabled);
    auto* more = appIconButton(IconButtonVariant::standard, QStringLiteral("more_vert"),
        t("text_analysis.more", "更多"), QStringLiteral("analysis_dictionary_menu"));
    bindValue(more, shown, [this, named] { return t("text_analysis.dictionary.more_named", "{name} 的更多操作", named()); },
        &QWidget::setAccessibleName);
    auto* menu = new QMenu(more);
    // The data strings give each menu entry an identity that does not depend on its translated
    // label. With the card as context object, Qt drops the connections when the card goes.
    menu->addAction(t("text_analysis.dictionary.export", "Export"), this, [this] { actions_.exportIt(dictionary_); })
        ->setData(QStringLiteral("export"));
    menu->addAction(t("text_analysis.delete", "删除"), this, [this] { actions_.remove(dictionary_); })
        ->setData(QStringLiteral("delete"));
    // popup returns at once instead of waiting for a choice. The point (0, height) is the button's
    // lower left corner, so the menu opens right beneath it.
    connect(more, &QToolButton::clicked, more, [more, menu] { menu->popup(more->mapToGlobal(QPoint(0, more->height()))); });
    row->addWidget(more);
    row->addWidget(glyphLabel(QStringLiteral("chevron_right"), 20, onSurfaceVariant()));
}

// Giving the card an equal dictionary is free: nothing is emitted and no binding runs.
void DictionaryCard::setDictionary(const DictionaryInfo& dictionary)
{
    if (dictionary == dictionary_)
        return;
    // Store first, then emit, because the bindings read dictionary_ while the signal is being
    // delivered.
    dictionary_ = dictionary;
    emit dictionaryChanged();
}

} // namespace tolvane
