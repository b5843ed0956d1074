#include "features/meeting/presentation/widgets/utterance_tile.h"

#include "features/meeting/presentation/widgets/blinking_cursor.h"
#include "features/meeting/presentation/widgets/meeting_copy.h"

#include "core/async/clock.h"
#include "core/async/guarded_launch.h"
#include "core/i18n/tr.h"
#include "core/theme/status_visual_theme.h"
#include "core/widgets/input/app_buttons.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/feedback/circular_progress.h"
#include "core/widgets/layout/clear_layout.h"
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

namespace tolvane {

namespace {

QString key(const UtteranceItem& item, const char* suffix)
{
    return meetingSlugKey(QStringLiteral("meeting_utterance_"), item.utteranceId, QString::fromLatin1(suffix));
}

QToolButton* smallAction(const QString& glyph, const QString& tooltip, const QString& objectName)
{
    auto* button = appIconButton(IconButtonVariant::standard, glyph, tooltip, objectName);
    button->setFixedSize(28, 28);
    button->setIconSize(QSize(14, 14));
    return button;
}

} // namespace

UtteranceTile::UtteranceTile(ProviderContainer& scope, UtteranceItem item, EditHandler onEdit, QWidget* parent)
    : QWidget(parent), scope_(scope), item_(std::move(item)), onEdit_(std::move(onEdit))
{
    editText_ = item_.text;
    row_ = rowLayout(this, {12, 6, 8, 6}, 8);
    if (item_.isPartial) {
        revealed_ = 0;
        startTypewriter();
    } else {
        revealed_ = static_cast<int>(item_.text.size());
    }
    rebuild();
}

void UtteranceTile::setItem(UtteranceItem item)
{
    if (item == item_)
        return;
    const UtteranceItem old = std::exchange(item_, std::move(item));
    if (old.text != item_.text && !editing_)
        editText_ = item_.text;
    if (old.isPartial && !item_.isPartial) {
        stopTypewriter();
        revealed_ = static_cast<int>(item_.text.size());
    } else if (item_.isPartial && revealed_ < item_.text.size()) {
        startTypewriter();
    }
    if (!item_.isPartial)
        revealed_ = static_cast<int>(item_.text.size());
    rebuild();
}

void UtteranceTile::startTypewriter()
{
    if (typewriter_.isActive())
        return;
    typewriter_ = clock().periodic(kTypewriterTickMs, this, [this] { tick(); });
}

void UtteranceTile::stopTypewriter()
{
    typewriter_.cancel();
}

void UtteranceTile::tick()
{
    if (revealed_ < item_.text.size()) {
        ++revealed_;
        if (partialText_)
            partialText_->setText(item_.text.left(revealed_));
    } else {
        stopTypewriter();
    }
}

void UtteranceTile::rebuild()
{
    clearLayout(row_);
    partialText_ = nullptr;
    editField_ = nullptr;
    setObjectName(QStringLiteral("meeting_utterance_") + QString::number(item_.sequence));

    auto* time = themedLabel(item_.formattedTime(), sizeLook(11, 400, onSurfaceVariant()));
    time->setFixedWidth(50);
    row_->addWidget(time, 0, Qt::AlignTop);

    const QColor speakerColor = item_.color();
    auto* bar = new TintedBox([speakerColor](const ThemeData&) { return speakerColor; }, 2);
    bar->setFixedSize(3, 36);
    row_->addWidget(bar, 0, Qt::AlignTop);

    auto* column = columnLayout(4);
    auto* header = rowLayout(6);
    buildHeader(header);
    column->addLayout(header);
    if (editing_)
        buildEditor(column);
    else
        buildText(column);
    row_->addLayout(column, 1);

    if (!item_.isPartial && !editing_) {
        auto* copy = smallAction(QStringLiteral("content_copy"), tolvane::tr(QStringLiteral("common.copy"), QStringLiteral("复制")),
            key(item_, "_copy"));
        connect(copy, &QToolButton::clicked, this, [this] {
            copyMeetingText(scope_, this, item_.text, tolvane::tr(QStringLiteral("meeting.utterance.copied"), QStringLiteral("已复制发言")));
        });
        auto* edit = smallAction(QStringLiteral("edit"), tolvane::tr(QStringLiteral("common.edit"), QStringLiteral("编辑")),
            key(item_, "_edit"));
        connect(edit, &QToolButton::clicked, this, [this] {
            editing_ = true;
            rebuild();
            if (editField_)
                editField_->setFocus();
        });
        row_->addWidget(copy, 0, Qt::AlignTop);
        row_->addWidget(edit, 0, Qt::AlignTop);
    }
}

void UtteranceTile::buildHeader(QHBoxLayout* header)
{
    const QColor speakerColor = item_.color();
    header->addWidget(themedLabel(item_.speakerName, sizeLook(12, 600, [speakerColor](const ThemeData&) { return speakerColor; })));
    header->addWidget(themedLabel(QStringLiteral("#") + QString::number(item_.sequence),
        [](const ThemeData& t) {
            TextLook look = sizeLook(9, 400, onSurfaceVariant(), 0.5)(t);
            look.font.setFamily(QStringLiteral("monospace"));
            return look;
        }));
    if (item_.isEdited)
        header->addWidget(glyphLabel(QStringLiteral("edit"), 12, onSurfaceVariant(), QStringLiteral("meeting_utterance_edited_mark")));
    if (item_.isPartial) {
        header->addWidget(new CircularProgress(8, 1.5, schemeColorOf(&ColorScheme::primary)));
    } else {
        const auto status = item_.speakerProcessingStatus;
        if (status == SpeakerProcessingStatus::pending || status == SpeakerProcessingStatus::processing) {
            auto* ring = new CircularProgress(10, 1.5, schemeColorOf(&ColorScheme::onSurfaceVariant));
            ring->setToolTip(tolvane::tr(QStringLiteral("meeting.speaker.processing"), QStringLiteral("讲话人正在后台识别，转写不受影响")));
            header->addWidget(ring);
        } else if (status == SpeakerProcessingStatus::retryableFailed || status == SpeakerProcessingStatus::lowConfidence
            || status == SpeakerProcessingStatus::finalFailed) {
            auto* off = glyphLabel(QStringLiteral("person_off"), 12, onSurfaceVariant());
            off->setToolTip(tolvane::tr(QStringLiteral("meeting.speaker.unavailable"), QStringLiteral("讲话人暂未识别，可稍后重试或手动指定")));
            header->addWidget(off);
        }
    }
    header->addStretch(1);
}

void UtteranceTile::buildText(QVBoxLayout* column)
{
    if (item_.isPartial) {
        auto* line = rowLayout(0);
        partialText_ = themedLabel(item_.text.left(std::min<qsizetype>(revealed_, item_.text.size())),
            [](const ThemeData& t) {
                TextLook look = sizeLook(14, 400, onSurfaceVariant())(t);
                look.font.setItalic(true);
                return look;
            },
            QStringLiteral("meeting_utterance_partial_text"));
        line->addWidget(partialText_);
        line->addWidget(new BlinkingCursor(themeOf(this).colorScheme.onSurfaceVariant), 0, Qt::AlignVCenter);
        line->addStretch(1);
        column->addLayout(line);
        return;
    }
    auto* text = themedLabel(item_.text, styleLook(&TextTheme::bodyMedium, onSurface()), QStringLiteral("meeting_utterance_text"));
    text->setTextInteractionFlags(Qt::TextSelectableByMouse);
    column->addWidget(text);
    switch (item_.translationStatus) {
    case TranslationStatus::pending:
    case TranslationStatus::translating: {
        auto* line = new QHBoxLayout;
        line->addWidget(new CircularProgress(12, 1.5, schemeColorOf(&ColorScheme::secondary)));
        line->addWidget(themedLabel(tolvane::tr(QStringLiteral("meeting.translation.processing"), QStringLiteral("翻译中")),
            styleLook(&TextTheme::bodySmall, onSurfaceVariant())));
        line->addStretch(1);
        column->addLayout(line);
        break;
    }
    case TranslationStatus::completed:
        if (!item_.translatedText.isEmpty()) {
            auto* translated = themedLabel(item_.translatedText,
                styleLook(&TextTheme::bodySmall, [](const ThemeData& t) { return t.colorScheme.secondary; }),
                QStringLiteral("meeting_utterance_translation"));
            translated->setTextInteractionFlags(Qt::TextSelectableByMouse);
            column->addWidget(translated);
        }
        break;
    case TranslationStatus::retryableFailed:
    case TranslationStatus::finalFailed:
        column->addWidget(themedLabel(tolvane::tr(QStringLiteral("meeting.translation.failed"), QStringLiteral("翻译暂时失败")),
            styleLook(&TextTheme::bodySmall, [](const ThemeData& t) { return t.colorScheme.error; })));
        break;
    default:
        break;
    }
}

void UtteranceTile::buildEditor(QVBoxLayout* column)
{
    auto* line = new QHBoxLayout;
    editField_ = new QPlainTextEdit;
    editField_->setObjectName(key(item_, "_edit_field"));
    editField_->setPlainText(editText_);
    applyInputLook(editField_);
    QFont font = editField_->font();
    font.setPixelSize(14);
    editField_->setFont(font);
    editField_->setMaximumHeight(editField_->fontMetrics().lineSpacing() * 4 + 16);
    connect(editField_, &QPlainTextEdit::textChanged, this, [this] { editText_ = editField_->toPlainText(); });
    line->addWidget(editField_, 1);
    auto* confirm = appIconButton(IconButtonVariant::standard, QStringLiteral("check"),
        tolvane::tr(QStringLiteral("meeting.utterance.confirm_edit"), QStringLiteral("确认编辑")), key(item_, "_edit_confirm"));
    confirm->setIcon(QIcon(glyphPixmap(QStringLiteral("check"), 18, statusVisual(this).success, devicePixelRatioF())));
    auto* cancel = appIconButton(IconButtonVariant::standard, QStringLiteral("close"),
        tolvane::tr(QStringLiteral("meeting.utterance.cancel_edit"), QStringLiteral("取消编辑")), key(item_, "_edit_cancel"));
    cancel->setIcon(QIcon(glyphPixmap(QStringLiteral("close"), 18, statusVisual(this).error, devicePixelRatioF())));
    connect(confirm, &QToolButton::clicked, this, [this] { launchGuarded(confirmEdit(QPointer(this))); });
    connect(cancel, &QToolButton::clicked, this, [this] {
        editText_ = item_.text;
        editing_ = false;
        rebuild();
    });
    line->addWidget(confirm, 0, Qt::AlignTop);
    line->addWidget(cancel, 0, Qt::AlignTop);
    column->addLayout(line);
}

QCoro::Task<void> UtteranceTile::confirmEdit(QPointer<UtteranceTile> self)
{
    if (!self || !self->onEdit_)
        co_return;
    const bool stored = co_await self->onEdit_(self->item_.utteranceId, self->editText_);
    if (!self || !stored)
        co_return;
    self->editing_ = false;
    self->rebuild();
}

} // namespace tolvane
