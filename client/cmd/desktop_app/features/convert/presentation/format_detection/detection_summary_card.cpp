/*
 * Sums up a detection run as filter buttons with counts, chips for the categories and a button
 * that fixes wrong extensions. Clicks are reported through the two callbacks and change nothing on
 * the card. The new look comes when the owner calls setSummary() with the counts and the filter
 * now in force. That call sets every text and visibility that depends on the run, reusing the
 * widgets already made.
 */
#include "features/convert/presentation/format_detection/detection_summary_card.h"

#include "features/convert/presentation/format_detection/detection_views.h"
#include "features/convert/presentation/format_detection/shown_format_names.h"

#include "core/i18n/joined_text.h"
#include "core/i18n/tr.h"
#include "core/i18n/tr_literal.h"
#include "core/widgets/input/app_buttons.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/layout/flow_layout.h"
#include "core/widgets/text/glyph_icon.h"
#include "core/widgets/text/themed_text.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

#include <utility>

namespace tolvane {

namespace {

// The colour of a filter's count, in the theme in force.
ColorFn countColor(DetectionFilterType type)
{
    return [type](const ThemeData& theme) {
        const StatusVisualTheme& status = statusVisualOf(theme);
        switch (type) {
        case DetectionFilterType::all:
            return status.info;
        case DetectionFilterType::matched:
            return status.success;
        case DetectionFilterType::mismatch:
            return status.warning;
        case DetectionFilterType::unknown:
            return status.neutral;
        case DetectionFilterType::failed:
            return status.error;
        }
        // Reached by a value outside the enumerators; the switch has no default.
        return status.info;
    };
}

// The files a filter counts; none: the filter's button is not shown (the matched and all counts
// always are).
std::optional<int> countOf(const DetectionSummary& summary, DetectionFilterType type)
{
    // An empty optional differs from zero: the first hides the button, the second shows it with a
    // 0.
    switch (type) {
    case DetectionFilterType::all:
        return summary.total;
    case DetectionFilterType::matched:
        // The matched files are what is left of the completed ones: with 10 completed, 3
        // mismatched and 2 unknown it gives 5. This relies on `completed` counting the mismatched
        // and unknown files as well; failed files are not subtracted.
        return summary.completed - summary.mismatch - summary.unknown;
    case DetectionFilterType::mismatch:
        return summary.mismatch > 0 ? std::optional<int>(summary.mismatch) : std::nullopt;
    case DetectionFilterType::unknown:
        return summary.unknown > 0 ? std::optional<int>(summary.unknown) : std::nullopt;
    case DetectionFilterType::failed:
        return summary.failed > 0 ? std::optional<int>(summary.failed) : std::nullopt;
    }
    return std::nullopt;
}

}  // namespace

// The buttons start without labels, and the fix button without its count, so setSummary() has to
// run before the card is shown. `onFix` may be empty; `onFilter` is called unchecked and must be
// callable.
DetectionSummaryCard::DetectionSummaryCard(std::function<void()> onFix, std::function<void(DetectionFilterType)> onFilter,
                                           QWidget* parent)
    : ConvertCardFrame(parent)
{
    setObjectName(QStringLiteral("convert_lite_detection_summary"));
    auto* column = columnLayout(this, {16, 16, 16, 16}, 12);
    auto* head = new QHBoxLayout;
    head->addWidget(themedLabel(t("convert.detect.summary", "诊断汇总"), styleLook(&TextTheme::titleSmall, onSurface(), 1.0, 700)), 1);
    clearFilter_ = appButton(ButtonVariant::text, t("convert.detect.clear_filter", "清除筛选"));
    // Clearing is reported as choosing the filter for all files, the same call the first count
    // button makes.
    connect(clearFilter_, &QPushButton::clicked, this, [onFilter] { onFilter(DetectionFilterType::all); });
    head->addWidget(clearFilter_);
    column->addLayout(head);
    auto* counts = new QWidget;
    auto* flow = new FlowLayout(8, 8, counts);
    // The order here is the order of the buttons in the flow. A new filter type needs an entry in
    // this list, and a case in countColor() and countOf().
    for (const DetectionFilterType type : {DetectionFilterType::all, DetectionFilterType::matched, DetectionFilterType::mismatch,
                                           DetectionFilterType::unknown, DetectionFilterType::failed}) {
        // Named by the filter's id: the label is worded in the language in force, a key never is.
        auto* button = appButton(ButtonVariant::outlined, QString(), QStringLiteral("convert_lite_detection_count_") + detectionFilterId(type));
        connect(button, &QPushButton::clicked, this, [onFilter, type] { onFilter(type); });
        flow->addWidget(button);
        counts_.append({type, button});
    }
    column->addWidget(counts);
    categoriesTitle_ = themedLabel(t("convert.detect.by_category", "按类别分组"), styleLook(&TextTheme::labelMedium, onSurfaceVariant()));
    column->addWidget(categoriesTitle_);
    categories_ = new QWidget;
    categoryFlow_ = new FlowLayout(6, 6, categories_);
    column->addWidget(categories_);
    fix_ = appButton(ButtonVariant::filled, QString(), QStringLiteral("convert_lite_detection_fix"));
    connect(fix_, &QPushButton::clicked, this, [onFix] {
        if (onFix) {
            onFix();
        }
    });
    column->addWidget(fix_);
}

// Can be called again with any summary; what an earlier call showed is either set anew or hidden.
void DetectionSummaryCard::setSummary(const DetectionSummary& summary, DetectionFilterType filter)
{
    // Tied to the filter and not to the counts. If the mismatch filter is in force and its count
    // falls to 0, that button disappears, but this one stays as a way back to all files.
    clearFilter_->setHidden(filter == DetectionFilterType::all);
    for (const Count& count : std::as_const(counts_)) {
        const std::optional<int> files = countOf(summary, count.type);
        count.button->setHidden(!files);
        if (!files) {
            continue;
        }
        // The chosen filter is marked twice, by the button's variant and by its glyph, while the
        // glyph's colour tells the type in both states.
        const bool chosen = filter == count.type;
        const QString label = detectionFilterLabel(count.type);
        setButtonVariant(count.button, chosen ? ButtonVariant::tonal : ButtonVariant::outlined);
        setButtonLabel(count.button, joinedParts({label, QString::number(*files)}, QStringLiteral(" ")));
        setButtonGlyph(count.button, chosen ? QStringLiteral("filter_alt") : QStringLiteral("circle"), countColor(count.type));
    }
    const qsizetype shown = summary.byCategory.size();
    categoriesTitle_->setHidden(shown == 0);
    categories_->setHidden(shown == 0);
    // Chips are added up to the largest number of categories seen: after 5 categories, a summary
    // with 3 makes none and hides the last two.
    while (categoryChips_.size() < shown) {
        auto* chip = themedLabel(QString(), styleLook(&TextTheme::labelMedium, onSurface()));
        categoryFlow_->addWidget(chip);
        categoryChips_.append(chip);
    }
    for (qsizetype index = 0; index < categoryChips_.size(); ++index) {
        QLabel* chip = categoryChips_.at(index);
        chip->setHidden(index >= shown);
        // Spare chips lie past the end of byCategory, so this check keeps at() within range.
        if (index < shown) {
            const auto& [category, files] = summary.byCategory.at(index);
            chip->setText(shownCategoryCount(category, files.size()));
        }
    }
    // With nothing to fix the button goes away and its old label is left as it was; the label is
    // worded again with the next count above 0.
    fix_->setHidden(summary.fixable <= 0);
    if (summary.fixable > 0) {
        setButtonLabel(fix_, tolvane::tr(QStringLiteral("convert.detect.fix_count"), QStringLiteral("一键修复 {count} 个文件"),
                                         {{QStringLiteral("count"), summary.fixable}}));
    }
}

}  // namespace tolvane
