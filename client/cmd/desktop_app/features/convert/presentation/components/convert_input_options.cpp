#include "features/convert/presentation/components/convert_input_options.h"

#include "features/convert/presentation/components/image_thumbnail.h"

#include "core/feedback/app_feedback_notifier.h"
#include "core/i18n/tr.h"
#include "core/i18n/tr_literal.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/text/glyph_icon.h"
#include "core/widgets/text/themed_text.h"

#include <QLabel>
#include <QVBoxLayout>

namespace tolvane {

namespace {

constexpr int kThumbnail = 96;
constexpr double kPickGlyph = 40;
constexpr int kPickPadding = 24;

}  // namespace

ToolFileInput::Options convertInputOptions(ToolFileInput::Options options, bool imagePreview, AppFeedbackNotifier& feedback)
{
    options.look = ToolFileInput::Look::card;
    if (options.key.isEmpty()) {
        options.key = QStringLiteral("convert_file_drop_zone");
    }
    options.partsKey = QStringLiteral("convert_drop");
    options.description =
        tolvane::tr(QStringLiteral("convert_tools.drop_zone_hint"), QStringLiteral("点击选择文件，或将文件拖放到此处"));
    options.takesFolders = false;
    options.changeLabel = t("convert_tools.change_file", "更换文件");
    options.clearLabel = t("convert_tools.clear_file", "清除");
    if (imagePreview) {
        options.chosenPreview = [](const QString& path) { return imageThumbnail(path, kThumbnail); };
    }
    options.onRejected = [&feedback](const QStringList& extensions) {
        if (extensions.first().isEmpty()) {
            feedback.warning(tolvane::tr(QStringLiteral("feedback.unsupported_no_extension"), QStringLiteral("不支持没有扩展名的文件")));
            return;
        }
        feedback.warning(tolvane::tr(QStringLiteral("feedback.unsupported_extension"), QStringLiteral("不支持的文件格式：.{extension}"),
                                     {{QStringLiteral("extension"), extensions.first()}}));
    };
    return options;
}

QWidget* convertPickBody(const ToolFileInput::Options& pick)
{
    auto* body = new QWidget;
    auto* column = columnLayout(body, {kPickPadding, kPickPadding, kPickPadding, kPickPadding}, 8);
    column->addWidget(glyphLabel(pick.glyph, kPickGlyph, onSurfaceVariant()), 0, Qt::AlignHCenter);
    addAlignedText(column, themedLabel(pick.title, styleLook(&TextTheme::titleSmall, onSurface())), Qt::AlignHCenter);
    if (!pick.subtitle.isEmpty()) {
        addAlignedText(column, themedLabel(pick.subtitle, styleLook(&TextTheme::bodySmall, onSurfaceVariant())), Qt::AlignHCenter);
    }
    return body;
}

ToolFileInput* convertFileListArea(const QString& key, int padding, QWidget* list, bool draggedOver)
{
    auto* inset = new QWidget;
    columnLayout(inset, {padding, padding, padding, padding})->addWidget(list);
    auto* area = new ToolFileInput({.look = ToolFileInput::Look::card,
                                    .key = key,
                                    .acceptsDrops = false,
                                    .content = inset});
    area->setDraggedOver(draggedOver);
    return area;
}

}  // namespace tolvane
