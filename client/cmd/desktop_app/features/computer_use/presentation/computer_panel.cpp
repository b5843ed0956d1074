/*
 * Builds the computer-use panel and keeps its widgets in step with one controller's state. A click
 * or a preview action calls the controller, the controller's state change reaches the listener,
 * and render derives visibility, texts and enabling from that state plus selectedTargetId_, the
 * choice the panel keeps itself. Operations pass through run, which catches, logs and shows their
 * failures. The widgets must all exist before the first render, since it touches them without null
 * checks. Closing first stops whatever is under way and goes on only when the controller is back
 * at ready.
 */
#include "features/computer_use/presentation/computer_panel.h"

#include "features/computer_use/state/computer_providers.h"
#include "features/computer_use/presentation/computer_input_look.h"
#include "features/computer_use/presentation/computer_preview.h"
#include "features/computer_use/presentation/computer_texts.h"

#include "core/async/guarded_launch.h"
#include "core/debug/mcp_debug_keys.h"
#include "core/feedback/app_feedback_provider.h"
#include "core/log/tagged_logger.h"
#include "core/state/provider_container.h"
#include "core/widgets/input/app_buttons.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/dialogs/dialog_metrics.h"
#include "core/widgets/dialogs/dialog_parts.h"
#include "core/widgets/layout/scrolling_column.h"
#include "core/widgets/theme/theme_context.h"
#include "core/widgets/text/themed_text.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

namespace tolvane {

namespace {

constexpr int kSpacing = 12;
constexpr int kEnvironmentMargin = 8;
constexpr int kProgressHeight = 4;
constexpr int kTargetLines = 2;

QString key(const char* name)
{
    return MCPDebugKeys::computer(QString::fromLatin1(name));
}

QPushButton* button(ButtonVariant variant, const char* name, const char* suffix)
{
    auto* b = appButton(variant, computerText(suffix), key(name));
    // In a QDialog a push button is auto-default, and Enter could press it; these act on a click
    // or when focused.
    b->setAutoDefault(false);
    return b;
}

QLabel* environmentLabel()
{
    auto* label = themedLabel({}, styleLook(&TextTheme::bodySmall, onSurfaceVariant()), key("environment"));
    label->setContentsMargins(0, kEnvironmentMargin, 0, kEnvironmentMargin);
    return label;
}

QString environmentText(cu::Isolation isolation)
{
    return computerText(QStringLiteral("environment.") + computerEnvironmentName(isolation));
}

// The result points into state.targets, so use it before that state can change. It is null when
// nothing was chosen or the chosen id is not listed.
const cu::Target* findTarget(const ComputerState& state, const std::optional<QString>& id)
{
    if (!id)
        return nullptr;
    auto found = std::find_if(state.targets.begin(), state.targets.end(),
        [&](const cu::Target& target) { return QString::fromStdString(target.target_id()) == *id; });
    return found == state.targets.end() ? nullptr : &*found;
}

// Two lines at most, cut with an ellipsis, as the drop-down shows a target's name.
QString twoLines(const QString& name, const QFontMetrics& metrics, int width)
{
    const QStringList words = name.split(QLatin1Char(' '));
    QString first;
    int used = 0;
    // Takes words for the first line while they fit; used counts them. With room for 12 equally
    // wide characters, "Work laptop in office" stops at "Work laptop in" (14), so used is 2 and
    // "in office" is left for the second line.
    for (; used < words.size(); ++used) {
        const QString next = first.isEmpty() ? words[used] : first + QLatin1Char(' ') + words[used];
        // The first word is taken even when it is too wide; otherwise the first line would stay
        // empty. The elision below cuts it.
        if (metrics.horizontalAdvance(next) > width && !first.isEmpty())
            break;
        first = next;
    }
    // Every word went into the first line, so there is no second; eliding matters here only for a
    // single word that is too wide.
    if (used >= words.size())
        return metrics.elidedText(first, Qt::ElideRight, width);
    const QString rest = words.mid(used).join(QLatin1Char(' '));
    return metrics.elidedText(first, Qt::ElideRight, width) + QLatin1Char('\n')
        + metrics.elidedText(rest, Qt::ElideRight, width);
}

} // namespace

ComputerPanel::ComputerPanel(ProviderContainer& container, ComputerScope scope, std::function<void()> onClose,
    QWidget* parent)
    : DialogSurface(std::nullopt, parent)
    , container_(container)
    , scope_(std::move(scope))
    , onClose_(std::move(onClose))
{
    setObjectName(key("panel"));
    auto* frame = new QVBoxLayout(this);
    const int padding = int(DialogMetrics::padding);
    frame->setContentsMargins(padding, padding, padding, padding);
    frame->setSpacing(kSpacing);
    frame->addWidget(new DialogTitle(computerText("title")));

    auto* body = new QWidget;
    auto* column = new QVBoxLayout(body);
    // The body scrolls rather than squeezing its rows into the panel's height.
    column->setSizeConstraint(QLayout::SetMinimumSize);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(kSpacing);
    column->addWidget(themedLabel(computerText("notice"), styleLook(&TextTheme::bodySmall, onSurfaceVariant()), key("notice")));
    phase_ = themedLabel({}, styleLook(&TextTheme::titleSmall, onSurface()), key("phase"));
    column->addWidget(phase_);
    progress_ = new QProgressBar;
    progress_->setObjectName(key("progress"));
    // A range of 0 to 0 makes Qt show a busy indicator instead of a percentage.
    progress_->setRange(0, 0);
    progress_->setTextVisible(false);
    progress_->setFixedHeight(kProgressHeight);
    column->addWidget(progress_);

    picking_ = new QWidget;
    auto* pickingColumn = columnLayout(picking_, {0, 0, 0, 0}, kSpacing);
    targets_ = new QComboBox;
    targets_->setObjectName(key("target"));
    targets_->setAccessibleName(computerText("target"));
    targets_->setPlaceholderText(computerText("target"));
    applyComputerInputLook(targets_);
    pickingColumn->addWidget(targets_);
    empty_ = themedLabel(computerText("empty"), styleLook(&TextTheme::bodyMedium, onSurfaceVariant()), key("empty"));
    pickingColumn->addWidget(empty_);
    pickingEnvironment_ = environmentLabel();
    pickingColumn->addWidget(pickingEnvironment_);
    // The rows mix button looks of different fixed heights: a row is no higher than its lowest
    // button, so each is centred in it instead of being stretched (and cut) to the row.
    auto* pickingButtons = new QHBoxLayout;
    enable_ = button(ButtonVariant::filled, "enable", "enable");
    reload_ = button(ButtonVariant::text, "reload", "reload");
    pickingButtons->addWidget(enable_, 0, Qt::AlignVCenter);
    pickingButtons->addWidget(reload_, 0, Qt::AlignVCenter);
    pickingButtons->addStretch(1);
    pickingColumn->addLayout(pickingButtons);
    column->addWidget(picking_);

    session_ = new QWidget;
    auto* sessionColumn = columnLayout(session_, {0, 0, 0, 0}, kSpacing);
    sessionEnvironment_ = environmentLabel();
    sessionColumn->addWidget(sessionEnvironment_);
    auto* owners = new QHBoxLayout;
    // The order is relied on below: buttons 0 to 2 are paired by index with ownerChoices, and
    // button 3 is connected to refresh.
    const std::pair<const char*, ButtonVariant> ownerNames[] = {{"takeover", ButtonVariant::tonal},
        {"pause", ButtonVariant::outlined}, {"return", ButtonVariant::outlined}, {"refresh", ButtonVariant::text}};
    for (const auto& [name, variant] : ownerNames) {
        ownerButtons_.append(button(variant, name, name));
        owners->addWidget(ownerButtons_.back(), 0, Qt::AlignVCenter);
    }
    owners->addStretch(1);
    sessionColumn->addLayout(owners);
    // The task from run is returned rather than launched, so the preview can await the end of the
    // action; a failure of the operation has been handled by then.
    preview_ = new ComputerPreview([this](cu::Action action) { return run(controller().perform(std::move(action))); });
    sessionColumn->addWidget(preview_);
    column->addWidget(session_);

    stop_ = button(ButtonVariant::danger, "stop", "stop");
    column->addWidget(stop_, 0, Qt::AlignLeft);
    column->addStretch(1);

    // Only the body scrolls: the title above and the close button below are laid out in the frame,
    // so they stay in view.
    auto* scroll = framelessScrollArea();
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->viewport()->setAutoFillBackground(false);
    scroll->setWidget(body);
    frame->addWidget(scroll, 1);

    auto* actions = new QHBoxLayout;
    actions->addStretch(1);
    close_ = button(ButtonVariant::text, "close", "close");
    actions->addWidget(close_);
    frame->addLayout(actions);

    // The activated signal comes from a user's choice, not from code that changes the index, so
    // refilling the list in render does not lead back here. The controller knows nothing of the
    // choice, hence the explicit render.
    connect(targets_, &QComboBox::activated, this, [this](int index) {
        selectedTargetId_ = targets_->itemData(index).toString();
        render();
    });
    connect(enable_, &QPushButton::clicked, this, [this] {
        // The target is looked up again at the click, so an id that has left the list sends
        // nothing.
        if (const cu::Target* target = findTarget(controller().state(), selectedTargetId_))
            launch(controller().enable(QString::fromStdString(target->target_id())));
    });
    connect(reload_, &QPushButton::clicked, this, [this] { launch(controller().load()); });
    // Takeover gives control to the user, pause to nobody, and return gives it back to the agent.
    const cu::Owner ownerChoices[] = {cu::OWNER_USER, cu::OWNER_PAUSED, cu::OWNER_AGENT};
    for (int i = 0; i < 3; ++i) {
        const cu::Owner owner = ownerChoices[i];
        connect(ownerButtons_[i], &QPushButton::clicked, this, [this, owner] { launch(controller().setOwner(owner)); });
    }
    connect(ownerButtons_[3], &QPushButton::clicked, this, [this] { launch(controller().refresh()); });
    connect(stop_, &QPushButton::clicked, this, [this] { launch(controller().stop()); });
    // Not wrapped in run, because close already passes its stop through it.
    connect(close_, &QPushButton::clicked, this, [this] { launchGuarded(close()); });

    // The listener covers later changes; the render after it fills the widgets from the state as
    // it is now.
    watch_ = container_.listen(computerProvider(scope_), this, [this] { render(); });
    render();
    // The list loads after the first frame.
    QTimer::singleShot(0, this, [this] { launch(controller().load()); });
}

ComputerController& ComputerPanel::controller() const
{
    // Looked up on each use instead of being kept as a member, so no stored reference has to
    // survive a suspension.
    return container_.read(computerProvider(scope_));
}

void ComputerPanel::render()
{
    const ComputerState& state = controller().state();
    const ComputerPhase phase = state.phase;
    // Off and ready are the phases for choosing a target; in the others the picking block gives
    // way to the stop button.
    const bool picking = phase == ComputerPhase::off || phase == ComputerPhase::ready;
    // An id missing from this listing gives null but stays in selectedTargetId_, so the choice
    // comes back if the target is listed again.
    const cu::Target* selected = findTarget(state, selectedTargetId_);

    phase_->setText(computerText(QStringLiteral("phase.") + computerPhaseName(phase)));
    progress_->setVisible(phase == ComputerPhase::loading || phase == ComputerPhase::opening
        || phase == ComputerPhase::stopping);

    picking_->setVisible(picking);
    if (picking) {
        renderTargets(state);
        // Shown only at ready: in the off phase an empty list does not yet mean that there are no
        // targets.
        empty_->setVisible(phase == ComputerPhase::ready && state.targets.empty());
        // An existing session's isolation wins over the chosen target's; with neither, the label
        // is hidden.
        const std::optional<cu::Isolation> isolation = state.session
            ? std::optional(state.session->isolation())
            : selected ? std::optional(selected->isolation()) : std::nullopt;
        pickingEnvironment_->setVisible(isolation.has_value());
        if (isolation)
            pickingEnvironment_->setText(environmentText(*isolation));
        // A target whose isolation is unspecified can be selected but not enabled.
        enable_->setEnabled(phase == ComputerPhase::ready && selected
            && selected->isolation() != cu::ISOLATION_UNSPECIFIED);
    }

    // This follows the session, not the phase, so the block can appear beside the picking block
    // while a session is still held.
    session_->setVisible(state.session.has_value());
    if (state.session) {
        sessionEnvironment_->setText(environmentText(state.session->isolation()));
        // Refresh is among these buttons, so it too is locked while the controller is working.
        for (QPushButton* b : ownerButtons_)
            b->setEnabled(phase != ComputerPhase::working);
        preview_->setState(state);
    }

    stop_->setVisible(!picking);
    // Disabled while stopping, so a second click cannot start another stop.
    stop_->setEnabled(phase != ComputerPhase::stopping);
}

void ComputerPanel::renderTargets(const ComputerState& state)
{
    // Clearing and refilling would otherwise emit index changes for what is only a redraw.
    const QSignalBlocker quiet(targets_);
    targets_->clear();
    // The text width never falls below 120: a box 400 wide gives 352, while one 150 wide gives 120
    // instead of 102.
    const int width = qMax(120, targets_->width() - 48);
    for (const cu::Target& target : state.targets) {
        const QString name = QString::fromStdString(target.display_name());
        targets_->addItem(twoLines(name, targets_->fontMetrics(), width), QString::fromStdString(target.target_id()));
        // The item text may be cut, so the tooltip carries the full name.
        targets_->setItemData(targets_->count() - 1, name, Qt::ToolTipRole);
    }
    const cu::Target* selected = findTarget(state, selectedTargetId_);
    // Index -1 selects nothing and shows the placeholder, so the first target never looks chosen
    // when it is not.
    targets_->setCurrentIndex(selected ? targets_->findData(QString::fromStdString(selected->target_id())) : -1);
}

QCoro::Task<void> ComputerPanel::run(QCoro::Task<void> operation)
{
    // The panel can be destroyed while the operation is suspended; this pointer then turns null,
    // and members may be used only after testing it.
    QPointer<ComputerPanel> self(this);
    std::exception_ptr failure;
    try {
        co_await operation;
    } catch (...) {
        failure = std::current_exception();
    }
    if (!failure)
        co_return;
    static const TaggedLogger log(QStringLiteral("ComputerUse"));
    // Logged even when the panel is gone, since this uses no member; the message to the user needs
    // container_ and so a living panel.
    log.w(QStringLiteral("电脑操作请求失败"), {.error = LogError(failure)});
    if (self)
        container_.read(appFeedbackProvider).error(computerText(computerFailureName(failure)));
}

void ComputerPanel::launch(QCoro::Task<void> operation)
{
    launchGuarded(run(std::move(operation)));
}

QCoro::Task<void> ComputerPanel::close()
{
    QPointer<ComputerPanel> self(this);
    const ComputerPhase phase = controller().state().phase;
    // At off and ready nothing has to be stopped, so the panel closes at once.
    if (phase != ComputerPhase::off && phase != ComputerPhase::ready) {
        // run swallows the failure of a stop, so the outcome is read from the phase afterwards.
        // Anything but ready leaves the panel open, and the user can try again.
        QCoro::Task<void> stopping = run(controller().stop());
        co_await stopping;
        // self is tested first, because controller() reads members of the panel.
        if (!self || controller().state().phase != ComputerPhase::ready)
            co_return;
    }
    if (self && onClose_) {
        // Copied into the coroutine, so the function being run stays alive even if the call
        // destroys the panel that holds onClose_.
        const auto onClose = onClose_;
        onClose();
    }
}

} // namespace tolvane
