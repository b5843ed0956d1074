#include "features/convert/presentation/components/convert_result_card.h"

#include "core/i18n/tr.h"
#include "core/labels/format_utils.h"
#include "core/widgets/app_buttons.h"
#include "core/widgets/box_layout.h"
#include "core/widgets/glyph_icon.h"
#include "core/widgets/theme_context.h"
#include "core/widgets/themed_text.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include <cmath>

namespace tolvane {

namespace {

constexpr int kPadding = 16;

QWidget* sizeColumn(const QString& label, qint64 size)
{
    auto* column = new QWidget;
    auto* layout = columnLayout(column, {0, 0, 0, 0}, 2);
    layout->addWidget(themedElidedLabel(label, 1, styleLook(&TextTheme::bodySmall, onSurfaceVariant())));
    layout->addWidget(themedElidedLabel(formatFileSize(size), 1, styleLook(&TextTheme::titleSmall, onSurface(), 1.0, 600)));
    return column;
}

}  // namespace

QString ConvertResultCard::changeText(qint64 originalSize, qint64 resultSize)
{
    if (originalSize <= 0) {
        return {};
    }
    const double o = double(originalSize);
    const double r = double(resultSize);
    if (r < o) {
        return QStringLiteral("-%1%").arg(qint64(std::floor((1 - r / o) * 100 + 0.5)));
    }
    return QStringLiteral("+%1%").arg(qint64(std::floor((r / o - 1) * 100 + 0.5)));
}

ConvertResultCard::ConvertResultCard(ConvertResultCardParams params, QWidget* parent) : ConvertCardFrame(parent)
{
    const auto& status = statusVisual(this);
    const QColor colour = params.success ? status.success : status.error;
    setTint(colour);
    setAccessibleName(tolvane::tr(QStringLiteral("convert_tools.result_semantics"), QStringLiteral("转换结果：{message}"),
                                  {{QStringLiteral("message"), params.message}}));
    auto* column = columnLayout(this, {kPadding, kPadding, kPadding, kPadding}, 12);
    auto* first = rowLayout(8);
    first->addWidget(glyphLabel(params.success ? QStringLiteral("check_circle") : QStringLiteral("error"), 22,
                                [colour](const ThemeData&) { return colour; }),
                     0, Qt::AlignTop);
    auto* message = themedElidedLabel(params.message, 4, styleLook(&TextTheme::bodyMedium, [colour](const ThemeData&) {
        return colour;
    }), QStringLiteral("convert_result_message"));
    first->addWidget(message, 1);
    column->addLayout(first);
    if (!params.success) {
        return;
    }
    if (params.originalSize && params.resultSize) {
        auto* sizes = rowLayout(12);
        sizes->addWidget(sizeColumn(tolvane::tr(QStringLiteral("convert_tools.original_size"), QStringLiteral("原始大小")),
                                    *params.originalSize));
        sizes->addWidget(glyphLabel(QStringLiteral("arrow_forward"), 18, onSurfaceVariant()));
        sizes->addWidget(sizeColumn(tolvane::tr(QStringLiteral("convert_tools.converted_size"), QStringLiteral("转换后")),
                                    *params.resultSize));
        const bool smaller = *params.resultSize < *params.originalSize;
        const QColor chipColour = smaller ? status.success : status.warning;
        auto* change = themedLabel(changeText(*params.originalSize, *params.resultSize),
                                   styleLook(&TextTheme::labelLarge, [chipColour](const ThemeData&) { return chipColour; },
                                             1.0, 700),
                                   QStringLiteral("convert_result_change"));
        sizes->addWidget(change);
        sizes->addStretch(1);
        column->addLayout(sizes);
    }
    if (params.onOpenFolder || params.onOpenFile) {
        auto* actions = new QHBoxLayout;
        actions->addStretch(1);
        if (params.onOpenFolder) {
            auto* folder = appButton(ButtonVariant::text,
                                     tolvane::tr(QStringLiteral("convert_tools.open_output_folder"), QStringLiteral("打开目录")),
                                     QStringLiteral("convert_result_open_folder"));
            setButtonGlyph(folder, QStringLiteral("folder_open"));
            connect(folder, &QPushButton::clicked, this, params.onOpenFolder);
            actions->addWidget(folder);
        }
        if (params.onOpenFile) {
            auto* file = appButton(ButtonVariant::text,
                                   tolvane::tr(QStringLiteral("convert_tools.open_output_file"), QStringLiteral("打开文件")),
                                   QStringLiteral("convert_result_open_file"));
            setButtonGlyph(file, QStringLiteral("open_in_new"));
            connect(file, &QPushButton::clicked, this, params.onOpenFile);
            actions->addWidget(file);
        }
        column->addLayout(actions);
    }
}

}  // namespace tolvane
