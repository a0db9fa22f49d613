#include "toolkit/win32/MessageBox.h"

#include "toolkit/win32/MessageDialog.h"

#include <windows.h>

namespace toolkit {
namespace {

// Not the active window: with the main window minimised or another program
// in front the thread has none, and an unowned box would leave the main
// window enabled behind it.
HWND box_owner = nullptr;

void ShowBox(native::MessageDialog::Icon icon, std::string_view title, std::string_view text)
{
    native::MessageDialog box(icon, title, text);
    box.Run(box_owner);
}

}  // namespace

void SetBoxOwner(HWND__* owner)
{
    box_owner = owner;
}

void ShowMessageBox(std::string_view title, std::string_view text)
{
    ShowBox(native::MessageDialog::Icon::None, title, text);
}

void ShowErrorBox(std::string_view title, std::string_view text)
{
    ShowBox(native::MessageDialog::Icon::Error, title, text);
}

}  // namespace toolkit
