/*
 * Shows the files a user received by either route in one list, newest first, each with a button to
 * report it. A reload awaits both sources, merges their records into common entries and then lets
 * showState pick one of four views: loading, failure, empty or list. The views are built once and
 * switched by visibility, and the rows are matched to entries by id, so a refresh updates existing
 * rows. Each entry carries its own report function, which spares the rows from knowing where a
 * file came from.
 */
#include "features/support/presentation/completed_downloads_tab.h"

#include "features/conversation_tools/reference_files/dialogs/file_report_dialog.h"

#include "core/async/guarded_launch.h"
#include "core/debug/mcp_debug_keys.h"
#include "core/i18n/tr.h"
#include "core/widgets/layout/scroll_tab_stop.h"
#include "core/labels/format_utils.h"
#include "core/services/public_error_message.h"
#include "core/widgets/input/app_buttons.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/layout/centred_content_holder.h"
#include "core/widgets/feedback/circular_progress.h"
#include "core/widgets/binding/bound_part.h"
#include "core/widgets/text/glyph_icon.h"
#include "core/widgets/theme/scheme_color_of.h"
#include "core/widgets/theme/theme_context.h"
#include "core/widgets/text/themed_text.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace tolvane {

namespace lan = brivanta::facade::lan_share;

namespace {

constexpr int kListMargin = 16;
// A LAN delivery comes from the one peer that signed its receipt.
constexpr int kLanProviderCount = 1;

} // namespace

// Converts both record types to the same entry shape and sorts them together. The report functions
// capture what they need by value, so the entries do not depend on the source lists afterwards.
QList<CompletedDownloadEntry> mergeCompletedDownloads(const QList<lan::P2PFileCompletedDownload>& downloads,
    const QList<lan::LANDeliveryReceipt>& deliveries)
{
    QList<CompletedDownloadEntry> entries;
    for (const auto& download : downloads) {
        // The reportable peers serve both as the provider count and as the choice handed to the
        // report dialog, so a download with three such ids shows 3 providers.
        QStringList peers;
        for (const auto& peer : download.reportable_provider_peer_ids())
            peers << QString::fromStdString(peer);
        const QString transferId = QString::fromStdString(download.transfer_id());
        entries.append({transferId, QString::fromStdString(download.file_name()), download.size_bytes(),
            static_cast<int>(peers.size()), download.completed_at_unix_ms(),
            [peers, transferId](QWidget* context, AppFeedbackNotifier& feedback, const SupportRepository& repository) {
                return showFileReportDialog(context, feedback, peers, transferId, &repository);
            }});
    }
    for (const auto& receipt : deliveries) {
        const auto& payload = receipt.payload();
        // The whole receipt is kept for the report, whereas a peer-to-peer download needs only its
        // peers and transfer id.
        entries.append({QString::fromStdString(payload.delivery_id()), QString::fromStdString(payload.file_name()),
            payload.file_size_bytes(), kLanProviderCount, payload.completed_at_unix_ms(),
            [receipt](QWidget* context, AppFeedbackNotifier& feedback, const SupportRepository& repository) {
                return showLANFileReportDialog(context, feedback, receipt, &repository);
            }});
    }
    // Sorted by completion time, latest first. Stability keeps equal times in the order they were
    // added: times 100 and 300 from peer-to-peer and 300 from LAN give peer-to-peer 300, LAN 300,
    // then 100.
    std::stable_sort(entries.begin(), entries.end(),
        [](const CompletedDownloadEntry& a, const CompletedDownloadEntry& b) { return a.completedAt > b.completedAt; });
    return entries;
}

CompletedDownloadsTab::CompletedDownloadsTab(const SupportRepository& repository, CompletedDownloadSources sources,
    AppFeedbackNotifier& feedback, QWidget* parent)
    : QWidget(parent), repository_(repository), sources_(std::move(sources)), feedback_(feedback),
      body_(new QVBoxLayout)
{
    setObjectName(QStringLiteral("support_downloads_tab"));
    auto* column = columnLayout(this, {0, 0, 0, 0}, 0);
    // Built once, above the list it reloads, so a refresh keeps it and the focus on it.
    refreshRow_ = new QWidget;
    auto* refreshLine = rowLayout(refreshRow_, {kListMargin, 8, kListMargin, 0}, 0);
    refreshLine->addStretch(1);
    QToolButton* refresh = appIconButton(IconButtonVariant::standard, QStringLiteral("refresh"),
        tolvane::tr(QStringLiteral("support.refresh")), QStringLiteral("support_downloads_refresh"));
    connect(refresh, &QToolButton::clicked, this, [this] { reload(); });
    refreshLine->addWidget(refresh);
    column->addWidget(refreshRow_);
    body_->setContentsMargins(0, 0, 0, 0);
    column->addLayout(body_, 1);
    // Must come before reload(), because load() calls showState() before its first await, and that
    // uses the views, the row column and rows_.
    buildViews();
    reload();
}

void CompletedDownloadsTab::reload()
{
    launchGuarded(load());
}

// Fetches both lists and replaces entries_ only when both have arrived; if either fails, the whole
// load counts as failed and the earlier entries stay.
QCoro::Task<void> CompletedDownloadsTab::load()
{
    // The tab can be closed while the sources are awaited, so members are touched afterwards only
    // once this pointer has been checked.
    QPointer<CompletedDownloadsTab> self(this);
    loading_ = true;
    // Clearing the old error lets a retry switch from the failure view to the loading view at
    // once.
    error_.clear();
    showState();
    // A local copy keeps the source functions, and what they capture, alive in the coroutine even
    // if the tab is destroyed.
    const CompletedDownloadSources sources = sources_;
    try {
        // Both start at once; the peer-to-peer list is awaited first.
        auto downloads = sources.p2pDownloads();
        auto deliveries = sources.lanDeliveries();
        const auto p2p = co_await std::move(downloads);
        const auto received = co_await std::move(deliveries);
        if (!self)
            co_return;
        entries_ = mergeCompletedDownloads(p2p, received);
    } catch (...) {
        if (!self)
            co_return;
        error_ = publicErrorMessage(std::current_exception());
    }
    // Reached after success and after failure alike, so the loading view cannot remain once a load
    // has ended.
    loading_ = false;
    showState();
}

// One received file with its flag button, its divider under it.
class CompletedDownloadRow : public QWidget {
    Q_OBJECT
public:
    CompletedDownloadRow(const CompletedDownloadEntry& entry, std::function<void(const CompletedDownloadEntry&)> report)
        : entry_(entry)
    {
        // The object names are set only here. They stay right because a row is reused only for an
        // entry with the same id.
        setObjectName(MCPDebugKeys::completedDownload(entry.id));
        // Ties the text bindings below to entryChanged, so they read entry_ again after setEntry.
        const Follow follow(this, &CompletedDownloadRow::entryChanged);
        auto* column = columnLayout(this, {0, 0, 0, 0}, 0);
        auto* tile = new QWidget;
        auto* line = rowLayout(tile, {8, 10, 8, 10}, 12);
        line->addWidget(glyphLabel(QStringLiteral("download_done"), 24, onSurfaceVariant()));
        auto* texts = new QVBoxLayout;
        QLabel* name = themedLabel(QString(), styleLook(&TextTheme::titleSmall, onSurface()));
        bindText(name, follow, [this] { return entry_.fileName; });
        texts->addWidget(name);
        QLabel* summary = themedLabel(QString(), styleLook(&TextTheme::bodySmall, onSurfaceVariant()));
        bindText(summary, follow, [this] {
            return tolvane::tr(QStringLiteral("support.downloads.summary"), std::nullopt,
                {{QStringLiteral("size"), formatIecBytes(entry_.sizeBytes)},
                    {QStringLiteral("providers"), QString::number(entry_.providerCount)}});
        });
        texts->addWidget(summary);
        line->addLayout(texts, 1);
        QToolButton* flag = appIconButton(IconButtonVariant::standard, QStringLiteral("outlined_flag"),
            tolvane::tr(QStringLiteral("support.report.entry")), MCPDebugKeys::fileReportEntry(entry.id));
        // Passes the row's current entry_ at the time of the click, not the one it was built with,
        // so a report after a refresh uses the latest data.
        connect(flag, &QToolButton::clicked, this, [this, report = std::move(report)] { report(entry_); });
        line->addWidget(flag);
        column->addWidget(tile);
        auto* divider = new QFrame;
        divider->setFrameShape(QFrame::HLine);
        divider->setFixedHeight(1);
        column->addWidget(divider);
    }

    // Replaces the data in place and lets the bound texts follow, which keeps the row widget and
    // its flag button.
    void setEntry(const CompletedDownloadEntry& entry)
    {
        entry_ = entry;
        emit entryChanged();
    }

signals:
    void entryChanged();

private:
    CompletedDownloadEntry entry_;
};

// Creates the four views in the same layout, where showState leaves one visible, and the keyed
// rows that fill the list view.
void CompletedDownloadsTab::buildViews()
{
    loadingView_ = centredContentHolder(new CircularProgress(28, 3, schemeColorOf(&ColorScheme::primary)));
    body_->addWidget(loadingView_);

    auto* box = new QWidget;
    auto* column = new QVBoxLayout(box);
    failureText_ = themedLabel(QString(), styleLook(&TextTheme::bodyMedium, onSurface()), QStringLiteral("support_downloads_error"));
    failureText_->setAlignment(Qt::AlignCenter);
    column->addWidget(failureText_);
    QPushButton* retry = appButton(ButtonVariant::outlined, QString(), QStringLiteral("support_downloads_retry"));
    bindText(retry, {}, [] { return tolvane::tr(QStringLiteral("support.retry")); });
    connect(retry, &QPushButton::clicked, this, [this] { reload(); });
    column->addWidget(retry, 0, Qt::AlignHCenter);
    failureView_ = centredContentHolder(box);
    body_->addWidget(failureView_);

    QLabel* empty = themedLabel(QString(), styleLook(&TextTheme::bodyMedium, onSurfaceVariant()), QStringLiteral("support_downloads_empty"));
    bindText(empty, {}, [] { return tolvane::tr(QStringLiteral("support.downloads.empty")); });
    emptyView_ = centredContentHolder(empty);
    body_->addWidget(emptyView_);

    auto* list = new QWidget;
    rowColumn_ = columnLayout(list, {kListMargin, kListMargin, kListMargin, kListMargin}, 0);
    // Takes up the spare height, so a short list stays at the top.
    rowColumn_->addStretch(1);
    auto* scroll = new QScrollArea;
    scroll->setObjectName(QStringLiteral("support_downloads_list"));
    // A stop only while it overflows with nothing in it that takes the focus; named for then.
    followContentForTabStop(scroll);
    bindValue(static_cast<QWidget*>(scroll), {}, [] { return tolvane::tr(QStringLiteral("support.tab.downloads"), QStringLiteral("已完成下载")); },
        &QWidget::setAccessibleName);
    scroll->setWidget(list);
    // Makes the list widget follow the width of the viewport.
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    listView_ = scroll;
    body_->addWidget(listView_);

    // Keyed by entry id: a known id updates its row and a new one makes a row. Ids are therefore
    // expected to differ between entries, across both sources.
    rows_ = std::make_unique<KeyedWidgets<CompletedDownloadEntry, CompletedDownloadRow>>(
        KeyedWidgets<CompletedDownloadEntry, CompletedDownloadRow>::Parts{
            .keyOf = [](const CompletedDownloadEntry& entry) { return entry.id; },
            .make = [this](const CompletedDownloadEntry& entry) {
                return new CompletedDownloadRow(entry, [this](const CompletedDownloadEntry& shown) {
                    // The dialog belongs to the window, not the row, and the guarded launch lets
                    // the click handler return while the report runs.
                    launchGuarded(shown.report(window(), feedback_, repository_));
                });
            },
            .update = [](CompletedDownloadRow* row, const CompletedDownloadEntry& entry) { row->setEntry(entry); }});
}

// Brings the whole tab in line with entries_, loading_ and error_, so it is called after each
// change of them. Existing entries win over the other two: a reload or a failed refresh leaves the
// rows on show. Without entries, loading comes before the error, and the empty view is left for a
// finished load that found nothing.
void CompletedDownloadsTab::showState()
{
    // With the list: the failure and the empty state have their own retry or nothing to reload.
    refreshRow_->setVisible(!entries_.isEmpty());
    QWidget* shown = listView_;
    if (entries_.isEmpty()) {
        if (loading_) {
            shown = loadingView_;
        } else if (!error_.isEmpty()) {
            failureText_->setText(error_);
            shown = failureView_;
        } else {
            shown = emptyView_;
        }
    }
    // The rows are synchronised even while the list is hidden, so they match entries_ whenever it
    // appears.
    placeInOrder(rowColumn_, rows_->sync(entries_));
    // Each view is set in turn by comparison with the chosen one, so exactly one ends up visible.
    for (QWidget* view : {loadingView_, failureView_, emptyView_, listView_}) {
        view->setVisible(view == shown);
    }
}

// Defined here, where CompletedDownloadRow is a complete type, because destroying the tab also
// destroys rows_.
CompletedDownloadsTab::~CompletedDownloadsTab() = default;

} // namespace tolvane

#include "completed_downloads_tab.moc"
