#include "toolkit/win32/MessageBox.h"

#include "toolkit/win32/Utf16.h"

#include <windows.h>

namespace toolkit {
namespace {

void ShowBox(UINT icon, std::string_view title, std::string_view text)
{
    const std::wstring wide_title = win32::Utf16(title);
    const std::wstring wide_text = win32::Utf16(text);
    MessageBoxW(GetActiveWindow(), wide_text.c_str(), wide_title.c_str(), MB_OK | icon);
}

}  // namespace

void ShowMessageBox(std::string_view title, std::string_view text)
{
    ShowBox(0, title, text);
}

void ShowErrorBox(std::string_view title, std::string_view text)
{
    ShowBox(MB_ICONERROR, title, text);
}

std::string CurrentFolder()
{
    // The folder may change between asking its length and reading it.
    std::wstring folder;
    DWORD needed = GetCurrentDirectoryW(0, nullptr);
    while (needed > folder.size()) {
        folder.resize(needed);
        needed = GetCurrentDirectoryW(static_cast<DWORD>(folder.size()), folder.data());
    }
    folder.resize(needed);
    return win32::Utf8(folder);
}

}  // namespace toolkit
