// The form's first tab sets what changes in place: each state of the provider lists it reads
// (loading, listed, another list, failed, listed again), each control changed as a user changes
// it, the analysis engine's modes and a switch of language and of theme destroy no widget of the
// tab, for a new knowledge base and for one whose engine and embedding are locked.

#include "tests/features/knowledge/language_switch.h"
#include "tests/features/knowledge/pages/knowledge_pages_fixture.h"

#include "features/knowledge/presentation/form/knowledge_base_basic_tab.h"

#include "features/knowledge/state/knowledge_base_providers.h"

#include "core/widgets/text/retranslate_widgets.h"
#include "testing/shown_language/shown_in_english_check.h"
#include "testing/themed_placement/shown_texts.h"
#include "tests/wiring/routed_pages/screen_in_place_walk.h"

#include <QCoro/QCoroSignal>
#include <QComboBox>
#include <QLabel>
#include <QPointer>

#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace tolvane::test {
namespace {

// A provider list read again, held loading until `gate` is named, or given at once, or failing.
QCoro::Task<QList<ProviderDetail>> listedAfter(QObject* gate, QList<ProviderDetail> providers)
{
    // Setting the name a QObject already has emits nothing, so this resumes only on a name that
    // really differs; until then the notifier's load stays pending.
    co_await qCoro(gate, &QObject::objectNameChanged);
    co_return providers;
}

QCoro::Task<QList<ProviderDetail>> listedNow(QList<ProviderDetail> providers)
{
    co_return providers;
}

QCoro::Task<QList<ProviderDetail>> failing()
{
    throw std::runtime_error("providers unreachable");
    // Never reached, but the co_return is what makes this a coroutine. Without it the throw would
    // leave the call itself, before the notifier had a task to load, instead of arriving as that
    // task's failure.
    co_return {};
}

using Catalogue = std::vector<DocumentDomainGroup>;

QCoro::Task<Catalogue> catalogueAfter(QObject* gate, Catalogue groups)
{
    co_await qCoro(gate, &QObject::objectNameChanged);
    co_return groups;
}

QCoro::Task<Catalogue> catalogueNow(Catalogue groups)
{
    co_return groups;
}

QCoro::Task<Catalogue> catalogueFailing()
{
    throw std::runtime_error("catalogue unreachable");
    // Unreachable, and needed for the same reason as in failing(): the error has to travel inside
    // the task.
    co_return {};
}

// Builds groups from plain literals, with value as the only filled field of a type: {"general",
// {"", "manual"}} gives one domain with two types, the first with an empty value. The names go
// through fromLatin1, so keep them to Latin-1.
Catalogue catalogueOf(std::initializer_list<std::pair<const char*, std::vector<const char*>>> domains)
{
    Catalogue groups;
    for (const auto& [domain, types] : domains) {
        DocumentDomainGroup group;
        group.domain = QString::fromLatin1(domain);
        for (const char* type : types)
            group.types.push_back(DocumentTypeItem{.value = QString::fromLatin1(type), .labels = {}, .descriptions = {}, .icon = {}});
        groups.push_back(group);
    }
    return groups;
}

class BasicTabInPlace : public KnowledgePagesTest {
protected:
    // Places a fresh tab in the light theme and returns it once its posted work has run. Pass
    // nullopt for a new base. The tab works on the fixture's own values, which is why the tests
    // can read a user's choice from there after a press.
    KnowledgeBaseBasicTab* openTab(std::optional<KnowledgeBase> edited)
    {
        // Has to come before the next statement, which moves edited into the tab.
        values = KnowledgeBaseFormValues::initialFor(edited);
        placed = std::make_unique<ThemedPlacement>(new KnowledgeBaseBasicTab(container, values, std::move(edited), {}),
            AppTheme::lightThemeFor(AppThemeFamily::minimal, defaultThemeSeedColor));
        placed->window()->resize(900, 1400);
        settle();
        return static_cast<KnowledgeBaseBasicTab*>(placed->view());
    }

    std::string labelText(const char* key) const
    {
        const auto* label = find<QLabel>(QString::fromLatin1(key));
        return label ? label->text().toStdString() : "<none>";
    }

    // The states of `list` in turn, each built once before the churn is counted.
    struct ListState {
        QString what;
        std::function<void()> act;
    };
    // The order is part of the contract: "listed" loads nothing itself, it only releases the load
    // that "loading" left waiting on the gate. The lists are captured by value and the notifier by
    // reference, so the same states can be run several times. Adding an x gives the gate a new
    // name each time, "" to "x" to "xx", so a second run is released as well.
    QList<ListState> statesOf(const NotifierProvider<ProviderListNotifier>& list, const QString& name, QList<ProviderDetail> listed,
                              QList<ProviderDetail> other)
    {
        ProviderListNotifier& notifier = container.read(list);
        return {
            {name + QStringLiteral(" loading"), [this, &notifier, listed] { notifier.load(listedAfter(&gate, listed)); }},
            {name + QStringLiteral(" listed"), [this] { gate.setObjectName(gate.objectName() + QLatin1Char('x')); }},
            {name + QStringLiteral(" another list"), [&notifier, other] { notifier.load(listedNow(other)); }},
            {name + QStringLiteral(" failed"), [&notifier] { notifier.load(failing()); }},
            {name + QStringLiteral(" empty"), [&notifier] { notifier.load(listedNow({})); }},
            {name + QStringLiteral(" listed again"), [&notifier, listed] { notifier.load(listedNow(listed)); }},
        };
    }

    // Every state and control, the language and the theme: what each destroyed of the tab.
    QStringList churnOfEverything(const QList<ListState>& states)
    {
        // Runs the states twice, uncounted and then counted. Parts that are created on first use
        // thus exist before counting begins, and the counted run starts from where the last state
        // left the tab.
        QWidget* tab = placed->view();
        for (const ListState& state : states) {
            state.act();
            settle();
        }
        QStringList destroying;
        for (const ListState& state : states) {
            destroying << churnOf(tab, state.what, state.act, settle);
        }
        // A label's chip pressed takes the label off, and that chip with it.
        destroying << changesThatDestroy(tab, settle, [](const QWidget* control) {
            // The input field shares the chips' name prefix, so it is told apart by its full name;
            // otherwise it would be taken for a chip.
            return control->objectName().startsWith(QStringLiteral("knowledge_base_label_"))
                && control->objectName() != QStringLiteral("knowledge_base_label_input");
        });
        destroying << churnOf(tab, QStringLiteral("English"), [] { use(brivanta::common::LANGUAGE_EN_US); }, settle);
        // Must run while English is in force, so before the switch back. Chinese names that are
        // data, not interface text, have to be announced with allowShownData at the start of the
        // test, or they count here as untranslated.
        EXPECT_EQ(chineseTextsShown(tab).join(QLatin1Char('|')).toStdString(), "") << "the texts follow the language";
        destroying << churnOf(tab, QStringLiteral("Chinese"), [] { use(brivanta::common::LANGUAGE_ZH_CN); }, settle);
        destroying << churnOf(tab, QStringLiteral("dark"), [this] {
            placed->setTheme(AppTheme::darkThemeFor(AppThemeFamily::minimal, defaultThemeSeedColor));
        }, settle);
        // Back to the theme openTab started with, so the change is counted in both directions.
        destroying << churnOf(tab, QStringLiteral("light"), [this] {
            placed->setTheme(AppTheme::lightThemeFor(AppThemeFamily::minimal, defaultThemeSeedColor));
        }, settle);
        return destroying;
    }

    KnowledgeBaseFormValues values;
    // One gate serves every list. That works because each "loading" state is followed directly by
    // its "listed" state, so two loads never wait on it at once.
    QObject gate;
};

TEST_F(BasicTabInPlace, ANewBasesModesListsControlsLanguageAndThemeDestroyNoWidget)
{
    allowShownData({QStringLiteral("通用对话"), QStringLiteral("本机向量"), QStringLiteral("云端向量"), QStringLiteral("长文对话")});
    openTab(std::nullopt);
    // Returns an action and does not press yet: the trailing () below presses at once, while the
    // states keep the action for later. The control is looked up at each press, so no widget
    // pointer is held between steps.
    const auto press = [this](const char* key) { return [this, key] { pressLikeAUser(find(QString::fromLatin1(key))); }; };
    // AI analysis and AI recognition build their services' parts the first time they are chosen.
    press("knowledge_base_analysis_ai")();
    press("knowledge_base_ocr_vlm")();
    settle();
    // The checks at the end compare against this same id, so the test stops here if it was not
    // chosen.
    ASSERT_EQ(values.analysisAIProviderId, QStringLiteral("llm-a")) << "the preferred service is picked by itself";
    // The other list keeps llm-a but moves it to second place and changes its model from qwen-7b
    // to qwen-14b, so position and details change under a choice that must hold.
    QList<ListState> states = statesOf(llmProviderListProvider, QStringLiteral("AI services"),
        {usableProvider("llm-a", "通用对话", "qwen-7b", true)},
        {usableProvider("llm-b", "长文对话", "long-32k", false), usableProvider("llm-a", "通用对话", "qwen-14b", true)});
    // Here the other list lacks embed-b altogether, so the chosen service disappears and comes
    // back with "listed again".
    states << statesOf(embeddingProviderListProvider, QStringLiteral("search services"),
        {usableProvider("embed-b", "云端向量", "text-embed-3", true)}, {usableProvider("embed-a", "本机向量", "bge-small", false)});
    // Kept as a reference because the states below capture it and call it long after this line.
    auto& catalogue = container.read(documentTypeGroupsProvider);
    const Catalogue types = catalogueOf({{"general", {"", "manual"}}, {"legal", {"contract"}}});
    states << ListState{QStringLiteral("document types loading"), [this, &catalogue, types] { catalogue.load(catalogueAfter(&gate, types)); }}
           << ListState{QStringLiteral("document types listed"), [this] { gate.setObjectName(gate.objectName() + QLatin1Char('x')); }}
           << ListState{QStringLiteral("other document types"),
                  [&catalogue] { catalogue.load(catalogueNow(catalogueOf({{"general", {"", "manual", "memo"}}}))); }}
           << ListState{QStringLiteral("document types failed"), [&catalogue] { catalogue.load(catalogueFailing()); }}
           << ListState{QStringLiteral("document types again"), [&catalogue, types] { catalogue.load(catalogueNow(types)); }};
    // AI comes last on purpose: the counted run then begins with the AI parts showing, and the
    // list states act on them rather than on a hidden section.
    states << ListState{QStringLiteral("analysis off"), press("knowledge_base_analysis_disabled")}
           << ListState{QStringLiteral("analysis by rule"), press("knowledge_base_analysis_spacy")}
           << ListState{QStringLiteral("analysis by AI"), press("knowledge_base_analysis_ai")};
    const QStringList destroying = churnOfEverything(states);
    EXPECT_TRUE(destroying.isEmpty()) << destroying.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(values.analysisAIProviderId, QStringLiteral("llm-a")) << "the choice stays through each state of the list";
    EXPECT_EQ(values.embeddingProviderId, QStringLiteral("embed-b"));
}

// The AI model's details follow the list and the choice where they stand: nothing while the list
// loads, the listed service's model when it is listed, the form's own values when the list failed.
TEST_F(BasicTabInPlace, TheAiModelsDetailsFollowTheListAndTheChoice)
{
    allowShownData({QStringLiteral("通用对话"), QStringLiteral("长文对话"), QStringLiteral("本机向量"), QStringLiteral("云端向量")});
    openTab(std::nullopt);
    pressLikeAUser(find(QStringLiteral("knowledge_base_analysis_ai")));
    settle();
    // A QPointer turns null when its widget is destroyed, so a rebuilt details widget is noticed
    // even if a new one carries the same name.
    const QPointer<QWidget> details = find(QStringLiteral("knowledge_base_analysis_model_details"));
    ASSERT_FALSE(details.isNull());
    const auto chips = [&details] {
        QStringList texts;
        if (!details)
            return std::string("<rebuilt>");
        for (const QLabel* label : details->findChildren<QLabel*>())
            texts << label->text();
        return texts.join(QLatin1Char('|')).toStdString();
    };
    // Chinese words stand where a value is absent: the model size was not reported, so the last
    // chip says so instead of being left out.
    EXPECT_EQ(chips(), "provider: llm-a|model_id: qwen-7b|model_name: qwen-7b|model_size: 未上报");
    ProviderListNotifier& llm = container.read(llmProviderListProvider);
    // The new list already carries qwen-14b but waits on the gate, so the next check sees the
    // loading state.
    llm.load(listedAfter(&gate, {usableProvider("llm-a", "通用对话", "qwen-14b", true)}));
    settle();
    ASSERT_FALSE(details.isNull()) << "the details are set in place";
    gate.setObjectName(QStringLiteral("listed"));
    settle();
    ASSERT_FALSE(details.isNull());
    EXPECT_TRUE(details->isVisibleTo(placed->view()));
    EXPECT_EQ(chips(), "provider: llm-a|model_id: qwen-14b|model_name: qwen-14b|model_size: 未上报");
    // llm-b is listed with an empty model, which the chips must show as unspecified once it is
    // chosen.
    llm.load(listedNow({usableProvider("llm-a", "通用对话", "qwen-14b", true), usableProvider("llm-b", "长文对话", "", false)}));
    settle();
    auto* dropdown = find<QComboBox>(QStringLiteral("knowledge_base_analysis_provider_dropdown"));
    ASSERT_NE(dropdown, nullptr);
    ASSERT_EQ(dropdown->count(), 2);
    // Emits the signal of a user's pick directly, since setCurrentIndex alone does not emit
    // activated. Index 1 is llm-b, which the count check above makes a valid row.
    dropdown->activated(1);
    settle();
    EXPECT_EQ(chips(), "provider: llm-b|model_id: 未指定|model_name: 未指定|model_size: 未上报");
    // Only the name is set, so after the failure model_name turns to kept-name while model_id
    // stays unspecified; that tells the form's values from the list's.
    values.analysisAIModelName = QStringLiteral("kept-name");
    llm.load(failing());
    settle();
    EXPECT_EQ(chips(), "provider: llm-b|model_id: 未指定|model_name: kept-name|model_size: 未上报")
        << "a failed list shows the form's own values";
}

// A base with documents shows its stored engine and embedding, the embedding's service line
// following the list in place, and its policies still change without a widget destroyed.
TEST_F(BasicTabInPlace, ALockedBasesNoticesFollowTheListInPlace)
{
    allowShownData({QStringLiteral("云端向量"), QStringLiteral("本机向量"), QStringLiteral("合同库")});
    KnowledgeBase base;
    base.id = QStringLiteral("kb-locked");
    base.name = QStringLiteral("合同库");
    base.documentCount = 3;
    base.embeddingLocked = true;
    // The optional needs a value before the fields below are written through it. No model is set
    // in them, so a model name in the notice can only come from the provider list.
    base.embeddingConfig = EmbeddingConfig{};
    base.embeddingConfig->providerId = QStringLiteral("embed-b");
    base.embeddingConfig->dimension = 1024;
    base.analysisEngineConfig.mode = AnalysisEngineMode::spacy;
    base.analysisEngineConfig.analysisProfileId = QStringLiteral("default");
    openTab(base);
    ASSERT_NE(find(QStringLiteral("knowledge_base_analysis_locked")), nullptr);
    EXPECT_EQ(labelText("knowledge_base_embedding_locked_provider"), "云端向量  ·  text-embed-3 (1024维)");
    // embed-b gets a new display name here, so the old list still shown while loading can be told
    // from the one that then arrives.
    const QList<ListState> states = statesOf(embeddingProviderListProvider, QStringLiteral("search services"),
        {usableProvider("embed-b", "Cloud vectors", "text-embed-3", true)}, {usableProvider("embed-a", "本机向量", "bge-small", false)});
    // The states read: loading again (the list read before still shown), listed, another list
    // without the stored service, failed, empty, listed again.
    const std::vector<std::string> lines = {"云端向量  ·  text-embed-3 (1024维)", "Cloud vectors  ·  text-embed-3 (1024维)",
        "embed-b (1024维)", "embed-b", "embed-b (1024维)", "Cloud vectors  ·  text-embed-3 (1024维)"};
    // Each state is paired with the line at its index, so a state added to statesOf needs a line
    // here too; at() throws if one is lacking. With the service unlisted, as in state 2, the
    // notice falls back to the stored id and dimension, "embed-b (1024维)"; after a failure, state
    // 3, the id stands alone.
    for (int i = 0; i < states.size(); ++i) {
        states.at(i).act();
        settle();
        EXPECT_EQ(labelText("knowledge_base_embedding_locked_provider"), lines.at(i)) << states.at(i).what.toStdString();
    }
    const QStringList destroying = churnOfEverything(states);
    EXPECT_TRUE(destroying.isEmpty()) << destroying.join(QLatin1Char('\n')).toStdString();
}

} // namespace
} // namespace tolvane::test
