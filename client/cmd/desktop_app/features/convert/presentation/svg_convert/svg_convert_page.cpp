#include "features/convert/presentation/svg_convert/svg_convert_page.h"

#include "core/file/output/output_name.h"
#include "core/tool_facades/convert_advanced_grpc_service.h"
#include "features/convert/presentation/components/convert_card_frame.h"

#include "core/widgets/tool_page/tool_page_colors.h"

#include "core/i18n/tr.h"
#include "core/labels/format_utils.h"
#include "core/widgets/box_layout.h"
#include "core/widgets/glyph_icon.h"
#include "core/widgets/theme_context.h"
#include "core/widgets/themed_text.h"

#include <QDir>
#include <QPainter>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include <cmath>

namespace tolvane {

namespace {

NodeAgentPageSpec svgSpec(ConvertAdvancedGrpcService& service)
{
    NodeAgentPageSpec spec = openNodeAgentPageSpec(
        {"convert_svg", {"svg_convert", "SVG 转换"},
         {"svg_header_desc", "将 SVG 矢量图转换为 PNG、JPG 等位图格式，可指定尺寸和缩放"}, "code",
         {"svg_no_grpc", "node_agent 未连接，SVG 转换暂不可用。"}, "code",
         {"select_svg_image", "选择 SVG 矢量图"}, {"svg_sub_hint", "将转换为高清位图格式"}},
        {QStringLiteral("svg")});
    spec.progress = 0.8;
    spec.progressText = tolvane::tr(QStringLiteral("converting_svg"), QStringLiteral("正在转换 SVG..."));
    useConvertRunTexts(spec);
    useFailureTexts(spec, {"svg_no_grpc", "node_agent 未连接，无法执行 SVG 转换"}, {"convert_fail_generic", "转换失败"},
                    "convert_failed_msg", "SVG 转换失败: {error}");
    useAdvancedServiceBehaviour(spec);
    useSuccessTexts(spec, "svg_convert_success", "SVG 转换成功！", "SVG 转换完成");
    watchChannelOf(spec, service);
    return spec;
}

class DividerLine : public QWidget {
public:
    DividerLine() { setFixedHeight(1); }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), dividerColor(themeOf(this)));
    }
};

QWidget* infoRow(const QString& label, const QString& value)
{
    auto* line = new QWidget;
    auto* row = rowLayout(line, {0, 0, 0, 0});
    row->addWidget(themedLabel(label, styleLook(&TextTheme::bodySmall, onSurfaceVariant())), 1);
    row->addWidget(themedLabel(value, styleLook(&TextTheme::bodySmall, onSurface(), 1.0, 600)));
    return line;
}

}  // namespace

SvgConvertPage::SvgConvertPage(AppFeedbackNotifier& feedback, std::shared_ptr<FilePicker> picker,
                               ConvertAdvancedGrpcService& service, std::function<void()> onBack, QWidget* parent)
    : NodeAgentConvertPage(svgSpec(service), feedback, std::move(picker), std::move(onBack), parent), service_(service)
{
    init();
}

void SvgConvertPage::changed()
{
    refreshSettings();
    rebuild();  // the preview card shows the output size
}

void SvgConvertPage::setFormat(const QString& format)
{
    settings_.format = format;
    changed();
}

void SvgConvertPage::setWidth(int width)
{
    settings_.width = width;
    if (settings_.lockAspectRatio) {
        settings_.height = width;
    }
    changed();
}

void SvgConvertPage::setHeight(int height)
{
    settings_.height = height;
    if (settings_.lockAspectRatio) {
        settings_.width = height;
    }
    changed();
}

void SvgConvertPage::toggleLock()
{
    settings_.lockAspectRatio = !settings_.lockAspectRatio;
    changed();
}

void SvgConvertPage::setScale(double scale)
{
    settings_.scale = scale;
    changed();
}

QString SvgConvertPage::wantedOutputPath(const QString& input, const QString& folder) const
{
    return QDir(folder).filePath(OutputName::of(input).stem + QStringLiteral("_converted.") + settings_.format.toLower());
}

NodeAgentCall SvgConvertPage::call() const
{
    const int width = int(std::lround(settings_.width * settings_.scale));
    const int height = settings_.lockAspectRatio ? 0 : int(std::lround(settings_.height * settings_.scale));
    return nodeAgentCall([&service = service_, width, height](const QString& input, const QString& output) {
        return service.convertSVG(height, input, output, width);
    });
}

QList<QWidget*> SvgConvertPage::settingsSections()
{
    return svgConvertSettingsPanel(settings_, selectedFile() ? outputDirectoryCard() : nullptr,
                                   {.onFormatChanged = [this](const QString& f) { setFormat(f); },
                                    .onWidthChanged = [this](int v) { setWidth(v); },
                                    .onHeightChanged = [this](int v) { setHeight(v); },
                                    .onToggleLock = [this] { toggleLock(); },
                                    .onScaleChanged = [this](double s) { setScale(s); }});
}

QWidget* SvgConvertPage::readyCard()
{
    auto* card = new ConvertCardFrame;
    card->setObjectName(QStringLiteral("convert_svg_preview"));
    auto* row = rowLayout(card, {16, 16, 16, 16}, 16);
    auto* tile = new ConvertCardFrame;
    tile->setFixedSize(96, 96);
    auto* tileLayout = new QVBoxLayout(tile);
    tileLayout->addWidget(glyphLabel(QStringLiteral("star"), 40, onSurfaceVariant()), 0, Qt::AlignCenter);
    row->addWidget(tile, 0, Qt::AlignTop);
    auto* column = columnLayout(6);
    column->addWidget(themedLabel(tolvane::tr(QStringLiteral("svg_info"), QStringLiteral("SVG 信息")),
                                  styleLook(&TextTheme::titleSmall, onSurface(), 1.0, 600)));
    column->addWidget(infoRow(tolvane::tr(QStringLiteral("original_size"), QStringLiteral("原始尺寸")),
                              tolvane::tr(QStringLiteral("unlimited_vector"), QStringLiteral("无限制 (矢量)"))));
    // The file's own size, rather than a fixed figure.
    const std::optional<qint64> bytes = selectedFile() ? existingFileSize(*selectedFile()) : std::nullopt;
    column->addWidget(infoRow(tolvane::tr(QStringLiteral("file_size"), QStringLiteral("文件大小")),
                              bytes ? formatFileSize(*bytes) : QStringLiteral("-")));
    column->addWidget(new DividerLine);
    column->addWidget(infoRow(tolvane::tr(QStringLiteral("output_size"), QStringLiteral("输出尺寸")), svgDisplayedSize(settings_)));
    column->addWidget(infoRow(tolvane::tr(QStringLiteral("target_format"), QStringLiteral("输出格式")), settings_.format));
    row->addLayout(column, 1);
    return card;
}

}  // namespace tolvane
