#pragma once

// Signing PDFs with the current space's document certificate and checking such signatures. The
// node agent does the cryptography; the UI names the space (its id, "public" without one, and its
// display name from the workspace list) and shows the outcome.
//
//   push(new OneFileToolPage(pdfSpaceSignatureTool(scope, back), feedback, picker));
//   push(new PdfSpaceSignatureVerifyPage(picker, scope, back));

#include "brivanta/facade/document/pdf_advanced.pb.h"
#include "core/connection/system_info/system_info.h"
#include "core/state/subscription.h"
#include "core/tool_pages/one_file_card_body.h"
#include "core/widgets/text/themed_text.h"
#include "core/tool_pages/one_file_tool_page.h"

#include <QList>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class QPushButton;
class QSpacerItem;

namespace tolvane {

class AppFeedbackNotifier;
class DocumentAdvancedGrpcService;
class FilePicker;
class ProviderContainer;

struct SpaceIdentity {
    QString spaceId;
    QString displayName;
};

// Trimmed; "public" when nothing is left.
QString normalizeSpaceId(const QString& spaceId);
const WorkspaceItem* findWorkspace(const QList<WorkspaceItem>& workspaces, const QString& spaceId);
// The current space as the scope knows it now ("public" without a scope).
SpaceIdentity currentSpace(ProviderContainer* scope);

// The signing step: the space's certificate signs `input` into the proposed output.
OneFileStep makeSpaceSignStep(std::function<SpaceIdentity()> space, DocumentAdvancedGrpcService* service = nullptr);
OneFileTool pdfSpaceSignatureTool(ProviderContainer* scope, std::function<void()> back,
                                  DocumentAdvancedGrpcService* service = nullptr);

// The information panel of the signing page, and the header card of the verification page;
// showSpace sets another space on either, in place.
QWidget* buildSpaceSignatureOptions(const SpaceIdentity& space);
QWidget* buildSpaceHeaderCard(const SpaceIdentity& space);
void showSpace(QWidget* view, const SpaceIdentity& space);
// The verification's result (its status over a tile per signature) and a status panel alone, made
// empty and shown in place.
QWidget* buildVerificationResult();
void showVerificationResult(QWidget* view, const brivanta::facade::document::VerifyPDFSignatureResponse& response);
QWidget* buildSignatureStatusPanel();
void showSignatureStatus(QWidget* panel, const QString& glyph, ColorFn colour, const QString& title, const QString& message);

class PdfSpaceSignatureVerifyPage : public OneFileToolPage {
    Q_OBJECT
public:
    PdfSpaceSignatureVerifyPage(AppFeedbackNotifier& feedback, std::shared_ptr<FilePicker> picker, ProviderContainer* scope,
                                std::function<void()> onBack, DocumentAdvancedGrpcService* service = nullptr,
                                QWidget* parent = nullptr);

    const std::optional<brivanta::facade::document::VerifyPDFSignatureResponse>& lastResponse() const
    {
        return response_;
    }
    // What failed: the check's own reason, else the run's; none after a check that went through.
    std::optional<QString> errorText() const;

private:
    using Verified = brivanta::facade::document::VerifyPDFSignatureResponse;

    OneFileTool tool(std::function<void()> onBack);
    std::optional<OneFileCall> call();
    void showEnd(const ToolRunState<OneFileReply>& state);
    // The column, made once; the space, the file, the error and the result set in place.
    void build();
    void sync();

    ProviderContainer* scope_;
    DocumentAdvancedGrpcService& service_;
    QWidget* bar_ = nullptr;
    struct Views {
        QWidget* space = nullptr;
        QPushButton* pick = nullptr;
        QWidget* error = nullptr;
        QSpacerItem* errorGap = nullptr;
        QWidget* result = nullptr;
        QWidget* hint = nullptr;
    } views_;
    Subscription spaceWatch_;
    Subscription listWatch_;

    std::optional<Verified> response_;
    std::optional<QString> failure_;  // the run's failure, as it was worded at its end
};

}  // namespace tolvane
