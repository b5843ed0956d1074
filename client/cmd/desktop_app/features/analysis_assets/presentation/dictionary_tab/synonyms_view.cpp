/*
 * Shows the synonym groups of one language and starts each change to them. The constructor builds
 * the loading rows, failure text, empty list and header once; showState then picks which are
 * visible from the state of the watched provider and syncs the cards to its groups. Dialogs
 * collect input and hand it to the dictionary operation without touching the cards, which follow
 * what the provider reports. A change of language moves the watch to another provider and reuses
 * the same parts.
 */
#include "features/analysis_assets/presentation/dictionary_tab/synonyms_view.h"

#include "features/analysis_assets/presentation/dictionary_tab/import_file_dialog.h"
#include "features/analysis_assets/presentation/dictionary_tab/resource_view_parts.h"
#include "features/analysis_assets/presentation/dictionary_tab/synonym_group_card.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/layout/scrolling_column.h"
#include "features/analysis_assets/state/dictionary_query_providers.h"

#include "core/async/guarded_launch.h"
#include "core/feedback/scaffold_messenger_x.h"
#include "core/i18n/tr.h"
#include "core/state/provider_container.h"
#include "core/widgets/input/app_buttons.h"
#include "core/widgets/dialogs/app_dialog.h"
#include "core/widgets/text/glyph_icon.h"
#include "core/widgets/text/themed_text.h"
#include "core/widgets/input/themed_text_field.h"

#include <QLabel>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QSpacerItem>
#include <QRegularExpression>
#include <QToolButton>
#include <QVBoxLayout>

namespace tolvane {

// Gives "a", "b", "c" for "a, b，c". A run of separators counts as one cut, yet one at the start or
// end would still leave an empty piece, hence SkipEmptyParts. Text made of separators alone gives
// an empty list, which the group dialog relies on to refuse it. White space cuts too, so a phrase
// of two words becomes two entries.
QStringList splitSynonymInput(const QString& text)
{
    static const QRegularExpression separators(QStringLiteral("[,，\\s]+"));
    return text.split(separators, Qt::SkipEmptyParts);
}

// The card passes the group it shows at the press to these callbacks, so they need no lookup by
// id. Update and reuse both go through setGroup, because a card holds nothing else that depends on
// its group.
SynonymsView::SynonymsView(ProviderContainer& scope, QString language, QWidget* parent)
    : LanguageView(std::move(language), parent), scope_(scope),
      cards_({.keyOf = [](const SynonymGroup& group) { return group.id; },
          .make =
              [this](const SynonymGroup& group) {
                  return new SynonymGroupCard(
                      group, [this](const SynonymGroup& shown) { openGroupDialog(shown); },
                      [this](const SynonymGroup& shown) { confirmDelete(shown); });
              },
          .update = [](SynonymGroupCard* card, const SynonymGroup& group) { card->setGroup(group); },
          .reuse = [](SynonymGroupCard* card, const SynonymGroup& group) { card->setGroup(group); },
          .spares = kRowsKeptForAnotherLanguage})
{
    setObjectName(QStringLiteral("analysis_synonyms_view"));
    auto* column = columnLayout(this, {0, 12, 0, 0});
    body_ = addScrollingColumn(column, 10);
    loading_ = resourceLoadingRows();
    failed_ = resourceLoadFailed();
    empty_ = emptyList();
    header_ = header();
    body_->addWidget(loading_);
    body_->addWidget(failed_);
    body_->addWidget(empty_, 1);
    body_->addWidget(header_);
    // The cards go between the header and this end, which takes the rest of the height below
    // them or the loading rows, and none below the empty list, which takes it itself.
    body_->addStretch(1);
    // The stretch was just added, so it is the last item. The layout owns it; tail_ is kept to let
    // showState change its size policy.
    tail_ = body_->itemAt(body_->count() - 1)->spacerItem();
    // Called here because a base constructor cannot reach this override. All parts must exist by
    // now, since it runs showState.
    languageChanged();
}

// The stretches of 1 above and 2 below put the content a third of the way down: 300 spare pixels
// split into 100 and 200.
QWidget* SynonymsView::emptyList()
{
    auto* empty = new QWidget;
    auto* column = columnLayout(empty, {0, 0, 0, 0}, 10);
    column->addStretch(1);
    auto* icon = glyphLabel(QStringLiteral("swap_horiz"), 56, onSurfaceVariant());
    icon->setAlignment(Qt::AlignCenter);
    column->addWidget(icon);
    auto* text = resourceBody(tolvane::tr(QStringLiteral("text_analysis.synonyms.empty"), QStringLiteral("暂无同义词组")));
    text->setAlignment(Qt::AlignCenter);
    column->addWidget(text);
    auto* row = new QHBoxLayout;
    row->addStretch(1);
    auto* add = resourceButton(static_cast<int>(ButtonVariant::filled), QStringLiteral("add"),
        tolvane::tr(QStringLiteral("text_analysis.synonyms.add_group"), QStringLiteral("添加同义词组")),
        QStringLiteral("analysis_synonym_add"));
    connect(add, &QPushButton::clicked, this, [this] { openGroupDialog(std::nullopt); });
    row->addWidget(add);
    auto* import = resourceButton(static_cast<int>(ButtonVariant::outlined), QStringLiteral("upload"),
        tolvane::tr(QStringLiteral("text_analysis.synonyms.import_title"), QStringLiteral("导入同义词")),
        QStringLiteral("analysis_synonym_import"));
    connect(import, &QPushButton::clicked, this, [this] { openImportDialog(); });
    row->addWidget(import);
    row->addStretch(1);
    column->addLayout(row);
    column->addStretch(2);
    return empty;
}

// Also sets count_, which showState writes to, so it must run before the first showState. Its two
// buttons carry the same object names as those of the empty list; showState makes at most one of
// the two parts visible.
QWidget* SynonymsView::header()
{
    auto* header = new QWidget;
    auto* row = rowLayout(header, {0, 0, 0, 0});
    count_ = resourceBody(QString());
    row->addWidget(count_, 1);
    auto* add = resourceButton(static_cast<int>(ButtonVariant::filled), QStringLiteral("add"),
        tolvane::tr(QStringLiteral("text_analysis.add"), QStringLiteral("添加")), QStringLiteral("analysis_synonym_add"));
    connect(add, &QPushButton::clicked, this, [this] { openGroupDialog(std::nullopt); });
    row->addWidget(add);
    auto* import = resourceButton(static_cast<int>(ButtonVariant::tonal), QStringLiteral("upload"),
        tolvane::tr(QStringLiteral("text_analysis.import.import"), QStringLiteral("Import")), QStringLiteral("analysis_synonym_import"));
    connect(import, &QPushButton::clicked, this, [this] { openImportDialog(); });
    row->addWidget(import);
    return header;
}

void SynonymsView::languageChanged()
{
    // watch_ holds one subscription, the one for the current language, so the new one takes the
    // place of the last.
    watch_ = scope_.listen(synonymGroupsProvider(language()), this, [this] { showState(); });
    // Shows the state as it stands now, without waiting for the next change.
    showState();
}

void SynonymsView::showState()
{
    const auto& groups = scope_.read(synonymGroupsProvider(language())).state();
    // An error wins over a value, so failed, loading and loaded exclude each other; an empty list
    // is a loaded one.
    const bool failed = groups.hasError();
    const bool loaded = !failed && groups.hasValue();
    const bool none = loaded && groups.value().isEmpty();
    // The cards of the groups listed last stay while the list is read again, out of sight.
    if (loaded) {
        // The start is worked out from the header's place: with the header at index 3 the first
        // card goes to 4, and the tail stays behind the last card. An empty list comes through
        // here too, so the cards of the list before are synced away.
        placeInOrder(body_, cards_.sync(groups.value()), body_->indexOf(header_) + 1);
        count_->setText(tolvane::tr(QStringLiteral("text_analysis.synonyms.count"), QStringLiteral("共 {count} 组同义词"),
            {{QStringLiteral("count"), groups.value().size()}}));
    }
    for (SynonymGroupCard* card : cards_.widgets())
        card->setVisible(loaded);
    loading_->setVisible(!failed && !loaded);
    failed_->setVisible(failed);
    empty_->setVisible(none);
    header_->setVisible(loaded && !none);
    // The tail and the empty list both have stretch 1 and would share the spare height. A fixed
    // height of 0 leaves all of it to the empty list.
    tail_->changeSize(0, 0, QSizePolicy::Minimum, none ? QSizePolicy::Fixed : QSizePolicy::Expanding);
    // A spacer does not tell its layout about changeSize; without this the old size could stay in
    // use.
    body_->invalidate();
}

// The group is taken by value because the confirm handler runs after this method has returned,
// when the card may show another group.
void SynonymsView::openGroupDialog(std::optional<SynonymGroup> group)
{
    const bool editing = group.has_value();
    auto* content = new QWidget;
    auto* column = columnLayout(content, {0, 0, 0, 0}, 12);
    auto* mainWord = resourceField(tolvane::tr(QStringLiteral("text_analysis.synonyms.main_word"), QStringLiteral("主词")),
        QStringLiteral("analysis_synonym_main_word"), editing ? group->mainWord : QString());
    column->addWidget(mainWord);
    column->addWidget(resourceHint(editing
            ? tolvane::tr(QStringLiteral("text_analysis.synonyms.synonyms"), QStringLiteral("同义词"))
            : tolvane::tr(QStringLiteral("text_analysis.synonyms.synonyms_hint"), QStringLiteral("同义词（逗号或空格分隔）"))));
    // Joined with ", " so that splitSynonymInput gives the same entries back when such a list is
    // saved unchanged: a, b becomes "a, b" and then a, b again.
    auto* synonyms = resourceTextArea(QString(), 3, QStringLiteral("analysis_synonym_synonyms"),
        editing ? group->synonyms.join(QStringLiteral(", ")) : QString());
    column->addWidget(synonyms);
    auto* confirm = appButton(ButtonVariant::filled,
        editing ? tolvane::tr(QStringLiteral("text_analysis.save"), QStringLiteral("保存"))
                : tolvane::tr(QStringLiteral("text_analysis.add"), QStringLiteral("添加")),
        QStringLiteral("analysis_synonym_confirm"));
    QPointer<ResponsiveDialog> dialog = openResourceFormDialog(this,
        editing ? tolvane::tr(QStringLiteral("text_analysis.synonyms.edit_title"), QStringLiteral("编辑同义词组"))
                : tolvane::tr(QStringLiteral("text_analysis.synonyms.add_title"), QStringLiteral("添加同义词组")),
        content, confirm, QStringLiteral("analysis_synonym_dialog"));
    // The dialog is the context of the connection, so the handler goes when the dialog does. A
    // failed check returns before finishWith, which keeps the dialog open with the text entered.
    connect(confirm, &QPushButton::clicked, dialog, [this, dialog, mainWord, synonyms, group] {
        const QString word = mainWord->lineEdit()->text().trimmed();
        const QStringList list = splitSynonymInput(synonyms->toPlainText());
        // The edit dialog checks like the add dialog: an emptied group is not sent.
        if (word.isEmpty() || list.isEmpty()) {
            ScaffoldMessengerX::showWarning(dialog, tolvane::tr(QStringLiteral("plugin_manager.dictionary.synonym_required"),
                QStringLiteral("请输入主词和同义词")));
            return;
        }
        // The word and the list are already copied out of the fields, so nothing after this needs
        // the dialog.
        dialog->finishWith(true);
        auto& operation = scope_.read(dictionaryOperationProvider);
        // A group given at opening means an update under its id; without one the add call gets no
        // id.
        if (group)
            launchGuarded(operation.updateSynonymGroup(group->id, language(), word, list));
        else
            launchGuarded(operation.addSynonymGroup(language(), word, list));
    });
}

// The dialog hands back a path and a second string, which is not used here. The type is fixed to
// synonym and the language is the view's own.
void SynonymsView::openImportDialog()
{
    openImportFileDialog(this, scope_,
        {tolvane::tr(QStringLiteral("text_analysis.synonyms.import_title"), QStringLiteral("导入同义词")),
            tolvane::tr(QStringLiteral("text_analysis.synonyms.import_hint"),
                QStringLiteral("格式：txt，每行一组，逗号/空格分隔，首词为主词。")),
            std::nullopt, QStringLiteral("analysis_synonym_import_dialog")},
        [this](QString path, QString) {
            launchGuarded(
                scope_.read(dictionaryOperationProvider).importDictionary(std::move(path), language(), DictionaryType::synonym));
        });
}

void SynonymsView::confirmDelete(const SynonymGroup& group)
{
    auto* dialog = AppDialog::openConfirmDanger(this,
        tolvane::tr(QStringLiteral("text_analysis.synonyms.delete_title"), QStringLiteral("删除同义词组")),
        tolvane::tr(QStringLiteral("text_analysis.synonyms.delete_message"), QStringLiteral("确定要删除 \"{word}\" 吗？"),
            {{QStringLiteral("word"), group.mainWord}}));
    // Copied because the reference points into the card's own group, which may have changed by the
    // time the answer comes.
    const QString id = group.id;
    connect(dialog, &ResponsiveDialog::answered, this, [this, id](std::optional<bool> answer) {
        // The answer has three cases: true, false and none. Comparing with true deletes on the
        // first alone, while testing the optional itself would also let false through.
        if (answer == true)
            launchGuarded(scope_.read(dictionaryOperationProvider).deleteSynonymGroup(id, language()));
    });
}

} // namespace tolvane
