/*
 * Shows one project memory as a card and lets the user forget it. The constructor works out the
 * status from the memory and the time it is given and builds labels that stay fixed afterwards;
 * only the forget button and its spinner change later, through render(). A click starts the forget
 * coroutine, which asks for confirmation, calls the service and then tells the owner through
 * onChanged_. The coroutine holds the card through a QPointer, as the card may be gone after a
 * wait.
 */
#include "features/thread_tools/memory/memory_history_item.h"

#include "core/widgets/layout/box_layout.h"
#include "core/widgets/text/glyph_icon.h"
#include "features/thread_tools/common/thread_tools_log.h"
#include "features/thread_tools/state/memory/project_memory_history_providers.h"

#include "features/chat/operations/project_memory_service.h"

#include "core/async/guarded_launch.h"
#include "core/debug/mcp_debug_keys.h"
#include "core/feedback/app_feedback_provider.h"
#include "core/i18n/tr.h"
#include "core/services/public_error_message.h"
#include "core/state/provider_container.h"
#include "core/theme/theme_data.h"
#include "core/widgets/input/app_buttons.h"
#include "core/widgets/feedback/circular_progress.h"
#include "core/widgets/dialogs/app_dialog.h"
#include "core/widgets/layout/flow_layout.h"
#include "core/widgets/text/themed_text.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace tolvane {

namespace {

constexpr double kHistoryItemSpinnerStroke = 2;
// Where the icon sits in a text button: the spinner takes its place.
constexpr int kSpinnerInset = 12;

// The names end up in translation keys under "llm.memory_history.trust.". The switch has no
// default, so a compiler can warn about a new enumerator; the return after it covers values
// outside the enum and picks the lowest claim, candidate.
QString trustName(ProjectMemoryTrust trust)
{
    switch (trust) {
    case ProjectMemoryTrust::candidate: return QStringLiteral("candidate");
    case ProjectMemoryTrust::userAsserted: return QStringLiteral("userAsserted");
    case ProjectMemoryTrust::verified: return QStringLiteral("verified");
    }
    return QStringLiteral("candidate");
}

// Suffixes of the "llm.memory_history.origin." keys, with unknown for a value outside the enum.
QString originName(ProjectMemoryOrigin origin)
{
    switch (origin) {
    case ProjectMemoryOrigin::userMessage: return QStringLiteral("userMessage");
    case ProjectMemoryOrigin::assistantOutput: return QStringLiteral("assistantOutput");
    case ProjectMemoryOrigin::toolOutput: return QStringLiteral("toolOutput");
    case ProjectMemoryOrigin::externalResource: return QStringLiteral("externalResource");
    case ProjectMemoryOrigin::unknown: return QStringLiteral("unknown");
    }
    return QStringLiteral("unknown");
}

// Suffixes of the "llm.memory_history.reason." keys; the constructor uses them only for revoked
// memories.
QString reasonName(ProjectMemoryRevocationReason reason)
{
    switch (reason) {
    case ProjectMemoryRevocationReason::none: return QStringLiteral("none");
    case ProjectMemoryRevocationReason::userRequest: return QStringLiteral("userRequest");
    case ProjectMemoryRevocationReason::corrected: return QStringLiteral("corrected");
    }
    return QStringLiteral("none");
}

// Returns a function of the theme rather than a colour, so the colour is looked up in whatever
// theme it is called with. The words must match those of statusWord; "expired" has no branch and
// gets the outline colour, or onSurface when the theme has no valid outline.
ColorFn statusColor(const QString& word)
{
    if (word == QLatin1String("active"))
        return [](const ThemeData& theme) { return statusVisualOf(theme).success; };
    if (word == QLatin1String("revoked"))
        return [](const ThemeData& theme) { return statusVisualOf(theme).warning; };
    return [](const ThemeData& theme) {
        const QColor outline = theme.colorScheme.outline;
        return outline.isValid() ? outline : theme.colorScheme.onSurface;
    };
}

// The status chip: a filled dot and the status text in a rounded outline.
QWidget* statusChip(const QString& word)
{
    auto* chip = new QWidget;
    chip->setObjectName(QStringLiteral("llm_memory_status_") + word);
    auto* row = rowLayout(chip, {6, 2, 8, 2}, 6);
    row->addWidget(glyphLabel(QStringLiteral("circle"), MemoryHistoryItem::kDotSize, statusColor(word),
        QStringLiteral("llm_memory_status_dot")));
    row->addWidget(themedLabel(tolvane::tr(QStringLiteral("llm.memory_history.status.") + word),
        styleLook(&TextTheme::labelMedium, onSurface())));
    return chip;
}

} // namespace

// Revocation is tested first, so a memory that is both revoked and past its expiry reads
// "revoked". The time is a parameter, which lets the owner judge a whole list against one moment.
QString MemoryHistoryItem::statusWord(const ProjectMemory& memory, std::int64_t nowSeconds)
{
    if (memory.status == ProjectMemoryStatus::revoked)
        return QStringLiteral("revoked");
    return memory.isExpired(nowSeconds) ? QStringLiteral("expired") : QStringLiteral("active");
}

// The scope is kept by reference and must outlive the card. The status is worked out once from
// nowSeconds, so a memory that expires while the card is on screen keeps its old chip until the
// card is rebuilt.
MemoryHistoryItem::MemoryHistoryItem(ProviderContainer& scope, QString projectId, ProjectMemory memory,
    std::int64_t nowSeconds, std::function<void()> onChanged, QWidget* parent)
    : ThreadToolCard(parent)
    , scope_(scope)
    , projectId_(std::move(projectId))
    , memory_(std::move(memory))
    , onChanged_(std::move(onChanged))
{
    setObjectName(MCPDebugKeys::llmProjectMemoryHistoryItem(memory_.id));
    auto* column = columnLayout(this, {0, 0, 0, 0}, 0);

    const QString word = statusWord(memory_, nowSeconds);
    auto* first = new QWidget;
    auto* flow = new FlowLayout(kGap, kSmallGap, first);
    flow->addWidget(statusChip(word));
    const auto label = styleLook(&TextTheme::labelMedium, onSurface());
    flow->addWidget(themedLabel(tolvane::tr(QStringLiteral("llm.memory_history.trust.") + trustName(memory_.trust)), label,
        QStringLiteral("llm_memory_trust")));
    flow->addWidget(themedLabel(tolvane::tr(QStringLiteral("llm.memory_history.origin.") + originName(memory_.origin)),
        label, QStringLiteral("llm_memory_origin")));
    column->addWidget(first);

    column->addSpacing(kGap);
    column->addWidget(themedLabel(memory_.text, styleLook(&TextTheme::bodyMedium, onSurface()), QStringLiteral("llm_memory_text")));
    const auto small = styleLook(&TextTheme::bodySmall, onSurfaceVariant());
    if (memory_.status == ProjectMemoryStatus::revoked) {
        column->addSpacing(kGap);
        column->addWidget(themedLabel(tolvane::tr(QStringLiteral("llm.memory_history.reason.") + reasonName(memory_.revocationReason)),
            small, QStringLiteral("llm_memory_reason")));
    }
    // One line at most: if a memory both replaced an older one and was itself replaced, only
    // "replaced by" is shown. With A replaced by B and B by C, the card for B names C.
    if (!memory_.supersededByItemId.isEmpty() || !memory_.supersedesItemId.isEmpty()) {
        column->addSpacing(kSmallGap);
        const QString line = !memory_.supersededByItemId.isEmpty()
            ? tolvane::tr(QStringLiteral("llm.memory_history.replaced_by"), std::nullopt, {{QStringLiteral("id"), memory_.supersededByItemId}})
            : tolvane::tr(QStringLiteral("llm.memory_history.replaces"), std::nullopt, {{QStringLiteral("id"), memory_.supersedesItemId}});
        column->addWidget(themedElidedLabel(line, kReplacementLines, styleLook(&TextTheme::bodySmall, onSurface()),
            QStringLiteral("llm_memory_replacement")));
    }

    column->addSpacing(kGap);
    forgetButton_ = appButton(ButtonVariant::text, tolvane::tr(QStringLiteral("llm.memory_history.forget")),
        MCPDebugKeys::llmProjectMemoryForget(memory_.id));
    forgetButton_->setAutoDefault(false);
    setButtonGlyph(forgetButton_, QStringLiteral("delete_forever"));
    // A child of the button but in no layout, so render() has to place it by hand.
    spinner_ = new CircularProgress(kSpinnerSize, kHistoryItemSpinnerStroke, QColor(), forgetButton_);
    // Lets mouse events through to the button underneath.
    spinner_->setAttribute(Qt::WA_TransparentForMouseEvents);
    spinner_->hide();
    column->addWidget(forgetButton_, 0, Qt::AlignRight);
    // The coroutine is static and gets a QPointer, because a captured this could dangle once it
    // resumes after the confirmation.
    connect(forgetButton_, &QPushButton::clicked, this, [this] { launchGuarded(forget(QPointer(this))); });
    render();
}

// Expects a live card on entry, which the click handler gives it. After each wait self may be null
// and is tested before use.
QCoro::Task<void> MemoryHistoryItem::forget(QPointer<MemoryHistoryItem> self)
{
    if (self->forgetting_)
        co_return;
    DangerOptions options;
    options.confirmLabel = tolvane::tr(QStringLiteral("llm.memory_history.forget_confirm"));
    options.cancelLabel = tolvane::tr(QStringLiteral("common.cancel"), QStringLiteral("取消"));
    options.confirmKey = QStringLiteral("llm_project_memory_forget_confirm");
    QCoro::Task<std::optional<bool>> asking = AppDialog::confirmDanger(self->window(),
        tolvane::tr(QStringLiteral("llm.memory_history.forget_title")),
        tolvane::tr(QStringLiteral("llm.memory_history.forget_message")), options);
    const std::optional<bool> answer = co_await asking;
    // Comparing the optional with true stops on both a "no" and a dialog closed without an answer:
    // false and an empty optional each differ from true.
    if (!self || answer != true)
        co_return;
    // Set only after the user agreed, so cancelling leaves the button as it was. From here on a
    // second call returns at the top.
    self->forgetting_ = true;
    self->render();
    // Everything needed after the wait is fetched now, while the card is known to exist. onChanged
    // is copied out so that the owner is told about the forgotten memory even if this card has
    // been deleted.
    AppFeedbackNotifier& feedback = self->scope_.read(appFeedbackProvider);
    ProjectMemoryService* service = self->scope_.read(projectMemoryServiceProvider);
    std::function<void()> onChanged = self->onChanged_;
    try {
        QCoro::Task<void> forgetting = service->forgetProjectMemory(self->memory_, self->projectId_.toStdString());
        co_await forgetting;
        if (onChanged)
            onChanged();
    } catch (...) {
        logThreadToolFailure(QStringLiteral("忘记项目记忆失败"), std::current_exception());
        // Reported whether or not the card still exists, since the user confirmed the deletion and
        // should learn that it failed.
        feedback.error(publicErrorMessage(std::current_exception()));
    }
    // Tested again here because the wait, or the owner's reaction in onChanged, may have removed
    // the card.
    if (self) {
        self->forgetting_ = false;
        self->render();
    }
}

// Switches the button between idle and busy; it must follow each change of forgetting_.
void MemoryHistoryItem::render()
{
    forgetButton_->setEnabled(!forgetting_);
    spinner_->setVisible(forgetting_);
    if (forgetting_) {
        const int edge = int(kSpinnerSize);
        // Worked out each time the spinner appears, because the button has no final height when
        // the constructor runs. For a button 40 pixels high and an edge of 18, the top is (40 -
        // 18) / 2 = 11.
        spinner_->setGeometry(kSpinnerInset, (forgetButton_->height() - edge) / 2, edge, edge);
    }
}

} // namespace tolvane
