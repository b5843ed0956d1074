/*
 * Builds one sidebar row for a thread and keeps it in step with an Inputs value. The constructor
 * makes the widgets once and ends in apply(), which writes everything that can change; setInputs()
 * and a language change run the same apply(), so the row is updated in place and not rebuilt.
 * statusLook() is the one mapping from status to word, glyph and colour, used for the drawn mark
 * as well as the spoken label. Mouse, keys, menu and accessible actions end in the callbacks held
 * in inputs_ or in the focus controller, so the row itself changes no thread.
 */
#include "features/sidebar/presentation/task_sidebar_thread_row.h"

#include "features/sidebar/presentation/sidebar_action_menu.h"
#include "features/sidebar/presentation/sidebar_glyph.h"
#include "features/sidebar/presentation/task_sidebar_focus_controller.h"

#include "core/debug/mcp_debug_keys.h"
#include "core/i18n/tr.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/text/elided_label.h"
#include "core/widgets/focus/desktop_focus_outline.h"
#include "core/widgets/theme/scheme_color_of.h"
#include "core/widgets/theme/theme_context.h"

#include <QAccessibleActionInterface>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

namespace tolvane {
namespace {

namespace llm = brivanta::facade::llm;

constexpr int kMinHeight = 48;
constexpr int kStartInset = 12;
constexpr int kOuterInset = 8;
constexpr int kOuterInsetBottom = 4;
constexpr double kRadius = 8;
constexpr double kThreadStatusIconSize = 18;
constexpr double kSelectedMarkSize = 12;
constexpr double kUnreadIconSize = 18;

// The word is an untranslated key suffix, not text to show; statusLabel() turns it into text. The
// colour is a function of the theme, so no fixed colour is stored here.
struct StatusLook {
    QString word;
    QString glyph;
    SidebarGlyph::Colour colour;
};

// A running thread counts as active whatever its stored status: a thread stored as failed but
// running gets "sync", not "error_outline". Active, waiting and failed have a glyph of their own
// and return early; every other status falls through to the neutral look below, with "unknown" as
// the word for a status not named here.
StatusLook statusLook(const llm::Thread& thread, bool running)
{
    const llm::ThreadStatus status = running ? llm::THREAD_STATUS_ACTIVE : thread.status();
    switch (status) {
    case llm::THREAD_STATUS_ACTIVE:
        return {QStringLiteral("active"), QStringLiteral("sync"), [](const ThemeData& t) { return t.colorScheme.primary; }};
    case llm::THREAD_STATUS_WAITING_USER:
        return {QStringLiteral("waiting_user"), QStringLiteral("help_outline"), tertiaryOrSecondary};
    case llm::THREAD_STATUS_FAILED:
        return {QStringLiteral("failed"), QStringLiteral("error_outline"), [](const ThemeData& t) { return statusVisualOf(t).error; }};
    default:
        break;
    }
    QString word = QStringLiteral("unknown");
    if (status == llm::THREAD_STATUS_IDLE) {
        word = QStringLiteral("idle");
    } else if (status == llm::THREAD_STATUS_COMPLETED) {
        word = QStringLiteral("completed");
    } else if (status == llm::THREAD_STATUS_CANCELLED) {
        word = QStringLiteral("cancelled");
    }
    // The pin wins over the bubble, but only for the neutral statuses: a pinned idle thread shows
    // "push_pin", a pinned failed one still shows "error_outline". A thread without an id gets the
    // outlined bubble.
    const QString glyph = thread.is_pinned() ? QStringLiteral("push_pin")
        : !thread.thread_id().empty()        ? QStringLiteral("chat_bubble")
                                             : QStringLiteral("chat_bubble_outline");
    // A default QColor is invalid, which is how a scheme without this colour is told apart;
    // onSurface stands in for it.
    return {word, glyph, [](const ThemeData& t) {
                return t.colorScheme.onSurfaceVariant.isValid() ? t.colorScheme.onSurfaceVariant : t.colorScheme.onSurface;
            }};
}

QString statusLabel(const QString& word)
{
    // The words from statusLook() have to match the translation keys: "waiting_user" gives
    // "llm.thread_tree.status.waiting_user".
    return tolvane::tr(QStringLiteral("llm.thread_tree.status.") + word);
}

} // namespace

// Paints the selected look: the secondary container with a one-pixel primary border.
class TaskRowSurface : public QWidget {
public:
    // A plain field without a setter: whoever changes it must also call update(), as apply() does.
    bool selected = false;

protected:
    void paintEvent(QPaintEvent*) override
    {
        if (!selected) {
            return;
        }
        const ColorScheme& scheme = themeOf(this).colorScheme;
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(scheme.primary, 1));
        painter.setBrush(scheme.secondaryContainer.isValid() ? scheme.secondaryContainer : scheme.secondary);
        // The one-pixel pen is centred on its path, so the path lies half a pixel inside the
        // widget. At a width of 100 it runs from 0.5 to 99.5, and the border covers whole pixels
        // without being cut off at the edge.
        painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), kRadius, kRadius);
    }
};

TaskSidebarThreadRow::TaskSidebarThreadRow(Inputs inputs, QWidget* parent)
    : SidebarRow(parent)
    , inputs_(std::move(inputs))
{
    SidebarRowAccessible::install();
    const llm::Thread& thread = inputs_.thread;
    const QString projectId = QString::fromStdString(thread.project_id());
    const QString threadId = QString::fromStdString(thread.thread_id());
    // The name is set only here, from the section, project and thread id. setInputs() leaves it
    // alone, so a row has to stay with the same three values for its whole life.
    setObjectName(MCPDebugKeys::llmTaskSidebarThread(inputs_.sectionKey, projectId, threadId));
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_Hover);

    surface_ = new TaskRowSurface;
    surface_->setMinimumHeight(kMinHeight);
    // The indent is also read only here; a later change of inputs_.indent does not move the
    // content.
    auto* content = rowLayout(surface_, {kStartInset + qRound(inputs_.indent), 0, 0, 0});

    auto* leading = new QWidget;
    // The box is 18 + 12 / 2 = 24 pixels square. The check mark is placed at 18 - 12 / 2 = 12 and
    // reaches 24, so it covers the lower right corner of the status icon and still fits the box.
    leading->setFixedSize(qRound(kThreadStatusIconSize + kSelectedMarkSize / 2), qRound(kThreadStatusIconSize + kSelectedMarkSize / 2));
    const StatusLook look = statusLook(thread, inputs_.isRunning);
    status_ = new SidebarGlyph(look.glyph, kThreadStatusIconSize, look.colour, leading);
    status_->setObjectName(QStringLiteral("task_sidebar_status"));
    // The glyph has to receive mouse events itself, or its status tooltip would give way to the
    // row's title tooltip.
    status_->setAttribute(Qt::WA_TransparentForMouseEvents, false);
    // Made after status_ under the same parent, so it is stacked above the icon it overlaps.
    selectedMark_ = new SidebarGlyph(QStringLiteral("check_circle"), kSelectedMarkSize,
        [](const ThemeData& t) { return t.colorScheme.primary; }, leading);
    selectedMark_->move(qRound(kThreadStatusIconSize - kSelectedMarkSize / 2), qRound(kThreadStatusIconSize - kSelectedMarkSize / 2));
    content->addWidget(leading);
    content->addSpacing(12);

    title_ = new ElidedLabel(QString(), 1);
    content->addWidget(title_, 1, Qt::AlignVCenter);

    unread_ = new QWidget;
    unread_->setObjectName(QStringLiteral("task_sidebar_unread"));
    auto* badgeRow = rowLayout(unread_, {0, 0, 0, 0}, 2);
    badgeRow->addWidget(new SidebarGlyph(QStringLiteral("mark_unread_chat_alt"), kUnreadIconSize,
        [](const ThemeData& t) { return t.colorScheme.primary; }));
    unreadCount_ = new QLabel;
    unreadCount_->setTextFormat(Qt::PlainText);
    badgeRow->addWidget(unreadCount_);
    content->addWidget(unread_);

    // The menu starts without entries. apply() supplies them, because the pin entry depends on the
    // thread and the labels on the language.
    menu_ = new SidebarActionMenu({}, tolvane::tr(QStringLiteral("llm.sidebar.task_menu"), QStringLiteral("任务操作")),
        MCPDebugKeys::llmTaskSidebarThreadMenu(inputs_.sectionKey, projectId, threadId));
    connect(menu_, &SidebarActionMenu::chosen, this, &TaskSidebarThreadRow::handleMenuAction);
    connect(menu_, &SidebarActionMenu::closed, this, &TaskSidebarThreadRow::refreshHover);
    content->addWidget(menu_);

    auto* outer = columnLayout(this, {kOuterInset, 0, kOuterInset, kOuterInsetBottom});
    outer->addWidget(new DesktopFocusOutline(surface_, this, kRadius));
    // Has to stay last: apply() uses the widgets created above without checking them for null.
    apply();
}

// Replaces the whole value, callbacks included. A callback left out of the new inputs is empty
// from then on and its action does nothing; nothing is merged with the old inputs.
void TaskSidebarThreadRow::setInputs(Inputs inputs)
{
    inputs_ = std::move(inputs);
    apply();
}

void TaskSidebarThreadRow::changeEvent(QEvent* event)
{
    SidebarRow::changeEvent(event);
    if (event->type() == QEvent::LanguageChange) {
        // The translated strings are looked up inside apply(), so running it again with the same
        // inputs is enough to renew them.
        apply();
    }
}

void TaskSidebarThreadRow::apply()
{
    const llm::Thread& thread = inputs_.thread;
    const StatusLook look = statusLook(thread, inputs_.isRunning);
    status_->setGlyph(look.glyph, look.colour);
    status_->setToolTip(statusLabel(look.word));
    selectedMark_->setVisible(inputs_.isSelected);
    // Compared first so that an update without a change of selection asks for no repaint of the
    // surface.
    if (surface_->selected != inputs_.isSelected) {
        surface_->selected = inputs_.isSelected;
        surface_->update();
    }
    title_->setText(title());

    const int unread = thread.unread_collaboration_count();
    // Zero and negative counts hide the badge; the label is still set, but is not seen.
    unread_->setVisible(unread > 0);
    unreadCount_->setText(QString::number(unread));

    // The second value of each entry is the id that handleMenuAction() compares against, so the
    // two have to change together. Pin and unpin share one place, chosen by the thread's present
    // state.
    menu_->setEntries({
        {tolvane::tr(QStringLiteral("llm.thread_tree.rename"), QStringLiteral("重命名任务")), QStringLiteral("rename"), {}, false},
        thread.is_pinned() ? SidebarMenuEntry{tolvane::tr(QStringLiteral("llm.thread_lifecycle.unpin")), QStringLiteral("unpin"), {}, false}
                           : SidebarMenuEntry{tolvane::tr(QStringLiteral("llm.thread_lifecycle.pin")), QStringLiteral("pin"), {}, false},
        {tolvane::tr(QStringLiteral("llm.thread_lifecycle.archive")), QStringLiteral("archive"), {}, false},
        {tolvane::tr(QStringLiteral("llm.thread_lifecycle.delete")), QStringLiteral("delete"), {}, true},
    });

    setToolTip(title());
    setAccessibleName(semanticsLabel());
    updateMenuVisibility();
}

TaskSidebarThreadRow::~TaskSidebarThreadRow() = default;

// Only a truly empty title is replaced by the translated "untitled" text; a title of spaces is
// kept as it is.
QString TaskSidebarThreadRow::title() const
{
    const QString title = QString::fromStdString(inputs_.thread.title());
    return title.isEmpty() ? tolvane::tr(QStringLiteral("llm.thread_branch.untitled")) : title;
}

QString TaskSidebarThreadRow::statusWord() const
{
    return statusLook(inputs_.thread, inputs_.isRunning).word;
}

// The text read out for the row. Counts below 1 use the "no unread" phrase, in line with the
// hidden badge. The placeholders are named, so a translation may put them in another order.
QString TaskSidebarThreadRow::semanticsLabel() const
{
    const int unread = inputs_.thread.unread_collaboration_count();
    const QString unreadText = unread < 1
        ? tolvane::tr(QStringLiteral("llm.sidebar.no_unread"), QStringLiteral("无未读"))
        : tolvane::tr(QStringLiteral("llm.sidebar.unread_count"), QStringLiteral("{count} 条未读"), {{QStringLiteral("count"), unread}});
    return tolvane::tr(QStringLiteral("llm.sidebar.thread_semantics"), QStringLiteral("{title}，项目 {project}，{status}，{unread}"),
        {{QStringLiteral("title"), title()}, {QStringLiteral("project"), inputs_.projectDisplayName},
            {QStringLiteral("status"), statusLabel(statusWord())}, {QStringLiteral("unread"), unreadText}});
}

// Invoking an empty std::function throws std::bad_function_call; the check lets the owner leave
// callbacks unset.
void TaskSidebarThreadRow::call(const std::function<void()>& callback) const
{
    if (callback) {
        callback();
    }
}

// Takes the entry ids set in apply(), not their labels, and ignores an id it does not know. Delete
// is passed on like the others; no question is asked here.
void TaskSidebarThreadRow::handleMenuAction(const QString& action)
{
    // call() takes only callbacks without an argument, so onLifecycle needs its own check for
    // empty.
    const auto lifecycle = [this](llm::ThreadLifecycleAction value) {
        if (inputs_.onLifecycle) {
            inputs_.onLifecycle(value);
        }
    };
    if (action == QLatin1String("rename")) {
        call(inputs_.onRename);
    } else if (action == QLatin1String("pin")) {
        lifecycle(llm::THREAD_LIFECYCLE_ACTION_PIN);
    } else if (action == QLatin1String("unpin")) {
        lifecycle(llm::THREAD_LIFECYCLE_ACTION_UNPIN);
    } else if (action == QLatin1String("archive")) {
        lifecycle(llm::THREAD_LIFECYCLE_ACTION_ARCHIVE);
    } else if (action == QLatin1String("delete")) {
        lifecycle(llm::THREAD_LIFECYCLE_ACTION_DELETE);
    }
}

// The order is a contract with doAccessibleAction(), which finds the action by its position in
// this list. The names follow the language and the pinned state.
QStringList TaskSidebarThreadRow::accessibleActionNames() const
{
    // The tap opens the task: it is the row's default action, before the menu's.
    return {
        QAccessibleActionInterface::pressAction(),
        tolvane::tr(QStringLiteral("llm.thread_tree.rename"), QStringLiteral("重命名任务")),
        inputs_.thread.is_pinned() ? tolvane::tr(QStringLiteral("llm.thread_lifecycle.unpin")) : tolvane::tr(QStringLiteral("llm.thread_lifecycle.pin")),
        tolvane::tr(QStringLiteral("llm.thread_lifecycle.archive")),
        tolvane::tr(QStringLiteral("llm.thread_lifecycle.delete")),
    };
}

// Turns a name back into an action by position. For a pinned thread the unpin label is at index 2,
// and actions[2] is "unpin". A name that is not in the list gives -1 and does nothing.
void TaskSidebarThreadRow::doAccessibleAction(const QString& name)
{
    const QString pin = inputs_.thread.is_pinned() ? QStringLiteral("unpin") : QStringLiteral("pin");
    // The empty first item stands for the press action, which has no menu id, and keeps the
    // indexes of both lists aligned.
    const QStringList actions{QString(), QStringLiteral("rename"), pin, QStringLiteral("archive"), QStringLiteral("delete")};
    const int index = accessibleActionNames().indexOf(name);
    if (index == 0) {
        call(inputs_.onSelect);
    } else if (index > 0) {
        handleMenuAction(actions[index]);
    }
}

// Keys handled here are accepted even when the callback or the focus controller is missing, so
// they do not travel on to a parent widget. Other keys go to keyForMenuOrWidget() and return
// before accept(), which leaves the event's state to that method.
void TaskSidebarThreadRow::keyPressEvent(QKeyEvent* event)
{
    TaskSidebarFocusController* focus = TaskSidebarFocusController::maybeOf(this);
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
    case Qt::Key_Right:
        call(inputs_.onSelect);
        break;
    case Qt::Key_Down:
    case Qt::Key_Up:
        if (focus) {
            focus->focusVertical(this, event->key() == Qt::Key_Down);
        }
        break;
    case Qt::Key_Left:
        call(inputs_.onFocusProject);
        break;
    case Qt::Key_Home:
    case Qt::Key_End:
        if (focus) {
            focus->focusBoundary(event->key() == Qt::Key_Home);
        }
        break;
    case Qt::Key_F2:
        call(inputs_.onRename);
        break;
    default:
        keyForMenuOrWidget(event);
        return;
    }
    event->accept();
}

void TaskSidebarThreadRow::mouseReleaseEvent(QMouseEvent* event)
{
    releaseOnRow(event, inputs_.onSelect);
}

} // namespace tolvane
