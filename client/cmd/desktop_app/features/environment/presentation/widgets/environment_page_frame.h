#pragma once

// The frame of an environment page: a transparent page that follows its state holder's provider
// and shows the content for the record, three shimmering rows while a fetch runs, or the error
// view when the holder itself failed. Each of the three is built once; a change of the holder
// shows the one that fits, and the content's parts, bound to updates(), set themselves to the new
// record (and to the language in force on a switch). A page builds only its content.
//
//   class CpuEnvPage : public EnvironmentHolderPage<CpuEnvNotifier> {
//       CpuEnvPage(ProviderContainer& scope) : EnvironmentHolderPage(scope, cpuEnvProvider) { showState(); }
//       QWidget* buildContent() override { ... bindText(label, updates(), [this] { return record().model; }) ... }
//   };

#include "core/state/provider.h"
#include "core/state/provider_container.h"
#include "core/state/subscription.h"
#include "core/widgets/binding/bound_part.h"

#include <QWidget>

#include <exception>
#include <type_traits>
#include <utility>

class QVBoxLayout;

namespace tolvane {

class EnvironmentPageFrame : public QWidget {
    Q_OBJECT
public:
    EnvironmentPageFrame(ProviderContainer& scope, const ProviderBase& provider, QWidget* parent = nullptr);

signals:
    // The holder changed and the shown record was taken from it.
    void updated();

protected:
    // The data view, built once when the holder first has a record; its parts follow updates().
    virtual QWidget* buildContent() = 0;
    // The line of a failed holder.
    virtual QString failureText() const { return errorText(); }
    // Whether the holder has a value (data, or loading/failed over an earlier one), fails, or loads.
    virtual bool hasValue() const = 0;
    virtual bool hasError() const = 0;
    virtual void refresh() = 0;
    virtual std::exception_ptr error() const = 0;
    virtual QString errorText() const = 0;
    // Copies the holder's record into the page (called while it has one).
    virtual void takeRecord() = 0;

    // Shows the holder's state; call at the end of the subclass's constructor.
    void showState();
    // What the content's parts follow: each change of the holder.
    Follow updates() const { return Follow(this, &EnvironmentPageFrame::updated); }

    ProviderContainer& scope() const { return scope_; }

private:
    ProviderContainer& scope_;
    QVBoxLayout* layout_;
    QWidget* loading_ = nullptr;
    QWidget* failure_ = nullptr;
    QWidget* content_ = nullptr;
    QString shownFailure_;
    Subscription subscription_;
};

// The frame over one holder type.
template <class Holder>
class EnvironmentHolderPage : public EnvironmentPageFrame {
public:
    using Record = std::decay_t<decltype(std::declval<Holder&>().state().value())>;

    EnvironmentHolderPage(ProviderContainer& scope, const NotifierProvider<Holder>& provider, QWidget* parent = nullptr)
        : EnvironmentPageFrame(scope, provider, parent), provider_(provider)
    {
    }

protected:
    Holder& holder() const { return scope().read(provider_); }
    // The record shown: the holder's last one, kept so that a part reads it in any state.
    const Record& record() const { return shown_; }
    bool hasValue() const override { return holder().state().hasValue(); }
    bool hasError() const override { return holder().state().hasError(); }
    void refresh() override { holder().refresh(); }
    std::exception_ptr error() const override { return holder().state().error(); }
    QString errorText() const override { return holder().state().errorText(); }
    void takeRecord() override { shown_ = holder().state().value(); }

private:
    const NotifierProvider<Holder>& provider_;
    Record shown_{};
};

} // namespace tolvane
