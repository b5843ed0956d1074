/*
 * Shows two model lists on switchable pages and redraws them from provider state. A change in
 * either list redraws its page and renews the per-model subscriptions, while a change in one
 * model's download progress or installed override redraws only the page it belongs to. Redrawing
 * clears the page's layout and builds every widget again, so nothing on a page may hold state that
 * has to survive. The refresh and retry buttons do not redraw; they raise a revision counter, and
 * the pages follow the list providers.
 */
#include "features/analysis_console/presentation/model/model_management_tab_page.h"

#include "features/analysis_console/presentation/model/model_tiles.h"
#include "features/analysis_console/state/model/analysis_model_operation_notifier.h"
#include "features/analysis_console/state/model/analysis_model_providers.h"
#include "features/plugin_settings/frame/settings_card.h"

#include "core/i18n/tr_literal.h"
#include "core/startup/root/when_shimmer.h"
#include "core/state/provider_container.h"
#include "core/theme/status_visual_theme.h"
#include "core/widgets/input/app_buttons.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/layout/clear_layout.h"
#include "core/widgets/text/glyph_icon.h"
#include "core/widgets/feedback/shimmer.h"
#include "core/widgets/text/themed_text.h"

#include <QButtonGroup>
#include <QFrame>
#include <QHBoxLayout>
#include <QMap>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace tolvane {

namespace {

constexpr int kMargin = 16;

// Adds one page to the stack and returns the layout inside its scroll area. The scroll area and
// its content stay for the tab's lifetime; the show methods refill only the returned layout. The
// order of calls sets the page index.
QVBoxLayout* scrollingPage(QStackedWidget* pages, const QString& key)
{
    auto* scroll = new QScrollArea;
    scroll->setObjectName(key);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto* content = new QWidget;
    auto* column = columnLayout(content, {kMargin, kMargin, kMargin, kMargin}, kMargin);
    scroll->setWidget(content);
    pages->addWidget(scroll);
    return column;
}

// The counter's value has no meaning of its own; what matters is that it differs from the previous
// one, as when 3 becomes 4.
void bump(ProviderContainer& scope, const NotifierProvider<StateHolder<int>>& revision)
{
    auto& counter = scope.read(revision);
    counter.setState(counter.state() + 1);
}

// Shared by the failure and the empty state. The stretches above and below centre the block
// vertically, so callers add none themselves. The button's name is the key with "_action"
// appended, as in "analysis_spacy_empty_action".
QWidget* centredState(const QString& glyph, std::function<QColor(const ThemeData&)> tone, const QString& text,
    const QString& buttonText, std::function<void()> onPress, const QString& key)
{
    auto* box = new QWidget;
    box->setObjectName(key);
    auto* column = new QVBoxLayout(box);
    column->addStretch(1);
    column->addWidget(glyphLabel(glyph, 64, tone), 0, Qt::AlignHCenter);
    addAlignedText(column, themedLabel(text, sizeLook(16, 400, hintColor())), Qt::AlignHCenter);
    auto* button = appButton(ButtonVariant::filled, buttonText, key + QStringLiteral("_action"));
    setButtonIcon(button, AppIcon::refresh);
    QObject::connect(button, &QPushButton::clicked, box, std::move(onPress));
    column->addWidget(button, 0, Qt::AlignHCenter);
    column->addStretch(1);
    return box;
}

// Groups by language name (or the code in upper case) in order of first appearance, each
// sorted by its sort order, groups by their first model's sort order.
QList<QPair<QString, QList<AnalysisModel>>> languageGroups(const QList<AnalysisModel>& models)
{
    QList<QPair<QString, QList<AnalysisModel>>> groups;
    for (const AnalysisModel& model : models) {
        // A model without a language name and with code "de" is grouped under "DE". Grouping
        // compares these titles, not the codes, so two codes with the same language name share a
        // group.
        const QString title = model.languageName.isEmpty() ? model.language.toUpper() : model.languageName;
        // A linear search in a list keeps the order of first appearance, which a map sorted by
        // title would lose; that order later decides ties between groups.
        auto found = std::find_if(groups.begin(), groups.end(), [&](const auto& group) { return group.first == title; });
        if (found == groups.end())
            groups.append({title, {model}});
        else
            found->second.append(model);
    }
    // Sorting inside the groups comes first because the sort of the groups reads each one's first
    // model. With German 30, English 20, German 10, the German group becomes 10, 30 and then
    // stands before English with 20. Stable sorting keeps the given order for equal numbers.
    for (auto& group : groups)
        std::stable_sort(group.second.begin(), group.second.end(),
            [](const AnalysisModel& a, const AnalysisModel& b) { return a.sortOrder < b.sortOrder; });
    std::stable_sort(groups.begin(), groups.end(), [](const auto& a, const auto& b) {
        const int left = a.second.isEmpty() ? 999 : a.second.first().sortOrder;
        const int right = b.second.isEmpty() ? 999 : b.second.first().sortOrder;
        return left < right;
    });
    return groups;
}

// Four placeholder rows in the shape of the model tiles.
QWidget* loadingRows(double leadingSize)
{
    QWidget* rows = shimmerSkeleton([leadingSize] { return new ShimmerListTile(leadingSize, 160, 240); }, 4, false);
    rows->setObjectName(QStringLiteral("analysis_model_list_loading"));
    return rows;
}

// While a model list has no value, fills `list` with its failure (and a retry) or its loading
// rows; true when the list is there to show.
bool showModelListLoadState(QVBoxLayout* list, bool hasValue, bool failed, double loadingLeadingSize,
    const QString& failureKey, const std::function<void()>& retry)
{
    // The failure is shown only when there is no value. A list that has both an error and a value
    // passes through and is drawn as usual.
    if (!hasValue && failed) {
        list->addWidget(centredState(
            QStringLiteral("error"), [](const ThemeData& t) { return statusVisualOf(t).error; }, QStringLiteral("Load failed"),
            t("common.retry", "重试"), retry, failureKey));
        return false;
    }
    if (!hasValue) {
        list->addWidget(loadingRows(loadingLeadingSize));
        // Holds the placeholder rows at the top; the failure block brings its own stretches.
        list->addStretch(1);
        return false;
    }
    return true;
}

} // namespace

ModelManagementTab::ModelManagementTab(ProviderContainer& scope, QWidget* parent) : QWidget(parent), scope_(scope)
{
    setObjectName(QStringLiteral("analysis_model_tab"));
    auto* outer = columnLayout(this, {0, 0, 0, 0});
    // The two pages are chosen with the design system's chips.
    auto* switcher = rowLayout({kMargin, kMargin, kMargin, 0});
    // The exclusive group keeps exactly one chip checked, so pressing the checked chip cannot
    // leave the tab without a selection.
    auto* pageChoice = new QButtonGroup(this);
    pageChoice->setExclusive(true);
    pages_ = new QStackedWidget;
    int index = 0;
    for (const QString& label :
        {t("analysis.model.tab_spacy", "SpaCy 模型"), t("analysis.model.tab_fasttext", "FastText 语言检测")}) {
        auto* chip = appButton(ButtonVariant::filterChip, label, QStringLiteral("analysis_model_page"));
        chip->setCheckable(true);
        // The first chip starts checked because a QStackedWidget shows the first page added to it.
        chip->setChecked(index == 0);
        // The button's id is its position, 0 or 1, and is used below directly as the page index.
        pageChoice->addButton(chip, index++);
        switcher->addWidget(chip);
    }
    switcher->addStretch(1);
    outer->addLayout(switcher);
    // These two calls must keep the order of the chip labels above, or a chip would open the other
    // page. They also have to come before the first show calls, which fill the returned layouts.
    spacyList_ = scrollingPage(pages_, QStringLiteral("analysis_spacy_list"));
    fastTextList_ = scrollingPage(pages_, QStringLiteral("analysis_fasttext_list"));
    outer->addWidget(pages_, 1);
    connect(pageChoice, &QButtonGroup::idClicked, pages_, &QStackedWidget::setCurrentIndex);
    // A new list may hold other models, so the subscriptions per model are renewed along with the
    // page.
    spacyWatch_ = scope_.listen(analysisModelsProvider, this, [this] {
        showSpacy();
        watchEntries();
    });
    fastTextWatch_ = scope_.listen(fastTextModelsProvider, this, [this] {
        showFastText();
        watchEntries();
    });
    // Draws the present state at once, so the tab is filled without waiting for a change to reach
    // the listeners.
    showSpacy();
    showFastText();
    watchEntries();
}

// Rebuilds the subscriptions for both lists, whichever one changed, since they share one vector.
// Each model takes two: three spaCy and two FastText models give ten. A list without a value adds
// none; its own listener calls this again when its state changes.
void ModelManagementTab::watchEntries()
{
    entryWatches_.clear();
    const auto& spacy = scope_.read(analysisModelsProvider).state();
    if (spacy.hasValue()) {
        for (const AnalysisModel& model : spacy.value()) {
            // These callbacks only redraw. Calling watchEntries from one of them would clear the
            // vector that holds the very subscription being served.
            entryWatches_.push_back(scope_.listen(analysisModelDownloadProgressProvider(model.modelId), this, [this] { showSpacy(); }));
            entryWatches_.push_back(scope_.listen(analysisModelInstalledOverrideProvider(model.modelId), this, [this] { showSpacy(); }));
        }
    }
    const auto& fastText = scope_.read(fastTextModelsProvider).state();
    if (fastText.hasValue()) {
        for (const FastTextModel& model : fastText.value()) {
            entryWatches_.push_back(scope_.listen(fastTextModelDownloadProgressProvider(model.id), this, [this] { showFastText(); }));
            entryWatches_.push_back(scope_.listen(fastTextModelInstalledOverrideProvider(model.id), this, [this] { showFastText(); }));
        }
    }
}

void ModelManagementTab::showSpacy()
{
    // Clearing comes before any of the returns below, so a loading, failed or empty state replaces
    // the old content instead of being added under it.
    clearLayout(spacyList_);
    const auto& models = scope_.read(analysisModelsProvider).state();
    // One action serves the retry after a failure, the button of the empty state and the button in
    // the header.
    auto refresh = [this] { bump(scope_, analysisModelsRevisionProvider); };
    if (!showModelListLoadState(spacyList_, models.hasValue(), models.hasError(), 44,
            QStringLiteral("analysis_spacy_failed"), refresh))
        return;
    // Reached only with a value, as the load state check has returned otherwise. An empty list
    // gets its own notice, with no statistics or header.
    if (models.value().isEmpty()) {
        spacyList_->addWidget(centredState(
            QStringLiteral("folder_off"), [](const ThemeData& t) { return statusVisualOf(t).neutral; },
            t("analysis.model.empty", "暂无可用模型"), t("analysis.model.refresh", "刷新"), refresh,
            QStringLiteral("analysis_spacy_empty")));
        return;
    }
    auto* header = new QHBoxLayout;
    header->addWidget(spacyStatisticsCard(models.value()), 1);
    auto* refreshButton = appButton(ButtonVariant::filled, t("analysis.model.refresh", "刷新"),
        QStringLiteral("analysis_spacy_refresh"));
    setButtonIcon(refreshButton, AppIcon::refresh);
    connect(refreshButton, &QPushButton::clicked, this, refresh);
    header->addWidget(refreshButton, 0, Qt::AlignVCenter);
    spacyList_->addLayout(header);
    for (const auto& [title, group] : languageGroups(models.value())) {
        auto* card = new SettingsCard(QStringLiteral("analysis_spacy_group"), 16);
        QBoxLayout* row = card->addHeader(QStringLiteral("language"), title);
        // Counts by the list's own state, not by the installed override that each tile reads.
        const int downloaded = std::count_if(group.begin(), group.end(), [](const AnalysisModel& m) { return m.isDownloaded(); });
        row->addWidget(themedLabel(tolvane::tr(QStringLiteral("analysis.model.group_count"), QStringLiteral("{count} 个模型"),
                                       {{QStringLiteral("count"), group.size()}}),
            sizeLook(12, 400, [](const ThemeData& t) { return t.colorScheme.primary; })));
        // A group with nothing downloaded shows just its total, not a zero.
        if (downloaded > 0)
            row->addWidget(themedLabel(tolvane::tr(QStringLiteral("analysis.model.group_downloaded"),
                                           QStringLiteral("{count} 已下载"), {{QStringLiteral("count"), downloaded}}),
                sizeLook(12, 400, [](const ThemeData& t) { return statusVisualOf(t).success; })));
        row->addStretch(1);
        card->addDivider();
        for (const AnalysisModel& model : group)
            card->column()->addWidget(spacyModelTile(scope_, model));
        spacyList_->addWidget(card);
    }
    // Takes up the spare height so that a few short cards stay at the top instead of being spread
    // out.
    spacyList_->addStretch(1);
}

// Follows the same steps as the spaCy page but without groups, statistics or a notice for an empty
// list: in that case the note and the card's header with its refresh button still appear, with no
// tiles below.
void ModelManagementTab::showFastText()
{
    clearLayout(fastTextList_);
    const auto& models = scope_.read(fastTextModelsProvider).state();
    auto refresh = [this] { bump(scope_, fastTextModelsRevisionProvider); };
    if (!showModelListLoadState(fastTextList_, models.hasValue(), models.hasError(), 48,
            QStringLiteral("analysis_fasttext_failed"), refresh))
        return;
    // Full opacity, because the info surface colour is already a background tone; the info text
    // colour is its counterpart for the glyph and the words.
    auto* note = new TintedPanel([](const ThemeData& t) { return statusVisualOf(t).infoSurface; }, 1.0, 8);
    note->setObjectName(QStringLiteral("analysis_fasttext_note"));
    auto* noteRow = rowLayout(note, {12, 10, 12, 10});
    const ColorFn infoText = [](const ThemeData& t) { return statusVisualOf(t).infoText; };
    noteRow->addWidget(glyphLabel(QStringLiteral("info_outline"), 18, infoText));
    auto* noteText = themedLabel(t("analysis.model.fasttext_note", "FastText 模型用于自动检测文本语言。推荐下载压缩版，精度足够且体积小。"),
        sizeLook(13, 400, infoText));
    // The note is a full sentence or more and must wrap, otherwise it would force the page to its
    // single-line width.
    noteText->setWordWrap(true);
    noteRow->addWidget(noteText, 1);
    fastTextList_->addWidget(note);
    auto* card = new SettingsCard(QStringLiteral("analysis_fasttext_card"), 16);
    QBoxLayout* row = card->addHeader(QStringLiteral("language"), t("analysis.model.fasttext_title", "FastText 语言检测模型"));
    row->addStretch(1);
    auto* refreshButton = appButton(ButtonVariant::text, t("analysis.model.refresh", "刷新"),
        QStringLiteral("analysis_fasttext_refresh"));
    setButtonIcon(refreshButton, AppIcon::refresh);
    connect(refreshButton, &QPushButton::clicked, this, refresh);
    row->addWidget(refreshButton);
    card->addDivider();
    for (const FastTextModel& model : models.value())
        card->column()->addWidget(fastTextModelTile(scope_, model));
    fastTextList_->addWidget(card);
    fastTextList_->addStretch(1);
}

} // namespace tolvane
