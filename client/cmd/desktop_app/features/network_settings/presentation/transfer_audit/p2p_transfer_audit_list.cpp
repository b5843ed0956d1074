#include "features/network_settings/presentation/transfer_audit/p2p_transfer_audit_list.h"

#include "features/network_settings/presentation/transfer_audit/transfer_audit_labels.h"
#include "features/network_settings/presentation/transfer_audit/transfer_audit_parts.h"

#include "core/async/guarded_launch.h"
#include "core/debug/mcp_debug_keys.h"
#include "core/i18n/joined_text.h"
#include "core/i18n/tr_literal.h"
#include "core/services/public_error_message.h"
#include "core/settings_rows/settings_tile.h"
#include "core/widgets/input/app_buttons.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/feedback/circular_progress.h"
#include "core/widgets/layout/clear_layout.h"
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
#include <QVBoxLayout>

namespace tolvane {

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
    role->addItem(t("settings.network.transfer_audit.role_all", "全部角色"), -1);
    for (auto value : {lan::P2P_FILE_TRANSFER_AUDIT_ROLE_RECEIVER, lan::P2P_FILE_TRANSFER_AUDIT_ROLE_SENDER})
        role->addItem(auditRoleLabel(value), int(value));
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
    body_ = columnLayout(bodyHolder, {0, 0, 0, 0});
    column->addWidget(bodyHolder, 1);
    render();
}

QCoro::Task<void> P2PTransferAuditList::load(bool reset)
{
    if (loading_ && !reset && generation_ > 0)
        co_return;
    const quint64 generation = ++generation_;
    loading_ = true;
    error_.reset();
    if (reset) {
        records_.clear();
        nextPageToken_.clear();
    }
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
    QPointer<P2PTransferAuditList> self(this);
    try {
        auto awaiting1 = context_.service->listTransferAudits(query);
        P2PTransferAuditPage page = co_await std::move(awaiting1);
        // A reset started meanwhile owns the list now.
        if (!self || generation != generation_)
            co_return;
        records_.append(page.audits);
        nextPageToken_ = page.nextPageToken;
    } catch (...) {
        if (!self || generation != generation_)
            co_return;
        error_ = publicErrorMessage(std::current_exception());
    }
    loading_ = false;
    render();
}

void P2PTransferAuditList::render()
{
    clearLayout(body_);
    if (loading_ && records_.isEmpty()) {
        body_->addWidget(new CircularProgress(28, 3, schemeColorOf(&ColorScheme::primary)), 1, Qt::AlignCenter);
        return;
    }
    if (error_ && records_.isEmpty()) {
        body_->addWidget(auditErrorState(*error_, [this] { launchGuarded(load(true)); }), 1);
        return;
    }
    if (records_.isEmpty()) {
        QLabel* empty = themedLabel(t("settings.network.transfer_audit.empty", "当前筛选条件下没有传输审计记录"),
            sizeLook(13, QFont::Normal, onSurfaceVariant()), QStringLiteral("p2p_transfer_audit_empty"));
        addAlignedText(body_, empty, Qt::AlignCenter, 1);
        return;
    }
    if (error_) {
        body_->addWidget(auditInlineError(*error_));
    } else if (loading_) {
        auto* bar = new QProgressBar;
        bar->setRange(0, 0);
        bar->setTextVisible(false);
        bar->setFixedHeight(3);
        body_->addWidget(bar);
    }
    auto* list = new QWidget;
    auto* rows = columnLayout(list, {0, 0, 0, 0}, 0);
    for (int i = 0; i < records_.size(); ++i) {
        if (i > 0)
            rows->addWidget(settingsDivider());
        rows->addWidget(recordRow(records_.at(i)));
    }
    rows->addStretch(1);
    auto* scroll = framelessScrollArea();
    scroll->setWidget(list);
    body_->addWidget(scroll, 1);
    if (!nextPageToken_.isEmpty()) {
        QPushButton* more = appButton(ButtonVariant::text, t("settings.network.transfer_audit.load_more", "加载更多"),
            QStringLiteral("p2p_transfer_audit_load_more"));
        setButtonGlyph(more, QStringLiteral("expand_more"));
        more->setEnabled(!loading_);
        connect(more, &QPushButton::clicked, this, [this] { launchGuarded(load(false)); });
        body_->addWidget(more, 0, Qt::AlignHCenter);
    }
}

QWidget* P2PTransferAuditList::recordRow(const lan::P2PFileTransferAuditRecord& record)
{
    const lan::P2PFileTransferAuditFacts& facts = record.facts();
    const bool sender = facts.local_role() == lan::P2P_FILE_TRANSFER_AUDIT_ROLE_SENDER;
    QWidget* trailing = nullptr;
    if (record.has_tombstone()) {
        trailing = glyphLabel(QStringLiteral("delete_sweep"), 20, [](const ThemeData& t) { return statusVisualOf(t).warning; },
            QStringLiteral("p2p_transfer_audit_deletion_pending"));
        trailing->setToolTip(t("settings.network.transfer_audit.deletion_pending", "已提出删除请求"));
    } else {
        trailing = settingsChevron();
    }
    auto* row = new SettingsTile(settingsGlyph(sender ? QStringLiteral("upload_file") : QStringLiteral("download")),
        joinedParts({auditRoleLabel(facts.local_role()), auditResultLabel(facts.transfer_result())}, QStringLiteral(" · ")),
        joinedParts({auditFormatTime(facts.started_at_unix_ms()), auditRouteLabel(facts.route_kind())}, QStringLiteral("\n")),
        trailing,
        [this, record] { launchGuarded(openRecord(record)); },
        MCPDebugKeys::p2pTransferAuditRecord(QString::fromStdString(facts.audit_id())));
    return row;
}

QCoro::Task<void> P2PTransferAuditList::openRecord(lan::P2PFileTransferAuditRecord record)
{
    QPointer<P2PTransferAuditList> self(this);
    auto awaiting2 = showP2PTransferAuditEditor(this, context_, record);
    std::optional<lan::P2PFileTransferAuditRecord> shown = co_await std::move(awaiting2);
    if (!shown || !self)
        co_return;
    for (auto& entry : records_) {
        if (entry.facts().audit_id() == shown->facts().audit_id()) {
            entry = std::move(*shown);
            render();
            break;
        }
    }
}

} // namespace tolvane
