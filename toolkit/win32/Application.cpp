/*
 * Runs the program's message loop on the main form and derives the title and working folder as
 * UTF-8 text. The constructor registers the common control classes before a form creates its
 * controls. Run shows the form, then passes each message through Deliver until the loop ends.
 */
#include "toolkit/win32/Application.h"

#include "toolkit/Application.h"
#include "toolkit/win32/Form.h"

#include "runtime/win32/Utf16.h"
#include "toolkit/TextRules.h"

#include <windows.h>
#include <commctrl.h>

namespace toolkit {
namespace {

// How the process was asked to show its first window.
int StartupShowCommand()
{
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    GetStartupInfoW(&startup);
    // wShowWindow holds a value only when the flag is set.
    return (startup.dwFlags & STARTF_USESHOWWINDOW) ? startup.wShowWindow : SW_SHOWNORMAL;
}

std::wstring ExecutablePath()
{
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
        // A truncated path returns the full buffer size, so only a smaller length is complete: 260
        // characters fill the first buffer and it doubles to 520. Failure returns 0 and gives an
        // empty path.
        if (length < path.size()) {
            path.resize(length);
            return path;
        }
        path.resize(path.size() * 2);
    }
}

}  // namespace

namespace native {

Application::Application()
{
    INITCOMMONCONTROLSEX controls{sizeof controls,
                                  ICC_STANDARD_CLASSES | ICC_UPDOWN_CLASS | ICC_BAR_CLASSES};
    InitCommonControlsEx(&controls);
}

void Application::Deliver(HWND__* main_window, MSG* message)
{
    // A message the navigation takes is already dispatched; sending it on would handle it twice.
    if (main_window && IsDialogMessageW(main_window, message)) return;
    TranslateMessage(message);
    DispatchMessageW(message);
}

void Application::ShowAsStarted(Form& form)
{
    // First: the form gives the focus to it as the window is activated.
    form.FocusFirst();
    form.Show(StartupShowCommand());
}

}  // namespace native

Application::Application(int&, char**) : native_(std::make_unique<native::Application>()) {}

Application::~Application() = default;

std::string Application::Title()
{
    const std::wstring path = ExecutablePath();
    const std::size_t separator = path.find_last_of(L"\\/");
    return TitleFromFileName(
        runtime::Utf8Text(path.substr(separator == std::wstring::npos ? 0 : separator + 1)));
}

int Application::Run()
{
    if (!main_form_) return 1;
    native::Form& window = *main_form_->Native();
    native::Application::ShowAsStarted(window);
    MSG message;
    // Ends on WM_QUIT (0), which the form posts when destroyed, and on an error (-1).
    while (GetMessageW(&message, nullptr, 0, 0) > 0)
        native::Application::Deliver(window.Handle(), &message);
    return 0;
}

std::string CurrentFolder()
{
    // The folder may change between asking its length and reading it.
    std::wstring folder;
    DWORD needed = GetCurrentDirectoryW(0, nullptr);
    // A buffer too small returns the size with the terminator, a sufficient one the length
    // without: for C:\Work 8, then 7, which ends the loop.
    while (needed > folder.size()) {
        folder.resize(needed);
        needed = GetCurrentDirectoryW(static_cast<DWORD>(folder.size()), folder.data());
    }
    folder.resize(needed);
    return runtime::Utf8Text(folder);
}

}  // namespace toolkit
