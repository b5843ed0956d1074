/*
 * Builds the cards of the instance view as plain widget trees from values and callbacks passed in,
 * keeping no state between calls. A change in the data is shown by building a new card, not by
 * updating an old one. The helpers at the top give the cards a common header and map an instance
 * status to a colour and a glyph. User actions go back to the caller through the callbacks, which
 * are moved into signal connections and live as long as those connections. Metrics, instances and
 * languages each have loading and failure forms, so a caller can put some card in place whatever
 * the state of its data.
 */
#include "features/analysis_console/presentation/instance/instance_cards.h"
#include "core/i18n/tr.h"

#include "features/plugin_settings/frame/settings_card.h"

#include "core/i18n/tr_literal.h"
#include "core/labels/format_utils.h"
#include "core/theme/status_visual_theme.h"
#include "core/widgets/input/app_buttons.h"
#include "core/widgets/input/app_switch.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/feedback/circular_progress.h"
#include "core/widgets/layout/flow_layout.h"
#include "core/widgets/text/glyph_icon.h"
#include "core/widgets/input/input_look.h"
#include "core/widgets/theme/scheme_color_of.h"
#include "core/widgets/text/themed_text.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace tolvane {

namespace {

// Returns a function of the theme instead of a fixed colour, so the colour is looked up in
// whichever theme it is later called with. The status is captured by value because the instance it
// came from may be gone by then. Loading and unloading share the warning colour, and a status
// without a case of its own gets the neutral one.
ColorFn statusColour(SpaCyInstanceStatus status)
{
    return [status](const ThemeData& theme) {
        const auto& palette = statusVisualOf(theme);
        switch (status) {
        case SpaCyInstanceStatus::loading:
        case SpaCyInstanceStatus::unloading:
            return palette.warning;
        case SpaCyInstanceStatus::loaded:
            return palette.success;
        case SpaCyInstanceStatus::active:
            return theme.colorScheme.primary;
        case SpaCyInstanceStatus::error:
            return palette.error;
        default:
            return palette.neutral;
        }
    };
}

// Loading and unloading have different glyphs here although statusColour() gives them one colour,
// so the glyph is what tells them apart. A status not listed falls back to a plain circle.
QString statusGlyph(SpaCyInstanceStatus status)
{
    switch (status) {
    case SpaCyInstanceStatus::loading:
        return QStringLiteral("downloading");
    case SpaCyInstanceStatus::loaded:
        return QStringLiteral("check_circle");
    case SpaCyInstanceStatus::active:
        return QStringLiteral("play_circle");
    case SpaCyInstanceStatus::unloading:
        return QStringLiteral("upload");
    case SpaCyInstanceStatus::error:
        return QStringLiteral("error");
    default:
        return QStringLiteral("circle");
    }
}

// Pass row to receive the header's layout and add widgets beside the title; leave it null when the
// header needs nothing more.
SettingsCard* cardWithHeader(const QString& key, const QString& glyph, const QString& title, QBoxLayout** row = nullptr)
{
    auto* card = new SettingsCard(key, 16);
    QBoxLayout* header = card->addHeader(glyph, title);
    if (row)
        *row = header;
    return card;
}

QLabel* centredText(const QString& text, ColorFn colour, const QString& key = {})
{
    auto* label = themedLabel(text, sizeLook(13, 400, colour), key);
    label->setAlignment(Qt::AlignCenter);
    return label;
}

} // namespace

// Which controls exist depends on isRealtime: the interval box appears only in realtime and the
// refresh button only when paused. Of onInterval and onRefresh, just the one that fits the mode is
// connected, so switching modes calls for a new bar.
QWidget* realtimeControlBar(bool isRealtime, int intervalMs, std::function<void(bool)> onToggle,
    std::function<void(int)> onInterval, std::function<void()> onRefresh)
{
    auto* card = new SettingsCard(QStringLiteral("analysis_instance_control_bar"), 12);
    auto* row = new QHBoxLayout;
    const ColorFn tone = isRealtime ? schemeColorOf(&ColorScheme::primary)
                                    : ColorFn([](const ThemeData& t) { return statusVisualOf(t).neutral; });
    row->addWidget(glyphLabel(isRealtime ? QStringLiteral("stream") : QStringLiteral("pause_circle"), 18, tone));
    row->addWidget(themedLabel(isRealtime ? t("analysis.instance.realtime", "实时刷新") : t("analysis.instance.paused", "已暂停"),
        sizeLook(14, 600, tone)));
    if (isRealtime) {
        row->addSpacing(12);
        row->addWidget(themedLabel(t("analysis.instance.interval", "间隔:"), sizeLook(13, 400, onSurface())));
        auto* interval = new QComboBox;
        interval->setObjectName(QStringLiteral("analysis_instance_interval"));
        applyInputLook(interval);
        // The label is only for display; the milliseconds are stored as item data, and the handler
        // below reads them back. Choosing "2s" thus calls onInterval(2000).
        for (auto [ms, text] : {std::pair{500, "0.5s"}, std::pair{1000, "1s"}, std::pair{2000, "2s"}, std::pair{5000, "5s"}})
            interval->addItem(QString::fromLatin1(text), ms);
        // findData() returns -1 for an interval that is not in the list, and qMax turns that into
        // the first entry. For example, 2000 selects index 2, while 750 gives -1 and shows "0.5s".
        interval->setCurrentIndex(qMax(0, interval->findData(intervalMs)));
        // activated is emitted for a choice made by the user and not for setCurrentIndex(), so
        // filling the box does not call onInterval.
        QObject::connect(interval, &QComboBox::activated, card,
            [interval, onInterval = std::move(onInterval)](int index) { onInterval(interval->itemData(index).toInt()); });
        row->addWidget(interval);
    }
    row->addStretch(1);
    auto* toggle = new AppSwitch;
    toggle->setObjectName(QStringLiteral("analysis_instance_realtime"));
    toggle->setAccessibleName(tolvane::tr(QStringLiteral("analysis.instance.realtime"), QStringLiteral("实时刷新")));
    // Set before the connection is made, so showing the current mode cannot be mistaken for a
    // request to change it.
    toggle->setChecked(isRealtime);
    QObject::connect(toggle, &AppSwitch::toggled, card, std::move(onToggle));
    row->addWidget(toggle);
    if (!isRealtime) {
        auto* refresh = appButton(ButtonVariant::text, t("analysis.model.refresh", "刷新"),
            QStringLiteral("analysis_instance_refresh"));
        setButtonIcon(refresh, AppIcon::refresh);
        QObject::connect(refresh, &QPushButton::clicked, card, std::move(onRefresh));
        row->addWidget(refresh);
    }
    card->column()->addLayout(row);
    return card;
}

// The live badge is the only part that depends on isRealtime; the tiles are built the same way in
// both modes.
QWidget* metricsCard(const AnalysisMetrics& metrics, bool isRealtime)
{
    QBoxLayout* header = nullptr;
    auto* card = cardWithHeader(QStringLiteral("analysis_metrics_card"), QStringLiteral("insights"),
        t("analysis.instance.metrics_title", "服务指标"), &header);
    if (isRealtime) {
        const ColorFn success = [](const ThemeData& t) { return statusVisualOf(t).success; };
        auto* badge = new TintedPanel(success, 0.1, 8);
        auto* badgeRow = rowLayout(badge, {6, 2, 8, 2});
        badgeRow->addWidget(glyphLabel(QStringLiteral("circle"), 6, success));
        badgeRow->addWidget(themedLabel(t("analysis.instance.live", "实时"), sizeLook(10, 500, success)));
        header->addWidget(badge);
    }
    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(12);
    grid->setVerticalSpacing(12);
    // The order here is the order on screen: the four request counts fill the first row, and the
    // averages, active instances and memory fill the second. Adding or moving an entry shifts the
    // ones after it.
    const QList<std::tuple<QString, QString, QString>> tiles{
        {t("analysis.instance.metric_total", "总请求"), QString::number(metrics.totalRequests), QStringLiteral("call_made")},
        {t("analysis.instance.metric_tokenize", "分词请求"), QString::number(metrics.tokenizeRequests),
            QStringLiteral("text_fields")},
        {t("analysis.instance.metric_chunk", "切分请求"), QString::number(metrics.chunkSplitRequests),
            QStringLiteral("vertical_split")},
        {t("analysis.instance.metric_detect", "检测请求"), QString::number(metrics.detectLanguageRequests),
            QStringLiteral("language")},
        {t("analysis.instance.metric_avg_tokenize", "平均分词"), formatFixed(metrics.avgTokenizeTimeMs, 1) + QStringLiteral("ms"),
            QStringLiteral("timer")},
        {t("analysis.instance.metric_avg_chunk", "平均切分"), formatFixed(metrics.avgChunkSplitTimeMs, 1) + QStringLiteral("ms"),
            QStringLiteral("timer")},
        {t("analysis.instance.metric_active", "活跃实例"), QString::number(metrics.activeInstances),
            QStringLiteral("play_circle")},
        {t("analysis.instance.metric_memory", "内存占用"), formatBytes(metrics.spacyMemoryBytes), QStringLiteral("memory")}};
    for (int i = 0; i < tiles.size(); ++i) {
        const auto& [label, value, glyph] = tiles[i];
        auto* tile = new QWidget;
        auto* column = columnLayout(tile, {0, 0, 0, 0});
        auto* top = new QHBoxLayout;
        top->addWidget(glyphLabel(glyph, 16, schemeColorOf(&ColorScheme::primary)));
        top->addWidget(themedLabel(value, sizeLook(16, 700, onSurface()), QStringLiteral("analysis_metric_value")), 1);
        column->addLayout(top);
        column->addWidget(themedLabel(label, sizeLook(11, 400, hintColor())));
        // Fills the grid row by row, four tiles wide. Tile 5, the average split time, lands at 5 /
        // 4 = row 1 and 5 % 4 = column 1.
        grid->addWidget(tile, i / 4, i % 4);
    }
    card->column()->addLayout(grid);
    return card;
}

// Has the same glyph and title as metricsCard(), so the heading stays put when the values replace
// the spinner. Its object name differs, which lets the states be told apart.
QWidget* metricsCardLoading()
{
    auto* card = cardWithHeader(QStringLiteral("analysis_metrics_loading"), QStringLiteral("insights"),
        t("analysis.instance.metrics_title", "服务指标"));
    card->column()->addWidget(new CircularProgress(24, 3, QColor()), 0, Qt::AlignHCenter);
    return card;
}

// Shows a fixed message and is not given the error itself. The retry handler is tied to the card,
// so it is disconnected when the card is destroyed.
QWidget* metricsCardError(std::function<void()> onRetry)
{
    auto* card = cardWithHeader(QStringLiteral("analysis_metrics_error"), QStringLiteral("error"),
        t("analysis.instance.metrics_title", "服务指标"));
    card->column()->addWidget(
        themedLabel(QStringLiteral("Load failed"), sizeLook(13, 400, [](const ThemeData& t) { return statusVisualOf(t).error; })));
    auto* retry = appButton(ButtonVariant::text, t("common.retry", "重试"), QStringLiteral("analysis_metrics_retry"));
    setButtonIcon(retry, AppIcon::refresh);
    QObject::connect(retry, &QPushButton::clicked, card, std::move(onRetry));
    card->column()->addWidget(retry, 0, Qt::AlignLeft);
    return card;
}

// The instances are read only while the card is being built, so the list need not outlive the
// call. The refresh button is left out in realtime mode, and onRefresh is then dropped unused.
QWidget* instancesCard(const QList<SpaCyInstance>& instances, bool isRealtime, std::function<void()> onRefresh,
    std::function<void(QString)> onUnload)
{
    QBoxLayout* header = nullptr;
    auto* card = cardWithHeader(QStringLiteral("analysis_instances_card"), QStringLiteral("memory"),
        t("analysis.instance.instances_title", "SpaCy 实例"), &header);
    header->addWidget(themedLabel(QString::number(instances.size()), sizeLook(12, 600, schemeColorOf(&ColorScheme::primary))));
    // The stretch comes after the count and before the button, which keeps the count next to the
    // title and pushes refresh to the far end.
    header->addStretch(1);
    if (!isRealtime) {
        auto* refresh = appButton(ButtonVariant::text, t("analysis.model.refresh", "刷新"),
            QStringLiteral("analysis_instances_refresh"));
        setButtonIcon(refresh, AppIcon::refresh);
        QObject::connect(refresh, &QPushButton::clicked, card, std::move(onRefresh));
        header->addWidget(refresh);
    }
    card->addDivider();
    // An empty list still gets the header with a count of 0, and the refresh button when paused;
    // only the rows are replaced by the hint.
    if (instances.isEmpty()) {
        card->column()->addWidget(centredText(t("analysis.instance.instances_empty", "暂无加载的实例"), hintColor(),
            QStringLiteral("analysis_instances_empty")));
        return card;
    }
    // Each row's menu needs the same callback, but it can be moved only once. Moving it inside the
    // loop would leave the second row with an empty function, so the lambdas share one copy, which
    // lives until the last of them is destroyed.
    auto unload = std::make_shared<std::function<void(QString)>>(std::move(onUnload));
    for (const SpaCyInstance& instance : instances) {
        auto* row = new QHBoxLayout;
        // One tone is used for the badge, the glyph and the status label, so they agree within a
        // row.
        const ColorFn tone = statusColour(instance.status);
        auto* badge = new TintedPanel(tone, 0.1, 10);
        badge->setFixedSize(44, 44);
        auto* badgeColumn = new QVBoxLayout(badge);
        badgeColumn->addWidget(glyphLabel(statusGlyph(instance.status), 22, tone), 0, Qt::AlignCenter);
        row->addWidget(badge, 0, Qt::AlignTop);
        auto* texts = columnLayout(2);
        auto* title = new QHBoxLayout;
        title->addWidget(themedLabel(getLanguageName(instance.language), sizeLook(14, 600, onSurface())));
        title->addWidget(themedLabel(instanceStatusLabel(instance.status), sizeLook(10, 500, tone)));
        title->addStretch(1);
        texts->addLayout(title);
        auto* model = themedLabel(tolvane::tr(QStringLiteral("analysis.instance.model"), QStringLiteral("模型: {name}"),
                                      {{QStringLiteral("name"), instance.modelName}}),
            sizeLook(12, 400, onSurface()));
        texts->addWidget(model);
        TrArgs usageArgs{{QStringLiteral("memory"), instance.formattedMemory()},
            {QStringLiteral("requests"), instance.requestCount}};
        QString usage;
        // The idle argument and the text with its placeholder are chosen together. An instance
        // idle for 30 seconds gets all three parts; one with 0 gets memory and requests only.
        if (instance.idleSeconds > 0) {
            usageArgs.append({QStringLiteral("idle"), formatDuration(instance.idleSeconds)});
            usage = tolvane::tr(QStringLiteral("analysis.instance.usage_idle"),
                QStringLiteral("内存: {memory}  请求: {requests}  空闲: {idle}"), usageArgs);
        } else {
            usage = tolvane::tr(QStringLiteral("analysis.instance.usage"), QStringLiteral("内存: {memory}  请求: {requests}"),
                usageArgs);
        }
        texts->addWidget(themedLabel(usage, sizeLook(12, 400, hintColor())));
        // Depends on the message being present, not on the status, so an instance in another state
        // shows its message too.
        if (instance.errorMessage)
            texts->addWidget(themedLabel(tolvane::tr(QStringLiteral("analysis.instance.error"), QStringLiteral("错误: {error}"),
                                             {{QStringLiteral("error"), *instance.errorMessage}}),
                sizeLook(12, 400, [](const ThemeData& t) { return statusVisualOf(t).error; })));
        row->addLayout(texts, 1);
        auto* menuButton = appIconButton(IconButtonVariant::standard, QStringLiteral("more_vert"),
            t("analysis.model.more", "更多"), QStringLiteral("analysis_instance_menu"));
        // setMenu() does not take ownership, so the menu is given the button as parent and is
        // deleted with it.
        auto* menu = new QMenu(menuButton);
        // Copied because the lambda runs long after the loop, when the instance reference may no
        // longer be valid. The callback receives the language, not a row number or model name.
        const QString language = instance.language;
        menu->addAction(t("analysis.instance.unload", "卸载实例"), menuButton, [unload, language] { (*unload)(language); });
        menuButton->setMenu(menu);
        // Opens the menu as soon as the button is pressed; the button has no action of its own.
        menuButton->setPopupMode(QToolButton::InstantPopup);
        row->addWidget(menuButton, 0, Qt::AlignTop);
        card->column()->addLayout(row);
    }
    return card;
}

QWidget* instancesCardLoading()
{
    auto* card = cardWithHeader(QStringLiteral("analysis_instances_loading"), QStringLiteral("memory"),
        t("analysis.instance.instances_title", "SpaCy 实例"));
    card->column()->addWidget(new CircularProgress(24, 3, QColor()), 0, Qt::AlignHCenter);
    return card;
}

// Offers no retry button, unlike metricsCardError(), and takes no callback.
QWidget* instancesCardError()
{
    auto* card = cardWithHeader(QStringLiteral("analysis_instances_error"), QStringLiteral("memory"),
        t("analysis.instance.instances_title", "SpaCy 实例"));
    card->column()->addWidget(centredText(QStringLiteral("Load failed"), hintColor()));
    return card;
}

// Takes the whole async value and picks the loading, failure or filled form itself. The error is
// tested first, so a value that also carries an error shows the failure text.
QWidget* supportedLanguagesCard(const AsyncValue<QList<SupportedLanguage>>& languages, std::function<void(QString)> onPreload)
{
    auto* card = cardWithHeader(QStringLiteral("analysis_languages_card"), QStringLiteral("language"),
        t("analysis.instance.languages_title", "支持的语言"));
    card->addDivider();
    if (languages.hasError()) {
        card->column()->addWidget(centredText(QStringLiteral("Load failed"), hintColor()));
        return card;
    }
    // Neither an error nor a value is taken as still loading. A value holding an empty list goes
    // past this point and gives a card without chips.
    if (!languages.hasValue()) {
        card->column()->addWidget(new CircularProgress(20, 2, QColor()), 0, Qt::AlignHCenter);
        return card;
    }
    auto* chips = new QWidget;
    auto* flow = new FlowLayout(8, 8, chips);
    // Shared among the chips for the same reason as the unload callback in instancesCard().
    auto preload = std::make_shared<std::function<void(QString)>>(std::move(onPreload));
    for (const SupportedLanguage& language : languages.value()) {
        auto* chip = appButton(ButtonVariant::outlined, (language.isLoaded ? QStringLiteral("✓ ") : QStringLiteral("⬇ ")) + language.name,
            QStringLiteral("analysis_language_chip"));
        // A loaded language keeps its chip as a status mark, but the chip cannot be clicked, so
        // onPreload is reached only for languages not marked as loaded.
        chip->setEnabled(!language.isLoaded);
        const QString code = language.code;
        QObject::connect(chip, &QPushButton::clicked, chip, [preload, code] { (*preload)(code); });
        flow->addWidget(chip);
    }
    card->column()->addWidget(chips);
    return card;
}

} // namespace tolvane
