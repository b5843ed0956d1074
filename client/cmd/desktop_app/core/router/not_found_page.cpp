/*
 * Builds a centred column for an unmatched location: an error icon, a title, the location itself
 * and a button that sends the router to "/". The page keeps no state; its child widgets belong to
 * it through Qt's parent tree.
 */
#include "core/router/not_found_page.h"

#include "core/router/app_router.h"

#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace tolvane {

namespace {
constexpr int kIconSize = 64;
const QColor kIconColor(0xF4, 0x43, 0x36);
}  // namespace

NotFoundPage::NotFoundPage(const QString& location, AppRouter& router, QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("route_not_found"));
    auto* layout = new QVBoxLayout(this);
    layout->setAlignment(Qt::AlignCenter);

    auto* icon = new QLabel(this);
    icon->setAlignment(Qt::AlignCenter);
    QPixmap pixmap = style()->standardIcon(QStyle::SP_MessageBoxCritical).pixmap(kIconSize);
    icon->setPixmap(pixmap);
    icon->setStyleSheet(QStringLiteral("color: %1").arg(kIconColor.name()));
    layout->addWidget(icon);

    auto* title = new QLabel(QStringLiteral("Page not found"), this);
    QFont headline = title->font();
    headline.setPointSizeF(headline.pointSizeF() * 1.5);
    title->setFont(headline);
    auto* where = new QLabel(location, this);
    where->setObjectName(QStringLiteral("route_not_found_location"));
    for (QLabel* label : {title, where}) {
        // The location can hold any text. Under QLabel's default format detection, a path
        // containing `<b>x</b>` would be rendered as markup instead of being shown as typed.
        label->setTextFormat(Qt::PlainText);
        label->setAlignment(Qt::AlignCenter);
        layout->addWidget(label);
    }

    auto* home = new QPushButton(QStringLiteral("Back to Home"), this);
    home->setObjectName(QStringLiteral("route_not_found_home"));
    // The router is the context object, so the connection ends when either the button or the
    // router is destroyed, and the captured reference is not used after that.
    connect(home, &QPushButton::clicked, &router, [&router] { router.go(QStringLiteral("/")); });
    layout->addWidget(home, 0, Qt::AlignCenter);
}

}  // namespace tolvane
