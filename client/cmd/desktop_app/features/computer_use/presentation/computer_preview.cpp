/*
 * Builds the manual controls of a session and turns each click or press into a bare action. An
 * action carries only its kind and its payload; send() hands it to the callback, and the task that
 * comes back runs detached. Results return by the other path: setState() takes the controller's
 * state, enables the controls it permits and passes the picture on to the screenshot widget. The
 * enabling follows the same canNavigate() and canType() that the controller checks again in
 * perform().
 */
#include "features/computer_use/presentation/computer_preview.h"

#include "features/computer_use/presentation/computer_screenshot.h"
#include "features/computer_use/presentation/computer_texts.h"

#include "core/async/guarded_launch.h"
#include "core/debug/mcp_debug_keys.h"
#include "core/widgets/input/app_buttons.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/input/themed_text_field.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace tolvane {

namespace {

constexpr int kPreviewSpacing = 8;

QString previewKey(const char* name)
{
    return MCPDebugKeys::computer(QString::fromLatin1(name));
}

// `name` serves twice, as the suffix of the button's text and as its debug key.
QPushButton* actionButton(const char* name)
{
    auto* button = appButton(ButtonVariant::tonal, computerText(QString::fromLatin1(name)), previewKey(name));
    // In a QDialog an auto-default button is pressed by Enter from a text field, which would send
    // an action while the user is still typing.
    button->setAutoDefault(false);
    return button;
}

} // namespace

ComputerPreview::ComputerPreview(OnAction onAction, QWidget* parent)
    : QWidget(parent)
    , onAction_(std::move(onAction))
    , url_(new ThemedTextField(computerText(QStringLiteral("url")), previewKey("url")))
    , navigate_(actionButton("navigate"))
    , screenshot_(new ComputerScreenshot)
    , text_(new ThemedTextField(computerText(QStringLiteral("text")), previewKey("text")))
    , type_(actionButton("type"))
    , enter_(actionButton("enter"))
{
    screenshot_->setObjectName(previewKey("preview"));
    // Hidden until setState() finds an image that can be drawn.
    screenshot_->hide();
    auto* column = columnLayout(this, {0, 0, 0, 0}, kPreviewSpacing);
    auto* urlRow = new QHBoxLayout;
    urlRow->addWidget(url_, 1);
    urlRow->addWidget(navigate_);
    column->addLayout(urlRow);
    column->addWidget(screenshot_);
    column->addWidget(text_);
    auto* keys = new QHBoxLayout;
    keys->addWidget(type_);
    keys->addWidget(enter_);
    keys->addStretch(1);
    column->addLayout(keys);

    connect(navigate_, &QPushButton::clicked, this, [this] {
        cu::Action action;
        action.set_kind(cu::ACTION_KIND_NAVIGATE);
        // The URL is trimmed, while the text to type below goes out exactly as entered, because
        // spaces may be part of it.
        action.mutable_location()->set_url(url_->lineEdit()->text().trimmed().toStdString());
        send(std::move(action));
    });
    connect(type_, &QPushButton::clicked, this, [this] {
        cu::Action action;
        action.set_kind(cu::ACTION_KIND_TYPE_TEXT);
        action.mutable_keyboard()->set_text(text_->lineEdit()->text().toStdString());
        send(std::move(action));
    });
    connect(enter_, &QPushButton::clicked, this, [this] {
        cu::Action action;
        action.set_kind(cu::ACTION_KIND_KEY_CHORD);
        action.mutable_keyboard()->add_keys("ENTER");
        send(std::move(action));
    });
    screenshot_->setOnPress([this](double x, double y) {
        cu::Action action;
        action.set_kind(cu::ACTION_KIND_CLICK);
        // x and y are fractions of the picture, not pixels: a press in the centre sends 0.5 and
        // 0.5.
        action.mutable_pointer()->mutable_at()->set_x(x);
        action.mutable_pointer()->mutable_at()->set_y(y);
        action.mutable_pointer()->set_button(cu::BUTTON_LEFT);
        send(std::move(action));
    });
}

void ComputerPreview::setState(const ComputerState& state)
{
    const bool navigable = state.canNavigate();
    const bool typable = state.canType();
    url_->setEnabled(navigable);
    navigate_->setEnabled(navigable);
    text_->setEnabled(typable);
    type_->setEnabled(typable);
    enter_->setEnabled(typable);

    const cu::Observation* observation = state.observation.get();
    // Both dimensions must be above zero, because the screenshot widget divides by the width to
    // get its height.
    const bool shown = observation && observation->has_image() && observation->image().width() > 0
        && observation->image().height() > 0 && !observation->image().data().empty();
    if (shown) {
        const cu::Image& image = observation->image();
        screenshot_->setImage(QByteArray::fromStdString(image.data()), int(image.width()), int(image.height()));
    }
    // A state without an observation, such as `working`, hides the screenshot; the widget keeps
    // its last picture for when it is shown again.
    screenshot_->setVisible(shown);
    // The same phase and observation that perform() asks for, so a press it would drop is not sent
    // at all.
    screenshot_->setAccepting(state.phase == ComputerPhase::user && observation);
}

void ComputerPreview::send(cu::Action action)
{
    if (onAction_)
        launchGuarded(onAction_(std::move(action)));
}

} // namespace tolvane
