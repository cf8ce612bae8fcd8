// SPDX-FileCopyrightText: 2026 The Tamrelo developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// A recording stand-in for uiautomationcore.dll, for the tests under Wine. It
// says that a UI Automation client listens, and writes down, one line each, what
// the program tells a client: every automation event, property change and
// notification with the name, control type and state of the element it comes
// from, and on every root request (the WM_GETOBJECT that a client sends first)
// the whole tree of elements as a client would walk it. Every other export is
// Wine's own, forwarded to Wine's copy of the DLL installed beside this one as
// uiautomationcore_wine.dll (see uia_recorder.def); the calls recorded here are
// passed on to it too.
//
// The log is the UTF-8 file named by TAMRELO_UIA_LOG (a Windows path), one
// record a line, fields separated by tabs; texts have backslash, tab, carriage
// return and line feed written as \\, \t, \r and \n:
//   event      ID  CONTROL_TYPE  NAME  SELECTED
//   property   ID  CONTROL_TYPE  NAME  NEW_VALUE
//   notify     KIND  PROCESSING  TEXT  ACTIVITY_ID  WINDOW
//   request    WINDOW
//   selected   NAME  NOW                 (per item-selected event since the last request)
//   tree       DEPTH  CONTROL_TYPE  NAME  FULL_DESCRIPTION  HELP_TEXT  SELECTED
//   place      NAME  LEFT  TOP  WIDTH  HEIGHT  FOCUS  AT_MIDDLE   (per element of the tree)
//   text       NAME  RANGE  TEXT  RECTANGLES   (per element with the text pattern)
//   end
// SELECTED and NOW are 1, 0, or - (the element has no selection-item pattern or
// is gone); WINDOW is the native window the element belongs to, in hexadecimal.
// A place is the element's BoundingRectangle (screen pixels, as a client gets
// it), FOCUS its HasKeyboardFocus, AT_MIDDLE the name of the element that the
// root's ElementProviderFromPoint gives for the rectangle's middle (- none).
// A text record is one range of the element's text pattern, as a client moving
// by unit gets it: RANGE is "document" (the document range), "character" (its
// first character) or "line" (its lines, first to last, a record each);
// RECTANGLES are the range's GetBoundingRectangles, "LEFT TOP WIDTH HEIGHT"
// each, separated by ";" (- when the call fails).
//
// With TAMRELO_UIA_HOSTILE set, every root request also runs a round of the
// hostile client (uia_hostile.cpp) in the program's GUI thread, after the tree.

#include <initguid.h>

#include "uia_hostile.h"

#include <ole2.h>
#include <uiautomationclient.h>
#include <uiautomationcore.h>
#include <windows.h>
// mingw-w64 names a parameter of UiaRaiseAutomationPropertyChangedEvent "new".
#define new new_value
#include <uiautomationcoreapi.h>
#undef new

#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

// The selection-item pattern, which mingw-w64's headers lack. Declared outside
// the anonymous namespace: GCC takes a class there that no one in this file
// implements as never called, and optimises the calls away.
struct SelectionItemProvider : IUnknown
{
    virtual HRESULT STDMETHODCALLTYPE Select() = 0;
    virtual HRESULT STDMETHODCALLTYPE AddToSelection() = 0;
    virtual HRESULT STDMETHODCALLTYPE RemoveFromSelection() = 0;
    virtual HRESULT STDMETHODCALLTYPE get_IsSelected(BOOL *selected) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_SelectionContainer(IRawElementProviderSimple **) = 0;
};
constexpr IID selectionItemProviderId = {
    0x2acad808, 0xb2d4, 0x452d, {0xa4, 0x07, 0x91, 0xff, 0x1a, 0xd1, 0x67, 0xb2}};

namespace {

constexpr PROPERTYID nativeWindowHandleProperty = 30020;
constexpr EVENTID elementSelectedEvent = 20012;
constexpr PATTERNID textPattern = 10014;
// TextUnit and TextPatternRangeEndpoint (UIAutomationCore.idl).
constexpr int characterUnit = 0, lineUnit = 3, startEndpoint = 0, endEndpoint = 1;

// The functions of Wine's copy that the recorded calls are passed on to.
struct Wine
{
    HMODULE module = nullptr;
    decltype(&UiaReturnRawElementProvider) returnRawElementProvider = nullptr;
    decltype(&UiaRaiseAutomationEvent) raiseAutomationEvent = nullptr;
    decltype(&UiaRaiseAutomationPropertyChangedEvent) raisePropertyChangedEvent = nullptr;
};

const Wine &wine()
{
    static const Wine copy = [] {
        Wine w;
        w.module = LoadLibraryW(L"uiautomationcore_wine.dll");
        if (!w.module) {
            std::fputs("uia_recorder: no uiautomationcore_wine.dll beside the stand-in\n", stderr);
            std::abort();
        }
        w.returnRawElementProvider = reinterpret_cast<decltype(w.returnRawElementProvider)>(
            reinterpret_cast<void *>(GetProcAddress(w.module, "UiaReturnRawElementProvider")));
        w.raiseAutomationEvent = reinterpret_cast<decltype(w.raiseAutomationEvent)>(
            reinterpret_cast<void *>(GetProcAddress(w.module, "UiaRaiseAutomationEvent")));
        w.raisePropertyChangedEvent =
            reinterpret_cast<decltype(w.raisePropertyChangedEvent)>(reinterpret_cast<void *>(
                GetProcAddress(w.module, "UiaRaiseAutomationPropertyChangedEvent")));
        if (!w.returnRawElementProvider || !w.raiseAutomationEvent ||
            !w.raisePropertyChangedEvent) {
            std::fputs("uia_recorder: Wine's copy lacks a function it passes on\n", stderr);
            std::abort();
        }
        return w;
    }();
    return copy;
}

std::string utf8(const wchar_t *text, int length)
{
    if (length <= 0)
        return {};
    const int size = WideCharToMultiByte(CP_UTF8, 0, text, length, nullptr, 0, nullptr, nullptr);
    std::string out(static_cast<std::size_t>(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text, length, out.data(), size, nullptr, nullptr);
    return out;
}

std::string escaped(const std::string &text)
{
    std::string out;
    for (const char c : text) {
        switch (c) {
        case '\\':
            out += "\\\\";
            break;
        case '\t':
            out += "\\t";
            break;
        case '\r':
            out += "\\r";
            break;
        case '\n':
            out += "\\n";
            break;
        default:
            out += c;
        }
    }
    return out;
}

std::string fromBstr(BSTR text)
{
    return text ? escaped(utf8(text, static_cast<int>(SysStringLen(text)))) : std::string();
}

void writeLine(const std::vector<std::string> &fields)
{
    static FILE *const log = [] {
        const wchar_t *path = _wgetenv(L"TAMRELO_UIA_LOG");
        FILE *file = path ? _wfopen(path, L"ab") : nullptr;
        if (!file) {
            std::fputs("uia_recorder: TAMRELO_UIA_LOG names no file that can be written\n", stderr);
            std::abort();
        }
        return file;
    }();
    std::string line;
    for (const std::string &field : fields) {
        if (!line.empty())
            line += '\t';
        line += field;
    }
    line += '\n';
    std::fwrite(line.data(), 1, line.size(), log);
    std::fflush(log);
}

void writeEscaped(const std::vector<std::string> &fields)
{
    std::vector<std::string> out;
    for (const std::string &field : fields)
        out.push_back(escaped(field));
    writeLine(out);
}

std::string variantText(const VARIANT &value)
{
    switch (value.vt) {
    case VT_BSTR:
        return fromBstr(value.bstrVal);
    case VT_I4:
        return std::to_string(value.lVal);
    case VT_BOOL:
        return value.boolVal ? "1" : "0";
    case VT_EMPTY:
        return "-";
    default:
        return "vt" + std::to_string(value.vt);
    }
}

std::string property(IRawElementProviderSimple *element, PROPERTYID id)
{
    VARIANT value;
    VariantInit(&value);
    if (FAILED(element->GetPropertyValue(id, &value)))
        return "-";
    std::string text = variantText(value);
    VariantClear(&value);
    return text;
}

std::string selectedState(IRawElementProviderSimple *element)
{
    IUnknown *pattern = nullptr;
    if (FAILED(element->GetPatternProvider(UIA_SelectionItemPatternId, &pattern)) || !pattern)
        return "-";
    SelectionItemProvider *item = nullptr;
    const char *state = "-";
    if (SUCCEEDED(
            pattern->QueryInterface(selectionItemProviderId, reinterpret_cast<void **>(&item)))) {
        BOOL selected = FALSE;
        if (SUCCEEDED(item->get_IsSelected(&selected)))
            state = selected ? "1" : "0";
        item->Release();
    }
    pattern->Release();
    return state;
}

// The native window of an element: its own, or its host's (the window's
// provider that Wine makes for a handle answers for it).
std::string windowOf(IRawElementProviderSimple *element)
{
    VARIANT value;
    VariantInit(&value);
    if (SUCCEEDED(element->GetPropertyValue(nativeWindowHandleProperty, &value)) &&
        value.vt == VT_I4 && value.lVal != 0) {
        char text[32];
        std::snprintf(text, sizeof text, "%lx", static_cast<unsigned long>(value.lVal));
        return text;
    }
    VariantClear(&value);
    IRawElementProviderSimple *host = nullptr;
    if (SUCCEEDED(element->get_HostRawElementProvider(&host)) && host) {
        std::string window = windowOf(host);
        host->Release();
        return window;
    }
    return "-";
}

std::string number(double value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%g", value);
    return text;
}

// The element's place, and what the root finds at its middle.
void writePlace(IRawElementProviderSimple *element, IRawElementProviderFragment *fragment,
                IRawElementProviderFragmentRoot *root)
{
    UiaRect rect{};
    if (FAILED(fragment->get_BoundingRectangle(&rect)))
        return;
    std::string atMiddle = "-";
    IRawElementProviderFragment *found = nullptr;
    if (root && rect.width > 0 && rect.height > 0 &&
        SUCCEEDED(root->ElementProviderFromPoint(rect.left + rect.width / 2,
                                                 rect.top + rect.height / 2, &found)) &&
        found) {
        IRawElementProviderSimple *simple = nullptr;
        if (SUCCEEDED(found->QueryInterface(IID_IRawElementProviderSimple,
                                            reinterpret_cast<void **>(&simple)))) {
            atMiddle = property(simple, UIA_NamePropertyId);
            simple->Release();
        }
        found->Release();
    }
    writeLine({"place", property(element, UIA_NamePropertyId), number(rect.left), number(rect.top),
               number(rect.width), number(rect.height),
               property(element, UIA_HasKeyboardFocusPropertyId), atMiddle});
}

std::string rangeText(HostileTextRange *range)
{
    BSTR text = nullptr;
    if (FAILED(range->GetText(-1, &text)))
        return "-";
    std::string out = fromBstr(text);
    SysFreeString(text);
    return out;
}

std::string rectangles(HostileTextRange *range)
{
    SAFEARRAY *array = nullptr;
    if (FAILED(range->GetBoundingRectangles(&array)) || !array)
        return "-";
    std::string out;
    LONG low = 0, high = -1;
    double *values = nullptr;
    if (SafeArrayGetDim(array) == 1 && SUCCEEDED(SafeArrayGetLBound(array, 1, &low)) &&
        SUCCEEDED(SafeArrayGetUBound(array, 1, &high)) &&
        SUCCEEDED(SafeArrayAccessData(array, reinterpret_cast<void **>(&values)))) {
        for (LONG i = 0; i + 3 <= high - low; i += 4) {
            if (!out.empty())
                out += ';';
            out += number(values[i]) + ' ' + number(values[i + 1]) + ' ' + number(values[i + 2]) +
                   ' ' + number(values[i + 3]);
        }
        SafeArrayUnaccessData(array);
    }
    SafeArrayDestroy(array);
    return out;
}

// The places of the element's text: its document range, its first character
// and each of its lines.
void writeText(IRawElementProviderSimple *element)
{
    IUnknown *provider = nullptr;
    if (FAILED(element->GetPatternProvider(textPattern, &provider)) || !provider)
        return;
    // Qt's pattern providers are the pattern interface itself.
    auto *text = static_cast<HostileTextProvider *>(provider);
    const std::string name = property(element, UIA_NamePropertyId);
    HostileTextRange *document = nullptr;
    if (SUCCEEDED(text->get_DocumentRange(&document)) && document) {
        writeLine({"text", name, "document", rangeText(document), rectangles(document)});
        HostileTextRange *range = nullptr;
        if (SUCCEEDED(document->Clone(&range)) && range) {
            range->MoveEndpointByRange(endEndpoint, range, startEndpoint);
            range->ExpandToEnclosingUnit(characterUnit);
            writeLine({"text", name, "character", rangeText(range), rectangles(range)});
            range->ExpandToEnclosingUnit(lineUnit);
            for (int line = 0; line < 100; ++line) {
                writeLine({"text", name, "line", rangeText(range), rectangles(range)});
                int moved = 0;
                if (FAILED(range->Move(lineUnit, 1, &moved)) || moved != 1)
                    break;
                range->ExpandToEnclosingUnit(lineUnit);
            }
            range->Release();
        }
        document->Release();
    }
    provider->Release();
}

void writeTree(IRawElementProviderSimple *element, int depth,
               IRawElementProviderFragmentRoot *root = nullptr)
{
    writeLine({"tree", std::to_string(depth), property(element, UIA_ControlTypePropertyId),
               property(element, UIA_NamePropertyId),
               property(element, UIA_FullDescriptionPropertyId),
               property(element, UIA_HelpTextPropertyId), selectedState(element)});
    if (depth >= 12)
        return;
    IRawElementProviderFragment *fragment = nullptr;
    if (FAILED(element->QueryInterface(IID_IRawElementProviderFragment,
                                       reinterpret_cast<void **>(&fragment))))
        return;
    bool ownRoot = false;
    if (!root) {
        IRawElementProviderFragmentRoot *found = nullptr;
        if (SUCCEEDED(fragment->get_FragmentRoot(&found)) && found) {
            root = found;
            ownRoot = true;
        }
    }
    writePlace(element, fragment, root);
    writeText(element);
    IRawElementProviderFragment *child = nullptr;
    fragment->Navigate(NavigateDirection_FirstChild, &child);
    fragment->Release();
    for (int count = 0; child && count < 1000; ++count) {
        IRawElementProviderSimple *simple = nullptr;
        if (SUCCEEDED(child->QueryInterface(IID_IRawElementProviderSimple,
                                            reinterpret_cast<void **>(&simple)))) {
            writeTree(simple, depth + 1, root);
            simple->Release();
        }
        IRawElementProviderFragment *next = nullptr;
        child->Navigate(NavigateDirection_NextSibling, &next);
        child->Release();
        child = next;
    }
    if (ownRoot)
        root->Release();
}

// The elements of the item-selected events since the last root request, with
// their names, held until a client would have looked at them.
std::vector<std::pair<IRawElementProviderSimple *, std::string>> &selectedSinceRequest()
{
    static std::vector<std::pair<IRawElementProviderSimple *, std::string>> elements;
    return elements;
}

} // namespace

extern "C" {

BOOL WINAPI UiaClientsAreListening()
{
    return TRUE;
}

LRESULT WINAPI UiaReturnRawElementProvider(HWND hwnd, WPARAM wParam, LPARAM lParam,
                                           IRawElementProviderSimple *element)
{
    if (element && static_cast<LONG>(lParam) == UiaRootObjectId) {
        char window[32];
        std::snprintf(window, sizeof window, "%llx",
                      static_cast<unsigned long long>(reinterpret_cast<UINT_PTR>(hwnd)));
        writeLine({"request", window});
        // What a client that took each item-selected event finds now.
        for (auto &[selected, name] : selectedSinceRequest()) {
            writeLine({"selected", name, selectedState(selected)});
            selected->Release();
        }
        selectedSinceRequest().clear();
        writeTree(element, 0);
        writeLine({"end"});
        if (_wgetenv(L"TAMRELO_UIA_HOSTILE"))
            runHostileRound(element, writeEscaped);
    }
    return wine().returnRawElementProvider(hwnd, wParam, lParam, element);
}

HRESULT WINAPI UiaRaiseAutomationEvent(IRawElementProviderSimple *element, EVENTID id)
{
    if (element) {
        const std::string name = property(element, UIA_NamePropertyId);
        writeLine({"event", std::to_string(id), property(element, UIA_ControlTypePropertyId), name,
                   selectedState(element)});
        if (id == elementSelectedEvent) {
            element->AddRef();
            selectedSinceRequest().emplace_back(element, name);
        }
    }
    return wine().raiseAutomationEvent(element, id);
}

HRESULT WINAPI UiaRaiseAutomationPropertyChangedEvent(IRawElementProviderSimple *element,
                                                      PROPERTYID id, VARIANT oldValue,
                                                      VARIANT newValue)
{
    if (element)
        writeLine({"property", std::to_string(id), property(element, UIA_ControlTypePropertyId),
                   property(element, UIA_NamePropertyId), variantText(newValue)});
    return wine().raisePropertyChangedEvent(element, id, oldValue, newValue);
}

// Windows 10 1709 and later; Wine 8.0 has none to pass it on to.
HRESULT WINAPI UiaRaiseNotificationEvent(IRawElementProviderSimple *element, int kind,
                                         int processing, BSTR text, BSTR activityId)
{
    if (!element)
        return E_INVALIDARG;
    writeLine({"notify", std::to_string(kind), std::to_string(processing), fromBstr(text),
               fromBstr(activityId), windowOf(element)});
    return S_OK;
}

} // extern "C"
