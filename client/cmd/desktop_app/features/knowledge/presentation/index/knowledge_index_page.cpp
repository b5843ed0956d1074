/*
 * Shows the knowledge home, with a header, a guide and either the base list or the file pool, and
 * swaps it for a detail view while a base is selected. The shared selection provider drives that
 * swap: creating a base sets it and syncSelection answers, without either calling the other. List
 * and file pool are built on first use and then hidden, not destroyed, while the detail is rebuilt
 * at each selection notice. The dialog coroutines may outlive the page, so they keep a guarded
 * pointer to it and reach the container through a local pointer.
 */
#include "features/knowledge/presentation/index/knowledge_index_page.h"

#include "features/knowledge/presentation/common/centered_notice.h"
#include "features/knowledge/presentation/common/segmented_choice.h"
#include "features/knowledge/presentation/file_pool/kb_file_records_widget.h"
#include "features/knowledge/presentation/form/knowledge_base_form_dialog.h"
#include "features/knowledge/presentation/detail/knowledge_base_detail_widget.h"
#include "features/knowledge/presentation/index/knowledge_quick_setup_dialog.h"
#include "features/knowledge/presentation/index/knowledge_quick_setup_preferences.h"
#include "features/knowledge/presentation/list/knowledge_base_list_widget.h"
#include "features/knowledge/presentation/visual/visual_configuration_card.h"

#include "features/knowledge/domain/knowledge_base_requests.h"
#include "features/knowledge/state/knowledge_base_providers.h"

#include "core/async/guarded_launch.h"
#include "core/i18n/tr_literal.h"
#include "core/layout/app_layout_constraints.h"
#include "core/state/provider_container.h"
#include "core/theme/color_lerp.h"
#include "core/widgets/input/app_buttons.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/cards/feature_guide_card.h"
#include "core/widgets/text/elided_label.h"
#include "core/widgets/layout/flow_layout.h"
#include "core/widgets/text/glyph_icon.h"
#include "core/widgets/cards/rounded_box.h"
#include "core/widgets/theme/theme_context.h"
#include "core/widgets/text/themed_text.h"

#include <QFrame>
#include <QPainter>
#include <QPointer>

#include <tuple>
#include <QPushButton>
#include <QVBoxLayout>

namespace tolvane {

namespace {

constexpr int kHeaderIconBox = 48;
constexpr double kHeaderIconRadius = 12;
constexpr double kHeaderGlyph = 26;
constexpr int kPagePadding = 24;
constexpr int kActionSpacing = 8;
constexpr int kCompactSubtitleLines = 4;
constexpr int kSubtitleLines = 2;

class HeaderIcon : public QWidget {
public:
    HeaderIcon() { setFixedSize(kHeaderIconBox, kHeaderIconBox); }

protected:
    void paintEvent(QPaintEvent*) override
    {
        // Read at paint time and not stored, so a repaint after a theme change picks up the new
        // colours.
        const ColorScheme& colors = themeOf(this).colorScheme;
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        paintRoundedBox(painter, rect(), kHeaderIconRadius, colors.primaryContainer);
        const QPixmap glyph = glyphPixmap(QStringLiteral("library_books"), kHeaderGlyph, colors.onPrimaryContainer,
            devicePixelRatioF());
        // Centring needs logical units: at a device pixel ratio of 2, a glyph of 52 pixels counts
        // as 26, which puts its left edge at (48 - 26) / 2 = 11. The raw pixel width would give
        // -2.
        const QSizeF size = glyph.deviceIndependentSize();
        painter.drawPixmap(QPointF((width() - size.width()) / 2, (height() - size.height()) / 2), glyph);
    }
};

} // namespace

KnowledgeIndexPage::KnowledgeIndexPage(ProviderContainer& scope, QWidget* parent)
    : QWidget(parent)
    , scope_(scope)
    , column_(new QVBoxLayout(this))
    , home_(new QWidget)
{
    setObjectName(QStringLiteral("knowledge_index_page"));
    column_->setContentsMargins(0, 0, 0, 0);
    auto* homeColumn = columnLayout(home_, {kPagePadding, kPagePadding, kPagePadding, 0}, 16);
    homeColumn->addWidget(buildHeader());
    homeColumn->addWidget(buildGuide());
    QWidget* divider = themedDivider();
    homeColumn->addWidget(divider);
    homeContent_ = columnLayout({0, 0, 0, 0});
    homeColumn->addLayout(homeContent_, 1);
    column_->addWidget(home_, 1);
    // Must come after buildHeader, which creates the button this call shows or hides, and after
    // homeContent_ exists to take the list.
    syncHomeContent();

    watchingSelection_ = scope_.listen(selectedKnowledgeBaseProvider, this, [this] { syncSelection(); });
    // Covers a base that was already selected before the page was built; the listener above
    // handles later changes.
    syncSelection();

    // After the first frame.
    QPointer<KnowledgeIndexPage> self(this);
    // Queued, so the prompt starts from the event loop once the constructor has returned, when
    // window() can find the window the page was placed in.
    QMetaObject::invokeMethod(this, [self] {
        if (self)
            launchGuarded(self->showQuickSetupOnce());
    }, Qt::QueuedConnection);
}

QWidget* KnowledgeIndexPage::buildHeader()
{
    auto* header = new QWidget;
    header->setObjectName(QStringLiteral("knowledge_index_header"));
    headerLayout_ = new QBoxLayout(QBoxLayout::LeftToRight, header);
    headerLayout_->setContentsMargins(0, 0, 0, 0);
    headerLayout_->setSpacing(16);

    auto* titleBlock = new QWidget;
    auto* titleRow = rowLayout(titleBlock, {0, 0, 0, 0}, 12);
    titleRow->addWidget(new HeaderIcon, 0, Qt::AlignTop);
    auto* titles = columnLayout(2);
    titles->addWidget(themedElidedLabel(t("kb.page_title", "知识库"), 1,
        styleLook(&TextTheme::titleLarge, onSurface(), 1.0, 700), QStringLiteral("knowledge_index_title")));
    // A compact width lets the subtitle wrap to four lines.
    for (const auto& [lines, key, held] : {std::tuple{kSubtitleLines, "knowledge_index_subtitle", &subtitle_},
             std::tuple{kCompactSubtitleLines, "knowledge_index_subtitle_compact", &compactSubtitle_}}) {
        *held = themedElidedLabel(t("kb.page_subtitle", "管理您的知识库，上传文档并进行智能检索"), lines,
            styleLook(&TextTheme::bodyMedium, onSurfaceVariant()), QString::fromLatin1(key));
        // Both labels with the same text sit in the layout, and resizeEvent shows one of them; a
        // hidden widget takes no room in a Qt layout.
        titles->addWidget(*held);
    }
    titleRow->addLayout(titles, 1);
    headerLayout_->addWidget(titleBlock, 1);

    auto* actions = new QWidget;
    actions->setObjectName(QStringLiteral("knowledge_index_actions"));
    auto* flow = new FlowLayout(kActionSpacing, kActionSpacing, actions);
    views_ = new SegmentedChoice;
    views_->setObjectName(QStringLiteral("knowledge_home_view"));
    views_->addSegment(int(HomeView::knowledgeBases), QStringLiteral("library_books"), t("kb.page_title", "知识库"),
        QStringLiteral("knowledge_home_view_bases"));
    views_->addSegment(int(HomeView::filePool), QStringLiteral("folder"), t("kb.file_pool", "文件池"),
        QStringLiteral("knowledge_home_view_file_pool"));
    // Set before the signal is connected, so building the header cannot run setHomeView, which
    // needs the home content that does not exist yet.
    views_->setValue(int(homeView_));
    connect(views_, &SegmentedChoice::chosen, this, [this](int view) { setHomeView(HomeView(view)); });
    flow->addWidget(views_);
    refresh_ = appButton(ButtonVariant::outlined, t("common.refresh", "刷新"), QStringLiteral("knowledge_refresh"));
    setButtonIcon(refresh_, AppIcon::refresh);
    // Acts on the view in sight: the list reloads through its provider, while the file pool is
    // told by a changed token. With the counter at 3, a click hands it 4.
    connect(refresh_, &QPushButton::clicked, this, [this] {
        if (homeView_ == HomeView::knowledgeBases) {
            launchGuarded(scope_.read(knowledgeBaseListProvider).refresh());
        } else {
            ++reloadCounter_;
            if (filePool_)
                filePool_->setRefreshToken(reloadCounter_);
        }
    });
    flow->addWidget(refresh_);
    create_ = appButton(ButtonVariant::filled, t("knowledge.new", "新建知识库"), QStringLiteral("knowledge_create_header"));
    setButtonIcon(create_, AppIcon::add);
    connect(create_, &QPushButton::clicked, this, [this] { launchGuarded(showCreateDialog()); });
    flow->addWidget(create_);
    headerLayout_->addWidget(actions, 0, Qt::AlignVCenter);
    return header;
}

QWidget* KnowledgeIndexPage::buildGuide()
{
    auto* prepare = appButton(ButtonVariant::outlined, t("kb.guide.prepare_action"), QStringLiteral("knowledge_quick_setup_open"));
    setButtonGlyph(prepare, QStringLiteral("auto_fix_high"));
    QPointer<KnowledgeIndexPage> self(this);
    // Opens the same dialog as the first-run prompt, but at the user's request, so this handler
    // does not consult or mark the prompt preference.
    connect(prepare, &QPushButton::clicked, this, [this] { launchGuarded(showKnowledgeQuickSetupDialog(window(), scope_)); });
    FeatureGuideCardSettings settings;
    settings.title = t("kb.guide.title");
    settings.description = t("kb.guide.description");
    settings.steps = {
        {t("kb.guide.create_title"), t("kb.guide.create_description")},
        {t("kb.guide.import_title"), t("kb.guide.import_description")},
        {t("kb.guide.search_title"), t("kb.guide.search_description")},
    };
    settings.expandTooltip = t("common.expand", "展开");
    settings.collapseTooltip = t("common.collapse", "收起");
    settings.action = prepare;
    settings.initiallyExpanded = true;
    settings.key = QStringLiteral("knowledge_guide");
    return new FeatureGuideCard(settings);
}

void KnowledgeIndexPage::setHomeView(HomeView view)
{
    // Choosing the current segment again does nothing, so it does not reload the file pool either;
    // the refresh button does that. Since homeView_ changes before setValue, a chosen signal
    // coming back from that call would also stop here.
    if (view == homeView_)
        return;
    homeView_ = view;
    views_->setValue(int(view));
    syncHomeContent();
}

void KnowledgeIndexPage::syncHomeContent()
{
    const bool bases = homeView_ == HomeView::knowledgeBases;
    create_->setVisible(bases);
    // When the list already exists, going back to it matches none of the three branches: only
    // visibility changes and the list is not reloaded from here.
    if (bases && !list_) {
        list_ = new KnowledgeBaseListWidget(scope_, [this] { launchGuarded(showCreateDialog()); });
        homeContent_->addWidget(list_, 1);
    } else if (!bases && !filePool_) {
        // A new file pool starts with the current counter without raising it; the next visit
        // raises it, so the token differs from the one it was built with.
        filePool_ = new KBFileRecordsWidget(scope_, reloadCounter_);
        homeContent_->addWidget(filePool_, 1);
    } else if (!bases) {
        // Chosen again, the file pool reads its records anew, as it did when first shown.
        filePool_->setRefreshToken(++reloadCounter_);
    }
    if (list_)
        list_->setVisible(bases);
    if (filePool_)
        filePool_->setVisible(!bases);
}

void KnowledgeIndexPage::syncSelection()
{
    const std::optional<KnowledgeBase>& selected = scope_.read(selectedKnowledgeBaseProvider).state();
    if (detail_) {
        column_->removeWidget(detail_);
        // Deleted later, not at once, because the selection may have been cleared by a click
        // inside this very widget, whose handler is still running.
        detail_->deleteLater();
        detail_ = nullptr;
    }
    home_->setVisible(!selected);
    if (selected) {
        // Any notice with a base selected builds a fresh detail, even for the same base, so state
        // held only in the old widget is lost.
        detail_ = new KnowledgeBaseDetailWidget(scope_, *selected);
        column_->addWidget(detail_, 1);
    }
}

void KnowledgeIndexPage::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // Qt sends a resize event before a widget is first shown, so the direction and the subtitle
    // are settled by then. A compact width puts the actions below the title.
    const bool compact = Breakpoints::isCompact(width());
    headerLayout_->setDirection(compact ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight);
    subtitle_->setVisible(!compact);
    compactSubtitle_->setVisible(compact);
}

QCoro::Task<void> KnowledgeIndexPage::showCreateDialog()
{
    QPointer<KnowledgeIndexPage> self(this);
    ProviderContainer* scope = &scope_;
    // Remembered so that the visual configuration is offered only if the authority is still the
    // same once the form is done.
    const std::optional<VisualAuthority> before = scope->read(visualScopeProvider).state();
    // Shared between this coroutine and the save callback, which is moved into the form. It stays
    // empty when nothing was saved or creation threw, as the exception leaves the callback before
    // the assignment.
    auto createdId = std::make_shared<std::optional<QString>>();
    KnowledgeBaseSave save = [scope, createdId](KnowledgeBase::Edit edit) -> QCoro::Task<void> {
        QCoro::Task<KnowledgeBase> creating =
            scope->read(knowledgeBaseListProvider).createKnowledgeBase(toCreateKnowledgeBaseRequest(edit));
        const KnowledgeBase created = co_await std::move(creating);
        // Notifies syncSelection, so the new base's detail can open behind the form while the save
        // is still finishing.
        scope->read(selectedKnowledgeBaseProvider).setState(created);
        *createdId = created.id;
    };
    QCoro::Task<void> shown = showKnowledgeBaseFormDialog(window(), *scope, std::nullopt, std::move(save));
    co_await std::move(shown);
    // The page is checked first because it may have been destroyed during the form. An empty id,
    // no authority at the start or a different one now ends the flow with the base created but no
    // visual step.
    if (!self || !*createdId || !before || scope->read(visualScopeProvider).state() != before)
        co_return;
    QCoro::Task<void> visual = showVisualConfiguration(self->window(), *scope, **createdId);
    co_await std::move(visual);
}

QCoro::Task<void> KnowledgeIndexPage::showQuickSetupOnce()
{
    QPointer<KnowledgeIndexPage> self(this);
    ProviderContainer* scope = &scope_;
    // Held by shared pointer, so the preferences can still be marked if the page goes away while
    // the prompt is open.
    const std::shared_ptr<KnowledgeQuickSetupPreferences> preferences = scope->read(knowledgeQuickSetupPreferencesProvider);
    QCoro::Task<bool> asking = preferences->shouldShowPrompt();
    const bool show = co_await std::move(asking);
    if (!show || !self)
        co_return;
    QCoro::Task<void> shown = showKnowledgeQuickSetupDialog(self->window(), *scope);
    co_await std::move(shown);
    // Marked only after the dialog's task has finished: if that task throws, the mark is not
    // written and the prompt can come up again. From here on, only locals are used, not the page.
    QCoro::Task<bool> marking = preferences->markPromptShown();
    co_await std::move(marking);
}

} // namespace tolvane
