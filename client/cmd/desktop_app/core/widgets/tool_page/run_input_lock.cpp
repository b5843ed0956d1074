#include "core/widgets/tool_page/run_input_lock.h"

#include "core/tool_run/tool_run.h"
#include "core/widgets/tool_page/run_focus_keeper.h"
#include "core/widgets/tool_page/tool_run_bar.h"

#include <QAbstractScrollArea>
#include <QChildEvent>
#include <QScrollBar>

#include <algorithm>

namespace tolvane {

RunInputLock::RunInputLock(ToolRunBase& run, QObject* parent) : QObject(parent)
{
    follow(run);
}

void RunInputLock::follow(ToolRunBase& run)
{
    if (runs_.contains(&run)) {
        return;
    }
    runs_.append(&run);
    RunFocusKeeper::follow(run);
    connect(&run, &NotifierBase::changed, this, [this] { followRun(); });
    followRun();
}

void RunInputLock::followRun()
{
    const bool busy = std::any_of(runs_.cbegin(), runs_.cend(),
                                  [](const QPointer<ToolRunBase>& run) { return run && run->status().isBusy(); });
    if (busy == holding_) {
        return;
    }
    holding_ = busy;
    if (!busy) {
        release();
        return;
    }
    hold(area_);
}

void RunInputLock::setArea(QWidget* area)
{
    area_ = area;
    if (holding_) {
        hold(area);
    }
}

namespace {

constexpr const char* kFreeDuringRun = "tolvane_free_during_run";

}  // namespace

void RunInputLock::leaveFree(QWidget* widget)
{
    if (widget) {
        widget->setProperty(kFreeDuringRun, true);
    }
}

void RunInputLock::hold(QWidget* widget)
{
    if (!widget || qobject_cast<ToolRunBar*>(widget) || qobject_cast<QScrollBar*>(widget) ||
        widget->property(kFreeDuringRun).toBool()) {
        return;
    }
    // A control takes focus; a scroll area does too, but it is how the column is read.
    const bool control = widget->focusPolicy() != Qt::NoFocus && !qobject_cast<QAbstractScrollArea*>(widget);
    if (control && !widget->findChild<ToolRunBar*>()) {
        if (!widget->testAttribute(Qt::WA_Disabled)) {
            widget->setEnabled(false);
            disabled_.append(widget);
        }
        return;
    }
    if (!watched_.contains(widget)) {
        widget->installEventFilter(this);
        watched_.append(widget);
    }
    for (QObject* child : widget->children()) {
        if (child->isWidgetType()) {
            hold(static_cast<QWidget*>(child));
        }
    }
}

void RunInputLock::release()
{
    for (const QPointer<QWidget>& widget : std::as_const(watched_)) {
        if (widget) {
            widget->removeEventFilter(this);
        }
    }
    watched_.clear();
    for (const QPointer<QWidget>& widget : std::as_const(disabled_)) {
        if (widget) {
            widget->setEnabled(true);
        }
    }
    disabled_.clear();
}

bool RunInputLock::eventFilter(QObject* watched, QEvent* event)
{
    // A widget put in the area while the run goes is held once it is whole: at once when it was
    // shown before (a field moved from the old column), else when it is first polished, which
    // comes after its constructor and before it is shown.
    if (holding_ && (event->type() == QEvent::ChildAdded || event->type() == QEvent::ChildPolished)) {
        QObject* child = static_cast<QChildEvent*>(event)->child();
        if (child->isWidgetType()) {
            auto* widget = static_cast<QWidget*>(child);
            if (event->type() == QEvent::ChildPolished || widget->testAttribute(Qt::WA_WState_Polished)) {
                hold(widget);
            }
        }
    }
    return QObject::eventFilter(watched, event);
}

}  // namespace tolvane
