/*
 * Shows a provider's stored files in a dialog and keeps that view tied to one routing scope. Loads
 * and deletes run as coroutines started by load() and deleteFile(); both pass through the single
 * loading_ flag, so one request to the store runs at a time. Each changes pages_, error_ or
 * loading_ and then calls render(), which rebuilds the rows from those fields. Because the dialog
 * may be destroyed while a request is pending, the coroutines hold it through a QPointer and test
 * that after each wait. showProviderFilesDialog() is the entry point and ends once the dialog, and
 * any notice after it, is closed.
 */
#include "features/conversation_tools/provider_files/provider_files_dialog.h"

#include "features/conversation_tools/provider_files/provider_files_gateway.h"

#include "features/chat/presentation/composer/attachments/attachment_processing_rules.h"

#include "core/async/guarded_launch.h"
#include "core/debug/mcp_debug_keys.h"
#include "core/i18n/tr.h"
#include "core/i18n/tr_literal.h"
#include "core/log/tagged_logger.h"
#include "core/widgets/input/app_buttons.h"
#include "core/widgets/layout/bare_list_scroll.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/layout/clear_layout.h"
#include "core/widgets/dialogs/app_dialog.h"
#include "core/widgets/dialogs/dialog_parts.h"
#include "core/widgets/theme/theme_context.h"
#include "core/widgets/theme/theme_watch.h"
#include "core/widgets/text/themed_text.h"
#include "core/widgets/dialogs/titled_dialog_settings.h"
#include "core/workspace/capability_routing_scope_provider.h"

#include <QDateTime>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

#include <cmath>

namespace tolvane {

namespace llm = brivanta::facade::llm;

namespace {

constexpr int kSectionSpacing = 8;
constexpr int kRowSpacing = 2;
constexpr int kRowPadding = 8;
constexpr int kProgressHeight = 4;
constexpr double kBytesPerGiB = 1073741824.0;

const TaggedLogger& logger()
{
    static const TaggedLogger log(QStringLiteral("ProviderFiles"));
    return log;
}

QString provider(const llm::ProviderFilePolicy& policy)
{
    return QString::fromStdString(policy.display_name());
}

QProgressBar* themedProgressBar()
{
    auto* bar = new QProgressBar;
    // An empty range (0 to 0) puts a QProgressBar in its busy mode: the store reports no progress,
    // so the bar just moves until render() hides it.
    bar->setRange(0, 0);
    bar->setTextVisible(false);
    bar->setFixedHeight(kProgressHeight);
    return bar;
}

QLabel* wrapped(QLabel* label)
{
    label->setWordWrap(true);
    return label;
}

} // namespace

QString providerFileExpiryText(std::int64_t expiresAt)
{
    if (expiresAt == 0)
        return t("file.processing.expiry_unknown");
    return QDateTime::fromSecsSinceEpoch(expiresAt).toLocalTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz"));
}

// Static, because it runs before the base class exists: ResponsiveDialog is constructed from the
// frame made here. For the same reason no signal can be connected yet; the private constructor
// does that from the returned pointers.
ProviderFilesDialog::Parts ProviderFilesDialog::buildParts(const llm::ProviderFilePolicy& policy)
{
    auto* content = new QWidget;
    // The height stays the same however many rows there are; the list takes the space left by the
    // other widgets and scrolls inside it.
    content->setFixedHeight(kContentHeight);
    auto* column = columnLayout(content, {0, 0, 0, 0}, kSectionSpacing);
    const auto muted = styleLook(&TextTheme::bodySmall, onSurfaceVariant());
    column->addWidget(wrapped(themedLabel(
        t("file.processing.files_location", nullptr, {{QStringLiteral("endpoint"), QString::fromStdString(policy.endpoint())}}),
        muted, QStringLiteral("provider_files_location"))));
    // A policy without a storage size gets no capacity line rather than one reading 0.
    if (policy.storage_bytes() > 0) {
        // Rounds to whole GiB, halves upwards: 21474836480 bytes gives 20, and 1610612736 bytes
        // (1.5 GiB) gives 2.
        const auto gib = std::llround(double(policy.storage_bytes()) / kBytesPerGiB);
        column->addWidget(wrapped(themedLabel(t("file.processing.capacity", nullptr,
                                                  {{QStringLiteral("gib"), qlonglong(gib)},
                                                      {QStringLiteral("files"), qulonglong(policy.storage_files())}}),
            muted, QStringLiteral("provider_files_capacity"))));
    }
    column->addWidget(wrapped(themedLabel(t("file.processing.cleanup"), muted, QStringLiteral("provider_files_cleanup"))));

    auto* progress = themedProgressBar();
    column->addWidget(progress);
    auto* error = wrapped(themedLabel(QString(), styleLook(&TextTheme::bodySmall, [](const ThemeData& theme) {
        return theme.colorScheme.error;
    }), QStringLiteral("provider_files_error")));
    column->addWidget(error);

    const BareListScroll files = bareListScroll(QStringLiteral("provider_files_list"), kRowSpacing);
    column->addWidget(files.scroll, 1);

    auto* nextPage = appButton(ButtonVariant::text, t("file.processing.next_page"), MCPDebugKeys::providerFiles(QStringLiteral("next")));
    // A push button in a QDialog is auto-default, so Enter could press it; this is turned off here
    // and for the two buttons below.
    nextPage->setAutoDefault(false);
    column->addWidget(nextPage, 0, Qt::AlignLeft);

    auto* refresh = appButton(ButtonVariant::text, tolvane::tr(QStringLiteral("common.refresh")),
        QStringLiteral("provider_files_refresh"));
    refresh->setAutoDefault(false);
    auto* close = appButton(ButtonVariant::text, tolvane::tr(QStringLiteral("common.close")), QStringLiteral("provider_files_close"));
    close->setAutoDefault(false);

    const QString title = t("file.processing.files_title", nullptr, {{QStringLiteral("provider"), provider(policy)}});
    ResponsiveDialogSettings frame = titledDialogSettings(title, content, {refresh, close}, {.barrierDismissible = true});
    return Parts{frame, progress, error, files.list, files.rows, nextPage, refresh, close};
}

// The policy is passed on as a copy, not moved, because buildParts() reads it in the same argument
// list and the order in which arguments are evaluated is not fixed.
ProviderFilesDialog::ProviderFilesDialog(QWidget* parent, ProviderContainer& container, llm::ProviderFilePolicy policy)
    : ProviderFilesDialog(parent, container, policy, buildParts(policy))
{
}

ProviderFilesDialog::ProviderFilesDialog(QWidget* parent, ProviderContainer& container, llm::ProviderFilePolicy policy,
    Parts parts)
    : ResponsiveDialog(parent, parts.frame)
    , container_(container)
    , policy_(std::move(policy))
    , parts_(parts)
    , gateway_(container.read(providerFilesGatewayProvider))
{
    setObjectName(QStringLiteral("provider_files_dialog"));
    connect(parts_.close, &QPushButton::clicked, this, [this] { finishWith(false); });
    connect(parts_.refresh, &QPushButton::clicked, this, [this] { load(true); });
    connect(parts_.nextPage, &QPushButton::clicked, this, [this] { load(false); });
    // Watching starts before the first load, so a scope change during that load is noticed as
    // well.
    scopeWatch_ = container_.listen(capabilityRoutingScopeProvider, this, [this] { onScopeChanged(); });
    // Must stay last: a QCoro task starts running at once, so runLoad() already calls render()
    // inside this constructor and needs parts_ and gateway_ to be set.
    load(true);
}

bool ProviderFilesDialog::scopeCurrent() const
{
    return attachmentScopeMatches(policy_.scope(), container_.read(capabilityRoutingScopeProvider));
}

void ProviderFilesDialog::onScopeChanged()
{
    // A change that still matches the policy's scope is ignored, and scopeChanged_ lets the dialog
    // leave only once even if further changes arrive.
    if (scopeChanged_ || scopeCurrent())
        return;
    // Files of another profile or space must not stay on screen: the notice takes the dialog's place.
    scopeChanged_ = true;
    // Emitted before finishing, so that showProviderFilesDialog() has recorded the reason by the
    // time it resumes.
    emit scopeLeft();
    finishWith(std::nullopt);
}

void ProviderFilesDialog::load(bool refresh)
{
    launchGuarded(runLoad(Self(this), refresh));
}

void ProviderFilesDialog::deleteFile(const llm::ProviderManagedFile& file)
{
    launchGuarded(runDelete(Self(this), file));
}

// Fetches the page at the current cursor and appends it. A refresh starts again from the first
// page; without it the next page is fetched. A call made during another load or delete, or after
// the scope has moved on, does nothing and is not queued.
QCoro::Task<void> ProviderFilesDialog::runLoad(Self self, bool refresh)
{
    if (!self || self->loading_ || !self->scopeCurrent())
        co_return;
    self->loading_ = true;
    self->error_.reset();
    // Clearing also empties the cursor, which makes the request below ask for the first page. If
    // that request fails, the list stays empty beneath the error; a failed next page leaves the
    // rows and cursor alone, so the same page can be asked for again.
    if (refresh)
        self->pages_.clear();
    self->render();
    // Copied out of the dialog before waiting, so the request does not depend on members that may
    // be gone by the time it ends.
    ProviderFilesGateway* gateway = self->gateway_;
    const llm::ProviderFilePolicy policy = self->policy_;
    const std::string cursor = self->pages_.cursor();
    try {
        auto listing = gateway->list(policy, cursor);
        const llm::ProviderFilePage page = co_await listing;
        if (!self)
            co_return;
        // The scope can change during the request; a page that arrives afterwards belongs to the
        // old scope and is dropped.
        if (self->scopeCurrent())
            self->pages_.add(page);
    } catch (...) {
        logger().w(QStringLiteral("加载云端文件列表失败"), {.error = LogError(std::current_exception())});
        // The cause goes to the log, the dialog shows a general message. A page refused by
        // pages_.add() for a repeated cursor ends up here too.
        if (self)
            self->error_ = t("file.processing.load_error");
    }
    if (!self)
        co_return;
    self->loading_ = false;
    self->render();
}

// Takes the file by value: the coroutine outlives the row and the click handler it came from, and
// still needs the id after the confirmation and the request.
QCoro::Task<void> ProviderFilesDialog::runDelete(Self self, llm::ProviderManagedFile file)
{
    if (!self || self->loading_ || !self->scopeCurrent())
        co_return;
    const QString filename = QString::fromStdString(file.filename());
    auto asking = AppDialog::confirmDanger(self, t("file.processing.delete_title"),
        t("file.processing.delete_warning", nullptr,
            {{QStringLiteral("provider"), provider(self->policy_)}, {QStringLiteral("filename"), filename}}),
        DangerOptions{.confirmLabel = tolvane::tr(QStringLiteral("common.delete")),
            .cancelLabel = tolvane::tr(QStringLiteral("common.cancel")),
            .confirmKey = MCPDebugKeys::providerFiles(QStringLiteral("confirm-delete"), QString::fromStdString(file.id()))});
    const std::optional<bool> answer = co_await asking;
    // The state is checked again because a refresh may have started or the scope changed while the
    // question was open. A dismissed question (no value) counts as a refusal, just like false.
    if (answer != true || !self || self->loading_ || !self->scopeCurrent())
        co_return;
    self->loading_ = true;
    self->error_.reset();
    self->render();
    ProviderFilesGateway* gateway = self->gateway_;
    try {
        auto removing = gateway->remove(self->policy_, file.id());
        co_await removing;
        // The entry is taken out locally without a reload, so the pages already fetched and the
        // cursor stay valid for the next page.
        if (self && self->scopeCurrent())
            self->pages_.remove(file.id());
    } catch (...) {
        logger().w(QStringLiteral("删除云端文件失败"), {.error = LogError(std::current_exception())});
        if (self)
            self->error_ = t("file.processing.delete_error");
    }
    if (!self)
        co_return;
    self->loading_ = false;
    self->render();
}

QWidget* ProviderFilesDialog::fileRow(const llm::ProviderManagedFile& file)
{
    const QString id = QString::fromStdString(file.id());
    auto* row = new QWidget;
    row->setObjectName(QStringLiteral("provider_files_row_") + id);
    auto* line = rowLayout(row, {kRowPadding, kRowPadding, kRowPadding, kRowPadding});
    auto* texts = columnLayout(kRowSpacing);
    auto* name = themedElidedLabel(QString::fromStdString(file.filename()), 1,
        styleLook(&TextTheme::bodyMedium, onSurface()));
    texts->addWidget(name);
    texts->addWidget(themedLabel(t("file.processing.file_metadata", nullptr,
                                     {{QStringLiteral("bytes"), QString::number(file.bytes())},
                                         {QStringLiteral("expiry"), providerFileExpiryText(file.expires_at())}}),
        styleLook(&TextTheme::bodySmall, onSurfaceVariant())));
    line->addLayout(texts, 1);
    if (policy_.can_delete()) {
        auto* remove = appIconButton(IconButtonVariant::standard, QStringLiteral("delete_outline"),
            t("file.processing.delete"), MCPDebugKeys::providerFiles(QStringLiteral("delete"), id));
        // Rows are rebuilt by render() when loading_ changes, which is what disables and enables
        // this button.
        remove->setEnabled(!loading_);
        // Captures a copy of the file, since a reference into pages_ would dangle once the list is
        // cleared or grows.
        connect(remove, &QToolButton::clicked, this, [this, file] { deleteFile(file); });
        line->addWidget(remove);
    }
    return row;
}

// Brings the widgets in line with loading_, error_ and pages_. It must be called after any change
// to these, as nothing else updates the view.
void ProviderFilesDialog::render()
{
    parts_.progress->setVisible(loading_);
    parts_.error->setVisible(error_.has_value());
    parts_.error->setText(error_.value_or(QString()));
    clearLayout(parts_.listColumn);
    for (const auto& file : pages_.files())
        parts_.listColumn->addWidget(fileRow(file));
    // The empty text appears only after a load that succeeded with no files; during a load or
    // after an error the list would be empty for another reason.
    if (!loading_ && pages_.files().empty() && !error_) {
        auto* empty = themedLabel(t("file.processing.empty"), styleLook(&TextTheme::bodyMedium, onSurfaceVariant()),
            QStringLiteral("provider_files_empty"));
        empty->setAlignment(Qt::AlignCenter);
        parts_.listColumn->addWidget(empty);
    }
    // Takes up the spare height, so that a few rows stay at the top of the list.
    parts_.listColumn->addStretch(1);
    // During a next-page load the button stays visible but disabled; during a refresh it is
    // hidden, because the cursor has been cleared.
    parts_.nextPage->setVisible(pages_.hasMore());
    parts_.nextPage->setEnabled(!loading_);
    parts_.refresh->setEnabled(!loading_);
}

QCoro::Task<void> showProviderFilesDialog(QWidget* parent, ProviderContainer& container, llm::ProviderFilePolicy policy)
{
    const auto notice = [parent] {
        return AppDialog::info(parent, t("file.processing.scope_changed"), t("file.processing.reopen"),
            tolvane::tr(QStringLiteral("common.close")));
    };
    // The policy was fetched earlier, so its scope may be out of date before the dialog opens;
    // then the notice is shown alone.
    if (!attachmentScopeMatches(policy.scope(), container.read(capabilityRoutingScopeProvider))) {
        auto shown = notice();
        co_await shown;
        co_return;
    }
    QPointer<ProviderFilesDialog> dialog = new ProviderFilesDialog(parent, container, std::move(policy));
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    // Kept in this coroutine rather than read from the dialog, which deletes itself on close and
    // may be gone after the wait. The reference in the handler stays valid because this frame
    // waits until the dialog has answered.
    bool scopeLeft = false;
    QObject::connect(dialog, &ProviderFilesDialog::scopeLeft, dialog, [&scopeLeft] { scopeLeft = true; });
    dialog->ResponsiveDialog::show();
    auto answered = AppDialog::answerOf(dialog);
    co_await answered;
    if (scopeLeft) {
        auto shown = notice();
        co_await shown;
    }
}

} // namespace tolvane
