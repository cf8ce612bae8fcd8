// SPDX-FileCopyrightText: 2026 The Tamrelo developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// What a UI Automation client does first, for the tests under Wine: it sends
// WM_GETOBJECT with UiaRootObjectId to the top-level window whose caption ends
// with the given text, which asks the program for its root element (and makes Qt
// switch its accessibility on). The answer is not used: the recording stand-in
// inside the program writes the tree down as the program hands it over. Then
// it sends WM_NULL, which a window that is not frozen answers within a second.
//
//   uia_client.exe CAPTION_END     exit status 0 once the window answered both

#include <windows.h>

#include <cwchar>
#include <string>

namespace {

constexpr LPARAM rootObjectId = -25; // UiaRootObjectId

struct Search
{
    std::wstring end;
    HWND found = nullptr;
};

BOOL CALLBACK visit(HWND window, LPARAM data)
{
    auto &search = *reinterpret_cast<Search *>(data);
    if (!IsWindowVisible(window))
        return TRUE;
    wchar_t caption[512];
    const int length = GetWindowTextW(window, caption, 512);
    const std::wstring text(caption, static_cast<std::size_t>(length > 0 ? length : 0));
    if (text.size() >= search.end.size() &&
        text.compare(text.size() - search.end.size(), search.end.size(), search.end) == 0) {
        search.found = window;
        return FALSE;
    }
    return TRUE;
}

} // namespace

int wmain(int argc, wchar_t **argv)
{
    if (argc != 2) {
        std::fwprintf(stderr, L"usage: uia_client CAPTION_END\n");
        return 2;
    }
    Search search{argv[1]};
    for (int attempt = 0; attempt < 200 && !search.found; ++attempt) {
        EnumWindows(visit, reinterpret_cast<LPARAM>(&search));
        if (!search.found)
            Sleep(100);
    }
    if (!search.found) {
        std::fwprintf(stderr, L"uia_client: no window whose caption ends with the text\n");
        return 1;
    }
    DWORD_PTR result = 0;
    if (!SendMessageTimeoutW(search.found, WM_GETOBJECT, 0, rootObjectId, SMTO_NORMAL, 30000,
                             &result)) {
        std::fwprintf(stderr, L"uia_client: the window did not answer WM_GETOBJECT\n");
        return 1;
    }
    if (!SendMessageTimeoutW(search.found, WM_NULL, 0, 0, SMTO_NORMAL, 1000, &result)) {
        std::fwprintf(stderr, L"uia_client: the window did not answer WM_NULL within 1 s\n");
        return 1;
    }
    return 0;
}
