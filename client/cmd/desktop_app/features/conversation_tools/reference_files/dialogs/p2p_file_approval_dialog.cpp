/*
 * Lays out the facts of a stopped transfer and turns the user's click into a
 * P2PFileApprovalChoice. The compliance decision in the request picks one of two forms: approve
 * enabled from the start, or locked until a risk checkbox is ticked. The click handlers store the
 * choice before they finish the dialog, because the coroutine at the end copies it out when the
 * dialog answers and hands it to its caller. Until approve is accepted the choice stays a refusal.
 */
#include "features/conversation_tools/reference_files/dialogs/p2p_file_approval_dialog.h"

#include "features/conversation_tools/reference_files/dialogs/p2p_file_transfer_labels.h"

#include "core/i18n/tr.h"
#include "core/i18n/tr_literal.h"
#include "core/labels/format_utils.h"
#include "core/widgets/input/app_buttons.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/dialogs/app_dialog.h"
#include "core/widgets/dialogs/dialog_parts.h"
#include "core/widgets/layout/fitting_scroll_area.h"
#include "core/widgets/theme/theme_context.h"
#include "core/widgets/text/themed_text.h"
#include "core/widgets/dialogs/titled_dialog_settings.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace tolvane {

namespace lan = brivanta::facade::lan_share;

namespace {

constexpr int kFactLabelWidth = 104;
constexpr int kFactGap = 8;
constexpr double kRiskFillOpacity = 0.55;
constexpr int kRiskPadding = 12;
constexpr int kRiskRadius = 8;

// The notice of locations that cannot be established, on the error container colour.
class RiskNoticeBox : public QWidget {
public:
    explicit RiskNoticeBox(QWidget* content)
    {
        setObjectName(QStringLiteral("rag-p2p-approval-location-risk"));
        auto* layout = columnLayout(this, {kRiskPadding, kRiskPadding, kRiskPadding, kRiskPadding});
        layout->addWidget(content);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        const auto& scheme = themeOf(this).colorScheme;
        // Read from the theme at each paint, so a theme change shows with the next repaint. It is
        // a copy, so setting the alpha leaves the theme's own colour alone.
        QColor fill = scheme.errorContainer.isValid() ? scheme.errorContainer : scheme.error;
        fill.setAlphaF(kRiskFillOpacity);
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(fill);
        painter.drawRoundedRect(rect(), kRiskRadius, kRiskRadius);
    }
};

// The fixed caption width makes the values of all rows start in one column, and the stretch of 1
// gives the value the rest of the row. The key goes to the value label, not to the row.
QWidget* factRow(const QString& label, const QString& value, const QString& key)
{
    auto* row = new QWidget;
    auto* line = rowLayout(row, {0, 0, 0, kFactGap}, 0);
    auto* name = themedLabel(label, styleLook(&TextTheme::bodySmall, onSurfaceVariant()));
    name->setFixedWidth(kFactLabelWidth);
    line->addWidget(name, 0, Qt::AlignTop);
    line->addWidget(themedLabel(value, styleLook(&TextTheme::bodyMedium, onSurface()), key), 1, Qt::AlignTop);
    return row;
}

// Runs while the base class is being initialized, when body is still empty; the constructor fills
// it afterwards through the same pointer.
ResponsiveDialogSettings approvalFrameFor(QWidget* body, QPushButton* deny, QPushButton* approve)
{
    const QString title = t("rag.p2p_approval.title", "确认接收原文件");
    // Scrolls only when the window is too short for it.
    return titledDialogSettings(title, new FittingScrollArea(body), {deny, approve});
}

} // namespace

// Creates the body and the buttons and delegates, because the base class needs them in its
// initializer and the private constructor needs the same pointers to fill and connect them.
P2PFileApprovalDialog::P2PFileApprovalDialog(QWidget* parent, const QString& fileName,
    const lan::P2PFileDownloadApprovalRequest& request)
    : P2PFileApprovalDialog(parent, fileName, request, new QWidget,
          appButton(ButtonVariant::text, t("common.reject", "拒绝"), QStringLiteral("rag-p2p-approval-deny")),
          appButton(ButtonVariant::filled, t("rag.p2p_approval.approve_once", "仅本次批准"),
              QStringLiteral("rag-p2p-approval-approve")))
{
}

P2PFileApprovalDialog::P2PFileApprovalDialog(QWidget* parent, const QString& fileName,
    const lan::P2PFileDownloadApprovalRequest& request, QWidget* body, QPushButton* deny, QPushButton* approve)
    : ResponsiveDialog(parent, approvalFrameFor(body, deny, approve))
{
    const auto& preflight = request.compliance_preflight();
    // This one decision adds the notice and the checkbox; with any other value manual_ stays false
    // and approve is enabled at once.
    manual_ = preflight.decision() == lan::CROSS_BORDER_DECISION_REQUIRE_MANUAL_APPROVAL;

    auto* column = columnLayout(body, {0, 0, 0, 0}, 0);
    // Keeps the body at least as large as its contents need, so that a short window makes the area
    // scroll instead of squeezing the rows.
    column->setSizeConstraint(QLayout::SetMinimumSize);
    column->addWidget(themedLabel(t("rag.p2p_approval.introduction",
                                      "“{file}”已完成来源身份与文件摘要检查。发送正文前还需要你的明确批准。",
                                      {{QStringLiteral("file"), fileName}}),
        styleLook(&TextTheme::bodyMedium, onSurface())));
    column->addSpacing(16);
    column->addWidget(factRow(t("rag.p2p_approval.route", "传输方式"), p2pRouteLabel(preflight.route_kind()),
        QStringLiteral("rag-p2p-approval-route")));
    // An empty country code still gives a readable row: p2pLocationLabel replaces it with a note.
    column->addWidget(factRow(t("rag.p2p_approval.source_location", "来源位置"),
        p2pLocationLabel(preflight.provider_location().country_code()), QStringLiteral("rag-p2p-approval-source")));
    column->addWidget(factRow(t("rag.p2p_approval.destination_location", "接收位置"),
        p2pLocationLabel(preflight.receiver_location().country_code()),
        QStringLiteral("rag-p2p-approval-destination")));
    column->addWidget(factRow(t("rag.p2p_approval.size", "预计大小"), formatFileSize(request.expected_size_bytes()),
        QStringLiteral("rag-p2p-approval-size")));
    column->addWidget(factRow(t("rag.p2p_approval.destination_path", "保存位置"),
        QString::fromStdString(request.destination_path()), QStringLiteral("rag-p2p-approval-path")));
    column->addWidget(factRow(t("rag.p2p_approval.provider_rights", "发送方分享声明"),
        t("rag.p2p_approval.provider_rights_verified", "已验证完整声明（不等同于法律授权）"),
        QStringLiteral("rag-p2p-approval-provider-rights")));
    if (manual_) {
        column->addSpacing(8);
        column->addWidget(new RiskNoticeBox(themedLabel(t("rag.p2p_approval.location_unknown_notice",
            "当前无法可靠确定发送方或本机公网出口所在地区，因此不能自动批准。请仅在你确认本次传输符合所在地法规和组织要求时继续。"),
            styleLook(&TextTheme::bodyMedium, [](const ThemeData& theme) { return theme.colorScheme.onErrorContainer; }))));
        column->addSpacing(8);
        acknowledgement_ = new QCheckBox(t("rag.p2p_approval.location_unknown_ack",
            "我已了解位置无法确认的风险，并决定仅批准本次传输。"));
        acknowledgement_->setObjectName(QStringLiteral("rag-p2p-approval-risk-acknowledgement"));
        column->addWidget(acknowledgement_);
        // Approve follows the checkbox both ways, so clearing the tick disables it again.
        connect(acknowledgement_, &QCheckBox::toggled, approve, &QPushButton::setEnabled);
    }
    column->addSpacing(8);
    column->addWidget(themedLabel(t("rag.p2p_approval.audit_notice",
                                      "批准或拒绝结果会与来源身份、文件摘要和检查结果一同写入本地审计。"),
        styleLook(&TextTheme::bodySmall, onSurfaceVariant())));

    // Push buttons in a QDialog are auto-default, which lets Enter press them; turning this off
    // for both keeps a stray Enter from answering.
    deny->setAutoDefault(false);
    approve->setAutoDefault(false);
    // Sets the starting state to match the unticked checkbox, which emits toggled only once its
    // state changes.
    approve->setEnabled(!manual_);
    connect(deny, &QPushButton::clicked, this, [this] {
        choice_ = P2PFileApprovalChoice::refusal();
        finishWith(false);
    });
    connect(approve, &QPushButton::clicked, this, [this] {
        // acknowledgement_ is null when no manual approval is required. Such an approval therefore
        // carries false, and true is reported only for a box that was shown and ticked.
        const bool acknowledged = acknowledgement_ && acknowledgement_->isChecked();
        if (manual_ && !acknowledged)
            return;
        // Has to come before finishWith, since the choice is read while the dialog answers.
        choice_ = {lan::P2P_FILE_DOWNLOAD_APPROVAL_DECISION_APPROVED, acknowledged};
        finishWith(true);
    });
}

// The parameters are taken by value so that the coroutine owns them across the co_await, whatever
// happens to the caller's objects.
QCoro::Task<P2PFileApprovalChoice> showP2PFileApprovalDialog(QWidget* parent, QString fileName,
    lan::P2PFileDownloadApprovalRequest request)
{
    QPointer<P2PFileApprovalDialog> dialog = new P2PFileApprovalDialog(parent, fileName, request);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->show();
    // Starts as a refusal, which is what the caller gets if no approval is stored.
    P2PFileApprovalChoice choice;
    // WA_DeleteOnClose may delete the dialog before the coroutine resumes, so the choice is copied
    // during the signal. The bool of the answer is ignored, as choice() already tells approval
    // from refusal.
    QObject::connect(dialog, &ResponsiveDialog::answered, dialog,
        [&choice, raw = dialog.data()](std::optional<bool>) { choice = raw->choice(); });
    auto answered = AppDialog::answerOf(dialog);
    co_await std::move(answered);
    co_return choice;
}

} // namespace tolvane
