/*
 * Holds the runtime's process-wide state in one RuntimeState and drives it through start-up, event
 * delivery, quitting and the exit status. Backend events go through RunEvent, which counts nesting
 * in eventDepth, keeps the first exception that escapes and stops the loop so that RuntimeRun
 * raises it again. A request that ends things and comes inside a nested event is queued, and
 * RunDeferredRequests runs it once the depth is back to zero. RuntimeInit resets the state, and
 * RuntimeExit gives the final status.
 */
#include "Application.h"

#include "BevelButton.h"
#include "ChildProcess.h"
#include "Listbox.h"
#include "MenuItem.h"
#include "Platform.h"
#include "Termination.h"
#include "Timer.h"
#include "Variant.h"
#include "Window.h"

#include <cstdio>
#include <deque>
#include <typeinfo>

namespace fw {

namespace {

// quitCode takes the code of every Quit call, including repeated ones; loopFailure keeps only the
// first exception and stays null until one escapes an event.
struct RuntimeState {
    ExceptionHelper helper = nullptr;
    ObjectRef app;
    std::exception_ptr loopFailure;
    bool quitRequested = false;
    bool unhandled = false;
    std::int32_t quitCode = 0;
    int eventDepth = 0;  // events running, one inside another
    std::deque<std::function<void()>> deferred;
};

// Built on first use; RuntimeInit replaces its contents rather than the object.
RuntimeState& State()
{
    static RuntimeState state;
    return state;
}

// Counts an event for its whole scope, so the depth is lowered again even when the wrapped code
// throws.
class EventScope {
public:
    EventScope() { ++State().eventDepth; }
    ~EventScope() { --State().eventDepth; }
    EventScope(const EventScope&) = delete;
    EventScope& operator=(const EventScope&) = delete;
};

void RunEvent(const std::function<void()>& event)
{
    EventScope scope;
    try {
        event();
    } catch (...) {
        RuntimeState& s = State();
        // Later failures are dropped, so RuntimeRun raises the one that ended the loop.
        if (!s.loopFailure) s.loopFailure = std::current_exception();
        if (HasPlatform()) CurrentPlatform().ExitEventLoop();
    }
}

// Once no event runs any more, what was asked for inside one.
void RunDeferredRequests()
{
    RuntimeState& s = State();
    // The depth is checked on every pass, so a call made inside an event runs nothing. While a
    // request runs, RunEvent raises the depth to 1, so an AtOutermostEvent call inside it runs at
    // once instead of queueing again.
    while (s.eventDepth == 0 && !s.deferred.empty()) {
        std::function<void()> request = std::move(s.deferred.front());
        s.deferred.pop_front();
        RunEvent(request);
    }
}

String Describe(const std::exception_ptr& exception)
{
    try {
        std::rethrow_exception(exception);
    } catch (const RuntimeException& e) {
        String message = e.what();
        // For example, "IOException" with message "x" gives "IOException: x", and with an empty
        // message just "IOException".
        return String(e.ClassName()) + (message.empty() ? "" : ": " + message);
    } catch (const std::exception& e) {
        // typeid's name is implementation-defined and may be a mangled name.
        return String(typeid(e).name()) + ": " + e.what();
    } catch (...) {
        return "an exception of unknown class";
    }
}

} // namespace

const ClassRecord& Application::Lookup()
{
    static const ClassRecord record = [] {
        ClassRecord r = ClassRecord::Derive("Application", &Object::Lookup());
        for (const char* e : {"Open", "Close", "EnableMenuItems", "NewDocument", "OpenDocument", "HandleAppleEvent",
                              "Activate", "Deactivate", "UnhandledException", "CancelClose"})
            r.Event(e);
        r.Method("MenuBar");
        r.create = Factory<Application>();
        return r;
    }();
    return record;
}

void Application::SetMenuBar(std::shared_ptr<fw::MenuBar> bar)
{
    menuBar_ = std::move(bar);
}

void RuntimeInit()
{
    // Also drops queued requests, the registered application and any stored failure.
    State() = RuntimeState{};
}

std::int32_t RuntimeExit()
{
    RuntimeState& s = State();
    // For example, Quit(3) followed by an unhandled exception gives 1.
    std::int32_t status = s.unhandled ? 1 : s.quitCode;
    s.helper = nullptr;
    return status;
}

void RuntimeSetExceptionHelper(ExceptionHelper helper)
{
    State().helper = helper;
}

void RunFrameworkInitialization(void (*startup)())
{
    FrameworkInitialize();
    {
        // The start-up counts as an event: the window's Open runs in it.
        EventScope scope;
        NotNil(startup, "no start-up routine")();
    }
    // Requests queued while the start-up ran at depth 1 or deeper run now that its scope has
    // ended.
    RunDeferredRequests();
}

void RuntimeRun()
{
    RuntimeState& s = State();
    // When Quit or a failure came during start-up, the loop is never entered.
    if (!s.quitRequested && !s.loopFailure) CurrentPlatform().RunEventLoop();
    if (s.loopFailure) {
        std::exception_ptr failure = s.loopFailure;
        // Cleared first, so a later RuntimeRun does not raise the same failure again.
        s.loopFailure = nullptr;
        std::rethrow_exception(failure);
    }
}

void RuntimeInitExternalClasses() {}

void InitPluginEntrypoints() {}

void RuntimeRegisterAppObject(const ObjectRef& app)
{
    State().app = NotNil(app, "no application object");
}

ObjectRef RegisteredAppObject()
{
    return State().app;
}

void UnhandledException(const std::exception_ptr& exception)
{
    State().unhandled = true;
    std::fprintf(stderr, "quillmere: unhandled exception: %s\n", Describe(exception).c_str());
    std::fflush(stderr);
}

void Quit(std::int32_t code)
{
    RuntimeState& s = State();
    s.quitCode = code;
    // The code is stored before this guard, so the last code wins, while windows are closed and
    // the loop is stopped only once.
    if (s.quitRequested) return;
    s.quitRequested = true;
    CloseAllWindows();
    if (HasPlatform()) CurrentPlatform().ExitEventLoop();
}

bool QuitMenuAction()
{
    AtOutermostEvent([] { Quit(0); });
    return true;
}

std::int32_t QuitWithoutDisplay()
{
    NoteTerminationRequest();
    for (const WindowRef& w : OpenWindows()) w->AbandonViews();
    try {
        Quit(0);
    } catch (...) {
        UnhandledException(std::current_exception());
    }
    // Their waits are never returned to.
    LeaveRunningHelpers();
    // A Close that raised turns the status into 1, as in RuntimeExit.
    return State().unhandled ? 1 : kDisplayLostStatus;
}

bool QuitRequested()
{
    return State().quitRequested;
}

bool EndingRequested()
{
    const RuntimeState& s = State();
    // A queued request already counts as ending, before it has run.
    return TerminationRequested() || s.quitRequested || s.loopFailure || !s.deferred.empty();
}

void RuntimeBackgroundTask()
{
    if (HasPlatform()) CurrentPlatform().ProcessPendingEvents();
}

void FrameworkInitialize()
{
    // Calling each Lookup builds its static record now; the loop body has nothing else to do.
    for (const ClassRecord* r :
         {&Object::Lookup(), &Application::Lookup(), &Window::Lookup(), &Control::Lookup(), &RectControl::Lookup(),
          &Listbox::Lookup(), &BevelButton::Lookup(), &Timer::Lookup(), &MenuItem::Lookup(), &MenuBar::Lookup(),
          &QuitMenuItem::Lookup(), &Delegate::Lookup(), &VariantArray::Lookup()})
        (void)r;
}

void FrameworkFinalize()
{
    ForgetAllWindows();
    State().app.reset();
}

void CallProgram(const std::function<void()>& code)
{
    ExceptionHelper helper = State().helper;
    if (!helper) {
        code();
        return;
    }
    // A lambda without captures converts to the plain function pointer the helper expects; the
    // argument is the address of `code`.
    auto trampoline = [](void* argument) { (*static_cast<const std::function<void()>*>(argument))(); };
    std::exception_ptr raised = helper(trampoline, const_cast<std::function<void()>*>(&code));
    if (raised) std::rethrow_exception(raised);
}

void DeliverFromLoop(const std::function<void()>& event)
{
    RunEvent(event);
    RunDeferredRequests();
}

void AtOutermostEvent(std::function<void()> request)
{
    RuntimeState& s = State();
    // Depth 0 means no event is running, and depth 1 means the request comes from the outermost
    // event itself, so either runs now. At depth 2, for example inside a modal dialog's loop, it
    // is queued until the outer DeliverFromLoop returns.
    if (s.eventDepth <= 1)
        request();
    else
        s.deferred.push_back(std::move(request));
}

void DeliverTerminationRequest()
{
    DrainTerminationDescriptor();
    // Run as an event, so that an exception from the quit is stored and stops the loop like any
    // other.
    DeliverFromLoop([] { QuitMenuAction(); });
}

} // namespace fw
