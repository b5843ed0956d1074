/*
 * Runs the consent step of one import as a coroutine. A first agent call yields the requirement,
 * its targets become the rows of a dialog, and the user's choice goes back in a second call under
 * the same operation and knowledge base ids. An approval counts only once the agent reports it as
 * approved; the click alone is not enough. The base class of the dialog wants its finished frame
 * at construction, so the buttons and the body are built before the dialog object itself.
 */
#include "features/knowledge/presentation/import/import_data_processing_consent_dialog.h"

#include "features/knowledge/data/ingest/kb_ingest_grpc_service.h"

#include "core/i18n/joined_text.h"
#include "core/i18n/tr_literal.h"
#include "core/log/tagged_logger.h"
#include "core/widgets/input/app_buttons.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/cards/source_badge.h"
#include "core/widgets/dialogs/app_dialog.h"
#include "core/widgets/layout/fitting_scroll_area.h"
#include "core/widgets/text/themed_text.h"
#include "core/widgets/dialogs/titled_dialog_settings.h"

#include <QHBoxLayout>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace tolvane {

namespace {

const TaggedLogger& logger()
{
    static const TaggedLogger log(QStringLiteral("KBImportConsent"));
    return log;
}

QString purposeText(ImportDataProcessingPurpose purpose)
{
    // The switch has no default branch, so a compiler that checks enum switches can point out a
    // purpose added later. Such a value falls through to the unknown text, as unspecified does
    // through its break.
    switch (purpose) {
    case ImportDataProcessingPurpose::textEmbedding: return t("kb.import.remote_consent.embedding", "建立可搜索内容");
    case ImportDataProcessingPurpose::vlmOcr: return t("kb.import.remote_consent.vlm_ocr", "AI 图片文字识别");
    case ImportDataProcessingPurpose::unspecified: break;
    }
    return t("kb.import.remote_consent.unknown_purpose", "处理用途未知");
}

ResponsiveDialogSettings consentFrameFor(const QList<ImportDataProcessingTarget>& targets, QPushButton* reject, QPushButton* approve)
{
    auto* body = new QWidget;
    auto* column = columnLayout(body, {0, 0, 0, 0}, 10);
    // Holds the body at no less than the minimum size its rows need, so a long list of targets
    // scrolls instead of being squeezed together.
    column->setSizeConstraint(QLayout::SetMinimumSize);
    column->addWidget(themedLabel(t("kb.import.remote_consent.message",
                                      "以下处理会把本次导入文件的正文或页面内容发送到所列位置。授权仅绑定本次导入，不代表以后自动同意，也不因积分或 Provider 配置而默认同意。"),
        styleLook(&TextTheme::bodyMedium, onSurface()), QStringLiteral("kb_import_remote_consent_message")));
    // Numbers the labels so that object names stay distinct even for targets with equal text: the
    // first is kb_import_remote_consent_target_0, the second ends in _1.
    int index = 0;
    for (const ImportDataProcessingTarget& target : targets) {
        auto* row = rowLayout(8);
        row->addWidget(themedLabel(importConsentTargetText(target), styleLook(&TextTheme::bodyMedium, onSurface()),
                           QStringLiteral("kb_import_remote_consent_target_%1").arg(index++)),
            1);
        row->addWidget(new SourceBadge(target.boundary));
        column->addLayout(row);
    }
    return titledDialogSettings(t("kb.import.remote_consent.title", "确认本次远端数据处理"),
        new FittingScrollArea(body), {reject, approve});
}

} // namespace

QString importConsentTargetText(const ImportDataProcessingTarget& target)
{
    return joinedParts({purposeText(target.purpose), target.providerName.isEmpty() ? target.providerId : target.providerName},
                       QStringLiteral(" · "));
}

ImportDataProcessingConsentDialog::ImportDataProcessingConsentDialog(QWidget* parent,
    const QList<ImportDataProcessingTarget>& targets)
    : ImportDataProcessingConsentDialog(parent, targets,
          appButton(ButtonVariant::text, t("kb.import.remote_consent.reject", "拒绝并取消"),
              QStringLiteral("kb_import_remote_consent_reject")),
          appButton(ButtonVariant::filled, t("kb.import.remote_consent.approve", "仅批准本次导入"),
              QStringLiteral("kb_import_remote_consent_approve")))
{
}

// Receives the buttons as arguments because the same two pointers are needed twice: inside the
// frame for the base class, and here for the connections once `this` exists.
ImportDataProcessingConsentDialog::ImportDataProcessingConsentDialog(QWidget* parent,
    const QList<ImportDataProcessingTarget>& targets, QPushButton* reject, QPushButton* approve)
    : ResponsiveDialog(parent, consentFrameFor(targets, reject, approve))
{
    setObjectName(QStringLiteral("kb_import_remote_consent_dialog"));
    // Without auto-default, Qt does not make either button the one that Enter triggers from
    // elsewhere in the dialog, so consent takes a deliberate press.
    reject->setAutoDefault(false);
    approve->setAutoDefault(false);
    connect(reject, &QPushButton::clicked, this, [this] { finishWith(false); });
    connect(approve, &QPushButton::clicked, this, [this] { finishWith(true); });
}

// The ids are taken by value because they are used again after the waits. `ingest` is a plain
// pointer used for both calls, so it must live until the task ends.
QCoro::Task<bool> requestImportDataProcessingConsent(QWidget* context, const KBIngestGrpcService* ingest,
    QString knowledgeBaseId, QString operationId)
{
    // Turns null if the widget is destroyed during one of the waits; it has to be tested again
    // after each of them before use.
    QPointer<QWidget> view(context);
    try {
        QCoro::Task<kb::ImportDataProcessingRequirement> preparing =
            ingest->prepareImportDataProcessing(operationId.toStdString(), knowledgeBaseId.toStdString());
        const ImportDataProcessingRequirement requirement = convertImportDataProcessingRequirement(co_await std::move(preparing));
        if (requirement.state == ImportDataProcessingConsentState::notRequired
            || requirement.state == ImportDataProcessingConsentState::approved)
            co_return true;
        // With no visible window there is nobody to ask: a pending requirement is then refused
        // locally, and no decision is sent to the agent.
        if (requirement.state != ImportDataProcessingConsentState::pending || !view || !view->isVisible())
            co_return false;
        QPointer<ImportDataProcessingConsentDialog> dialog = new ImportDataProcessingConsentDialog(view->window(), requirement.targets);
        dialog->setAttribute(Qt::WA_DeleteOnClose);
        dialog->show();
        QCoro::Task<std::optional<bool>> answering = AppDialog::answerOf(dialog);
        // An empty optional is not equal to true, so a missing answer is sent as a refusal, just
        // like false.
        const bool approve = co_await std::move(answering) == true;
        QCoro::Task<kb::ImportDataProcessingRequirement> deciding =
            ingest->decideImportDataProcessing(operationId.toStdString(), knowledgeBaseId.toStdString(), approve);
        const ImportDataProcessingRequirement decided = convertImportDataProcessingRequirement(co_await std::move(deciding));
        co_return decided.state == ImportDataProcessingConsentState::approved;
    } catch (...) {
        logger().w(QStringLiteral("导入数据处理授权失败"), {.error = LogError(std::current_exception())});
    }
    // Only the failure path gets here, since the try block returns in each of its branches. The
    // notice waits until after the handler because C++ allows no co_await inside a catch block.
    if (view && view->isVisible()) {
        QCoro::Task<> informing = AppDialog::info(view->window(),
            t("kb.import.remote_consent.error_title", "无法确认数据处理授权"),
            t("kb.import.remote_consent.error_message",
                "Node Agent 未能保存本次授权状态。为保护文件内容，导入尚未开始，请稍后重试。"));
        co_await std::move(informing);
    }
    co_return false;
}

} // namespace tolvane
