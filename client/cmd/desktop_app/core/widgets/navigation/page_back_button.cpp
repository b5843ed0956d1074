#include "core/widgets/navigation/page_back_button.h"

#include "core/i18n/tr.h"
#include "core/widgets/input/app_buttons.h"

#include <QToolButton>

namespace tolvane {

QToolButton* pageBackButton(const QString& key, std::function<void()> onBack, QObject* context, const QString& tip)
{
    QToolButton* back =
        appIconButton(IconButtonVariant::standard, QStringLiteral("arrow_back"),
                      tip.isEmpty() ? tolvane::tr(QStringLiteral("common.back"), QStringLiteral("返回")) : tip, key);
    if (onBack) {
        QObject::connect(back, &QToolButton::clicked, context ? context : back, std::move(onBack));
    }
    return back;
}

}  // namespace tolvane
