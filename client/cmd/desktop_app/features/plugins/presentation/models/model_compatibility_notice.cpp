#include "features/plugins/presentation/models/model_compatibility_notice.h"

#include "core/i18n/tr.h"
#include "core/widgets/input/app_buttons.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/text/glyph_icon.h"
#include "core/widgets/cards/inset_outlined_box.h"
#include "core/widgets/theme/theme_context.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace tolvane {

namespace pc = brivanta::client::plugins::common;

namespace {

ColorFn danger()
{
    return [](const ThemeData& theme) { return statusVisualOf(theme).error; };
}

QWidget* fallbackAction(const pc::ModelSnapshot& blocked, const pc::ModelSnapshot& fallback, const ModelFallbackActions& actions)
{
    const QString model = QString::fromStdString(fallback.definition().display_name());
    const TrArgs args{{QStringLiteral("model"), model}};
    if (fallback.runtime().is_active()) {
        auto* row = new QWidget;
        auto* layout = rowLayout(row, {0, 0, 0, 0}, 6);
        layout->addWidget(glyphLabel(QStringLiteral("check_circle"), 18, [](const ThemeData& t) { return statusVisualOf(t).success; }));
        layout->addWidget(themedLabel(tolvane::tr(QStringLiteral("plugin_manager.model.compatibility.cpu_active"),
                                          QStringLiteral("CPU 兼容方案 {model} 已在使用中。"), args),
                              styleLook(&TextTheme::bodySmall, onSurface())),
            1);
        return row;
    }
    if (fallback.runtime().status() == pc::MODEL_RUNTIME_STATUS_DOWNLOADING) {
        return themedLabel(tolvane::tr(QStringLiteral("plugin_manager.model.compatibility.cpu_installing"),
                               QStringLiteral("CPU 兼容方案 {model} 正在安装。"), args),
            styleLook(&TextTheme::bodySmall, onSurface()));
    }
    const auto status = fallback.runtime().status();
    const bool install = status == pc::MODEL_RUNTIME_STATUS_NOT_INSTALLED || status == pc::MODEL_RUNTIME_STATUS_ERROR;
    const QString label = install ? tolvane::tr(QStringLiteral("plugin_manager.model.compatibility.cpu_install"),
                                        QStringLiteral("安装 CPU 兼容方案：{model}"), args)
                                  : tolvane::tr(QStringLiteral("plugin_manager.model.compatibility.cpu_enable"),
                                        QStringLiteral("启用 CPU 兼容方案：{model}"), args);
    auto* button = appButton(ButtonVariant::outlined, label,
        QStringLiteral("model_cpu_fallback_") + QString::fromStdString(blocked.definition().model_id()));
    setButtonGlyph(button, install ? QStringLiteral("download") : QStringLiteral("play_arrow"));
    button->setMinimumHeight(36);
    auto run = install ? actions.install : actions.enable;
    QObject::connect(button, &QPushButton::clicked, button, [run, fallback] {
        if (run) {
            run(fallback);
        }
    });
    return button;
}

} // namespace

QWidget* modelCompatibilityNotice(const pc::ModelSnapshot& snapshot, const ModelSnapshotList& models, ModelFallbackActions actions)
{
    auto* box = new InsetOutlinedBox([](const ThemeData& theme) {
        const StatusVisualTheme& status = statusVisualOf(theme);
        return TintedBox::Look{status.errorSurface, BorderSide{status.errorBorder, 1}, 8};
    });
    box->setObjectName(QStringLiteral("model_compatibility_") + QString::fromStdString(snapshot.definition().model_id()));
    auto* column = columnLayout(box, {12, 12, 12, 12}, 4);
    auto* title = rowLayout(6);
    title->addWidget(glyphLabel(QStringLiteral("info"), 18, danger()));
    title->addWidget(themedLabel(tolvane::tr(QStringLiteral("plugin_manager.model.compatibility.title"),
                                     QStringLiteral("当前设备暂不适合使用此模型")),
                         styleLook(&TextTheme::bodyMedium, danger(), 1.0, 600)),
        1);
    column->addLayout(title);
    column->addSpacing(4);
    for (const QString& line : compatibilityAdvice(snapshot.compatibility())) {
        auto* row = rowLayout(6);
        auto* dot = glyphLabel(QStringLiteral("circle"), 5, danger());
        dot->setFixedHeight(18);
        row->addWidget(dot, 0, Qt::AlignTop);
        auto* text = themedLabel(line, styleLook(&TextTheme::bodySmall, onSurface()), QStringLiteral("model_advice_line"));
        row->addWidget(text, 1, Qt::AlignTop);
        column->addLayout(row);
    }
    if (auto fallback = cpuFallbackFor(snapshot, models)) {
        column->addSpacing(4);
        column->addWidget(fallbackAction(snapshot, *fallback, actions), 0, Qt::AlignLeft);
    }
    return box;
}

} // namespace tolvane
