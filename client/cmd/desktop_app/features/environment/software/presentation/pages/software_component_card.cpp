/*
 * Shows one component as a card whose parts are made once in the constructor and then shown,
 * hidden or refilled from item_. setItem swaps in a new reading and emits itemChanged, which the
 * bindings follow, so sections that do not apply are hidden rather than removed. The repair and
 * copy buttons pass the current id or texts to the page's callbacks. The object name, accessible
 * name and repair button key come from the first item, so a card has to stay with one component.
 */
#include "features/environment/software/presentation/pages/software_component_card.h"

#include "core/debug/mcp_debug_keys.h"
#include "core/i18n/tr.h"
#include "core/i18n/tr_literal.h"
#include "core/theme/theme_style_sheet.h"
#include "core/widgets/input/app_buttons.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/text/glyph_icon.h"
#include "core/widgets/text/icon_label.h"
#include "core/widgets/theme/theme_context.h"
#include "core/widgets/theme/theme_watch.h"
#include "features/environment/presentation/widgets/environment_small_views.h"
#include "features/environment/software/presentation/pages/parts/software_manifest_details.h"
#include "features/environment/software/presentation/pages/parts/software_repair_button.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace tolvane {

namespace {

constexpr int kPadding = 16;
constexpr int kGap = 10;
constexpr int kDetailLabelWidth = 40;

ColorFn successColor()
{
    return [](const ThemeData& theme) { return statusVisualOf(theme).success; };
}

ColorFn warningColor()
{
    return [](const ThemeData& theme) { return statusVisualOf(theme).warning; };
}

ColorFn dangerColor()
{
    return [](const ThemeData& theme) { return statusVisualOf(theme).error; };
}

// Label and value are functions, so they can be computed again after each change, while the glyph
// stays fixed.
QWidget* detailRow(const Follow& follow, const QString& glyph, EnvironmentText label, EnvironmentText value)
{
    auto* row = new QWidget;
    auto* line = rowLayout(row, {0, 0, 0, 0}, 6);
    line->addWidget(glyphLabel(glyph, 14, onSurfaceVariant()));
    auto* name = environmentBoundLabel(follow, std::move(label), sizeLook(13, 400, onSurface()));
    // The same width in each row makes the values start at the same place, whatever the length of
    // the label.
    name->setFixedWidth(kDetailLabelWidth);
    line->addWidget(name);
    auto* shown = environmentBoundLabel(follow, std::move(value), monoLook(13, 400, onSurfaceVariant()));
    shown->setTextInteractionFlags(Qt::TextSelectableByMouse);
    line->addWidget(shown, 1);
    return row;
}

QLabel* guideBox()
{
    auto* box = new QLabel;
    box->setObjectName(QStringLiteral("environment_software_install_guide"));
    // QLabel otherwise guesses the format from the text, and a guide with something like
    // "<version>" in it could be shown as rich text with that part lost.
    box->setTextFormat(Qt::PlainText);
    box->setWordWrap(true);
    box->setTextInteractionFlags(Qt::TextSelectableByMouse);
    box->setMinimumHeight(36);
    watchTheme(box, [box] {
        const ThemeData& theme = themeOf(box);
        QFont font(QStringLiteral("DejaVu Sans Mono"));
        font.setFamilies({QStringLiteral("DejaVu Sans Mono")});
        // Where the named family is not installed, the hint makes Qt look for another monospace
        // font.
        font.setStyleHint(QFont::Monospace);
        font.setPixelSize(13);
        box->setFont(font);
        box->setStyleSheet(QStringLiteral("QLabel { color: %1; background: %2; border-radius: 8px; padding: 10px;"
                                          " line-height: 160%; }")
                               .arg(cssColor(theme.colorScheme.onSurface), cssColor(semanticColorsOf(theme).surfaceSubtle)));
    });
    return box;
}

// A part of the card below what is above it, `gap` apart, shown while `shown` holds.
QVBoxLayout* section(QVBoxLayout* column, const Follow& follow, int gap, std::function<bool()> shown)
{
    auto* box = new QWidget;
    // The gap is the box's own top margin, so it vanishes when the section is hidden. Spacing
    // added to the outer column would stay behind as an empty strip.
    auto* inner = columnLayout(box, {0, gap, 0, 0}, 0);
    bindShown(box, follow, std::move(shown));
    column->addWidget(box);
    return inner;
}

} // namespace

// Item and platform are copied and later replaced together through setItem. The press handlers
// keep their own copy of `actions` and call `repair` and `copy` without a test, so those two must
// be set; `refresh` is not used by the card.
SoftwareComponentCard::SoftwareComponentCard(const SoftwareItem& item, const QString& platform,
    SoftwarePageActions actions, QWidget* parent)
    : EnvironmentCard(kPadding, parent), item_(item), platform_(platform)
{
    // The list keeps a card by the component's id and name: the key and the name stay the card's.
    setObjectName(MCPDebugKeys::environmentSoftwareItem(item.name));
    setAccessibleName(item.name);
    // Detection alone decides the border: a detected but outdated component keeps the success
    // border, and its badge and version line carry the warning.
    setBorder([this](const ThemeData& theme) {
        return item_.detected ? statusVisualOf(theme).successBorder : statusVisualOf(theme).warningBorder;
    }, 1.0);
    const Follow follow(this, &SoftwareComponentCard::itemChanged);

    auto* title = rowLayout(8);
    // Each icon has a fixed glyph and colour, so there are two with opposite conditions and
    // exactly one of them applies.
    auto* installedIcon = new IconLabel(AppIcon::checkCircle, 20, successColor());
    auto* missingIcon = new IconLabel(AppIcon::error, 20, dangerColor());
    bindShown(installedIcon, follow, [this] { return item_.detected; });
    bindShown(missingIcon, follow, [this] { return !item_.detected; });
    title->addWidget(installedIcon);
    title->addWidget(missingIcon);
    title->addWidget(environmentBoundLabel(follow,
                         [this] {
                             return item_.detected
                                 ? tolvane::tr(QStringLiteral("environment.software.name_installed"), QStringLiteral("{name} 已安装"), {{QStringLiteral("name"), item_.name}})
                                 : tolvane::tr(QStringLiteral("environment.software.name_not_installed"), QStringLiteral("{name} 未安装"), {{QStringLiteral("name"), item_.name}});
                         },
                         styleLook(&TextTheme::titleMedium, onSurface(), 1.0, 700)),
        1);
    // One badge per colour, the one of the component's state shown.
    const auto addBadge = [&](ColorFn color, std::function<bool()> shown) {
        QLabel* badge = environmentBadge(QString(), std::move(color), 12, 600, 0.12, 0, 12, QStringLiteral("environment_software_status"));
        bindText(badge, follow, [this] { return item_.statusLabel(); });
        bindShown(badge, follow, std::move(shown));
        title->addWidget(badge);
    };
    // This condition and the next are exact opposites, so one badge shows at a time. A detected
    // but outdated component fails this one and meets the other.
    addBadge(successColor(), [this] { return item_.detected && !item_.versionOutdated; });
    addBadge(warningColor(), [this] { return !item_.detected || item_.versionOutdated; });
    column()->addLayout(title);

    QVBoxLayout* details = section(column(), follow, kGap, [this] { return item_.detected; });
    details->addWidget(detailRow(follow, QStringLiteral("code"), [] { return t("environment.software.version", "版本"); },
        [this] { return environmentOrUnknown(item_.version); }));
    details->addSpacing(4);
    // A detected component without a path shows the system PATH text instead of a blank value.
    details->addWidget(detailRow(follow, QStringLiteral("folder"), [] { return t("environment.software.path", "路径"); },
        [this] { return item_.execPath.isEmpty() ? t("environment.software.system_path", "系统 PATH") : item_.execPath; }));
    // Nested in the details section, so a missing component shows no version warning even if
    // versionOutdated is set.
    QVBoxLayout* outdatedSection = section(details, follow, 6, [this] { return item_.versionOutdated; });
    auto* outdated = rowLayout(6);
    outdated->addWidget(new IconLabel(AppIcon::warning, 16, warningColor()));
    outdated->addWidget(environmentBoundLabel(follow,
                            [this] {
                                return tolvane::tr(QStringLiteral("environment.software.version_too_low"), QStringLiteral("版本过低，推荐 ≥ {version}"),
                                    {{QStringLiteral("version"), item_.minRecommendedVersion}});
                            },
                            sizeLook(13, 400, warningColor())),
        1);
    outdatedSection->addLayout(outdated);

    // The section asks for a licence or a policy, so a component with just a package id shows no
    // manifest here. The lambda's explicit reference return type matters: without it the lambda
    // would return a copy, and the reference handed out by the std::function would point to a
    // destroyed temporary.
    section(column(), follow, kGap, [this] { return !item_.licenseExpression.isEmpty() || !item_.distributionPolicy.isEmpty(); })
        ->addWidget(new SoftwareManifestDetails(follow, [this]() -> const SoftwareItem& { return item_; }));

    // The button's key names the component, which the card keeps.
    auto* repair = new SoftwareRepairButton(item);
    // The button took its label from the first item. Once a missing component is detected, this
    // turns "安装" into "修复/升级" and keeps the accessible name equal to the visible text.
    bindValue(repair, follow, [this] { return repairButtonLabel(item_); }, [](QPushButton* button, const QString& label) {
        button->setText(label);
        button->setAccessibleName(label);
    });
    // The callback takes a list because the guide repairs several components at once; a card sends
    // a list of one, with the id read at the press.
    connect(repair, &QPushButton::clicked, this, [this, actions] { actions.repair({item_.componentId}); });
    // Without an id there is nothing to name in the repair call, so the button stays hidden even
    // when the item needs action.
    section(column(), follow, kGap, [this] { return item_.needsAction() && !item_.componentId.isEmpty(); })->addWidget(repair);

    // For missing components only: an outdated one gets the repair button above but no install
    // guide.
    QVBoxLayout* install = section(column(), follow, kGap, [this] { return !item_.detected; });
    install->addWidget(environmentBoundLabel(follow, [] { return t("environment.software.install_method", "安装方法"); },
        styleLook(&TextTheme::bodyMedium, onSurface(), 1.0, 600)));
    install->addSpacing(6);
    QLabel* guide = guideBox();
    bindText(guide, follow, [this] { return item_.installGuideForPlatform(platform_); });
    install->addWidget(guide);
    install->addSpacing(8);
    auto* copyGuide = appButton(ButtonVariant::outlined, QString(), QStringLiteral("environment_software_copy_install_guide"));
    bindText(copyGuide, follow, [] { return tolvane::tr(QStringLiteral("environment.software.copy_install_guide"), QStringLiteral("复制安装指引")); });
    setButtonIcon(copyGuide, AppIcon::contentCopy);
    connect(copyGuide, &QPushButton::clicked, this, [this, actions] {
        // Computed from the same item_ and platform_ as the guide box, so the clipboard gets the
        // text on screen.
        actions.copy(item_.installGuideForPlatform(platform_),
            tolvane::tr(QStringLiteral("environment.software.guide_copied"), QStringLiteral("安装指引已复制到剪贴板")));
    });
    install->addWidget(copyGuide);
    auto* copyLink = appButton(ButtonVariant::outlined, QString(), QStringLiteral("environment_software_copy_download_link"));
    bindText(copyLink, follow, [] { return tolvane::tr(QStringLiteral("environment.software.copy_download_link"), QStringLiteral("复制下载链接")); });
    setButtonIcon(copyLink, AppIcon::openInNew);
    connect(copyLink, &QPushButton::clicked, this, [this, actions] {
        actions.copy(item_.installUrl, tolvane::tr(QStringLiteral("environment.software.download_link_copied"), QStringLiteral("下载链接已复制到剪贴板")));
    });
    // Nested in the install section, so the link button needs both a missing component and a
    // download link.
    section(install, follow, 6, [this] { return !item_.installUrl.isEmpty(); })->addWidget(copyLink);
}

void SoftwareComponentCard::setItem(const SoftwareItem& item, const QString& platform)
{
    // The platform is compared too, since it can change the guide while the item stays equal.
    if (item == item_ && platform == platform_) {
        return;
    }
    const bool detectedBefore = item_.detected;
    item_ = item;
    platform_ = platform;
    // Comes after both fields are set, because the bindings read item_ and platform_ directly.
    emit itemChanged();
    // The border depends on `detected` alone, so other changes are left to the bindings and need
    // no repaint of the card here.
    if (item_.detected != detectedBefore) {
        update();
    }
}

} // namespace tolvane
