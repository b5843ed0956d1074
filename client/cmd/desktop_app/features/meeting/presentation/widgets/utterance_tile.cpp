/*
 * Shows one transcript row and moves it between three looks: live text being typed out, final text
 * with its translation, and the editor. The constructor, setItem, reuseFor and the edit buttons
 * change the held utterance, the editing flag or the typing position and then call apply, which
 * sets the widgets from that state. Parts that only some utterances need are made on first use and
 * inserted at a place worked out from the parts already made. The typewriter timer runs beside
 * this and touches only the live label. Storing an edit is asynchronous, so its result is checked
 * against the tile's lifetime and its current utterance before it is used.
 */
#include "features/meeting/presentation/widgets/utterance_tile.h"

#include "features/meeting/presentation/widgets/blinking_cursor.h"
#include "features/meeting/presentation/widgets/meeting_copy.h"

#include "core/async/clock.h"
#include "core/async/guarded_launch.h"
#include "core/widgets/binding/bound_part.h"
#include "core/i18n/tr.h"
#include "core/theme/status_visual_theme.h"
#include "core/widgets/input/app_buttons.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/feedback/circular_progress.h"
#include "core/widgets/text/glyph_icon.h"
#include "core/widgets/input/input_look.h"
#include "core/widgets/theme/scheme_color_of.h"
#include "core/widgets/theme/theme_context.h"
#include "core/widgets/text/themed_text.h"
#include "core/widgets/cards/tinted_box.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace tolvane {

namespace {

// Names a button or field after the utterance's id, so the name must be set again whenever the row
// takes another utterance; apply does that.
QString key(const UtteranceItem& item, const char* suffix)
{
    return meetingSlugKey(QStringLiteral("meeting_utterance_"), item.utteranceId, QString::fromLatin1(suffix));
}

// Made with no tooltip or accessible name: each caller binds setTipAndName, which fills in both.
QToolButton* smallAction(const QString& glyph)
{
    auto* button = appIconButton(IconButtonVariant::standard, glyph, QString(), QString());
    button->setFixedSize(28, 28);
    button->setIconSize(QSize(14, 14));
    return button;
}

// A small action's tooltip, which is also the name it is read by.
void setTipAndName(QToolButton* button, const QString& tip)
{
    button->setToolTip(tip);
    button->setAccessibleName(tip);
}

} // namespace

UtteranceTile::UtteranceTile(ProviderContainer& scope, UtteranceItem item, EditHandler onEdit, QWidget* parent)
    : QWidget(parent), scope_(scope), item_(std::move(item)), onEdit_(std::move(onEdit))
{
    // editText_ is the draft. It equals the utterance's text until the user types, so the first
    // edit starts from what is shown.
    editText_ = item_.text;
    auto* row = rowLayout(this, {12, 6, 8, 6}, 8);
    time_ = themedLabel(QString(), sizeLook(11, 400, onSurfaceVariant()));
    time_->setFixedWidth(50);
    row->addWidget(time_, 0, Qt::AlignTop);
    // The fill here is only a placeholder: apply gives the bar its speaker's colour at the end of
    // the constructor.
    bar_ = new TintedBox([](const ThemeData&) { return QColor(); }, 2);
    bar_->setFixedSize(3, 36);
    row->addWidget(bar_, 0, Qt::AlignTop);

    auto* column = columnLayout(4);
    auto* header = rowLayout(6);
    buildHeader(header);
    column->addLayout(header);
    body_ = column;
    buildText(column);
    row->addLayout(column, 1);

    copy_ = smallAction(QStringLiteral("content_copy"));
    bindValue(copy_, {}, [] { return tolvane::tr(QStringLiteral("common.copy"), QStringLiteral("复制")); }, setTipAndName);
    // The handler reads item_ when clicked, not when connected, so it copies the current text
    // after setItem or reuseFor without being connected again.
    connect(copy_, &QToolButton::clicked, this, [this] {
        copyMeetingText(scope_, this, item_.text, tolvane::tr(QStringLiteral("meeting.utterance.copied"), QStringLiteral("已复制发言")));
    });
    edit_ = smallAction(QStringLiteral("edit"));
    bindValue(edit_, {}, [] { return tolvane::tr(QStringLiteral("common.edit"), QStringLiteral("编辑")); }, setTipAndName);
    connect(edit_, &QToolButton::clicked, this, [this] {
        // The flag is set before the field is filled, so textChanged writes the same text back
        // into the draft. The field is refilled on each click because it may still hold a draft
        // that was cancelled.
        editing_ = true;
        if (!editorLine_)
            makeEditor();
        editField_->setPlainText(editText_);
        apply();
        editField_->setFocus();
    });
    row->addWidget(copy_, 0, Qt::AlignTop);
    row->addWidget(edit_, 0, Qt::AlignTop);

    // A live utterance starts with nothing revealed and is typed out from its first character; a
    // final one counts as fully revealed at once.
    if (item_.isPartial) {
        revealed_ = 0;
        startTypewriter();
    } else {
        revealed_ = static_cast<int>(item_.text.size());
    }
    // Must come last: apply uses the labels, both buttons and the two layouts without checking
    // them for null.
    apply();
}

void UtteranceTile::setItem(UtteranceItem item)
{
    if (item == item_)
        return;
    // The old utterance is kept for the comparisons below, which need both sides of the change.
    const UtteranceItem old = std::exchange(item_, std::move(item));
    // While the editor is open the draft is left alone, so a translation or a speaker arriving for
    // the row does not overwrite what the user is typing.
    if (old.text != item_.text && !editing_)
        editText_ = item_.text;
    // The final text does not wait for the typing to catch up: with 12 of 30 characters revealed,
    // revealed_ jumps to 30 and the timer stops.
    if (old.isPartial && !item_.isPartial) {
        stopTypewriter();
        revealed_ = static_cast<int>(item_.text.size());
    } else if (item_.isPartial && revealed_ < item_.text.size()) {
        startTypewriter();
    }
    // Also covers a final text that changes length, for example from 30 to 34 after an edit, which
    // the branches above do not handle.
    if (!item_.isPartial)
        revealed_ = static_cast<int>(item_.text.size());
    apply();
}

void UtteranceTile::reuseFor(UtteranceItem item)
{
    // Raised first, so that an edit of the previous utterance still being stored finds a different
    // turn when it returns and leaves this row alone.
    ++itemTurn_;
    item_ = std::move(item);
    // Editing ends before the field is cleared. The other way round, the textChanged handler would
    // take the emptied field as the draft and overwrite editText_.
    editing_ = false;
    editText_ = item_.text;
    if (editField_)
        editField_->clear();
    // Stopped even if the new utterance is live too, so that its typing begins with a full tick
    // and from zero.
    stopTypewriter();
    revealed_ = item_.isPartial ? 0 : static_cast<int>(item_.text.size());
    if (item_.isPartial)
        startTypewriter();
    apply();
}

void UtteranceTile::startTypewriter()
{
    // A running timer is kept when the text grows: tick reads the current length each time, so it
    // simply types on, and frequent updates cannot keep pushing the next tick back.
    if (typewriter_.isActive())
        return;
    typewriter_ = clock().periodic(kTypewriterTickMs, this, [this] { tick(); });
}

void UtteranceTile::stopTypewriter()
{
    typewriter_.cancel();
}

// Reveals one more code unit per tick and stops on the first tick that finds nothing left. A text
// of 40 units is complete after 40 ticks, about one second, and the 41st cancels the timer;
// setItem starts it again if the text grows later.
void UtteranceTile::tick()
{
    if (revealed_ < item_.text.size()) {
        ++revealed_;
        // The live label exists only once showText has needed it, hence the check. Only this label
        // is updated, not the whole row through apply.
        if (partialText_)
            partialText_->setText(item_.text.left(revealed_));
    } else {
        stopTypewriter();
    }
}

// Leaves the speaker at index 0, the number at 1 and a stretch at the end. showMarks relies on
// this when it inserts its marks from index 2, between the number and the stretch.
void UtteranceTile::buildHeader(QHBoxLayout* header)
{
    header_ = header;
    speaker_ = themedLabel(QString(), sizeLook(12, 600, onSurface()));
    header->addWidget(speaker_);
    sequence_ = themedLabel(QString(), [](const ThemeData& t) {
        TextLook look = sizeLook(9, 400, onSurfaceVariant(), 0.5)(t);
        look.font.setFamily(QStringLiteral("monospace"));
        return look;
    });
    header->addWidget(sequence_);
    header->addStretch(1);
}

void UtteranceTile::buildText(QVBoxLayout* column)
{
    text_ = themedLabel(QString(), styleLook(&TextTheme::bodyMedium, onSurface()), QStringLiteral("meeting_utterance_text"));
    text_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    column->addWidget(text_);
}

// Puts a part made late in `layout` at its place: after the `first` items that always stand
// there and after those of `earlier` (the parts before it, in their order) made by now.
void UtteranceTile::placeMade(QBoxLayout* layout, QWidget* part, int first, std::initializer_list<const QWidget*> earlier)
{
    // Counts parts that were made, not those visible, because a hidden widget still holds its
    // index in the layout. With first = 2 and two of the earlier parts made, the new one goes to
    // index 4.
    const auto made = std::count_if(earlier.begin(), earlier.end(), [](const QWidget* p) { return p != nullptr; });
    // Inserting also gives the part its parent, which has to happen before it is shown: a widget
    // without a parent would open as a window of its own.
    layout->insertWidget(first + static_cast<int>(made), part);
}

// The marks after the speaker and the number: edited, live, speaker being worked out, speaker
// not found. Each is made as an utterance first needs it.
void UtteranceTile::showMarks()
{
    const auto status = item_.speakerProcessingStatus;
    showMade(editedMark_, item_.isEdited, [this] {
        auto* mark = glyphLabel(QStringLiteral("edit"), 12, onSurfaceVariant(), QStringLiteral("meeting_utterance_edited_mark"));
        placeMade(header_, mark, 2, {});
        return mark;
    });
    // The live ring, the speaker ring and the speaker-off mark exclude one another: the first
    // needs a live utterance, the other two a final one with different statuses. The edited mark
    // can stand beside any of them.
    showMade(liveRing_, item_.isPartial, [this] {
        auto* ring = new CircularProgress(8, 1.5, schemeColorOf(&ColorScheme::primary));
        placeMade(header_, ring, 2, {editedMark_});
        return ring;
    });
    showMade(speakerRing_,
        !item_.isPartial && (status == SpeakerProcessingStatus::pending || status == SpeakerProcessingStatus::processing), [this] {
            auto* ring = new CircularProgress(10, 1.5, schemeColorOf(&ColorScheme::onSurfaceVariant));
            bindValue(ring, {}, [] {
                return tolvane::tr(QStringLiteral("meeting.speaker.processing"), QStringLiteral("讲话人正在后台识别，转写不受影响"));
            }, &QWidget::setToolTip);
            placeMade(header_, ring, 2, {editedMark_, liveRing_});
            return ring;
        });
    showMade(speakerOff_,
        !item_.isPartial
            && (status == SpeakerProcessingStatus::retryableFailed || status == SpeakerProcessingStatus::lowConfidence
                || status == SpeakerProcessingStatus::finalFailed),
        [this] {
            auto* off = glyphLabel(QStringLiteral("person_off"), 12, onSurfaceVariant());
            bindValue(off, {}, [] {
                return tolvane::tr(QStringLiteral("meeting.speaker.unavailable"), QStringLiteral("讲话人暂未识别，可稍后重试或手动指定"));
            }, &QWidget::setToolTip);
            placeMade(header_, off, 2, {editedMark_, liveRing_, speakerRing_});
            return off;
        });
}

// The live text behind its cursor, or the final text with its translation's state. The body
// holds the header, then these in this order, then the editor.
void UtteranceTile::showText()
{
    // While editing, both flags are false, so the live line, the final text and every translation
    // part are hidden and only the editor remains under the header.
    const bool live = item_.isPartial && !editing_;
    const bool final = !item_.isPartial && !editing_;
    showMade(partialLine_, live, [this] {
        auto* partial = new QWidget;
        auto* line = rowLayout(partial, {0, 0, 0, 0}, 0);
        partialText_ = themedLabel(QString(),
            [](const ThemeData& t) {
                TextLook look = sizeLook(14, 400, onSurfaceVariant())(t);
                look.font.setItalic(true);
                return look;
            },
            QStringLiteral("meeting_utterance_partial_text"));
        line->addWidget(partialText_);
        line->addWidget(new BlinkingCursor(themeOf(this).colorScheme.onSurfaceVariant), 0, Qt::AlignVCenter);
        line->addStretch(1);
        // Index 1 is right after the header and before text_, so text_ moves to index 2. That is
        // why the later parts count partialLine_ among the earlier ones.
        placeMade(body_, partial, 1, {});
        return partial;
    });
    // partialText_ is set inside the lambda above, so it is null for a row that was never live.
    // The minimum covers a live text that got shorter: with 10 revealed and 7 left, all 7 are
    // shown.
    if (partialText_)
        partialText_->setText(item_.text.left(std::min<qsizetype>(revealed_, item_.text.size())));
    text_->setVisible(final);
    text_->setText(item_.text);

    const TranslationStatus translation = item_.translationStatus;
    showMade(translating_, final && (translation == TranslationStatus::pending || translation == TranslationStatus::translating), [this] {
        auto* translating = new QWidget;
        auto* line = rowLayout(translating, {0, 0, 0, 0});
        line->addWidget(new CircularProgress(12, 1.5, schemeColorOf(&ColorScheme::secondary)));
        auto* text = themedLabel(QString(), styleLook(&TextTheme::bodySmall, onSurfaceVariant()));
        bindText(text, {}, [] { return tolvane::tr(QStringLiteral("meeting.translation.processing"), QStringLiteral("翻译中")); });
        line->addWidget(text);
        line->addStretch(1);
        placeMade(body_, translating, 2, {partialLine_});
        return translating;
    });
    // A completed translation with empty text shows nothing rather than a blank line.
    showMade(translated_, final && translation == TranslationStatus::completed && !item_.translatedText.isEmpty(), [this] {
        auto* translated = themedLabel(QString(),
            styleLook(&TextTheme::bodySmall, [](const ThemeData& t) { return t.colorScheme.secondary; }),
            QStringLiteral("meeting_utterance_translation"));
        translated->setTextInteractionFlags(Qt::TextSelectableByMouse);
        placeMade(body_, translated, 2, {partialLine_, translating_});
        return translated;
    });
    if (translated_)
        translated_->setText(item_.translatedText);
    showMade(translationFailed_,
        final && (translation == TranslationStatus::retryableFailed || translation == TranslationStatus::finalFailed), [this] {
            auto* failed = themedLabel(QString(), styleLook(&TextTheme::bodySmall, [](const ThemeData& t) { return t.colorScheme.error; }));
            bindText(failed, {}, [] { return tolvane::tr(QStringLiteral("meeting.translation.failed"), QStringLiteral("翻译暂时失败")); });
            placeMade(body_, failed, 2, {partialLine_, translating_, translated_});
            return failed;
        });
}

// Made as the row is first edited, and kept: most rows never are.
void UtteranceTile::makeEditor()
{
    editorLine_ = new QWidget;
    auto* line = rowLayout(editorLine_, {0, 0, 0, 0});
    editField_ = new QPlainTextEdit;
    applyInputLook(editField_);
    QFont font = editField_->font();
    font.setPixelSize(14);
    editField_->setFont(font);
    // Room for about four lines: a line spacing of 17 px gives a limit of 84 px, and a longer
    // draft scrolls inside the field.
    editField_->setMaximumHeight(editField_->fontMetrics().lineSpacing() * 4 + 16);
    // Changes made by code while the row is not being edited, such as the clear in reuseFor, must
    // not reach the draft.
    connect(editField_, &QPlainTextEdit::textChanged, this, [this] {
        if (editing_)
            editText_ = editField_->toPlainText();
    });
    line->addWidget(editField_, 1);
    confirm_ = appIconButton(IconButtonVariant::standard, QStringLiteral("check"), QString(), QString());
    bindValue(confirm_, {}, [] { return tolvane::tr(QStringLiteral("meeting.utterance.confirm_edit"), QStringLiteral("确认编辑")); },
setTipAndName);
    themedGlyphIcon(confirm_, QStringLiteral("check"), 18, [](const ThemeData& t) { return statusVisualOf(t).success; },
        [button = confirm_](const QIcon& icon) { button->setIcon(icon); });
    cancel_ = appIconButton(IconButtonVariant::standard, QStringLiteral("close"), QString(), QString());
    bindValue(cancel_, {}, [] { return tolvane::tr(QStringLiteral("meeting.utterance.cancel_edit"), QStringLiteral("取消编辑")); },
setTipAndName);
    themedGlyphIcon(cancel_, QStringLiteral("close"), 18, [](const ThemeData& t) { return statusVisualOf(t).error; },
        [button = cancel_](const QIcon& icon) { button->setIcon(icon); });
    // The coroutine gets a QPointer rather than the bare tile, since the tile may be deleted while
    // the edit is being stored.
    connect(confirm_, &QToolButton::clicked, this, [this] { launchGuarded(confirmEdit(QPointer(this))); });
    connect(cancel_, &QToolButton::clicked, this, [this] {
        // Drops the draft. The field keeps the old text while hidden, and the edit button fills it
        // anew.
        editText_ = item_.text;
        editing_ = false;
        apply();
    });
    line->addWidget(confirm_, 0, Qt::AlignTop);
    line->addWidget(cancel_, 0, Qt::AlignTop);
    // Last in the body: after the header, the text and each part of the text made by now.
    placeMade(body_, editorLine_, 2, {partialLine_, translating_, translated_, translationFailed_});
}

void UtteranceTile::apply()
{
    // The row is named by its sequence number, for instance meeting_utterance_7, while its buttons
    // and field are named by utterance id.
    setObjectName(QStringLiteral("meeting_utterance_") + QString::number(item_.sequence));
    copy_->setObjectName(key(item_, "_copy"));
    edit_->setObjectName(key(item_, "_edit"));
    if (editorLine_) {
        editField_->setObjectName(key(item_, "_edit_field"));
        confirm_->setObjectName(key(item_, "_edit_confirm"));
        cancel_->setObjectName(key(item_, "_edit_cancel"));
        editorLine_->setVisible(editing_);
    }

    time_->setText(item_.formattedTime());
    // The look is set again only when the colour changes, as apply runs on every update.
    // speakerColor_ starts as an invalid colour, so the first valid one always counts as a change.
    if (const QColor speakerColor = item_.color(); speakerColor != speakerColor_) {
        speakerColor_ = speakerColor;
        bar_->setFill([speakerColor](const ThemeData&) { return speakerColor; });
        setThemedLook(speaker_, sizeLook(12, 600, [speakerColor](const ThemeData&) { return speakerColor; }));
    }
    speaker_->setText(item_.speakerName);
    sequence_->setText(QStringLiteral("#") + QString::number(item_.sequence));
    showMarks();
    showText();
    const bool final = !item_.isPartial && !editing_;
    copy_->setVisible(final);
    edit_->setVisible(final);
}

// Passes the draft to the handler and closes the editor only if it was stored; on false the editor
// stays open with the draft for another try. item_ is not changed here: the new text reaches the
// row through setItem.
QCoro::Task<void> UtteranceTile::confirmEdit(QPointer<UtteranceTile> self)
{
    if (!self || !self->onEdit_)
        co_return;
    const int turn = self->itemTurn_;
    const bool stored = co_await self->onEdit_(self->item_.utteranceId, self->editText_);
    // The null check must come first, as the tile may be gone. The turn then catches a reused row:
    // started at turn 3 and resumed at turn 4, the result belongs to the utterance before and is
    // ignored.
    if (!self || !stored || self->itemTurn_ != turn)
        co_return;
    self->editing_ = false;
    self->apply();
}

} // namespace tolvane
