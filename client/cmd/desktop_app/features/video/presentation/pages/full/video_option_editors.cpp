/*
 * Builds the option editors of the video tools. Each editor is a new widget without a parent,
 * filled from its starting values, and hands changes to the caller's callbacks while the controls
 * themselves hold the state. Starting values are shown but not reported, because the signals are
 * connected after the controls are set, so the caller's own state has to begin with the same
 * values. Quick chips mostly write into a text field and let its textChanged signal do the
 * reporting; the volume and resolution chips block the signals and report once themselves.
 */
#include "features/video/presentation/pages/full/video_option_editors.h"

#include "features/video/presentation/widgets/video_choice_chips.h"

#include "core/i18n/tr_literal.h"
#include "core/labels/format_utils.h"
#include "core/widgets/input/app_buttons.h"
#include "core/widgets/input/spoken_slider.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/layout/flow_layout.h"
#include "core/widgets/text/glyph_icon.h"
#include "core/widgets/text/spoken_row_label.h"
#include "core/widgets/text/themed_text.h"
#include "core/widgets/input/themed_text_field.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSlider>
#include <QVBoxLayout>

#include <cmath>

namespace tolvane {

namespace {

QLabel* title(const QString& text)
{
    return themedLabel(text, styleLook(&TextTheme::titleSmall, onSurface(), 1.0, 600));
}

// An editor's box: named for automation, its column, and the column's first heading.
QVBoxLayout* editorColumn(QWidget* box, const QString& objectName, const QString& heading)
{
    box->setObjectName(objectName);
    auto* layout = columnLayout(box, {0, 0, 0, 0}, 8);
    layout->addWidget(title(heading));
    return layout;
}

// A quick choice under an editor's fields: its label, its automation key and what a press does.
struct QuickChip {
    QString label;
    QString key;
    std::function<void()> press;
};

// The editor's row of quick choices, flowing onto more lines when narrow; a press acts while `box` lives.
void addQuickChips(QVBoxLayout* layout, QWidget* box, const QList<QuickChip>& chips)
{
    auto* row = new QWidget;
    auto* flow = new FlowLayout(8, 8, row);
    for (const QuickChip& chip : chips) {
        auto* button = appButton(ButtonVariant::outlined, chip.label, chip.key);
        // The presses hold bare pointers to controls inside `box`. With `box` as the connection's
        // context they are disconnected when it goes, so none can run on a deleted control.
        QObject::connect(button, &QPushButton::clicked, box, chip.press);
        flow->addWidget(button);
    }
    layout->addSpacing(4);
    layout->addWidget(row);
}

// A field with a floating label and a unit after it.
ThemedTextField* field(const QString& label, const QString& key, const QString& text)
{
    auto* input = new ThemedTextField(label, key);
    // Set before a caller connects to textChanged, so the starting text does not count as an edit.
    input->lineEdit()->setText(text);
    return input;
}

// The unit stands beside the field and not in its text, so the parsers see the number alone. The
// layout makes the returned box the parent of `input`.
QWidget* withSuffix(ThemedTextField* input, const QString& suffix)
{
    auto* box = new QWidget;
    auto* row = rowLayout(box, {0, 0, 0, 0}, 6);
    row->addWidget(input, 1);
    row->addWidget(themedLabel(suffix, styleLook(&TextTheme::bodyMedium, onSurfaceVariant())));
    return box;
}

// Hands every edit of `input` that `parse` accepts on to `onValue`; an edit it refuses is ignored.
template <class Value>
void reportParsedEdits(ThemedTextField* input, QWidget* context, std::optional<Value> (*parse)(const QString&),
                       std::function<void(Value)> onValue)
{
    // Clearing "5" and typing "7" reports 7 alone, as the empty text between them does not parse.
    // Until an accepted edit comes, the caller keeps the last good value, even though the field
    // shows something else.
    QObject::connect(input->lineEdit(), &QLineEdit::textChanged, context,
                     [parse, onValue = std::move(onValue)](const QString& text) {
                         if (const auto value = parse(text)) {
                             onValue(*value);
                         }
                     });
}

// Exactly one segment selected (or none until the user picks one).
QWidget* segments(const QList<std::pair<QString, QString>>& options, const QString& selected, const QString& keyPrefix,
                  std::function<void(QString)> onChoose)
{
    auto* box = new QWidget;
    auto* row = rowLayout(box, {0, 0, 0, 0}, 0);
    auto* group = new QButtonGroup(box);
    // The group unchecks the other segments on a press. A press on the segment already selected
    // still emits clicked, so `onChoose` can get the same value twice in a row.
    group->setExclusive(true);
    for (const auto& [value, label] : options) {
        // The comparison is exact, so a `selected` that matches no option, in letter case too,
        // leaves all segments unchecked.
        auto* button = videoChoiceChip(label, keyPrefix + value, value == selected);
        group->addButton(button);
        // The press needs its own copy: `value` refers into `options`, which may be gone once the
        // editor is built.
        const QString chosen = value;
        QObject::connect(button, &QPushButton::clicked, box, [onChoose, chosen] { onChoose(chosen); });
        row->addWidget(button);
    }
    row->addStretch(1);
    return box;
}

// Seconds as a field parses them: a real number, not negative, not NaN.
std::optional<double> parseSecondsText(const QString& text)
{
    bool ok = false;
    const double value = text.trimmed().toDouble(&ok);
    if (!ok || std::isnan(value) || value < 0) {
        return std::nullopt;
    }
    return value;
}

// A whole number above 0.
std::optional<int> parsePositiveInt(const QString& text)
{
    bool ok = false;
    // An empty text, "1.5" and a number too large for an int all fail in toInt() through `ok`; 0
    // and negative numbers are turned away by the second test.
    const int value = text.trimmed().toInt(&ok);
    if (!ok || value <= 0) {
        return std::nullopt;
    }
    return value;
}

}  // namespace

QWidget* volumeOptions(double initial, std::function<void(double)> onChanged)
{
    auto* box = new QWidget;
    const QString heading = t("video_tools.full.volume_multiplier", "音量倍率");
    auto* layout = editorColumn(box, QStringLiteral("video_volume_options"), heading);
    auto* row = new QHBoxLayout;
    row->addWidget(glyphLabel(QStringLiteral("volume_down"), 20, onSurfaceVariant()));
    auto* slider = new QSlider(Qt::Horizontal);
    slider->setObjectName(QStringLiteral("video_volume_slider"));
    // QSlider counts in whole numbers, so one step stands for 0.05: 60 steps reach from 0x to 3x,
    // and 1x is step 20.
    slider->setRange(0, 60);
    // Rounded, not cut: 0.15 / 0.05 comes out just under 3 in floating point, and a plain int()
    // would make it step 2. A value between steps moves only the thumb to the nearest one, as 0.52
    // to step 10.
    slider->setValue(int(std::lround(initial / 0.05)));
    row->addWidget(slider, 1);
    row->addWidget(glyphLabel(QStringLiteral("volume_up"), 20, onSurfaceVariant()));
    layout->addLayout(row);
    auto* pill = themedFramedLabel(QString(), styleLook(&TextTheme::titleSmall, [](const ThemeData& th) {
                                       return th.colorScheme.onPrimaryContainer;
                                   }, 1.0, 700),
                                   [](const ThemeData& th) {
                                       return QStringLiteral("background: %1; border-radius: 12px; padding: 4px 12px;")
                                           .arg(th.colorScheme.primaryContainer.name());
                                   },
                                   QStringLiteral("video_volume_value"));
    pill->setAlignment(Qt::AlignCenter);
    layout->addWidget(pill, 0, Qt::AlignHCenter);
    auto show = [pill](double value) {
        pill->setText(formatFixed(value, 1) + QStringLiteral("x (") + formatPercent(value) + QLatin1Char(')'));
    };
    // Fills the pill without calling onChanged, since nothing has been changed yet.
    show(initial);
    // Read by its heading, at the multiplier the pill shows rather than the thumb's step of 0.05.
    speakSlider(slider, heading, {.min = 0, .max = slider->maximum() * 0.05, .text = [shown = QPointer<QLabel>(pill)] {
                    return shown ? shown->text() : QString();
                }});
    auto report = [show, onChanged](double value) {
        show(value);
        onChanged(value);
    };
    // Turns steps back into a multiplier, so step 30 is reported as 1.5. This covers dragging and
    // the keyboard alike, as both end in valueChanged.
    QObject::connect(slider, &QSlider::valueChanged, box, [report](int steps) { report(steps * 0.05); });
    const struct {
        const char* key;
        const char* label;
        double value;
    } quick[] = {{"video_tools.full.volume_mute", "静音 0x", 0.0},
                 {"video_tools.full.volume_half", "50% 0.5x", 0.5},
                 {"video_tools.full.volume_150", "150% 1.5x", 1.5},
                 {"video_tools.full.volume_200", "200% 2.0x", 2.0}};
    QList<QuickChip> chips;
    for (const auto& item : quick) {
        const double value = item.value;
        // QString::number() drops trailing zeros, so the automation keys end in 0, 0.5, 1.5 and 2,
        // not in 2.0.
        chips.append({t(item.key, item.label), QStringLiteral("video_volume_") + QString::number(value), [slider, report, value] {
                          // Without the blocker, moving the thumb would report through
                          // valueChanged and the line below would report again. The direct report
                          // also answers a press when the thumb is already at that step, where
                          // valueChanged would stay silent.
                          const QSignalBlocker blocker(slider);
                          slider->setValue(int(std::lround(value / 0.05)));
                          report(value);
                      }});
    }
    addQuickChips(layout, box, chips);
    return box;
}

QWidget* timePointOptions(double initialSeconds, std::function<void(double)> onChanged)
{
    auto* box = new QWidget;
    auto* layout = editorColumn(box, QStringLiteral("video_time_point_options"),
                                t("video_tools.full.capture_time_seconds", "截取时间点（秒）"));
    auto* input = field(t("video_tools.full.time_seconds", "时间（秒）"), QStringLiteral("video_time_point_field"),
                        formatFixed(initialSeconds, 1));
    layout->addWidget(withSuffix(input, t("video_tools.full.seconds_unit", "秒")));
    // Typed times and the chips below share this one path to onChanged.
    reportParsedEdits(input, box, parseSecondsText, onChanged);
    QList<QuickChip> chips;
    for (int seconds : {1, 5, 10, 30, 60}) {
        // A chip only sets the text, and textChanged reports it. From a starting text of "5.0" the
        // 5s chip still reports, since "5" is a different text; a second press changes nothing and
        // reports nothing.
        chips.append({QString::number(seconds) + u's', QStringLiteral("video_time_point_") + QString::number(seconds),
                      [input, seconds] { input->lineEdit()->setText(QString::number(seconds)); }});
    }
    addQuickChips(layout, box, chips);
    return box;
}

QWidget* extractFramesOptions(int initialFps, const QString& initialFormat, std::function<void(int)> onFps,
                              std::function<void(QString)> onFormat)
{
    auto* box = new QWidget;
    const QString heading = t("video_tools.full.fps", "每秒帧数 (FPS)");
    auto* layout = editorColumn(box, QStringLiteral("video_extract_frames_options"), heading);
    auto* row = new QHBoxLayout;
    auto* slider = new QSlider(Qt::Horizontal);
    slider->setObjectName(QStringLiteral("video_extract_fps_slider"));
    // The slider holds its value within 1 to 30, while the number beside it is first written from
    // initialFps itself. The caller has to pass a value in that range for the two to agree.
    slider->setRange(1, 30);
    slider->setValue(initialFps);
    row->addWidget(slider, 1);
    auto* number = themedLabel(QString::number(initialFps), styleLook(&TextTheme::titleMedium, onSurface()));
    // The fixed width keeps the slider's length steady when the number goes from one digit to two.
    number->setFixedWidth(50);
    number->setAlignment(Qt::AlignCenter);
    row->addWidget(number);
    layout->addLayout(row);
    speakSlider(slider, heading, {.text = [shown = QPointer<QLabel>(number)] { return shown ? shown->text() : QString(); }});
    QObject::connect(slider, &QSlider::valueChanged, box, [number, onFps](int fps) {
        number->setText(QString::number(fps));
        onFps(fps);
    });
    layout->addSpacing(8);
    layout->addWidget(title(t("video_tools.merge.output_format_short", "输出格式")));
    // The first of each pair goes to onFormat and into the automation key, the second is what the
    // user reads. initialFormat has to be "png" or "jpg" in lower case to select a segment.
    layout->addWidget(segments({{QStringLiteral("png"), QStringLiteral("PNG")}, {QStringLiteral("jpg"), QStringLiteral("JPG")}},
                               initialFormat, QStringLiteral("video_extract_format_"), std::move(onFormat)));
    return box;
}

QWidget* thumbnailOptions(double initialSeconds, int initialWidth, int initialHeight, std::function<void(double)> onSeconds,
                          std::function<void(int)> onWidth, std::function<void(int)> onHeight)
{
    auto* box = new QWidget;
    const QString heading = t("video_tools.full.time_point_seconds", "时间点（秒）");
    auto* layout = editorColumn(box, QStringLiteral("video_thumbnail_options"), heading);
    auto* time = field(QString(), QStringLiteral("video_thumbnail_time_field"), formatFixed(initialSeconds, 1));
    // The field shows no label of its own: the heading above it names it.
    nameControlByLabel(time, heading);
    layout->addWidget(withSuffix(time, t("video_tools.full.seconds_unit", "秒")));
    reportParsedEdits(time, box, parseSecondsText, onSeconds);
    layout->addSpacing(8);
    layout->addWidget(title(t("video_tools.full.thumbnail_size", "缩略图尺寸")));
    auto* row = new QHBoxLayout;
    auto* width = field(t("video_tools.crop.width", "宽度"), QStringLiteral("video_thumbnail_width_field"),
                        QString::number(initialWidth));
    auto* height = field(t("video_tools.crop.height", "高度"), QStringLiteral("video_thumbnail_height_field"),
                         QString::number(initialHeight));
    row->addWidget(width, 1);
    row->addWidget(themedLabel(QStringLiteral("x"), sizeLook(20, 400, onSurfaceVariant())));
    row->addWidget(height, 1);
    layout->addLayout(row);
    // Width and height are reported apart, each when its own field changes, so the caller must
    // keep the other one itself.
    reportParsedEdits(width, box, parsePositiveInt, onWidth);
    reportParsedEdits(height, box, parsePositiveInt, onHeight);
    QList<QuickChip> chips;
    for (const auto& [w, h] : {std::pair{320, 240}, std::pair{640, 480}, std::pair{854, 480}, std::pair{1280, 720}}) {
        const QString label = QStringLiteral("%1x%2").arg(w).arg(h);
        // Each setText() reports by itself, width first, so for a moment the caller holds the new
        // width with the old height. A side that stays the same is not reported: going from
        // 640x480 to 854x480 calls onWidth alone.
        chips.append({label, QStringLiteral("video_thumbnail_preset_") + label, [width, height, pw = w, ph = h] {
                          width->lineEdit()->setText(QString::number(pw));
                          height->lineEdit()->setText(QString::number(ph));
                      }});
    }
    addQuickChips(layout, box, chips);
    return box;
}

QWidget* bitrateOptions(std::function<void(int)> onVideo, std::function<void(int)> onAudio)
{
    auto* box = new QWidget;
    auto* layout = editorColumn(box, QStringLiteral("video_bitrate_options"),
                                t("video_tools.full.video_bitrate", "Video bitrate (kbps)"));
    layout->addWidget(themedLabel(t("video_tools.full.video_bitrate_hint", "Higher = better quality, larger file"),
                                  styleLook(&TextTheme::bodySmall, [](const ThemeData& th) { return statusVisualOf(th).neutral; })));
    // This 2000 and the 128 below are fixed here and never reported on their own. A caller that
    // sends bitrates without an edit needs the same defaults.
    auto* video = field(t("video_tools.full.video_bitrate_label", "Video bitrate"), QStringLiteral("video_bitrate_video_field"),
                        QStringLiteral("2000"));
    layout->addWidget(withSuffix(video, QStringLiteral("kbps")));
    layout->addSpacing(8);
    layout->addWidget(title(t("video_tools.full.audio_bitrate", "Audio bitrate (kbps)")));
    auto* audio = field(t("video_tools.full.audio_bitrate_label", "Audio bitrate"), QStringLiteral("video_bitrate_audio_field"),
                        QStringLiteral("128"));
    layout->addWidget(withSuffix(audio, QStringLiteral("kbps")));
    reportParsedEdits(video, box, parsePositiveInt, onVideo);
    reportParsedEdits(audio, box, parsePositiveInt, onAudio);
    // The presets set the video bitrate only and leave the audio field as it is.
    const struct {
        const char* key;
        const char* label;
        int value;
    } presets[] = {{"video_tools.full.bitrate_low", "Low 500k", 500},
                   {"video_tools.full.bitrate_standard", "Standard 2000k", 2000},
                   {"video_tools.full.bitrate_high", "High 5000k", 5000},
                   {"video_tools.full.bitrate_lossless", "Lossless 25000k", 25000}};
    QList<QuickChip> chips;
    for (const auto& preset : presets) {
        const int value = preset.value;
        // Goes through the field's textChanged, so pressing the standard preset while the field
        // still shows "2000" reports nothing.
        chips.append({t(preset.key, preset.label), QStringLiteral("video_bitrate_preset_") + QString::number(value),
                      [video, value] { video->lineEdit()->setText(QString::number(value)); }});
    }
    addQuickChips(layout, box, chips);
    return box;
}

QWidget* resolutionOptions(std::optional<int> width, std::optional<int> height,
                           std::function<void(std::optional<int>, std::optional<int>)> onChanged)
{
    auto* box = new QWidget;
    auto* layout = editorColumn(box, QStringLiteral("video_resolution_options"),
                                t("video_tools.full.target_resolution", "Target resolution"));
    auto* row = rowLayout(12);
    // A side without a value is shown as an empty field, which the parser below turns back into
    // nullopt.
    auto* w = field(t("video_tools.crop.width", "Width"), QStringLiteral("video_resolution_width_field"),
                    width ? QString::number(*width) : QString());
    auto* h = field(t("video_tools.crop.height", "Height"), QStringLiteral("video_resolution_height_field"),
                    height ? QString::number(*height) : QString());
    row->addWidget(withSuffix(w, QStringLiteral("px")), 1);
    row->addWidget(withSuffix(h, QStringLiteral("px")), 1);
    layout->addLayout(row);
    // Unlike the parsers above, this one does not make an edit be ignored: text it cannot read
    // becomes nullopt and is still reported. Clearing a field thus tells the caller that the side
    // is no longer set.
    auto parse = [](const QString& text) -> std::optional<int> {
        bool ok = false;
        const int value = text.trimmed().toInt(&ok);
        return ok ? std::optional<int>(value) : std::nullopt;
    };
    // Reads both fields on an edit of either, so the caller gets the pair as it stands: 1280 with
    // an emptied height arrives as 1280 and nullopt. Half-typed numbers are passed on too, so
    // typing 720 reports 7, 72 and 720.
    auto changed = [w, h, parse, onChanged] { onChanged(parse(w->lineEdit()->text()), parse(h->lineEdit()->text())); };
    QObject::connect(w->lineEdit(), &QLineEdit::textChanged, box, changed);
    QObject::connect(h->lineEdit(), &QLineEdit::textChanged, box, changed);
    QList<QuickChip> chips;
    for (const auto& [label, pw, ph] : {std::tuple{"1080p", 1920, 1080}, std::tuple{"720p", 1280, 720},
                                        std::tuple{"480p", 854, 480}, std::tuple{"360p", 640, 360}}) {
        chips.append({QString::fromLatin1(label), QStringLiteral("video_resolution_") + QString::fromLatin1(label),
                      [w, h, cw = pw, ch = ph, onChanged] {
                          {
                              // Without the blockers, going from 1920x1080 to 720p would first
                              // report 1280x1080, a size nobody chose. The inner braces end the
                              // blocking before the report.
                              const QSignalBlocker bw(w->lineEdit());
                              const QSignalBlocker bh(h->lineEdit());
                              w->lineEdit()->setText(QString::number(cw));
                              h->lineEdit()->setText(QString::number(ch));
                          }
                          // One call carries both sides, and it comes even when the fields already
                          // showed this preset.
                          onChanged(cw, ch);
                      }});
    }
    addQuickChips(layout, box, chips);
    return box;
}

QWidget* frameRateOptions(int initialFps, std::function<void(int)> onChanged)
{
    auto* box = new QWidget;
    auto* layout = editorColumn(box, QStringLiteral("video_frame_rate_options"),
                                t("video_tools.full.target_frame_rate", "Target frame rate"));
    // An initialFps other than 24, 30 or 60, such as 25, selects no segment, and nothing is
    // reported until the user picks one. toInt() cannot fail here, as it only gets the three
    // values listed.
    layout->addWidget(segments({{QStringLiteral("24"), QStringLiteral("24")},
                                {QStringLiteral("30"), QStringLiteral("30")},
                                {QStringLiteral("60"), QStringLiteral("60")}},
                               QString::number(initialFps), QStringLiteral("video_frame_rate_"),
                               [onChanged](const QString& value) { onChanged(value.toInt()); }));
    return box;
}

}  // namespace tolvane
