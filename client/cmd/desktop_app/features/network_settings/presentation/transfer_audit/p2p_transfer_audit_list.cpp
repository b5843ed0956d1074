/*
 * Lists transfer audit records under filters, page by page, and opens one in an editor on a tap.
 * Filters, the retry and the button for more call load(), which fills records_ and nextPageToken_
 * from the service; render() then derives the visible view and the rows from those members.
 * generation_ ties an answer to the load that asked for it, so a late one is dropped. render()
 * also copies the listed records into seen_, from which the rows are kept across filter changes.
 * The constructor starts no load: the spinner shows until load() is called and answered.
 */
#include "features/network_settings/presentation/transfer_audit/p2p_transfer_audit_list.h"

#include "features/network_settings/presentation/transfer_audit/transfer_audit_labels.h"
#include "features/network_settings/presentation/transfer_audit/transfer_audit_parts.h"

#include "core/async/guarded_launch.h"
#include "core/debug/mcp_debug_keys.h"
#include "core/i18n/joined_text.h"
#include "core/i18n/tr_literal.h"
#include "core/services/public_error_message.h"
#include "core/settings_rows/settings_tile.h"
#include "core/widgets/binding/bound_part.h"
#include "core/widgets/input/app_buttons.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/feedback/circular_progress.h"
#include "core/widgets/layout/flow_layout.h"
#include "core/widgets/text/glyph_icon.h"
#include "core/widgets/theme/scheme_color_of.h"
#include "core/widgets/layout/scrolling_column.h"
#include "core/widgets/theme/theme_context.h"
#include "core/widgets/text/themed_text.h"

#include <QComboBox>
#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QSet>
#include <QVBoxLayout>

namespace tolvane {

// One record: its role and result over its start and route, a mark of a deletion asked for or the
// arrow to its editor. Set in place to the record as last read; a tap opens that record.
class AuditRecordRow : public QWidget {
    Q_OBJECT
public:
    using Open = std::function<void(const lan::P2PFileTransferAuditRecord&)>;

    // Copies the record, then builds the tile once. The glyph and the debug key are taken from the
    // record given here and are not worked out again by setRecord(), so a row must stay with one
    // audit id, which the keying in buildBody() sees to.
    AuditRecordRow(const lan::P2PFileTransferAuditRecord& record, Open open) : record_(record)
    {
        auto* column = columnLayout(this, {0, 0, 0, 0}, 0);
        divider_ = settingsDivider();
        column->addWidget(divider_);
        auto* trailing = new QWidget;
        auto* marks = rowLayout(trailing, {0, 0, 0, 0}, 0);
        QLabel* pending = glyphLabel(QStringLiteral("delete_sweep"), 20, [](const ThemeData& t) { return statusVisualOf(t).warning; },
            QStringLiteral("p2p_transfer_audit_deletion_pending"));
        bindValue(pending, {}, [] { return t("settings.network.transfer_audit.deletion_pending", "已提出删除请求"); }, &QWidget::setToolTip);
        marks->addWidget(pending);
        QLabel* chevron = settingsChevron();
        marks->addWidget(chevron);
        const lan::P2PFileTransferAuditFacts& shown = record.facts();
        // Only the sender role gets the upload glyph; the receiver and an unspecified role both
        // get the download one.
        auto* tile = new SettingsTile(settingsGlyph(shown.local_role() == lan::P2P_FILE_TRANSFER_AUDIT_ROLE_SENDER
                                                        ? QStringLiteral("upload_file") : QStringLiteral("download")),
            QString(), QString(), trailing, [this, open = std::move(open)] { open(record_); },
            MCPDebugKeys::p2pTransferAuditRecord(QString::fromStdString(shown.audit_id())));
        column->addWidget(tile);

        // The bound getters below read record_, not the constructor's argument, so replacing
        // record_ and emitting changed() is enough to bring the texts and marks up to date.
        const Follow follow(this, &AuditRecordRow::changed);
        bindValue(tile, follow, [this] {
            return joinedParts({auditRoleLabel(record_.facts().local_role()), auditResultLabel(record_.facts().transfer_result())},
                QStringLiteral(" · "));
        }, &SettingsTile::setTitle);
        bindValue(tile, follow, [this] {
            return joinedParts({auditFormatTime(record_.facts().started_at_unix_ms()), auditRouteLabel(record_.facts().route_kind())},
                QStringLiteral("\n"));
        }, &SettingsTile::setSubtitle);
        // The two conditions are opposites, so one of the two marks shows at a time: the pending
        // glyph with a tombstone, the chevron without.
        bindShown(pending, follow, [this] { return record_.has_tombstone(); });
        bindShown(chevron, follow, [this] { return !record_.has_tombstone(); });
    }

    void setRecord(const lan::P2PFileTransferAuditRecord& record)
    {
        // Must be replaced before the signal, since the bound getters read it when changed()
        // arrives.
        record_ = record;
        emit changed();
    }
    void setFirst(bool first) { divider_->setVisible(!first); }

signals:
    void changed();

private:
    lan::P2PFileTransferAuditRecord record_;
    QWidget* divider_;
};

// Defined here because the header only forward-declares AuditRecordRow, while kept_ owns a
// template instantiated with it.
P2PTransferAuditList::~P2PTransferAuditList() = default;

P2PTransferAuditList::P2PTransferAuditList(TransferAuditContext context, QWidget* parent)
    : QWidget(parent), context_(std::move(context))
{
    setObjectName(QStringLiteral("p2p_transfer_audit_list"));
    auto* column = columnLayout(this, {0, 0, 0, 0}, 8);
    QLabel* description = themedLabel(t("settings.network.transfer_audit.description",
                                           "记录保存在当前设备。传输事实不可修改；你可以维护本机备注、标签、归档状态，并按保留规则提出删除请求。"),
        sizeLook(12, QFont::Normal, onSurfaceVariant()));
    description->setWordWrap(true);
    column->addWidget(description);

    auto* filters = new QWidget;
    auto* flow = new FlowLayout(8, 4, filters);
    auto* role = new QComboBox;
    role->setObjectName(QStringLiteral("p2p_transfer_audit_role_filter"));
    // Filters without a label of their own: named by what they filter, their entry as the value.
    role->setAccessibleName(t("settings.network.transfer_audit.role", "本机角色"));
    // The entry's data is the enum's number, with -1, which is no role, standing for no filter.
    // Picking it gives nullopt, and load() then leaves the roles out of the query.
    role->addItem(t("settings.network.transfer_audit.role_all", "全部角色"), -1);
    for (auto value : {lan::P2P_FILE_TRANSFER_AUDIT_ROLE_RECEIVER, lan::P2P_FILE_TRANSFER_AUDIT_ROLE_SENDER})
        role->addItem(auditRoleLabel(value), int(value));
    // activated() comes from a choice by the user, even of the entry already set, so picking the
    // same entry again reloads the list. The handler stores the filter first because load() reads
    // it when it builds the query.
    connect(role, &QComboBox::activated, this, [this, role](int index) {
        const int value = role->itemData(index).toInt();
        role_ = value < 0 ? std::nullopt : std::optional(lan::P2PFileTransferAuditRole(value));
        launchGuarded(load(true));
    });
    flow->addWidget(role);
    auto* result = new QComboBox;
    result->setObjectName(QStringLiteral("p2p_transfer_audit_result_filter"));
    result->setAccessibleName(t("settings.network.transfer_audit.result", "传输结果"));
    result->addItem(t("settings.network.transfer_audit.result_all", "全部结果"), -1);
    for (auto value : {lan::P2P_FILE_TRANSFER_RESULT_COMPLETED, lan::P2P_FILE_TRANSFER_RESULT_FAILED,
             lan::P2P_FILE_TRANSFER_RESULT_BLOCKED, lan::P2P_FILE_TRANSFER_RESULT_CANCELLED})
        result->addItem(auditResultLabel(value), int(value));
    // Works as the role filter does: the number kept with the entry becomes result_, and a
    // negative one clears it.
    connect(result, &QComboBox::activated, this, [this, result](int index) {
        const int value = result->itemData(index).toInt();
        result_ = value < 0 ? std::nullopt : std::optional(lan::P2PFileTransferResult(value));
        launchGuarded(load(true));
    });
    flow->addWidget(result);
    QPushButton* archived = appButton(ButtonVariant::filterChip,
        t("settings.network.transfer_audit.include_archived", "显示已归档"),
        QStringLiteral("p2p_transfer_audit_include_archived"));
    archived->setCheckable(true);
    // A chip holds a plain flag that goes into the query as it is; switching it either way starts
    // again from the first page.
    connect(archived, &QPushButton::toggled, this, [this](bool on) {
        includeArchived_ = on;
        launchGuarded(load(true));
    });
    flow->addWidget(archived);
    QPushButton* deleted = appButton(ButtonVariant::filterChip,
        t("settings.network.transfer_audit.include_deleted", "显示删除请求"),
        QStringLiteral("p2p_transfer_audit_include_deleted"));
    deleted->setCheckable(true);
    connect(deleted, &QPushButton::toggled, this, [this](bool on) {
        includeTombstoned_ = on;
        launchGuarded(load(true));
    });
    flow->addWidget(deleted);
    column->addWidget(filters);

    auto* bodyHolder = new QWidget;
    // Must come before render(), which uses the views, rows_ and kept_ without checking them for
    // null.
    buildBody(columnLayout(bodyHolder, {0, 0, 0, 0}));
    column->addWidget(bodyHolder, 1);
    render();
}

QCoro::Task<void> P2PTransferAuditList::load(bool reset)
{
    // loading_ starts out true so that the spinner shows before anything was asked for; the test
    // of generation_ lets the first load through all the same. Example: at generation 0
    // load(false) goes on and makes it 1, another load(false) returns here while that one runs,
    // and load(true) goes on and makes it 2.
    if (loading_ && !reset && generation_ > 0)
        co_return;
    const quint64 generation = ++generation_;
    loading_ = true;
    error_.reset();
    if (reset) {
        // Emptying the token along with the records makes the query ask for the first page, and an
        // empty list brings back the spinner.
        records_.clear();
        nextPageToken_.clear();
    }
    // Shows the loading state before the first suspension, and disables the button for more.
    render();
    P2PTransferAuditQuery query;
    query.spaceId = context_.spaceId;
    if (role_)
        query.roles = {*role_};
    if (result_)
        query.results = {*result_};
    query.includeArchived = includeArchived_;
    query.includeTombstoned = includeTombstoned_;
    query.pageToken = nextPageToken_;
    // The widget may be destroyed while the call is awaited. After the await, self has to be
    // tested before any member is read, generation_ included.
    QPointer<P2PTransferAuditList> self(this);
    try {
        auto awaiting1 = context_.service->listTransferAudits(query);
        P2PTransferAuditPage page = co_await std::move(awaiting1);
        // A reset started meanwhile owns the list now.
        if (!self || generation != generation_)
            co_return;
        records_.append(page.audits);
        // An empty token means there is no further page; render() then hides the button.
        nextPageToken_ = page.nextPageToken;
    } catch (...) {
        if (!self || generation != generation_)
            co_return;
        // Records and token stay as they were, so after a failed append the listed rows remain and
        // the button asks for the same page again.
        error_ = publicErrorMessage(std::current_exception());
    }
    // Reached only by the newest load. An overtaken one returns earlier, so it can't end the
    // loading state of its successor.
    loading_ = false;
    render();
}

void P2PTransferAuditList::buildBody(QVBoxLayout* body)
{
    // render() emits changed(), at which the two error views read error_ again.
    const Follow follow(this, &P2PTransferAuditList::changed);
    const auto error = [this] { return error_.value_or(QString()); };
    spinner_ = new CircularProgress(28, 3, schemeColorOf(&ColorScheme::primary));
    body->addWidget(spinner_, 1, Qt::AlignCenter);
    errorState_ = auditErrorState(follow, error, [this] { launchGuarded(load(true)); });
    body->addWidget(errorState_, 1);
    QLabel* empty = themedLabel(QString(), sizeLook(13, QFont::Normal, onSurfaceVariant()), QStringLiteral("p2p_transfer_audit_empty"));
    bindText(empty, {}, [] { return t("settings.network.transfer_audit.empty", "当前筛选条件下没有传输审计记录"); });
    empty_ = addAlignedText(body, empty, Qt::AlignCenter, 1);

    listed_ = new QWidget;
    auto* column = columnLayout(listed_, {0, 0, 0, 0});
    inlineError_ = auditInlineError(follow, error);
    column->addWidget(inlineError_);
    progress_ = new QProgressBar;
    // An equal minimum and maximum make Qt draw a busy bar without a percentage.
    progress_->setRange(0, 0);
    progress_->setTextVisible(false);
    progress_->setFixedHeight(3);
    column->addWidget(progress_);
    auto* list = new QWidget;
    rows_ = columnLayout(list, {0, 0, 0, 0}, 0);
    // The stretch takes up the spare height, so that a few rows are not spread over the whole
    // area.
    rows_->addStretch(1);
    auto* scroll = framelessScrollArea();
    scroll->setWidget(list);
    column->addWidget(scroll, 1);
    more_ = appButton(ButtonVariant::text, QString(), QStringLiteral("p2p_transfer_audit_load_more"));
    bindText(more_, {}, [] { return t("settings.network.transfer_audit.load_more", "加载更多"); });
    setButtonGlyph(more_, QStringLiteral("expand_more"));
    connect(more_, &QPushButton::clicked, this, [this] { launchGuarded(load(false)); });
    column->addWidget(more_, 0, Qt::AlignHCenter);
    body->addWidget(listed_, 1);

    // Ties a record to its row by audit id: make runs for an id without a row, update for one that
    // has it. The row hands its current record to the callback at the tap, not the one it was made
    // with.
    kept_ = std::make_unique<KeyedWidgets<lan::P2PFileTransferAuditRecord, AuditRecordRow>>(
        KeyedWidgets<lan::P2PFileTransferAuditRecord, AuditRecordRow>::Parts{
            .keyOf = [](const lan::P2PFileTransferAuditRecord& record) { return QString::fromStdString(record.facts().audit_id()); },
            .make = [this](const lan::P2PFileTransferAuditRecord& record) {
                return new AuditRecordRow(record, [this](const lan::P2PFileTransferAuditRecord& shown) { launchGuarded(openRecord(shown)); });
            },
            .update = [](AuditRecordRow* row, const lan::P2PFileTransferAuditRecord& record) { row->setRecord(record); }});
}

// An entry already known is replaced where it stands, which keeps the order of first reading. The
// search is linear and render() runs it for each listed record.
void P2PTransferAuditList::remember(const lan::P2PFileTransferAuditRecord& record)
{
    for (auto& entry : seen_) {
        if (entry.facts().audit_id() == record.facts().audit_id()) {
            entry = record;
            return;
        }
    }
    seen_.append(record);
}

void P2PTransferAuditList::render()
{
    // Listed records win over loading and error, which then show as the bar or the inline message
    // above them. Without records, loading comes before error, and the empty text is left for a
    // load that ended with nothing.
    QWidget* shown = listed_;
    if (records_.isEmpty())
        shown = loading_ ? spinner_ : error_ ? errorState_ : empty_;
    for (QWidget* view : {spinner_, errorState_, empty_, listed_})
        view->setVisible(view == shown);
    inlineError_->setVisible(error_.has_value());
    progress_->setVisible(!error_ && loading_);
    more_->setVisible(!nextPageToken_.isEmpty());
    more_->setEnabled(!loading_);
    emit changed();

    // The rows of the records listed, in the list's order, each under a divider but the first;
    // those of records the filter leaves out stay after them, hidden.
    for (const auto& record : std::as_const(records_))
        remember(record);
    // Syncs with seen_ rather than records_; with records_ the rows a filter leaves out would no
    // longer be among the kept ones.
    kept_->sync(seen_);
    QList<AuditRecordRow*> ordered;
    QSet<AuditRecordRow*> listed;
    for (const auto& record : std::as_const(records_)) {
        AuditRecordRow* row = kept_->widgetOf(QString::fromStdString(record.facts().audit_id()));
        // An id that appears twice in records_, for instance on two pages, gets one row at its
        // first place: A, B, A gives A, B.
        if (row && !listed.contains(row)) {
            row->setFirst(ordered.isEmpty());
            ordered.append(row);
            listed.insert(row);
        }
    }
    // Adds the unlisted rows at the end and hides them. With A, B, C seen and C, A listed, the
    // order is C, A, B, with B hidden and C the one without a divider.
    for (AuditRecordRow* row : kept_->widgets()) {
        if (!listed.contains(row))
            ordered.append(row);
        row->setVisible(listed.contains(row));
    }
    placeInOrder(rows_, ordered);
}

// Takes the record by value, since the row's own copy may be replaced by a reload while the editor
// is open.
QCoro::Task<void> P2PTransferAuditList::openRecord(lan::P2PFileTransferAuditRecord record)
{
    QPointer<P2PTransferAuditList> self(this);
    auto awaiting2 = showP2PTransferAuditEditor(this, context_, record);
    std::optional<lan::P2PFileTransferAuditRecord> shown = co_await std::move(awaiting2);
    // Without a returned record there is nothing to change; without the widget there is nothing to
    // change it in.
    if (!shown || !self)
        co_return;
    // The changed record keeps its place even if the filters would now leave it out, as they are
    // applied only by the next load. If a reload has meanwhile dropped it from records_, nothing
    // is done.
    for (auto& entry : records_) {
        if (entry.facts().audit_id() == shown->facts().audit_id()) {
            entry = *shown;
            remember(*shown);
            render();
            break;
        }
    }
}

} // namespace tolvane

#include "p2p_transfer_audit_list.moc"
