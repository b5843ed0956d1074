/*
 * Shows the processing choice for the attached files and loads the provider policy that the cloud
 * choice depends on. Inputs arrive through setInputs and scope changes through a listener; a
 * changed provider or scope goes to reload, anything else to render. reload raises the generation,
 * drops the policy and starts load, which stores its answer only if the generation is still the
 * same. render rebuilds the visible state from the inputs and the policy and has syncEditors match
 * the editors to the files. User choices leave through onChanged_ as complete lists.
 */
#include "features/conversation_tools/attachment_processing/attachment_processing_panel.h"

#include "features/conversation_tools/attachment_processing/attachment_policy_rules.h"
#include "features/conversation_tools/attachment_processing/attachment_selection.h"
#include "features/conversation_tools/attachment_processing/attachment_selection_editor.h"

#include "features/chat/engine/llm_grpc_service.h"
#include "features/chat/presentation/composer/attachments/attachment_processing_rules.h"

#include "core/async/guarded_launch.h"
#include "core/file/processing/file_processing_selector.h"
#include "core/i18n/joined_text.h"
#include "core/i18n/tr.h"
#include "core/log/tagged_logger.h"
#include "core/state/provider_container.h"
#include "core/widgets/input/app_buttons.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/cards/tappable_card.h"
#include "core/widgets/text/glyph_icon.h"
#include "core/widgets/text/themed_text.h"
#include "core/workspace/capability_routing_scope_provider.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QStringList>
#include <QTimer>
#include <QVBoxLayout>

namespace tolvane {

namespace {

constexpr int kGap = 12;
constexpr double kChevronSize = 20;

const TaggedLogger& panelLog()
{
    static const TaggedLogger log(QStringLiteral("AttachmentProcessing"));
    return log;
}

} // namespace

AttachmentProcessingPanel::PolicyLoader grpcProviderFilePolicyLoader()
{
    // The lambda captures nothing and takes its arguments by value, so the coroutine frame holds
    // all it needs after a suspension, even if the caller's strings or the lambda itself are gone.
    return [](QString providerId, CapabilityRoutingScope scope) -> QCoro::Task<llm::ProviderFilePolicy> {
        QCoro::Task<llm::ProviderFilePolicy> loading =
            LLMGrpcService::instance().runs().providerFilePolicy(providerId.toStdString(), scope);
        co_return co_await loading;
    };
}

AttachmentProcessingPanel::AttachmentProcessingPanel(ProviderContainer& scope, PolicyLoader loadPolicy, ChangeHandler onChanged,
    ProviderFilesOpener openProviderFiles, QWidget* parent)
    : QWidget(parent), scope_(scope), loadPolicy_(std::move(loadPolicy)), onChanged_(std::move(onChanged)),
      openProviderFiles_(std::move(openProviderFiles))
{
    setObjectName(QStringLiteral("file_processing_panel"));
    auto* column = columnLayout(this, {0, 0, 0, 0}, 0);

    // The header toggles the body; setExpanded renders again so that the chevron follows.
    auto* header = new TappableCard([this] { setExpanded(!isExpanded()); });
    header->setObjectName(QStringLiteral("file_processing_panel_header"));
    header_ = header;
    auto* headerRow = rowLayout(header, {12, 8, 12, 8}, kGap);
    headerRow->addWidget(glyphLabel(QStringLiteral("tune"), kChevronSize, [](const ThemeData& t) { return t.colorScheme.primary; }));
    auto* titles = columnLayout(0);
    const QString title = tolvane::tr(QStringLiteral("file.processing.panel_title"));
    header->setAccessibleName(title);
    titles->addWidget(themedElidedLabel(title, 1, styleLook(&TextTheme::titleSmall, onSurface())));
    titles->addWidget(themedElidedLabel(tolvane::tr(QStringLiteral("file.processing.panel_subtitle")), 2,
        styleLook(&TextTheme::bodySmall, onSurfaceVariant())));
    headerRow->addLayout(titles, 1);
    chevron_ = themedLabel(QString(), styleLook(&TextTheme::bodyLarge, onSurfaceVariant()));
    headerRow->addWidget(chevron_);
    column->addWidget(header);

    auto* content = new QWidget;
    auto* inner = columnLayout(content, {12, 4, 12, 12}, kGap);
    remote_ = themedLabel(tolvane::tr(QStringLiteral("file.processing.remote_node")), styleLook(&TextTheme::bodySmall, onSurfaceVariant()));
    remote_->setWordWrap(true);
    inner->addWidget(remote_);
    selector_ = new FileProcessingSelector({.onChanged = [this](FileProcessingChoice choice) { chooseMode(choice.mode); }});
    inner->addWidget(selector_);
    QLabel* cloudScope = themedLabel(tolvane::tr(QStringLiteral("file.processing.cloud_scope")),
        styleLook(&TextTheme::bodySmall, onSurfaceVariant()));
    cloudScope->setWordWrap(true);
    inner->addWidget(cloudScope);
    editorColumn_ = columnLayout(kGap);
    inner->addLayout(editorColumn_);
    manage_ = appButton(ButtonVariant::text, tolvane::tr(QStringLiteral("file.processing.manage")),
        QStringLiteral("file_processing_manage"));
    setButtonGlyph(manage_, QStringLiteral("cloud"));
    // The policy is looked up at the click, not when the button was shown, since the scope may
    // have changed since. The opener is optional, and calling an empty std::function would throw.
    connect(manage_, &QPushButton::clicked, this, [this] {
        if (const auto policy = usablePolicy(); policy && openProviderFiles_)
            openProviderFiles_(this, *policy);
    });
    inner->addWidget(manage_, 0, Qt::AlignLeft);

    body_ = new QScrollArea;
    body_->setObjectName(QStringLiteral("file_processing_panel_body"));
    body_->setFrameShape(QFrame::NoFrame);
    body_->setWidgetResizable(true);
    body_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    body_->setMaximumHeight(kMaxBodyHeight);
    body_->setWidget(content);
    body_->hide();
    column->addWidget(body_);

    // Set before listening, so a first notification that carries the same scope renders without
    // starting a reload.
    seenScope_ = currentScope();
    scopeWatch_ = scope_.listen(capabilityRoutingScopeProvider, this, [this] {
        const auto now = currentScope();
        // The provider can notify without a change in value. Reloading then would drop a good
        // policy and reset the user's cloud choice for nothing.
        if (now == seenScope_) {
            render();
            return;
        }
        seenScope_ = now;
        reload();
    });
    render();
}

std::optional<CapabilityRoutingScope> AttachmentProcessingPanel::currentScope() const
{
    return scope_.read(capabilityRoutingScopeProvider);
}

void AttachmentProcessingPanel::setInputs(AttachmentProcessingInputs inputs)
{
    // started_ makes the first call reload even if its provider id is empty and so equals the
    // initial one. Later calls with the same provider just render, so a reported list that comes
    // back as new inputs does not start another load.
    const bool providerChanged = !started_ || inputs.providerId != inputs_.providerId;
    // Must precede reload, which reads the provider id and the attachments from inputs_.
    inputs_ = std::move(inputs);
    started_ = true;
    if (providerChanged)
        reload();
    else
        render();
}

void AttachmentProcessingPanel::reload()
{
    // Makes every load and reset still pending from earlier reloads stale; they compare their
    // noted number with generation_. With reload 4 running, a new one sets 5, and the answer noted
    // as 4 is dropped.
    const int noted = ++generation_;
    policy_.reset();
    const std::optional<CapabilityRoutingScope> scope = currentScope();
    seenScope_ = scope;
    // A cloud choice belongs to the provider and scope it was made for.
    QTimer::singleShot(0, this, [this, noted] {
        if (generation_ == noted && onChanged_)
            onChanged_(resetAttachmentCloudProcessing(inputs_.attachments));
    });
    // Without a provider, a scope or a loader nothing is requested, and the panel stays without a
    // policy.
    if (!inputs_.providerId.isEmpty() && scope && loadPolicy_)
        launchGuarded(load(noted, inputs_.providerId, *scope));
    render();
}

QCoro::Task<void> AttachmentProcessingPanel::load(int noted, QString providerId, CapabilityRoutingScope used)
{
    // The panel can be destroyed while the load is suspended, so after the await members are
    // reached through this pointer, and only once it was tested.
    const QPointer<AttachmentProcessingPanel> self(this);
    try {
        // The loader is called inside the try, so a failure to start is handled like a failed
        // answer.
        QCoro::Task<llm::ProviderFilePolicy> loading = loadPolicy_(providerId, used);
        const llm::ProviderFilePolicy answer = co_await loading;
        // self has to be tested first, since reading the generation of a destroyed panel would be
        // invalid.
        if (!self || self->generation_ != noted)
            co_return;
        // The generation alone does not show that the answer names the right provider, space and
        // scope. A refused answer needs no cleanup because reload already cleared the policy.
        if (!acceptsPolicy(answer, providerId, used, self->currentScope()))
            co_return;
        self->policy_ = answer;
        self->render();
    } catch (...) {
        // Logged before the stale check, so failures of superseded loads appear in the log too,
        // though they leave the panel unchanged.
        panelLog().w(QStringLiteral("provider file policy not loaded"), {.error = LogError(std::current_exception())});
        if (!self || self->generation_ != noted)
            co_return;
        self->policy_.reset();
        self->render();
    }
}

std::optional<llm::ProviderFilePolicy> AttachmentProcessingPanel::usablePolicy() const
{
    // Tests the scope at each call, so a policy kept from a scope that is no longer current is
    // withheld even before a reload clears it.
    return policyInForce(policy_, currentScope()) ? policy_ : std::nullopt;
}

bool AttachmentProcessingPanel::isExpanded() const
{
    // isVisibleTo ignores whether the panel itself is on screen. With isVisible an expanded body
    // would count as collapsed while the panel or its window is hidden.
    return body_->isVisibleTo(this);
}

void AttachmentProcessingPanel::setExpanded(bool expanded)
{
    body_->setVisible(expanded);
    render();
}

void AttachmentProcessingPanel::chooseMode(FileProcessingMode mode)
{
    if (!inputs_.enabled || !onChanged_)
        return;
    // Going back to local needs no policy, so it works while one is loading or after a load
    // failed.
    if (mode == FileProcessingMode::local) {
        onChanged_(resetAttachmentCloudProcessing(inputs_.attachments));
        return;
    }
    // Checked again at the moment of choice, because the policy or scope may have changed since
    // the selector was last rendered. A choice that no longer fits reports nothing.
    if (!policy_ || !policy_->supports_vision() || !policy_->has_scope() || !attachmentScopeMatches(policy_->scope(), currentScope()))
        return;
    onChanged_(chooseProviderCloud(inputs_.attachments, *policy_));
}

QList<AttachmentSelectionEditor*> AttachmentProcessingPanel::editors() const
{
    QList<AttachmentSelectionEditor*> shown;
    // Reads the layout rather than the hash, which has no order, so the editors come back in the
    // order of the attachments.
    for (int index = 0; index < editorColumn_->count(); ++index) {
        if (auto* editor = qobject_cast<AttachmentSelectionEditor*>(editorColumn_->itemAt(index)->widget()))
            shown << editor;
    }
    return shown;
}

void AttachmentProcessingPanel::render()
{
    chevron_->setFont(iconFont(kChevronSize));
    chevron_->setText(isExpanded() ? QStringLiteral("expand_less") : QStringLiteral("expand_more"));
    remote_->setVisible(!inputs_.sameMachine);

    // Taken once, so that the destination and the manage button are based on the same policy
    // within one render.
    const std::optional<llm::ProviderFilePolicy> usable = usablePolicy();
    QStringList summaries;
    for (const PendingChatAttachment& attachment : inputs_.attachments) {
        if (!attachment.isFolder)
            summaries << selectionSummary(attachment);
    }
    selector_->setSettings({
        .destination = usable ? processingDestination(*usable) : std::nullopt,
        .selection = joinedClauses(summaries),
        .onChanged = [this](FileProcessingChoice choice) { chooseMode(choice.mode); },
        .enabled = inputs_.enabled,
        .mode = shownProcessingMode(inputs_.attachments),
    });
    syncEditors();
    manage_->setVisible(usable && usable->can_list());
    manage_->setEnabled(inputs_.enabled);
}

void AttachmentProcessingPanel::syncEditors()
{
    // One editor per file, by path, so an editor being typed in stays the same widget.
    QHash<QString, AttachmentSelectionEditor*> kept;
    // Deleting a layout item leaves its widget alive, so the editors survive here and can be added
    // again in the new order.
    while (editorColumn_->count() > 0)
        delete editorColumn_->takeAt(0);
    for (const PendingChatAttachment& attachment : inputs_.attachments) {
        // A path listed twice gets one editor, for its first entry; the change handler below
        // likewise updates the first file with that path.
        if (attachment.isFolder || kept.contains(attachment.path))
            continue;
        // take removes the reused editor from editors_, so what remains there after the loop
        // belongs to files that are gone. Going from files A, B to B, C reuses B, creates C and
        // deletes A.
        AttachmentSelectionEditor* editor = editors_.take(attachment.path);
        if (editor) {
            editor->setAttachment(attachment);
        } else {
            // Copied for the handler, which outlives this loop and the list entry it refers to.
            const QString path = attachment.path;
            editor = new AttachmentSelectionEditor(attachment, [this, path](llm::AttachmentProcessing processing) {
                PendingChatAttachments next = inputs_.attachments;
                for (PendingChatAttachment& entry : next) {
                    if (entry.path == path && !entry.isFolder) {
                        entry.processing = processing;
                        break;
                    }
                }
                // Stored before reporting, so a second edit builds on the first even if the owner
                // has not yet sent new inputs. The callback gets its own list, which stays intact
                // if setInputs replaces inputs_ during the call.
                inputs_.attachments = next;
                if (onChanged_)
                    onChanged_(next);
            });
        }
        editor->setEditable(inputs_.enabled);
        editorColumn_->addWidget(editor);
        kept.insert(attachment.path, editor);
    }
    // Has to come before the assignment, which would lose the pointers to the editors no longer
    // needed.
    qDeleteAll(editors_);
    editors_ = kept;
}

} // namespace tolvane
