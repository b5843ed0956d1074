/*
 * Shows used tokens against a maximum as an icon, a line of text and a thin track. The constructor
 * derives the over-budget state once and uses it for the colours, wording and accessible names, so
 * these agree. The numbers have no setters: a changed selection needs a new bar.
 */
#include "features/skills/picker/token_budget_bar.h"

#include "core/i18n/tr.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/text/glyph_icon.h"
#include "core/widgets/theme/theme_context.h"
#include "core/widgets/text/themed_text.h"
#include "core/labels/format_utils.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace tolvane {
namespace {

// A thin track with the used share filled.
class BudgetTrack : public QWidget {
public:
    // Expects a fraction within 0..1 and does not clamp it; TokenBudgetBar::fraction() keeps that
    // range.
    BudgetTrack(double fraction, bool over) : fraction_(fraction), over_(over)
    {
        setFixedHeight(TokenBudgetBar::kBarHeight);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        // Looked up at each paint, so a repaint uses the theme then in force.
        const ThemeData& theme = themeOf(this);
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        // Half the height gives fully round ends: 2 for a track 4 high.
        const double radius = height() / 2.0;
        painter.setBrush(theme.colorScheme.surfaceContainerHighest);
        painter.drawRoundedRect(QRectF(rect()), radius, radius);
        painter.setBrush(over_ ? theme.colorScheme.error : theme.colorScheme.primary);
        // Painted over the full track, so order matters. At width 200 and fraction 0.25 the fill
        // is 50 wide.
        painter.drawRoundedRect(QRectF(0, 0, width() * fraction_, height()), radius, radius);
    }

private:
    double fraction_;
    bool over_;
};

} // namespace

TokenBudgetBar::TokenBudgetBar(int used, int max, QWidget* parent) : QWidget(parent), used_(used), max_(max)
{
    setObjectName(QStringLiteral("llm_skill_picker_token_budget"));
    const TrArgs args{{"used", used_}, {"max", max_}};
    const bool over = isOver();
    // Captures the flag by value, so the function stays valid after the constructor returns and
    // needs no pointer to the bar.
    const ColorFn tone = [over](const ThemeData& theme) {
        return over ? theme.colorScheme.error : theme.colorScheme.primary;
    };
    auto* column = columnLayout(this, {0, 0, 0, 0}, kGap);
    auto* line = rowLayout(kGap);
    QLabel* icon = glyphLabel(over ? QStringLiteral("warning") : QStringLiteral("data_usage"), kIconSize, tone);
    icon->setAccessibleName(over
            ? tolvane::tr(QStringLiteral("skill.picker.token_warning_semantics"), QStringLiteral("警告：超出 Token 预算"))
            : tolvane::tr(QStringLiteral("skill.picker.token_ok_semantics"), QStringLiteral("Token 用量正常")));
    line->addWidget(icon);
    text_ = themedLabel(over ? tolvane::tr(QStringLiteral("skill.picker.token_over"),
                                   QStringLiteral("超出预算：已使用 {used}，上限 {max}（部分技能将被截断）"), args)
                             : tolvane::tr(QStringLiteral("skill.picker.token_budget"),
                                   QStringLiteral("Token 预算：已使用 {used}，上限 {max}"), args),
        styleLook(&TextTheme::bodySmall, tone), QStringLiteral("llm_skill_picker_token_text"));
    line->addWidget(text_, 1);
    column->addLayout(line);
    // The fraction stops at 1, so 8000 and 10000 of 8000 both fill the track; the separate flag
    // colours only the second as an error.
    auto* track = new BudgetTrack(fraction(), over);
    // Uses the capped fraction too; the real numbers are in the text and in the bar's own
    // accessible name.
    track->setAccessibleName(tolvane::tr(QStringLiteral("skill.picker.token_usage_percent"),
        QStringLiteral("Token 使用率 {percent}"), {{"percent", formatPercent(fraction())}}));
    column->addWidget(track);
    setAccessibleName(over ? tolvane::tr(QStringLiteral("skill.picker.token_over_semantics"),
                                 QStringLiteral("Token 预算超出：已使用 {used}，上限 {max}，部分技能将被截断"), args)
                           : tolvane::tr(QStringLiteral("skill.picker.token_budget_semantics"),
                                 QStringLiteral("Token 预算：已使用 {used}，上限 {max}"), args));
}

double TokenBudgetBar::fraction() const
{
    // Avoids dividing by zero: without a positive maximum the track is full, whatever was used.
    if (max_ <= 0)
        return 1.0;
    // Converted before dividing, as integer division would turn 6000 / 8000 into 0 instead of
    // 0.75. A negative count clamps to 0.
    return std::clamp(double(used_) / double(max_), 0.0, 1.0);
}

// Reads the label that the constructor created, so no second copy of the wording is kept.
QString TokenBudgetBar::text() const
{
    return text_->text();
}

} // namespace tolvane
