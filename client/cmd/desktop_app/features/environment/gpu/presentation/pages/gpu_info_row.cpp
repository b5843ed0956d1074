/*
 * Builds one row of a vendor card from a `spec` function that is read again whenever `follow`
 * tells of a change. The constructor lays out mark, label and value, then reads the spec once to
 * decide whether the row gets a guide at all. After that no widget is added or removed: the
 * bindings only change texts and show or hide the marks and the guide. The helpers above the
 * constructor build the two parts that depend on the state.
 */
#include "features/environment/gpu/presentation/pages/gpu_info_row.h"
#include "core/i18n/tr.h"

#include "core/file/utils/file_utils_service.h"
#include "core/async/guarded_launch.h"
#include "core/theme/color_lerp.h"
#include "core/theme/theme_style_sheet.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/text/glyph_icon.h"
#include "core/widgets/text/icon_label.h"
#include "core/widgets/theme/theme_context.h"
#include "core/widgets/theme/theme_watch.h"
#include "features/environment/presentation/widgets/environment_small_views.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace tolvane {

namespace {

constexpr double kStateIconSize = 18;
constexpr int kIconGap = 12;
constexpr int kLabelWidth = 140;
// Equals kStateIconSize + kIconGap (18 + 12 = 30), so the guide starts under the label and not
// under the mark. Change the three together.
constexpr int kGuideIndent = 30;
constexpr int kGuideTop = 4;
constexpr int kRowGap = 12;

// The three state marks, one shown at a time.
QWidget* stateIcons(const Follow& follow, const std::function<GpuInfoRowSpec()>& spec)
{
    // All three marks are built up front and share one layout without spacing. Hidden widgets take
    // no room in a layout, so the box is as wide as the one mark on show.
    auto* box = new QWidget;
    auto* stack = rowLayout(box, {0, 0, 0, 0}, 0);
    const struct {
        GpuInfoState state;
        QWidget* mark;
    } marks[] = {
        {GpuInfoState::available,
            new IconLabel(AppIcon::checkCircle, kStateIconSize, [](const ThemeData& t) { return statusVisualOf(t).success; })},
        {GpuInfoState::optional, new IconLabel(AppIcon::info, kStateIconSize, [](const ThemeData& t) { return t.colorScheme.primary; })},
        {GpuInfoState::unavailable,
            glyphLabel(QStringLiteral("cancel"), kStateIconSize, [](const ThemeData& t) { return statusVisualOf(t).error; })},
    };
    for (const auto& mark : marks) {
        stack->addWidget(mark.mark);
        // The lambda outlives this function, so it copies `spec` and the mark's state; a reference
        // into the local `marks` array would dangle.
        bindShown(mark.mark, follow, [spec, state = mark.state] { return spec().state == state; });
    }
    return box;
}

// The hint in the warning tint, with the link to the download page after it.
QWidget* inlineGuide(const Follow& follow, const std::function<GpuInfoRowSpec()>& spec, const QString& hint, const QString& link)
{
    // Whether the hint and the link exist is settled by the arguments, but the hint's words are
    // read from `spec` at each change, so they stay current. The link's address stays the one
    // given here.
    auto* box = new QFrame;
    // The style sheet below selects the frame by this name, which keeps its background and border
    // off the labels inside. Renaming one without the other drops the styling.
    box->setObjectName(QStringLiteral("environment_gpu_guide"));
    auto* line = rowLayout(box, {10, 6, 10, 6}, 6);
    line->addWidget(glyphLabel(QStringLiteral("lightbulb"), 14, [](const ThemeData& t) { return statusVisualOf(t).warning; }),
        0, Qt::AlignTop);
    if (!hint.isEmpty()) {
        line->addWidget(environmentBoundLabel(follow, [spec] { return spec().hint; }, sizeLook(12, 400, onSurfaceVariant())), 1);
    }
    if (!link.isEmpty()) {
        if (!hint.isEmpty()) {
            line->addSpacing(2);
        }
        auto* open = new QPushButton;
        bindText(open, follow, [] { return tolvane::tr(QStringLiteral("environment.gpu.go_download"), QStringLiteral("前往下载")); });
        open->setObjectName(QStringLiteral("environment_gpu_guide_link"));
        open->setFlat(true);
        open->setCursor(Qt::PointingHandCursor);
        setButtonGlyph(open, QStringLiteral("open_in_new"), environmentPrimary());
        open->setIconSize(QSize(12, 12));
        // A style sheet holds the colour as plain text and cannot follow the theme by itself, so
        // the whole sheet is built again in the watch callback.
        watchTheme(open, [open] {
            open->setStyleSheet(QStringLiteral("QPushButton { color: %1; text-decoration: underline; font-size: 12px;"
                                               " font-weight: 600; border: none; background: transparent; padding: 0; }")
                                    .arg(cssColor(themeOf(open).colorScheme.primary)));
        });
        // The button is also the connection's context object, so the handler goes away with it.
        // The link is captured by value because the parameter ends with this call.
        QObject::connect(open, &QPushButton::clicked, open, [link] { launchGuarded(FileUtilsService::instance().openUrl(link)); });
        line->addWidget(open, 0, Qt::AlignTop);
    } else {
        // The hint label already has stretch 1 and takes the spare width, so the spacer gets 0
        // beside it. Without a hint the factor 1 holds the bulb at the left edge.
        line->addStretch(hint.isEmpty() ? 1 : 0);
    }
    watchTheme(box, [box] {
        const StatusVisualTheme& status = statusVisual(box);
        box->setStyleSheet(QStringLiteral("QFrame#environment_gpu_guide { background: %1; border: 1px solid %2;"
                                          " border-radius: 6px; }")
                               .arg(cssColor(status.warningSurface), cssColor(status.warningBorder)));
    });
    return box;
}

} // namespace

// `spec` is called at once as well as later, so it must be able to answer before the row is built,
// and whatever it captures must live as long as the bindings. `last` drops the 12 px bottom
// margin, so the card does not end in an extra gap.
GpuInfoRow::GpuInfoRow(const Follow& follow, std::function<GpuInfoRowSpec()> spec, bool last, QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("environment_gpu_row"));
    bindValue(this, follow, [spec] { return spec().label; }, &QWidget::setAccessibleName);
    auto* column = columnLayout(this, {0, 0, 0, last ? 0 : kRowGap}, 0);
    auto* row = rowLayout(0);
    row->addWidget(stateIcons(follow, spec), 0, Qt::AlignVCenter);
    row->addSpacing(kIconGap);
    auto* label = environmentBoundLabel(follow, [spec] { return spec().label; }, styleLook(&TextTheme::bodyMedium, onSurface(), 1.0, 500));
    // Long labels ("CUDA 开发工具 (nvcc)") widen their box rather than run into the value.
    label->setWordWrap(false);
    // Labels that fit in 140 px all get the same width, which lines up the values of the rows in a
    // card.
    label->setMinimumWidth(kLabelWidth);
    label->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Preferred);
    row->addWidget(label);
    row->addSpacing(8);
    row->addWidget(environmentBoundLabel(follow, [spec] { return spec().value; }, monoLook(13, 400, onSurfaceVariant()),
                       QStringLiteral("environment_gpu_row_value")),
        1);
    column->addLayout(row);
    // This single reading fixes the row's shape. A spec that starts with neither hint nor link
    // never gets a guide, even if a later record brings one, so the caller must keep their
    // presence the same from record to record.
    const GpuInfoRowSpec first = spec();
    if (!first.hint.isEmpty() || !first.link.isEmpty()) {
        // The top gap and the indent belong to this wrapper, so hiding it removes them too and an
        // available row keeps no empty space below.
        auto* guide = new QWidget;
        auto* guideColumn = columnLayout(guide, {0, kGuideTop, 0, 0}, 0);
        auto* indented = rowLayout({kGuideIndent, 0, 0, 0});
        indented->addWidget(inlineGuide(follow, spec, first.hint, first.link));
        guideColumn->addLayout(indented);
        column->addWidget(guide);
        // Both the optional and the unavailable state show the guide; an optional tool still
        // explains when it is needed.
        bindShown(guide, follow, [spec] { return spec().state != GpuInfoState::available; });
    }
}

} // namespace tolvane
