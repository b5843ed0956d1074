/*
 * Signs a PDF with the current space's certificate and verifies such signatures, both through the
 * remote document service. Signing is a card tool around a step that looks up the space as it
 * starts. Verifying is a page of its own that keeps its outcome in response_ or failure_: a run
 * clears both as it starts and sets at most one as it ends, and the page is refreshed after each
 * change. Its widgets are made once by build() and from then on only set by sync().
 */
#include "features/document_tools/presentation/pages/full/pdf_space_signature/pdf_space_signature_page.h"

#include "features/document_tools/presentation/pages/common/pdf_page_loading.h"
#include "features/document_tools/presentation/pages/full/scrolling_pdf_page_frame.h"
#include "features/document_tools/services/pdf/pdf_file_check.h"
#include "features/document_tools/services/remote/document_advanced_grpc_service.h"
#include "core/i18n/tr_literal.h"

#include "core/async/guarded_launch.h"
#include "core/i18n/translated_texts.h"
#include "core/services/error_record.h"
#include "core/state/provider_container.h"
#include "core/theme/status_visual_theme.h"
#include "core/theme/theme_data.h"
#include "core/widgets/input/app_buttons.h"
#include "core/widgets/text/glyph_icon.h"
#include "core/widgets/theme/scheme_color_of.h"
#include "core/widgets/tool_page/tool_run_bar.h"
#include "core/workspace/active_space_providers.h"
#include "core/workspace/system_info_streams.h"

#include <QFileInfo>
#include <QPushButton>
#include <QVBoxLayout>

#include <any>

namespace tolvane {

namespace doc = brivanta::facade::document;

namespace {

// Null stands for the common instance. A service passed in is used by reference, so it has to
// outlive the tool or page that was given it.
DocumentAdvancedGrpcService& serviceOr(DocumentAdvancedGrpcService* service)
{
    return service ? *service : DocumentAdvancedGrpcService::instance();
}

}  // namespace

// A blank id means the space "public": "  " gives "public", and " team " gives "team".
QString normalizeSpaceId(const QString& spaceId)
{
    const QString trimmed = spaceId.trimmed();
    return trimmed.isEmpty() ? QStringLiteral("public") : trimmed;
}

// Matches the id exactly, so normalize it first. The result points into `workspaces` and holds
// only as long as that list lives unchanged; null means no such space.
const WorkspaceItem* findWorkspace(const QList<WorkspaceItem>& workspaces, const QString& spaceId)
{
    for (const WorkspaceItem& item : workspaces) {
        if (item.spaceId == spaceId) {
            return &item;
        }
    }
    return nullptr;
}

// Works out the id and the shown name together. Without a scope both are "public".
SpaceIdentity currentSpace(ProviderContainer* scope)
{
    if (!scope) {
        return {QStringLiteral("public"), QStringLiteral("public")};
    }
    const QString id = normalizeSpaceId(scope->read(activeSpaceIdProvider));
    const WorkspaceItem* item = findWorkspace(scope->read(workspaceListProvider), id);
    // A space the list does not know, for instance while the list is still empty, goes by its id.
    return {id, item ? item->name() : id};
}

// Takes the space as a function and not as a value, so that a space switched after the card was
// made is the one that signs.
OneFileStep makeSpaceSignStep(std::function<SpaceIdentity()> space, DocumentAdvancedGrpcService* service)
{
    return [space = std::move(space), service](QString input, QString output) -> QCoro::Task<OneFileReply> {
        // Asked once for each run, before the request, so that the id and the name sent belong to
        // the same space even if the user switches during the wait.
        const SpaceIdentity current = space();
        const QString reason = t("document_tools.space_signature.sign_reason", "Space 内部文档确认");
        auto signing = serviceOr(service).signPDFWithSpaceCertificate(
            input, output, reason, QStringLiteral("Space: ") + current.spaceId, current.spaceId, current.displayName,
            current.spaceId);
        const doc::SignPDFResponse reply = co_await std::move(signing);
        // Read before the outcome is decided, because a reply may carry an error record that is no
        // failure; its message then goes along with the success.
        const std::optional<QString> message =
            reply.has_error() ? std::optional(safePublicMessage(reply.error())) : std::nullopt;
        // A reply that carries a failing error record has failed, whatever its flag says.
        if (reply.success() && !hasFailure(reply)) {
            // The path the service reports wins; the requested one serves when the reply names
            // none.
            co_return OneFileReply{
                true, reply.output_file().empty() ? output : QString::fromStdString(reply.output_file()), message};
        }
        // A failure without an error record still needs words, hence the general text.
        co_return OneFileReply{
            false, output, message.value_or(t("document_tools.space_signature.sign_failed", "PDF Space 签名失败"))};
    };
}

OneFileTool pdfSpaceSignatureTool(ProviderContainer* scope, std::function<void()> back,
                                  DocumentAdvancedGrpcService* service)
{
    // The panel shows the space when it is built and again whenever showSettings runs. The signing
    // step asks for the space itself and does not read it from the panel.
    return onFileCard(
        {.key = QStringLiteral("sign_pdf_space"),
         .extensions = {QStringLiteral("pdf")},
         .check = pdfInputCheck({QStringLiteral("pdf")}),
         .call = stepCall(makeSpaceSignStep([scope] { return currentSpace(scope); }, service))},
        {.title = t("document_tools.space_signature.sign_title", "PDF Space 签名"),
         .description = t("document_tools.space_signature.sign_desc", "使用当前 Space 的内部文档签名证书签署 PDF。{notice}",
                          {{QStringLiteral("notice"),
                            t("document_tools.space_signature.notice",
                              "此签名仅用于当前 Space 内部协作校验，不等同于公开 CA 可信签名；外部 PDF 阅读器可能显示证书不受信任。")}}),
         .glyph = QStringLiteral("verified_user"),
         .accent = schemeColorOf(&ColorScheme::secondary),
         .action = t("document_tools.space_signature.sign_action", "签署 PDF"),
         .outputExtension = QStringLiteral("pdf"),
         .settings = [scope](const QString&) { return buildSpaceSignatureOptions(currentSpace(scope)); },
         .showSettings = [scope](QWidget* options) { showSpace(options, currentSpace(scope)); }},
        std::move(back));
}

PdfSpaceSignatureVerifyPage::PdfSpaceSignatureVerifyPage(AppFeedbackNotifier& feedback, std::shared_ptr<FilePicker> picker,
                                                         ProviderContainer* scope, std::function<void()> onBack,
                                                         DocumentAdvancedGrpcService* service, QWidget* parent)
    : OneFileToolPage(feedback, std::move(picker), parent), scope_(scope), service_(serviceOr(service))
{
    // Hands the page's description to the base class. Its callbacks capture `this` and fill
    // members such as bar_ and views_ when the base calls them.
    declare(tool(std::move(onBack)));
    // Both are watched because the header depends on both: the active id says which space it is,
    // the list gives its name. Without a scope the page stays with "public" and has nothing to
    // follow.
    if (scope_) {
        spaceWatch_ = scope_->listen(activeSpaceIdProvider, this, [this] { refresh(); });
        listWatch_ = scope_->listen(workspaceListProvider, this, [this] { refresh(); });
    }
}

OneFileTool PdfSpaceSignatureVerifyPage::tool(std::function<void()> onBack)
{
    return {.key = QStringLiteral("pdf_space_verify"),
            .extensions = {QStringLiteral("pdf")},
            .frame = [this, onBack = std::move(onBack)](QWidget* page, ToolRunBase& run) {
                ToolPageHolders holders = scrollingPdfPageHolders(
                    page, t("document_tools.space_signature.verify_title", "PDF Space 验签"), QStringLiteral("fact_check"), onBack, &run);
                // Made here because the frame is where the run is handed over; build() places it
                // in the column later, so the frame has to come first.
                bar_ = new ToolRunBar({.key = QStringLiteral("pdf_space_verify_start"), .run = &run, .margins = QMargins(), .buttonHeight = 0});
                return holders;
            },
            // One column for both states: made once, set in place.
            .body = {.build = [this](OneFileToolPage&) { build(); }, .update = [this](OneFileToolPage&) { sync(); }},
            .runTexts = {.start = t("document_tools.space_signature.verify_action", "验证 Space 签名"),
                         .busy = t("document_tools.space_signature.verifying", "正在验签"),
                         .glyph = QStringLiteral("fact_check"),
                         .busyGlyph = QStringLiteral("hourglass_top")},
            .check = pdfInputCheck({QStringLiteral("pdf")}),
            .refusalSeverity = AppFeedbackSeverity::warning,
            .taken = [this](const QString&) {
                // The last outcome belongs to the file chosen before, so it must not stand beside
                // the new one.
                response_.reset();
                failure_.reset();
            },
            .call = [this](const QString&) { return call(); },
            .end = {.ended = [this](const ToolRunState<OneFileReply>& state) { showEnd(state); }}};
}

// Looks at the reply's own error first, then at the failure of the run, and gives nothing when
// there is neither. Worked out anew at each call, so that the text can follow a change of
// language.
std::optional<QString> PdfSpaceSignatureVerifyPage::errorText() const
{
    if (response_ && response_->has_error()) {
        return safePublicMessage(response_->error());
    }
    if (failure_) {
        // Worded as the run ended; shown in the language in force now.
        return TranslatedTexts::retranslate(*failure_).value_or(*failure_);
    }
    return std::nullopt;
}

// Clears the page and returns the work for one run; it never refuses a run by returning nothing.
std::optional<OneFileCall> PdfSpaceSignatureVerifyPage::call()
{
    // Refreshes only when there was an outcome to remove, as the page already shows the hint
    // otherwise.
    if (response_ || failure_) {
        // The last outcome leaves the page as the next check starts.
        response_.reset();
        failure_.reset();
        refresh();
    }
    // The space id is fixed here, so a switch of space during the run does not affect the request.
    // The work captures the service and the id instead of `this`, and so reads nothing from the
    // page.
    return [service = &service_, spaceId = currentSpace(scope_).spaceId](QString input,
                                                                         ToolRunContext) -> QCoro::Task<OneFileReply> {
        auto verifying = service->verifyPDFSignature(input, spaceId);
        const Verified verified = co_await std::move(verifying);
        // Success here means that the check was carried out and answered, not that the signature
        // is valid. The verdict travels in `detail`, and showEnd() takes it out under the same
        // type.
        co_return OneFileReply{.success = true, .detail = verified};
    };
}

// Turns the end of a run into the page's state: a failed run leaves its text in failure_, a
// finished one its reply in response_.
void PdfSpaceSignatureVerifyPage::showEnd(const ToolRunState<OneFileReply>& state)
{
    if (state.status.phase == ToolRunPhase::failed) {
        failure_ = state.status.failure;
    } else if (state.status.phase == ToolRunPhase::done) {
        // The pointer form of any_cast gives null for another type instead of throwing, in which
        // case response_ stays empty.
        if (const auto* verified = std::any_cast<Verified>(&state.result->detail)) {
            response_ = *verified;
        }
    } else {
        // Other phases, such as a cancelled run, bring nothing to show; call() has already removed
        // the earlier outcome.
        return;
    }
    refresh();
}

void PdfSpaceSignatureVerifyPage::build()
{
    // The space card doubles as the mark that the column is built, so a second call adds nothing
    // twice.
    if (views_.space) {
        return;
    }
    QVBoxLayout* host = scrolledColumn(holders());
    host->setSpacing(0);
    views_.space = buildSpaceHeaderCard(currentSpace(scope_));
    host->addWidget(views_.space);
    host->addSpacing(16);
    // Shares its key with the shorter "选择 PDF" of other pages, so the key stays out of the tables
    // and each call site shows its own default.
    views_.pick = appButton(ButtonVariant::outlined, t("document_tools.select_pdf_file", "选择 PDF 文件"),
                            QStringLiteral("pdf_space_verify_pick_file"));
    setButtonGlyph(views_.pick, QStringLiteral("picture_as_pdf"));
    connect(views_.pick, &QPushButton::clicked, this, [this] { launchGuarded(pickFile()); });
    host->addWidget(views_.pick);
    host->addSpacing(12);
    // Made in the frame callback of tool(); it only finds its place in the column here.
    host->addWidget(bar_);
    host->addSpacing(24);
    // A failure's panel with its gap, the result, or the hint while there is neither.
    views_.error = buildSignatureStatusPanel();
    host->addWidget(views_.error);
    host->addSpacing(12);
    // addSpacing() returns nothing, so the spacer is fetched as the layout's last item. That has
    // to happen before another widget is added. sync() needs it to close the gap when no error is
    // shown.
    views_.errorGap = host->itemAt(host->count() - 1)->spacerItem();
    views_.result = buildVerificationResult();
    host->addWidget(views_.result);
    views_.hint = themedLabel(t("document_tools.space_signature.verify_hint", "验签会检查 PDF 字节签名完整性，并确认签名证书是否由当前 Space CA 签发。"),
                              styleLook(&TextTheme::bodySmall, onSurfaceVariant()));
    host->addWidget(views_.hint);
    host->addStretch(1);
}

// Sets the built widgets from the current space, the chosen file and the last outcome. It keeps
// nothing of its own, so it can run after any change.
void PdfSpaceSignatureVerifyPage::sync()
{
    QVBoxLayout* host = scrolledColumn(holders());
    // 600 and wider gives 24, 599 gives 16. A width of 0 counts as wide.
    const int padding = width() >= 600 || width() == 0 ? 24 : 16;
    host->setContentsMargins(padding, padding, padding, padding);
    showSpace(views_.space, currentSpace(scope_));
    // The button shows the name of the chosen file without its folder, and the invitation to
    // choose while there is none.
    setButtonLabel(views_.pick, chosenFile() ? QFileInfo(*chosenFile()).fileName() : t("document_tools.select_pdf_file", "选择 PDF 文件"));
    const std::optional<QString> error = errorText();
    views_.error->setVisible(error.has_value());
    // Hiding the panel does not remove the separate spacer below it, so that is shrunk from 12 to
    // 0 as well.
    views_.errorGap->changeSize(0, error ? 12 : 0, QSizePolicy::Minimum, QSizePolicy::Fixed);
    // changeSize() does not tell the layout, which would keep the old gap until something else
    // made it recalculate.
    host->invalidate();
    if (error) {
        showSignatureStatus(views_.error, QStringLiteral("error"), [](const ThemeData& theme) { return statusVisualOf(theme).error; },
                            t("document_tools.space_signature.verify_failed", "验签失败"), *error);
    }
    // Not an alternative to the error panel: a reply that carries an error record shows both, the
    // panel with its message and the result below it.
    views_.result->setVisible(response_.has_value());
    if (response_) {
        showVerificationResult(views_.result, *response_);
    }
    // The hint fills the place only while there is neither an outcome nor an error, as before the
    // first check or after a new file was chosen.
    views_.hint->setVisible(!error && !response_);
}

}  // namespace tolvane
