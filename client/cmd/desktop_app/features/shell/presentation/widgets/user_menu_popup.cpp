/*
 * Lays the entries out as a column in a frameless popup window and reports a pick through
 * selected(). setEntries() can run again while the popup is open and rebuilds the whole column;
 * when its adjustSize() changes the size, resizeEvent() applies a new rounded mask. Keys reach
 * moveByKey() in two ways, from the popup's own keyPressEvent() and from the rows through
 * eventFilter(), and it moves the focus among what rows() finds. Showing and hiding are announced
 * to assistive technology as the start and end of a menu.
 */
#include "features/shell/presentation/widgets/user_menu_popup.h"

#include "core/widgets/layout/clear_layout.h"
#include "core/theme/theme_style_sheet.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/window/rounded_window_mask.h"
#include "core/widgets/theme/theme_context.h"
#include "features/shell/presentation/widgets/user_menu_badges.h"
#include "features/shell/presentation/widgets/user_menu_row.h"

#include <QAccessible>
#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

namespace tolvane {

namespace {
constexpr int kPadding = 8;
constexpr int kHeaderPadding = 16;
constexpr int kHeaderAvatar = 40;
// Used both for the window mask and for the outline drawn in paintEvent(); with two different
// values the cut corner and the drawn one would not match.
constexpr int kRadius = 12;
constexpr int kDividerMargin = 6;

QWidget* header(const UserMenuEntry& entry, const QString& initial)
{
    auto* box = new QWidget;
    box->setObjectName(entry.automationKey);
    auto* row = rowLayout(box, {kHeaderPadding, kHeaderPadding, kHeaderPadding, kHeaderPadding});
    auto* avatar = new UserAvatarCircle(initial, false, kHeaderAvatar);
    avatar->setNeutral(entry.iconTone != UserMenuTone::primary);
    row->addWidget(avatar);
    auto* texts = new QVBoxLayout;
    auto* name = new QLabel(entry.title);
    name->setObjectName(QStringLiteral("user_menu_header_name"));
    name->setTextFormat(Qt::PlainText);
    QFont font = name->font();
    font.setBold(true);
    name->setFont(font);
    auto* second = new QLabel(entry.subtitle);
    second->setObjectName(QStringLiteral("user_menu_header_detail"));
    second->setTextFormat(Qt::PlainText);
    if (entry.subtitle.isEmpty()) {
        second->hide();
    }
    texts->addWidget(name);
    texts->addWidget(second);
    row->addLayout(texts, 1);
    return box;
}

// A hairline in the theme's outline colour, with room above and below.
QWidget* divider(const QColor& color)
{
    auto* holder = new QWidget;
    auto* column = columnLayout(holder, {0, kDividerMargin, 0, kDividerMargin});
    auto* line = new QWidget;
    line->setFixedHeight(1);
    // The colour is written into the style sheet as text, so a theme change shows only once
    // setEntries() builds the dividers again.
    line->setStyleSheet(QStringLiteral("background: %1;").arg(cssColor(color)));
    column->addWidget(line);
    return holder;
}
}  // namespace

UserMenuPopup::UserMenuPopup(const QList<UserMenuEntry>& entries, const QString& initial, QWidget* parent)
    : QFrame(parent, Qt::Popup | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("user_menu_popup"));
    setFixedWidth(kWidth);
    // The popup takes the keyboard when it opens; Tab moves on to its entries.
    setFocusPolicy(Qt::StrongFocus);
    // The layout must exist before setEntries(), which casts layout() and fills it without a
    // check.
    columnLayout(this, {kPadding, kPadding, kPadding, kPadding}, 0);
    setEntries(entries, initial);
}

void UserMenuPopup::setEntries(const QList<UserMenuEntry>& entries, const QString& initial)
{
    auto* column = static_cast<QVBoxLayout*>(layout());
    clearLayout(column);
    for (const UserMenuEntry& entry : entries) {
        switch (entry.kind) {
        case UserMenuEntry::Kind::header:
            // Heard as the menu's name: whose menu it is.
            setAccessibleName(entry.title);
            column->addWidget(header(entry, initial));
            break;
        case UserMenuEntry::Kind::divider:
            column->addWidget(divider(themeOf(this).colorScheme.outlineVariant));
            break;
        case UserMenuEntry::Kind::sectionTitle:
        case UserMenuEntry::Kind::item: {
            auto* row = new UserMenuRow(entry, this);
            // A focused row gets the keys before the popup does; the filter lets the arrow keys
            // work there too.
            row->installEventFilter(this);
            column->addWidget(row);
            if (entry.kind == UserMenuEntry::Kind::item) {
                const QString value = entry.value;
                connect(row, &QAbstractButton::clicked, this, [this, value] {
                    // The popup is off the screen before the choice is acted on. Emitting after
                    // close() works because WA_DeleteOnClose, set by the button, deletes through
                    // the event loop and not at once.
                    close();
                    emit selected(value);
                });
            }
            break;
        }
        }
    }
    adjustSize();
}

// Children are listed in the order they were added, which moveByKey() relies on. Section titles
// are rows as well and are included.
QList<UserMenuRow*> UserMenuPopup::rows() const
{
    return findChildren<UserMenuRow*>();
}

UserMenuRow* UserMenuPopup::row(const QString& automationKey) const
{
    return findChild<UserMenuRow*>(automationKey);
}

bool UserMenuPopup::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress && moveByKey(static_cast<QKeyEvent*>(event)->key())) {
        return true;
    }
    return QFrame::eventFilter(watched, event);
}

void UserMenuPopup::keyPressEvent(QKeyEvent* event)
{
    // Other keys go to the base class, where Qt closes a popup on Escape.
    if (!moveByKey(event->key())) {
        QFrame::keyPressEvent(event);
    }
}

// Up and Down go from entry to entry, round the ends, Home and End to the first and the last, as
// in a menu; from the popup itself (as it opens) Down starts on the first entry, Up on the last.
bool UserMenuPopup::moveByKey(int key)
{
    if (key != Qt::Key_Up && key != Qt::Key_Down && key != Qt::Key_Home && key != Qt::Key_End) {
        return false;
    }
    QList<UserMenuRow*> entries;
    for (UserMenuRow* row : rows()) {
        if (row->isVisible() && row->isEnabled() && row->focusPolicy() != Qt::NoFocus) {
            entries.append(row);
        }
    }
    if (entries.isEmpty()) {
        return true;
    }
    // When the focus is on the popup itself or outside it, the cast gives null and indexOf()
    // returns -1.
    const qsizetype at = entries.indexOf(qobject_cast<UserMenuRow*>(QApplication::focusWidget()));
    const qsizetype count = entries.size();
    qsizetype to = 0;
    if (key == Qt::Key_Home) {
        to = 0;
    } else if (key == Qt::Key_End) {
        to = count - 1;
    } else if (at < 0) {
        to = key == Qt::Key_Down ? 0 : count - 1;
    } else {
        // Up adds count - 1 instead of subtracting 1, since % would keep a negative sign: with 5
        // entries, Up from 0 gives (0 + 4) % 5 = 4, and Down from 4 gives 5 % 5 = 0.
        to = (at + (key == Qt::Key_Down ? 1 : count - 1)) % count;
    }
    entries.at(to)->setFocus(Qt::TabFocusReason);
    return true;
}

void UserMenuPopup::resizeEvent(QResizeEvent* event)
{
    QFrame::resizeEvent(event);
    applyRoundedMask(this, kRadius);
}

void UserMenuPopup::showEvent(QShowEvent* event)
{
    QFrame::showEvent(event);
    QWidget* focus = QApplication::focusWidget();
    // Focus already inside is left alone. The popup is compared separately because isAncestorOf()
    // is false for the widget itself.
    if (!focus || (focus != this && !isAncestorOf(focus))) {
        setFocus(Qt::PopupFocusReason);
    }
    QAccessibleEvent opened(this, QAccessible::PopupMenuStart);
    QAccessible::updateAccessibility(&opened);
}

void UserMenuPopup::hideEvent(QHideEvent* event)
{
    QAccessibleEvent closed(this, QAccessible::PopupMenuEnd);
    QAccessible::updateAccessibility(&closed);
    QFrame::hideEvent(event);
}

void UserMenuPopup::paintEvent(QPaintEvent*)
{
    const ThemeData& theme = themeOf(this);
    QPainter painter(this);
    // The surface colour reaches every pixel the mask keeps, so no corner is left unpainted.
    painter.fillRect(rect(), theme.colorScheme.surfaceContainerHigh);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(theme.colorScheme.outlineVariant, 1));
    painter.setBrush(Qt::NoBrush);
    // A 1 pixel pen is centred on its path, so the half pixel inset keeps the line whole and
    // inside the widget.
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), kRadius, kRadius);
}

}  // namespace tolvane
