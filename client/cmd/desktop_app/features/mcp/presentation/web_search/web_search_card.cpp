#include "features/mcp/presentation/web_search/web_search_card.h"

#include "features/mcp/state/web_search_config_notifier.h"

#include "core/feedback/scaffold_messenger_x.h"
#include "core/i18n/tr_literal.h"
#include "core/state/provider_container.h"
#include "core/theme/theme_data.h"
#include "core/utils/typed_secret.h"
#include "core/widgets/input/app_buttons.h"
#include "core/widgets/input/app_switch.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/feedback/circular_progress.h"
#include "core/widgets/layout/clear_layout.h"
#include "core/widgets/input/input_look.h"
#include "core/widgets/theme/scheme_color_of.h"
#include "core/widgets/theme/theme_context.h"
#include "core/widgets/text/themed_text.h"
#include "core/widgets/input/themed_text_field.h"
#include "core/widgets/cards/tinted_box.h"

#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace tolvane {

namespace {

// A drop-down spoken by the label above or before it; its choice is its value.
QComboBox* choice(const QString& key, const QString& label)
{
    auto* box = new QComboBox;
    box->setObjectName(key);
    box->setAccessibleName(label);
    applyInputLook(box);
    return box;
}

} // namespace

int shownWebSearchMaxResults(int stored)
{
    return std::clamp(stored, 1, 20);
}

QString webSearchProviderName(WebSearchProviderType provider)
{
    switch (provider) {
    case WebSearchProviderType::bing: return QStringLiteral("Bing Web Search");
    case WebSearchProviderType::brave: return QStringLiteral("Brave Search");
    case WebSearchProviderType::tavily: return QStringLiteral("Tavily Search");
    case WebSearchProviderType::duckduckgo: return QStringLiteral("DuckDuckGo");
    case WebSearchProviderType::custom: return t("settings.mcp.custom_http", "自定义 HTTP API");
    case WebSearchProviderType::unspecified: break;
    }
    return QStringLiteral("未选择");
}

WebSearchCard::WebSearchCard(ProviderContainer& scope, QWidget* parent)
    : QWidget(parent), notifier_(scope.read(webSearchConfigProvider)), body_(new QVBoxLayout(this))
{
    setObjectName(QStringLiteral("mcp_web_search_card"));
    body_->setContentsMargins(0, 0, 0, 0);
    saves_ = std::make_unique<WebSearchSaveQueue>(notifier_, [this](MCPFeatureFailure failure) {
        ScaffoldMessengerX::showError(this, tolvane::tr(mcpFeatureFailureKey(failure)));
        rebuild();
    });
    connect(&notifier_, &NotifierBase::changed, this, &WebSearchCard::rebuild);
    rebuild();
}

void WebSearchCard::rebuild()
{
    clearLayout(body_);
    const WebSearchConfigState& state = notifier_.state();
    if (state.isLoading) {
        body_->addWidget(new CircularProgress(20, 2, schemeColorOf(&ColorScheme::primary)), 0, Qt::AlignHCenter);
        return;
    }
    // A failed load stands in place of the card, also one after a setting was shown, until a load
    // succeeds.
    if (state.failed || !state.loaded) {
        body_->addWidget(themedLabel(tolvane::tr(mcpFeatureFailureKey(MCPFeatureFailure::loadWebSearch),
                                         QStringLiteral("暂时无法加载联网检索配置，请稍后重试。")),
            styleLook(&TextTheme::bodyMedium, onSurfaceVariant()), QStringLiteral("mcp_web_search_failure")));
        return;
    }
    const WebSearchConfig config = state.config;
    auto* card = new TintedBox([](const ThemeData& theme) {
        return TintedBox::Look{theme.colorScheme.surfaceContainerLow, {theme.colorScheme.outlineVariant, 1}, 12};
    });
    auto* column = columnLayout(card, {16, 12, 16, 12}, 10);

    auto* switchRow = new QHBoxLayout;
    auto* texts = new QVBoxLayout;
    const QString enableTitle = t("settings.mcp.enable_web_search", "启用联网检索");
    texts->addWidget(themedLabel(enableTitle, styleLook(&TextTheme::titleSmall, onSurface())));
    texts->addWidget(themedLabel(config.enabled
            ? tolvane::tr(QStringLiteral("settings.mcp.web_search_using"), QStringLiteral("使用 {provider} 搜索"),
                  {{QStringLiteral("provider"), webSearchProviderName(config.provider)}})
            : t("settings.mcp.web_search_disabled", "对话时不进行联网检索"),
        styleLook(&TextTheme::bodySmall, onSurfaceVariant())));
    switchRow->addLayout(texts, 1);
    auto* enabled = new AppSwitch(enableTitle);
    enabled->setObjectName(QStringLiteral("mcp_web_search_enabled"));
    enabled->setChecked(config.enabled);
    connect(enabled, &AppSwitch::toggled, this, [this](bool on) { saves_->enqueue({.enabled = on}); });
    switchRow->addWidget(enabled);
    column->addLayout(switchRow);
    auto* divider = new QFrame;
    divider->setFrameShape(QFrame::HLine);
    column->addWidget(divider);

    const QString engineLabel = t("settings.mcp.search_engine", "搜索引擎");
    column->addWidget(themedLabel(engineLabel, styleLook(&TextTheme::labelLarge, onSurface())));
    QComboBox* engine = choice(QStringLiteral("mcp_web_search_engine"), engineLabel);
    const std::pair<WebSearchProviderType, QString> engines[] = {
        {WebSearchProviderType::duckduckgo, t("settings.mcp.duckduckgo", "DuckDuckGo（免费，无需 API Key）")},
        {WebSearchProviderType::bing, QStringLiteral("Bing Web Search API")},
        {WebSearchProviderType::brave, QStringLiteral("Brave Search API")},
        {WebSearchProviderType::tavily, QStringLiteral("Tavily Search API")},
        {WebSearchProviderType::custom, t("settings.mcp.custom_http", "自定义 HTTP API")},
    };
    for (const auto& [type, label] : engines) {
        engine->addItem(label, static_cast<int>(type));
        if (type == config.provider)
            engine->setCurrentIndex(engine->count() - 1);
    }
    connect(engine, &QComboBox::activated, this, [this, engine](int index) {
        saves_->enqueue({.provider = static_cast<WebSearchProviderType>(engine->itemData(index).toInt())});
    });
    column->addWidget(engine);

    if (config.provider != WebSearchProviderType::duckduckgo && config.provider != WebSearchProviderType::unspecified) {
        auto* keyRow = new QHBoxLayout;
        auto* key = new ThemedTextField(QStringLiteral("API Key"), QStringLiteral("mcp_web_search_api_key"));
        key->lineEdit()->setEchoMode(keyShown_ ? QLineEdit::Normal : QLineEdit::Password);
        key->lineEdit()->setInputMethodHints(Qt::ImhHiddenText | Qt::ImhSensitiveData | Qt::ImhNoPredictiveText);
        // Enter saves with the trimmed key; one blank after trimming is no key and the stored
        // one stays.
        connect(key->lineEdit(), &QLineEdit::returnPressed, this, [this, key] {
            saves_->enqueue({.apiKey = typedSecret(key->lineEdit()->text()).value_or(QString())});
        });
        keyRow->addWidget(key, 1);
        QToolButton* eye = appIconButton(IconButtonVariant::standard,
            keyShown_ ? QStringLiteral("visibility_off") : QStringLiteral("visibility"),
            keyShown_ ? t("settings.mcp.hide_apikey", "隐藏") : t("settings.mcp.show_apikey", "显示"),
            QStringLiteral("mcp_web_search_key_visibility"));
        connect(eye, &QToolButton::clicked, this, [this] {
            keyShown_ = !keyShown_;
            rebuild();
        });
        keyRow->addWidget(eye);
        column->addLayout(keyRow);
        if (config.hasApiKey)
            column->addWidget(themedLabel(t("settings.mcp.api_key_configured", "已配置；留空表示不修改"),
                styleLook(&TextTheme::bodySmall, onSurfaceVariant())));
    }
    if (config.provider == WebSearchProviderType::custom) {
        auto* endpoint = new ThemedTextField(t("settings.mcp.endpoint_url", "端点 URL"), QStringLiteral("mcp_web_search_endpoint"));
        endpoint->lineEdit()->setPlaceholderText(QStringLiteral("https://search.example.com/search"));
        endpoint->lineEdit()->setText(config.endpointUrl);
        connect(endpoint->lineEdit(), &QLineEdit::returnPressed, this, [this, endpoint] {
            saves_->enqueue({.endpointUrl = endpoint->lineEdit()->text().trimmed()});
        });
        column->addWidget(endpoint);
        const QString methodLabel = t("settings.mcp.http_method", "HTTP 方法");
        column->addWidget(themedLabel(methodLabel, styleLook(&TextTheme::labelLarge, onSurface())));
        QComboBox* method = choice(QStringLiteral("mcp_web_search_method"), methodLabel);
        method->addItems({QStringLiteral("GET"), QStringLiteral("POST")});
        method->setCurrentText(config.httpMethod);
        connect(method, &QComboBox::activated, this, [this, method](int) { saves_->enqueue({.httpMethod = method->currentText()}); });
        column->addWidget(method);
    }
    auto* countRow = new QHBoxLayout;
    const QString countLabel = t("settings.mcp.max_results", "最大结果数: ");
    countRow->addWidget(themedLabel(countLabel, styleLook(&TextTheme::bodyMedium, onSurface())));
    QComboBox* count = choice(QStringLiteral("mcp_web_search_max_results"), countLabel);
    const int shown = shownWebSearchMaxResults(config.maxResults);
    for (const int option : {3, 5, 8, 10, 15, 20}) {
        count->addItem(QString::number(option), option);
        if (option == shown)
            count->setCurrentIndex(count->count() - 1);
    }
    if (count->findData(shown) < 0) {
        count->addItem(QString::number(shown), shown);
        count->setCurrentIndex(count->count() - 1);
    }
    connect(count, &QComboBox::activated, this, [this, count](int index) {
        saves_->enqueue({.maxResults = count->itemData(index).toInt()});
    });
    countRow->addWidget(count);
    countRow->addStretch(1);
    column->addLayout(countRow);
    body_->addWidget(card);
}

} // namespace tolvane
