/*
 * Builds the settings row with its icon, title, subtitle and trailing widget, and the small glyph
 * and divider helpers used beside it. A mouse release, a key press and a screen reader's press
 * action all end in tap(), the one place that checks both for an action and for the enabled state.
 * Whether `onTap_` is set also decides the cursor and the focus policy, so the action is changed
 * through setTapAction, which updates them.
 */
#include "core/settings_rows/settings_tile.h"

#include "core/widgets/layout/box_layout.h"
#include "core/widgets/text/glyph_icon.h"
#include "core/widgets/theme/theme_watch.h"
#include "core/widgets/cards/tinted_box.h"

#include <QAccessibleWidget>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QVBoxLayout>

namespace tolvane {

namespace {

// A row with a tap action is told to a screen reader as a button whose default action taps it,
// as the pointer and Enter/Space do; a row without one keeps the plain widget's interface.
class TileInterface : public QAccessibleWidget {
public:
    explicit TileInterface(SettingsTile* tile) : QAccessibleWidget(tile, QAccessible::Button) {}

    // Answered from the tile's present state, while the role given to the base class in the
    // constructor is fixed.
    QAccessible::Role role() const override
    {
        return tile()->tappable() ? QAccessible::Button : QAccessible::Client;
    }
    QStringList actionNames() const override
    {
        QStringList names = QAccessibleWidget::actionNames();
        if (tile()->tappable() && tile()->isEnabled()) {
            names.prepend(pressAction());
        }
        return names;
    }
    void doAction(const QString& name) override
    {
        if (name == pressAction()) {
            tile()->tap();
            return;
        }
        QAccessibleWidget::doAction(name);
    }

private:
    SettingsTile* tile() const { return static_cast<SettingsTile*>(widget()); }
};

QAccessibleInterface* tileInterface(const QString&, QObject* object)
{
    if (auto* tile = qobject_cast<SettingsTile*>(object)) {
        return new TileInterface(tile);
    }
    // Null lets Qt go on to its other factories, so widgets that are not a SettingsTile keep their
    // usual interface.
    return nullptr;
}

void installTileInterface()
{
    // The initialiser of a static local runs once, so the factory is installed with the first tile
    // and not again for each later one.
    static const bool installed = [] {
        QAccessible::installFactory(tileInterface);
        return true;
    }();
    Q_UNUSED(installed);
}

} // namespace

SettingsTile::SettingsTile(QWidget* leading, const QString& title, const QString& subtitle, QWidget* trailing,
                           std::function<void()> onTap, const QString& key, TextLookFn titleLook, QWidget* parent)
    : QWidget(parent), trailing_(trailing), onTap_(std::move(onTap))
{
    installTileInterface();
    if (!key.isEmpty()) {
        setObjectName(key);
    }
    setAccessibleName(title);
    auto* row = rowLayout(this, {16, 10, 16, 10}, 14);
    if (leading) {
        row->addWidget(leading, 0, Qt::AlignVCenter);
    }
    auto* texts = columnLayout(2);
    title_ = themedLabel(title, titleLook ? std::move(titleLook) : styleLook(&TextTheme::bodyLarge, onSurface()));
    // The look reads `subtitleColor_` each time it is evaluated rather than capturing a colour, so
    // setSubtitleColor has only to replace the function and apply the theme watches again. An
    // empty function brings back the default colour.
    subtitle_ = themedLabel(subtitle, styleLook(&TextTheme::bodySmall, [this](const ThemeData& theme) {
        return subtitleColor_ ? subtitleColor_(theme) : onSurfaceVariant()(theme);
    }));
    subtitle_->setVisible(!subtitle.isEmpty());
    texts->addWidget(title_);
    texts->addWidget(subtitle_);
    row->addLayout(texts, 1);
    if (trailing_) {
        row->addWidget(trailing_, 0, Qt::AlignVCenter | Qt::AlignRight);
    }
    updateCursor();
}

void SettingsTile::setSubtitle(const QString& subtitle)
{
    subtitle_->setText(subtitle);
    subtitle_->setVisible(!subtitle.isEmpty());
}

void SettingsTile::setSubtitleColor(ColorFn color)
{
    subtitleColor_ = std::move(color);
    applyThemeWatches(subtitle_);
}

void SettingsTile::setTitle(const QString& title)
{
    title_->setText(title);
    setAccessibleName(title);
}

void SettingsTile::setTapAction(std::function<void()> onTap)
{
    onTap_ = std::move(onTap);
    updateCursor();
}

void SettingsTile::tap()
{
    // The action may change what the row shows, its own action included: it runs from a copy.
    if (const std::function<void()> action = onTap_; action && isEnabled()) {
        action();
    }
}

void SettingsTile::updateCursor()
{
    // Without an action the row is no Tab stop and shows the plain arrow, so it does not look
    // operable.
    setCursor(onTap_ ? Qt::PointingHandCursor : Qt::ArrowCursor);
    setFocusPolicy(onTap_ ? Qt::StrongFocus : Qt::NoFocus);
}

void SettingsTile::mouseReleaseEvent(QMouseEvent* event)
{
    // Qt sends the release to the widget that got the press, even outside it: dragging off the row
    // before letting go cancels the tap.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
        tap();
    }
    QWidget::mouseReleaseEvent(event);
}

void SettingsTile::keyPressEvent(QKeyEvent* event)
{
    // With an action these keys are consumed here; without one they go on to the base class and so
    // to the parent.
    if (onTap_ && (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter || event->key() == Qt::Key_Space)) {
        tap();
        return;
    }
    QWidget::keyPressEvent(event);
}

QLabel* settingsGlyph(const QString& glyph, ColorFn color)
{
    // An empty function stands for the primary colour, read from whichever theme is passed in.
    if (!color) {
        color = [](const ThemeData& t) { return t.colorScheme.primary; };
    }
    return glyphLabel(glyph, 22, std::move(color));
}

QLabel* settingsChevron()
{
    return glyphLabel(QStringLiteral("chevron_right"), 20, onSurfaceVariant());
}

QWidget* settingsDivider()
{
    auto* line = new TintedBox([](const ThemeData& t) { return t.colorScheme.outlineVariant; }, 0);
    line->setFixedHeight(1);
    line->setObjectName(QStringLiteral("settings_divider"));
    return line;
}

} // namespace tolvane
