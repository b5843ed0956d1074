// The tinted looks of the tool file input: the card, empty or holding the page's view of the chosen
// file, and the row.

#include "core/widgets/tool_page/tool_file_input.h"

#include "core/theme/color_lerp.h"
#include "core/widgets/input/app_buttons.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/text/glyph_icon.h"
#include "core/widgets/theme/scheme_color_of.h"
#include "core/widgets/text/themed_text.h"
#include "core/widgets/cards/tinted_box.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace tolvane {

namespace {

// The frame both tinted looks share: a faint tint of the primary colour inside its outline.
TintedBox* tintedFrame()
{
    // The look is a function of the theme, not fixed colours, so the primary comes from the theme
    // it is handed.
    return new TintedBox([](const ThemeData& t) {
        return TintedBox::Look{scaledAlpha(t.colorScheme.primary, 0.04), {scaledAlpha(t.colorScheme.primary, 0.3), 1.5}, 16};
    });
}

}  // namespace

// A page's own view in options_.content takes the whole input: the early return then builds no
// frame and sets neither the cursor nor pickFiles_ here. Otherwise circle, title, hint and button
// stand in one centred column.
void ToolFileInput::buildTintedCard()
{
    auto* outer = columnLayout(this, {0, 0, 0, 0});
    if (options_.content) {
        outer->addWidget(options_.content);
        return;
    }
    const QString key = partsKey();
    // Set on the input itself, the cursor also shows over the children that set none of their own.
    setCursor(Qt::PointingHandCursor);
    auto* card = tintedFrame();
    outer->addWidget(card);
    auto* column = columnLayout(card, {24, 32, 24, 32}, 12);
    auto* circle = new TintedBox([](const ThemeData& t) { return scaledAlpha(t.colorScheme.primary, 0.1); }, 36);
    // Half of 72 is the corner radius of 36 given above, which makes the square a circle; change
    // both together.
    circle->setFixedSize(72, 72);
    auto* circleBox = new QVBoxLayout(circle);
    circleBox->addWidget(glyphLabel(options_.glyph, 36, schemeColorOf(&ColorScheme::primary)), 0, Qt::AlignCenter);
    column->addWidget(circle, 0, Qt::AlignHCenter);
    auto* title = themedElidedLabel(options_.title, 2, styleLook(&TextTheme::titleMedium, onSurface(), 1.0, 600));
    title->setAlignment(Qt::AlignHCenter);
    column->addWidget(title);
    auto* hint = themedElidedLabel(options_.subtitle, 2, styleLook(&TextTheme::bodySmall, onSurfaceVariant()));
    hint->setAlignment(Qt::AlignHCenter);
    column->addWidget(hint);
    pickFiles_ = appButton(ButtonVariant::tonal, options_.pickFilesLabel, key + QStringLiteral("_browse"));
    setButtonGlyph(pickFiles_, QStringLiteral("folder_open"));
    // With this as the receiver, Qt drops the connection when either the button or the input is
    // destroyed.
    connect(pickFiles_, &QPushButton::clicked, this, &ToolFileInput::pick);
    column->addWidget(pickFiles_, 0, Qt::AlignHCenter);
}

// The whole row picks, as its button does.
void ToolFileInput::buildTintedRow()
{
    setCursor(Qt::PointingHandCursor);
    auto* outer = columnLayout(this, {0, 0, 0, 0});
    auto* card = tintedFrame();
    outer->addWidget(card);
    auto* box = boxLayout(QBoxLayout::LeftToRight, card, {20, 16, 20, 16});
    auto* badge = new TintedBox([](const ThemeData& t) { return scaledAlpha(t.colorScheme.primary, 0.12); }, 24);
    // A circle again: side 48, radius 24.
    badge->setFixedSize(48, 48);
    columnLayout(badge, {0, 0, 0, 0})->addWidget(glyphLabel(options_.glyph, 26, schemeColorOf(&ColorScheme::primary)), 0,
                                                  Qt::AlignCenter);
    box->addWidget(badge);
    auto* texts = new QVBoxLayout;
    QLabel* title = themedLabel(options_.title, styleLook(&TextTheme::titleSmall, onSurface(), 1.0, 600));
    QLabel* hint = themedLabel(options_.subtitle, styleLook(&TextTheme::bodySmall, onSurfaceVariant()));
    texts->addWidget(title);
    texts->addWidget(hint);
    box->addLayout(texts);
    pickFiles_ = appButton(ButtonVariant::filled, options_.pickFilesLabel, partsKey() + QStringLiteral("_select_files"));
    setButtonGlyph(pickFiles_, QStringLiteral("add"));
    connect(pickFiles_, &QPushButton::clicked, this, &ToolFileInput::pick);
    box->addWidget(pickFiles_);
    // Holds everything that differs between the two arrangements, so that the row is rearranged in
    // place and no widget is rebuilt. The captures are plain pointers to parts of this card: the
    // function may run only while they stand.
    stackRow_ = [box, texts, badge, title, hint, button = pickFiles_](bool stacked) {
        box->setDirection(stacked ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight);
        box->setSpacing(stacked ? 10 : 16);
        // An empty alignment clears the centring of an earlier stacked call, so each item fills
        // its cell again.
        const Qt::Alignment align = stacked ? Qt::AlignHCenter : Qt::Alignment();
        box->setAlignment(badge, align);
        box->setAlignment(button, align);
        texts->setAlignment(title, align);
        texts->setAlignment(hint, align);
        // Side by side, the texts take the spare width and push the button to the right end.
        // Stacked, the same stretch would act on the height, so it goes back to 0.
        box->setStretchFactor(texts, stacked ? 0 : 1);
    };
    // The spacing and stretch are set nowhere else here, so the first call must come once all the
    // parts are in the box.
    stackRow_(false);
}

// Calling an empty std::function throws, so a look that has set no stackRow_ ignores the request.
void ToolFileInput::setStacked(bool stacked)
{
    if (stackRow_) {
        stackRow_(stacked);
    }
}

}  // namespace tolvane
