#include "features/environment/presentation/widgets/environment_error_view.h"

#include "core/i18n/tr.h"
#include "core/theme/theme_data.h"
#include "core/widgets/input/app_buttons.h"
#include "core/widgets/text/icon_label.h"
#include "core/widgets/text/themed_text.h"

#include <QPushButton>
#include <QVBoxLayout>

namespace tolvane {

namespace {

constexpr double kIconSize = 48;
constexpr int kGap = 16;

} // namespace

EnvironmentErrorView::EnvironmentErrorView(const Follow& follow, EnvironmentText error, std::function<void()> retry,
    QWidget* parent)
    : QWidget(parent)
{
    auto* column = new QVBoxLayout(this);
    column->setAlignment(Qt::AlignCenter);
    auto* icon = new IconLabel(AppIcon::error, kIconSize,
        [](const ThemeData& theme) { return statusVisualOf(theme).error; });
    column->addWidget(icon, 0, Qt::AlignHCenter);
    column->addSpacing(kGap);
    auto* message = environmentBoundLabel(follow,
        [error = std::move(error)] {
            return tolvane::tr(QStringLiteral("environment.detect_failed"), QStringLiteral("检测失败: {error}"),
                {{QStringLiteral("error"), error()}});
        },
        styleLook(&TextTheme::bodyMedium, onSurface()), QStringLiteral("environment_error_text"));
    message->setAlignment(Qt::AlignCenter);
    column->addWidget(message);
    column->addSpacing(kGap);
    auto* button = appButton(ButtonVariant::elevated, QString(), QStringLiteral("environment_retry"));
    bindText(button, follow, [] { return tolvane::tr(QStringLiteral("environment.retry"), QStringLiteral("重新检测")); });
    setButtonIcon(button, AppIcon::refresh);
    connect(button, &QPushButton::clicked, this, [retry = std::move(retry)] {
        if (retry) {
            retry();
        }
    });
    column->addWidget(button, 0, Qt::AlignHCenter);
}

} // namespace tolvane
