#include "features/translation/presentation/widgets/selection/model_provider_settings_placeholder.h"

#include "core/i18n/tr.h"
#include "core/widgets/app_buttons.h"
#include "core/widgets/theme_surface.h"
#include "core/widgets/themed_text.h"

#include <QEvent>
#include <QPushButton>
#include <QVBoxLayout>

namespace tolvane {

ModelProviderSettingsPlaceholder::ModelProviderSettingsPlaceholder(QWidget* window) : QWidget(window)
{
    setObjectName(QStringLiteral("model_provider_settings_placeholder"));
    setAttribute(Qt::WA_DeleteOnClose);
    fillWithThemeSurface(this);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(24, 16, 24, 24);
    auto* back = appButton(ButtonVariant::text, tolvane::tr(QStringLiteral("common.back"), QStringLiteral("返回")),
        QStringLiteral("model_provider_settings_back"));
    setButtonIcon(back, AppIcon::arrowBack);
    column->addWidget(back, 0, Qt::AlignLeft);
    column->addStretch(1);
    column->addWidget(themedLabel(tolvane::tr(QStringLiteral("translation.provider_settings.title"), QStringLiteral("模型服务设置")),
                          styleLook(&TextTheme::titleLarge, onSurface())),
        0, Qt::AlignHCenter);
    column->addWidget(themedLabel(tolvane::tr(QStringLiteral("translation.provider_settings.pending"),
                                      QStringLiteral("模型服务与 MCP 设置页面即将提供")),
                          styleLook(&TextTheme::bodyMedium, onSurfaceVariant())),
        0, Qt::AlignHCenter);
    column->addStretch(2);
    connect(back, &QPushButton::clicked, this, [this] {
        emit left();
        close();
    });
    if (window) {
        window->installEventFilter(this);
        setGeometry(window->rect());
    }
    raise();
}

bool ModelProviderSettingsPlaceholder::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == parentWidget() && event->type() == QEvent::Resize) {
        setGeometry(parentWidget()->rect());
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace tolvane
