// SPDX-FileCopyrightText: 2026 The Tamrelo developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// The announcer on Windows with Qt before 6.8 (the build takes this file
// there); it goes with Qt 6.8 (TAMRELO_QT_ANNOUNCES). Qt 6.4 hands nothing of an announcement to UI
// Automation: it raises no event for a notification object that starts
// showing, and it has no announcement event yet. NVDA and Narrator speak a UI
// Automation notification wherever the focus is, so each result is
// raised as one, from the window's own element, as Qt 6.8 does for its
// announcement event: UiaRaiseNotificationEvent of Windows 10 1709 and later,
// taken from the system's uiautomationcore.dll at run time, so that the program
// still starts on a Windows without it (it is then silent, as before).

#include "announcer.h"

#include "accessibility_log.h"

#include <QWidget>

#include <qt_windows.h>

#include <oleauto.h>

#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
#error "Qt 6.8 raises the notification of an announcement itself: build announcer_qt.cpp"
#endif

namespace tamrelo::ui {

namespace {

// From UIAutomationCore.h (Windows SDK 10.0.16299), which mingw-w64 lacks.
// A finished action's result; every one is spoken, none dropped for a later one.
constexpr int notificationKindActionCompleted = 2;
constexpr int notificationProcessingImportantAll = 0;

// The providers are COM objects that are only passed on here: IUnknown will do.
using HostProviderFromHwnd = HRESULT(WINAPI *)(HWND, IUnknown **);
using RaiseNotificationEvent = HRESULT(WINAPI *)(IUnknown *, int, int, BSTR, BSTR);
using ClientsAreListening = BOOL(WINAPI *)();

struct UiAutomation
{
    HostProviderFromHwnd hostProviderFromHwnd = nullptr;
    RaiseNotificationEvent raiseNotificationEvent = nullptr;
    ClientsAreListening clientsAreListening = nullptr;

    bool available() const
    {
        return hostProviderFromHwnd && raiseNotificationEvent && clientsAreListening;
    }
};

template <typename Function> Function resolve(HMODULE module, const char *name)
{
    return reinterpret_cast<Function>(reinterpret_cast<void *>(GetProcAddress(module, name)));
}

// The system's copy only (the one Qt takes too), never one beside the program;
// it stays loaded for the program's life.
const UiAutomation &uiAutomation()
{
    static const UiAutomation functions = [] {
        UiAutomation f;
        if (HMODULE module =
                LoadLibraryExW(L"uiautomationcore.dll", nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32)) {
            f.hostProviderFromHwnd =
                resolve<HostProviderFromHwnd>(module, "UiaHostProviderFromHwnd");
            f.raiseNotificationEvent =
                resolve<RaiseNotificationEvent>(module, "UiaRaiseNotificationEvent");
            f.clientsAreListening = resolve<ClientsAreListening>(module, "UiaClientsAreListening");
        }
        if (!f.available())
            qCInfo(accessibilityLog, "announcer: silent (the system's uiautomationcore.dll has no "
                                     "UiaRaiseNotificationEvent, before Windows 10 1709)");
        return f;
    }();
    return functions;
}

class Bstr
{
public:
    explicit Bstr(const QString &text)
        : m_text(SysAllocStringLen(reinterpret_cast<const OLECHAR *>(text.utf16()),
                                   static_cast<UINT>(text.size())))
    {}
    ~Bstr() { SysFreeString(m_text); }
    Bstr(const Bstr &) = delete;
    Bstr &operator=(const Bstr &) = delete;
    BSTR get() const { return m_text; }

private:
    BSTR m_text;
};

} // namespace

// The notification comes from the window's own element.
struct Announcer::Channel
{
    QWidget &window;
};

Announcer::Announcer(QWidget &window) : QObject(&window), m_channel(new Channel{window})
{
    qCInfo(accessibilityLog, "announcer: UI Automation notifications (this Qt hands UI Automation "
                             "no announcement)");
}

Announcer::~Announcer() = default;

void Announcer::announce(const QString &text)
{
    // The caller asks whether Qt's accessibility is on (from a client's first
    // request for the window's element); a client that asked and went away no
    // longer listens.
    const UiAutomation &uia = uiAutomation();
    if (!uia.available() || !uia.clientsAreListening())
        return;
    const auto window = reinterpret_cast<HWND>(m_channel->window.internalWinId());
    if (!window)
        return;
    IUnknown *provider = nullptr;
    if (FAILED(uia.hostProviderFromHwnd(window, &provider)) || !provider)
        return;
    const Bstr display(text);
    const Bstr activity(QStringLiteral("Tamrelo.Result"));
    // A failure here leaves the result where it always is, in the message box,
    // for the pupil to read: nothing of the exercise depends on it.
    uia.raiseNotificationEvent(provider, notificationKindActionCompleted,
                               notificationProcessingImportantAll, display.get(), activity.get());
    provider->Release();
}

} // namespace tamrelo::ui
