/*
 * A transparent, vertically scrolling column that pages fill from top to bottom: header, error
 * line, items, then finish(). Each part is wrapped in its own box whose margins hold the side
 * inset and the gaps, so hiding a box removes its spacing too.
 */
#include "features/environment/presentation/widgets/environment_content_list.h"

#include "core/widgets/layout/box_layout.h"
#include "core/widgets/layout/scroll_tab_stop.h"
#include "core/widgets/text/themed_text.h"
#include "features/environment/presentation/widgets/environment_small_views.h"

#include <QLabel>
#include <QVBoxLayout>

namespace tolvane {

namespace {

constexpr int kHeaderBottom = 8;
constexpr int kErrorVertical = 8;
constexpr int kEndSpace = 32;

} // namespace

EnvironmentContentList::EnvironmentContentList(QWidget* parent) : QScrollArea(parent)
{
    setObjectName(QStringLiteral("environment_content_list"));
    followContentForTabStop(this);
    // Lets the body take the viewport's width, which matters because the horizontal scroll bar is
    // off.
    setWidgetResizable(true);
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    auto* body = new QWidget;
    body->setAttribute(Qt::WA_TranslucentBackground);
    body->setAutoFillBackground(false);
    column_ = columnLayout(body, {0, 0, 0, 0}, 0);
    setWidget(body);
    viewport()->setAutoFillBackground(false);
    setStyleSheet(QStringLiteral("QScrollArea { background: transparent; }"));
}

void EnvironmentContentList::addHeader(QWidget* header)
{
    auto* box = new QWidget;
    auto* layout = columnLayout(box, {kInset, kInset, kInset, kHeaderBottom});
    layout->addWidget(header);
    column_->addWidget(box);
}

void EnvironmentContentList::addErrorLine(const Follow& follow, EnvironmentText text)
{
    auto* box = new QWidget;
    auto* layout = columnLayout(box, {kInset, kErrorVertical, kInset, kErrorVertical});
    auto* line = environmentBoundLabel(follow, text, styleLook(&TextTheme::bodyMedium, environmentError()),
        QStringLiteral("environment_error_line"));
    layout->addWidget(line);
    column_->addWidget(box);
    // The whole box is hidden while the text is empty, taking its 8 pixel margins above and below
    // with it.
    bindShown(box, follow, [text] { return !text().isEmpty(); });
}

// The gap is the box's top margin. After this call the item's parentWidget() is that box, which
// lets callers hide item and gap together.
void EnvironmentContentList::addItem(QWidget* item, int gapBefore)
{
    auto* box = new QWidget;
    auto* layout = columnLayout(box, {kInset, gapBefore, kInset, 0});
    layout->addWidget(item);
    column_->addWidget(box);
}

// Call this last: the stretch takes up spare height to keep short content at the top, and anything
// added later would land below it.
void EnvironmentContentList::finish()
{
    column_->addSpacing(kEndSpace);
    column_->addStretch(1);
}

} // namespace tolvane
