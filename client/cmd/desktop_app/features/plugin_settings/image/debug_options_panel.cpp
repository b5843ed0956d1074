/*
 * Builds a card of input widgets around one options record and reports each user edit as a
 * complete new record. The constructor lays out the engine selector, the switches and the limits
 * row, and sets their starting values before connecting their signals. Each handler copies the
 * current record, alters one field and passes the copy to change(), which stores it and then calls
 * the owner's callback. Data runs one way after construction: nothing here pushes a record back
 * into the widgets. Two width watchers turn the engine row and the limits row from side by side to
 * stacked.
 */
#include "features/plugin_settings/image/debug_options_panel.h"

#include "features/plugin_settings/frame/settings_card.h"
#include "features/plugin_settings/image/image_plugin_text.h"

#include "core/i18n/tr.h"
#include "core/layout/app_layout_constraints.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/layout/flow_layout.h"
#include "core/widgets/layout/width_form.h"
#include "core/widgets/input/input_look.h"
#include "core/widgets/text/themed_text.h"
#include "core/labels/format_utils.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSlider>
#include <QVBoxLayout>

#include <cmath>

namespace tolvane {

namespace {

// Below this width the engine's label stands above its drop-down.
constexpr int kEngineSideBySideFrom = 360;
// Caps the label, field and unit together, so that spare width in the side-by-side form goes to
// the threshold slider.
constexpr int kTimeLimitMaxWidth = 180;

} // namespace

// Blanks around the number are ignored, so " 45 " gives 45. Text too large for an int fails the
// conversion like letters do and also gives 30.
int timeoutSecondsFromText(const QString& text)
{
    bool ok = false;
    const int value = text.trimmed().toInt(&ok);
    return ok ? value : 30;
}

QString thresholdText(double threshold)
{
    return formatPercent(threshold);
}

DebugOptionsPanel::DebugOptionsPanel(OcrRecognitionOptions options,
    std::function<void(const OcrRecognitionOptions&)> onChanged, QWidget* parent)
    : QWidget(parent), options_(std::move(options)), onChanged_(std::move(onChanged))
{
    setObjectName(QStringLiteral("ocr_debug_options"));
    auto* outer = columnLayout(this, {0, 0, 0, 0});
    auto* card = new SettingsCard(QStringLiteral("ocr_debug_options_card"));
    card->addHeader(QStringLiteral("tune"), tolvane::tr(QStringLiteral("plugin_manager.image.recognition_options")));
    QVBoxLayout* column = card->column();

    // The engine's label beside its drop-down, or above it where the selector is narrow.
    auto* engineBox = new QWidget;
    engineBox->setObjectName(QStringLiteral("ocr_debug_engine_selector"));
    auto* engineRow = new QBoxLayout(QBoxLayout::LeftToRight, engineBox);
    engineRow->setContentsMargins(0, 0, 0, 0);
    QLabel* engineLabel = themedLabel(tolvane::tr(QStringLiteral("plugin_manager.image.ocr_engine")), sizeLook(13, 400, onSurface()),
        QStringLiteral("ocr_debug_engine_label"));
    engineRow->addWidget(engineLabel);
    auto* engine = new QComboBox;
    engine->setObjectName(QStringLiteral("ocr_debug_engine"));
    engine->addItem(tolvane::tr(QStringLiteral("plugin_manager.image.strategy_auto")), int(OcrEngineChoice::automatic));
    engine->addItem(tolvane::tr(QStringLiteral("plugin_manager.image.engine_paddle_server")), int(OcrEngineChoice::paddleServer));
    engine->addItem(tolvane::tr(QStringLiteral("plugin_manager.image.engine_paddle_mobile")), int(OcrEngineChoice::paddleMobile));
    // The enum value is used as a row position here, so the items above must stay in the order of
    // the enum's values. The handler below reads the item's data instead and doesn't depend on the
    // order.
    engine->setCurrentIndex(int(options_.engineType));
    applyInputLook(engine);
    // activated fires for a choice made by the user and not for setCurrentIndex, so filling the
    // box reports nothing.
    connect(engine, &QComboBox::activated, this, [this, engine](int index) {
        if (index >= 0) {
            OcrRecognitionOptions next = options_;
            next.engineType = OcrEngineChoice(engine->itemData(index).toInt());
            change(next);
        }
    });
    engineRow->addWidget(engine, 1);
    engine->setAccessibleName(engineLabel->text());
    engineLabel->setBuddy(engine);
    auto* engineForm = new WidthForm(engineBox, {kEngineSideBySideFrom});
    engineForm->follow(engineBox, [engineRow, engineLabel](int form) {
        const bool beside = form == 1;
        engineRow->setDirection(beside ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom);
        engineRow->setSpacing(beside ? 12 : 4);
        // Stacked, the label is held to the left at its own width; beside the drop-down the empty
        // alignment lets it fill its cell.
        engineRow->setAlignment(engineLabel, beside ? Qt::Alignment() : Qt::AlignLeft);
    });
    column->addWidget(engineBox);

    auto* switches = new QWidget;
    auto* flow = new FlowLayout(12, 4, switches);
    // Ties a text key to the record's field by a member pointer, so that one loop can build and
    // connect all the switches. The key also ends the check box's object name, so renaming it
    // changes both the text looked up and the name.
    struct Switch {
        const char* key;
        bool OcrRecognitionOptions::*field;
    };
    for (const Switch& s : {Switch{"detect_orientation", &OcrRecognitionOptions::detectOrientation},
             Switch{"layout_analysis", &OcrRecognitionOptions::enableLayoutAnalysis},
             Switch{"table_recognition", &OcrRecognitionOptions::enableTableRecognition},
             Switch{"formula_recognition", &OcrRecognitionOptions::enableFormulaRecognition},
             Switch{"handwriting_recognition", &OcrRecognitionOptions::enableHandwritingRecognition},
             Switch{"return_bounding_boxes", &OcrRecognitionOptions::returnBoundingBoxes},
             Switch{"return_char_level", &OcrRecognitionOptions::returnCharLevel}}) {
        auto* box = new QCheckBox(imagePluginText(s.key));
        box->setObjectName(QStringLiteral("ocr_debug_") + QLatin1String(s.key));
        box->setChecked(options_.*s.field);
        // The member pointer is captured by value because `s` refers to an entry of a temporary
        // list that is gone once the loop ends. The box was checked before this connection, so its
        // starting state isn't reported as an edit.
        connect(box, &QCheckBox::toggled, this, [this, field = s.field](bool on) {
            OcrRecognitionOptions next = options_;
            next.*field = on;
            change(next);
        });
        flow->addWidget(box);
    }
    column->addWidget(switches);

    // The threshold row filling the width with the time-limit box at its right, or, where this
    // part is compact, the box under the row.
    auto* limits = new QWidget;
    limits->setObjectName(QStringLiteral("ocr_debug_limits"));
    auto* limitsLayout = new QBoxLayout(QBoxLayout::LeftToRight, limits);
    limitsLayout->setContentsMargins(0, 0, 0, 0);
    auto* thresholdRow = new QHBoxLayout;
    QLabel* thresholdLabel = themedLabel(tolvane::tr(QStringLiteral("plugin_manager.image.confidence_threshold")),
        sizeLook(13, 400, onSurface()));
    thresholdRow->addWidget(thresholdLabel);
    auto* slider = new QSlider(Qt::Horizontal);
    slider->setObjectName(QStringLiteral("ocr_debug_threshold"));
    // Twenty steps of 5% each: step 10 stands for 0.5 and step 20 for 1.0. The factor 20 here, in
    // setValue and in the handler's division must change together.
    slider->setRange(0, 20);
    // Rounds to the nearest step, where a bare cast would cut down: 0.29 gives 5.8 and so step 6,
    // not 5. The record keeps 0.29, and the label shows it, until the slider is moved; from then
    // on the value is a multiple of 0.05.
    slider->setValue(int(std::lround(options_.confidenceThreshold * 20)));
    slider->setAccessibleName(thresholdLabel->text());
    // The slider's own value label: the percentage it stands at, shown as it is pointed at or moved.
    slider->setToolTip(thresholdText(options_.confidenceThreshold));
    thresholdRow->addWidget(slider, 1);
    threshold_ = themedLabel(thresholdText(options_.confidenceThreshold), sizeLook(13, 700, onSurface()),
        QStringLiteral("ocr_debug_threshold_value"));
    thresholdRow->addWidget(threshold_);
    // The label is set first and the tool tip copies its text, so the two show the same percentage
    // before the callback runs.
    connect(slider, &QSlider::valueChanged, this, [this, slider](int step) {
        OcrRecognitionOptions next = options_;
        next.confidenceThreshold = step / 20.0;
        threshold_->setText(thresholdText(next.confidenceThreshold));
        slider->setToolTip(threshold_->text());
        change(next);
    });
    limitsLayout->addLayout(thresholdRow, 1);
    auto* timeBox = new QWidget;
    timeBox->setObjectName(QStringLiteral("ocr_debug_time_limit"));
    timeBox->setMaximumWidth(kTimeLimitMaxWidth);
    auto* timeRow = rowLayout(timeBox, {0, 0, 0, 0}, 8);
    QLabel* timeLabel = themedLabel(tolvane::tr(QStringLiteral("plugin_manager.image.timeout_label")), sizeLook(13, 400, onSurface()));
    timeRow->addWidget(timeLabel);
    timeout_ = new QLineEdit(QString::number(options_.timeoutSeconds));
    timeout_->setObjectName(QStringLiteral("ocr_debug_timeout"));
    timeout_->setMaximumWidth(120);
    timeout_->setInputMethodHints(Qt::ImhDigitsOnly);
    applyInputLook(timeout_);
    // textEdited covers typing only, and the field is not rewritten with the parsed value.
    // Clearing it therefore reports 30 seconds while the field stays empty, and typing "45"
    // reports 4 and then 45.
    connect(timeout_, &QLineEdit::textEdited, this, [this](const QString& text) {
        OcrRecognitionOptions next = options_;
        next.timeoutSeconds = timeoutSecondsFromText(text);
        change(next);
    });
    timeout_->setAccessibleName(timeLabel->text());
    timeLabel->setBuddy(timeout_);
    timeRow->addWidget(timeout_, 1);
    timeRow->addWidget(themedLabel(tolvane::tr(QStringLiteral("plugin_manager.image.seconds_unit")), sizeLook(12, 400, hintColor())));
    limitsLayout->addWidget(timeBox);
    // The width of this row decides its form, not that of the window, so a narrow panel in a wide
    // window still stacks the two parts.
    auto* limitsForm = new WidthForm(limits, {int(Breakpoints::compactBelow)});
    limitsForm->follow(limits, [limitsLayout, timeBox](int form) {
        const bool beside = form == 1;
        limitsLayout->setDirection(beside ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom);
        limitsLayout->setSpacing(beside ? 16 : 8);
        limitsLayout->setAlignment(timeBox, beside ? Qt::Alignment() : Qt::AlignLeft);
    });
    column->addWidget(limits);
    outer->addWidget(card);
}

// The record is stored before the callback runs, so a callback that reads options() sees the new
// values. An empty callback is allowed; the edit is then just kept here.
void DebugOptionsPanel::change(OcrRecognitionOptions next)
{
    options_ = std::move(next);
    if (onChanged_) {
        onChanged_(options_);
    }
}

} // namespace tolvane
