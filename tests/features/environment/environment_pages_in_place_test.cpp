// The environment pages keep their widgets: a refresh that brings another reading of the machine
// sets each card's texts, bars and chips in place, an item gone from the reading takes only its
// own card, and a switch of language words the same widgets anew. The software page likewise: a
// component upgraded keeps its card, one gone takes its card and its line of the overview.

#include "tests/features/environment/environment_agent.h"

#include "core/i18n/i18n_service.h"
#include "core/theme/app_theme.h"
#include "core/theme/theme_host.h"
#include "features/environment/cpu/presentation/pages/cpu_env_page.h"
#include "features/environment/disk/presentation/pages/disk_env_page.h"
#include "features/environment/gpu/presentation/pages/gpu_env_page.h"
#include "features/environment/memory/presentation/pages/memory_env_page.h"
#include "features/environment/os/presentation/pages/os_env_page.h"
#include "features/environment/software/presentation/pages/software_env_page.h"
#include "core/router/route_sources.h"
#include "core/widgets/text/elided_label.h"
#include "core/debug/mcp_debug_keys.h"
#include "testing/coro/wait_for_task.h"
#include "testing/fake_node_agent/pump_until.h"

#include "byte_sizes.h"

#include <QCoreApplication>
#include <QEvent>
#include <QAbstractButton>
#include <QLabel>
#include <QPointer>
#include <QSet>
#include <QToolButton>

#include <gtest/gtest.h>

#include <functional>

namespace tolvane {
namespace {

using test::pumpUntil;
using tolvane::testing::waitForTask;
namespace env = brivanta::facade::environment;

using test::kGiB;

// Shows real pages in a real window and tracks their widgets by address. `scope` is declared
// before `window`, so it is still alive when the window destroys any page left in it; `agent`
// comes before both because the scope's overrides point into it.
class EnvironmentPagesInPlace : public ::testing::Test {
protected:
    void SetUp() override
    {
        host = std::make_unique<ThemeHost>(&window, AppTheme::lightThemeFor(AppThemeFamily::minimal, defaultThemeSeedColor));
        scope.attachTo(&window);
        window.resize(1100, 900);
    }
    // The translation table is global, so an English table left behind would change the texts the
    // next test waits for.
    void TearDown() override { setEffectiveTranslationTable(nullptr); }

    // Compares the whole text, and just for labels in sight; a label that is kept but hidden does
    // not count, nor does anything before the window is shown.
    bool showsText(const QString& text) const
    {
        for (const QLabel* label : window.findChildren<QLabel*>()) {
            if (label->isVisible() && label->text() == text) {
                return true;
            }
        }
        return false;
    }
    // The same for any text in sight: a label's, a header line's, a button's.
    bool showsAnywhere(const QString& text) const
    {
        for (const ElidedLabel* line : window.findChildren<ElidedLabel*>()) {
            if (line->isVisible() && line->text() == text) {
                return true;
            }
        }
        for (const QAbstractButton* button : window.findChildren<QAbstractButton*>()) {
            if (button->isVisible() && button->text() == text) {
                return true;
            }
        }
        return showsText(text);
    }
    // Lists the root and all its descendants as guarded pointers. A QPointer turns null when its
    // widget is destroyed, so a list taken now can later tell which of these widgets are gone.
    QList<QPointer<QWidget>> widgetsOf(QWidget* root) const
    {
        QList<QPointer<QWidget>> all{root};
        for (QWidget* widget : root->findChildren<QWidget*>()) {
            all.append(widget);
        }
        return all;
    }
    static int destroyedOf(const QList<QPointer<QWidget>>& widgets)
    {
        // Widgets released with deleteLater() live until their DeferredDelete event is handled.
        // Delivering those events first makes the count exact; otherwise a widget already given up
        // would pass as kept.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return int(std::count_if(widgets.begin(), widgets.end(), [](const QPointer<QWidget>& widget) { return widget.isNull(); }));
    }
    // The visible card (an object named `key`) that shows `text`.
    QWidget* cardShowing(QWidget* page, const char* key, const QString& text) const
    {
        // Several cards share one object name, so a label's text picks out the right one. A null
        // result means that no such card shows the text, which is also how a test checks that a
        // card has gone.
        for (QWidget* card : page->findChildren<QWidget*>(QString::fromLatin1(key))) {
            for (const QLabel* label : card->findChildren<QLabel*>()) {
                if (label->isVisible() && label->text() == text) {
                    return card;
                }
            }
        }
        return nullptr;
    }

    test::EnvironmentAgent agent;
    ProviderContainer scope{agent.overrides()};
    QWidget window;
    std::unique_ptr<ThemeHost> host;
};

TEST_F(EnvironmentPagesInPlace, ARefreshAndALanguageSwitchSetEachPageInPlace)
{
    test::SampleEnvironmentAgent& sample = agent.sample;
    // One row for each page. `before` proves the first reading is on screen and `after` the
    // changed one, while `goneKey` and `goneText` name the single card allowed to disappear. Rows
    // with a null `goneKey` expect no widget to be destroyed at all.
    const struct {
        const char* page;
        std::function<QWidget*(ProviderContainer&)> make;
        const char* before;  // a text of the sample machine
        // Kept as a function, since the answer may be queued only after the page's first fetch;
        // queued earlier, it would be used up by that fetch and `before` would not be what the
        // page shows.
        std::function<void()> answerChanged;
        const char* after;   // what the changed reading shows instead
        const char* goneKey; // the card an item gone from the reading takes away (none: nothing goes)
        const char* goneText;
        const char* english; // a text of the changed reading in English
    } pages[] = {
        {"os", [](ProviderContainer& s) { return new OsEnvPage(s); }, "workstation",
            [&] {
                env::OsEnvironmentResponse os = test::sampleOsEnvironment();
                os.set_hostname("build-box");
                os.set_logged_in_users(3);
                sample.os.getOsEnvironment.pushSuccess(os);
            },
            "build-box", nullptr, nullptr, "3"},
        {"cpu", [](ProviderContainer& s) { return new CpuEnvPage(s); }, "avx2",
            [&] {
                env::CpuEnvironmentResponse cpu = test::sampleCpuEnvironment();
                cpu.set_logical_cores(32);
                cpu.add_features("avx512f");
                sample.cpu.getCpuEnvironment.pushSuccess(cpu);
            },
            "avx512f", nullptr, nullptr, "32 threads"},
        {"memory", [](ProviderContainer& s) { return new MemoryEnvPage(s); }, "DIMM_B1",
            [&] {
                env::MemoryEnvironmentResponse memory = test::sampleMemoryEnvironment();
                // One slot changes and the other goes: the first becomes 34359738368 bytes, shown
                // as "32 GB", and removing the last takes DIMM_B1 away, so the 2 modules become
                // "Memory modules (1)".
                memory.mutable_memory_slots(0)->set_size_bytes(32 * kGiB);
                memory.mutable_memory_slots()->RemoveLast();
                sample.memory.getMemoryEnvironment.pushSuccess(memory);
            },
            "32 GB", "environment_memory_slot", "DIMM_B1", "Memory modules (1)"},
        {"disk", [](ProviderContainer& s) { return new DiskEnvPage(s); }, "/data",
            [&] {
                env::DiskEnvironmentResponse disk = test::sampleDiskEnvironment();
                // The first partition keeps its card and just rewords it, while the last, /data,
                // is removed: 3 partitions become "Partitions (2)".
                disk.mutable_partitions(0)->set_fs_type("btrfs");
                disk.mutable_partitions()->RemoveLast();
                sample.disk.getDiskEnvironment.pushSuccess(disk);
            },
            "/dev/nvme0n1p2  •  btrfs", "environment_disk_partition", "/data", "Partitions (2)"},
        {"gpu", [](ProviderContainer& s) { return new GpuEnvPage(s); }, "48°C",
            [&] {
                env::GpuEnvironmentResponse gpu = test::sampleGpuEnvironment();
                gpu.mutable_gpus(0)->set_temperature(61);
                // With the fan reading cleared the page has one value fewer to show, yet this row
                // names no gone card, so the widgets must all survive.
                gpu.mutable_gpus(0)->clear_fan_speed();
                sample.gpu.getGpuEnvironment.pushSuccess(gpu);
            },
            "61°C", nullptr, nullptr, "Temp.: "},
    };
    for (const auto& page : pages) {
        SCOPED_TRACE(page.page);
        // The previous round ended in English, and the texts waited for below belong to the
        // default language.
        setEffectiveTranslationTable(nullptr);
        QWidget* view = page.make(scope);
        view->setParent(&window);
        view->resize(window.size());
        view->show();
        window.show();
        ASSERT_TRUE(pumpUntil([&] { return showsText(QString::fromUtf8(page.before)); }));
        // Clears out widgets dropped while the page was being built, so that they do not enter the
        // snapshot and count as destroyed by the refresh.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        const QList<QPointer<QWidget>> built = widgetsOf(view);
        int goneWidgets = 0;
        if (page.goneKey) {
            // The card and its descendants are counted now, because after the refresh there is
            // nothing left to count.
            QWidget* gone = cardShowing(view, page.goneKey, QString::fromUtf8(page.goneText));
            ASSERT_NE(gone, nullptr);
            goneWidgets = int(widgetsOf(gone).size());
        }

        page.answerChanged();
        QToolButton* refresh = nullptr;
        // Hidden buttons may carry the same object name, so one that is in sight is chosen, as a
        // user would.
        for (QToolButton* button : view->findChildren<QToolButton*>(QStringLiteral("environment_refresh"))) {
            if (button->isVisible()) {
                refresh = button;
            }
        }
        ASSERT_NE(refresh, nullptr);
        refresh->click();
        ASSERT_TRUE(pumpUntil([&] { return showsText(QString::fromUtf8(page.after)); }));
        // The snapshot holds just the widgets from before the refresh, so newly made ones do not
        // affect the number. Fewer destroyed than expected means the gone card was kept; more
        // means some other part was rebuilt.
        EXPECT_EQ(destroyedOf(built), goneWidgets) << "a refresh takes away only the card of an item gone";
        if (page.goneKey) {
            EXPECT_EQ(cardShowing(view, page.goneKey, QString::fromUtf8(page.goneText)), nullptr);
        }

        const QList<QPointer<QWidget>> refreshed = widgetsOf(view);
        setEffectiveTranslationTable(waitForTask(I18nService::load(brivanta::common::LANGUAGE_EN_US)));
        // The table is set directly, so the test delivers the language change itself. sendEvent()
        // runs the handlers before it returns, which is why the English text can be checked
        // without pumping.
        QEvent change(QEvent::LanguageChange);
        for (QWidget* widget : window.findChildren<QWidget*>()) {
            QCoreApplication::sendEvent(widget, &change);
        }
        EXPECT_TRUE(showsText(QString::fromUtf8(page.english)));
        EXPECT_EQ(destroyedOf(refreshed), 0) << "a switch of language words the same widgets";
        // Text searches cover the whole window, so a page left in it could satisfy the next
        // round's checks.
        delete view;
    }
}

TEST_F(EnvironmentPagesInPlace, ARefreshAndALanguageSwitchSetTheSoftwarePageInPlace)
{
    AuthStatus signedIn;
    signedIn.isLoggedIn = true;
    // Signed in before the page is made, since the software holder gives a login prompt and no
    // components to a signed-out user.
    scope.read(authStatusProvider).set(signedIn);
    auto* view = new SoftwareEnvPage(scope);
    view->setParent(&window);
    view->resize(window.size());
    view->show();
    window.show();
    ASSERT_TRUE(pumpUntil([&] { return showsAnywhere(QStringLiteral("8/9 已安装")); }));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // The line (the label's row) in the part named `key` that shows `text`.
    const auto lineShowing = [view](const char* key, const QString& text) -> QWidget* {
        // Looks at hidden labels too, and returns the label's direct parent as the line. The text
        // must match exactly, so a changed wording gives null and stops the test at the ASSERT
        // below.
        for (QWidget* part : view->findChildren<QWidget*>(QString::fromLatin1(key))) {
            for (QLabel* label : part->findChildren<QLabel*>()) {
                if (label->text() == text) {
                    return label->parentWidget();
                }
            }
        }
        return nullptr;
    };
    // Each raw address is paired with a guard. Once a widget is destroyed its guard is null and
    // can no longer say which widget it was; the address still can, and it serves as an identity
    // without being dereferenced.
    QList<QPair<QWidget*, QPointer<QWidget>>> built;
    for (const QPointer<QWidget>& widget : widgetsOf(view)) {
        built.append({widget.data(), widget});
    }
    // What the component gone from the reading and the upgrade no longer needed take with them.
    QSet<QWidget*> going;
    // Three parts should go: the ffprobe card, its line in the overview, and the line asking for
    // the LibreOffice upgrade. Their addresses are collected before the refresh, descendants
    // included, and the set counts a widget once even if parts overlap.
    for (QWidget* part : {view->findChild<QWidget*>(MCPDebugKeys::environmentSoftwareItem(QStringLiteral("ffprobe"))),
             lineShowing("environment_software_overview", QStringLiteral("ffprobe")),
             lineShowing("environment_software_action_list", QStringLiteral("升级 LibreOffice 到 7.5 或更高版本"))}) {
        ASSERT_NE(part, nullptr);
        for (const QPointer<QWidget>& widget : widgetsOf(part)) {
            going.insert(widget.data());
        }
    }
    QWidget* officeCard = view->findChild<QWidget*>(MCPDebugKeys::environmentSoftwareItem(QStringLiteral("LibreOffice")));
    ASSERT_NE(officeCard, nullptr);

    env::SoftwareEnvironmentResponse software = test::sampleSoftwareEnvironment();
    // LibreOffice moves to 7.6.0, above the recommended 7.5, and loses its outdated flag, so its
    // warning and its upgrade line have no more reason to show.
    for (env::SoftwareInfo& item : *software.mutable_software()) {
        if (item.name() == "LibreOffice") {
            item.set_version("7.6.0");
            item.set_version_outdated(false);
        }
    }
    // Relies on ffprobe being the last item of the sample; a new item appended there would make
    // this remove the wrong one.
    software.mutable_software()->RemoveLast();  // ffprobe
    // The counts are separate fields and do not follow the list, so they are set by hand. ffprobe
    // was one of the 8 detected out of 9, which leaves 7 of 8.
    software.set_detected_count(7);
    software.set_total_count(8);
    agent.sample.software.getSoftwareEnvironment.pushSuccess(software);
    view->findChild<QToolButton*>(QStringLiteral("environment_software_refresh"))->click();
    ASSERT_TRUE(pumpUntil([&] { return showsAnywhere(QStringLiteral("7/8 已安装")); }));
    EXPECT_TRUE(showsText(QStringLiteral("7.6.0")));
    EXPECT_FALSE(showsText(QStringLiteral("版本过低，推荐 ≥ 7.5"))) << "the upgraded component's warning is hidden";
    // pumpUntil() may return with deletions still pending, so they are carried out before the
    // guards are read.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QSet<QWidget*> destroyed;
    for (const auto& [address, widget] : built) {
        if (widget.isNull()) {
            destroyed.insert(address);
        }
    }
    // The sizes are compared first for a readable number; the set comparison after it also catches
    // the right count of the wrong widgets.
    EXPECT_EQ(destroyed.size(), going.size()) << "a refresh takes away only the parts of what the reading no longer lists";
    EXPECT_TRUE(destroyed == going);
    // An equal address alone could be a new card in reused memory. Together with the set check
    // above, which does not allow the old card to be destroyed, it shows that the card was kept.
    EXPECT_EQ(view->findChild<QWidget*>(MCPDebugKeys::environmentSoftwareItem(QStringLiteral("LibreOffice"))), officeCard);

    // A new snapshot is taken, as the old one contains guards that the refresh has already
    // cleared.
    const QList<QPointer<QWidget>> refreshed = widgetsOf(view);
    setEffectiveTranslationTable(waitForTask(I18nService::load(brivanta::common::LANGUAGE_EN_US)));
    QEvent change(QEvent::LanguageChange);
    for (QWidget* widget : window.findChildren<QWidget*>()) {
        QCoreApplication::sendEvent(widget, &change);
    }
    // These texts sit in different kinds of widget, so labels, elided lines and buttons are all
    // searched.
    for (const char* english : {"7/8 installed", "LibreOffice installed", "Mermaid CLI not installed", "How to install", "Install / repair all"}) {
        EXPECT_TRUE(showsAnywhere(QString::fromUtf8(english))) << english;
    }
    EXPECT_EQ(destroyedOf(refreshed), 0) << "a switch of language words the same widgets";
    delete view;
}

} // namespace
} // namespace tolvane
