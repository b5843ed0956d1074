/*
 * Builds the full view of one compute receipt from labelled rows grouped into cards inside a
 * scroll area. The detail widget is filled once, in its constructor, from a receipt it also copies
 * into a member, so another receipt needs a new widget. Copy buttons start coroutines that fetch
 * the clipboard from the provider container, which is held by reference and has to outlive the
 * widget and a pending write. The rows arrange themselves by their own width and the page form
 * only adds an app bar and a width limit, so the same detail widget serves a side panel and a page
 * of its own.
 */
#include "features/lan_share/presentation/audit/lan_compute_audit_detail.h"

#include "features/lan_share/presentation/audit/audit_format.h"
#include "features/lan_share/presentation/common/lan_app_bar.h"
#include "features/lan_share/presentation/common/lan_back_button.h"

#include "core/async/guarded_launch.h"
#include "core/clipboard/text_clipboard_provider.h"
#include "core/feedback/app_feedback_provider.h"
#include "core/i18n/tr_literal.h"
#include "core/i18n/joined_text.h"
#include "core/labels/format_utils.h"
#include "core/state/provider_container.h"
#include "core/widgets/input/app_buttons.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/layout/divider_line.h"
#include "core/widgets/text/glyph_icon.h"
#include "core/widgets/theme/scheme_color_of.h"
#include "core/widgets/layout/scrolling_column.h"
#include "core/widgets/theme/theme_context.h"
#include "core/widgets/cards/tinted_box.h"

#include <QBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>

namespace tolvane {

namespace {

// The comparison is strict: a row 279 wide stacks, one 280 wide keeps label and value side by
// side.
constexpr int kStackBelow = 280;
const QString kNoValueDash = QStringLiteral("—");

// Rows appear in list order under the title and a divider. The card's layout takes each row over
// as a child, so callers pass newly made widgets and don't delete them.
QWidget* section(const QString& title, const QList<QWidget*>& rows, const QString& key)
{
    // Colours are looked up in the theme handed to the function, not fixed here, so the card holds
    // no copy of one theme's colours.
    auto* card = new TintedBox([](const ThemeData& t) {
        return TintedBox::Look{t.colorScheme.surfaceContainerLow, {t.colorScheme.outlineVariant, 1}, 12};
    });
    card->setObjectName(key);
    auto* column = columnLayout(card, {14, 10, 14, 10}, 6);
    column->addWidget(themedLabel(title, styleLook(&TextTheme::titleSmall, onSurface(), 1.0, QFont::DemiBold)));
    column->addWidget(dividerLine(Qt::Horizontal, [](const ThemeData& t) { return semanticColorsOf(t).divider; }));
    for (QWidget* row : rows)
        column->addWidget(row);
    return card;
}

} // namespace

// Sets up the side-by-side form completely, spacing, stretch and alignment included, because
// resizeEvent leaves a row alone until its form has to change.
AuditDetailRow::AuditDetailRow(const QString& label, const QString& value, ColorFn valueColor, QWidget* parent)
    : QWidget(parent)
{
    line_ = new QBoxLayout(QBoxLayout::LeftToRight, this);
    line_->setContentsMargins(0, 2, 0, 2);
    line_->setSpacing(12);
    label_ = themedLabel(label, sizeLook(12, QFont::Normal, onSurfaceVariant()));
    // An empty value becomes the dash before anything uses it, so the label, tooltip and
    // accessible name agree: an empty algorithm is read out as its label followed by the dash.
    const QString shown = value.isEmpty() ? kNoValueDash : value;
    value_ = themedLabel(shown, sizeLook(12, QFont::Medium, valueColor ? std::move(valueColor) : onSurface()));
    value_->setObjectName(QStringLiteral("lan_compute_audit_value"));
    value_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    value_->setAccessibleName(joinedParts({label, shown}, QStringLiteral(" ")));
    // Digests and ids have no break points: they give way to the row's width instead of widening
    // the panel, and the tooltip (or the copy button) has them whole.
    value_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    // With both widths ignored, the text lengths no longer count and the stretch factors alone
    // share the row. At 332 wide, 12 go to the spacing and the remaining 320 split 2 : 3 into 128
    // and 192.
    label_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    value_->setToolTip(shown);
    line_->addWidget(label_, 2);
    line_->addWidget(value_, 3);
    value_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
}

// Read from the layout's direction rather than from a flag, so the answer can't drift from what is
// on screen.
bool AuditDetailRow::stacked() const
{
    return line_->direction() == QBoxLayout::TopToBottom;
}

// Gives the displayed text, which is the dash and not an empty string when the row was made
// without a value.
QString AuditDetailRow::value() const
{
    return value_->text();
}

void AuditDetailRow::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    const bool stack = width() < kStackBelow;
    // Only crossing the threshold touches the layout: going from 300 to 279 stacks the row, going
    // on to 200 changes nothing. Without the early return each resize would set the layout up
    // again.
    if (stack == stacked())
        return;
    line_->setDirection(stack ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight);
    line_->setSpacing(stack ? 2 : 12);
    // Indexes 0 and 1 are the label and the value, in the order the constructor added them. The 2
    // : 3 split is meant for widths; in a vertical layout the same factors would divide the
    // height, so they drop to 0.
    line_->setStretch(0, stack ? 0 : 2);
    line_->setStretch(1, stack ? 0 : 3);
    value_->setAlignment((stack ? Qt::AlignLeft : Qt::AlignRight) | Qt::AlignVCenter);
}

// Adds the summary header, the result, identity, runtime and integrity cards and the diagnostics
// button, in that order. Building reads the `record` parameter; code that runs later, on a click,
// uses record_ or values captured by copy.
LanComputeAuditDetail::LanComputeAuditDetail(ProviderContainer& scope, const LanComputeReceiptAuditRecord& record,
    QWidget* parent)
    : QWidget(parent), scope_(scope), record_(record)
{
    setObjectName(QStringLiteral("lan_compute_audit_detail"));
    auto* outer = columnLayout(this, {0, 0, 0, 0});
    auto* scroll = framelessScrollArea();
    // Without sideways scrolling the content has to fit the viewport's width, which the rows allow
    // by ignoring the natural width of their texts.
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* inner = new QWidget;
    auto* column = columnLayout(inner, {12, 12, 12, 12}, 12);

    // Wraps a detail row with a button that copies its value. The button gets `value` itself and
    // not the row's text, so the dash shown for an empty value can't reach the clipboard; the
    // button is disabled in that case.
    auto copyable = [this](const QString& label, const QString& value) {
        auto* row = new QWidget;
        auto* line = rowLayout(row, {0, 0, 0, 0}, 4);
        line->addWidget(new AuditDetailRow(label, value), 1);
        QToolButton* copy = appIconButton(IconButtonVariant::standard, QStringLiteral("content_copy"),
            t("lan.compute_audit.copy", "复制"), QStringLiteral("lan_compute_audit_copy"));
        copy->setIconSize(QSize(16, 16));
        copy->setEnabled(!value.isEmpty());
        // `value` is captured by copy because the parameter is a reference that is gone by the
        // time of a click. With `this` as context, the connection ends with the widget.
        connect(copy, &QToolButton::clicked, this, [this, value] { launchGuarded(copyValue(value)); });
        line->addWidget(copy, 0, Qt::AlignVCenter);
        return row;
    };

    // Summary header.
    auto* header = new QWidget;
    header->setObjectName(QStringLiteral("lan_compute_audit_summary"));
    auto* headerRow = rowLayout(header, {0, 0, 0, 0}, 12);
    // A plain bool is captured by the colour functions below, which can run after the constructor
    // has returned and the `record` reference is no longer usable.
    const bool ok = record.succeeded;
    auto* badge = new TintedBox([ok](const ThemeData& t) {
        return TintedBox::Look{ok ? t.colorScheme.primaryContainer : t.colorScheme.errorContainer, {}, 20};
    });
    badge->setFixedSize(40, 40);
    auto* badgeRow = rowLayout(badge, {0, 0, 0, 0});
    badgeRow->addWidget(glyphLabel(ok ? QStringLiteral("check") : QStringLiteral("close"), 22, [ok](const ThemeData& t) {
        return ok ? t.colorScheme.onPrimaryContainer : t.colorScheme.onErrorContainer;
    }), 0, Qt::AlignCenter);
    headerRow->addWidget(badge);
    auto* titles = columnLayout(2);
    titles->addWidget(themedLabel(ok ? t("lan.compute_audit.execution_succeeded", "执行成功")
                                     : t("lan.compute_audit.execution_failed", "执行失败"),
        styleLook(&TextTheme::titleMedium, onSurface(), 1.0, QFont::DemiBold), QStringLiteral("lan_compute_audit_outcome")));
    // The plugin id stands in when the receipt names no model. This label doesn't go through
    // AuditDetailRow, so with both ids empty it stays blank instead of showing a dash.
    titles->addWidget(themedElidedLabel(record.modelId.isEmpty() ? record.pluginId : record.modelId, 2,
        sizeLook(12, QFont::Normal, onSurfaceVariant())));
    headerRow->addLayout(titles, 1);
    column->addWidget(header);

    QList<QWidget*> result{
        new AuditDetailRow(t("lan.compute_audit.completed_at", "完成时间"),
            formatAuditDetailTime(record.completedAtUnixMs)),
        new AuditDetailRow(t("lan.compute_audit.duration", "执行耗时"),
            QString::number(record.durationMs()) + QStringLiteral(" ms")),
        new AuditDetailRow(t("lan.compute_audit.transfer_size", "请求 / 响应"),
            formatBytes(record.requestBytes) + QStringLiteral(" / ") + formatBytes(record.responseBytes)),
    };
    // Depends on the code being present, not on `succeeded`, so a code is shown whatever the
    // outcome says. The recorded time is appended afterwards to stay last with or without this
    // row.
    if (!record.failureCode.isEmpty())
        result.append(new AuditDetailRow(t("lan.compute_audit.failure_code", "失败代码"), record.failureCode));
    result.append(new AuditDetailRow(t("lan.compute_audit.recorded_at", "本地记录时间"),
        formatAuditDetailTime(record.recordedAtUnixMs)));
    column->addWidget(section(t("lan.compute_audit.result_section", "执行结果"), result,
        QStringLiteral("lan_compute_audit_result")));

    // These six rows are there for every receipt; a missing id shows as a dash with its copy
    // button disabled, so the card keeps its shape.
    column->addWidget(section(t("lan.compute_audit.identity_section", "执行身份"),
        {copyable(QStringLiteral("Execution ID"), record.executionId),
            copyable(QStringLiteral("Reservation ID"), record.reservationId),
            copyable(QStringLiteral("Space ID"), record.spaceId),
            copyable(t("lan.compute_audit.consumer_uid", "Consumer UID"), record.consumerUid),
            copyable(t("lan.compute_audit.consumer_node", "使用方节点 ID"), record.consumerNodeId),
            copyable(t("lan.compute_audit.provider_node", "提供方节点 ID"), record.providerNodeId)},
        QStringLiteral("lan_compute_audit_identity")));

    // The Model ID row shows the field as it is, without the header's fallback to the plugin id.
    QList<QWidget*> runtime{
        new AuditDetailRow(t("lan.compute_audit.worker_type", "Worker 类型"), auditWorkerTypeLabel(record)),
        copyable(QStringLiteral("Plugin ID"), record.pluginId),
        copyable(QStringLiteral("Instance ID"), record.instanceId),
        copyable(QStringLiteral("Model ID"), record.modelId),
    };
    // Revision, precision and quantization are left out when empty, unlike the fixed rows around
    // them, which show a dash.
    if (!record.revision.isEmpty())
        runtime.append(new AuditDetailRow(QStringLiteral("Revision"), record.revision));
    if (!record.precision.isEmpty())
        runtime.append(new AuditDetailRow(QStringLiteral("Precision"), record.precision));
    if (!record.quantization.isEmpty())
        runtime.append(new AuditDetailRow(QStringLiteral("Quantization"), record.quantization));
    // The version is shown only along with a runtime name: "abc" and "1.2" give "abc 1.2", "abc"
    // alone gives "abc", and a version without a name adds no row.
    if (!record.runtime.isEmpty()) {
        QStringList parts{record.runtime};
        if (!record.runtimeVersion.isEmpty())
            parts.append(record.runtimeVersion);
        runtime.append(new AuditDetailRow(QStringLiteral("Runtime"), parts.join(QLatin1Char(' '))));
    }
    runtime.append(copyable(QStringLiteral("Replica ID"), record.replicaId));
    runtime.append(new AuditDetailRow(t("lan.compute_audit.devices", "执行设备"),
        record.deviceIds.isEmpty() ? kNoValueDash : record.deviceIds.join(QStringLiteral(", "))));
    column->addWidget(section(t("lan.compute_audit.runtime_section", "模型与运行实例"), runtime,
        QStringLiteral("lan_compute_audit_runtime")));

    // Starts empty, and AuditDetailRow takes an empty colour function as the theme's text colour.
    // A value matching none of the cases would therefore still give a readable row.
    ColorFn signatureColor;
    switch (record.verification) {
    case LanComputeReceiptVerification::providerSignatureValid:
        signatureColor = schemeColorOf(&ColorScheme::primary);
        break;
    case LanComputeReceiptVerification::providerSignatureInvalid:
        signatureColor = schemeColorOf(&ColorScheme::error);
        break;
    case LanComputeReceiptVerification::unknown:
        signatureColor = schemeColorOf(&ColorScheme::outline);
        break;
    }
    // Digests go through auditHex once per row, so the text shown and the text copied are the same
    // string.
    QList<QWidget*> integrity{
        new AuditDetailRow(t("lan.compute_audit.signature_status", "Provider 公钥签名"),
            auditVerificationLabel(record.verification), signatureColor),
        new AuditDetailRow(t("lan.compute_audit.signature_algorithm", "签名算法"),
            record.providerSignatureAlgorithm),
        copyable(t("lan.compute_audit.certificate_fingerprint", "证书 SHA-256"),
            auditHex(record.providerCertificateSha256)),
        copyable(t("lan.compute_audit.request_digest", "请求 SHA-256"), auditHex(record.requestSha256)),
        copyable(t("lan.compute_audit.response_digest", "响应 SHA-256"), auditHex(record.responseSha256)),
    };
    // A receipt without a model digest gets no row for it, whereas the request and response
    // digests keep theirs even when empty.
    if (!record.modelAssetsSha256.isEmpty())
        integrity.append(copyable(t("lan.compute_audit.model_digest", "模型制品 SHA-256"),
            auditHex(record.modelAssetsSha256)));
    column->addWidget(section(t("lan.compute_audit.integrity_section", "完整性证明"), integrity,
        QStringLiteral("lan_compute_audit_integrity")));

    QPushButton* copyAll = appButton(ButtonVariant::tonal,
        t("lan.compute_audit.copy_diagnostics", "复制诊断摘要"), QStringLiteral("lan_compute_audit_copy_diagnostics"));
    setButtonGlyph(copyAll, QStringLiteral("copy_all"));
    connect(copyAll, &QPushButton::clicked, this, [this] { launchGuarded(copyDiagnosticSummary()); });
    column->addWidget(copyAll, 0, Qt::AlignLeft);
    // Takes up the spare height when the viewport is taller than the content, so the cards stay
    // together at the top.
    column->addStretch();
    // The layout has to be on `inner` before this call, as QScrollArea requires. The scroll area
    // owns `inner` from here on.
    scroll->setWidget(inner);
    // Has to follow setWidget, which switches background filling on for the widget it is given.
    // Set earlier it would be undone, and the content would cover the surface behind it.
    inner->setAutoFillBackground(false);
    scroll->viewport()->setAutoFillBackground(false);
    outer->addWidget(scroll);
}

// Takes the string by value so that the coroutine's frame owns it, whatever becomes of the
// caller's copy while the write is pending.
QCoro::Task<void> LanComputeAuditDetail::copyValue(QString value)
{
    // The local shared pointer keeps the clipboard object alive across the suspension. No member
    // is used after the await, so the widget may be gone by then.
    std::shared_ptr<TextClipboard> clipboard = scope_.read(textClipboardProvider);
    co_await clipboard->writeText(std::move(value));
}

QCoro::Task<void> LanComputeAuditDetail::copyDiagnosticSummary()
{
    std::shared_ptr<TextClipboard> clipboard = scope_.read(textClipboardProvider);
    // Taken before the await so that the success message is reached without going through `this`,
    // which may have been destroyed meanwhile. The container itself still has to exist.
    ProviderContainer* scope = &scope_;
    co_await clipboard->writeText(auditDiagnosticSummary(record_));
    // Reached only when the write finishes without throwing, so a failed copy is not announced as
    // a success.
    scope->read(appFeedbackProvider).success(t("lan.compute_audit.copied", "诊断摘要已复制"));
}

LanComputeAuditDetailPage::LanComputeAuditDetailPage(ProviderContainer& scope, const LanComputeReceiptAuditRecord& record,
    QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("lan_compute_audit_detail_page"));
    auto* column = columnLayout(this, {0, 0, 0, 0}, 0);
    auto* bar = new LanAppBar(t("lan.compute_audit.detail_title", "执行审计详情"));
    bar->setLeading(lanPagePopButton(this, QStringLiteral("lan_compute_audit_detail_back")));
    column->addWidget(bar);
    // The side stretches have factor 0 against the detail's 100, so the detail gets the whole
    // width until it reaches 760. On a page 1000 wide the remaining 240 become 120 on each side.
    auto* centre = new QHBoxLayout;
    centre->addStretch();
    auto* detail = new LanComputeAuditDetail(scope, record);
    detail->setMaximumWidth(760);
    centre->addWidget(detail, 100);
    centre->addStretch();
    column->addLayout(centre, 1);
}

} // namespace tolvane
