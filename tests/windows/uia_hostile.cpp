// SPDX-FileCopyrightText: 2026 The Tamrelo developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// A hostile UI Automation client, run by the recording stand-in in the
// program's GUI thread (where UI Automation itself calls the providers): every
// element of the window's tree, every pattern and property id, bounds and
// values that do not exist, null out-pointers, ranges that are not the text's
// own, text ranges kept from one round to the next while the text gets
// shorter, and elements kept while they go away. Only calls that must not
// change the exercise are made (no Invoke of a button, no Toggle or Select);
// after each element's calls the exercise (every element's name, value,
// toggle and selection state, the focus, the window's place) must be as it
// was. Under Wine no client can carry text ranges across processes, so the
// calls are made in-process, as UI Automation's own marshalling makes them.
//
// The log (through the stand-in's writer), one record a line:
//   hostile-begin  ROUND
//   hostile-fail   ROUND  ROW  DETAIL        a wrong answer or a changed exercise
//   hostile-crash  ROUND  ROW  CODE          the program crashed in that call
//   hostile-text   ROUND  NAME  LENGTH       each text element's length
//   hostile-tried  ROUND  ROW                an action the element cannot do, tried
//   hostile-end    ROUND  CALLS  FAILED

#include "uia_hostile.h"

#include <windows.h>

#include <climits>
#include <cmath>
#include <cstdio>
#include <limits>
#include <new>
#include <string>
#include <vector>

// The pattern providers, which mingw-w64's headers lack (the order of their
// methods is UIAutomationCore.idl's). Outside the anonymous namespace: GCC
// takes an interface that no one in the file implements there as never called.
struct HostileValueProvider : IUnknown
{
    // Calls through these structs go by vtable slot, not by name: after IUnknown's three slots (0
    // to 2), SetValue is slot 3, get_Value slot 4 and get_IsReadOnly slot 5. Moving, adding or
    // dropping a method would compile and then call a different function of the program, so
    // methods that the tests don't call have to stay declared too.
    virtual HRESULT STDMETHODCALLTYPE SetValue(LPCWSTR value) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_Value(BSTR *value) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_IsReadOnly(BOOL *readOnly) = 0;
};
struct HostileRangeValueProvider : IUnknown
{
    // This has the same name as the method in HostileValueProvider but takes a double, so a
    // provider of one pattern must not be used through the other's struct. The slots match while
    // the argument types do not.
    virtual HRESULT STDMETHODCALLTYPE SetValue(double value) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_Value(double *value) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_IsReadOnly(BOOL *readOnly) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_Maximum(double *value) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_Minimum(double *value) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_LargeChange(double *value) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_SmallChange(double *value) = 0;
};
struct HostileTextProvider2 : HostileTextProvider
{
    // These two come after the methods inherited from HostileTextProvider, so their slots depend
    // on that base being complete. textCalls reaches them only after QueryInterface has granted
    // the second interface.
    virtual HRESULT STDMETHODCALLTYPE RangeFromAnnotation(IRawElementProviderSimple *annotation,
                                                          HostileTextRange **range) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetCaretRange(BOOL *active, HostileTextRange **range) = 0;
};
struct HostileToggleProvider : IUnknown
{
    // Declared to hold its slot only. Toggling would change the exercise, so elementCalls asks
    // just for the state, with a null out-pointer.
    virtual HRESULT STDMETHODCALLTYPE Toggle() = 0;
    virtual HRESULT STDMETHODCALLTYPE get_ToggleState(int *state) = 0;
};
struct HostileInvokeProvider : IUnknown
{
    virtual HRESULT STDMETHODCALLTYPE Invoke() = 0;
};
struct HostileSelectionProvider : IUnknown
{
    virtual HRESULT STDMETHODCALLTYPE GetSelection(SAFEARRAY **items) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_CanSelectMultiple(BOOL *multiple) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_IsSelectionRequired(BOOL *required) = 0;
};
struct HostileSelectionItemProvider : IUnknown
{
    // Select and AddToSelection are not called, since they would change the exercise.
    // RemoveFromSelection is called only where the element has to refuse it.
    virtual HRESULT STDMETHODCALLTYPE Select() = 0;
    virtual HRESULT STDMETHODCALLTYPE AddToSelection() = 0;
    virtual HRESULT STDMETHODCALLTYPE RemoveFromSelection() = 0;
    virtual HRESULT STDMETHODCALLTYPE get_IsSelected(BOOL *selected) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_SelectionContainer(IRawElementProviderSimple **) = 0;
};
struct HostileWindowProvider : IUnknown
{
    virtual HRESULT STDMETHODCALLTYPE SetVisualState(int state) = 0;
    // Close is never called, because it would end the window under test, but without it the slots
    // of the methods below would shift by one.
    virtual HRESULT STDMETHODCALLTYPE Close() = 0;
    virtual HRESULT STDMETHODCALLTYPE WaitForInputIdle(int milliseconds, BOOL *idle) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_CanMaximize(BOOL *can) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_CanMinimize(BOOL *can) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_IsModal(BOOL *modal) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_WindowVisualState(int *state) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_WindowInteractionState(int *state) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_IsTopmost(BOOL *topmost) = 0;
};

namespace {

constexpr IID textProvider2Id = {
    0x0dc5e6ed, 0x3e16, 0x4bf1, {0x8f, 0x9a, 0xa9, 0x79, 0x87, 0x8b, 0xc1, 0x95}};
// Besides IUnknown, this is the one interface that ForeignRange admits to having.
constexpr IID textRangeId = {
    0x5347ad7b, 0xc355, 0x46f8, {0xaf, 0xf5, 0x90, 0x90, 0x33, 0x58, 0x2f, 0x63}};

// Pattern ids (UIAutomationClient.h).
constexpr PATTERNID invokePattern = 10000, selectionPattern = 10001, valuePattern = 10002,
                    rangeValuePattern = 10003, selectionItemPattern = 10010, textPattern = 10014,
                    togglePattern = 10015, windowPattern = 10009;
// Property ids.
constexpr PROPERTYID controlTypeProperty = 30003, nameProperty = 30005, hasFocusProperty = 30008,
                     focusableProperty = 30009, valueProperty = 30045, selectedProperty = 30079,
                     toggleProperty = 30086;
// The two control types whose Invoke does something in the exercise. elementCalls leaves Invoke
// alone on them and expects it to fail on the other types.
constexpr long buttonType = 50000, radioType = 50013;
// Endpoints (Start, End) and text units (Character .. Document).
constexpr int startPoint = 0, endPoint = 1, documentUnit = 6;
constexpr HRESULT notEnabled = static_cast<HRESULT>(0x80040200);
// The one failure that staleCalls accepts from an element kept from an earlier round.
constexpr HRESULT notAvailable = static_cast<HRESULT>(0x80040201);

// The state of the round under way, shared by the checks and by the crash handler. runHostileRound
// sets the writer and the round and zeroes both counts before the first call. Nothing here is
// locked, so rounds must not overlap or run in two threads.
struct Battery
{
    HostileWriter write = nullptr;
    std::string round;
    long calls = 0, failed = 0;

    // Counts and logs a failure without stopping the round, so one wrong answer does not hide the
    // later ones. A single call can fail twice, for instance for its duration and for its answer,
    // so failed is a number of findings and not of calls.
    void fail(const std::string &row, const std::string &detail)
    {
        ++failed;
        write({"hostile-fail", round, row, detail});
    }
};

Battery battery;
// The call under way (or the last one made), for the crash record.
std::string currentRow;
// inRound limits the handler to crashes during a round. inCall tells whether currentRow is still
// being executed or has already returned.
bool inCall = false, inRound = false;

// A vectored handler runs before any frame-based handler, so it can log the row before the process
// goes down. It repairs nothing: it returns EXCEPTION_CONTINUE_SEARCH and the exception takes its
// usual course. Other exception codes, such as those that C++ throws use, pass unlogged.
LONG CALLBACK onCrash(EXCEPTION_POINTERS *info)
{
    const DWORD code = info->ExceptionRecord->ExceptionCode;
    if (inRound && (code == EXCEPTION_ACCESS_VIOLATION || code == EXCEPTION_ILLEGAL_INSTRUCTION ||
                    code == EXCEPTION_STACK_OVERFLOW || code == EXCEPTION_INT_DIVIDE_BY_ZERO ||
                    code == EXCEPTION_ARRAY_BOUNDS_EXCEEDED)) {
        // Eight hex digits and the terminator need 9 characters. An access violation is logged as
        // "c0000005".
        char text[16];
        std::snprintf(text, sizeof text, "%08lx", static_cast<unsigned long>(code));
        // Some provider calls are made outside call(), for example those in rangeFault and
        // exercise. A crash there is logged as "after " and the last timed row, which tells the
        // reader that the named call had itself returned.
        battery.write(
            {"hostile-crash", battery.round, (inCall ? "" : "after ") + currentRow, text});
        // Clearing the flag keeps one crash from being logged again if a further exception follows
        // while the first is being handled.
        inRound = false;
    }
    return EXCEPTION_CONTINUE_SEARCH;
}

std::string hex(HRESULT hr)
{
    // An HRESULT is a signed long. The cast to unsigned gives it the familiar form, so
    // E_INVALIDARG is logged as "80070057".
    char text[16];
    std::snprintf(text, sizeof text, "%08lx", static_cast<unsigned long>(hr));
    return text;
}

// Makes one call, timed: a call that holds the GUI thread for more than a
// second is a freeze.
template <class Call> HRESULT call(const std::string &row, Call &&f)
{
    // The row is stored before the call, because after a crash it is the only trace of what was
    // being tried. It keeps its value after the call returns, for the "after" form of the crash
    // record.
    currentRow = row;
    inCall = true;
    // The time is read just around f(), so building the row text is not counted. The tick count
    // advances in steps of some milliseconds, which is fine enough for a limit of one second.
    const ULONGLONG start = GetTickCount64();
    const HRESULT hr = f();
    const ULONGLONG took = GetTickCount64() - start;
    inCall = false;
    ++battery.calls;
    if (took > 1000)
        battery.fail(row, "took " + std::to_string(took) + " ms");
    // The answer is handed back unjudged, since only the caller knows whether it should be a
    // success, a certain error or either.
    return hr;
}

void expect(const std::string &row, HRESULT hr, HRESULT wanted)
{
    // The codes must be equal, not just both successes: S_FALSE where S_OK is wanted is a failure
    // too.
    if (hr != wanted)
        battery.fail(row, "answered " + hex(hr) + ", not " + hex(wanted));
}

// What an element cannot do, tried: the test checks that the rows it names were.
void expectFailure(const std::string &row, HRESULT hr)
{
    // The record is written whatever the answer was, so the log shows that the row was reached
    // even when the element refused as it should. Any failure code will do here, unlike in
    // expect().
    battery.write({"hostile-tried", battery.round, row});
    if (SUCCEEDED(hr))
        battery.fail(row, "answered " + hex(hr) + " for what the element cannot do");
}

// Converts by the BSTR's stored length instead of looking for a terminator, so an embedded null
// character does not cut the text short. A null BSTR counts as the empty string, as it does
// elsewhere in COM.
std::string utf8(BSTR text)
{
    if (!text)
        return {};
    const int length = static_cast<int>(SysStringLen(text));
    // The first conversion only measures. For a text of length 0 it returns 0, so both the
    // allocation and the second conversion depend on size being above 0.
    const int size = WideCharToMultiByte(CP_UTF8, 0, text, length, nullptr, 0, nullptr, nullptr);
    std::string out(static_cast<std::size_t>(size > 0 ? size : 0), '\0');
    if (size > 0)
        WideCharToMultiByte(CP_UTF8, 0, text, length, out.data(), size, nullptr, nullptr);
    return out;
}

// Turns a property into text that exercise() can compare. The outcomes stay distinct: "?" is a
// failed call, "-" an empty variant, and an empty text is a real but empty string. An element that
// stops answering therefore shows up as a change.
std::string propertyText(IRawElementProviderSimple *element, PROPERTYID id)
{
    VARIANT value;
    VariantInit(&value);
    if (FAILED(element->GetPropertyValue(id, &value)))
        return "?";
    std::string text;
    switch (value.vt) {
    case VT_BSTR:
        text = utf8(value.bstrVal);
        break;
    case VT_I4:
        text = std::to_string(value.lVal);
        break;
    case VT_BOOL:
        // VARIANT_TRUE is -1, so the value is tested for being nonzero and not compared with 1.
        text = value.boolVal ? "1" : "0";
        break;
    case VT_EMPTY:
        text = "-";
        break;
    default:
        // Types without a case here give only their tag: a double (VT_R8) reads "vt5" whatever its
        // value.
        text = "vt" + std::to_string(value.vt);
    }
    // Frees the BSTR, which the caller owns, and so must come after the switch has copied it.
    VariantClear(&value);
    return text;
}

long propertyLong(IRawElementProviderSimple *element, PROPERTYID id)
{
    VARIANT value;
    VariantInit(&value);
    // -1 stands for a failed call or a type that is neither integer nor boolean. elementCalls
    // tests focusability with == 0, so an element that gives no answer is not taken for one that
    // says it cannot have the focus.
    long result = -1;
    if (SUCCEEDED(element->GetPropertyValue(id, &value))) {
        if (value.vt == VT_I4)
            result = value.lVal;
        else if (value.vt == VT_BOOL)
            result = value.boolVal ? 1 : 0;
    }
    VariantClear(&value);
    return result;
}

// The caller owns the reference that comes back and must Release it. Null means that the call
// failed or that the element lacks the pattern, and elementCalls then skips that pattern's block.
// The cast is unchecked, so Pattern and id have to belong together.
template <class Pattern> Pattern *pattern(IRawElementProviderSimple *element, PATTERNID id)
{
    IUnknown *provider = nullptr;
    if (FAILED(element->GetPatternProvider(id, &provider)) || !provider)
        return nullptr;
    // Qt's pattern providers are the pattern interface itself.
    return static_cast<Pattern *>(provider);
}

// Holds one reference to each of the two interfaces. Copying the struct copies the pointers
// without AddRef, so only one copy may be released; release() does that for a whole list.
struct Element
{
    IRawElementProviderSimple *simple = nullptr;
    IRawElementProviderFragment *fragment = nullptr;
    std::string name; // "control type:name", for the rows
};

// Walks the tree depth first, parents before children. It takes over the caller's reference to
// fragment: the reference ends up in out, or is released when the element has no simple interface.
// Callers that go on using the fragment must AddRef it first.
void collect(IRawElementProviderFragment *fragment, int depth, std::vector<Element> &out)
{
    Element element;
    element.fragment = fragment;
    if (FAILED(fragment->QueryInterface(IID_IRawElementProviderSimple,
                                        reinterpret_cast<void **>(&element.simple)))) {
        fragment->Release();
        return;
    }
    element.name = propertyText(element.simple, controlTypeProperty) + ":" +
                   propertyText(element.simple, nameProperty);
    out.push_back(element);
    // The limits make the walk end even if the tree links back to itself. The root has depth 0, so
    // elements down to depth 12 are listed. An element is added only while the list holds at most
    // 500, so it can reach 501 and no more.
    if (depth >= 12 || out.size() > 500)
        return;
    IRawElementProviderFragment *child = nullptr;
    fragment->Navigate(NavigateDirection_FirstChild, &child);
    while (child && out.size() <= 500) {
        // The recursive call consumes one reference, and child is still needed afterwards to ask
        // for its next sibling. Without the extra reference that Navigate could reach a freed
        // object.
        child->AddRef();
        collect(child, depth + 1, out);
        IRawElementProviderFragment *next = nullptr;
        child->Navigate(NavigateDirection_NextSibling, &next);
        child->Release();
        child = next;
    }
}

// Gives back both references of each element and empties the list, so a second call on the same
// list does no harm.
void release(std::vector<Element> &elements)
{
    for (Element &element : elements) {
        element.simple->Release();
        element.fragment->Release();
    }
    elements.clear();
}

// The exercise as a client sees it: every element's name, value, toggle and
// selection state and focus, and the window's place.
std::string exercise(IRawElementProviderFragment *root)
{
    // The tree is walked afresh each time instead of reusing a list, so elements that appear,
    // vanish or change places alter the text as well.
    std::vector<Element> elements;
    // collect() consumes a reference, and root is still needed for the bounding rectangle below.
    root->AddRef();
    collect(root, 0, elements);
    std::string state;
    for (const Element &element : elements)
        state += element.name + "|" + propertyText(element.simple, valueProperty) + "|" +
                 propertyText(element.simple, toggleProperty) + "|" +
                 propertyText(element.simple, selectedProperty) + "|" +
                 propertyText(element.simple, hasFocusProperty) + "\n";
    // The rectangle starts as zeros, so a failed call gives the same text each time and not
    // leftover stack contents.
    UiaRect place{};
    root->get_BoundingRectangle(&place);
    state += "window " + std::to_string(place.left) + "," + std::to_string(place.top) + " " +
             std::to_string(place.width) + "x" + std::to_string(place.height) + "\n";
    release(elements);
    return state;
}

// The first line that differs, for the row.
std::string difference(const std::string &before, const std::string &after)
{
    // Finds the first differing character, then goes back to the start of its line. With
    // "a|1\nb|0\n" and "a|1\nb|1\n" the texts part at index 6, the newline before that is at 3,
    // and the lines shown are "b|0" and "b|1".
    std::size_t at = 0;
    while (at < before.size() && at < after.size() && before[at] == after[at])
        ++at;
    // The search starts one before the difference. If the texts part at a newline, as when one
    // line has grown longer, searching from at itself would find that newline and show the line
    // after the changed one.
    const std::size_t from = before.rfind('\n', at == 0 ? 0 : at - 1);
    const std::size_t start = from == std::string::npos ? 0 : from + 1;
    // One start serves both texts, since they are equal up to the difference and so have the same
    // line starts up to there.
    auto line = [start](const std::string &text) {
        const std::size_t end = text.find('\n', start);
        return text.substr(start, end == std::string::npos ? std::string::npos : end - start);
    };
    return "was \"" + line(before) + "\", is \"" + line(after) + "\"";
}

// A text range that is not Qt's: a client's own object, placed at the end of a
// page followed by one that cannot be read, so that reading it as another class
// faults at once.
struct ForeignRange final : HostileTextRange
{
    // Behaves as a proper COM object, so a provider that asks it who it is gets an orderly answer
    // and has no excuse to go wrong.
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID id, void **out) override
    {
        if (!out)
            return E_POINTER;
        *out = nullptr;
        if (IsEqualIID(id, IID_IUnknown) || IsEqualIID(id, textRangeId)) {
            *out = this;
            return S_OK;
        }
        return E_NOINTERFACE;
    }
    // The counts are constants because the object lives as long as the process: no number of
    // Release calls can destroy it.
    ULONG STDMETHODCALLTYPE AddRef() override { return 2; }
    ULONG STDMETHODCALLTYPE Release() override { return 1; }
    // From here on the methods answer E_NOTIMPL. Calling them is harmless; what faults is taking
    // the object for one's own class and reading fields beyond its end.
    HRESULT STDMETHODCALLTYPE Clone(HostileTextRange **) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE Compare(HostileTextRange *, BOOL *) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE CompareEndpoints(int, HostileTextRange *, int, int *) override
    {
        return E_NOTIMPL;
    }
    HRESULT STDMETHODCALLTYPE ExpandToEnclosingUnit(int) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE FindAttribute(int, VARIANT, BOOL, HostileTextRange **) override
    {
        return E_NOTIMPL;
    }
    HRESULT STDMETHODCALLTYPE FindText(BSTR, BOOL, BOOL, HostileTextRange **) override
    {
        return E_NOTIMPL;
    }
    HRESULT STDMETHODCALLTYPE GetAttributeValue(int, VARIANT *) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetBoundingRectangles(SAFEARRAY **) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetEnclosingElement(IRawElementProviderSimple **) override
    {
        return E_NOTIMPL;
    }
    HRESULT STDMETHODCALLTYPE GetText(int, BSTR *) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE Move(int, int, int *) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE MoveEndpointByUnit(int, int, int, int *) override
    {
        return E_NOTIMPL;
    }
    HRESULT STDMETHODCALLTYPE MoveEndpointByRange(int, HostileTextRange *, int) override
    {
        return E_NOTIMPL;
    }
    HRESULT STDMETHODCALLTYPE Select() override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE AddToSelection() override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE RemoveFromSelection() override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE ScrollIntoView(BOOL) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetChildren(SAFEARRAY **) override { return E_NOTIMPL; }
};

HostileTextRange *foreignRange()
{
    // Built on the first use and then shared by all rounds. The pages are not freed, which fits
    // the constant reference counts of the object.
    static HostileTextRange *range = [] {
        SYSTEM_INFO system;
        GetSystemInfo(&system);
        const SIZE_T page = system.dwPageSize;
        auto *pages = static_cast<char *>(
            VirtualAlloc(nullptr, 2 * page, MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE));
        DWORD old = 0;
        // Only the second page loses its access rights. Protection works on whole pages, which is
        // why the object is pushed to the end of the first one.
        VirtualProtect(pages + page, page, PAGE_NOACCESS, &old);
        // With a page of 4096 bytes and an object of 8, the object takes bytes 4088 to 4095, and a
        // read at offset 8 from its start is already in the forbidden page.
        return new (pages + page - sizeof(ForeignRange)) ForeignRange;
    }();
    return range;
}

// The text ranges and elements kept from the round before.
struct Kept
{
    // The name goes into the rows of the next round. text and range each hold one reference, which
    // runHostileRound releases once the range has been tried again.
    std::string name;
    HostileTextProvider *text = nullptr;
    HostileTextRange *range = nullptr;
};
std::vector<Kept> keptRanges;
std::vector<Element> keptElements;

// The extremes provoke overflow: adding INT_MAX to a position above 0 exceeds int, and INT_MIN has
// no positive counterpart, so negating it overflows. Their neighbours catch code that handles only
// the exact extreme.
const int counts[] = {0, 1, -1, 3, -3, 1000, -1000, INT_MAX, INT_MIN, INT_MAX - 1, INT_MIN + 1};
// The valid units are 0 to 6. -1 and 7 are the nearest wrong ones on either side, which finds a
// bound that is off by one.
const int units[] = {-1, 0, 1, 2, 3, 4, 5, 6, 7, INT_MAX};
const int endpoints[] = {-1, startPoint, endPoint, 2};

bool validUnit(int unit)
{
    return unit >= 0 && unit <= documentUnit;
}
bool validEndpoint(int endpoint)
{
    return endpoint == startPoint || endpoint == endPoint;
}

// A range as the text is now: inside the document, start before end, as long as
// its text. Says what is wrong, or nothing.
std::string rangeFault(HostileTextRange *range, HostileTextRange *document)
{
    // In a text of 10 characters the range [4,7) gives fromStart 4, toEnd -3 and length 3, and
    // must read 3 characters. A start before the text makes fromStart negative, an end past it
    // makes toEnd positive, and crossed endpoints make length negative.
    int fromStart = 0, toEnd = 0, length = 0;
    if (FAILED(range->CompareEndpoints(startPoint, document, startPoint, &fromStart)) ||
        FAILED(range->CompareEndpoints(endPoint, document, endPoint, &toEnd)) ||
        FAILED(range->CompareEndpoints(endPoint, range, startPoint, &length)))
        return "its endpoints cannot be compared with the document's";
    if (fromStart < 0 || toEnd > 0 || length < 0)
        return "lies outside the text (start " + std::to_string(fromStart) +
               " from the start, end " + std::to_string(toEnd) + " from the end, length " +
               std::to_string(length) + ")";
    BSTR text = nullptr;
    if (FAILED(range->GetText(-1, &text)))
        return "its text cannot be read";
    // The length is counted in UTF-16 units, the same measure that the endpoint difference is
    // compared with. A null text counts as 0, which suits an empty range.
    const int read = static_cast<int>(SysStringLen(text));
    SysFreeString(text);
    if (read != length)
        return "spans " + std::to_string(length) + " characters but reads " + std::to_string(read);
    return {};
}

HostileTextRange *clone(HostileTextRange *range)
{
    // Returns a new reference that the caller must Release, or null if there is no copy.
    HostileTextRange *copy = nullptr;
    if (FAILED(range->Clone(&copy)))
        return nullptr;
    return copy;
}

// Every range call on (a clone of) range, with every unit, endpoint and count.
void rangeCalls(const std::string &name, HostileTextRange *range, HostileTextRange *document)
{
    // For the endpoints of range itself nothing may change: it is used for all the rows here and
    // may be the document range, against which the others are measured. Calls that move a range
    // therefore run on clones. The two loops below alone make 10 units x 11 counts x 5 = 550
    // calls.
    HostileTextRange *foreign = foreignRange();
    const std::string at = name + " ";
    for (const int unit : units) {
        for (const int count : counts) {
            const std::string suffix =
                "(unit " + std::to_string(unit) + ", " + std::to_string(count) + ")";
            // A fresh clone for each pair of unit and count, so an extreme move does not decide
            // where the next pair starts.
            HostileTextRange *moving = clone(range);
            if (!moving) {
                battery.fail(at + "Clone", "no clone");
                // Without clones nothing below could move without spoiling range, so the rest of
                // the calls are given up.
                return;
            }
            int moved = 0;
            std::string row = at + "Move" + suffix;
            HRESULT hr = call(row, [&] { return moving->Move(unit, count, &moved); });
            if (!validUnit(unit)) {
                expect(row, hr, E_INVALIDARG);
            } else if (FAILED(hr)) {
                battery.fail(row, "answered " + hex(hr));
            } else {
                // The reported move must have the direction asked for and not exceed it: for a
                // count of -3 it may be -3 to 0, for 0 only 0. Moving less is allowed, because the
                // text may end first.
                if ((count >= 0 && (moved < 0 || moved > count)) ||
                    (count < 0 && (moved > 0 || moved < count)))
                    battery.fail(row, "says it moved " + std::to_string(moved));
                const std::string fault = rangeFault(moving, document);
                if (!fault.empty())
                    battery.fail(row, "the range " + fault);
            }
            // The endpoints move on the clone that Move has already moved, one after the other.
            // Each therefore starts where the last one left off, which also tries ranges that are
            // empty or pressed against an end of the text.
            for (const int endpoint : endpoints) {
                row = at + "MoveEndpointByUnit(endpoint " + std::to_string(endpoint) + ", " +
                      suffix.substr(1);
                // substr(1) drops the opening bracket of the suffix, so the row reads
                // "MoveEndpointByUnit(endpoint 1, unit 0, 3)". moved is zeroed so that the last
                // call's count is not judged again.
                moved = 0;
                hr = call(
                    row, [&] { return moving->MoveEndpointByUnit(endpoint, unit, count, &moved); });
                if (!validUnit(unit) || !validEndpoint(endpoint)) {
                    expect(row, hr, E_INVALIDARG);
                    continue;
                }
                if (FAILED(hr)) {
                    battery.fail(row, "answered " + hex(hr));
                    continue;
                }
                if ((count >= 0 && (moved < 0 || moved > count)) ||
                    (count < 0 && (moved > 0 || moved < count)))
                    battery.fail(row, "says it moved " + std::to_string(moved));
                const std::string fault = rangeFault(moving, document);
                if (!fault.empty())
                    battery.fail(row, "the range " + fault);
            }
            moving->Release();
        }
        HostileTextRange *expanding = clone(range);
        if (!expanding)
            return;
        const std::string row = at + "ExpandToEnclosingUnit(" + std::to_string(unit) + ")";
        const HRESULT hr = call(row, [&] { return expanding->ExpandToEnclosingUnit(unit); });
        if (!validUnit(unit)) {
            expect(row, hr, E_INVALIDARG);
        } else if (FAILED(hr)) {
            battery.fail(row, "answered " + hex(hr));
        } else {
            const std::string fault = rangeFault(expanding, document);
            if (!fault.empty())
                battery.fail(row, "the range " + fault);
        }
        expanding->Release();
    }

    // Any negative length is tried, but only lengths from 0 up are held against the result. For -5
    // and INT_MIN it is enough that the call returns.
    for (const int maxLength : {-1, 0, 1, 5, INT_MAX, -5, INT_MIN}) {
        BSTR text = nullptr;
        const std::string row = at + "GetText(" + std::to_string(maxLength) + ")";
        const HRESULT hr = call(row, [&] { return range->GetText(maxLength, &text); });
        if (SUCCEEDED(hr) && maxLength >= 0 && SysStringLen(text) > UINT(maxLength))
            battery.fail(row, "longer than asked");
        SysFreeString(text);
    }
    expect(at + "GetText(null)",
           call(at + "GetText(null)", [&] { return range->GetText(-1, nullptr); }), E_INVALIDARG);
    SAFEARRAY *array = nullptr;
    if (SUCCEEDED(call(at + "GetBoundingRectangles",
                       [&] { return range->GetBoundingRectangles(&array); })) &&
        array)
        SafeArrayDestroy(array);
    // The pointer is cleared before each reuse. It still holds the address of the destroyed array,
    // and a call that succeeded without setting it would lead to a second destroy.
    array = nullptr;
    if (SUCCEEDED(call(at + "GetChildren", [&] { return range->GetChildren(&array); })) && array)
        SafeArrayDestroy(array);
    IRawElementProviderSimple *enclosing = nullptr;
    if (SUCCEEDED(call(at + "GetEnclosingElement",
                       [&] { return range->GetEnclosingElement(&enclosing); })) &&
        enclosing)
        enclosing->Release();
    // Runs from one id below 40000 to 40045, 47 calls in all. Any answer is accepted; what counts
    // is that the call returns in time and does not crash.
    for (int attribute = 39999; attribute <= 40045; ++attribute) {
        VARIANT value;
        VariantInit(&value);
        if (SUCCEEDED(call(at + "GetAttributeValue(" + std::to_string(attribute) + ")",
                           [&] { return range->GetAttributeValue(attribute, &value); })))
            VariantClear(&value);
    }
    VARIANT nothing;
    VariantInit(&nothing);
    HostileTextRange *found = nullptr;
    if (SUCCEEDED(call(at + "FindAttribute",
                       [&] { return range->FindAttribute(40000, nothing, TRUE, &found); })) &&
        found)
        found->Release();
    found = nullptr;
    BSTR empty = SysAllocString(L"");
    if (SUCCEEDED(call(at + "FindText(\"\")",
                       [&] { return range->FindText(empty, FALSE, TRUE, &found); })) &&
        found)
        found->Release();
    SysFreeString(empty);
    call(at + "ScrollIntoView(TRUE)", [&] { return range->ScrollIntoView(TRUE); });
    call(at + "ScrollIntoView(FALSE)", [&] { return range->ScrollIntoView(FALSE); });

    // Ranges that are not this text's own.
    BOOL same = FALSE;
    expect(at + "Compare(foreign range)",
           call(at + "Compare(foreign range)", [&] { return range->Compare(foreign, &same); }),
           E_INVALIDARG);
    expect(at + "Compare(null)",
           call(at + "Compare(null)", [&] { return range->Compare(nullptr, &same); }),
           E_INVALIDARG);
    expect(at + "Compare(out null)",
           call(at + "Compare(out null)", [&] { return range->Compare(document, nullptr); }),
           E_INVALIDARG);
    // The 4 x 4 pairs include only four in which both endpoints are valid. A foreign range must be
    // refused for all 16, while the document range must be accepted for those four and refused for
    // the other 12.
    for (const int endpoint : endpoints) {
        for (const int target : endpoints) {
            const std::string pair =
                "(" + std::to_string(endpoint) + ", " + std::to_string(target) + ")";
            int difference = 0;
            std::string row = at + "CompareEndpoints(foreign range" + pair + ")";
            expect(row,
                   call(row,
                        [&] {
                            return range->CompareEndpoints(endpoint, foreign, target, &difference);
                        }),
                   E_INVALIDARG);
            row = at + "CompareEndpoints(document" + pair + ")";
            HRESULT hr = call(row, [&] {
                return range->CompareEndpoints(endpoint, document, target, &difference);
            });
            if (!validEndpoint(endpoint) || !validEndpoint(target))
                expect(row, hr, E_INVALIDARG);
            else
                expect(row, hr, S_OK);
            // The endpoints are moved on a clone made for this pair, so range stays as it was for
            // the comparisons of the next pair.
            HostileTextRange *moving = clone(range);
            if (!moving)
                continue;
            row = at + "MoveEndpointByRange(foreign range" + pair + ")";
            expect(
                row,
                call(row, [&] { return moving->MoveEndpointByRange(endpoint, foreign, target); }),
                E_INVALIDARG);
            row = at + "MoveEndpointByRange(document" + pair + ")";
            hr = call(row, [&] { return moving->MoveEndpointByRange(endpoint, document, target); });
            if (!validEndpoint(endpoint) || !validEndpoint(target)) {
                expect(row, hr, E_INVALIDARG);
            } else {
                expect(row, hr, S_OK);
                // An endpoint that passes the other must take it along. If the start of [4,7) goes
                // to the end of a text of 10 and the end stayed at 7, the length would be -3 and
                // rangeFault would report it.
                const std::string fault = rangeFault(moving, document);
                if (!fault.empty())
                    battery.fail(row, "the range " + fault);
            }
            moving->Release();
        }
    }
    expect(at + "MoveEndpointByRange(null)",
           call(at + "MoveEndpointByRange(null)",
                [&] { return range->MoveEndpointByRange(startPoint, nullptr, startPoint); }),
           E_INVALIDARG);
    expect(at + "Clone(null)", call(at + "Clone(null)", [&] { return range->Clone(nullptr); }),
           E_INVALIDARG);
}

// Every call of a text pattern, then the range calls on its document range and
// on ranges inside it; keeps ranges for the next round.
void textCalls(const Element &element, HostileTextProvider *text)
{
    // The caller keeps its reference to text. The ranges saved at the end take references of their
    // own.
    const std::string at = element.name + " Text.";
    HostileTextRange *document = nullptr;
    if (FAILED(call(at + "DocumentRange", [&] { return text->get_DocumentRange(&document); })) ||
        !document) {
        battery.fail(at + "DocumentRange", "no document range");
        return;
    }
    // Read outside call(), so it is neither counted nor timed. The length places the ranges
    // further down and lets the reader of the log see how the text shrinks between rounds.
    BSTR all = nullptr;
    document->GetText(-1, &all);
    const int length = static_cast<int>(SysStringLen(all));
    SysFreeString(all);
    battery.write({"hostile-text", battery.round, element.name, std::to_string(length)});

    SAFEARRAY *array = nullptr;
    if (SUCCEEDED(call(at + "GetSelection", [&] { return text->GetSelection(&array); })) && array)
        SafeArrayDestroy(array);
    array = nullptr;
    if (SUCCEEDED(call(at + "GetVisibleRanges", [&] { return text->GetVisibleRanges(&array); })) &&
        array)
        SafeArrayDestroy(array);
    // Converting a double that does not fit into an int is undefined in C++. The points therefore
    // include the largest doubles, NaN, the infinities, and 2147483648 and -2147483649, which lie
    // just one beyond the range of a 32-bit int.
    const double huge = std::numeric_limits<double>::max();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    for (const HostilePoint point :
         {HostilePoint{0, 0}, HostilePoint{-1, -1}, HostilePoint{huge, huge},
          HostilePoint{-huge, -huge}, HostilePoint{nan, nan}, HostilePoint{inf, -inf},
          HostilePoint{2147483648.0, -2147483649.0}}) {
        HostileTextRange *range = nullptr;
        const std::string row =
            at + "RangeFromPoint(" + std::to_string(point.x) + ", " + std::to_string(point.y) + ")";
        if (SUCCEEDED(call(row, [&] { return text->RangeFromPoint(point, &range); })) && range) {
            // Wherever the point lies, a range that comes back must still be inside the document.
            const std::string fault = rangeFault(range, document);
            if (!fault.empty())
                battery.fail(row, "the range " + fault);
            range->Release();
        }
    }
    for (IRawElementProviderSimple *child :
         {static_cast<IRawElementProviderSimple *>(nullptr), element.simple}) {
        HostileTextRange *range = nullptr;
        if (SUCCEEDED(
                call(at + "RangeFromChild", [&] { return text->RangeFromChild(child, &range); })) &&
            range)
            range->Release();
    }
    int selection = 0;
    call(at + "SupportedTextSelection",
         [&] { return text->get_SupportedTextSelection(&selection); });
    // All five calls are made while the list is being built, before the first answer is judged.
    // Each goes through call() with its own name, so a crash is still logged under the right row.
    for (const auto &[row, result] :
         {std::pair<std::string, HRESULT>{
              "GetSelection(null)",
              call(at + "GetSelection(null)", [&] { return text->GetSelection(nullptr); })},
          {"GetVisibleRanges(null)",
           call(at + "GetVisibleRanges(null)", [&] { return text->GetVisibleRanges(nullptr); })},
          {"RangeFromPoint(null)", call(at + "RangeFromPoint(null)",
                                        [&] {
                                            return text->RangeFromPoint({0, 0}, nullptr);
                                        })},
          {"DocumentRange(null)",
           call(at + "DocumentRange(null)", [&] { return text->get_DocumentRange(nullptr); })},
          {"SupportedTextSelection(null)", call(at + "SupportedTextSelection(null)", [&] {
               return text->get_SupportedTextSelection(nullptr);
           })}})
        expect(at + row, result, E_INVALIDARG);
    // The second interface is optional: an element without it just skips this block. With it, the
    // caret range is held to the same rules as the others.
    HostileTextProvider2 *text2 = nullptr;
    if (SUCCEEDED(text->QueryInterface(textProvider2Id, reinterpret_cast<void **>(&text2)))) {
        BOOL active = FALSE;
        HostileTextRange *caret = nullptr;
        if (SUCCEEDED(call(at + "GetCaretRange",
                           [&] { return text2->GetCaretRange(&active, &caret); })) &&
            caret) {
            const std::string fault = rangeFault(caret, document);
            if (!fault.empty())
                battery.fail(at + "GetCaretRange", "the range " + fault);
            caret->Release();
        }
        // Only the range pointer is null here; the other out-pointer is valid, so the refusal has
        // to come from checking the second argument.
        expect(at + "GetCaretRange(null)",
               call(at + "GetCaretRange(null)",
                    [&] { return text2->GetCaretRange(&active, nullptr); }),
               E_INVALIDARG);
        HostileTextRange *annotation = nullptr;
        if (SUCCEEDED(call(at + "RangeFromAnnotation(null)",
                           [&] { return text2->RangeFromAnnotation(nullptr, &annotation); })) &&
            annotation)
            annotation->Release();
        text2->Release();
    }

    // The document range, and ranges inside it: the middle character, the last
    // three, an empty one at the end.
    rangeCalls(at + "[document]", document, document);
    // Collects the clones until the end of the function, where their references pass to
    // keptRanges.
    std::vector<HostileTextRange *> inside;
    // With 11 characters these are [5,6), [8,11) and [11,11). In a text shorter than three
    // characters the second start is negative and is taken as 0 below, though the row still shows
    // the computed number.
    for (const auto &[start, end] : {std::pair<int, int>{length / 2, length / 2 + 1},
                                     {length - 3, length},
                                     {length, length}}) {
        HostileTextRange *range = clone(document);
        if (!range)
            continue;
        int moved = 0;
        // The clone starts as the whole document, so the end moves back by its distance from the
        // document's end and the start forward from 0. For [5,6) of 11 characters that is -5 and
        // +5. An empty text asks the end to go 1 further, which the text's end should stop.
        range->MoveEndpointByUnit(endPoint, 0, end - length, &moved);
        range->MoveEndpointByUnit(startPoint, 0, start > 0 ? start : 0, &moved);
        rangeCalls(at + "[" + std::to_string(start) + "," + std::to_string(end) + ")", range,
                   document);
        inside.push_back(range);
    }
    // Kept for the next round (a review cursor keeps its range while the text
    // changes).
    text->AddRef();
    // One reference to document goes to the list and the function's own is released at the end, so
    // the kept range outlives this call.
    document->AddRef();
    keptRanges.push_back({element.name + " kept [document]", text, document});
    for (HostileTextRange *range : inside) {
        text->AddRef();
        keptRanges.push_back({element.name + " kept range", text, range});
    }
    document->Release();
}

// Every call of an element that must not change the exercise.
void elementCalls(const Element &element)
{
    // Borrowed from element, so neither pointer is released here. Objects received from the calls
    // below are released in this function.
    IRawElementProviderSimple *simple = element.simple;
    IRawElementProviderFragment *fragment = element.fragment;
    const std::string at = element.name + " ";
    const long type = propertyLong(simple, controlTypeProperty);

    // Every property id and a few that do not exist.
    std::vector<PROPERTYID> properties = {-1, 0, 1, 29999, 40000, INT_MAX, INT_MIN};
    // With the seven odd ids this makes 208 calls. The answers are not judged, since which
    // properties an element supports is its own affair.
    for (PROPERTYID id = 30000; id <= 30200; ++id)
        properties.push_back(id);
    for (const PROPERTYID id : properties) {
        VARIANT value;
        VariantInit(&value);
        if (SUCCEEDED(call(at + "GetPropertyValue(" + std::to_string(id) + ")",
                           [&] { return simple->GetPropertyValue(id, &value); })))
            VariantClear(&value);
    }
    expect(at + "GetPropertyValue(out null)",
           call(at + "GetPropertyValue(out null)",
                [&] { return simple->GetPropertyValue(nameProperty, nullptr); }),
           E_INVALIDARG);
    // Every pattern id and a few that do not exist.
    std::vector<PATTERNID> patterns = {-1, 0, 9999, 20000, INT_MAX, INT_MIN};
    for (PATTERNID id = 10000; id <= 10045; ++id)
        patterns.push_back(id);
    for (const PATTERNID id : patterns) {
        IUnknown *provider = nullptr;
        if (SUCCEEDED(call(at + "GetPatternProvider(" + std::to_string(id) + ")",
                           [&] { return simple->GetPatternProvider(id, &provider); })) &&
            provider)
            provider->Release();
    }
    expect(at + "GetPatternProvider(out null)",
           call(at + "GetPatternProvider(out null)",
                [&] { return simple->GetPatternProvider(valuePattern, nullptr); }),
           E_INVALIDARG);
    ProviderOptions options{};
    call(at + "ProviderOptions", [&] { return simple->get_ProviderOptions(&options); });
    IRawElementProviderSimple *host = nullptr;
    if (SUCCEEDED(call(at + "HostRawElementProvider",
                       [&] { return simple->get_HostRawElementProvider(&host); })) &&
        host)
        host->Release();

    // The fragment: every direction and some that do not exist.
    for (const int direction : {0, 1, 2, 3, 4, 5, 100, -1, INT_MAX, INT_MIN}) {
        // Starts as null for each direction and is released whenever it is set, even if the call
        // reports a failure.
        IRawElementProviderFragment *next = nullptr;
        const std::string row = at + "Navigate(" + std::to_string(direction) + ")";
        const HRESULT hr = call(row, [&] {
            return fragment->Navigate(static_cast<NavigateDirection>(direction), &next);
        });
        if (next)
            next->Release();
        // The five directions 0 to 4 must give S_OK even where there is nothing that way, as for
        // the parent of the root; a missing neighbour shows in the null pointer and not in the
        // code.
        if (direction < 0 || direction > 4)
            expect(row, hr, E_INVALIDARG);
        else
            expect(row, hr, S_OK);
    }
    SAFEARRAY *array = nullptr;
    if (SUCCEEDED(call(at + "GetRuntimeId", [&] { return fragment->GetRuntimeId(&array); })) &&
        array)
        SafeArrayDestroy(array);
    array = nullptr;
    if (SUCCEEDED(call(at + "GetEmbeddedFragmentRoots",
                       [&] { return fragment->GetEmbeddedFragmentRoots(&array); })) &&
        array)
        SafeArrayDestroy(array);
    UiaRect place{};
    call(at + "BoundingRectangle", [&] { return fragment->get_BoundingRectangle(&place); });
    IRawElementProviderFragmentRoot *fragmentRoot = nullptr;
    if (SUCCEEDED(
            call(at + "FragmentRoot", [&] { return fragment->get_FragmentRoot(&fragmentRoot); })) &&
        fragmentRoot) {
        // The same kind of points as in textCalls, here for the hit test. They may find an element
        // or none; both are accepted.
        const double huge = std::numeric_limits<double>::max();
        const double nan = std::numeric_limits<double>::quiet_NaN();
        for (const auto &[x, y] : {std::pair<double, double>{0, 0},
                                   {-1, -1},
                                   {huge, huge},
                                   {-huge, -huge},
                                   {nan, nan},
                                   {2147483648.0, -2147483649.0}}) {
            IRawElementProviderFragment *found = nullptr;
            if (SUCCEEDED(
                    call(at + "ElementProviderFromPoint",
                         [&] { return fragmentRoot->ElementProviderFromPoint(x, y, &found); })) &&
                found)
                found->Release();
        }
        IRawElementProviderFragment *focus = nullptr;
        if (SUCCEEDED(call(at + "GetFocus", [&] { return fragmentRoot->GetFocus(&focus); })) &&
            focus)
            focus->Release();
        expect(at + "ElementProviderFromPoint(out null)",
               call(at + "ElementProviderFromPoint(out null)",
                    [&] { return fragmentRoot->ElementProviderFromPoint(0, 0, nullptr); }),
               E_INVALIDARG);
        fragmentRoot->Release();
    }
    // As in textCalls, the calls are made while the list is built and judged afterwards.
    for (const auto &[row, result] :
         {std::pair<std::string, HRESULT>{
              "Navigate(out null)",
              call(at + "Navigate(out null)",
                   [&] { return fragment->Navigate(NavigateDirection_Parent, nullptr); })},
          {"GetRuntimeId(out null)",
           call(at + "GetRuntimeId(out null)", [&] { return fragment->GetRuntimeId(nullptr); })},
          {"BoundingRectangle(out null)",
           call(at + "BoundingRectangle(out null)",
                [&] { return fragment->get_BoundingRectangle(nullptr); })},
          {"FragmentRoot(out null)", call(at + "FragmentRoot(out null)",
                                          [&] { return fragment->get_FragmentRoot(nullptr); })}})
        expect(at + row, result, E_INVALIDARG);
    // The focus goes only where it can be.
    if (propertyLong(simple, focusableProperty) == 0)
        expectFailure(at + "SetFocus (not focusable)",
                      call(at + "SetFocus", [&] { return fragment->SetFocus(); }));

    // pattern() returns a reference, so this block and those below each end with a Release. An
    // element without the pattern skips its block.
    if (auto *value = pattern<HostileValueProvider>(simple, valuePattern)) {
        // No element of the program takes a text (the message box is
        // read-only); a scroll bar takes a number only.
        expectFailure(at + "Value.SetValue(\"x\")",
                      call(at + "Value.SetValue", [&] { return value->SetValue(L"x"); }));
        expect(at + "Value.SetValue(null)",
               call(at + "Value.SetValue(null)", [&] { return value->SetValue(nullptr); }),
               E_INVALIDARG);
        // An element that also offers a range value may say that it is writable, as a scroll bar
        // takes numbers. For the others, FALSE would contradict the refused SetValue above.
        BOOL readOnly = FALSE;
        IUnknown *numeric = nullptr;
        if (SUCCEEDED(simple->GetPatternProvider(rangeValuePattern, &numeric)) && numeric)
            numeric->Release();
        else if (SUCCEEDED(value->get_IsReadOnly(&readOnly)) && !readOnly)
            battery.fail(at + "Value.IsReadOnly", "FALSE on an element that takes no value");
        expect(at + "Value.Value(out null)",
               call(at + "Value.Value(out null)", [&] { return value->get_Value(nullptr); }),
               E_INVALIDARG);
        expect(
            at + "Value.IsReadOnly(out null)",
            call(at + "Value.IsReadOnly(out null)", [&] { return value->get_IsReadOnly(nullptr); }),
            E_INVALIDARG);
        value->Release();
    }
    if (auto *range = pattern<HostileRangeValueProvider>(simple, rangeValuePattern)) {
        // Both limits start at 0, so they have a defined value if a getter fails. For a range of 0
        // to 100 the loop tries 101 and -1 besides NaN and the infinities.
        double minimum = 0, maximum = 0;
        range->get_Minimum(&minimum);
        range->get_Maximum(&maximum);
        for (const double value :
             {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(),
              -std::numeric_limits<double>::infinity(), maximum + 1, minimum - 1}) {
            const std::string row = at + "RangeValue.SetValue(" + std::to_string(value) + ")";
            expect(row, call(row, [&] { return range->SetValue(value); }), E_INVALIDARG);
        }
        // These six calls are made directly and not through call(), so they are not timed. A crash
        // in one is logged as "after" the last SetValue row.
        for (const auto &[row, result] :
             {std::pair<std::string, HRESULT>{"Value", range->get_Value(nullptr)},
              {"IsReadOnly", range->get_IsReadOnly(nullptr)},
              {"Maximum", range->get_Maximum(nullptr)},
              {"Minimum", range->get_Minimum(nullptr)},
              {"LargeChange", range->get_LargeChange(nullptr)},
              {"SmallChange", range->get_SmallChange(nullptr)}})
            expect(at + "RangeValue." + row + "(out null)", result, E_INVALIDARG);
        // Adds the six direct calls, so that the total in hostile-end includes them. Change the
        // number together with the list above.
        battery.calls += 6;
        range->Release();
    }
    if (auto *invoke = pattern<HostileInvokeProvider>(simple, invokePattern)) {
        // A button's or a base word's action is the pupil's; every other
        // element has none.
        if (type != buttonType && type != radioType)
            expectFailure(at + "Invoke (no action)",
                          call(at + "Invoke", [&] { return invoke->Invoke(); }));
        invoke->Release();
    }
    if (auto *toggle = pattern<HostileToggleProvider>(simple, togglePattern)) {
        expect(at + "Toggle.ToggleState(out null)",
               call(at + "Toggle.ToggleState(out null)",
                    [&] { return toggle->get_ToggleState(nullptr); }),
               E_INVALIDARG);
        toggle->Release();
    }
    if (auto *selection = pattern<HostileSelectionProvider>(simple, selectionPattern)) {
        array = nullptr;
        if (SUCCEEDED(call(at + "Selection.GetSelection",
                           [&] { return selection->GetSelection(&array); })) &&
            array)
            SafeArrayDestroy(array);
        // Three more direct calls, added to the total below.
        for (const auto &[row, result] :
             {std::pair<std::string, HRESULT>{"GetSelection", selection->GetSelection(nullptr)},
              {"CanSelectMultiple", selection->get_CanSelectMultiple(nullptr)},
              {"IsSelectionRequired", selection->get_IsSelectionRequired(nullptr)}})
            expect(at + "Selection." + row + "(out null)", result, E_INVALIDARG);
        battery.calls += 3;
        selection->Release();
    }
    if (auto *item = pattern<HostileSelectionItemProvider>(simple, selectionItemPattern)) {
        // Starts as FALSE, so a failed query means that the removal below is not tried.
        BOOL selected = FALSE;
        item->get_IsSelected(&selected);
        // Stays FALSE when there is no container or the container has no selection pattern. A
        // selected item is then treated as the only selection, which is the case meant for a radio
        // button.
        BOOL multiple = FALSE;
        IRawElementProviderSimple *container = nullptr;
        if (SUCCEEDED(item->get_SelectionContainer(&container)) && container) {
            if (auto *list = pattern<HostileSelectionProvider>(container, selectionPattern)) {
                list->get_CanSelectMultiple(&multiple);
                list->Release();
            }
            container->Release();
        }
        // The only selection of a list that selects one item, and a checked
        // radio button, go only when another is selected.
        if (selected && !multiple)
            expectFailure(at + "SelectionItem.RemoveFromSelection (the only selection)",
                          call(at + "SelectionItem.RemoveFromSelection",
                               [&] { return item->RemoveFromSelection(); }));
        expect(at + "SelectionItem.IsSelected(out null)", item->get_IsSelected(nullptr),
               E_INVALIDARG);
        expect(at + "SelectionItem.SelectionContainer(out null)",
               item->get_SelectionContainer(nullptr), E_INVALIDARG);
        battery.calls += 2;
        item->Release();
    }
    if (auto *window = pattern<HostileWindowProvider>(simple, windowPattern)) {
        // Both start as TRUE, so if a query fails, the matching attempt to maximize or minimize is
        // left out and the window is not changed by mistake.
        BOOL canMaximize = TRUE, canMinimize = TRUE;
        window->get_CanMaximize(&canMaximize);
        window->get_CanMinimize(&canMinimize);
        // The valid states are 0, 1 and 2, so 3 and -1 are the nearest wrong ones.
        for (const int state : {3, -1, 100, INT_MIN}) {
            const std::string row = at + "Window.SetVisualState(" + std::to_string(state) + ")";
            expect(row, call(row, [&] { return window->SetVisualState(state); }), E_INVALIDARG);
        }
        if (!canMaximize)
            expectFailure(
                at + "Window.SetVisualState(Maximized) while CanMaximize is FALSE",
                call(at + "Window.SetVisualState(1)", [&] { return window->SetVisualState(1); }));
        if (!canMinimize)
            expectFailure(
                at + "Window.SetVisualState(Minimized) while CanMinimize is FALSE",
                call(at + "Window.SetVisualState(2)", [&] { return window->SetVisualState(2); }));
        // Must succeed and yet leave the window where it is: the caller compares the window's
        // place before and after this element's calls.
        expect(at + "Window.SetVisualState(Normal)",
               call(at + "Window.SetVisualState(0)", [&] { return window->SetVisualState(0); }),
               S_OK);
        // The timeout of 0 keeps WaitForInputIdle from waiting, in case the null pointer is not
        // refused first.
        for (const auto &[row, result] :
             {std::pair<std::string, HRESULT>{"WaitForInputIdle",
                                              window->WaitForInputIdle(0, nullptr)},
              {"CanMaximize", window->get_CanMaximize(nullptr)},
              {"CanMinimize", window->get_CanMinimize(nullptr)},
              {"IsModal", window->get_IsModal(nullptr)},
              {"WindowVisualState", window->get_WindowVisualState(nullptr)},
              {"WindowInteractionState", window->get_WindowInteractionState(nullptr)},
              {"IsTopmost", window->get_IsTopmost(nullptr)}})
            expect(at + "Window." + row + "(out null)", result, E_INVALIDARG);
        battery.calls += 7;
        window->Release();
    }
    // The text calls come last in an element's round. textCalls takes its own references for what
    // it keeps, so this one can be released at once.
    if (auto *text = pattern<HostileTextProvider>(simple, textPattern)) {
        textCalls(element, text);
        text->Release();
    }
}

// An element kept from the round before, which may be gone: it answers, or
// says it is not available, and nothing crashes.
void staleCalls(const Element &element)
{
    const std::string at = element.name + " (kept) ";
    // Unlike elementCalls, this judges the property and pattern calls too: success or "not
    // available" will do, and any other error is a failure.
    auto answered = [&](const std::string &row, HRESULT hr) {
        if (FAILED(hr) && hr != notAvailable)
            battery.fail(row, "answered " + hex(hr));
    };
    for (PROPERTYID id = 30000; id <= 30200; id += 1) {
        VARIANT value;
        VariantInit(&value);
        const std::string row = at + "GetPropertyValue(" + std::to_string(id) + ")";
        answered(row, call(row, [&] { return element.simple->GetPropertyValue(id, &value); }));
        // Runs after failures too. VariantInit has made the variant empty, so clearing it is
        // harmless if the call did not touch it.
        VariantClear(&value);
    }
    for (PATTERNID id = 10000; id <= 10045; ++id) {
        IUnknown *provider = nullptr;
        const std::string row = at + "GetPatternProvider(" + std::to_string(id) + ")";
        answered(row, call(row, [&] { return element.simple->GetPatternProvider(id, &provider); }));
        if (provider)
            provider->Release();
    }
    // Only the five real directions are asked, since a refusal with E_INVALIDARG would count as a
    // failure here.
    for (int direction = 0; direction <= 4; ++direction) {
        IRawElementProviderFragment *next = nullptr;
        const std::string row = at + "Navigate(" + std::to_string(direction) + ")";
        answered(row, call(row, [&] {
                     return element.fragment->Navigate(static_cast<NavigateDirection>(direction),
                                                       &next);
                 }));
        if (next)
            next->Release();
    }
    SAFEARRAY *array = nullptr;
    answered(at + "GetRuntimeId",
             call(at + "GetRuntimeId", [&] { return element.fragment->GetRuntimeId(&array); }));
    if (array)
        SafeArrayDestroy(array);
    UiaRect place{};
    answered(at + "BoundingRectangle", call(at + "BoundingRectangle", [&] {
                 return element.fragment->get_BoundingRectangle(&place);
             }));
}

} // namespace

// Runs one round and returns when it is done. First it tries the ranges and elements kept from the
// round before, then it lists the tree and calls each element between two snapshots of the
// exercise, and last it keeps the new elements for the next round. root stays the caller's. The
// text has to change between rounds from outside; nothing here does that.
void runHostileRound(IRawElementProviderSimple *root, HostileWriter write)
{
    // The count and the handler flag last for the process. The handler must be registered once
    // only, or a single crash would run it several times.
    static int rounds = 0;
    static bool handler = false;
    if (!handler) {
        AddVectoredExceptionHandler(1, onCrash);
        handler = true;
    }
    battery.write = write;
    battery.round = std::to_string(++rounds);
    battery.calls = 0;
    battery.failed = 0;
    write({"hostile-begin", battery.round});
    // Set after the begin record, so a crash record can only follow the beginning of its own
    // round.
    inRound = true;

    IRawElementProviderFragment *rootFragment = nullptr;
    if (FAILED(root->QueryInterface(IID_IRawElementProviderFragment,
                                    reinterpret_cast<void **>(&rootFragment)))) {
        battery.fail("root", "the root is no fragment");
        inRound = false;
        // No calls are counted, but the end record is still written, so each round that begins
        // without a crash also ends in the log. What was kept stays in the global lists for the
        // next round.
        write({"hostile-end", battery.round, "0", std::to_string(battery.failed)});
        return;
    }

    // What was kept from the round before: the text has changed since.
    std::vector<Kept> kept;
    // Moves the old entries out, because textCalls adds new ones to keptRanges further down and
    // only this round's may be left at its end.
    kept.swap(keptRanges);
    for (Kept &range : kept) {
        // The document range is fetched anew, so the old range is measured against the text as it
        // is now. A range kept as [8,11) in a text that has shrunk to 5 characters must have been
        // pulled inside it, or rangeFault reports it.
        HostileTextRange *document = nullptr;
        if (SUCCEEDED(range.text->get_DocumentRange(&document)) && document) {
            BSTR all = nullptr;
            document->GetText(-1, &all);
            battery.write(
                {"hostile-text", battery.round, range.name, std::to_string(SysStringLen(all))});
            SysFreeString(all);
            rangeCalls(range.name, range.range, document);
            document->Release();
        }
        // Each kept entry owns both references, so they are released even if no document range
        // could be had.
        range.range->Release();
        range.text->Release();
    }
    std::vector<Element> stale;
    stale.swap(keptElements);
    for (const Element &element : stale)
        staleCalls(element);
    // Released only after all of them have been tried, so the calls on one cannot meet the effects
    // of releasing another.
    release(stale);

    std::vector<Element> elements;
    // collect() consumes a reference, and rootFragment is still needed for the snapshots below.
    rootFragment->AddRef();
    collect(rootFragment, 0, elements);
    for (const Element &element : elements) {
        // The snapshot is taken again for each element. One taken just at the start of the round
        // would blame a single change on all the elements after it. The snapshots are not made
        // through call(), so they are not counted or timed.
        const std::string before = exercise(rootFragment);
        elementCalls(element);
        const std::string after = exercise(rootFragment);
        if (after != before)
            battery.fail(element.name + " (its calls)",
                         "the exercise changed: " + difference(before, after));
    }
    // keptElements was emptied above, so after the swap elements is empty and has nothing to
    // release. The references live on to the next round, when staleCalls uses them.
    keptElements.swap(elements);
    rootFragment->Release();
    // Cleared before the end record, so later exceptions in the program are not logged as part of
    // this round.
    inRound = false;
    write({"hostile-end", battery.round, std::to_string(battery.calls),
           std::to_string(battery.failed)});
}
