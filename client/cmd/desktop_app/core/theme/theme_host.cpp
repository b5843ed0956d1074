#include "core/theme/theme_host.h"

#include "core/platform/motion/reduced_motion.h"
#include "core/theme/restyle_batch.h"
#include "core/theme/theme_mode_notifier.h"
#include "core/theme/theme_sheet_regions.h"
#include "core/theme/theme_style_sheet.h"

#include <QApplication>
#include <QHash>

namespace tolvane {

namespace {

// The widgets that carry a host (its window and its scopes). Every themed widget looks its host up
// on each restyle, walking up from itself: a dynamic property read by name on each ancestor cost
// more than a tenth of a theme switch.
QHash<const QWidget*, ThemeHost*>& carriers()
{
    static QHash<const QWidget*, ThemeHost*> carriers;
    return carriers;
}

void carry(QWidget* widget, ThemeHost* host)
{
    const bool known = carriers().contains(widget);
    carriers().insert(widget, host);
    if (!known) {
        QObject::connect(widget, &QObject::destroyed, [widget] { carriers().remove(widget); });
    }
}

void drop(const QWidget* widget, const ThemeHost* host)
{
    const auto it = carriers().constFind(widget);
    if (it != carriers().cend() && it.value() == host) {
        carriers().erase(it);
    }
}

struct Look {
    QPalette palette;
    QFont font;
    QString styleSheet;

    void applyTo(QWidget* widget, ThemeSheetRegions* regions = nullptr) const
    {
        widget->setPalette(palette);
        widget->setFont(font);
        if (regions != nullptr) {
            regions->setSheet(styleSheet);
        } else {
            widget->setStyleSheet(styleSheet);
        }
    }
};

// The platform's palette, taken before the app's host sets its own.
const QPalette& platformPalette()
{
    static const QPalette palette = QGuiApplication::palette();
    return palette;
}

Look lookOf(const ThemeData& theme)
{
    return Look{paletteFor(theme), appFont(theme), styleSheetFor(theme)};
}

}  // namespace

ThemeHost::ThemeHost(QWidget* window, ThemeData theme)
    : QObject(window), current_(std::move(theme))
{
    attach(window);
}

ThemeHost::ThemeHost(QWidget* window, ThemeModeNotifier* mode, ThemeFamilyNotifier* family,
                     QRgb seed)
    : QObject(window), mode_(mode), family_(family), seed_(seed)
{
    platformPalette();
    replacedApplicationPalette_ = QGuiApplication::palette();
    attach(window);
    rebuildFromChoices();
    connect(mode_, &NotifierBase::changed, this, [this] { rebuildFromChoices(); });
    connect(family_, &NotifierBase::changed, this, [this] { rebuildFromChoices(); });
    // The app's own host: a change of choice applies at once when the desktop asks for less motion.
    followReducedMotion(this, [this](bool reduced) { setReducedMotion(reduced); });
}

ThemeHost::~ThemeHost()
{
    if (replacedApplicationPalette_) {
        QApplication::setPalette(*replacedApplicationPalette_);
    }
    // Views looking the theme up after this must not reach a host that is gone.
    if (window_) {
        drop(window_, this);
    }
    for (const auto& scope : scopes_) {
        if (scope) {
            drop(scope, this);
        }
    }
}

void ThemeHost::extendTo(QWidget* widget)
{
    scopes_.removeIf([](const QPointer<QWidget>& scope) { return scope.isNull(); });
    if (!scopes_.contains(widget)) {
        scopes_.append(widget);
    }
    carry(widget, this);
    const RestyleBatch batch;
    lookOf(current_).applyTo(widget);
}

void ThemeHost::attach(QWidget* window)
{
    window_ = window;
    carry(window, this);
    applyCurrent();
}

void ThemeHost::rebuildFromChoices()
{
    const auto family = family_->state();
    const auto mode = mode_->state();
    const bool dark = mode == ThemeMode::dark || (mode == ThemeMode::system && systemIsDark());
    setTheme(dark ? AppTheme::darkThemeFor(family, seed_) : AppTheme::lightThemeFor(family, seed_));
}

// In one step, under reduced motion or not: restyling the window for each frame of an
// interpolation takes far longer than a frame, so the change would drag on through washed-out
// half-way themes.
void ThemeHost::setTheme(ThemeData target)
{
    current_ = std::move(target);
    applyCurrent();
}

void ThemeHost::applyCurrent()
{
    {
        const RestyleBatch batch;
        const Look look = lookOf(current_);
        if (replacedApplicationPalette_) {
            QApplication::setPalette(look.palette);
        }
        if (window_) {
            look.applyTo(window_, regions_);
        }
        for (const auto& scope : scopes_) {
            if (scope) {
                look.applyTo(scope);
            }
        }
    }
    emit themeChanged();
}

void ThemeHost::splitSheet()
{
    if (!regions_ && window_) {
        regions_ = new ThemeSheetRegions(window_, window_->styleSheet());
    }
}

ThemeSheetRegions* ThemeHost::sheetRegions() const
{
    return regions_;
}

void ThemeHost::splitSheetAt(QWidget* widget)
{
    ThemeSheetRegions::markSplit(widget);
    if (ThemeHost* host = hostOf(widget); host != nullptr && host->regions_) {
        host->regions_->splitAt(widget);
    }
}

ThemeHost* ThemeHost::hostOf(const QWidget* widget)
{
    const auto& hosts = carriers();
    for (auto* w = widget; w != nullptr && !hosts.isEmpty(); w = w->parentWidget()) {
        if (const auto it = hosts.constFind(w); it != hosts.cend()) {
            return it.value();
        }
    }
    return nullptr;
}

const ThemeData& ThemeHost::of(const QWidget* widget)
{
    if (const auto* host = hostOf(widget)) {
        return host->theme();
    }
    static const ThemeData fallback =
        AppTheme::lightThemeFor(AppThemeFamily::minimal, defaultThemeSeedColor);
    return fallback;
}

bool ThemeHost::systemIsDark()
{
    return qGray(platformPalette().color(QPalette::Window).rgb()) < 128;
}

}  // namespace tolvane
