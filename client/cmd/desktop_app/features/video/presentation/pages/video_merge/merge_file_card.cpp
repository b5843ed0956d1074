/*
 * Builds one card from a merge input, and afterwards changes just its place. The constructor fixes
 * the name, duration and size texts, while the position label and the delete button are kept as
 * members so that setIndex can rewrite them. The delete button reports whatever place the card
 * holds at the moment of the click, so the list's owner has to call setIndex after adding, moving
 * or removing cards.
 */
#include "features/video/presentation/pages/video_merge/merge_file_card.h"

#include "features/video/presentation/pages/common/video_texts.h"

#include "core/debug/mcp_debug_keys.h"
#include "core/i18n/joined_text.h"
#include "core/theme/color_lerp.h"
#include "core/widgets/input/app_buttons.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/text/glyph_icon.h"
#include "core/widgets/text/themed_text.h"

#include <QLabel>
#include <QToolButton>

namespace tolvane {

using namespace video_text;

namespace {

// An icon and a short text on a faint tint.
QWidget* infoChip(const QString& glyph, const QString& text)
{
    auto* chip = new TintedBox([](const ThemeData& th) {
        TintedBox::Look look;
        look.fill = th.colorScheme.surfaceContainerHighest;
        look.radius = 6;
        return look;
    });
    auto* row = rowLayout(chip, {6, 2, 8, 2}, 4);
    row->addWidget(glyphLabel(glyph, 12, [](const ThemeData& th) { return th.colorScheme.onSurfaceVariant; }));
    row->addWidget(themedLabel(text, styleLook(&TextTheme::labelSmall, onSurfaceVariant())));
    return chip;
}

// The position above the drag handle, on the secondary colour's tint; `position` is its number.
QWidget* positionTab(QLabel* position)
{
    auto* tab = new TintedBox([](const ThemeData& th) {
        TintedBox::Look look;
        look.fill = scaledAlpha(th.colorScheme.secondary, 0.12);
        look.radius = 8;
        return look;
    });
    auto* column = columnLayout(tab, {8, 4, 8, 4}, 0);
    column->addWidget(position, 0, Qt::AlignHCenter);
    column->addWidget(glyphLabel(QStringLiteral("drag_indicator"), 16, [](const ThemeData& th) { return th.colorScheme.onSurfaceVariant; }),
                      0, Qt::AlignHCenter);
    return tab;
}

QString removeKey(int index)
{
    return QStringLiteral("video_merge_remove_%1").arg(index);
}

}  // namespace

// The position label starts empty and the button has no key from here, since the card has no place
// yet; setIndex fills in both. formatDuration is called during construction and not kept, so it
// need not outlive this call.
MergeFileCard::MergeFileCard(const MergeVideoItem& item, std::function<void(int index)> onRemove,
                             const std::function<QString(std::chrono::microseconds)>& formatDuration, QWidget* parent)
    : TintedBox(
          [](const ThemeData& th) {
              return TintedBox::Look{th.colorScheme.surface, {th.colorScheme.outlineVariant, 1}, kMergeFileCardRadius};
          },
          parent),
      position_(themedLabel(QString(),
                            styleLook(&TextTheme::titleSmall, [](const ThemeData& th) { return th.colorScheme.secondary; }, 1.0, 700))),
      remove_(appIconButton(IconButtonVariant::standard, QStringLiteral("close"), t("common.delete", "Delete")))
{
    setObjectName(MCPDebugKeys::videoMergeFile(item.path));
    setCursor(Qt::OpenHandCursor);
    auto* row = rowLayout(this, {8, 10, 12, 10}, 12);
    row->addWidget(positionTab(position_));
    row->addWidget(glyphLabel(QStringLiteral("movie"), 22, [](const ThemeData& th) { return th.colorScheme.primary; }));

    auto* texts = columnLayout(4);
    texts->addWidget(themedElidedLabel(item.fileName, 1, styleLook(&TextTheme::bodyMedium, onSurface(), 1.0, 600)));
    auto* chips = rowLayout(6);
    chips->addWidget(infoChip(QStringLiteral("schedule"), formatDuration(item.duration)));
    chips->addWidget(infoChip(QStringLiteral("storage"), item.sizeLabel));
    chips->addStretch(1);
    texts->addLayout(chips);
    row->addLayout(texts, 1);

    // Captures the card rather than a number: index_ is read at the click, so a card moved from
    // place 3 to 1 reports 1 without reconnecting. onRemove is called unchecked and must hold a
    // function.
    QObject::connect(remove_, &QToolButton::clicked, this, [this, onRemove = std::move(onRemove)] { onRemove(index_); });
    row->addWidget(remove_);
    setAccessibleName(joinedPhrases({item.fileName, formatDuration(item.duration), item.sizeLabel}));
}

void MergeFileCard::setIndex(int index)
{
    // index_ starts at -1, so the first call with 0 passes this test and fills the label and the
    // key.
    if (index == index_) {
        return;
    }
    index_ = index;
    // The label counts from 1 and the key from 0: place 0 shows "1" and is keyed
    // video_merge_remove_0.
    position_->setText(QString::number(index + 1));
    remove_->setObjectName(removeKey(index));
}

}  // namespace tolvane
