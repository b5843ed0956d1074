#pragma once

// Holder of one stored theme choice ("theme.mode", "theme.family"). The first state is always the
// default; the stored value is read once, after the current event, and never replaces a value the
// user has chosen meanwhile. `set` applies the value at once and then stores it; a failed write is
// logged, the chosen value stays in effect and `set` throws StateError "Unable to save theme
// preference".

#include "core/persistence/preference.h"
#include "core/state/notifier.h"
#include "core/utils/app_errors.h"

#include <QStringList>
#include <QTimer>

#include <functional>
#include <memory>

namespace tolvane {

// Logs, at warning level, that the choice stored under `key` could not be saved.
void logThemePreferenceNotSaved(const QString& key);

// Where the store comes from; the process-wide store unless a test passes its own.
using ThemeStoreSource = std::function<PreferenceStore&()>;

// E is an enumeration whose members are named, in declaration order, by `memberNames(E{})`.
template <typename E>
class ThemePreferenceNotifier : public Notifier<E> {
public:
    ThemePreferenceNotifier(const Preference<QString>& preference, ThemeStoreSource store)
        : Notifier<E>(defaultValue(preference)), preference_(preference), store_(std::move(store))
    {
        rebuild();
    }

    // Runs the build again: back to the default, with a new deferred load.
    void rebuild()
    {
        userChose_ = false;
        loadToken_ = std::make_shared<int>(0);
        this->setState(defaultValue(preference_));
        QTimer::singleShot(0, this, [this, token = loadToken_] { load(token); });
    }

    void set(E value)
    {
        userChose_ = true;
        this->setState(value);
        if (!preference_.write(store_(), memberNames(E{}).at(int(value)))) {
            logThemePreferenceNotSaved(preference_.key());
            throw StateError(QStringLiteral("Unable to save theme preference"));
        }
    }

private:
    static E defaultValue(const Preference<QString>& preference)
    {
        return E(qMax(0, int(memberNames(E{}).indexOf(preference.defaultValue()))));
    }

    void load(const std::shared_ptr<int>& token)
    {
        if (token != loadToken_ || userChose_) {
            return;
        }
        // Only an exact member name counts; anything else is the default.
        const auto stored = preference_.stored(store_());
        const int match = stored ? int(memberNames(E{}).indexOf(*stored)) : -1;
        this->setState(match >= 0 ? E(match) : defaultValue(preference_));
    }

    const Preference<QString>& preference_;
    ThemeStoreSource store_;
    std::shared_ptr<int> loadToken_;
    bool userChose_ = false;
};

}  // namespace tolvane
