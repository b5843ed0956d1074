// A state holder sits in a state/, data/ or domain/ folder, where the build keeps widgets out of it
// (widget_free_layers_test.cpp): a holder beside the views can call one, and nothing stops it. A
// holder is a class deriving from NotifierBase (Notifier<…> among them), directly or through
// another holder; an alias of one (`using RecordingStateNotifier = StateHolder<RecordingState>`,
// a typedef); or one made in place where its provider is declared
// (`NotifierProvider<StateHolder<int>> countProvider{…}`). The app's sources are read for every
// holder; those still elsewhere are listed below, each with why, and the list only shrinks.

#include "app_sources.h"
#include "holder_classes.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using namespace tolvane::house;

// Shared by the core/ entries of kHoldersLeft. The checks below match an entry by its key, so this
// text is there for whoever reads the table and decides whether an entry may stay.
const char* const kCoreArea =
    "a core area's holder kept beside the service it follows (core's areas are folders by subject, "
    "core/state the container); views of several features read it";
// Covers the entries under features/chat/projects and features/chat/controller. Neither folder
// name is one inStateFolder accepts, so each holder there needs its own entry.
const char* const kChatLayers =
    "chat's folders are layers of their own (docs/ARCHITECTURE.md, Chat's folders): projects/ holds the project holders, "
    "controller/ what joins holders for the page's commands";
// Used by one entry, MessageListSource, which derives from a holder class and is therefore found
// by the reader although it sits under presentation/.
const char* const kReadSide =
    "the message list's name for the state it reads (const, through setSource): chat/state's MessageListNotifier is the holder";

// Holders outside state/, data/ and domain/ ("path#Class"), each with why.
const std::map<std::string, const char*> kHoldersLeft = {
    {"core/client_update/client_update_controller.h#ClientUpdateController", kCoreArea},
    {"core/tool_run/tool_run.h#ToolRun", kCoreArea},
    {"core/tool_run/tool_run.h#ToolRunBase", kCoreArea},
    {"core/workspace/tts_save_directory_provider.h#ttsSaveDirectoryProvider", kCoreArea},
    {"core/connection/recovery/connection_providers.h#ConnectionNotifier", kCoreArea},
    {"core/connection/recovery/connection_providers.h#ConnectionStatusNotifier", kCoreArea},
    {"core/feedback/app_feedback_notifier.h#AppFeedbackNotifier", kCoreArea},
    {"core/feedback/app_shell_layout_metrics.h#AppShellLayoutMetricsNotifier", kCoreArea},
    {"core/i18n/i18n_providers.h#I18nNotifier", kCoreArea},
    {"core/i18n/language_notifier.h#LanguageNotifier", kCoreArea},
    {"core/identity/persona_provider.h#PersonaController", kCoreArea},
    {"core/identity/profile_space_provider.h#ProfileSpaceController", kCoreArea},
    {"core/router/async_value_source.h#AsyncValueSource", kCoreArea},
    {"core/router/route_sources.h#AuthStatusNotifier", kCoreArea},
    {"core/router/route_sources.h#StorageSetupReadyNotifier", kCoreArea},
    {"core/search_behavior/search_behavior_provider.h#SearchBehaviorController", kCoreArea},
    {"core/startup/recovery/runtime_repair_controller.h#RuntimeRepairController", kCoreArea},
    {"core/theme/theme_mode_notifier.h#ThemeFamilyNotifier", kCoreArea},
    {"core/theme/theme_mode_notifier.h#ThemeModeNotifier", kCoreArea},
    {"core/theme/theme_preference_notifier.h#ThemePreferenceNotifier", kCoreArea},
    {"core/workspace/system_info_streams.h#SystemInfoStreamNotifier", kCoreArea},
    {"features/chat/controller/export_error_notifier.h#ExportErrorNotifier", kChatLayers},
    {"features/chat/presentation/message_list/chat_message_list.h#MessageListSource", kReadSide},
    {"features/chat/projects/current_project_notifier.h#CurrentProjectNotifier", kChatLayers},
    {"features/chat/projects/project_list_notifier.h#ProjectListNotifier", kChatLayers},
    {"features/chat/projects/thread_views_revision.h#ThreadViewsRevisionNotifier", kChatLayers},
};


// Decides by folder names alone and never opens the file. It expects a path relative to the app,
// as the keys of kHoldersLeft are: with an absolute path the directories above the app would be
// compared too, and one of them named "data" would let every holder through.
bool inStateFolder(const std::string& path)
{
    // The file's own name is dropped first, so "features/x/state.h" is judged by "features/x" and
    // does not pass for its name.
    const fs::path folder = fs::path(path).parent_path();
    for (const fs::path& part : folder) {
        // A whole path component must be equal, at any depth: "state" matches in
        // "features/voice/state/session", while "storage_setup" or "statements" does not.
        if (part == "state" || part == "data" || part == "domain") {
            return true;
        }
    }
    // Also the answer for a bare file name, whose parent path is empty and gives the loop nothing
    // to compare.
    return false;
}

// Runs the reader on small made-up sources, so that an empty fault list in the app-wide test below
// can be taken as a finding and not as a reader that misses forms of declaration.
TEST(HoldersInState, TheReaderFindsEveryHolderDirectOrThroughAnother)
{
    // NotifierBase is only named as a base here and declared nowhere, so the chain has to be
    // recognised from its name. The bases are spelled in different ways: qualified, with nested
    // template arguments, on a line of their own, and beside a second base.
    const std::vector<std::pair<std::string, std::string>> headers = {
        {"core/state/notifier.h", "template <typename S> class Notifier : public NotifierBase {};\n"
                                  "template <typename S> class StateHolder final : public Notifier<S> {};"},
        {"core/state/async_value_notifier.h", "template <class T> class AsyncValueNotifier : public Notifier<AsyncValue<T>> {};"},
        {"a/presentation/counter.h", "class CounterNotifier : public tolvane::Notifier<Counter> {\n};"},
        {"a/presentation/loader.h", "class Loader final\n    : public AsyncValueNotifier<std::vector<int>>, private Helper {};"},
        {"a/presentation/derived.h", "class Special : public CounterNotifier {};"},
        {"a/presentation/view.h", "class View : public QWidget { Counter<CounterNotifier> c; };\nclass Forward;\n"
                                  "template <class T, class U = CounterNotifier> struct Box {};"},
    };
    // Special counts through two steps, CounterNotifier and then Notifier. Notifier itself is not
    // reported, though it derives from NotifierBase. View, Forward and Box stay out: a holder
    // named as a member's template argument or as a default template argument is not a base.
    EXPECT_EQ(holdersIn(headers), (std::set<std::string>{"core/state/notifier.h#StateHolder",
                                                         "core/state/async_value_notifier.h#AsyncValueNotifier",
                                                         "a/presentation/counter.h#CounterNotifier",
                                                         "a/presentation/loader.h#Loader", "a/presentation/derived.h#Special"}));
    // Holders named otherwise than by a class of their own, each beside what is none.
    const std::vector<std::pair<std::string, std::string>> named = {
        {"core/state/notifier.h", "class NotifierBase : public QObject {};\ntemplate <typename S> class Notifier : public NotifierBase {};\n"
                                  "template <typename S> class StateHolder final : public Notifier<S> {};"},
        {"b/presentation/aliases.h", "using RecordingStateNotifier = StateHolder<RecordingState>;\nusing RecordingState2 = AsyncValue<int>;"},
        {"b/presentation/typedefs.h", "typedef Notifier<int> CountNotifier;\ntypedef QList<int> Counts;"},
        {"b/presentation/base.h", "class Invalidations : public NotifierBase {};\nclass Plain : public QObject {};"},
        {"b/presentation/made.h", "inline const NotifierProvider<StateHolder<int>> countProvider{\"count\", [](Ref&) { return 0; }};\n"
                                  "void bump(ProviderContainer& scope, const NotifierProvider<StateHolder<int>>& revision);\n"
                                  "extern const NotifierProvider<RecordingStateNotifier> recordingStateProvider;"},
    };
    // A holder made in place is reported under its provider's name, countProvider, having no class
    // name of its own. The parameter `revision` has the same type but declares no provider, and
    // recordingStateProvider adds nothing because its holder is already counted at the alias.
    EXPECT_EQ(holdersIn(named), (std::set<std::string>{"core/state/notifier.h#StateHolder",
                                                       "b/presentation/aliases.h#RecordingStateNotifier",
                                                       "b/presentation/typedefs.h#CountNotifier",
                                                       "b/presentation/base.h#Invalidations", "b/presentation/made.h#countProvider"}));
    // The folder need not be the file's direct parent: state/ stands one level above session/
    // here.
    EXPECT_TRUE(inStateFolder("features/voice/state/session/voice_session_controller.h"));
    EXPECT_TRUE(inStateFolder("features/chat/domain/message.h"));
    EXPECT_FALSE(inStateFolder("features/voice/presentation/settings/dialog.h"));
    // Only the file's name begins with "state", and that part is not looked at.
    EXPECT_FALSE(inStateFolder("features/storage_setup/presentation/providers/state_of_things.h"));
}

// Checks both ways: a holder outside the folders must be listed, and a listed one must still exist
// under the same path and name.
TEST(HoldersInState, EveryHolderSitsInAStateDataOrDomainFolder)
{
    std::vector<std::pair<std::string, std::string>> sources;
    for (const SourceFile& file : appSources()) {
        sources.emplace_back(file.path, file.text);
    }
    // The sources go in together, since a holder's base may be declared in another file than the
    // holder, as with Special and CounterNotifier above.
    const std::set<std::string> holders = holdersIn(sources);
    // Guards against an empty pass: with no holders found there would be no faults either. Being
    // an EXPECT, it lets the rest of the test still run and report.
    EXPECT_GT(holders.size(), 150u) << "the app's holders";
    std::vector<std::string> faults;
    std::size_t outside = 0;
    for (const std::string& holder : holders) {
        // Cuts the key at '#', so "core/tool_run/tool_run.h#ToolRun" is judged as
        // "core/tool_run/tool_run.h".
        if (inStateFolder(holder.substr(0, holder.find('#')))) {
            continue;
        }
        // Counts listed and unlisted holders alike; only the unlisted ones become faults.
        ++outside;
        if (kHoldersLeft.count(holder) == 0) {
            faults.push_back(holder);
        }
    }
    // Keeps the list from going stale. Moving or renaming a holder changes its key, so the old
    // entry fails here until it is removed, and it cannot later excuse a new holder that takes the
    // same path and name.
    for (const auto& [holder, reason] : kHoldersLeft) {
        EXPECT_EQ(holders.count(holder), 1u) << holder << " is no holder outside those folders any more: drop it";
    }
    // Gathered into one message, so a single failure names every holder to move.
    std::string list;
    for (const std::string& fault : faults) {
        list += "\n  " + fault;
    }
    EXPECT_TRUE(faults.empty()) << faults.size()
                                << " holders sit outside state/, data/ and domain/ (move each into its feature's state/):" << list;
    // Written to the test's result even when the expectations above have failed, as they do not
    // end the test. When they pass, the number equals the size of kHoldersLeft.
    RecordProperty("holders_outside", int(outside));
}

}  // namespace
