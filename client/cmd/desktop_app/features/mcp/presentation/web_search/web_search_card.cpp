/*
 * Shows the web search settings and saves each change on its own. build() makes the controls once
 * and binds them to the notifier's state; a notifier change, a failed save and the key's eye
 * button all emit shownChanged, which has the bindings read that state again. Edits go to saves_
 * as an update that names only the field touched. The stored configuration decides what the switch
 * and the drop-downs show, so a refused save puts them back.
 */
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
#include "core/widgets/input/input_look.h"
#include "core/widgets/theme/scheme_color_of.h"
#include "core/widgets/theme/theme_context.h"
#include "core/widgets/text/themed_text.h"
#include "core/widgets/input/themed_text_field.h"
#include "core/widgets/binding/bound_part.h"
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
    // Made without a parent; the caller adds it to a layout, which gives it one.
    auto* box = new QComboBox;
    box->setObjectName(key);
    box->setAccessibleName(label);
    applyInputLook(box);
    return box;
}

} // namespace

// Brings a stored count into the range from 1 to 20 for display: 0 gives 1, 7 stays 7 and 50 gives
// 20. The stored number itself is not changed.
int shownWebSearchMaxResults(int stored)
{
    return std::clamp(stored, 1, 20);
}

// Without a default case, a compiler can warn when a new provider has no name here. The
// unspecified provider, and a value outside the enum, reach the last return.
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
    // The signal is emitted by hand on a failure, so putting the controls back does not depend on
    // the notifier reporting a change.
    saves_ = std::make_unique<WebSearchSaveQueue>(notifier_, [this](MCPFeatureFailure failure) {
        ScaffoldMessengerX::showError(this, tolvane::tr(mcpFeatureFailureKey(failure)));
        // The controls go back to what the node agent keeps.
        emit shownChanged();
    });
    build();
    // Notifier changes are passed on as shownChanged, so the bindings have one signal to follow,
    // whatever the cause.
    connect(&notifier_, &NotifierBase::changed, this, &WebSearchCard::shownChanged);
}

// Adds three parts to one layout: the progress ring, the failure text and the card with the
// controls. They are made up front, and conditions on the state pick the one shown.
void WebSearchCard::build()
{
    const Follow shown(this, &WebSearchCard::shownChanged);
    // Both helpers ask the notifier again on each call and return a reference, so a binding sees
    // the present state without copying it. The bindings capture the helpers by value, because
    // these locals are gone when the bindings run later.
    const auto state = [this]() -> const WebSearchConfigState& { return notifier_.state(); };
    const auto config = [this]() -> const WebSearchConfig& { return notifier_.state().config; };
    auto* progress = new CircularProgress(20, 2, schemeColorOf(&ColorScheme::primary));
    bindShown(progress, shown, [state] { return state().isLoading; });
    body_->addWidget(progress, 0, Qt::AlignHCenter);
    // A failed load stands in place of the card, also one after a setting was shown, until a load
    // succeeds.
    const auto failed = [state] { return !state().isLoading && (state().failed || !state().loaded); };
    auto* failure = themedLabel(QString(), styleLook(&TextTheme::bodyMedium, onSurfaceVariant()), QStringLiteral("mcp_web_search_failure"));
    bindText(failure, shown, [] {
        return tolvane::tr(mcpFeatureFailureKey(MCPFeatureFailure::loadWebSearch), QStringLiteral("暂时无法加载联网检索配置，请稍后重试。"));
    });
    bindShown(failure, shown, failed);
    body_->addWidget(failure);

    auto* card = new TintedBox([](const ThemeData& theme) {
        return TintedBox::Look{theme.colorScheme.surfaceContainerLow, {theme.colorScheme.outlineVariant, 1}, 12};
    });
    // While loading, only the ring is shown. Otherwise it is either the failure text or the card:
    // with failed and loaded both false, as when nothing has been read yet, it is the text; with
    // loaded true and failed false, it is the card.
    bindShown(card, shown, [state, failed] { return !state().isLoading && !failed(); });
    auto* column = columnLayout(card, {16, 12, 16, 12}, 10);

    auto* switchRow = new QHBoxLayout;
    auto* texts = new QVBoxLayout;
    // A function rather than a string, so the label and the switch's accessible name share one
    // wording and both fetch it again when the bindings run.
    const auto enableTitle = [] { return t("settings.mcp.enable_web_search", "启用联网检索"); };
    auto* title = themedLabel(QString(), styleLook(&TextTheme::titleSmall, onSurface()));
    bindText(title, shown, enableTitle);
    texts->addWidget(title);
    auto* using_ = themedLabel(QString(), styleLook(&TextTheme::bodySmall, onSurfaceVariant()));
    bindText(using_, shown, [config] {
        return config().enabled ? tolvane::tr(QStringLiteral("settings.mcp.web_search_using"), QStringLiteral("使用 {provider} 搜索"),
                                      {{QStringLiteral("provider"), webSearchProviderName(config().provider)}})
                                : t("settings.mcp.web_search_disabled", "对话时不进行联网检索");
    });
    texts->addWidget(using_);
    switchRow->addLayout(texts, 1);
    auto* enabled = new AppSwitch(enableTitle());
    enabled->setObjectName(QStringLiteral("mcp_web_search_enabled"));
    bindValue(enabled, shown, enableTitle, &QWidget::setAccessibleName);
    bindChecked(enabled, shown, [config] { return config().enabled; });
    // When a binding sets the switch to the stored value, the two are equal and nothing is queued;
    // a press by the user differs from the stored value and is saved.
    connect(enabled, &AppSwitch::toggled, this, [this](bool on) {
        if (on != notifier_.state().config.enabled) {
            saves_->enqueue({.enabled = on});
        }
    });
    switchRow->addWidget(enabled);
    column->addLayout(switchRow);
    auto* divider = new QFrame;
    divider->setFrameShape(QFrame::HLine);
    column->addWidget(divider);

    const auto engineLabel = [] { return t("settings.mcp.search_engine", "搜索引擎"); };
    auto* engineTitle = themedLabel(QString(), styleLook(&TextTheme::labelLarge, onSurface()));
    bindText(engineTitle, shown, engineLabel);
    column->addWidget(engineTitle);
    QComboBox* engine = choice(QStringLiteral("mcp_web_search_engine"), engineLabel());
    // The order must match the list of labels below, which are assigned by index: 0 is DuckDuckGo
    // in both. The choice itself goes by the enum value kept as item data, so it does not depend
    // on the order.
    const WebSearchProviderType engines[] = {WebSearchProviderType::duckduckgo, WebSearchProviderType::bing, WebSearchProviderType::brave,
        WebSearchProviderType::tavily, WebSearchProviderType::custom};
    for (const WebSearchProviderType type : engines) {
        engine->addItem(QString(), static_cast<int>(type));
    }
    // The entries are worded with the language; the one chosen is the stored engine.
    bindValue(engine, shown,
        [] {
            return QStringList{t("settings.mcp.duckduckgo", "DuckDuckGo（免费，无需 API Key）"), QStringLiteral("Bing Web Search API"),
                QStringLiteral("Brave Search API"), QStringLiteral("Tavily Search API"), t("settings.mcp.custom_http", "自定义 HTTP API")};
        },
        [](QComboBox* box, const QStringList& labels) {
            for (int index = 0; index < labels.size(); ++index) {
                box->setItemText(index, labels.at(index));
            }
        });
    bindValue(engine, shown, engineLabel, &QWidget::setAccessibleName);
    // An unspecified provider is not among the items, so findData() gives -1 and the box shows no
    // choice.
    bindValue(engine, shown, [config, engine] { return engine->findData(static_cast<int>(config().provider)); },
        &QComboBox::setCurrentIndex, &QComboBox::currentIndex);
    // activated comes only from a choice by the user, not from setCurrentIndex(), so showing the
    // stored engine never queues a save. The method and count boxes below rely on the same.
    connect(engine, &QComboBox::activated, this, [this, engine](int index) {
        saves_->enqueue({.provider = static_cast<WebSearchProviderType>(engine->itemData(index).toInt())});
    });
    column->addWidget(engine);

    // True for Bing, Brave, Tavily and the custom API. It decides whether the key row is shown,
    // and the note on a configured key as well.
    const auto needsKey = [config] {
        return config().provider != WebSearchProviderType::duckduckgo && config().provider != WebSearchProviderType::unspecified;
    };
    auto* keyLine = new QWidget;
    auto* keyRow = rowLayout(keyLine, {0, 0, 0, 0});
    auto* key = new ThemedTextField(QStringLiteral("API Key"), QStringLiteral("mcp_web_search_api_key"));
    // Asks input methods not to remember or suggest the key, also while the eye button has it
    // shown in plain text.
    key->lineEdit()->setInputMethodHints(Qt::ImhHiddenText | Qt::ImhSensitiveData | Qt::ImhNoPredictiveText);
    bindValue(key, shown, [this] { return keyShown_ ? QLineEdit::Normal : QLineEdit::Password; },
        [](ThemedTextField* field, QLineEdit::EchoMode mode) { field->lineEdit()->setEchoMode(mode); });
    // Enter saves with the trimmed key; one blank after trimming is no key and the stored
    // one stays.
    connect(key->lineEdit(), &QLineEdit::returnPressed, this, [this, key] {
        saves_->enqueue({.apiKey = typedSecret(key->lineEdit()->text()).value_or(QString())});
    });
    // A key typed is not kept once the stored configuration changed (its save among them).
    connect(&notifier_, &NotifierBase::changed, key, [key] { key->lineEdit()->clear(); });
    keyRow->addWidget(key, 1);
    QToolButton* eye = appIconButton(IconButtonVariant::standard, QStringLiteral("visibility"), t("settings.mcp.show_apikey", "显示"),
        QStringLiteral("mcp_web_search_key_visibility"));
    // The bound value is the tooltip, and the setter picks the glyph from the same keyShown_, so
    // the two agree: a shown key has the crossed-out eye and the wording for hiding.
    bindValue(eye, shown, [this] { return keyShown_ ? t("settings.mcp.hide_apikey", "隐藏") : t("settings.mcp.show_apikey", "显示"); },
        [this](QToolButton* button, const QString& tooltip) {
            setIconButtonGlyph(button, keyShown_ ? QStringLiteral("visibility_off") : QStringLiteral("visibility"), tooltip);
        });
    // keyShown_ belongs to the card and not to the stored configuration, so the notifier reports
    // nothing here and the signal is emitted directly.
    connect(eye, &QToolButton::clicked, this, [this] {
        keyShown_ = !keyShown_;
        emit shownChanged();
    });
    keyRow->addWidget(eye);
    bindShown(keyLine, shown, needsKey);
    column->addWidget(keyLine);
    auto* configured = themedLabel(QString(), styleLook(&TextTheme::bodySmall, onSurfaceVariant()));
    bindText(configured, shown, [] { return t("settings.mcp.api_key_configured", "已配置；留空表示不修改"); });
    // Only the hasApiKey flag is used: the key field is never filled from the configuration, so
    // this note is how the user learns that a key is stored.
    bindShown(configured, shown, [needsKey, config] { return needsKey() && config().hasApiKey; });
    column->addWidget(configured);

    // The endpoint and the HTTP method are shown for the custom API alone.
    const auto custom = [config] { return config().provider == WebSearchProviderType::custom; };
    auto* endpoint = new ThemedTextField(t("settings.mcp.endpoint_url", "端点 URL"), QStringLiteral("mcp_web_search_endpoint"));
    bindValue(endpoint, shown, [] { return t("settings.mcp.endpoint_url", "端点 URL"); }, &ThemedTextField::setLabel);
    endpoint->lineEdit()->setPlaceholderText(QStringLiteral("https://search.example.com/search"));
    // The stored address, set again only when it changes: what is being typed stays.
    bindValue(endpoint, shown, [config] { return config().endpointUrl; },
        [](ThemedTextField* field, const QString& url) { field->lineEdit()->setText(url); });
    // Saved on Enter only; leaving the field sends nothing. Blanks around the address are cut off,
    // and an emptied field is sent as an empty address.
    connect(endpoint->lineEdit(), &QLineEdit::returnPressed, this, [this, endpoint] {
        saves_->enqueue({.endpointUrl = endpoint->lineEdit()->text().trimmed()});
    });
    bindShown(endpoint, shown, custom);
    column->addWidget(endpoint);
    const auto methodLabel = [] { return t("settings.mcp.http_method", "HTTP 方法"); };
    auto* methodTitle = themedLabel(QString(), styleLook(&TextTheme::labelLarge, onSurface()));
    bindText(methodTitle, shown, methodLabel);
    bindShown(methodTitle, shown, custom);
    column->addWidget(methodTitle);
    QComboBox* method = choice(QStringLiteral("mcp_web_search_method"), methodLabel());
    method->addItems({QStringLiteral("GET"), QStringLiteral("POST")});
    bindValue(method, shown, methodLabel, &QWidget::setAccessibleName);
    // The box is not editable, so setCurrentText() selects an item only when the stored method
    // matches its text; for other values the selection stays as it was.
    bindValue(method, shown, [config] { return config().httpMethod; }, &QComboBox::setCurrentText, &QComboBox::currentText);
    connect(method, &QComboBox::activated, this, [this, method](int) { saves_->enqueue({.httpMethod = method->currentText()}); });
    bindShown(method, shown, custom);
    column->addWidget(method);

    auto* countRow = new QHBoxLayout;
    const auto countLabel = [] { return t("settings.mcp.max_results", "最大结果数: "); };
    auto* countTitle = themedLabel(QString(), styleLook(&TextTheme::bodyMedium, onSurface()));
    bindText(countTitle, shown, countLabel);
    countRow->addWidget(countTitle);
    QComboBox* count = choice(QStringLiteral("mcp_web_search_max_results"), countLabel());
    bindValue(count, shown, countLabel, &QWidget::setAccessibleName);
    // The usual counts, and a stored one outside them after them; the one chosen is the stored count.
    bindValue(count, shown, [config] { return shownWebSearchMaxResults(config().maxResults); }, [](QComboBox* box, int stored) {
        // A stored 7 is not a usual count, so the list becomes 3, 5, 8, 10, 15, 20, 7 and the last
        // item is chosen. A stored 50 arrives here as 20, which is listed already.
        QList<int> options{3, 5, 8, 10, 15, 20};
        if (!options.contains(stored)) {
            options.append(stored);
        }
        // Drops what an earlier, longer list left over: going from 7 to 5 takes seven items down
        // to six. The rest are then rewritten in place.
        while (box->count() > options.size()) {
            box->removeItem(box->count() - 1);
        }
        for (int index = 0; index < options.size(); ++index) {
            if (index < box->count()) {
                // Text and data are written together, because the lookup below and the save both
                // go by the data. The stored count is in the list by now, so the lookup finds it.
                box->setItemText(index, QString::number(options.at(index)));
                box->setItemData(index, options.at(index));
            } else {
                box->addItem(QString::number(options.at(index)), options.at(index));
            }
        }
        box->setCurrentIndex(box->findData(stored));
    });
    // Saves the number held by the item picked. A stored count outside 1 to 20 is only displayed
    // within the range and stays as it is until the user picks one.
    connect(count, &QComboBox::activated, this, [this, count](int index) {
        saves_->enqueue({.maxResults = count->itemData(index).toInt()});
    });
    countRow->addWidget(count);
    countRow->addStretch(1);
    column->addLayout(countRow);
    // Added after the ring and the failure text; hidden widgets take no room in a box layout, so
    // the card moves up to the top when it is shown.
    body_->addWidget(card);
}

} // namespace tolvane
