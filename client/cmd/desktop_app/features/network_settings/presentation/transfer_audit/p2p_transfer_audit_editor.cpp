#include "features/network_settings/presentation/transfer_audit/p2p_transfer_audit_editor.h"

#include "features/network_settings/presentation/transfer_audit/counter_notice_dialog.h"
#include "features/network_settings/presentation/transfer_audit/transfer_audit_labels.h"
#include "features/network_settings/presentation/transfer_audit/transfer_audit_parts.h"

#include "core/async/guarded_launch.h"
#include "core/feedback/app_feedback_notifier.h"
#include "core/i18n/tr.h"
#include "core/i18n/tr_literal.h"
#include "core/services/public_error_message.h"
#include "core/widgets/input/app_buttons.h"
#include "core/widgets/input/app_switch.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/feedback/button_busy_icon.h"
#include "core/widgets/dialogs/app_dialog.h"
#include "core/widgets/dialogs/dialog_parts.h"
#include "core/widgets/dialogs/responsive_dialog.h"
#include "core/widgets/text/glyph_icon.h"
#include "core/widgets/input/input_look.h"
#include "core/widgets/theme/theme_context.h"
#include "core/widgets/text/themed_text.h"
#include "core/widgets/cards/tinted_box.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include <memory>

namespace tolvane {

namespace common = brivanta::common;

namespace {

constexpr int kNoteMaxLength = 4096;
constexpr int kNoteLines = 4;

// The editor's working state; the dialog's parts are bound to it, set again each time the editor
// shows it.
struct EditorState {
    TransferAuditContext context;
    lan::P2PFileTransferAuditRecord record;
    std::optional<common::P2PFileContentGovernanceDirective> directive;
    bool busy = false;
    std::optional<QString> error;
    bool hasDeletionRequest() const { return record.has_tombstone(); }
};

// What the editor holds: its parts are set again on each stateShown().
class EditorContent : public QWidget {
    Q_OBJECT
signals:
    void stateShown();
};

// Runs one action: busy meanwhile, its failure shown at the top; nothing after the dialog closed.
// A free function, so everything it uses lives in its own frame.
QCoro::Task<void> runEditorAction(std::shared_ptr<EditorState> state, QPointer<ResponsiveDialog> dialog,
    std::function<void()> showState, std::function<QCoro::Task<void>()> action)
{
    state->busy = true;
    state->error.reset();
    showState();
    try {
        co_await action();
    } catch (...) {
        if (dialog)
            state->error = publicErrorMessage(std::current_exception());
    }
    if (!dialog)
        co_return;
    state->busy = false;
    showState();
}

// Outside the coroutine: GCC 12 cannot keep a QStringLiteral inside a braced list in a coroutine frame.
QString exportedMessage(const QString& fallback, const QString& path)
{
    return tolvane::tr(QStringLiteral("settings.network.transfer_audit.exported"), fallback, {{QStringLiteral("path"), path}});
}

QCoro::Task<void> exportRecord(std::shared_ptr<EditorState> state, QPointer<ResponsiveDialog> dialog, QString auditId,
    QString path, QString exportedFallback)
{
    auto awaiting1 = state->context.service->exportTransferAudits(state->context.spaceId, QStringList(auditId), path);
    const QString written = co_await std::move(awaiting1);
    if (dialog && state->context.feedback)
        state->context.feedback->success(exportedMessage(exportedFallback, written));
}

// The record's facts, a row a field built once and bound to the state: a row whose field the record
// lacks (a governance state not read yet, no compliance summary) is out of sight until it has it.
// The error of the last action or read stands above them.
void addEditorFacts(QVBoxLayout* facts, const std::shared_ptr<EditorState>& state, const Follow& follow)
{
    auto* error = new QWidget;
    columnLayout(error, {0, 0, 0, 8})->addWidget(auditInlineError(follow, [state] { return state->error.value_or(QString()); }));
    bindShown(error, follow, [state] { return state->error.has_value(); });
    facts->addWidget(error);
    const auto fact = [&](const char* field, std::function<QString()> label, std::function<QString()> value,
                          std::function<bool()> shown = {}, bool selectable = false) {
        QWidget* row = auditFactRow(follow, std::move(label), std::move(value), selectable);
        row->setObjectName(QStringLiteral("p2p_transfer_audit_fact_") + QLatin1String(field));
        if (shown)
            bindShown(row, follow, std::move(shown));
        facts->addWidget(row);
    };
    const auto summarised = [state] { return state->record.facts().has_compliance_summary(); };
    fact("role", [] { return t("settings.network.transfer_audit.role", "本机角色"); },
        [state] { return auditRoleLabel(state->record.facts().local_role()); });
    fact("content_status", [] { return t("settings.network.transfer_audit.content_status", "内容分享状态"); },
        [state] { return state->directive ? auditContentGovernanceLabel(state->directive->payload().state()) : QString(); },
        [state] { return state->directive.has_value(); });
    fact("result", [] { return t("settings.network.transfer_audit.result", "传输结果"); },
        [state] { return auditResultLabel(state->record.facts().transfer_result()); });
    fact("route", [] { return t("settings.network.transfer_audit.route", "传输路径"); },
        [state] { return auditRouteLabel(state->record.facts().route_kind()); });
    fact("source_region", [] { return t("settings.network.transfer_audit.source_region", "来源地区"); }, [state] {
        return auditCountryLabel(QString::fromStdString(state->record.facts().compliance_summary().source_country_code()));
    }, summarised);
    fact("destination_region", [] { return t("settings.network.transfer_audit.destination_region", "目标地区"); }, [state] {
        return auditCountryLabel(QString::fromStdString(state->record.facts().compliance_summary().destination_country_code()));
    }, summarised);
    fact("compliance_decision", [] { return t("settings.network.transfer_audit.compliance_decision", "合规预检"); },
        [state] { return auditComplianceDecisionLabel(state->record.facts().compliance_summary().decision()); }, summarised);
    fact("started", [] { return t("settings.network.transfer_audit.started", "开始时间"); },
        [state] { return auditFormatTime(state->record.facts().started_at_unix_ms()); });
    fact("file_hash", [] { return t("settings.network.transfer_audit.file_hash", "文件 SHA-256"); },
        [state] { return auditHex(state->record.facts().canonical_file_sha256()); }, {}, true);
    fact("reconciliation", [] { return t("settings.network.transfer_audit.reconciliation", "双端对账"); },
        [state] { return auditReconciliationLabel(state->record.reconciliation_state()); });
}

} // namespace

QStringList auditTagsFromText(const QString& text)
{
    QStringList tags;
    for (const QString& piece : text.split(QLatin1Char(','))) {
        const QString tag = piece.trimmed();
        if (!tag.isEmpty())
            tags.append(tag);
    }
    return tags;
}

bool canSubmitCounterNotice(const lan::P2PFileTransferAuditRecord& record,
    const std::optional<common::P2PFileContentGovernanceDirective>& directive)
{
    if (record.facts().local_role() != lan::P2P_FILE_TRANSFER_AUDIT_ROLE_SENDER || !directive)
        return false;
    const common::P2PFileContentGovernanceState state = directive->payload().state();
    return state == common::P2P_FILE_CONTENT_GOVERNANCE_STATE_REVIEW_PENDING
        || state == common::P2P_FILE_CONTENT_GOVERNANCE_STATE_TEMPORARILY_BLOCKED
        || state == common::P2P_FILE_CONTENT_GOVERNANCE_STATE_TAKEDOWN_REQUIRED;
}

common::P2PFileContentGovernanceSubject contentGovernanceSubject(const lan::P2PFileTransferAuditRecord& record)
{
    const lan::P2PFileTransferAuditFacts& facts = record.facts();
    common::P2PFileContentGovernanceSubject subject;
    subject.set_space_id(facts.space_id());
    auto* knowledgeBase = subject.mutable_logical_file()->mutable_knowledge_base_route_id();
    knowledgeBase->set_algorithm_version(facts.knowledge_base_route_id().algorithm_version());
    knowledgeBase->set_key_epoch(facts.knowledge_base_route_id().key_epoch());
    knowledgeBase->set_digest(facts.knowledge_base_route_id().digest());
    auto* fileContent = subject.mutable_logical_file()->mutable_file_content_route_id();
    fileContent->set_algorithm_version(facts.file_content_route_id().algorithm_version());
    fileContent->set_key_epoch(facts.file_content_route_id().key_epoch());
    fileContent->set_digest(facts.file_content_route_id().digest());
    subject.set_canonical_file_sha256(facts.canonical_file_sha256());
    return subject;
}

QCoro::Task<std::optional<lan::P2PFileTransferAuditRecord>> showP2PTransferAuditEditor(QWidget* parent,
    TransferAuditContext context, lan::P2PFileTransferAuditRecord record)
{
    auto state = std::make_shared<EditorState>();
    state->context = std::move(context);
    state->record = record;
    if (record.has_content_governance_directive())
        state->directive = record.content_governance_directive();
    const QString auditId = QString::fromStdString(record.facts().audit_id());

    auto* content = new EditorContent;
    auto* column = columnLayout(content, {0, 0, 0, 0});
    auto* facts = new QVBoxLayout;
    column->addLayout(facts);
    addEditorFacts(facts, state, Follow(content, &EditorContent::stateShown));
    auto* divider = new QFrame;
    divider->setFrameShape(QFrame::HLine);
    divider->setFixedHeight(16);
    column->addWidget(divider);
    column->addWidget(themedLabel(t("settings.network.transfer_audit.note", "本机备注"),
        sizeLook(12, QFont::Medium, onSurfaceVariant())));
    auto* note = new QPlainTextEdit(QString::fromStdString(record.metadata().local_note()));
    note->setObjectName(QStringLiteral("p2p_transfer_audit_note"));
    note->setAccessibleName(t("settings.network.transfer_audit.note", "本机备注"));
    note->setFixedHeight(note->fontMetrics().lineSpacing() * kNoteLines + 16);
    applyInputLook(note);
    column->addWidget(note);
    QLabel* counter = themedLabel(QString(), sizeLook(11, QFont::Normal, onSurfaceVariant()));
    column->addWidget(counter, 0, Qt::AlignRight);
    const auto limitNote = [note, counter] {
        QString typed = note->toPlainText();
        if (typed.size() > kNoteMaxLength) {
            typed.truncate(kNoteMaxLength);
            note->setPlainText(typed);
            note->moveCursor(QTextCursor::End);
        }
        counter->setText(QStringLiteral("%1/%2").arg(typed.size()).arg(kNoteMaxLength));
    };
    QObject::connect(note, &QPlainTextEdit::textChanged, counter, limitNote);
    limitNote();
    QStringList initialTags;
    for (const auto& tag : record.metadata().tags())
        initialTags.append(QString::fromStdString(tag));
    const QString tagsLabel = t("settings.network.transfer_audit.tags", "标签（用逗号分隔）");
    column->addWidget(themedLabel(tagsLabel, sizeLook(12, QFont::Medium, onSurfaceVariant())));
    auto* tags = new QLineEdit(initialTags.join(QStringLiteral(", ")));
    tags->setObjectName(QStringLiteral("p2p_transfer_audit_tags"));
    tags->setAccessibleName(tagsLabel);
    applyInputLook(tags);
    column->addWidget(tags);
    auto* archiveRow = new QHBoxLayout;
    const QString archivedTitle = t("settings.network.transfer_audit.archived", "归档这条记录");
    archiveRow->addWidget(themedLabel(archivedTitle, sizeLook(13, QFont::Normal, onSurface())), 1);
    auto* archived = new AppSwitch(archivedTitle);
    archived->setObjectName(QStringLiteral("p2p_transfer_audit_archived"));
    archived->setCheckable(true);
    archived->setChecked(record.metadata().archived());
    archiveRow->addWidget(archived);
    column->addLayout(archiveRow);
    auto* notice = new TintedBox([](const ThemeData& t) { return statusVisualOf(t).warningSurface; }, 8);
    notice->setObjectName(QStringLiteral("p2p_transfer_audit_deletion_notice"));
    auto* noticeLine = columnLayout(notice, {12, 10, 12, 10});
    QLabel* noticeText = themedLabel(t("settings.network.transfer_audit.deletion_notice",
                                         "已提出删除请求；记录将在满足保留要求后处理。"),
        sizeLook(12, QFont::Normal, [](const ThemeData& t) { return statusVisualOf(t).warningText; }));
    noticeText->setWordWrap(true);
    noticeLine->addWidget(noticeText);
    column->addWidget(notice);

    ResponsiveDialogSettings frame;
    const QString title = t("settings.network.transfer_audit.details", "传输审计详情");
    frame.title = new DialogTitle(title);
    frame.content = content;
    frame.scrollable = true;
    frame.semanticLabel = title;
    frame.barrierDismissible = true;
    QPushButton* counterNotice = appButton(ButtonVariant::text,
        t("settings.network.transfer_audit.counter_notice", "申请复核"), QStringLiteral("p2p_transfer_audit_counter_notice"));
    setButtonGlyph(counterNotice, QStringLiteral("rate_review"));
    QPushButton* remove = appButton(ButtonVariant::text, t("settings.network.transfer_audit.delete", "请求删除"),
        QStringLiteral("p2p_transfer_audit_delete"));
    setButtonGlyph(remove, QStringLiteral("delete"));
    QPushButton* exporting = appButton(ButtonVariant::text, t("settings.network.transfer_audit.export", "导出"),
        QStringLiteral("p2p_transfer_audit_export"));
    setButtonGlyph(exporting, QStringLiteral("download"));
    QPushButton* cancel = appButton(ButtonVariant::text, t("common.cancel", "取消"),
        QStringLiteral("p2p_transfer_audit_cancel"));
    const QString saveLabel = t("common.save", "保存");
    QPushButton* save = appButton(ButtonVariant::filled, saveLabel, QStringLiteral("p2p_transfer_audit_save"));
    auto* saveBusy = new ButtonBusyIcon(save, QStringLiteral("save"));
    frame.actions = {counterNotice, remove, exporting, cancel, save};

    const QString savedText = t("settings.network.transfer_audit.saved", "传输审计备注已保存");
    const QString exportedFallback = QStringLiteral("传输审计已导出：{path}");
    const QString deleteTitle = t("settings.network.transfer_audit.delete_title", "请求删除本机审计记录？");
    const QString deleteMessage = t("settings.network.transfer_audit.delete_description",
        "该操作会写入删除请求和保留说明，不会立即抹除不可变传输事实、对端记录或服务端文件摘要审计。满足法定和安全保留期后才能清理。");
    const QString deleteConfirm = t("settings.network.transfer_audit.request_delete", "提出删除请求");
    const QString deleteRecorded = t("settings.network.transfer_audit.delete_recorded", "删除请求已记录");
    const QString counterRecorded = t("settings.network.transfer_audit.counter_notice_recorded",
        "复核申请已提交；当前限制在复核完成前继续生效。");
    const QString exportName = auditExportFileName(auditId);

    QPointer<ResponsiveDialog> dialog = new ResponsiveDialog(parent, frame);
    dialog->setObjectName(QStringLiteral("p2p_transfer_audit_editor"));
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    auto result = std::make_shared<std::optional<lan::P2PFileTransferAuditRecord>>();

    const auto showState = [=] {
        emit content->stateShown();
        const bool editable = !state->busy && !state->hasDeletionRequest();
        note->setReadOnly(!editable);
        note->setEnabled(editable);
        tags->setEnabled(editable);
        archived->setEnabled(editable);
        notice->setVisible(state->hasDeletionRequest());
        counterNotice->setVisible(canSubmitCounterNotice(state->record, state->directive));
        counterNotice->setEnabled(!state->busy);
        remove->setEnabled(editable);
        exporting->setEnabled(!state->busy);
        cancel->setEnabled(!state->busy);
        save->setEnabled(editable);
        save->setText(state->busy ? QString() : saveLabel);
        saveBusy->setBusy(state->busy);
    };
    const auto run = [=](std::function<QCoro::Task<void>()> action) {
        return runEditorAction(state, dialog, showState, std::move(action));
    };

    QObject::connect(save, &QPushButton::clicked, dialog, [=] {
        P2PTransferAuditMetadataChange change;
        change.spaceId = state->context.spaceId;
        change.auditId = auditId;
        change.localNote = note->toPlainText();
        change.tags = auditTagsFromText(tags->text());
        change.archived = archived->isChecked();
        change.expectedUpdatedAtUnixMs = state->record.metadata().updated_at_unix_ms();
        launchGuarded(run([state, change, dialog, savedText, result]() -> QCoro::Task<void> {
            auto awaiting2 = state->context.service->updateTransferAuditMetadata(change);
            lan::P2PFileTransferAuditRecord saved = co_await std::move(awaiting2);
            if (!dialog)
                co_return;
            if (state->context.feedback)
                state->context.feedback->success(savedText);
            *result = std::move(saved);
            dialog->finishWith(true);
        }));
    });
    QObject::connect(exporting, &QPushButton::clicked, dialog, [=] {
        launchGuarded([state, exportName, dialog, run, auditId, exportedFallback]() -> QCoro::Task<void> {
            auto awaiting3 = state->context.pickExportPath(exportName);
            const std::optional<QString> path = co_await std::move(awaiting3);
            if (!path || !dialog)
                co_return;
            {
                auto awaiting4 = run([state, path, auditId, dialog, exportedFallback] {
                    return exportRecord(state, dialog, auditId, *path, exportedFallback);
                });
                co_await std::move(awaiting4);
            }
        });
    });
    QObject::connect(remove, &QPushButton::clicked, dialog, [=] {
        launchGuarded([state, dialog, run, auditId, deleteTitle, deleteMessage, deleteConfirm, deleteRecorded]() -> QCoro::Task<void> {
            DangerOptions options;
            options.confirmLabel = deleteConfirm;
            options.confirmKey = QString::fromLatin1("p2p_transfer_audit_delete_confirm");
            auto awaiting5 = AppDialog::confirmDanger(dialog, deleteTitle, deleteMessage, options);
            const std::optional<bool> confirmed = co_await std::move(awaiting5);
            if (confirmed != true || !dialog)
                co_return;
            {
                auto awaiting6 = run([state, auditId, dialog, deleteRecorded]() -> QCoro::Task<void> {
                    auto requesting = state->context.service->requestTransferAuditDeletion(
                        state->context.spaceId, auditId, lan::P2P_FILE_TRANSFER_AUDIT_DELETION_REASON_USER_REQUESTED);
                    lan::P2PFileTransferAuditRecord updated = co_await std::move(requesting);
                    if (!dialog)
                        co_return;
                    state->record = std::move(updated);
                    if (state->context.feedback)
                        state->context.feedback->info(deleteRecorded);
                });
                co_await std::move(awaiting6);
            }
        });
    });
    QObject::connect(counterNotice, &QPushButton::clicked, dialog, [=] {
        launchGuarded([state, dialog, run, counterRecorded]() -> QCoro::Task<void> {
            auto awaiting7 = askCounterNoticeStatement(dialog);
            const std::optional<QString> statement = co_await std::move(awaiting7);
            if (!statement || !state->directive || !dialog)
                co_return;
            {
                auto awaiting8 = run([state, statement, dialog, counterRecorded]() -> QCoro::Task<void> {
                    auto submitting = state->context.service->submitContentCounterNotice(
                        *state->directive, state->context.newOperationId(), *statement);
                    common::P2PFileContentGovernanceDirective next = co_await std::move(submitting);
                    if (!dialog)
                        co_return;
                    state->directive = std::move(next);
                    if (state->context.feedback)
                        state->context.feedback->info(counterRecorded);
                });
                co_await std::move(awaiting8);
            }
        });
    });
    QObject::connect(cancel, &QPushButton::clicked, dialog, [=] {
        *result = state->record;
        dialog->finishWith(false);
    });

    showState();
    dialog->open();
    // The governance state arrives beside the actions, without making the editor busy.
    launchGuarded([state, dialog, showState]() -> QCoro::Task<void> {
        try {
            auto awaiting9 = state->context.service->getContentGovernance(contentGovernanceSubject(state->record));
            common::P2PFileContentGovernanceDirective directive = co_await std::move(awaiting9);
            if (!dialog)
                co_return;
            state->directive = std::move(directive);
        } catch (...) {
            if (!dialog)
                co_return;
            state->error = publicErrorMessage(std::current_exception());
        }
        showState();
    });
    {
        auto awaiting10 = AppDialog::answerOf(dialog);
        co_await std::move(awaiting10);
    }
    co_return *result;
}

} // namespace tolvane

#include "p2p_transfer_audit_editor.moc"
