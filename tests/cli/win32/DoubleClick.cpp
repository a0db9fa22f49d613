// Stands in for a double-click in Explorer and for the user before the
// console it opens: starts the program given (with its arguments) in a new
// console of its own, waits until the console asks for a key, presses one,
// and writes what the console showed to standard output; the program's exit
// code is its own. Where the program ends without asking, the console's
// text is whatever was read before it closed.
#include <windows.h>

#include <string>

namespace {

// The console's lines up to the cursor, their trailing blanks left out.
std::wstring ScreenText(HANDLE screen)
{
    CONSOLE_SCREEN_BUFFER_INFO info;
    if (!::GetConsoleScreenBufferInfo(screen, &info)) return L"";
    std::wstring text;
    for (SHORT row = 0; row <= info.dwCursorPosition.Y; ++row) {
        std::wstring line(static_cast<std::size_t>(info.dwSize.X), L' ');
        DWORD read = 0;
        ::ReadConsoleOutputCharacterW(screen, line.data(), static_cast<DWORD>(line.size()), {0, row},
                                      &read);
        line.resize(line.find_last_not_of(L' ') + 1);
        text += line + L'\n';
    }
    return text;
}

void PressSpace(HANDLE keys)
{
    INPUT_RECORD press[2] = {};
    for (INPUT_RECORD& record : press) {
        record.EventType = KEY_EVENT;
        record.Event.KeyEvent.wRepeatCount = 1;
        record.Event.KeyEvent.wVirtualKeyCode = VK_SPACE;
        record.Event.KeyEvent.uChar.UnicodeChar = L' ';
    }
    press[0].Event.KeyEvent.bKeyDown = TRUE;
    DWORD written = 0;
    ::WriteConsoleInputW(keys, press, 2, &written);
}

HANDLE OpenConsoleDevice(const wchar_t* name)
{
    return ::CreateFileW(name, GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                         nullptr, OPEN_EXISTING, 0, nullptr);
}

// Reads the console through handles kept from before this program left
// it, until the console asks for a key, and presses one.
std::wstring AnswerTheConsole(HANDLE program, HANDLE screen, HANDLE keys)
{
    std::wstring text;
    while (::WaitForSingleObject(program, 50) == WAIT_TIMEOUT) {
        text = ScreenText(screen);
        if (text.find(L"Press a key") != std::wstring::npos) {
            PressSpace(keys);
            break;
        }
    }
    ::WaitForSingleObject(program, INFINITE);
    return text.empty() ? ScreenText(screen) : text;
}

void WriteUtf8(HANDLE out, const std::wstring& text)
{
    const int size = ::WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()),
                                           nullptr, 0, nullptr, nullptr);
    std::string bytes(static_cast<std::size_t>(size), '\0');
    ::WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), bytes.data(), size,
                          nullptr, nullptr);
    DWORD written = 0;
    ::WriteFile(out, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
}

}  // namespace

int main()
{
    // The test's pipe, kept while this program moves between consoles.
    const HANDLE out = ::GetStdHandle(STD_OUTPUT_HANDLE);
    // The program's command line is this one's after its own name.
    std::wstring command = ::GetCommandLineW();
    const std::size_t own_end = command[0] == L'"' ? command.find(L'"', 1) + 1 : command.find(L' ');
    command.erase(0, command.find_first_not_of(L' ', own_end));
    // A new console that the program inherits and then has to itself: this
    // one leaves it as soon as the program is started, long before the
    // program looks, so that the program is its only process, as after a
    // double-click (a console it was started in by CREATE_NEW_CONSOLE could
    // only be read by joining it, which the program would see).
    ::FreeConsole();
    if (!::AllocConsole()) return 255;
    const HANDLE screen = OpenConsoleDevice(L"CONOUT$");
    const HANDLE keys = OpenConsoleDevice(L"CONIN$");
    STARTUPINFOW startup = {};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION program = {};
    const BOOL started = ::CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr,
                                          nullptr, &startup, &program);
    ::FreeConsole();
    if (!started) return 255;
    WriteUtf8(out, AnswerTheConsole(program.hProcess, screen, keys));
    DWORD code = 255;
    ::GetExitCodeProcess(program.hProcess, &code);
    return static_cast<int>(code);
}
