/*
 * A tile builds the parts of both modes and both widths once and binds their visibility and size
 * to stateSet. setState() stores the three flags and then emits that signal, so the bound parts
 * read the new values. The tile never changes its own selection: presses and the check box go out
 * as signals, and the owner answers with setState().
 */
#include "features/lan_share/presentation/remote_browser/remote_browser_entry_tile.h"

#include "core/debug/mcp_debug_keys.h"

#include "features/lan_share/presentation/common/lan_looks.h"
#include "core/i18n/tr_literal.h"
#include "core/widgets/binding/bound_part.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/cards/tinted_box.h"
#include "core/theme/color_lerp.h"

#include "core/labels/file_icon_utils.h"
#include "core/widgets/input/app_buttons.h"
#include "core/widgets/text/elided_label.h"
#include "core/widgets/text/glyph_icon.h"
#include "core/widgets/theme/scheme_color_of.h"
#include "core/widgets/theme/theme_context.h"
#include "core/widgets/text/themed_text.h"

#include <QCheckBox>
#include <QDateTime>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QToolButton>
#include <QVBoxLayout>

namespace tolvane {

namespace {

// Compared when the button is released, with no timer running: a press of 500 ms is long, one of
// 499 ms is a tap.
constexpr qint64 kLongPressMs = 500;

QLabel* entryIcon(const RemoteEntry& entry, double size, QWidget* context)
{
    if (entry.isDirectory)
        return glyphLabel(QStringLiteral("folder"), size, tertiaryOrSecondary);
    auto* label = new QLabel;
    const QColor color = FileIconUtils::colorForFile(entry.name);
    label->setPixmap(FileIconUtils::iconForFile(entry.name, color).pixmap(int(size), int(size)));
    label->setAlignment(Qt::AlignCenter);
    Q_UNUSED(context);
    return label;
}

} // namespace

QString remoteEntryDate(const QDateTime& at)
{
    // Converted before the date is taken, so the day can differ from the local one: 00:30 on 5
    // January at UTC+8 gives 4 January.
    const QDate date = at.toUTC().date();
    return QStringLiteral("%1-%2-%3").arg(date.year()).arg(date.month(), 2, 10, QLatin1Char('0')).arg(date.day(), 2, 10, QLatin1Char('0'));
}

QString remoteEntryDetail(const RemoteEntry& entry)
{
    if (entry.isDirectory)
        return QString();
    QString detail = entry.formattedSize();
    if (entry.modifiedAt)
        detail += QStringLiteral(" · ") + remoteEntryDate(*entry.modifiedAt);
    return detail;
}

RemoteBrowserEntryTile::RemoteBrowserEntryTile(const RemoteEntry& entry, bool selectionMode, bool selected, bool compact,
    QWidget* parent)
    : QWidget(parent), entry_(entry), selectionMode_(selectionMode), selected_(selected), compact_(compact)
{
    const Follow set(this, &RemoteBrowserEntryTile::stateSet);
    setObjectName(MCPDebugKeys::lanRemoteEntry(entry.name));
    setCursor(Qt::PointingHandCursor);
    setAccessibleName(entry.name);
    // Each form has its icons at its own size; the form's own show.
    const auto sized = [this, set](QLabel* icon, bool compactForm, std::function<bool()> inMode) {
        // An icon shows when both its form and its mode hold, so one of the four is visible at a
        // time: 28 or 32 pixels while browsing, 22 or 24 while selecting, the smaller of each pair
        // being the compact one.
        bindShown(icon, set, [this, compactForm, inMode = std::move(inMode)] { return compact_ == compactForm && inMode(); });
        return icon;
    };
    const auto selecting = [this] { return selectionMode_; };
    const auto browsing = [this] { return !selectionMode_; };
    auto* row = rowLayout(this, {12, 6, 8, 6}, 10);
    auto* lead = new QWidget;
    // The check box and the browsing icon share this fixed width, so the name does not move
    // sideways when the mode changes.
    bindValue(lead, set, [this] { return compact_ ? 36 : 44; }, &QWidget::setFixedWidth);
    auto* leadLayout = rowLayout(lead, {0, 0, 0, 0});
    auto* check = new QCheckBox;
    check->setObjectName(QStringLiteral("lan_remote_entry_check"));
    bindChecked(check, set, [this] { return selected_; });
    bindShown(check, set, selecting);
    // clicked comes from a press and not from setChecked(), so setting the tick from selected_
    // does not report a toggle again.
    connect(check, &QCheckBox::clicked, this, &RemoteBrowserEntryTile::selectionToggled);
    leadLayout->addWidget(check, 0, Qt::AlignCenter);
    leadLayout->addWidget(sized(entryIcon(entry, 28, this), true, browsing), 0, Qt::AlignCenter);
    leadLayout->addWidget(sized(entryIcon(entry, 32, this), false, browsing), 0, Qt::AlignCenter);
    row->addWidget(lead);
    auto* text = columnLayout(2);
    ElidedLabel* name = themedElidedLabel(entry.name, compact ? 4 : 2,
        styleLook(&TextTheme::bodyMedium, onSurface(), 1.0, QFont::Medium), QStringLiteral("lan_remote_entry_name"));
    bindValue(name, set, [this] { return compact_ ? 4 : 2; }, &ElidedLabel::setMaxLines);
    text->addWidget(name);
    // remoteEntryDetail() is empty for a folder; without a label the name stands alone and leaves
    // no blank second line.
    if (!entry.isDirectory) {
        QLabel* detail = themedLabel(remoteEntryDetail(entry), styleLook(&TextTheme::bodySmall, onSurfaceVariant()),
            QStringLiteral("lan_remote_entry_detail"));
        detail->setWordWrap(false);
        text->addWidget(detail);
    }
    row->addLayout(text, 1);
    row->addWidget(sized(entryIcon(entry, 22, this), true, selecting));
    row->addWidget(sized(entryIcon(entry, 24, this), false, selecting));
    download_ = appIconButton(IconButtonVariant::standard, QStringLiteral("download"),
        entry.isDirectory ? t("lan.download_folder", "下载文件夹") : t("lan.download", "下载"),
        QStringLiteral("lan_remote_entry_download"));
    bindValue(download_, set, [this] { return compact_ ? 36 : 40; }, [](QToolButton* button, int side) { button->setFixedSize(side, side); });
    bindShown(download_, set, browsing);
    connect(download_, &QToolButton::clicked, this, &RemoteBrowserEntryTile::downloadRequested);
    row->addWidget(download_);
    if (entry.isDirectory) {
        QLabel* chevron = glyphLabel(QStringLiteral("chevron_right"), 20, onSurfaceVariant());
        bindShown(chevron, set, [this] { return !selectionMode_ && !compact_; });
        row->addWidget(chevron);
    }
}

// The flags are set before the signal, since the bindings read them when it arrives. update() is
// needed besides, because paintEvent() reads the flags directly and follows no binding.
void RemoteBrowserEntryTile::setState(bool selectionMode, bool selected, bool compact)
{
    selectionMode_ = selectionMode;
    selected_ = selected;
    compact_ = compact;
    emit stateSet();
    update();
}

// The base handler is not called, so the press stays accepted and the matching release comes to
// this tile.
void RemoteBrowserEntryTile::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        pressedAt_ = QDateTime::currentMSecsSinceEpoch();
}

// Sorts a left release inside the tile into one of three signals. Selection mode is tested first,
// so a press of 800 ms toggles the entry there, while outside that mode it is a long press.
void RemoteBrowserEntryTile::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || !rect().contains(event->position().toPoint()))
        return;
    // -1 means no press is recorded; without that test, a release lacking a press would be
    // measured from the epoch and count as long.
    const bool longPress = pressedAt_ >= 0 && QDateTime::currentMSecsSinceEpoch() - pressedAt_ >= kLongPressMs;
    pressedAt_ = -1;
    if (selectionMode_)
        emit selectionToggled();
    else if (longPress)
        emit longPressed();
    else
        emit tapped();
}

// Fills the background behind the child widgets of a ticked entry; a tick held outside selection
// mode is not painted.
void RemoteBrowserEntryTile::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    if (selectionMode_ && selected_)
        painter.fillRect(rect(), themeOf(this).colorScheme.primaryContainer);
}

} // namespace tolvane
