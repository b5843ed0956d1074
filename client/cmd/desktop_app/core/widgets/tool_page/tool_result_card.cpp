/*
 * Turns a ToolResultContent into labels, figures and buttons. Contents arrive through the
 * constructor, setContent() or followRun(), and all pass through present(), which stores the
 * content, builds the layout's parts once and then fills them with showStatus() or showSummary().
 * content_ is the shared state that the colours, the click handlers and the painting read back
 * later, so a click acts on the content shown at that moment. Parts are hidden rather than
 * deleted, which keeps their pointers and connections usable for the next content.
 */
#include "core/widgets/tool_page/tool_result_card.h"

#include "core/i18n/tr.h"
#include "core/theme/color_lerp.h"
#include "core/theme/status_visual_theme.h"
#include "core/theme/theme_data.h"
#include "core/tool_run/tool_run.h"
#include "core/widgets/input/app_buttons.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/layout/flow_layout.h"
#include "core/widgets/feedback/snack_bar_clearance.h"
#include "core/widgets/text/glyph_icon.h"
#include "core/widgets/cards/rounded_box.h"
#include "core/widgets/theme/theme_context.h"
#include "core/widgets/cards/tinted_box.h"
#include "core/widgets/tool_page/run_focus_keeper.h"

#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPushButton>
#include <QToolButton>

namespace tolvane {

namespace {

// The summary's own measures: a badge, and the gaps of its centred column.
constexpr int kBadgeSide = 80;
constexpr int kBadgeGlyph = 48;
constexpr int kBadgeGap = 20;
constexpr int kHeadlineGap = 8;
constexpr int kSectionGap = 24;

// Captures only the flag and looks the colour up at each call, so a label holding the function
// gets the colour of whichever theme it is called with.
ColorFn statusColor(bool success)
{
    return [success](const ThemeData& theme) {
        const auto& status = statusVisualOf(theme);
        return success ? status.success : status.error;
    };
}

QString statusGlyph(bool success)
{
    return success ? QStringLiteral("check_circle") : QStringLiteral("error");
}

// The check mark on a left-to-right gradient from the success tint to half of it.
class SuccessBadge : public QWidget {
public:
    SuccessBadge()
    {
        setFixedSize(kBadgeSide, kBadgeSide);
        // Centres the glyph in the fixed square: (80 - 48) / 2 leaves 16 pixels on each side.
        const int inset = (kBadgeSide - kBadgeGlyph) / 2;
        auto* box = rowLayout(this, {inset, inset, inset, inset});
        box->addWidget(glyphLabel(QStringLiteral("check_circle_outline"), kBadgeGlyph, statusColor(true)));
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        const QColor tint = statusVisualOf(themeOf(this)).successSurface;
        QLinearGradient fill(0, 0, width(), 0);
        fill.setColorAt(0, tint);
        // Scales the tint's own alpha instead of setting a fixed one: a tint at 0.2 fades to 0.1,
        // an opaque one to 0.5.
        fill.setColorAt(1, withAlpha(tint, tint.alphaF() * 0.5));
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(fill);
        painter.drawEllipse(rect());
    }
};

// With QLabel's default format, a text that looks like HTML would be rendered as markup; plain
// text shows its characters as they are.
QLabel* plainWrapped(QLabel* label)
{
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    return label;
}

}  // namespace

// Not explicit, so a QString such as the one from toolPageKeys() serves directly as the Keys
// argument. The prefix "crop" gives crop_result, crop_result_message and so on.
ToolResultCard::Keys::Keys(const QString& prefix)
    : card(toolPartKey(prefix, u"result")),
      message(toolPartKey(prefix, u"result_message")),
      detail(toolPartKey(prefix, u"result_detail")),
      close(toolPartKey(prefix, u"result_close")),
      original(toolPartKey(prefix, u"result_original")),
      processed(toolPartKey(prefix, u"result_processed"))
{
}

ToolResultCard::ToolResultCard(Style style, ToolResultContent content, Keys keys, QWidget* parent)
    : QWidget(parent), style_(std::move(style)), keys_(std::move(keys))
{
    // The run's outcome, with its actions (the folder, the file), stays in sight of the snack bar
    // that tells it too.
    keepSnackBarsAbove(this);
    setObjectName(keys_.card);
    present(std::move(content));
}

// The delegated constructor presents an empty content first, so the layout's parts exist before
// the run is read; followRun() at the end then fills the card or hides it.
ToolResultCard::ToolResultCard(Style style, ToolRunBase& run, Keys keys, QWidget* parent)
    : ToolResultCard(std::move(style), ToolResultContent{}, std::move(keys), parent)
{
    run_ = &run;
    RunFocusKeeper::follow(run);
    // With `this` as the context, Qt drops the connection when the card is destroyed, so a run
    // that outlives the card doesn't call into it.
    connect(&run, &NotifierBase::changed, this, [this] { followRun(); });
    followRun();
}

ToolResultCard::~ToolResultCard() = default;

void ToolResultCard::followRun()
{
    // run_ is a QPointer and becomes null when the run is destroyed, and it is also null for a
    // card built from a fixed content.
    if (!run_) {
        return;
    }
    const ToolRunStatus& status = run_->status();
    std::optional<ToolResultContent> shown = run_->shownEnd();
    setVisible(shown.has_value());
    if (!shown) {
        // Forgetting the end makes the next one count as new, even if its run and phase equal
        // those shown before.
        shownEnd_.reset();
        return;
    }
    // The run can signal a change many times while the same end stands. A second signal for run 3
    // in the same phase stops here and leaves the parts alone, while run 4 ending in that phase
    // differs in the first number and is presented. A content that changes within one run and
    // phase is therefore not taken over.
    const std::pair<int, int> end{status.run, int(status.phase)};
    if (shownEnd_ == end) {
        return;
    }
    shownEnd_ = end;
    present(std::move(*shown));
}

void ToolResultCard::setContent(ToolResultContent content)
{
    present(std::move(content));
}

void ToolResultCard::present(ToolResultContent content)
{
    // Must be stored before anything is built or filled, because the builders, contentTone() and
    // the click handlers all read content_.
    content_ = std::move(content);
    // The parts are made once, for the first content, and set in place for each one after it; a
    // part only some contents have (a detail, figures, an action) is made when first needed and
    // hidden while a content has none.
    if (!built_) {
        built_ = true;
        if (style_.layout == Layout::summary) {
            buildSummary();
        } else {
            buildStatus();
        }
    }
    if (style_.layout == Layout::summary) {
        showSummary();
    } else {
        showStatus();
    }
    // Applies the stored name again so that it carries the new message; without a key this does
    // nothing.
    nameByMessage(spokenName_);
    // The card's tint is painted from content_, so the card itself needs a repaint besides its
    // labels.
    update();
}

// A name without a key leaves the accessible name as it was, so passing one stops later updates
// but doesn't clear the name already set.
void ToolResultCard::nameByMessage(TableText name)
{
    spokenName_ = name;
    if (spokenName_.key) {
        setAccessibleName(tolvane::tr(QString::fromUtf8(spokenName_.key), QString::fromUtf8(spokenName_.fallback),
                                      {{QStringLiteral("message"), content_.message}}));
    }
}

// Takes a pointer to a field of StatusVisualTheme, so the field is chosen now while its value is
// read from the theme given at each call.
ColorFn ToolResultCard::statusTone(QColor StatusVisualTheme::*tone) const
{
    return [tone](const ThemeData& theme) { return statusVisualOf(theme).*tone; };
}

// The status is chosen when this is called, not when the returned function runs, so a function
// kept from an earlier content goes on giving that content's tone. Callers fetch it again for each
// content. Failure is tested first: a failed content with `warning` set is still shown in the
// error colour.
ColorFn ToolResultCard::contentTone() const
{
    if (!content_.success) {
        return statusTone(&StatusVisualTheme::error);
    }
    return statusTone(content_.warning ? &StatusVisualTheme::warning : &StatusVisualTheme::success);
}

void ToolResultCard::showActions(const std::function<void(QPushButton* button)>& place, bool shown)
{
    // A button stands for an action of its key, glyph and kind, made for the first content that
    // has it and placed after those made before; the action's run is read at the click.
    QList<QPushButton*> used;
    // With `shown` false the loop doesn't run, `used` stays empty and the pass below hides every
    // button made so far.
    for (qsizetype index = 0; shown && index < content_.actions.size(); ++index) {
        const Action& action = content_.actions.at(index);
        // The text and the enabled state are left out, so an action that only changes those keeps
        // its button. The line breaks keep the parts apart: key "ab" with glyph "c" differs from
        // key "a" with glyph "bc". A filled "open" with glyph "folder" gives
        // "open\nfolder\nfilled".
        const QString identity = action.key + QLatin1Char('\n') + action.glyph + (action.filled ? QStringLiteral("\nfilled") : QString());
        QPushButton* button = nullptr;
        for (const auto& [held, heldButton] : actionButtons_) {
            // Skipping buttons already used in this pass gives two actions of the same identity a
            // button each.
            if (held == identity && !used.contains(heldButton)) {
                button = heldButton;
                break;
            }
        }
        if (button == nullptr) {
            // The summary's centred buttons stand outlined; the status row's are text buttons.
            const ButtonVariant otherwise = style_.layout == Layout::summary ? ButtonVariant::outlined : ButtonVariant::text;
            button = appButton(action.filled ? ButtonVariant::filled : otherwise, action.text, action.key);
            if (!action.glyph.isEmpty()) {
                setButtonGlyph(button, action.glyph);
            }
            connect(button, &QPushButton::clicked, this, [this, button] {
                // shownActions_ runs parallel to content_.actions, so the button's position finds
                // its action. An index captured when the button was made would go wrong once a
                // later content orders its actions differently.
                const qsizetype at = shownActions_.indexOf(button);
                if (at >= 0 && at < content_.actions.size()) {
                    // From a copy: the action may replace the content it belongs to.
                    if (const std::function<void()> run = content_.actions.at(at).run) {
                        run();
                    }
                }
            });
            actionButtons_.append({identity, button});
            place(button);
        }
        button->setText(action.text);
        button->setEnabled(action.enabled);
        button->setVisible(true);
        used.append(button);
    }
    for (const auto& [identity, button] : actionButtons_) {
        if (!used.contains(button)) {
            button->setVisible(false);
        }
    }
    // Set on every call, even to an empty list, since both the click handler and actionButton()
    // rely on it matching the current content.
    shownActions_ = used;
}

// In the status layouts a failed content shows no action buttons, so this returns null for every
// key, even one listed in the content's actions.
QPushButton* ToolResultCard::actionButton(const QString& key) const
{
    // The buttons shown stand in the order of the content's actions.
    for (qsizetype index = 0; index < shownActions_.size(); ++index) {
        if (content_.actions.at(index).key == key) {
            return shownActions_.at(index);
        }
    }
    return nullptr;
}

void ToolResultCard::buildStatus()
{
    // Only a first guess, since the card may not have its final width yet; resizeEvent() sets the
    // direction again.
    statusLayout_ = boxLayout(statusDirection(width()), this, style_.padding, style_.spacing);

    auto* head = new QWidget;
    auto* headRow = rowLayout(head, {0, 0, 0, 0}, style_.glyphGap);
    if (style_.glyphSize > 0) {
        // The error glyph is a placeholder that showStatus() replaces at once. With a glyph size
        // of 0, glyph_ stays null and showStatus() skips it.
        glyph_ = glyphLabel(statusGlyph(false), style_.glyphSize, contentTone());
        headRow->addWidget(glyph_, 0, style_.glyphAlignment);
    }
    lines_ = columnLayout(style_.lineSpacing);
    // The status colour is read where the text is drawn, so it follows the content shown.
    const TextLookFn messageLook = style_.messageLook ? style_.messageLook : styleLook(&TextTheme::bodyMedium, [this](const ThemeData& theme) {
        return contentTone()(theme);
    });
    // Exactly one of elidedMessage_ and message_ is made here, and showStatus() takes a null
    // message_ to mean that the elided label exists.
    if (style_.messageLines > 0) {
        elidedMessage_ = themedElidedLabel(QString(), style_.messageLines, messageLook, keys_.message);
        lines_->addWidget(elidedMessage_);
    } else {
        message_ = plainWrapped(themedLabel(QString(), messageLook, keys_.message));
        lines_->addWidget(message_);
    }
    headRow->addLayout(lines_, 1);
    // Beside, the texts take the row's room before the actions.
    statusLayout_->addWidget(head, style_.layout == Layout::status ? 0 : 1);
}

void ToolResultCard::showStatus()
{
    const bool success = content_.success;
    if (glyph_) {
        setLabelGlyph(glyph_, content_.glyph.isEmpty() ? statusGlyph(success) : content_.glyph, contentTone());
    }
    if (message_) {
        message_->setText(content_.message);
        // The look reads the content's tone: drawn again in it.
        setThemedLook(message_, style_.messageLook ? style_.messageLook : styleLook(&TextTheme::bodyMedium, contentTone()));
    } else {
        elidedMessage_->setText(content_.message);
        if (!style_.messageLook) {
            elidedMessage_->setColor(contentTone()(themeOf(this)));
        }
    }
    // A style's detailLook wins over the default. Later contents reuse the label, and an empty
    // detail only hides it, so it takes no room under the message.
    if (!content_.detail.isEmpty() && !detail_) {
        const TextLookFn detailLook = style_.detailLook ? style_.detailLook : styleLook(&TextTheme::bodySmall, onSurfaceVariant());
        detail_ = plainWrapped(themedLabel(QString(), detailLook, keys_.detail));
        lines_->addWidget(detail_);
    }
    if (detail_) {
        detail_->setText(content_.detail);
        detail_->setVisible(!content_.detail.isEmpty());
    }

    // Without an output the sizes and the open buttons mean nothing: a failure keeps to its message.
    const bool figured = content_.figures && success;
    if (figured && !figures_) {
        figures_ = new QWidget;
        auto* sizes = rowLayout(figures_, {0, 0, 0, 0}, 12);
        const auto figure = [](const QString& key, ElidedLabel*& label, ElidedLabel*& value) {
            auto* column = new QWidget;
            auto* layout = columnLayout(column, {0, 0, 0, 0}, 2);
            label = themedElidedLabel(QString(), 1, styleLook(&TextTheme::bodySmall, onSurfaceVariant()));
            value = themedElidedLabel(QString(), 1, styleLook(&TextTheme::titleSmall, onSurface(), 1.0, 600), key);
            layout->addWidget(label);
            layout->addWidget(value);
            return column;
        };
        sizes->addWidget(figure(keys_.original, beforeLabel_, before_));
        sizes->addWidget(glyphLabel(QStringLiteral("arrow_forward"), 18, onSurfaceVariant()));
        sizes->addWidget(figure(keys_.processed, afterLabel_, after_));
        change_ = themedLabel(QString(), styleLook(&TextTheme::labelLarge, onSurface(), 1.0, 700));
        sizes->addWidget(change_);
        sizes->addStretch(1);
        // Index 1 is right after the head. If an earlier content already made the button row
        // there, the row moves to index 2 and the figures still stand between texts and actions.
        statusLayout_->insertWidget(1, figures_);
    }
    if (figures_) {
        figures_->setVisible(figured);
    }
    // Skipped without figures, when the labels may not have been made and `content_.figures` may
    // be empty; hidden labels keep their old texts until the next figures arrive.
    if (figured) {
        const Figures& figures = *content_.figures;
        beforeLabel_->setText(figures.beforeLabel);
        before_->setText(figures.before);
        afterLabel_->setText(figures.afterLabel);
        after_->setText(figures.after);
        change_->setText(figures.change);
        change_->setObjectName(figures.changeKey);
        const ColorFn chip = statusTone(figures.changeIsGain ? &StatusVisualTheme::warning : &StatusVisualTheme::success);
        setThemedLook(change_, styleLook(&TextTheme::labelLarge, chip, 1.0, 700));
    }

    // The close button doesn't depend on success. A failed content with onClose has `acts` false
    // and `closes` true: the row is shown, its action buttons are hidden and the close button
    // stands alone.
    const bool closes = bool(content_.onClose);
    const bool acts = success && !content_.actions.isEmpty();
    if ((acts || closes) && !buttons_) {
        // A row of its own: the spacing a row inside the card's layout took from it.
        buttons_ = new QWidget;
        // A negative actionSpacing falls back to the card's spacing, 12 by default, while 0 is a
        // real value and puts the buttons edge to edge.
        buttonRow_ = rowLayout(buttons_, {0, 0, 0, 0}, style_.actionSpacing >= 0 ? style_.actionSpacing : style_.spacing);
        buttonRow_->addStretch(1);
        close_ = appIconButton(IconButtonVariant::standard, QStringLiteral("close"),
                               tolvane::tr(QStringLiteral("tool_page.result.close"), QStringLiteral("Close")),
                               keys_.close);
        connect(close_, &QToolButton::clicked, this, [this] {
            // The copy keeps the callback alive while it runs, as it may call setContent() and so
            // replace content_. The callback is read at the click, so the one connection serves
            // every later content.
            if (const std::function<void()> close = content_.onClose) {
                close();
            }
        });
        buttonRow_->addWidget(close_);
        statusLayout_->addWidget(buttons_);
    }
    if (buttons_) {
        buttons_->setVisible(acts || closes);
        // Inserting at the close button's index keeps that button last. With the stretch at 0 and
        // the close button at 1, the first action goes to 1 and pushes the close button to 2; the
        // next goes to 2, after the first.
        showActions([this](QPushButton* button) { buttonRow_->insertWidget(buttonRow_->indexOf(close_), button); }, success);
        close_->setVisible(closes);
    }
}

// Only statusActionsBesideWhenWide depends on the width: 599 stacks the parts, 600 puts them in a
// row, and 0 counts as wide. Layout::status stacks at every width and statusActionsBeside never
// does.
QBoxLayout::Direction ToolResultCard::statusDirection(int width) const
{
    const bool narrow = style_.layout == Layout::statusActionsBesideWhenWide && width > 0 && width < kCompactWidth;
    return style_.layout == Layout::status || narrow ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight;
}

// Unlike the status layouts, this makes the message, detail and button area at once and leaves
// only the figures for later. No close button is built, so a content's onClose has no effect in
// this layout.
void ToolResultCard::buildSummary()
{
    summaryColumn_ = columnLayout(this, style_.padding, 0);
    summaryColumn_->addWidget(new SuccessBadge, 0, Qt::AlignHCenter);
    summaryColumn_->addSpacing(kBadgeGap);
    message_ = themedLabel(QString(), style_.messageLook ? style_.messageLook : styleLook(&TextTheme::headlineSmall, onSurface(), 1.0, 700),
                           keys_.message);
    message_->setAlignment(Qt::AlignCenter);
    summaryColumn_->addWidget(message_);
    summaryColumn_->addSpacing(kHeadlineGap);
    detail_ = themedLabel(QString(), style_.detailLook ? style_.detailLook : styleLook(&TextTheme::bodyMedium, onSurfaceVariant()),
                          keys_.detail);
    detail_->setAlignment(Qt::AlignCenter);
    summaryColumn_->addWidget(detail_);
    summaryColumn_->addSpacing(kSectionGap);
    buttons_ = new QWidget;
    summaryButtons_ = new FlowLayout(12, 8, buttons_);
    summaryColumn_->addWidget(buttons_, 0, Qt::AlignHCenter);
}

void ToolResultCard::showSummary()
{
    message_->setText(content_.message);
    detail_->setText(content_.detail);
    if (content_.figures && !figures_) {
        figures_ = new TintedBox([](const ThemeData& theme) { return theme.colorScheme.surfaceContainerLow; }, 12);
        auto* flow = new FlowLayout(16, 12, figures_);
        flow->setContentsMargins(16, 16, 16, 16);
        const auto figure = [](ColorFn valueColor, const QString& key, QLabel*& label, QLabel*& value) {
            auto* item = new QWidget;
            auto* column = columnLayout(item, {0, 0, 0, 0}, 4);
            label = themedLabel(QString(), styleLook(&TextTheme::bodySmall, onSurfaceVariant()));
            value = themedLabel(QString(), styleLook(&TextTheme::titleMedium, valueColor ? valueColor : onSurface(), 1.0, 700), key);
            column->addWidget(label);
            column->addWidget(value);
            return item;
        };
        // The empty colour makes the value fall back to onSurface, so only the size after stands
        // out in the success colour.
        flow->addWidget(figure({}, keys_.original, summaryBeforeLabel_, summaryBefore_));
        flow->addWidget(glyphLabel(QStringLiteral("arrow_forward"), 20, [](const ThemeData& theme) { return statusVisualOf(theme).neutral; }));
        flow->addWidget(figure(statusColor(true), keys_.processed, summaryAfterLabel_, summaryAfter_));
        auto* badge = new TintedBox([](const ThemeData& theme) { return statusVisualOf(theme).successSurface; }, 8);
        auto* badgeBox = rowLayout(badge, {12, 6, 12, 6});
        change_ = themedLabel(QString(), sizeLook(16, 700, statusColor(true)));
        badgeBox->addWidget(change_);
        flow->addWidget(badge);
        // Under the detail's gap, with a gap of its own before the actions.
        const int at = summaryColumn_->indexOf(buttons_);
        summaryColumn_->insertWidget(at, figures_);
        summaryColumn_->insertSpacing(at + 1, kSectionGap);
        // The layout owns the spacer; this pointer is kept only to resize it, and stays valid as
        // long as the item is left in the column.
        figuresGap_ = summaryColumn_->itemAt(at + 1)->spacerItem();
    }
    if (figures_) {
        figures_->setVisible(content_.figures.has_value());
        // A hidden widget gives up its room but a spacer doesn't, so the gap is set to 0 by hand.
        // Without that, a content lacking figures would have 48 pixels above its buttons instead
        // of 24. The layout has to be invalidated to notice the changed size.
        figuresGap_->changeSize(0, content_.figures ? kSectionGap : 0, QSizePolicy::Minimum, QSizePolicy::Fixed);
        summaryColumn_->invalidate();
    }
    if (content_.figures) {
        const Figures& figures = *content_.figures;
        summaryBeforeLabel_->setText(figures.beforeLabel);
        summaryBefore_->setText(figures.before);
        summaryAfterLabel_->setText(figures.afterLabel);
        summaryAfter_->setText(figures.after);
        change_->setText(figures.change);
        change_->setObjectName(figures.changeKey);
    }
    // Passes true whatever the outcome: in the summary a failed content keeps its actions, and its
    // figures too, while the status layouts hide both.
    showActions([this](QPushButton* button) { summaryButtons_->addWidget(button); }, true);
}

void ToolResultCard::resizeEvent(QResizeEvent* event)
{
    // statusLayout_ is null in the summary, whose column has no direction to change.
    if (statusLayout_) {
        statusLayout_->setDirection(statusDirection(width()));
    }
    QWidget::resizeEvent(event);
}

void ToolResultCard::paintEvent(QPaintEvent*)
{
    const ThemeData& theme = themeOf(this);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The summary's surface is the same for every outcome; the tint settings and contentTone()
    // apply only to the status layouts.
    if (style_.layout == Layout::summary) {
        paintRoundedBox(painter, rect(), style_.radius, theme.colorScheme.surfaceContainerLow);
        return;
    }
    // Nothing is drawn only when both strengths are 0 or less. With the defaults the box is filled
    // with the status colour at 8% and outlined one pixel wide at 30%.
    if (style_.tintFill <= 0 && style_.tintBorder <= 0) {
        return;
    }
    const QColor color = contentTone()(theme);
    paintRoundedBox(painter, rect(), style_.radius, withAlpha(color, style_.tintFill),
                    BorderSide{withAlpha(color, style_.tintBorder), 1});
}

}  // namespace tolvane
