/*
 * Finds icons and pictures that did not follow a theme switch. The constructor renders the
 * pictures of the visible widgets under a root into images; leftInOldTheme renders the same
 * widgets again, goes on with those whose images came out identical, and looks up the ink of each
 * image among the role colours of both schemes. So an object has to be built while the old theme
 * is in force and asked once the new one has settled. addNew merges the answers of several
 * switches, telling pictures apart by the text in front of " keeps the ".
 */
#include "pictures_across_themes.h"

#include "testing/themed_placement/picture_ink.h"

#include <QAbstractButton>
#include <QIcon>
#include <QLabel>
#include <QTabBar>

#include <algorithm>
#include <cstdlib>
#include <optional>

namespace tolvane::test {
namespace {

// Every picture a widget shows as an icon: a button's icon, a label's picture, a tab's icons.
QList<QImage> picturesOf(const QWidget* widget)
{
    QList<QImage> pictures;
    const qreal ratio = widget->devicePixelRatioF();
    if (const auto* button = qobject_cast<const QAbstractButton*>(widget); button != nullptr && !button->icon().isNull()) {
        // Rendered in the mode and state the button is in now, so one disabled or checked between
        // the two readings may give another image and then counts as changed.
        const QIcon::Mode mode = button->isEnabled() ? QIcon::Normal : QIcon::Disabled;
        const QIcon::State state = button->isChecked() ? QIcon::On : QIcon::Off;
        pictures << button->icon().pixmap(button->iconSize(), ratio, mode, state).toImage();
    } else if (const auto* label = qobject_cast<const QLabel*>(widget); label != nullptr && !label->pixmap().isNull()) {
        pictures << label->pixmap().toImage();
    } else if (const auto* tabs = qobject_cast<const QTabBar*>(widget)) {
        for (int i = 0; i < tabs->count(); ++i) {
            if (!tabs->tabIcon(i).isNull()) {
                pictures << tabs->tabIcon(i).pixmap(tabs->iconSize(), ratio).toImage();
            }
        }
    }
    // One pixel format for both readings: QImage takes images of different formats as unequal even
    // where they look alike.
    for (QImage& picture : pictures) {
        picture = picture.convertToFormat(QImage::Format_ARGB32);
    }
    return pictures;
}

bool near(const QColor& a, const QColor& b, int by)
{
    return std::abs(a.red() - b.red()) <= by && std::abs(a.green() - b.green()) <= by && std::abs(a.blue() - b.blue()) <= by;
}

// The role of `from` whose colour `ink` is, where `to` gives that role another colour; nothing when
// some role of that colour keeps it in `to` (the picture may be that role's in both).
std::optional<QString> roleLeft(const QColor& ink, const ColorScheme& from, const ColorScheme& to)
{
    std::optional<QString> left;
    for (const ColorSchemeRole& role : colorSchemeRoles()) {
        const QColor& was = from.*role.member;
        // Two steps a channel are let through: ink #202020 matches a role of #222222 but not one
        // of #232323.
        if (!near(was, ink, 2)) {
            continue;
        }
        // A role moving by at most 24 on each channel counts as kept: 40,40,40 to 64,64,64 is
        // kept, to 65,40,40 is not. One such role clears the picture, even after another has
        // matched.
        if (near(was, to.*role.member, 24)) {
            return std::nullopt;
        }
        // The first match gives the name, but the loop goes on, as a later role may still clear
        // the picture.
        left = left.value_or(QString::fromLatin1(role.name));
    }
    return left;
}

QString describedPicture(const QWidget* widget)
{
    // Two unnamed widgets of one class under the same named parent get the same words, and addNew
    // then takes them for one picture.
    QString path = QString::fromLatin1(widget->metaObject()->className()) + QLatin1Char(' ') + widget->objectName();
    for (const QWidget* up = widget->parentWidget(); up != nullptr; up = up->parentWidget()) {
        if (!up->objectName().isEmpty()) {
            return path + QStringLiteral(" in ") + up->objectName();
        }
    }
    return path;
}

}  // namespace

PicturesAcrossThemes::PicturesAcrossThemes(QWidget* root)
{
    for (QWidget* widget : root->findChildren<QWidget*>()) {
        if (widget->isVisible()) {
            if (QList<QImage> pictures = picturesOf(widget); !pictures.isEmpty()) {
                read_.append({widget, std::move(pictures)});
            }
        }
    }
}

QStringList PicturesAcrossThemes::leftInOldTheme(const QString& where, const ColorScheme& from, const ColorScheme& to) const
{
    QStringList left;
    for (const Read& read : read_) {
        // The whole list is compared, so a tab bar with a single repainted icon is passed over
        // altogether.
        if (read.widget.isNull() || !read.widget->isVisible() || picturesOf(read.widget) != read.pictures) {
            continue;
        }
        for (const QImage& picture : read.pictures) {
            const std::optional<QColor> ink = pictureInk(picture);
            if (const std::optional<QString> role = ink ? roleLeft(*ink, from, to) : std::nullopt) {
                left << where + QStringLiteral(": ") + describedPicture(read.widget) + QStringLiteral(" keeps the ")
                        + (from.isDark() ? QStringLiteral("dark ") : QStringLiteral("light ")) + *role + QStringLiteral(" (")
                        + ink->name() + QLatin1Char(')');
                // One line a widget is enough: its further pictures would share the same
                // description.
                break;
            }
        }
    }
    return left;
}

void PicturesAcrossThemes::addNew(QStringList& left, const QStringList& found)
{
    // A line without the marker is compared whole, since left() with -1 returns the full string.
    const auto pictureOf = [](const QString& line) { return line.left(line.indexOf(QStringLiteral(" keeps the "))); };
    for (const QString& line : found) {
        const QString picture = pictureOf(line);
        if (std::none_of(left.cbegin(), left.cend(), [&](const QString& named) { return pictureOf(named) == picture; })) {
            left << line;
        }
    }
}

}  // namespace tolvane::test
