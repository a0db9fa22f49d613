#include "toolkit/win32/MessageBox.h"

#include "toolkit/win32/MessageDialog.h"
#include "runtime/win32/Utf16.h"

#include <windows.h>

namespace toolkit {
namespace {

// Not the active window: with the main window minimised or another program
// in front the thread has none, and an unowned box would leave the main
// window enabled behind it.
HWND box_owner = nullptr;

void ShowBox(win32::MessageDialog::Icon icon, std::string_view title, std::string_view text)
{
    win32::MessageDialog box(icon, title, text);
    box.Run(box_owner);
}

}  // namespace

void SetBoxOwner(HWND__* owner)
{
    box_owner = owner;
}

void ShowMessageBox(std::string_view title, std::string_view text)
{
    ShowBox(win32::MessageDialog::Icon::None, title, text);
}

void ShowErrorBox(std::string_view title, std::string_view text)
{
    ShowBox(win32::MessageDialog::Icon::Error, title, text);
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
    return runtime::Utf8Text(folder);
}

}  // namespace toolkit
