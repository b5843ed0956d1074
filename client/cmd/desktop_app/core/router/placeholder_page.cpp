/*
 * Shows a fixed title and the matched location, centred, for a route whose screen has no builder.
 */
#include "core/router/placeholder_page.h"

#include "core/i18n/tr.h"

#include <QLabel>
#include <QVBoxLayout>

namespace tolvane {

PlaceholderPage::PlaceholderPage(const RouteMatch& match, QWidget* parent) : QWidget(parent)
{
    // `match.route` must not be null. The "/meeting" route gives the object name
    // "route_placeholder_MeetingPage", which tells placeholders of different screens apart.
    setObjectName(QStringLiteral("route_placeholder_") + match.route->screen);
    auto* layout = new QVBoxLayout(this);
    layout->setAlignment(Qt::AlignCenter);
    auto* title = new QLabel(tolvane::tr(QStringLiteral("shell.placeholder.title"),
                                QStringLiteral("该功能区尚未就绪")),
                             this);
    auto* where = new QLabel(tolvane::tr(QStringLiteral("shell.placeholder.location"),
                                QStringLiteral("当前位置：{location}"),
                                {{QStringLiteral("location"), match.location.toString()}}),
                             this);
    for (QLabel* label : {title, where}) {
        // The location carries text from the path and query, so markup in it is shown literally.
        label->setTextFormat(Qt::PlainText);
        label->setAlignment(Qt::AlignCenter);
        layout->addWidget(label);
    }
}

}  // namespace tolvane
