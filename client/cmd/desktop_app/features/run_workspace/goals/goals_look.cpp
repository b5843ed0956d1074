/*
 * Builds the shared pieces of the goal dialogs: the title and content host, the scrolling form and
 * the multi-line field. A dialog fills its form first and then wraps it, because the scroll area's
 * height is measured from the form's size hint. When the form changes, the same fitting step has
 * to run again.
 */
#include "features/run_workspace/goals/goals_look.h"

#include "core/widgets/dialogs/dialog_parts.h"
#include "core/widgets/dialogs/responsive_dialog.h"
#include "core/widgets/dialogs/window_height_share.h"
#include "core/widgets/layout/scrolling_column.h"
#include "core/widgets/theme/theme_context.h"

#include <QLayout>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QVBoxLayout>

#include <algorithm>

namespace tolvane {

namespace {

constexpr int kFieldPadding = 10;

} // namespace

void fitGoalDialogScroll(QScrollArea* scroll, QWidget* parent, double heightFactor)
{
    // A layout caches its size hint; without recomputing it here, a form that just gained or lost
    // a row would be measured at its old height.
    if (QLayout* layout = scroll->widget()->layout()) {
        layout->invalidate();
        layout->activate();
    }
    const int wanted = scroll->widget()->sizeHint().height();
    scroll->setFixedHeight(wanted);
    // At most its share of the window, as the window is now and after each of its resizes.
    followWindowHeight(scroll, parent, [wanted, heightFactor](int window) { return std::min(wanted, int(window * heightFactor)); });
}

QScrollArea* goalDialogScroll(QWidget* form, QWidget* parent, double heightFactor)
{
    auto* scroll = framelessScrollArea();
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->viewport()->setAutoFillBackground(false);
    // The form must be in place before fitting, which reads scroll->widget(). The scroll area owns
    // it from here on.
    scroll->setWidget(form);
    fitGoalDialogScroll(scroll, parent, heightFactor);
    return scroll;
}

QWidget* setGoalDialogFrame(ResponsiveDialogSettings& settings, const QString& title)
{
    settings.title = new DialogTitle(title);
    settings.semanticLabel = title;
    auto* host = new QWidget;
    new QVBoxLayout(host);
    host->layout()->setContentsMargins(0, 0, 0, 0);
    settings.content = host;
    return host;
}

QPlainTextEdit* goalMultiLineEdit(const QString& key, const QString& text, int minLines, int maxLines)
{
    auto* edit = new QPlainTextEdit(text);
    edit->setObjectName(key);
    const int line = edit->fontMetrics().lineSpacing();
    // With a line spacing of 16, two to five lines give a height from 52 to 100.
    edit->setMinimumHeight(line * minLines + 2 * kFieldPadding);
    edit->setMaximumHeight(line * maxLines + 2 * kFieldPadding);
    applyInputLook(edit);
    return edit;
}

} // namespace tolvane
