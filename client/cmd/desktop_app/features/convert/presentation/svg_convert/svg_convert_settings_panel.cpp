/*
 * Builds the option controls of the SVG tool as a flat list of widgets tied to one live settings
 * object. The controls change nothing themselves: a press goes out through a callback, the owner
 * of the settings stores the new value, and `follow` then makes the bound parts read it again.
 * Getters keep a reference to the settings, so that object must outlive the widgets. Callbacks are
 * copied into the handlers, so the struct that carried them may go once the panel is built.
 */
#include "features/convert/presentation/svg_convert/svg_convert_settings_panel.h"

#include "core/i18n/tr_literal.h"
#include "features/convert/presentation/components/choice_chips.h"
#include "features/convert/presentation/components/convert_card_frame.h"
#include "features/convert/presentation/components/format_selector.h"
#include "features/convert/presentation/components/setting_items.h"

#include "core/widgets/input/app_buttons.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/layout/width_form.h"
#include "core/widgets/text/glyph_icon.h"
#include "core/widgets/text/themed_text.h"

#include <QToolButton>

#include <cmath>

namespace tolvane {

namespace {

// Both limits are multiples of the step, and so is the default of 1024. Presses therefore land
// exactly on 16 or 4096, which is why the buttons need only a strict comparison and no clamping.
constexpr int kStep = 16;
constexpr int kMinSide = 16;
constexpr int kMaxSide = 4096;

// A side's stepper: `value` is read at each press and shown at each change `follow` tells.
QWidget* sizeStepper(const QString& label, std::function<int()> value, const std::function<void(int)>& onChanged, const QString& key,
                     const Follow& follow)
{
    auto* box = new QWidget;
    // The key also names the two buttons: "convert_svg_width" gives "convert_svg_width_minus" and
    // "convert_svg_width_plus".
    box->setObjectName(key);
    auto* column = columnLayout(box, {0, 0, 0, 0}, 4);
    column->addWidget(themedLabel(label, styleLook(&TextTheme::bodySmall, onSurfaceVariant())));
    auto* frame = new ConvertCardFrame;
    auto* row = rowLayout(frame, {4, 2, 4, 2}, 2);
    QToolButton* minus = appIconButton(IconButtonVariant::standard, QStringLiteral("remove"), t("convert.svg.decrease", "减少"),
                                       key + QStringLiteral("_minus"));
    QObject::connect(minus, &QToolButton::clicked, minus, [value, onChanged] {
        // The side is read at the press, not when the button is made, so presses add up: 1024
        // sends 1008, the next one 992. An empty callback makes the press do nothing.
        if (onChanged) {
            onChanged(value() - kStep);
        }
    });
    // At 32 a press sends 16, and then the button goes off, so a side of 0 is not sent.
    bindEnabled(minus, follow, [value] { return value() > kMinSide; });
    // Measured with its value: the steppers' width decides when they stack.
    QLabel* shown = themedLabel(QString::number(value()), styleLook(&TextTheme::bodyMedium, onSurface(), 1.0, 600));
    shown->setAlignment(Qt::AlignCenter);
    bindText(shown, follow, [value] { return QString::number(value()); });
    QToolButton* plus = appIconButton(IconButtonVariant::standard, QStringLiteral("add"), t("convert.svg.increase", "添加"),
                                      key + QStringLiteral("_plus"));
    QObject::connect(plus, &QToolButton::clicked, plus, [value, onChanged] {
        if (onChanged) {
            onChanged(value() + kStep);
        }
    });
    // At 4080 the button is still on and sends 4096; there it goes off.
    bindEnabled(plus, follow, [value] { return value() < kMaxSide; });
    row->addWidget(minus);
    // The number takes the spare width, which keeps the two buttons at the ends of the frame.
    row->addWidget(shown, 1);
    row->addWidget(plus);
    column->addWidget(frame);
    return box;
}

// Both hints, for PNG and for JPG, carry this same object name. A search by name can meet the
// hidden one, so visibility has to be looked at too.
QWidget* formatHint(const QString& text)
{
    auto* box = new ConvertCardFrame;
    box->setObjectName(QStringLiteral("convert_svg_format_hint"));
    auto* row = rowLayout(box, {12, 10, 12, 10}, 8);
    row->addWidget(glyphLabel(QStringLiteral("info_outline"), 16, onSurfaceVariant()));
    row->addWidget(themedLabel(text, styleLook(&TextTheme::bodySmall, onSurfaceVariant())), 1);
    return box;
}

// 1.0 reads "1.0x".
QString svgScaleText(double scale)
{
    return QString::number(scale, 'f', 1) + QLatin1Char('x');
}

}  // namespace

QString svgDisplayedSize(const SvgSettings& s)
{
    // Fractions are cut off, not rounded: a side of 333 at 1.5x is 499.5 and reads 499. The cast
    // to an integer picks the whole-number overload of QString::number, so no decimals or exponent
    // can show.
    return QString::number(qint64(std::trunc(s.width * s.scale))) + QStringLiteral(" × ") +
           QString::number(qint64(std::trunc(s.height * s.scale))) + QStringLiteral(" px");
}

// The sections come in the order they are to be shown and are made without a parent, so the caller
// has to place them in a layout that takes ownership. A null `outputDirCard` is left out and the
// list then starts with the format.
QList<QWidget*> svgConvertSettingsPanel(const SvgSettings& settings, QWidget* outputDirCard, const SvgSettingsCallbacks& callbacks,
                                        const Follow& follow)
{
    QList<QWidget*> sections;
    if (outputDirCard) {
        sections.append(outputDirCard);
    }
    // Compares the exact upper-case text; whatever is not "JPG" gets the PNG hint. It is copied
    // into the bindings below, and what it holds is the reference to the settings, so it stays
    // usable after this function returns.
    const auto jpg = [&settings] { return settings.format == QLatin1String("JPG"); };
    auto* format = new FormatSelector(t("convert_tools.target_format", "目标格式"), {QStringLiteral("PNG"), QStringLiteral("JPG")},
                                      settings.format, callbacks.onFormatChanged);
    // Keeps the selector in step when the format is changed other than by a press on it.
    bindValue(format, follow, [&settings] { return settings.format; }, &FormatSelector::setSelectedFormat);
    sections.append(format);
    QWidget* jpgHint = formatHint(t("convert.svg.jpg_hint", "JPG 会使用默认背景渲染"));
    bindShown(jpgHint, follow, jpg);
    QWidget* pngHint = formatHint(t("convert.svg.png_hint", "PNG 支持透明背景"));
    bindShown(pngHint, follow, [jpg] { return !jpg(); });
    // Both hints are in the list from the start and only their visibility changes, because the
    // sections are made once.
    sections.append(jpgHint);
    sections.append(pngHint);

    auto* size = new QWidget;
    auto* sizeColumn = columnLayout(size, {0, 0, 0, 0}, 8);
    auto* sides = rowLayout(8);
    sides->addWidget(sizeStepper(t("convert.svg.width", "宽度"), [&settings] { return settings.width; }, callbacks.onWidthChanged,
                                 QStringLiteral("convert_svg_width"), follow),
                     1);
    QToolButton* lock = appIconButton(IconButtonVariant::standard, QStringLiteral("link"), t("convert.svg.unlock_ratio", "取消锁定比例"),
                                      QStringLiteral("convert_svg_lock"));
    QObject::connect(lock, &QToolButton::clicked, lock, [onToggle = callbacks.onToggleLock] {
        if (onToggle) {
            onToggle();
        }
    });
    // The glyph shows the present state while the text names what a press will do: locked shows
    // "link" with the text for unlocking.
    bindValue(lock, follow, [&settings] { return settings.lockAspectRatio; }, [](QToolButton* button, bool locked) {
        setIconButtonGlyph(button, locked ? QStringLiteral("link") : QStringLiteral("link_off"),
                           locked ? t("convert.svg.unlock_ratio", "取消锁定比例") : t("convert.svg.lock_ratio", "锁定比例"));
    });
    // Each stepper has a label above its frame; bottom alignment puts the lock level with the
    // frames.
    sides->addWidget(lock, 0, Qt::AlignBottom);
    sides->addWidget(sizeStepper(t("convert.svg.height", "高度"), [&settings] { return settings.height; }, callbacks.onHeightChanged,
                                 QStringLiteral("convert_svg_height"), follow),
                     1);
    sizeColumn->addLayout(sides);
    // The two steppers and the lock between them need more than a narrow column beside a scroll
    // bar leaves (the column of a window not maximised): there they stand one above the other.
    const int sidesWidth = sides->minimumSize().width();
    // The width is measured once, while the row still runs left to right, and kept by value.
    // Measured after stacking, the minimum would be that of a single column and the row would
    // spread out again too early.
    auto* form = new WidthForm(size, [sidesWidth](const QWidget& view) { return view.width() >= sidesWidth ? 1 : 0; });
    form->follow(size, [sides](int wide) {
        sides->setDirection(wide == 1 ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom);
    });
    // A chip stands for a square. 512 × 512 marks the chip 512, while 1024 × 768 gives an empty
    // value and marks none.
    sizeColumn->addWidget(choiceChips(numberChoiceChips({256, 512, 1024, 2048}),
                                      [&settings] { return settings.width == settings.height ? QVariant(settings.width) : QVariant(); },
                                      follow,
                                      [width = callbacks.onWidthChanged, height = callbacks.onHeightChanged](const QVariant& v) {
                                          // One press reports two changes, width first and then
                                          // height, so the owner passes through a mixed size such
                                          // as 512 × 1024 on the way from 1024 to 512.
                                          if (width) {
                                              width(v.toInt());
                                          }
                                          if (height) {
                                              height(v.toInt());
                                          }
                                      },
                                      QStringLiteral("convert_svg_size_")));
    sections.append(new SettingItem(t("output_size", "输出尺寸"), std::nullopt, size));

    QList<ChoiceChip> scales;
    // These four values are exact in binary, so the scale sent by a press is the very number its
    // chip holds.
    for (double scale : {1.0, 1.5, 2.0, 3.0}) {
        scales.append({svgScaleText(scale), scale});
    }
    QWidget* scaleChips = choiceChips(scales, [&settings] { return QVariant(settings.scale); }, follow,
                                      [onScale = callbacks.onScaleChanged](const QVariant& v) {
                                          if (onScale) {
                                              onScale(v.toDouble());
                                          }
                                      });
    sections.append(new SettingItem(t("convert.svg.scale", "缩放倍数"), t("convert.svg.scale_hint", "基于指定尺寸的额外缩放"), scaleChips));
    auto* preview = new OutputPreviewBox({});
    // The return type is spelled out because a lambda cannot deduce one from a braced list. For
    // 512 × 256 at 3.0 the rows read "1536 × 768 px" and "3.0x".
    bindValue(preview, follow, [&settings]() -> PreviewRows {
        return {{t("format_label", "格式"), settings.format},
                {t("convert.svg.size", "尺寸"), svgDisplayedSize(settings)},
                {t("convert.svg.scale_short", "缩放"), svgScaleText(settings.scale)}};
    }, &OutputPreviewBox::setRows);
    sections.append(preview);
    return sections;
}

}  // namespace tolvane
