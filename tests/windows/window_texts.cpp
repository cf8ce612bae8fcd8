// SPDX-FileCopyrightText: 2026 The Tamrelo developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// window_texts: prints every visible top-level window of the desktop, its
// caption on one line and then each visible child window as "  CLASS<tab>TEXT",
// in UTF-8, line breaks inside a text written as "\n". What the tests under
// Wine read of dialogs and message boxes, whose texts X11 does not show.
// Exits with 1 when it cannot write.
//
// window_texts --press CAPTION ID: presses the button with the control ID ID
// (IDRETRY 4, IDCANCEL 2 in a message box, 1 for a wizard's "Next") of the
// visible window whose caption, without trailing spaces, is CAPTION, as a click
// does, whatever the keyboard focus; exits with 1 when there is none.
#include <windows.h>

#include <shellapi.h>

#include <cstdlib>
#include <cwchar>
#include <string>

namespace {

std::string utf8(const std::wstring &text)
{
    if (text.empty())
        return {};
    const int size = WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()),
                                         nullptr, 0, nullptr, nullptr);
    std::string result(static_cast<std::size_t>(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), result.data(), size,
                        nullptr, nullptr);
    return result;
}

void write(const std::string &line)
{
    DWORD written = 0;
    if (!WriteFile(GetStdHandle(STD_OUTPUT_HANDLE), line.data(), static_cast<DWORD>(line.size()),
                   &written, nullptr) ||
        written != line.size())
        std::exit(1);
}

std::string textOf(HWND window)
{
    const int length = GetWindowTextLengthW(window);
    std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
    text.resize(static_cast<std::size_t>(GetWindowTextW(window, text.data(), length + 1)));
    std::string result;
    for (char c : utf8(text)) {
        if (c == '\n')
            result += "\\n";
        else if (c != '\r')
            result += c;
    }
    return result;
}

std::string classOf(HWND window)
{
    wchar_t name[256] = {};
    return utf8(std::wstring(name, static_cast<std::size_t>(GetClassNameW(window, name, 256))));
}

BOOL CALLBACK printChild(HWND window, LPARAM)
{
    if (IsWindowVisible(window))
        write("  " + classOf(window) + "\t" + textOf(window) + "\n");
    return TRUE;
}

BOOL CALLBACK printTopLevel(HWND window, LPARAM)
{
    if (!IsWindowVisible(window))
        return TRUE;
    write(textOf(window) + "\n");
    EnumChildWindows(window, printChild, 0);
    return TRUE;
}

struct Press
{
    std::wstring caption;
    int id = 0;
    bool pressed = false;
};

BOOL CALLBACK pressIn(HWND window, LPARAM parameter)
{
    auto &press = *reinterpret_cast<Press *>(parameter);
    if (!IsWindowVisible(window))
        return TRUE;
    const int length = GetWindowTextLengthW(window);
    std::wstring caption(static_cast<std::size_t>(length) + 1, L'\0');
    caption.resize(static_cast<std::size_t>(GetWindowTextW(window, caption.data(), length + 1)));
    while (!caption.empty() && caption.back() == L' ')
        caption.pop_back();
    if (caption != press.caption)
        return TRUE;
    HWND button = GetDlgItem(window, press.id);
    if (button == nullptr || !IsWindowVisible(button))
        return TRUE;
    write("pressed \"" + textOf(button) + "\"\n");
    PostMessageW(button, BM_CLICK, 0, 0);
    press.pressed = true;
    return FALSE;
}

} // namespace

int main()
{
    int count = 0;
    wchar_t **arguments = CommandLineToArgvW(GetCommandLineW(), &count);
    if (arguments != nullptr && count == 4 && std::wcscmp(arguments[1], L"--press") == 0) {
        Press press{arguments[2], static_cast<int>(std::wcstol(arguments[3], nullptr, 10))};
        EnumWindows(pressIn, reinterpret_cast<LPARAM>(&press));
        return press.pressed ? 0 : 1;
    }
    EnumWindows(printTopLevel, 0);
    return 0;
}
