#pragma once

// Provider keys: typed, declared once as constants next to what they provide, created lazily by a
// ProviderContainer (provider_container.h has the full usage example).
//
//   inline const Provider<PromotionScope> promotionScopeProvider{
//       "promotionScopeProvider", [](Ref&) { return PromotionScope{0, QStringLiteral("guest")}; }};
//
//   inline const NotifierProvider<LanguageNotifier> languageProvider{
//       "languageProvider",
//       [](Ref& ref) { return std::make_unique<LanguageNotifier>(ref.read(bootstrapLanguageProvider)); },
//       {&bootstrapLanguageProvider}};            // dependencies that scopes may override
//
//   inline const NotifierProviderFamily<RecoveryController, RecoveryAuthority> recoveryControllerProvider{
//       "recoveryControllerProvider",
//       [](Ref& ref, const RecoveryAuthority& authority) { ... }};
//   ref.read(recoveryControllerProvider(authority));
//
// A Provider<T> yields a value of type T (use std::shared_ptr<Service> for services); a
// NotifierProvider<N> yields a notifier N (a Notifier<State>) that the container owns. A family
// makes one provider per argument (Arg needs operator<); the members are kept for the life of the
// process, so use arguments from a bounded set (ids, authorities).
//
// `dependencies` lists the providers this one reads that a child scope may override. A provider
// whose dependency is overridden in a scope gets its own instance in that scope; reading such a
// provider without listing it stops the program (see ProviderContainer).
//
// `life` says how long an instance lives (a family's members share the family's):
//
//   inline const NotifierProvider<StateHolder<QString>> peerSearchProvider{
//       "peerSearchProvider", [](Ref&) { return std::make_unique<StateHolder<QString>>(); }, {},
//       ProviderLife::whileWatched};       // empty again once no view watches it

#include "core/async/misuse_check.h"
#include "core/state/notifier.h"

#include <functional>
#include <initializer_list>
#include <map>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

namespace tolvane {

class Ref;

// How long a provider's instance lives once made.
enum class ProviderLife {
    // Until it is invalidated or its container goes.
    kept,
    // While something watches it: a listen() or hold() registration whose context is still there,
    // or a dependent that is itself watched. Once the last such watch has gone, its container
    // disposes it on the next turn of the event loop, outside the teardown that ended the watch;
    // the next read makes it anew (one that nothing has watched yet, made by a one-off read, is
    // kept). For holders that exist for the views showing them: a view that leaves does not reset
    // or give up anything itself (a destructor writes no state).
    whileWatched,
};

namespace detail {

// One created instance: the value (T, or the notifier) and, for notifiers, where changed() comes
// from.
struct Instance {
    std::shared_ptr<void> value;
    NotifierBase* notifier = nullptr;
};

using Builder = std::function<Instance(Ref&)>;

}  // namespace detail

class ProviderBase;

// A replacement of a provider (or of a whole family) in one container; see
// ProviderContainer's constructors.
struct Override {
    const ProviderBase* target;
    // Receives the provider being built: the family member when a family is overridden.
    std::function<detail::Instance(Ref&, const ProviderBase& key)> build;
};

class ProviderBase {
public:
    ProviderBase(const ProviderBase&) = delete;
    ProviderBase& operator=(const ProviderBase&) = delete;
    virtual ~ProviderBase() = default;

    const char* name() const { return name_; }
    // The family this provider is a member of, else null.
    const ProviderBase* family() const { return family_; }
    const std::vector<const ProviderBase*>& dependencies() const { return dependencies_; }
    ProviderLife life() const { return life_; }
    detail::Instance build(Ref& ref) const { return builder_(ref); }

protected:
    // Out of line, in one place: providers are constructed while the library loads, and every
    // call from there into code spread over the library costs pages of memory for good.
    ProviderBase(const char* name, detail::Builder builder,
                 std::initializer_list<const ProviderBase*> dependencies, ProviderLife life);
    // A family's member, which lives as the family says.
    ProviderBase(const char* name, detail::Builder builder,
                 std::vector<const ProviderBase*> dependencies, const ProviderBase* family);

private:
    const char* name_;
    detail::Builder builder_;
    std::vector<const ProviderBase*> dependencies_;
    const ProviderBase* family_;
    ProviderLife life_;
};

namespace detail {

// What Provider and NotifierProvider share: a factory of `R`, turned into an instance by
// Kind::wrap.
//
// The constructors used for the global provider constants are forced inline: each provider type
// would otherwise get its own out-of-line constructor, placed wherever the linker puts that
// type's first user, and loading the library would fault in a page of code for almost every
// provider. Inline, they run from the static initialisers, which the linker keeps together.
template <typename Kind, typename R>
class ProviderOf : public ProviderBase {
public:
    using Result = R;
    using Factory = std::function<R(Ref&)>;

    [[gnu::always_inline]] ProviderOf(const char* name, Factory factory,
                                      std::initializer_list<const ProviderBase*> dependencies = {},
                                      ProviderLife life = ProviderLife::kept)
        : ProviderBase(name,
                       [factory = std::move(factory)](Ref& ref) { return Kind::wrap(factory(ref)); },
                       dependencies, life)
    {
    }
    // Used for family members.
    ProviderOf(const char* name, Builder builder, std::vector<const ProviderBase*> dependencies,
               const ProviderBase* family)
        : ProviderBase(name, std::move(builder), std::move(dependencies), family)
    {
    }

    Override overrideWith(Factory factory) const
    {
        return {this, [factory = std::move(factory)](Ref& ref, const ProviderBase&) {
                    return Kind::wrap(factory(ref));
                }};
    }
};

}  // namespace detail

// The constructors are spelled out rather than inherited: an inherited constructor is a function
// of its own that the forced inlining above does not reach.
template <typename T>
class Provider : public detail::ProviderOf<Provider<T>, T> {
    using Base = detail::ProviderOf<Provider<T>, T>;

public:
    [[gnu::always_inline]] Provider(const char* name, typename Base::Factory factory,
                                    std::initializer_list<const ProviderBase*> dependencies = {},
                                    ProviderLife life = ProviderLife::kept)
        : Base(name, std::move(factory), dependencies, life)
    {
    }
    Provider(const char* name, detail::Builder builder, std::vector<const ProviderBase*> dependencies,
             const ProviderBase* family)
        : Base(name, std::move(builder), std::move(dependencies), family)
    {
    }

    static detail::Instance wrap(T value) { return {std::make_shared<T>(std::move(value)), nullptr}; }

    Override overrideWithValue(T value) const
    {
        return {this, [value = std::move(value)](Ref&, const ProviderBase&) { return wrap(value); }};
    }
};

template <typename N>
class NotifierProvider : public detail::ProviderOf<NotifierProvider<N>, std::unique_ptr<N>> {
    static_assert(std::is_base_of_v<NotifierBase, N>, "N must be a Notifier");

    using Base = detail::ProviderOf<NotifierProvider<N>, std::unique_ptr<N>>;

public:
    [[gnu::always_inline]] NotifierProvider(const char* name, typename Base::Factory factory,
                                            std::initializer_list<const ProviderBase*> dependencies = {},
                                            ProviderLife life = ProviderLife::kept)
        : Base(name, std::move(factory), dependencies, life)
    {
    }
    NotifierProvider(const char* name, detail::Builder builder,
                     std::vector<const ProviderBase*> dependencies, const ProviderBase* family)
        : Base(name, std::move(builder), std::move(dependencies), family)
    {
    }

    static detail::Instance wrap(std::unique_ptr<N> notifier)
    {
        requireUsage(notifier != nullptr, "NotifierProvider: the factory returned no notifier");
        N* raw = notifier.get();
        return {std::shared_ptr<N>(std::move(notifier)), raw};
    }
};

namespace detail {

// A family of providers of kind Member (Provider<T> or NotifierProvider<N>), one per argument.
template <typename Member, typename Arg>
class Family : public ProviderBase {
public:
    using Factory = std::function<typename Member::Result(Ref&, const Arg&)>;

    [[gnu::always_inline]] Family(const char* name, Factory factory,
                                  std::initializer_list<const ProviderBase*> dependencies = {},
                                  ProviderLife life = ProviderLife::kept)
        : ProviderBase(name, nullptr, dependencies, life),
          factory_(std::make_shared<Factory>(std::move(factory)))
    {
    }

    // The provider for `arg`: the same object for equal arguments.
    const Member& operator()(const Arg& arg) const
    {
        auto found = members_.find(arg);
        if (found == members_.end()) {
            auto builder = [factory = factory_, arg](Ref& ref) {
                return Member::wrap((*factory)(ref, arg));
            };
            auto member = std::make_unique<KeyedMember>(name(), std::move(builder), dependencies(),
                                                        this, arg);
            found = members_.emplace(arg, std::move(member)).first;
        }
        return *found->second;
    }

    // Every member made so far; invalidating them all invalidates the family.
    template <typename Visit>
    void forEachMember(Visit visit) const
    {
        for (const auto& [arg, member] : members_) {
            visit(static_cast<const ProviderBase&>(*member));
        }
    }

    Override overrideWith(Factory factory) const
    {
        return {this, [factory = std::move(factory)](Ref& ref, const ProviderBase& key) {
                    return Member::wrap(factory(ref, static_cast<const KeyedMember&>(key).arg));
                }};
    }

private:
    struct KeyedMember : Member {
        KeyedMember(const char* name, Builder builder, std::vector<const ProviderBase*> deps,
                    const ProviderBase* family, Arg key)
            : Member(name, std::move(builder), std::move(deps), family), arg(std::move(key))
        {
        }
        Arg arg;
    };

    std::shared_ptr<Factory> factory_;
    mutable std::map<Arg, std::unique_ptr<KeyedMember>> members_;
};

}  // namespace detail

template <typename T, typename Arg>
using ProviderFamily = detail::Family<Provider<T>, Arg>;

template <typename N, typename Arg>
using NotifierProviderFamily = detail::Family<NotifierProvider<N>, Arg>;

}  // namespace tolvane
