/*
 * Shows a language's stopwords as removable chips that a search narrows down, with dialogs to add
 * words or import a file. Changes to the word list, the language and the search text all lead to
 * showState, which syncs the chips with the words, splits them into matching and hidden, has
 * placeChips deal out the matching ones, and then signals the bound labels to read the new counts.
 * Adding, removing and importing only launch an operation on the node agent's data; the chips
 * follow when the watched list changes.
 */
#include "features/analysis_assets/presentation/dictionary_tab/stopwords_view.h"

#include "features/analysis_assets/presentation/dictionary_tab/import_file_dialog.h"
#include "features/analysis_assets/presentation/dictionary_tab/resource_view_parts.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/layout/scrolling_column.h"
#include "features/analysis_assets/state/dictionary_query_providers.h"

#include "core/async/guarded_launch.h"
#include "core/feedback/scaffold_messenger_x.h"
#include "core/i18n/tr.h"
#include "core/state/provider_container.h"
#include "core/widgets/input/app_buttons.h"
#include "core/widgets/binding/bound_part.h"
#include "core/widgets/layout/flow_layout.h"
#include "core/widgets/text/glyph_icon.h"
#include "core/widgets/text/themed_text.h"
#include "core/widgets/input/themed_text_field.h"
#include "core/widgets/cards/tinted_box.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QToolButton>
#include <QVBoxLayout>

namespace tolvane {

namespace {

// A row is a flow layout of its own, so this limits the chips in one row widget; it doesn't fix
// their width.
constexpr int kChipsPerRow = 4;

} // namespace

// The chip keeps its own copy of the word, because it can be handed another word later. The remove
// callback gets the word held at the time of the press.
StopwordChip::StopwordChip(const QString& word, std::function<void(const QString&)> remove)
    : TintedBox([](const ThemeData& t) { return TintedBox::Look{t.colorScheme.secondaryContainer, {t.colorScheme.outlineVariant, 1}, 16}; }),
      word_(word)
{
    setObjectName(QStringLiteral("analysis_stopword_chip"));
    auto* row = rowLayout(this, {12, 4, 4, 4}, 4);
    text_ = themedLabel(word, styleLook(&TextTheme::labelLarge, onSurface()));
    row->addWidget(text_);
    auto* close = appIconButton(IconButtonVariant::standard, QStringLiteral("close"),
        tolvane::tr(QStringLiteral("text_analysis.delete"), QStringLiteral("删除")), QStringLiteral("analysis_stopword_remove"));
    // The word the chip shows when pressed, whichever it was made for.
    QObject::connect(close, &QToolButton::clicked, this, [this, remove = std::move(remove)] { remove(word_); });
    row->addWidget(close);
}

// The stored word and the label must change together, or the close button would remove a word
// other than the one shown.
void StopwordChip::setWord(const QString& word)
{
    word_ = word;
    text_->setText(word);
}

// The chip callbacks use chipRows_, which is set further down in the constructor. That works
// because no chip is made before languageChanged runs at the end. A chip is keyed by its word and
// so has nothing to update while the word stays. Up to kRowsKeptForAnotherLanguage spare chips
// wait to be given other words.
StopwordsView::StopwordsView(ProviderContainer& scope, QString language, QWidget* parent)
    : LanguageView(std::move(language), parent), scope_(scope),
      chips_({.keyOf = [](const QString& word) { return word; },
          .make =
              [this](const QString& word) {
                  auto* chip = new StopwordChip(word, [this](const QString& shown) {
                      // this-> is needed, as the constructor's parameter of the same name hides
                      // the method and has been moved from. The language is the one current at the
                      // press.
                      launchGuarded(scope_.read(dictionaryOperationProvider).removeStopwords(this->language(), {shown}));
                  });
                  // Held by the chips' area from the first, so that one a search leaves out goes
                  // with the view.
                  chip->setParent(chipRows_->parentWidget());
                  return chip;
              },
          .update = {},
          .reuse = [](StopwordChip* chip, const QString& word) { chip->setWord(word); },
          .spares = kRowsKeptForAnotherLanguage})
{
    setObjectName(QStringLiteral("analysis_stopwords_view"));
    auto* column = columnLayout(this, {0, 12, 0, 0}, 12);

    auto* toolbar = new QHBoxLayout;
    auto* search = resourceField(tolvane::tr(QStringLiteral("text_analysis.stopwords.search"), QStringLiteral("搜索停用词...")),
        QStringLiteral("analysis_stopword_search"));
    // Typing only filters the words already loaded; it starts no new read.
    connect(search->lineEdit(), &QLineEdit::textChanged, this, [this](const QString& text) {
        query_ = text;
        showState();
    });
    toolbar->addWidget(search, 1);
    auto* add = resourceButton(static_cast<int>(ButtonVariant::filled), QStringLiteral("add"),
        tolvane::tr(QStringLiteral("text_analysis.add"), QStringLiteral("添加")), QStringLiteral("analysis_stopword_add"));
    connect(add, &QPushButton::clicked, this, [this] { openAddDialog(); });
    toolbar->addWidget(add);
    auto* import = resourceButton(static_cast<int>(ButtonVariant::tonal), QStringLiteral("upload"),
        tolvane::tr(QStringLiteral("text_analysis.import.import"), QStringLiteral("Import")), QStringLiteral("analysis_stopword_import"));
    connect(import, &QPushButton::clicked, this, [this] {
        openImportFileDialog(this, scope_,
            {tolvane::tr(QStringLiteral("text_analysis.stopwords.import_title"), QStringLiteral("导入停用词")),
                tolvane::tr(QStringLiteral("text_analysis.stopwords.import_hint"),
                    QStringLiteral("格式：txt，每行一个停用词（# 开头为注释）。")),
                std::nullopt, QStringLiteral("analysis_stopword_import_dialog")},
            [this](QString path, QString) {
                // The second argument, the name, is ignored, because the dialog is opened without
                // a name label.
                launchGuarded(scope_.read(dictionaryOperationProvider)
                                  .importDictionary(std::move(path), this->language(), DictionaryType::stopword));
            });
    });
    toolbar->addWidget(import);
    column->addLayout(toolbar);

    body_ = addScrollingColumn(column, 8);
    loading_ = resourceLoadingRows();
    failed_ = resourceLoadFailed();
    count_ = resourceHint(QString());
    // The text is worked out again on each shownChanged. With 120 words and a search that matches
    // 7, it gives the total of 120 followed by the visible count of 7; without a search the second
    // part is left out.
    bindText(count_, Follow(this, &StopwordsView::shownChanged), [this] {
        QString count = tolvane::tr(QStringLiteral("text_analysis.stopwords.count"), QStringLiteral("共 {count} 个停用词"),
            {{QStringLiteral("count"), listed_}});
        if (!query_.isEmpty())
            count += tolvane::tr(QStringLiteral("text_analysis.stopwords.visible"), QStringLiteral(" (显示 {count} 个)"),
                {{QStringLiteral("count"), matching_}});
        return count;
    });
    empty_ = resourceBody(QString());
    bindText(empty_, Follow(this, &StopwordsView::shownChanged), [this] {
        return query_.isEmpty()
            ? tolvane::tr(QStringLiteral("text_analysis.stopwords.empty"), QStringLiteral("暂无停用词"))
            : tolvane::tr(QStringLiteral("text_analysis.stopwords.no_match"), QStringLiteral("未找到匹配的停用词"));
    });
    empty_->setAlignment(Qt::AlignCenter);
    empty_->setMinimumHeight(120);
    auto* chipsArea = new QWidget;
    chipRows_ = columnLayout(chipsArea, {0, 0, 0, 0}, 8);
    // All five parts stay in the column for the life of the view, and showState only switches
    // their visibility. The casts give the braced list a single element type.
    for (QWidget* part : {loading_, failed_, static_cast<QWidget*>(count_), static_cast<QWidget*>(empty_), chipsArea})
        body_->addWidget(part);
    body_->addStretch(1);
    // Must come last: it runs showState, which touches every part built above.
    languageChanged();
}

void StopwordsView::languageChanged()
{
    // Assigning replaces the subscription to the previous language's words, so the view follows
    // one list at a time.
    watch_ = scope_.listen(stopwordsProvider(language()), this, [this] { showState(); });
    showState();
}

void StopwordsView::showState()
{
    const auto& words = scope_.read(stopwordsProvider(language())).state();
    const bool failed = words.hasError();
    // An error counts as not loaded even if a value is there, so the old words aren't shown beside
    // the failure text.
    const bool loaded = !failed && words.hasValue();
    QList<QWidget*> shown;
    if (loaded) {
        // A chip is kept for every word listed, so a search only shows and hides them.
        const QList<StopwordChip*>& chips = chips_.sync(words.value());
        QList<QWidget*> hidden;
        for (qsizetype index = 0; index < chips.size(); ++index) {
            // Chips and words are matched by index, so the chips must come back in the order of
            // the words. The search is case-sensitive and takes the text as typed: "the" doesn't
            // find "The".
            const bool matches = query_.isEmpty() || words.value().at(index).contains(query_);
            (matches ? shown : hidden).append(chips.at(index));
        }
        listed_ = words.value().size();
        matching_ = shown.size();
        // Chips that don't match are hidden first, since placeChips deals only with those that do.
        // Showing comes last, because Qt hides a widget when its parent changes, which can happen
        // as a chip moves between rows.
        for (QWidget* chip : hidden)
            chip->hide();
        placeChips(shown);
        for (QWidget* chip : shown)
            chip->show();
    }
    loading_->setVisible(!failed && !loaded);
    failed_->setVisible(failed);
    count_->setVisible(loaded);
    // Covers both an empty list and a search without a match; the label's binding picks the
    // wording from the search text.
    empty_->setVisible(loaded && shown.isEmpty());
    chipRows_->parentWidget()->setVisible(loaded && !shown.isEmpty());
    // Sent after the counts are stored, as the bound labels read them when the signal arrives.
    emit shownChanged();
}

// The chips shown, four to a row in their order: a row keeps the chips it has when they are
// still its own, the others move to the row they now stand in, and rows left over are hidden.
void StopwordsView::placeChips(const QList<QWidget*>& shown)
{
    // Division rounded up: 9 chips need (9 + 3) / 4 = 3 rows, 8 need 2, and none need 0.
    const qsizetype rowsNeeded = (shown.size() + kChipsPerRow - 1) / kChipsPerRow;
    while (rows_.size() < rowsNeeded) {
        auto* row = new QWidget;
        new FlowLayout(8, 8, row);   // the row's layout, which placing the chips reads back
        chipRows_->addWidget(row);
        rows_.append(row);
    }
    // Runs over all rows, including those beyond rowsNeeded. For them mid starts at or past the
    // end and gives an empty list, so they give up any chips they still hold: with 9 chips, the
    // fourth row asks from index 12 and gets none.
    for (qsizetype index = 0; index < rows_.size(); ++index) {
        QWidget* row = rows_.at(index);
        QLayout* flow = row->layout();
        const QList<QWidget*> own = shown.mid(index * kChipsPerRow, kChipsPerRow);
        QList<QWidget*> held;
        for (int item = 0; item < flow->count(); ++item) {
            if (QWidget* chip = flow->itemAt(item)->widget())
                held.append(chip);
        }
        // The comparison includes the order. If the last of 9 words goes, the first two rows are
        // left alone; if the second of 8 goes, both rows are filled again, as every later chip
        // moves up by one.
        if (held != own) {
            // Deleting a layout item doesn't delete its widget, so the chips live on and can be
            // placed again.
            while (QLayoutItem* item = flow->takeAt(0))
                delete item;
            for (QWidget* chip : own)
                flow->addWidget(chip);
        }
        row->setVisible(index < rowsNeeded);
    }
}

// The text typed is kept in pendingText_ across dialogs, and a reopened dialog starts with it.
// Cancelling or adding clears it.
void StopwordsView::openAddDialog()
{
    auto* area = resourceTextArea(tolvane::tr(QStringLiteral("text_analysis.stopwords.add_hint"), QStringLiteral("多个词用空格分隔")),
        3, QStringLiteral("analysis_stopword_add_input"), pendingText_);
    auto* content = new QWidget;
    auto* column = columnLayout(content, {0, 0, 0, 0});
    column->addWidget(resourceHint(tolvane::tr(QStringLiteral("text_analysis.stopwords.field"), QStringLiteral("停用词"))));
    column->addWidget(area);
    auto* add = appButton(ButtonVariant::filled, tolvane::tr(QStringLiteral("text_analysis.add"), QStringLiteral("添加")),
        QStringLiteral("analysis_stopword_add_confirm"));
    QPointer<ResponsiveDialog> dialog = openResourceFormDialog(this,
        tolvane::tr(QStringLiteral("text_analysis.stopwords.add_title"), QStringLiteral("添加停用词")), content, add,
        QStringLiteral("analysis_stopword_add_dialog"));
    connect(area, &QPlainTextEdit::textChanged, this, [this, area] { pendingText_ = area->toPlainText(); });
    // A dialog closed without an answer gives an empty optional, which doesn't equal false, so the
    // draft survives for next time. Only the cancel button's false drops it here.
    connect(dialog, &ResponsiveDialog::answered, this, [this](std::optional<bool> answer) {
        if (answer == false)
            pendingText_.clear();
    });
    connect(add, &QPushButton::clicked, dialog, [this, dialog, area] {
        // Any run of whitespace separates words, line breaks included: "a  the" and "of" on the
        // next line give three words. Text of blanks alone gives none and leads to the warning,
        // with the dialog left open.
        const QStringList tokens =
            area->toPlainText().split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
        if (tokens.isEmpty()) {
            ScaffoldMessengerX::showWarning(dialog, tolvane::tr(QStringLiteral("plugin_manager.dictionary.stopword_required"),
                QStringLiteral("请输入停用词")));
            return;
        }
        // Cleared here because the handler above acts only on false, and this path answers true.
        pendingText_.clear();
        dialog->finishWith(true);
        launchGuarded(scope_.read(dictionaryOperationProvider).addStopwords(language(), tokens));
    });
}

} // namespace tolvane
