/*
 * Joins the selection editor, the plan view and three buttons to the preparation controller of one
 * owner. Edits and clicks go down to the controller; its state comes back through a listener and
 * is written onto all the widgets by one method, sync. The panel keeps the current selection
 * itself and hands it to the controller only for the first plan and on a review click. The phase
 * shown last is kept as well, so that the end of a run is announced once.
 */
#include "features/preparation/presentation/preparation_panel.h"

#include "core/widgets/focus/busy_focus_hold.h"
#include "core/widgets/input/app_buttons.h"
#include "core/debug/mcp_debug_keys.h"
#include "core/feedback/app_feedback_provider.h"
#include "core/i18n/tr.h"
#include "core/state/provider_container.h"
#include "core/theme/app_icons.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/layout/flow_layout.h"
#include "core/widgets/theme/theme_context.h"
#include "core/widgets/theme/theme_watch.h"
#include "core/widgets/text/themed_text.h"
#include "features/preparation/state/preparation_controller.h"
#include "features/preparation/presentation/preparation_plan_view.h"
#include "features/preparation/presentation/preparation_selection_editor.h"

#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace tolvane {

namespace {

constexpr int kSectionGap = 12;
constexpr int kButtonSpacing = 8;
constexpr int kButtonRunSpacing = 8;

QString completedText()
{
    return tolvane::tr(QStringLiteral("preparation.completed"), QStringLiteral("所选资源已准备完成，并通过校验。"));
}

QString failedText()
{
    return tolvane::tr(QStringLiteral("preparation.failed"), QStringLiteral("准备或复核未完成。请检查网络、存储和能力配置后重试。"));
}

QString cancelledText()
{
    return tolvane::tr(QStringLiteral("preparation.cancelled"), QStringLiteral("本次准备已取消；已完成的文件会保留。"));
}

QString revokedText()
{
    return tolvane::tr(QStringLiteral("preparation.revoked"), QStringLiteral("账号或空间已变化，本次准备已停止，请关闭后重新打开。"));
}

// The language part of the UI locale ("zh" for zh_CN).
QString uiLanguageCode()
{
    // A name without an underscore comes back whole.
    return QLocale().name().section(QLatin1Char('_'), 0, 0);
}

} // namespace

PreparationPanel::PreparationPanel(ProviderContainer& scope, PreparationOwner owner, QString installKey, QWidget* parent)
    : QWidget(parent), scope_(scope), owner_(std::move(owner)), installKey_(std::move(installKey))
{
    auto* layout = columnLayout(this, {0, 0, 0, 0}, 0);
    layout->setAlignment(Qt::AlignTop);

    const bool knowledgeOwned = owner_.ownsKnowledgeBase();
    // The id is read only behind the ownership test. An owner with an empty id still gets to
    // choose knowledge tasks; one with an id gets no task chips.
    const bool knowledgeBaseFixed = knowledgeOwned && !owner_.knowledgeBaseId()->isEmpty();
    editor_ = new PreparationSelectionEditor(knowledgeOwned, knowledgeBaseFixed,
        [this](const fm::PreparationSelection& selection) { onSelectionChanged(selection); }, this);
    layout->addWidget(editor_);
    layout->addSpacing(kSectionGap);

    planView_ = new PreparationPlanView(this);
    layout->addWidget(planView_);

    // The gaps around the error texts live in a box: the label's own margins would yield to its style sheet.
    statusBox_ = new QWidget(this);
    auto* statusLayout = columnLayout(statusBox_, {0, 0, 0, 0});
    status_ = new QLabel(statusBox_);
    status_->setObjectName(QStringLiteral("preparation_status"));
    status_->setWordWrap(true);
    statusLayout->addWidget(status_);
    layout->addWidget(statusBox_);

    notice_ = new QLabel(tolvane::tr(QStringLiteral("preparation.notice"),
        QStringLiteral("仅准备所选资源，不启用业务功能、不切换已有模型、不打开麦克风。资源就绪不代表 Provider 已配置或出端已授权。")),
        this);
    notice_->setWordWrap(true);
    watchTheme(notice_, [notice = notice_] {
        QFont small = notice->font();
        // Font pixel sizes are whole numbers, so a theme size of 12.4 becomes 12.
        small.setPixelSize(qRound(themeOf(notice).textTheme.bodySmall.size));
        notice->setFont(small);
    });
    layout->addWidget(notice_);
    layout->addSpacing(kSectionGap);

    auto* buttons = new QWidget(this);
    auto* flow = new FlowLayout(kButtonSpacing, kButtonRunSpacing, buttons);
    review_ = appButton(ButtonVariant::outlined,
                        tolvane::tr(QStringLiteral("preparation.review"), QStringLiteral("查看/刷新准备计划")),
                        MCPDebugKeys::preparation(QStringLiteral("review")), buttons);
    install_ = appButton(ButtonVariant::filled,
                         tolvane::tr(QStringLiteral("preparation.install"), QStringLiteral("准备计划中的资源")),
                         installKey_, buttons);
    setButtonIcon(install_, AppIcon::download);
    // Inside a dialog, Enter then triggers the install.
    install_->setDefault(true);
    cancel_ = appButton(ButtonVariant::text, tolvane::tr(QStringLiteral("common.cancel"), QStringLiteral("取消")),
                        MCPDebugKeys::preparation(QStringLiteral("cancel")), buttons);
    flow->addWidget(review_);
    flow->addWidget(install_);
    flow->addWidget(cancel_);
    layout->addWidget(buttons);
    // Takes pointers to the controls, so it is built after them and before the first sync, which
    // uses it.
    hold_ = new BusyFocusHold(this, {install_, review_, editor_, cancel_});

    connect(review_, &QPushButton::clicked, this, [this] {
        if (selection_) {
            controller().select(*selection_);
        }
    });
    connect(install_, &QPushButton::clicked, this, [this] { controller().prepare(); });
    connect(cancel_, &QPushButton::clicked, this, [this] { controller().cancel(); });

    // Must be set before listening starts: onStateChanged compares the new phase with this one,
    // which has no initial value of its own.
    shownPhase_ = controller().state().phase;
    watching_ = scope_.listen(preparationProvider(owner_), this, [this] { onStateChanged(); });

    // A plan for text knowledge in the UI language, asked as soon as the panel is up.
    const QString language = uiLanguageCode();
    fm::PreparationSelection initial;
    initial.add_tasks(fm::PREPARATION_TASK_TEXT_KNOWLEDGE);
    initial.add_input_language_tags(language.toStdString());
    initial.set_output_language_tag(language.toStdString());
    // Must be complete before the sync below: the editor fills its language fields from the first
    // selection it is given and leaves them alone afterwards.
    selection_ = initial;
    sync();
    // A zero timer fires only once control is back in the event loop, so startWithTasks can still
    // swap the tasks and the first plan is asked for with those. With the panel as context, the
    // call is dropped if the panel is destroyed first.
    QTimer::singleShot(0, this, [this] {
        if (selection_) {
            controller().select(*selection_);
        }
    });
}

// Replaces the tasks alone; the language tags set by the constructor stay. An empty list leaves a
// selection without tasks.
void PreparationPanel::startWithTasks(const QList<fm::PreparationTask>& tasks)
{
    fm::PreparationSelection selection = selection_.value_or(fm::PreparationSelection());
    selection.clear_tasks();
    for (const fm::PreparationTask task : tasks)
        selection.add_tasks(task);
    selection_ = selection;
    sync();
}

// Looked up by owner on each call, with no pointer kept here. The scope is held by reference and
// must outlive the panel.
PreparationController& PreparationPanel::controller() const
{
    return scope_.read(preparationProvider(owner_));
}

// The editor reports an edited copy and does not keep it, so the sync here is what makes the edit
// show. The controller is told that its selection no longer holds, but no new plan is asked for
// until review is clicked.
void PreparationPanel::onSelectionChanged(const fm::PreparationSelection& selection)
{
    controller().invalidateSelection();
    selection_ = selection;
    sync();
}

void PreparationPanel::onStateChanged()
{
    // Read before shownPhase_ is overwritten, as the test below needs both phases.
    const PreparationPhase previous = shownPhase_;
    const PreparationPhase phase = controller().state().phase;
    shownPhase_ = phase;
    // Announces an outcome only on leaving a busy phase. From preparing to verifying to completed,
    // the first step matches no branch and the second shows the success message; a repeated notice
    // in the same phase, such as new progress, shows nothing. A revoked run gets no message here,
    // only the status text.
    if (isBusy(previous) && phase != previous) {
        auto& feedback = scope_.read(appFeedbackProvider);
        if (phase == PreparationPhase::failed) {
            feedback.error(failedText());
        } else if (phase == PreparationPhase::completed) {
            feedback.success(completedText());
        } else if (phase == PreparationPhase::cancelled) {
            feedback.info(cancelledText());
        }
    }
    sync();
}

void PreparationPanel::sync()
{
    const PreparationState& state = controller().state();
    const PreparationPhase phase = state.phase;
    // Revoked is not busy but locks the editor, review and install too, as the account or space
    // behind the plan has changed.
    const bool idle = !state.busy() && phase != PreparationPhase::revoked;
    if (!idle) {
        // Runs before anything below is disabled, because Qt moves the focus away from a widget
        // that gets disabled.
        hold_->hold();
    }

    if (selection_) {
        // The editor blocks its own signals while it is being set, so this does not come back as
        // onSelectionChanged.
        editor_->setSelection(*selection_, idle);
    }
    planView_->setState(state);

    QString status;
    // Gives the text the error colour and a gap of 12 above and below; cancelled counts here too,
    // completed does not.
    bool error = false;
    switch (phase) {
    case PreparationPhase::completed: status = completedText(); break;
    case PreparationPhase::failed: status = failedText(); error = true; break;
    case PreparationPhase::revoked: status = revokedText(); error = true; break;
    case PreparationPhase::cancelled: status = cancelledText(); error = true; break;
    default: break;
    }
    status_->setText(status);
    statusBox_->setVisible(!status.isEmpty());
    statusBox_->layout()->setContentsMargins(0, error ? kSectionGap : 0, 0, error ? kSectionGap : 0);
    setLabelColor(status_, error ? themeOf(this).colorScheme.error : QColor());

    review_->setEnabled(idle);
    install_->setVisible(phase != PreparationPhase::completed);
    // The order matters: the snapshot is looked into only once it is known to exist. Without a
    // plan, or with a blocked one, there is nothing to install.
    install_->setEnabled(idle && state.snapshot && !state.snapshot->blocked());
    cancel_->setVisible(state.busy());
    // Stays visible while the cancel runs but takes no second click.
    cancel_->setEnabled(phase != PreparationPhase::cancelling);
    // Comes last, when the controls are enabled again and can take the focus.
    if (idle) {
        hold_->release();
    }
}

} // namespace tolvane
