/*
 * Builds the placeholder, error and empty views and the refresh row for the classifier panels. The
 * error and empty views share one centred column of glyph, heading, line and button. Nothing here
 * knows a provider: callers hand in functions for the texts and the button press, and decide
 * themselves when a view is visible.
 */
#include "features/classifier_manager/presentation/pages/classifier_management/classifier_panel_states.h"

#include "features/classifier_manager/presentation/widgets/classifier_texts.h"

#include "core/i18n/tr_literal.h"
#include "core/theme/theme_data.h"
#include "core/widgets/input/app_buttons.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/text/glyph_icon.h"
#include "core/widgets/feedback/shimmer.h"
#include "core/widgets/text/themed_text.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace tolvane {

namespace {

QWidget* centredColumn(const QString& glyph, ColorFn glyphColor, QList<QWidget*> parts)
{
    auto* box = new QWidget;
    auto* column = columnLayout(box, {24, 48, 24, 24}, 8);
    column->addWidget(glyphLabel(glyph, 48, std::move(glyphColor)), 0, Qt::AlignHCenter);
    // The parts follow the glyph in the order given, and the column's box becomes their parent.
    // Labels take a path of their own since they wrap; other widgets, here the buttons, keep their
    // preferred width in the middle.
    for (QWidget* part : parts) {
        if (auto* text = qobject_cast<QLabel*>(part))
            addAlignedText(column, text, Qt::AlignHCenter);
        else
            column->addWidget(part, 0, Qt::AlignHCenter);
    }
    return box;
}

QLabel* centredText(const QString& text, TextLookFn look)
{
    QLabel* label = themedLabel(text, std::move(look));
    label->setWordWrap(true);
    // Centres the lines inside the label; centring the label in its column would still leave
    // wrapped lines flush left.
    label->setAlignment(Qt::AlignCenter);
    return label;
}

} // namespace

QWidget* classifierSkeleton()
{
    auto* tiles = new QWidget;
    auto* column = columnLayout(tiles, {0, 0, 0, 0}, 8);
    for (int i = 0; i < 6; ++i)
        column->addWidget(new ShimmerCardTile(64));
    auto* shimmer = new ShimmerLoading(tiles);
    // The name goes on the outer shimmer, the widget the caller gets and shows or hides, not on
    // the column of tiles within.
    shimmer->setObjectName(QStringLiteral("classifier_skeleton"));
    return shimmer;
}

QWidget* classifierErrorView(const QString& glyph, const Follow& follow, std::function<QString()> title,
    std::function<QString()> message, std::function<void()> onRetry, bool errorTitle)
{
    // Made without a text, which the binding supplies so that it follows the language.
    auto* retry = appButton(ButtonVariant::outlined, QString());
    bindText(retry, {}, [] { return t("common.retry", "重试"); });
    setButtonGlyph(retry, QStringLiteral("refresh"));
    QObject::connect(retry, &QPushButton::clicked, retry, [onRetry = std::move(onRetry)] { onRetry(); });
    // Affects the title alone; the glyph has the error colour either way. The category panel
    // passes true, the review panel false.
    ColorFn titleColor = errorTitle ? ColorFn([](const ThemeData& theme) { return theme.colorScheme.error; })
                                    : onSurface();
    QLabel* heading = centredText(QString(), styleLook(&TextTheme::titleMedium, titleColor));
    bindText(heading, {}, std::move(title));
    QLabel* line = centredText(QString(), styleLook(&TextTheme::bodyMedium, onSurfaceVariant()));
    // Only this line is tied to `follow`, as the error can change while the view stands. `message`
    // may be called when there is no error and has to cope with that, as by returning an empty
    // string.
    bindText(line, follow, std::move(message));
    return centredColumn(glyph, [](const ThemeData& theme) { return theme.colorScheme.error; }, {heading, line, retry});
}

QWidget* classifierEmptyView(const QString& glyph, std::function<QString()> title, std::function<QString()> hint,
    std::function<QString()> actionLabel, const QString& actionKey, std::function<void()> onAction)
{
    auto* action = appButton(ButtonVariant::outlined, QString(), actionKey);
    bindText(action, {}, std::move(actionLabel));
    // The callback lives in the connection and ends with the button, so whatever it captures must
    // last at least as long as the view.
    QObject::connect(action, &QPushButton::clicked, action, [onAction = std::move(onAction)] { onAction(); });
    QLabel* heading = centredText(QString(), styleLook(&TextTheme::titleMedium, onSurface()));
    bindText(heading, {}, std::move(title));
    QLabel* line = centredText(QString(), styleLook(&TextTheme::bodyMedium, onSurfaceVariant()));
    // Heading, hint and button text follow the language only; unlike the error view there is no
    // state to read.
    bindText(line, {}, std::move(hint));
    return centredColumn(glyph, onSurfaceVariant(), {heading, line, action});
}

QWidget* classifierRefreshRow(std::function<void()> onRefresh)
{
    auto* row = new QWidget;
    auto* layout = rowLayout(row, {0, 0, 0, 0});
    // The stretch takes up the free width and so pushes the button to the right edge.
    layout->addStretch(1);
    auto* refresh = appButton(ButtonVariant::text, QString(), QStringLiteral("classifier_refresh_button"));
    bindText(refresh, {}, [] { return t("common.refresh", "刷新"); });
    setButtonGlyph(refresh, QStringLiteral("refresh"));
    QObject::connect(refresh, &QPushButton::clicked, refresh, [onRefresh = std::move(onRefresh)] { onRefresh(); });
    layout->addWidget(refresh);
    return row;
}

} // namespace tolvane
