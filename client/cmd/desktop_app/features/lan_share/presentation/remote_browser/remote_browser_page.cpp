#include "features/lan_share/presentation/remote_browser/remote_browser_page.h"

#include "features/lan_share/presentation/common/lan_app_bar.h"
#include "features/lan_share/presentation/common/lan_page_stack.h"
#include "features/lan_share/presentation/common/lan_pickers.h"
#include "features/lan_share/presentation/common/lan_state_boxes.h"
#include "features/lan_share/presentation/remote_browser/remote_browser_entry_tile.h"
#include "features/lan_share/state/lan_share_providers.h"

#include "core/async/guarded_launch.h"
#include "core/feedback/app_feedback_provider.h"
#include "core/i18n/tr_literal.h"
#include "core/log/tagged_logger.h"
#include "core/services/public_error_message.h"
#include "core/state/provider_container.h"
#include "core/widgets/input/app_buttons.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/text/glyph_icon.h"
#include "core/widgets/navigation/page_back_button.h"
#include "core/widgets/layout/scrolling_column.h"
#include "core/widgets/theme/theme_context.h"
#include "core/widgets/text/themed_text.h"
#include "core/widgets/layout/clear_layout.h"

#include <QHBoxLayout>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace tolvane {

namespace {

constexpr int kCompactWidth = 600;
constexpr int kSkeletonRows = 10;

const TaggedLogger& log()
{
    static const TaggedLogger logger(QStringLiteral("RemoteBrowser"));
    return logger;
}

} // namespace

RemoteBrowserPage::RemoteBrowserPage(ProviderContainer& scope, QString peerId, QString title, QWidget* parent)
    : QWidget(parent), scope_(scope), peerId_(std::move(peerId)), title_(std::move(title))
{
    setObjectName(QStringLiteral("lan_remote_browser_page"));
    auto* column = columnLayout(this, {0, 0, 0, 0}, 0);
    appBar_ = new LanAppBar(QString());
    column->addWidget(appBar_);
    breadcrumbs_ = new QScrollArea;
    breadcrumbs_->setObjectName(QStringLiteral("lan_remote_breadcrumbs"));
    static_cast<QScrollArea*>(breadcrumbs_)->setFrameShape(QFrame::NoFrame);
    static_cast<QScrollArea*>(breadcrumbs_)->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    static_cast<QScrollArea*>(breadcrumbs_)->setWidgetResizable(true);
    breadcrumbs_->setFixedHeight(44);
    column->addWidget(breadcrumbs_);
    listing_ = new QWidget;
    listingLayout_ = columnLayout(listing_, {0, 0, 0, 0});
    column->addWidget(listing_, 1);
    render();
}

RemoteBrowserPage::~RemoteBrowserPage() = default;

BrowseParams RemoteBrowserPage::currentParams() const
{
    if (stack_.isEmpty())
        return {peerId_, title_, QString(), QString()};
    return {peerId_, title_, stack_.last().shareId, stack_.last().path};
}

void RemoteBrowserPage::clearSelection()
{
    selectionMode_ = false;
    selected_.clear();
}

void RemoteBrowserPage::navigateInto(const RemoteEntry& entry)
{
    clearSelection();
    stack_.append({resolveShareId(entry), entry.path, entry.name});
    render();
}

void RemoteBrowserPage::navigateTo(int index)
{
    clearSelection();
    if (index < 0)
        stack_.clear();
    else
        stack_ = stack_.mid(0, std::min<qsizetype>(index + 1, stack_.size()));
    render();
}

void RemoteBrowserPage::navigateBack()
{
    if (stack_.isEmpty())
        return;
    clearSelection();
    stack_.removeLast();
    render();
}

void RemoteBrowserPage::toggleSelection(const RemoteEntry& entry)
{
    if (selected_.contains(entry.path)) {
        selected_.remove(entry.path);
        if (selected_.isEmpty())
            selectionMode_ = false;
    } else {
        selected_.insert(entry.path);
    }
    renderBar();
    renderListing();
}

void RemoteBrowserPage::setSelectionMode(bool on)
{
    selectionMode_ = on;
    if (!on)
        selected_.clear();
    renderBar();
    renderListing();
}

QString RemoteBrowserPage::resolveShareId(const RemoteEntry& entry) const
{
    const QString own = entry.shareId();
    if (!own.isEmpty())
        return own;
    return stack_.isEmpty() ? QString() : stack_.last().shareId;
}

const RemoteDirectoryResult* RemoteBrowserPage::shownListing() const
{
    return scope_.read(remoteBrowseProvider(currentParams())).state().valueOrNull();
}

void RemoteBrowserPage::render()
{
    watchListing();
    renderBar();
    renderBreadcrumbs();
    renderListing();
}

void RemoteBrowserPage::watchListing()
{
    watchingListing_ = scope_.listen(remoteBrowseProvider(currentParams()), this, [this] {
        renderBar();
        renderListing();
    });
}

void RemoteBrowserPage::renderBar()
{
    appBar_->clearActions();
    const RemoteDirectoryResult* listing = shownListing();
    if (selectionMode_) {
        appBar_->setTitle(t("lan.selected_items", "已选 {count} 项",
            {{QStringLiteral("count"), QString::number(selected_.size())}}));
        QToolButton* close = appIconButton(IconButtonVariant::standard, QStringLiteral("close"),
            t("common.close", "关闭"), QStringLiteral("lan_remote_selection_close"));
        connect(close, &QToolButton::clicked, this, [this] { setSelectionMode(false); });
        appBar_->setLeading(close);
        const bool all = listing && !listing->entries.isEmpty() && selected_.size() == listing->entries.size();
        appBar_->addIconAction(all ? QStringLiteral("deselect") : QStringLiteral("select_all"),
            all ? t("lan.clear_selection", "清空选择") : t("lan.select_all", "全选"),
            QStringLiteral("lan_remote_select_all"), this, [this] {
                const RemoteDirectoryResult* shown = shownListing();
                if (!shown)
                    return;
                if (!shown->entries.isEmpty() && selected_.size() == shown->entries.size()) {
                    selected_.clear();
                } else {
                    selected_.clear();
                    for (const RemoteEntry& entry : shown->entries)
                        selected_.insert(entry.path);
                }
                renderBar();
                renderListing();
            });
        QToolButton* download = appBar_->addIconAction(QStringLiteral("download"),
            t("lan.download_selected", "下载选中"), QStringLiteral("lan_remote_download_selected"), this,
            [this] { launchGuarded(startBatchDownload()); });
        download->setEnabled(!selected_.isEmpty() && listing);
        return;
    }
    appBar_->setTitle(title_.isEmpty() ? t("lan.remote_browse", "远程浏览") : title_);
    QToolButton* back = pageBackButton(QStringLiteral("lan_remote_back"), [this] {
        if (!stack_.isEmpty()) {
            navigateBack();
        } else if (LanPageStack* stack = LanPageStack::of(this)) {
            stack->pop(this);
        }
    }, this, t("common.back", "返回"));
    appBar_->setLeading(back);
    appBar_->addIconAction(QStringLiteral("checklist"), t("lan.multi_select", "多选"),
        QStringLiteral("lan_remote_multi_select"), this, [this] { setSelectionMode(true); });
}

void RemoteBrowserPage::renderBreadcrumbs()
{
    auto* area = static_cast<QScrollArea*>(breadcrumbs_);
    breadcrumbs_->setVisible(!stack_.isEmpty());
    auto* row = new QWidget;
    auto* line = rowLayout(row, {12, 0, 12, 0}, 4);
    const int maxChip = width() < kCompactWidth ? 132 : 220;
    auto chip = [&](const QString& label, int index, bool current) {
        QPushButton* button = appButton(ButtonVariant::text, label, QStringLiteral("lan_breadcrumb_%1").arg(index + 1));
        button->setMaximumWidth(maxChip);
        QFont font = button->font();
        font.setPixelSize(13);
        font.setBold(current);
        button->setFont(font);
        if (current) {
            button->setProperty("current", true);
        } else {
            connect(button, &QPushButton::clicked, this, [this, index] { navigateTo(index); });
        }
        line->addWidget(button);
    };
    chip(t("lan.root_directory", "根目录"), -1, false);
    for (int i = 0; i < stack_.size(); ++i) {
        line->addWidget(glyphLabel(QStringLiteral("chevron_right"), 16, onSurfaceVariant()));
        chip(stack_.at(i).label, i, i == stack_.size() - 1);
    }
    line->addStretch();
    // A chip of the old row may be what was clicked.
    replaceScrollContent(area, row);
}

void RemoteBrowserPage::renderListing()
{
    clearLayout(listingLayout_);
    const AsyncValue<RemoteDirectoryResult>& state = scope_.read(remoteBrowseProvider(currentParams())).state();
    if (!state.hasValue() && state.isLoading()) {
        listingLayout_->addWidget(lanSkeletonList(QStringLiteral("lan_remote_loading"), {16, 12, 16, 12}, kSkeletonRows, 48));
        return;
    }
    if (state.hasError() && !state.hasValue()) {
        auto* box = new QWidget;
        box->setObjectName(QStringLiteral("lan_remote_error"));
        auto* column = new QVBoxLayout(box);
        column->addStretch();
        column->addWidget(glyphLabel(QStringLiteral("error_outline"), 48, [](const ThemeData& t) { return t.colorScheme.error; }),
            0, Qt::AlignHCenter);
        QLabel* text = themedLabel(t("lan.load_failed", "加载失败: {error}",
                                       {{QStringLiteral("error"), publicErrorMessage(state.error())}}),
            styleLook(&TextTheme::bodyMedium, onSurface()), QStringLiteral("lan_remote_error_text"));
        text->setAlignment(Qt::AlignCenter);
        column->addWidget(text);
        QPushButton* retry = appButton(ButtonVariant::tonal, t("common.retry", "重试"), QStringLiteral("lan_remote_retry"));
        connect(retry, &QPushButton::clicked, this, [this] { scope_.read(remoteBrowseProvider(currentParams())).refresh(); });
        column->addWidget(retry, 0, Qt::AlignHCenter);
        column->addStretch();
        listingLayout_->addWidget(box);
        return;
    }
    const QList<RemoteEntry>& entries = state.value().entries;
    if (entries.isEmpty()) {
        auto* box = new QWidget;
        box->setObjectName(QStringLiteral("lan_remote_empty"));
        auto* column = new QVBoxLayout(box);
        column->addStretch();
        column->addWidget(glyphLabel(QStringLiteral("folder_open"), 64, onSurfaceVariant()), 0, Qt::AlignHCenter);
        QLabel* text = themedLabel(stack_.isEmpty() ? t("lan.no_remote_shares", "对方未配置共享目录")
                                                    : t("lan.empty_directory", "空目录"),
            styleLook(&TextTheme::bodyMedium, onSurfaceVariant()), QStringLiteral("lan_remote_empty_text"));
        text->setAlignment(Qt::AlignCenter);
        column->addWidget(text);
        column->addStretch();
        listingLayout_->addWidget(box);
        return;
    }
    auto* scroll = framelessScrollArea();
    scroll->setObjectName(QStringLiteral("lan_remote_entries"));
    auto* content = new QWidget;
    auto* list = columnLayout(content, {4, 4, 4, 4}, 0);
    const bool compact = width() < kCompactWidth;
    for (const RemoteEntry& entry : entries) {
        auto* tile = new RemoteBrowserEntryTile(entry, selectionMode_, selected_.contains(entry.path), compact);
        connect(tile, &RemoteBrowserEntryTile::tapped, this, [this, entry] {
            if (entry.isDirectory)
                navigateInto(entry);
        });
        connect(tile, &RemoteBrowserEntryTile::selectionToggled, this, [this, entry] { toggleSelection(entry); });
        connect(tile, &RemoteBrowserEntryTile::longPressed, this, [this, entry] {
            selectionMode_ = true;
            selected_.insert(entry.path);
            renderBar();
            renderListing();
        });
        connect(tile, &RemoteBrowserEntryTile::downloadRequested, this, [this, entry] { launchGuarded(startDownload(entry)); });
        list->addWidget(tile);
    }
    list->addStretch();
    scroll->setWidget(content);
    listingLayout_->addWidget(scroll);
}

QCoro::Task<void> RemoteBrowserPage::startDownload(RemoteEntry entry)
{
    QPointer<RemoteBrowserPage> self(this);
    std::shared_ptr<LanPicker> picker = scope_.read(lanPickerProvider);
    const QString pickTitle = t("lan.select_save_location", "选择保存位置");
    const std::optional<QString> folder = co_await picker->pickFolder(pickTitle, this);
    if (!self || !folder)
        co_return;
    const LanDownloadActions& actions = scope_.read(lanDownloadActionsProvider);
    try {
        co_await actions.startDownload(*folder, peerId_, title_, entry.isDirectory, entry.path, resolveShareId(entry));
        if (!self)
            co_return;
        QPointer<LanPageStack> stack = LanPageStack::of(this);
        scope_.read(appFeedbackProvider).info(
            t("lan.download_task_created", "已创建下载任务：{name}", {{QStringLiteral("name"), entry.name}}),
            {.actionLabel = t("lan.view_progress", "查看进度"), .onAction = [stack] {
                 if (stack && stack->navigate)
                     stack->navigate(QStringLiteral("/task-monitor"));
             }});
    } catch (...) {
        log().w(QStringLiteral("creating a download job failed"), {.error = std::current_exception()});
        if (self)
            scope_.read(appFeedbackProvider).error(t("lan.create_download_failed", "创建下载任务失败: {error}",
                {{QStringLiteral("error"), publicErrorMessage(std::current_exception())}}));
    }
}

QCoro::Task<void> RemoteBrowserPage::startBatchDownload()
{
    QPointer<RemoteBrowserPage> self(this);
    const RemoteDirectoryResult* listing = shownListing();
    if (!listing)
        co_return;
    // Share ids are resolved now: the trail may change while the jobs are created.
    QList<QPair<RemoteEntry, QString>> taken;
    for (const RemoteEntry& entry : listing->entries) {
        if (selected_.contains(entry.path))
            taken.append({entry, resolveShareId(entry)});
    }
    if (taken.isEmpty())
        co_return;
    std::shared_ptr<LanPicker> picker = scope_.read(lanPickerProvider);
    const QString pickTitle = t("lan.select_save_location_with_count", "选择保存位置（{count} 个项目）",
        {{QStringLiteral("count"), QString::number(taken.size())}});
    const std::optional<QString> folder = co_await picker->pickFolder(pickTitle, this);
    if (!self || !folder)
        co_return;
    setSelectionMode(false);
    const LanDownloadActions& actions = scope_.read(lanDownloadActionsProvider);
    int created = 0;
    const QString peerId = peerId_;
    const QString title = title_;
    for (const auto& item : taken) {
        if (!self)
            co_return;
        try {
            co_await actions.startDownload(*folder, peerId, title, item.first.isDirectory, item.first.path, item.second);
            ++created;
        } catch (...) {
            log().w(QStringLiteral("creating one of several download jobs failed"), {.error = std::current_exception()});
        }
    }
    if (self)
        scope_.read(appFeedbackProvider).info(t("lan.download_tasks_created", "已创建 {success} / {total} 个下载任务",
            {{QStringLiteral("success"), QString::number(created)}, {QStringLiteral("total"), QString::number(taken.size())}}));
}

} // namespace tolvane
