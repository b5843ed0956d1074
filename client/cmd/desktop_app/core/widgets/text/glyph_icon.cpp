/*
 * Draws glyphs of the icon font into pixmaps and puts them on buttons, labels and tabs. A pixmap
 * cannot change colour by itself, so a redraw is registered with watchTheme, and each redraw reads
 * the theme and pixel ratio afresh. Buttons and labels keep their glyph and colour in a child
 * object; giving them another glyph changes that child, and the redraw registered first goes on
 * serving. Tabs and other icon holders go through themedGlyphIcon, whose callback carries
 * everything it needs.
 */
#include "core/widgets/text/glyph_icon.h"

#include "core/theme/app_icons.h"
#include "core/widgets/input/app_buttons.h"
#include "core/widgets/theme/theme_context.h"
#include "core/widgets/theme/theme_watch.h"

#include <QLabel>
#include <QPushButton>
#include <QTabBar>

#include <cmath>

namespace tolvane {

namespace {

constexpr double kButtonGlyphSize = 18;
constexpr double kDisabledOpacity = 0.38;

} // namespace

QPixmap glyphPixmap(const QString& glyph, double size, const QColor& color, qreal ratio)
{
    return iconFontGlyphPixmap(glyph, size, color, ratio);
}

QIcon buttonGlyphIcon(const QAbstractButton* button, const QString& glyph, const ColorFn& color)
{
    const ThemeData& theme = themeOf(button);
    const qreal ratio = button->devicePixelRatioF();
    QIcon drawn(glyphPixmap(glyph, kButtonGlyphSize, color ? color(theme) : buttonForegroundOf(button), ratio));
    // The disabled look is a pixmap of its own, in the theme's onSurface at 0.38 opacity whatever
    // `color` says. Without it Qt would derive a greyed picture from the normal one.
    QColor disabled = theme.colorScheme.onSurface;
    disabled.setAlphaF(kDisabledOpacity);
    drawn.addPixmap(glyphPixmap(glyph, kButtonGlyphSize, disabled, ratio), QIcon::Disabled);
    return drawn;
}

namespace {

// The glyph of a button, held by the button: drawn at its polish and on every theme change, and
// at once when it is given another.
class HeldButtonGlyph final : public QObject {
public:
    explicit HeldButtonGlyph(QPushButton* button) : QObject(button), button_(button) {}
    void set(QString glyph, ColorFn color)
    {
        glyph_ = std::move(glyph);
        color_ = std::move(color);
        // Before the polish only the values are stored; the redraw registered in setButtonGlyph
        // picks them up later.
        if (button_->testAttribute(Qt::WA_WState_Polished)) {
            apply();
        }
    }
    void apply() const { button_->setIcon(buttonGlyphIcon(button_, glyph_, color_)); }

private:
    QPushButton* button_;
    QString glyph_;
    ColorFn color_;
};

}  // namespace

void setButtonGlyph(QPushButton* button, const QString& glyph, ColorFn color)
{
    button->setIconSize(QSize(int(kButtonGlyphSize), int(kButtonGlyphSize)));
    // The holder has no Q_OBJECT, so findChild could not tell its type from other children;
    // dynamic_cast can.
    for (QObject* child : button->children()) {
        if (auto* held = dynamic_cast<HeldButtonGlyph*>(child)) {
            held->set(glyph, std::move(color));
            // Returning here keeps a second holder and a second theme watch from being added. It
            // also means `color` is moved from only once.
            return;
        }
    }
    auto* held = new HeldButtonGlyph(button);
    held->set(glyph, std::move(color));
    // The holder is a child of the button, which owns it, so the captured pointer needs no delete.
    watchTheme(button, [held] { held->apply(); });
}

namespace {

// The glyph a glyph label draws, held by the label, so that it can be given another.
class HeldGlyph final : public QObject {
public:
    HeldGlyph(QLabel* label, QString glyph, double size, ColorFn color)
        : QObject(label), label_(label), glyph_(std::move(glyph)), size_(size), color_(std::move(color))
    {
    }
    // `color_` must hold a function: there is no fallback to a foreground colour here, as
    // buttonGlyphIcon has for an empty one.
    void apply() const
    {
        label_->setPixmap(glyphPixmap(glyph_, size_, color_(themeOf(label_)), label_->devicePixelRatioF()));
    }
    void set(QString glyph, ColorFn color)
    {
        glyph_ = std::move(glyph);
        color_ = std::move(color);
        // Drawn now only once the label was drawn in its theme; before, its polish draws it.
        if (label_->testAttribute(Qt::WA_WState_Polished)) {
            apply();
        }
    }

private:
    QLabel* label_;
    QString glyph_;
    double size_;
    ColorFn color_;
};

}  // namespace

QLabel* glyphLabel(const QString& glyph, double size, ColorFn color, const QString& key)
{
    auto* label = new QLabel;
    if (!key.isEmpty())
        label->setObjectName(key);
    // Rounded up so that a fractional size is not clipped: 17.5 gives a box of 18 by 18. The box
    // stays as it is when setLabelGlyph swaps the glyph, which is drawn at the first size.
    label->setFixedSize(int(std::ceil(size)), int(std::ceil(size)));
    auto* held = new HeldGlyph(label, glyph, size, std::move(color));
    watchTheme(label, [held] { held->apply(); });
    return label;
}

// Works only on a label that carries a HeldGlyph child, as glyphLabel gives it; on any other label
// nothing happens.
void setLabelGlyph(QLabel* label, const QString& glyph, ColorFn color)
{
    for (QObject* child : label->children()) {
        if (auto* held = dynamic_cast<HeldGlyph*>(child)) {
            held->set(glyph, std::move(color));
            return;
        }
    }
}

void themedGlyphIcon(QWidget* widget, const QString& glyph, double size, ColorFn color,
                     std::function<void(const QIcon& icon)> set)
{
    themedGlyphIcon(widget, nullptr, glyph, size, std::move(color), std::move(set));
}

void themedGlyphIcon(QWidget* widget, QObject* owner, const QString& glyph, double size, ColorFn color,
                     std::function<void(const QIcon& icon)> set)
{
    // Glyph, size and both functions are captured by value, since the callback outlives this call.
    // `widget` is captured as a plain pointer and is also the widget being watched.
    watchTheme(widget, owner, [widget, glyph, size, color = std::move(color), set = std::move(set)] {
        set(QIcon(glyphPixmap(glyph, size, color(themeOf(widget)), widget->devicePixelRatioF())));
    });
}

void setTabGlyph(QTabBar* tabs, int index, const QString& glyph, double size, ColorFn color)
{
    // The tab is remembered by its position, not its identity: each redraw sets the icon of
    // whichever tab stands at `index` then. Call this once the tabs have their order.
    themedGlyphIcon(tabs, glyph, size, std::move(color), [tabs, index](const QIcon& icon) { tabs->setTabIcon(index, icon); });
}

} // namespace tolvane
