/*
 * Shows the visual search inside the search page and turns the controller's state into widgets.
 * The branch owns at most one current panel: it builds one when it becomes visible or when the
 * visual scope changes while it is visible, and drops it on hiding. The panel keeps its input
 * controls for its whole life and refills a lower area on each change of the search or the
 * catalogue. Clicks and typing go to the controller behind visualSearchProvider, whose state comes
 * back through render(), so the panel stores no query or results itself. An image pick runs
 * asynchronously and is dropped if the panel, the mode or the scope has moved on.
 */
#include "features/search/presentation/visual/visual_search_panel.h"

#include "features/search/presentation/visual/visual_result_card.h"
#include "features/search/presentation/visual/visual_image_picker.h"
#include "features/search/state/visual/visual_search_providers.h"

#include "features/knowledge/state/knowledge_base_providers.h"
#include "features/preparation/presentation/vision_model_card.h"

#include "core/async/guarded_launch.h"
#include "core/feedback/app_feedback_provider.h"
#include "core/i18n/tr_literal.h"
#include "core/state/provider_container.h"
#include "core/widgets/input/app_buttons.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/layout/flow_layout.h"
#include "core/widgets/feedback/indeterminate_bar.h"
#include "core/widgets/input/input_look.h"
#include "core/widgets/layout/scrolling_column.h"
#include "core/widgets/theme/theme_context.h"
#include "core/widgets/text/themed_text.h"
#include "core/widgets/layout/clear_layout.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace tolvane {

VisualSearchBranch::VisualSearchBranch(ProviderContainer& scope, QWidget* parent)
    : QWidget(parent), scope_(scope), column_(new QVBoxLayout(this))
{
    setObjectName(QStringLiteral("search_visual_branch"));
    column_->setContentsMargins(0, 0, 0, 0);
    // While the branch is hidden a scope change is ignored here; hideEvent() has already cleared
    // the panel, so the next showEvent() reads the scope afresh.
    watchingScope_ = scope_.listen(visualScopeProvider, this, [this] {
        if (isVisible())
            rebuild();
    });
}

// Does nothing when a panel already stands for the present authority, so repeated show events or
// scope notices with an equal value keep the typed text. An absent authority is a value too: none
// to none keeps the waiting panel, none to some replaces it.
void VisualSearchBranch::rebuild()
{
    const std::optional<VisualAuthority> authority = scope_.read(visualScopeProvider).state();
    if (panel_ && built_ && authority == shownFor_)
        return;
    // Deletion is deferred because this can run from a provider notice, with the old panel's own
    // code possibly still on the stack.
    if (panel_)
        panel_->deleteLater();
    shownFor_ = authority;
    built_ = true;
    panel_ = new VisualSearchPanel(scope_, authority);
    column_->addWidget(panel_);
}

void VisualSearchBranch::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    rebuild();
}

void VisualSearchBranch::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    // Hidden, the panel and its controller go, which cancels a running search. The panel stops
    // listening at once; the controller goes in the next turn, outside the hiding of the children.
    if (panel_) {
        // deleteLater() leaves the panel alive until the event loop runs again, so its
        // subscriptions are dropped first; otherwise a state change in between would still render
        // into it. The cast is needed because panel_ is held as a plain QWidget.
        static_cast<VisualSearchPanel*>(panel_)->detach();
        panel_->deleteLater();
    }
    panel_ = nullptr;
    built_ = false;
    QPointer<VisualSearchBranch> self(this);
    // Visibility is tested again when the queued call runs. If the branch is hidden and shown
    // within one turn, the call finds it visible and leaves the controller that the new panel
    // already uses.
    QMetaObject::invokeMethod(this, [self] {
        if (self && !self->isVisible())
            self->scope_.invalidate(visualSearchProvider);
    }, Qt::QueuedConnection);
}

// Builds the fixed controls once, then subscribes and renders. Without an authority it stops after
// the waiting text: no subscriptions are made and the control pointers stay null, so
// setImageMode() may only be called on a panel that was given an authority.
VisualSearchPanel::VisualSearchPanel(ProviderContainer& scope, std::optional<VisualAuthority> authority, QWidget* parent)
    : QWidget(parent), scope_(scope), authority_(std::move(authority))
{
    setObjectName(QStringLiteral("visual_search_panel"));
    auto* outer = columnLayout(this, {0, 0, 0, 0});
    if (!authority_) {
        QLabel* waiting = themedLabel(t("vision.authority", "请等待当前账号与空间准备完成。"),
            styleLook(&TextTheme::bodyMedium, onSurfaceVariant()));
        waiting->setObjectName(QStringLiteral("visual_authority_wait"));
        waiting->setAlignment(Qt::AlignCenter);
        outer->addWidget(waiting, 1);
        return;
    }
    auto* scroll = framelessScrollArea();
    auto* body = new QWidget;
    auto* column = columnLayout(body, {16, 12, 16, 16}, 12);
    column->addWidget(new VisionModelCard(scope_));
    column->addWidget(themedLabel(t("vision.search.local",
        "在所选本机知识库中搜索图片与 PDF 页面。视觉索引是文本分析之外的附加通道。"),
        styleLook(&TextTheme::bodyMedium, onSurfaceVariant())));

    auto* modes = rowLayout(8);
    textMode_ = appButton(ButtonVariant::filterChip, t("vision.search.text", "文字搜图"), QStringLiteral("visual_query_text_mode"));
    imageModeButton_ = appButton(ButtonVariant::filterChip, t("vision.search.image", "以图搜图"),
        QStringLiteral("visual_query_image_mode"));
    // The two chips are not in a button group; setImageMode() keeps them exclusive. Clicking the
    // chip that is already checked makes Qt uncheck it before clicked() fires, and setImageMode()
    // then checks it again.
    for (QPushButton* mode : {textMode_, imageModeButton_}) {
        mode->setCheckable(true);
        modes->addWidget(mode);
    }
    modes->addStretch();
    textMode_->setChecked(true);
    connect(textMode_, &QPushButton::clicked, this, [this] { setImageMode(false); });
    connect(imageModeButton_, &QPushButton::clicked, this, [this] { setImageMode(true); });
    column->addLayout(modes);

    textRow_ = new QWidget;
    auto* textLine = rowLayout(textRow_, {0, 0, 0, 0});
    text_ = new QLineEdit;
    text_->setObjectName(QStringLiteral("visual_text_query"));
    text_->setPlaceholderText(t("vision.search.query", "描述要查找的图片"));
    text_->setAccessibleName(t("vision.search.query", "描述要查找的图片"));
    applyInputLook(text_);
    textLine->addWidget(text_, 1);
    // Each keystroke by the user replaces the controller's query, which lets render() enable or
    // disable the submit button while typing.
    connect(text_, &QLineEdit::textEdited, this, [this](const QString& typed) {
        scope_.read(visualSearchProvider).query(VisualTextQuery{typed.toStdString()});
    });
    connect(text_, &QLineEdit::returnPressed, this, [this] { launchGuarded(scope_.read(visualSearchProvider).search()); });
    column->addWidget(textRow_);

    imageRow_ = new QWidget;
    auto* imageLine = rowLayout(imageRow_, {0, 0, 0, 0});
    QPushButton* choose = appButton(ButtonVariant::outlined, t("vision.search.choose", "选择查询图片"),
        QStringLiteral("visual_image_query"));
    setButtonIcon(choose, AppIcon::image);
    connect(choose, &QPushButton::clicked, this, [this] { pick(); });
    imageLine->addWidget(choose);
    // No member points to this label; render() finds it by its object name, so the name must stay
    // the same in both places.
    QLabel* picked = themedLabel(QString(), styleLook(&TextTheme::bodySmall, onSurfaceVariant()));
    picked->setObjectName(QStringLiteral("visual_image_name"));
    imageLine->addWidget(picked, 1);
    imageRow_->hide();
    column->addWidget(imageRow_);

    // Only this layout is emptied by render(). The mode chips, the text field and the image row
    // sit outside it, so typing keeps its focus and caret although each edit can trigger a render.
    dynamic_ = columnLayout(10);
    column->addLayout(dynamic_);
    column->addStretch();
    scroll->setWidget(body);
    outer->addWidget(scroll, 1);

    // Subscribed only now, since render() needs dynamic_ and the authority. The direct call below
    // gives the first content, without waiting for a change.
    watchingSearch_ = scope_.listen(visualSearchProvider, this, [this] { render(); });
    watchingCatalog_ = scope_.listen(visualCatalogProvider, this, [this] { render(); });
    render();
}

VisualSearchPanel::~VisualSearchPanel()
{
    ++pickGeneration_;
}

// Raising the generation also makes a pick that is still open discard its answer. Assigning empty
// subscriptions ends the two held ones.
void VisualSearchPanel::detach()
{
    ++pickGeneration_;
    watchingSearch_ = Subscription();
    watchingCatalog_ = Subscription();
}

// Switching mode replaces the query at once. Image mode starts with no query until a picture is
// chosen, so the submit button stays disabled; text mode takes up the text left in the hidden
// field. Choosing image mode again while in it clears the picked picture too. The raised
// generation keeps a picker opened before the switch from overwriting the new query.
void VisualSearchPanel::setImageMode(bool image)
{
    ++pickGeneration_;
    imageMode_ = image;
    textMode_->setChecked(!image);
    imageModeButton_->setChecked(image);
    textRow_->setVisible(!image);
    imageRow_->setVisible(image);
    VisualSearchController& visual = scope_.read(visualSearchProvider);
    if (image)
        visual.query(std::nullopt);
    else
        visual.query(VisualTextQuery{text_->text().toStdString()});
}

// Notes the scope and a new generation before opening the picker, and accepts the answer only if
// both still hold. Two picks on a new panel get generations 1 and 2; when the first one answers,
// it sees 2 and is dropped, whichever finishes first.
void VisualSearchPanel::pick()
{
    const std::optional<VisualAuthority> before = scope_.read(visualScopeProvider).state();
    const int generation = ++pickGeneration_;
    QPointer<VisualSearchPanel> self(this);
    VisualImagePicker picker = scope_.read(visualImagePickerProvider);
    auto picking = [self, picker, generation, before]() -> QCoro::Task<void> {
        // The null test on the QPointer must come first, as the other two conditions read through
        // it and the panel may be gone after the await.
        auto stillHere = [&] {
            return self && self->pickGeneration_ == generation && self->scope_.read(visualScopeProvider).state() == before;
        };
        try {
            auto choosing = picker(self.data());
            std::optional<VisualImageQuery> image = co_await std::move(choosing);
            // An empty answer changes nothing, so an earlier picture stays the query.
            if (stillHere() && image)
                self->scope_.read(visualSearchProvider).query(std::move(*image));
        } catch (...) {
            // A failure of an outdated pick is swallowed, so no message appears for a dialog that
            // no longer matters.
            if (stillHere())
                self->scope_.read(appFeedbackProvider)
                    .error(t("vision.image.invalid", "无法读取图片，请选择不超过 32 MiB 的支持格式。"));
        }
    };
    launchGuarded(picking);
}

// Empties the lower area and builds it again from the current state: catalogue, action row,
// outcome texts, then hits. Widgets made here live only until the next call, so nothing outside
// may keep pointers to them.
void VisualSearchPanel::render()
{
    clearLayout(dynamic_);
    const VisualSearchState& state = scope_.read(visualSearchProvider).state();
    const bool searching = state.phase == VisualSearchPhase::searching;
    if (auto* name = findChild<QLabel*>(QStringLiteral("visual_image_name"))) {
        // A text query or no query gives null here, which clears the file name.
        const auto* image = state.query ? std::get_if<VisualImageQuery>(&*state.query) : nullptr;
        name->setText(image ? QString::fromStdString(image->name) : QString());
    }

    const AsyncValue<std::vector<KnowledgeBaseCatalogEntry>>& catalog = scope_.read(visualCatalogProvider).state();
    // The order of the branches matters: value() is read only once loading and error are ruled
    // out.
    if (catalog.isLoading()) {
        dynamic_->addWidget(indeterminateBar());
    } else if (catalog.hasError()) {
        QPushButton* retry = appButton(ButtonVariant::text, t("vision.search.catalog_failed", "知识库列表加载失败，点击重试"),
            QStringLiteral("visual_catalog_retry"));
        connect(retry, &QPushButton::clicked, this, [this] { scope_.invalidate(visualCatalogProvider); });
        dynamic_->addWidget(retry, 0, Qt::AlignLeft);
    } else if (catalog.value().empty()) {
        dynamic_->addWidget(themedLabel(t("vision.search.no_kb", "当前空间没有本机知识库。"),
            styleLook(&TextTheme::bodySmall, onSurfaceVariant())));
    } else {
        auto* chips = new QWidget;
        auto* flow = new FlowLayout(8, 8, chips);
        for (const KnowledgeBaseCatalogEntry& entry : catalog.value()) {
            const QString id = QString::fromStdString(entry.id);
            QPushButton* chip = appButton(ButtonVariant::filterChip, QString::fromStdString(entry.name),
                QStringLiteral("visual_kb_") + id);
            chip->setCheckable(true);
            // The check mark comes from the controller's selection, so it survives the rebuild of
            // the chips. During a search the chips are disabled, which keeps the selection as it
            // was submitted.
            chip->setChecked(state.selectedKnowledgeBaseIds.contains(id));
            chip->setEnabled(!searching);
            connect(chip, &QPushButton::clicked, this, [this, id](bool on) { scope_.read(visualSearchProvider).select(id, on); });
            flow->addWidget(chip);
        }
        dynamic_->addWidget(chips);
    }

    auto* actions = rowLayout(8);
    QPushButton* submit = appButton(ButtonVariant::filled, t("common.search", "搜索"), QStringLiteral("visual_search_submit"));
    setButtonIcon(submit, AppIcon::search);
    // The query is tested for presence before it is dereferenced. A valid text with no knowledge
    // base selected leaves the button disabled, as does a selected base with an empty query slot.
    submit->setEnabled(!searching && !state.selectedKnowledgeBaseIds.isEmpty() && state.query && isValidVisualQuery(*state.query));
    connect(submit, &QPushButton::clicked, this, [this] { launchGuarded(scope_.read(visualSearchProvider).search()); });
    actions->addWidget(submit);
    if (searching) {
        QPushButton* cancel = appButton(ButtonVariant::text, t("common.cancel", "取消"), QStringLiteral("visual_search_cancel"));
        connect(cancel, &QPushButton::clicked, this, [this] { scope_.read(visualSearchProvider).cancel(); });
        actions->addWidget(cancel);
    }
    QPushButton* refresh = appButton(ButtonVariant::text, t("vision.search.refresh", "刷新知识库"), QStringLiteral("visual_catalog_refresh"));
    refresh->setEnabled(!searching);
    connect(refresh, &QPushButton::clicked, this, [this] { scope_.invalidate(visualCatalogProvider); });
    actions->addWidget(refresh);
    actions->addStretch();
    dynamic_->addLayout(actions);

    // The key becomes the object name of the line, by which it can be found in the widget tree.
    auto line = [this](const QString& message, const QString& key, ColorFn color) {
        QLabel* label = themedLabel(message, styleLook(&TextTheme::bodyMedium, color));
        label->setObjectName(key);
        dynamic_->addWidget(label);
    };
    if (searching)
        dynamic_->addWidget(indeterminateBar());
    if (state.phase == VisualSearchPhase::failed)
        line(t("vision.search.failed", "视觉搜索失败。请确认知识库启用了同一图文模型、文件已重新导入，且模型已准备。"),
            QStringLiteral("visual_search_failed"), [](const ThemeData& t) { return t.colorScheme.error; });
    if (state.phase == VisualSearchPhase::cancelled)
        line(t("vision.search.cancelled", "搜索已取消。"), QStringLiteral("visual_search_cancelled"), onSurfaceVariant());
    // This test and the next are independent: a truncated result without hits shows both lines.
    if (state.result && state.result->hits.empty())
        line(t("vision.search.empty", "未找到图片或 PDF 页面。"), QStringLiteral("visual_search_empty"), onSurfaceVariant());
    if (state.result && state.result->truncated)
        line(t("vision.search.truncated", "已达到本次结果上限，可缩小知识库范围或调整查询。"),
            QStringLiteral("visual_search_truncated"), onSurfaceVariant());
    if (state.result) {
        for (const VisualHit& hit : state.result->hits) {
            // Stays empty when the catalogue has no value or no longer lists the base of the hit;
            // the card is still shown then.
            std::optional<QString> baseName;
            if (catalog.hasValue()) {
                for (const KnowledgeBaseCatalogEntry& entry : catalog.value()) {
                    if (entry.id == hit.locator.knowledgeBaseId)
                        baseName = QString::fromStdString(entry.name);
                }
            }
            // The authority is present here, because render() is reached only past the
            // constructor's early return.
            dynamic_->addWidget(new VisualResultCard(scope_, hit, *authority_, baseName));
        }
    }
}

} // namespace tolvane
