/*
 * Draws the path of ancestor threads as a row of buttons and builds it anew whenever the model
 * signals a change or setProject() is called. A click only asks ThreadBranchActions to select the
 * thread; the strip is redrawn when one of those two triggers follows. The model and the actions
 * are held by reference and have to outlive the widget.
 */
#include "features/sidebar/presentation/thread_breadcrumb.h"

#include "features/sidebar/presentation/sidebar_glyph.h"

#include "core/async/guarded_launch.h"
#include "core/debug/mcp_debug_keys.h"
#include "core/i18n/tr.h"
#include "core/widgets/input/app_buttons.h"
#include "core/widgets/layout/box_layout.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace tolvane {
namespace {

namespace llm = brivanta::facade::llm;

constexpr double kChevronSize = 16;
constexpr int kMaxStepWidth = 220;

} // namespace

ThreadBreadcrumb::ThreadBreadcrumb(ChatProject project, SidebarModel& model, ThreadBranchActions& actions, QWidget* parent)
    : QWidget(parent)
    , project_(std::move(project))
    , model_(model)
    , actions_(actions)
    , holder_(new QHBoxLayout(this))
{
    holder_->setContentsMargins(0, 0, 0, 0);
    connect(&model_, &SidebarModel::changed, this, &ThreadBreadcrumb::rebuild);
    rebuild();
}

void ThreadBreadcrumb::setProject(ChatProject project)
{
    project_ = std::move(project);
    rebuild();
}

void ThreadBreadcrumb::rebuild()
{
    // The rebuild may come from a click on a step of this very strip, so the strip is deleted
    // later, once that handler has returned. Removing and hiding it now keeps it from showing
    // beside the new one.
    if (strip_) {
        holder_->removeWidget(strip_);
        strip_->hide();
        strip_->deleteLater();
        strip_ = nullptr;
    }
    const AsyncValue<Threads> ancestry = model_.ancestry(project_.threadId);
    // A root thread has a path of one and gets no strip. A root with one child gives two steps and
    // one chevron. strip_ is already null here, so isStripShown() answers false.
    if (ancestry.isLoading() || ancestry.hasError() || !ancestry.hasValue() || ancestry.value().size() < 2) {
        return;
    }
    strip_ = new QWidget;
    strip_->setObjectName(QStringLiteral("llm_thread_breadcrumb"));
    auto* column = columnLayout(strip_, {0, 0, 0, 0}, 0);
    auto* scroll = new QScrollArea;
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setWidgetResizable(true);
    auto* row = new QWidget;
    auto* steps = rowLayout(row, {8, 0, 8, 0}, 2);
    bool first = true;
    for (const llm::Thread& thread : ancestry.value()) {
        if (!first) {
            steps->addWidget(sidebarGlyph(QStringLiteral("chevron_right"), kChevronSize,
                [](const ThemeData& t) { return t.colorScheme.onSurfaceVariant; }));
        }
        first = false;
        const QString title = QString::fromStdString(thread.title());
        QPushButton* step = appButton(ButtonVariant::text, {},
            QStringLiteral("llm_thread_breadcrumb_") + MCPDebugKeys::_slug(QString::fromStdString(thread.thread_id())));
        // Cut to 220 pixels in the button's own font; the tooltip and the accessible name keep the
        // full title.
        step->setText(step->fontMetrics().elidedText(title, Qt::ElideRight, kMaxStepWidth));
        step->setToolTip(title);
        step->setAccessibleName(title);
        // The thread is captured by value, because the path is local to this method and gone by
        // the time of a click.
        connect(step, &QPushButton::clicked, this, [this, thread] {
            QCoro::Task<bool> selecting = actions_.selectThread(project_.id, thread);
            launchGuarded(std::move(selecting));
        });
        steps->addWidget(step);
    }
    steps->addStretch();
    scroll->setWidget(row);
    // Measured after the steps were added, so that the hint includes them.
    scroll->setFixedHeight(row->sizeHint().height());
    column->addWidget(scroll);
    auto* divider = new QFrame;
    divider->setFrameShape(QFrame::HLine);
    divider->setFixedHeight(1);
    column->addWidget(divider);
    holder_->addWidget(strip_);
}

} // namespace tolvane
