/*
 * Lays out the input cards, the results and the history of the text translation, and keeps them in
 * step with textTranslationProvider. The constructor builds the three columns once; arrange()
 * moves them between a wide and a narrow form, and render() fills them from the state. User
 * actions go to the notifier, and its changes come back through the subscription to render().
 * Cards, error bar and result list are updated with as little rebuilding as possible, because the
 * user may be typing or selecting text in them. renderResults() is shared, since the result column
 * depends on both the state and the form.
 */
#include "features/translation/presentation/pages/tabs/text/text_translation_tab.h"

#include "features/translation/presentation/pages/tabs/text/text_input_card.h"
#include "features/translation/presentation/pages/tabs/text/translation_history_panel.h"
#include "features/translation/presentation/widgets/tinted_box.h"
#include "features/translation/presentation/widgets/translation_copy.h"
#include "features/translation/state/translation_providers/text_translation_notifier.h"

#include "core/async/guarded_launch.h"
#include "core/i18n/tr.h"
#include "core/state/provider_container.h"
#include "core/widgets/input/app_buttons.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/theme/scheme_color_of.h"
#include "core/widgets/layout/width_form.h"
#include "core/widgets/feedback/circular_progress.h"
#include "core/widgets/layout/clear_layout.h"
#include "core/widgets/text/glyph_icon.h"
#include "core/widgets/layout/scrolling_column.h"
#include "core/widgets/theme/theme_context.h"
#include "core/widgets/text/themed_text.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QResizeEvent>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

namespace tolvane {

namespace {
// The width at which the form changes between narrow and wide.
constexpr int kWideWidth = 900;
// In the narrow form the three columns get fixed heights inside one scroll area: 320 + 280 + 280 =
// 880 pixels plus spacing, whatever the height of the window.
constexpr int kNarrowInputHeight = 320;
constexpr int kNarrowResultHeight = 280;
constexpr int kNarrowHistoryHeight = 280;
constexpr int kTextTranslationPadding = 16;

QFrame* divider(QFrame::Shape shape)
{
    auto* line = new QFrame;
    line->setFrameShape(shape);
    line->setFrameShadow(QFrame::Plain);
    return line;
}

// Builds the card of one result, numbered from 1. The text is fixed when the card is made, so
// changed results need new cards.
QWidget* resultCard(ProviderContainer& scope, int index, const QString& text)
{
    auto* card = translationOutlinedCard();
    card->setObjectName(QStringLiteral("translation_text_result_card"));
    auto* row = rowLayout(card, {12, 10, 8, 10});
    auto* number = themedLabel(QString::number(index + 1), sizeLook(12, QFont::DemiBold, [](const ThemeData& t) {
        return t.colorScheme.primary;
    }));
    number->setFixedWidth(20);
    row->addWidget(number, 0, Qt::AlignTop);
    auto* body = themedLabel(text, styleLook(&TextTheme::bodyMedium, onSurface()));
    body->setTextInteractionFlags(Qt::TextSelectableByMouse);
    row->addWidget(body, 1);
    auto* copy = appIconButton(IconButtonVariant::standard, QStringLiteral("content_copy"),
        tolvane::tr(QStringLiteral("translation.copy_translation"), QStringLiteral("复制译文")));
    // The card is the context object, so the connection ends with it. The lambda owns a copy of
    // the text but refers to the scope, which has to outlive the card.
    QObject::connect(copy, &QToolButton::clicked, card, [&scope, card, text] {
        copyTranslationText(scope, card, text, tolvane::tr(QStringLiteral("common.copied"), QStringLiteral("已复制")));
    });
    row->addWidget(copy, 0, Qt::AlignTop);
    return card;
}
} // namespace

TextTranslationTab::TextTranslationTab(ProviderContainer& scope, QWidget* parent) : QWidget(parent), scope_(scope)
{
    setObjectName(QStringLiteral("translation_text_tab"));
    // Input column.
    inputColumn_ = new QWidget;
    auto* input = columnLayout(inputColumn_,
        {kTextTranslationPadding, kTextTranslationPadding, kTextTranslationPadding, kTextTranslationPadding});
    auto* header = new QHBoxLayout;
    inputHeader_ = themedLabel(QString(), styleLook(&TextTheme::titleSmall, onSurface()));
    header->addWidget(inputHeader_, 1);
    auto* add = appButton(ButtonVariant::text, tolvane::tr(QStringLiteral("translation.add"), QStringLiteral("添加")),
        QStringLiteral("translation_text_add"));
    setButtonGlyph(add, QStringLiteral("add"));
    // Only the state is changed here; the card for the new text is made by render().
    connect(add, &QPushButton::clicked, this, [this] { scope_.read(textTranslationProvider).addText(); });
    header->addWidget(add);
    input->addLayout(header);
    auto* cardsBox = new QWidget;
    cards_ = columnLayout(cardsBox, {0, 0, 4, 0}, 8);
    auto* cardsScroll = framelessScrollArea();
    auto* cardsHolder = new QWidget;
    auto* holderColumn = columnLayout(cardsHolder, {0, 0, 0, 0});
    holderColumn->addWidget(cardsBox);
    // The stretch takes the spare height, so a few cards stay at the top of the scroll area
    // instead of being spread over it.
    holderColumn->addStretch(1);
    cardsScroll->setWidget(cardsHolder);
    input->addWidget(cardsScroll, 1);
    // A slot of its own lets the error bar come and go between the cards and the button without
    // touching the other widgets.
    errorSlot_ = new QVBoxLayout;
    input->addLayout(errorSlot_);
    translate_ = appButton(ButtonVariant::filled, QString(), QStringLiteral("translation_text_translate"));
    setButtonGlyph(translate_, QStringLiteral("translate"));
    connect(translate_, &QPushButton::clicked, this, [this] { launchGuarded(scope_.read(textTranslationProvider).translate()); });
    input->addWidget(translate_);

    // Result column.
    resultColumn_ = new QWidget;
    auto* results = columnLayout(resultColumn_, {kTextTranslationPadding, kTextTranslationPadding, kTextTranslationPadding, 8});
    auto* resultHead = new QHBoxLayout;
    resultHeader_ = themedLabel(QString(), styleLook(&TextTheme::titleSmall, onSurface()));
    resultHead->addWidget(resultHeader_, 1);
    auto* copyAll = appIconButton(IconButtonVariant::standard, QStringLiteral("copy_all"),
        tolvane::tr(QStringLiteral("translation.copy_all_results"), QStringLiteral("复制全部译文")),
        QStringLiteral("translation_text_copy_all"));
    copyAll_ = copyAll;
    connect(copyAll, &QToolButton::clicked, this, [this] {
        // The results are read on the click and joined with a blank line between them: "a" and "b"
        // are copied as "a", an empty line, "b".
        copyTranslationText(scope_, this, scope_.read(textTranslationProvider).state().results.join(QStringLiteral("\n\n")),
            tolvane::tr(QStringLiteral("translation.copied_all_results"), QStringLiteral("已复制全部译文")));
    });
    resultHead->addWidget(copyAll);
    results->addLayout(resultHead);
    auto* resultBox = new QWidget;
    resultList_ = columnLayout(resultBox, {0, 0, 4, 0}, 8);
    auto* resultScroll = framelessScrollArea();
    resultScroll->setWidget(resultBox);
    results->addWidget(resultScroll, 1);

    history_ = new TranslationHistoryPanel(scope_, [this] { scope_.read(textTranslationProvider).clearHistory(); });
    historyBox_ = history_;

    root_ = rowLayout(this, {0, 0, 0, 0}, 0);
    // arrange() works on the containers and dividers made here, so they have to exist before the
    // width form can call it.
    buildArrangements();
    watch_ = scope_.listen(textTranslationProvider, this, [this] { render(); });
    auto* form = new WidthForm(this, {kWideWidth});
    // With a single threshold, form 1 is the wide one and any other value is taken as narrow.
    form->follow(this, [this](int taken) { arrange(taken == 1); });
    render();
}

// Wide, the input beside the result over the history; narrow, the three one under the other in
// a scroll area. The containers of both are made once; a change of form moves the three columns.
void TextTranslationTab::buildArrangements()
{
    wideDivider_ = divider(QFrame::VLine);
    // A divider, or the scroll area below, is outside the layout whenever the other form is in
    // use. Its parent keeps it owned during that time.
    wideDivider_->setParent(this);
    right_ = new QWidget(this);
    rightColumn_ = columnLayout(right_, {0, 0, 0, 0}, 0);
    historyDivider_ = divider(QFrame::HLine);
    historyDivider_->setParent(right_);
    narrow_ = framelessScrollArea();
    narrow_->setParent(this);
    auto* list = new QWidget;
    narrowColumn_ = columnLayout(list, {0, 0, 0, 0});
    narrow_->setWidget(list);
}

// Empties the three layouts, undoes the size limits of the earlier form, places the columns again
// and shows what belongs to the new form. The columns themselves survive, so the text, cursor and
// cards in them are kept.
void TextTranslationTab::arrange(bool wide)
{
    wide_ = wide;
    for (QBoxLayout* emptied : std::initializer_list<QBoxLayout*>{root_, rightColumn_, narrowColumn_}) {
        // takeAt() hands over the layout item, which has to be deleted here. These layouts hold
        // only widgets and stretches, and deleting a widget's item leaves the widget itself alive.
        while (QLayoutItem* item = emptied->takeAt(0))
            delete item;
    }
    for (QWidget* column : {inputColumn_, resultColumn_, historyBox_}) {
        // The narrow form fixes the heights, which sets both minimum and maximum. Without this
        // reset, the input column would stay 320 pixels high after the window is widened.
        column->setMinimumHeight(0);
        column->setMaximumHeight(QWIDGETSIZE_MAX);
    }
    if (wide) {
        narrow_->hide();
        root_->setDirection(QBoxLayout::LeftToRight);
        // Results and history share the right side 3 to 2, so 500 pixels of free height give about
        // 300 and 200. Left and right are equal with 5 each.
        rightColumn_->addWidget(resultColumn_, 3);
        rightColumn_->addWidget(historyDivider_);
        rightColumn_->addWidget(historyBox_, 2);
        root_->addWidget(inputColumn_, 5);
        root_->addWidget(wideDivider_);
        root_->addWidget(right_, 5);
        wideDivider_->show();
        right_->show();
    } else {
        wideDivider_->hide();
        right_->hide();
        root_->setDirection(QBoxLayout::TopToBottom);
        inputColumn_->setFixedHeight(kNarrowInputHeight);
        resultColumn_->setFixedHeight(kNarrowResultHeight);
        historyBox_->setFixedHeight(kNarrowHistoryHeight);
        // Adding a column to this layout also moves it out of its earlier parent and into the
        // scroll area's content widget.
        narrowColumn_->addWidget(inputColumn_);
        narrowColumn_->addWidget(resultColumn_);
        narrowColumn_->addWidget(historyBox_);
        narrowColumn_->addStretch(1);
        root_->addWidget(narrow_);
        narrow_->show();
    }
    // A widget can be left hidden by a change of parent, so these two are shown explicitly. The
    // result column is left out because renderResults() decides whether it is visible, and that
    // depends on the form just set.
    inputColumn_->show();
    historyBox_->show();
    renderResults();
}

// Brings all parts in line with the state. The number of cards is matched to the texts first, as
// the loop that fills the cards indexes cardViews_ by text. It runs after each edit too, so the
// widgets in use must not be replaced.
void TextTranslationTab::render()
{
    const TextTranslationState& state = scope_.read(textTranslationProvider).state();
    inputHeader_->setText(tolvane::tr(QStringLiteral("translation.source_text_count"), QStringLiteral("原文（{count} 条）"),
        {{QStringLiteral("count"), state.texts.size()}}));
    // Missing cards are added at the end; their place in the list is the index of the text they
    // show.
    while (cardViews_.size() < state.texts.size()) {
        auto* card = new TextInputCard(scope_);
        connect(card, &TextInputCard::edited, this, [this](int index, const QString& text) {
            scope_.read(textTranslationProvider).updateText(index, text);
        });
        connect(card, &TextInputCard::removeRequested, this, [this, card](int index) {
            // Noted before the text is removed, because the render caused by removeText() may run
            // inside that call and needs to know which card to drop.
            removing_ = card;
            scope_.read(textTranslationProvider).removeText(index);
        });
        cards_->addWidget(card);
        cardViews_.append(card);
    }
    // The cards stand for the texts by their place: a text removed takes its own card, and the
    // cards after it show the texts that moved up.
    if (cardViews_.size() > state.texts.size() && removing_ && cardViews_.contains(removing_.data())) {
        // Of cards 0, 1 and 2, removing 1 takes that very card; the last card then becomes 1 and
        // keeps its field, with cursor and undo history.
        cardViews_.removeOne(removing_.data());
        removing_->hide();
        // The card may still be sending removeRequested() further up the call stack, so it is
        // hidden now and deleted once control is back in the event loop.
        removing_->deleteLater();
    }
    // Cleared on each render, so that a later drop in the number of texts isn't blamed on an old
    // removal.
    removing_.clear();
    // Any surplus that no remove button explains is taken from the end.
    while (cardViews_.size() > state.texts.size()) {
        TextInputCard* card = cardViews_.takeLast();
        card->hide();
        card->deleteLater();
    }
    for (int i = 0; i < state.texts.size(); ++i) {
        TextInputCard::Content content;
        content.index = i;
        content.text = state.texts[i];
        // A card's index can differ from the index of its result, so the state translates one into
        // the other. A card without a result keeps both optional fields unset.
        if (const auto result = state.resultOfCard(i)) {
            content.translation = state.results[*result];
            // The list of languages may be shorter than the results; the card then simply shows no
            // chip.
            if (*result < state.detectedLanguages.size()) {
                content.detectedLanguage = state.detectedLanguages[*result];
            }
        }
        // The last remaining text can't be removed, so there is at least one field to type in:
        // with two texts both buttons work, with one it is disabled.
        content.removable = state.texts.size() >= 2;
        content.translating = state.isTranslating;
        cardViews_[i]->show(content);
    }

    const QString error = state.errorMessage.value_or(QString());
    // Compared with the error already shown, so an unchanged message isn't rebuilt on each
    // keystroke.
    if (error != shownError_) {
        shownError_ = error;
        clearLayout(errorSlot_);
        if (!error.isEmpty()) {
            errorSlot_->addWidget(translationErrorBar(error, QStringLiteral("translation_text_error")));
        }
    }
    if (state.isTranslating) {
        translate_->setText(tolvane::tr(QStringLiteral("translation.translating"), QStringLiteral("翻译中…")));
    } else {
        // This counts the filled texts, while the header counts all: three cards with one left
        // blank can read 3 above and 2 on the button.
        translate_->setText(tolvane::tr(QStringLiteral("translation.translate_all_count"), QStringLiteral("翻译全部（{count} 条）"),
            {{QStringLiteral("count"), state.filledCount()}}));
    }
    translate_->setEnabled(!state.isTranslating);
    renderResults();
    history_->setRecords(state.history);
}

// Called by render() when the state changes and by arrange() when the form does. Header, copy
// button and visibility are set each time; the list is rebuilt only if its content differs.
void TextTranslationTab::renderResults()
{
    const TextTranslationState& state = scope_.read(textTranslationProvider).state();
    resultHeader_->setText(tolvane::tr(QStringLiteral("translation.translated_text_count"), QStringLiteral("译文（{count} 条）"),
        {{QStringLiteral("count"), state.results.size()}}));
    copyAll_->setVisible(!state.results.isEmpty());
    // Stacked in the narrow form, an empty result column would only push the history down, so it
    // is hidden. In the wide form it stays, because it holds its place beside the input and
    // carries the placeholder.
    if (wide_ == false) {
        resultColumn_->setVisible(!state.results.isEmpty());
    } else {
        resultColumn_->setVisible(true);
    }
    // Typing also leads here, and a rebuild would lose a selection or scroll position in the
    // results. The count test lets the first call through: no results and no run could equal the
    // initial values while the list is still empty.
    if (state.results == shownResults_ && state.isTranslating == shownTranslating_ && resultList_->count() > 0) {
        return;
    }
    shownResults_ = state.results;
    shownTranslating_ = state.isTranslating;
    clearLayout(resultList_);
    // A run takes precedence over results still in the state, so the spinner replaces the old
    // cards until it ends.
    if (state.isTranslating) {
        // Equal stretches above and below centre the spinner, and likewise the placeholder, in the
        // height of the column.
        resultList_->addStretch(1);
        resultList_->addWidget(new CircularProgress(28, 3, schemeColorOf(&ColorScheme::primary)), 0, Qt::AlignHCenter);
        resultList_->addStretch(1);
    } else if (state.results.isEmpty()) {
        resultList_->addStretch(1);
        addAlignedText(resultList_, themedLabel(tolvane::tr(QStringLiteral("translation.results_placeholder"), QStringLiteral("翻译结果将显示在此处")),
                                   styleLook(&TextTheme::bodyMedium, onSurfaceVariant())), Qt::AlignHCenter);
        resultList_->addStretch(1);
    } else {
        for (int i = 0; i < state.results.size(); ++i) {
            resultList_->addWidget(resultCard(scope_, i, state.results[i]));
        }
        // Keeps the result cards at the top when they don't fill the column.
        resultList_->addStretch(1);
    }
}

} // namespace tolvane
