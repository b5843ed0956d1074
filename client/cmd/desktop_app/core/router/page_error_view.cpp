/*
 * Turns an exception caught while a page was being built into a log entry and a neutral view with
 * an icon, a title and a hint. Nothing from the exception reaches the labels.
 */
#include "core/router/page_error_view.h"

#include "core/i18n/tr.h"
#include "core/log/log.h"
#include "core/widgets/layout/box_layout.h"

#include <QLabel>
#include <QStyle>
#include <QVBoxLayout>

namespace tolvane {

namespace {
constexpr int kMargin = 24;
constexpr int kIconSize = 48;
constexpr int kGapAfterIcon = 16;
constexpr int kGapAfterTitle = 8;
}  // namespace

PageErrorView::PageErrorView(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("page_error_view"));
    auto* layout = columnLayout(this, {kMargin, kMargin, kMargin, kMargin});
    layout->setAlignment(Qt::AlignCenter);

    auto* icon = new QLabel(this);
    icon->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxCritical).pixmap(kIconSize));
    icon->setAlignment(Qt::AlignCenter);
    layout->addWidget(icon);
    layout->addSpacing(kGapAfterIcon);

    // The namespace is spelled out because a bare `tr` inside a QObject class finds the static
    // QObject::tr first.
    auto* title = new QLabel(tolvane::tr(QStringLiteral("error.unexpected.title"), QStringLiteral("页面出现异常")), this);
    QFont titleFont = title->font();
    titleFont.setPointSizeF(titleFont.pointSizeF() * 1.25);
    title->setFont(titleFont);
    layout->addWidget(title);
    layout->addSpacing(kGapAfterTitle);

    auto* hint = new QLabel(tolvane::tr(QStringLiteral("error.unexpected.restart"),
                               QStringLiteral("请返回上一页或重新启动应用。")),
                            this);
    // Without wrapping, the whole sentence on one line would set the view's minimum width.
    hint->setWordWrap(true);
    layout->addWidget(hint);
    for (QLabel* label : {title, hint}) {
        label->setTextFormat(Qt::PlainText);
        label->setAlignment(Qt::AlignCenter);
    }
}

// The exception pointer is only read for the log. The view is returned without a parent, so the
// caller has to place it in a widget tree or delete it.
QWidget* PageErrorView::forFailure(const std::exception_ptr& error)
{
    Log::e(QStringLiteral("界面构建失败"), {.error = LogError(error)});
    return new PageErrorView();
}

}  // namespace tolvane
