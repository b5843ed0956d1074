#include "features/translation/presentation/pages/translation_page.h"

#include "features/translation/presentation/pages/tabs/detect/language_detect_tab.h"
#include "features/translation/presentation/pages/tabs/file/file_translation_tab.h"
#include "features/translation/presentation/pages/tabs/subtitle/subtitle_translation_tab.h"
#include "features/translation/presentation/pages/tabs/text/text_translation_tab.h"
#include "features/translation/presentation/pages/translation_mode_bar.h"
#include "features/translation/presentation/widgets/tinted_box.h"

#include "core/connection/recovery/node_agent_connector.h"
#include "core/i18n/tr.h"
#include "core/router/route_pages.h"
#include "core/state/provider_container.h"
#include "core/widgets/input/app_buttons.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/layout/width_form.h"
#include "core/widgets/text/glyph_icon.h"
#include "core/widgets/theme/theme_context.h"
#include "core/widgets/theme/theme_surface.h"
#include "core/widgets/text/themed_text.h"
#include "core/widgets/theme/theme_watch.h"

#include <QHBoxLayout>
#include <QResizeEvent>
#include <QStackedWidget>
#include <QTabBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace tolvane {

namespace {
constexpr int kWideWidth = 1200;
constexpr int kCompactWidth = 600;

// Whether the one connector holds a channel now; read when the chip is built.
bool connectedNow()
{
    return NodeAgentConnector::instance().currentChannel() != nullptr;
}
} // namespace

TranslationPage::TranslationPage(ProviderContainer& scope, QWidget* parent) : QWidget(parent), scope_(scope)
{
    setObjectName(QStringLiteral("translation_page"));
    fillWithThemeSurface(this);
    auto* column = columnLayout(this, {0, 0, 0, 0}, 0);

    appBar_ = rowLayout({20, 14, 20, 4});
    appBar_->addWidget(themedLabel(tolvane::tr(QStringLiteral("translation.title"), QStringLiteral("翻译工作台")),
                           styleLook(&TextTheme::titleLarge, onSurface())),
        1);
    buildConnectionChips();
    // The window's width decides, read on each resize and show of the page.
    auto* form = new WidthForm(this, [](const QWidget& page) { return page.window() && page.window()->width() < kCompactWidth ? 0 : 1; });
    form->follow(this, [this](int taken) { showChip(taken == 0); });
    column->addLayout(appBar_);

    tabs_ = new QTabBar;
    tabs_->setObjectName(QStringLiteral("translation_tabs"));
    tabs_->setDrawBase(false);
    tabs_->setExpanding(false);
    tabs_->setUsesScrollButtons(true);
    applyTranslationTabLook(tabs_);
    const QList<QPair<QString, QString>> tabs = {
        {tolvane::tr(QStringLiteral("translation.tab_text"), QStringLiteral("文本翻译")), QStringLiteral("translate")},
        {tolvane::tr(QStringLiteral("translation.tab_file"), QStringLiteral("文件翻译")), QStringLiteral("upload_file")},
        {tolvane::tr(QStringLiteral("translation.tab_subtitle"), QStringLiteral("字幕翻译")), QStringLiteral("subtitles")},
        {tolvane::tr(QStringLiteral("translation.tab_detect"), QStringLiteral("语言检测")), QStringLiteral("language")},
    };
    for (const auto& [label, glyph] : tabs) {
        setTabGlyph(tabs_, tabs_->addTab(label), glyph, 18, onSurfaceVariant());
    }
    auto* tabRow = rowLayout({12, 0, 12, 0});
    tabRow->addWidget(tabs_, 1);
    column->addLayout(tabRow);
    auto* line = new QFrame;
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Plain);
    column->addWidget(line);

    modeBar_ = new TranslationModeBar(scope_);
    column->addWidget(modeBar_);
    languageBar_ = new TranslationLanguageBar(scope_);
    column->addWidget(languageBar_);

    contents_ = new QStackedWidget;
    contents_->addWidget(new TextTranslationTab(scope_));
    contents_->addWidget(new FileTranslationTab(scope_));
    contents_->addWidget(new SubtitleTranslationTab(scope_));
    contents_->addWidget(new LanguageDetectTab(scope_));
    column->addWidget(contents_, 1);

    connect(tabs_, &QTabBar::currentChanged, this, [this](int index) { select(index); });
    select(0);
}

void TranslationPage::select(int index)
{
    contents_->setCurrentIndex(std::clamp(index, 0, contents_->count() - 1));
    modeBar_->showTab(index);
    languageBar_->showTab(index);
}

// The connection in both forms: an icon button in a compact window, a chip with its text else.
void TranslationPage::buildConnectionChips()
{
    compactChip_ = appIconButton(IconButtonVariant::standard, QString(), QString(), QStringLiteral("translation_connection_chip"));
    appBar_->addWidget(compactChip_);
    chip_ = new TintedBox([](const ThemeData& t) { return t.colorScheme.surfaceContainerHigh; }, 8, nullptr,
        [](const ThemeData& t) { return t.colorScheme.outlineVariant; });
    chip_->setObjectName(QStringLiteral("translation_connection_chip"));
    auto* row = rowLayout(chip_, {8, 4, 10, 4}, 6);
    chipGlyph_ = new QLabel;
    chipGlyph_->setFixedSize(16, 16);
    row->addWidget(chipGlyph_);
    chipText_ = themedLabel(QString(), styleLook(&TextTheme::labelMedium, onSurface()));
    row->addWidget(chipText_);
    appBar_->addWidget(chip_);
    watchTheme(chipGlyph_, this, [this] { paintChipGlyph(); });
}

void TranslationPage::paintChipGlyph()
{
    const ColorScheme& colors = themeOf(chipGlyph_).colorScheme;
    chipGlyph_->setPixmap(glyphPixmap(connectionGlyph(), 16, connected_ ? colors.primary : colors.error,
        chipGlyph_->devicePixelRatioF()));
}

QString TranslationPage::connectionGlyph() const
{
    return connected_ ? QStringLiteral("cloud_done") : QStringLiteral("cloud_off");
}

void TranslationPage::showChip(bool compact)
{
    // The chip reads the connection when it takes a form, as on a change of the window's size class.
    connected_ = connectedNow();
    const QString text = connected_ ? tolvane::tr(QStringLiteral("translation.connection.connected"), QStringLiteral("已连接"))
                                    : tolvane::tr(QStringLiteral("translation.connection.disconnected"), QStringLiteral("未连接"));
    compactChip_->setText(connectionGlyph());
    compactChip_->setToolTip(text);
    compactChip_->setAccessibleName(iconButtonName(connectionGlyph(), text));
    chipText_->setText(text);
    chip_->setAccessibleName(text);
    paintChipGlyph();
    compactChip_->setVisible(compact);
    chip_->setVisible(!compact);
}

void TranslationPage::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    tabs_->setExpanding(event->size().width() >= kWideWidth);
}

void registerTranslationScreen(ProviderContainer& scope)
{
    RoutePages::instance().registerScreen(QStringLiteral("TranslationPage"),
        [&scope](const RouteMatch&, AppRouter&) -> QWidget* { return new TranslationPage(scope); });
}

} // namespace tolvane
