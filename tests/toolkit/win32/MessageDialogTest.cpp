// The program's boxes on the system's controls (run under Wine here): which
// window they hold, what the clipboard gets while one is up, and how they
// break their lines at the density the run's screen has.
#include "app/U_TormikLayout.h"
#include "support/win32/Accessible.h"
#include "support/win32/EditLines.h"
#include "support/win32/ImportHook.h"
#include "support/win32/NativeUi.h"
#include "toolkit/Application.h"
#include "toolkit/Dispatch.h"
#include "toolkit/MessageDialog.h"
#include "toolkit/TextRules.h"
#include "toolkit/win32/Form.h"
#include "toolkit/win32/MessageDialog.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <ostream>
#include <stdexcept>
#include <vector>

using namespace test_support;

namespace {

// The window's layout shown, as the program shows it, for the boxes to be
// owned by.
class BoxOverForm : public ::testing::Test {
protected:
    void SetUp() override
    {
        form.Native()->Show(SW_SHOWNORMAL);
        form.FocusFirst();
        Pump(Window(), 50);
    }

    HWND Window() const { return form.Native()->Handle(); }
    toolkit::NumericEdit& Field(const char* name) const { return *form.FindNumericEdit(name); }

    toolkit::Form form{TormikLayout};
};

// --- the owner -------------------------------------------------------------------

enum class Front { MainWindowMinimised, AnotherWindowActive };

// Each case is named, in a failure's report and in the test's name.
void PrintTo(Front front, std::ostream* out)
{
    *out << (front == Front::MainWindowMinimised ? "MainWindowMinimised" : "AnotherWindowActive");
}

class BoxOwner : public BoxOverForm, public ::testing::WithParamInterface<Front> {};

TEST_P(BoxOwner, TheMainWindowOwnsTheBoxAndIsDisabledWhileItIsUp)
{
    HWND other = nullptr;
    if (GetParam() == Front::MainWindowMinimised) {
        ShowWindow(Window(), SW_MINIMIZE);
        // Another program comes in front: the thread has no active window.
        SetActiveWindow(nullptr);
    } else {
        other = CreateWindowExW(0, L"Static", L"другое окно", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0,
                                300, 100, nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
        SetActiveWindow(other);
    }
    Pump(Window(), 50);
    ASSERT_NE(GetActiveWindow(), Window());  // what the box meets
    bool enabled_behind = true;
    RECT place{};
    // The error display, as a failure shows it.
    const auto boxes = AnswerBoxes([] { toolkit::ShowFailureText("File access denied."); },
                                   [&](HWND box) {
                                       enabled_behind = IsWindowEnabled(Window());
                                       GetWindowRect(box, &place);
                                   });
    if (other) DestroyWindow(other);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].owner, Window());
    EXPECT_FALSE(enabled_behind);
    EXPECT_TRUE(IsWindowEnabled(Window()));
    // Centred on where the main window is shown, or was before it was
    // minimised, and on the screen.
    WINDOWPLACEMENT placement{};
    placement.length = sizeof placement;
    GetWindowPlacement(Window(), &placement);
    RECT around{};
    GetWindowRect(Window(), &around);
    if (GetParam() == Front::MainWindowMinimised) around = placement.rcNormalPosition;
    EXPECT_LE(std::abs((place.left + place.right) - (around.left + around.right)), 1);
    EXPECT_LE(std::abs((place.top + place.bottom) - (around.top + around.bottom)), 1);
    RECT work{};
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    EXPECT_GE(place.left, work.left);
    EXPECT_GE(place.top, work.top);
    EXPECT_LE(place.right, work.right);
    EXPECT_LE(place.bottom, work.bottom);
}

// The box's own window is what the box acts on while it is up, and nothing
// once it is closed. It is a dialog of the system's own class, which the
// system's accessibility reports as a dialog.
TEST_F(BoxOverForm, TheBoxIsASystemDialogKnownWhileItIsUp)
{
    toolkit::native::MessageDialog box(toolkit::native::MessageDialog::Icon::None, "Project_tormik",
                                       "Готово");
    HWND shown = nullptr, known = nullptr;
    std::wstring window_class;
    ATOM atom = 0;
    LRESULT default_button = 0;
    const auto boxes = AnswerBoxes([&] { box.Run(Window()); },
                                   [&](HWND up) {
                                       shown = up;
                                       known = box.Handle();
                                       window_class = ClassName(up);
                                       atom = static_cast<ATOM>(GetClassLongPtrW(up, GCW_ATOM));
                                       default_button = SendMessageW(up, DM_GETDEFID, 0, 0);
                                   });
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_TRUE(shown);
    EXPECT_EQ(known, shown);
    EXPECT_EQ(window_class, L"#32770");
    EXPECT_EQ(atom, 32770);
    EXPECT_EQ(default_button, MAKELONG(IDOK, DC_HASDEFID));
    EXPECT_FALSE(box.Handle());
    EXPECT_FALSE(IsWindow(shown));
}

// The box is painted as the system's dialogs are: the dialog's colour
// around its controls.
TEST_F(BoxOverForm, TheBoxIsPaintedInTheDialogColour)
{
    if (!HasDisplay()) GTEST_SKIP() << "Wine's null display driver draws no pixels";
    COLORREF margin = CLR_INVALID;
    AnswerBoxes([this] { toolkit::ShowMessageBox(form, "Project_tormik", "Готово"); },
                [&](HWND box) {
                    UpdateWindow(box);
                    Pump(box, 100);
                    margin = ScreenPixel(box, {2, 2});
                });
    EXPECT_EQ(margin, GetSysColor(COLOR_BTNFACE));
}

// The sounds boxes make, each with whether a box was up to be seen.
struct BoxSound {
    unsigned kind;
    bool box_up;
    bool operator==(const BoxSound&) const = default;
};

std::vector<BoxSound>& Sounds()
{
    static std::vector<BoxSound> sounds;
    return sounds;
}

BOOL WINAPI RecordSound(UINT kind)
{
    const HWND box = ThreadWindowOfClass(kBoxClass);
    Sounds().push_back({kind, box && IsWindowVisible(box)});
    return TRUE;
}

// Each box sounds as the system's box of its kind would, once, as it is
// shown: the critical stop for an error, the default sound for a message.
TEST_F(BoxOverForm, EachBoxSoundsAsTheSystemsBoxOfItsKind)
{
    Sounds().clear();
    const ImportHook hook("user32.dll", "MessageBeep", reinterpret_cast<const void*>(&RecordSound));
    ASSERT_TRUE(hook.Found());
    const auto boxes = AnswerBoxes([this] {
        toolkit::ShowErrorBox(&form, "Project_tormik", "File access denied.");
        toolkit::ShowMessageBox(form, "Project_tormik", "Готово");
    });
    EXPECT_EQ(boxes.size(), 2u);
    EXPECT_EQ(Sounds(), (std::vector<BoxSound>{{MB_ICONHAND, true}, {MB_OK, true}}));
}

// The box ended other than by the user: the program asked to end (a quit,
// or its window going, as when the system closes it). The box gives way,
// the window behind is enabled again if it is still there, and a quit is
// left for the main loop.
enum class Ending { Quit, WindowDestroyed };

class BoxEnding : public BoxOverForm, public ::testing::WithParamInterface<Ending> {
protected:
    // Run by a timer that the box's own loop delivers.
    static void CALLBACK End(HWND, UINT, UINT_PTR timer, DWORD)
    {
        KillTimer(nullptr, timer);
        const HWND box = ThreadWindowOfClass(kBoxClass);
        box_was_up = box && IsWindowVisible(box);
        if (ending == Ending::Quit)
            PostQuitMessage(7);
        else
            DestroyWindow(main_window);
    }
    static inline Ending ending;
    static inline HWND main_window = nullptr;
    static inline bool box_was_up = false;
};

TEST_P(BoxEnding, TheBoxGivesWayAndAQuitIsLeftForTheMainLoop)
{
    ending = GetParam();
    main_window = Window();
    box_was_up = false;
    SetTimer(nullptr, 0, 30, &End);
    toolkit::ShowMessageBox(form, "Project_tormik", "Готово");
    EXPECT_TRUE(box_was_up);
    EXPECT_FALSE(ThreadWindowOfClass(kBoxClass));
    MSG quit{};
    const bool quit_left = PeekMessageW(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE);
    switch (GetParam()) {
    case Ending::Quit:
        ASSERT_TRUE(quit_left);
        EXPECT_EQ(quit.wParam, 7u);
        EXPECT_TRUE(IsWindowEnabled(Window()));
        break;
    case Ending::WindowDestroyed:
        EXPECT_TRUE(quit_left);
        EXPECT_FALSE(form.Native()->Handle());
        break;
    }
}

INSTANTIATE_TEST_SUITE_P(Endings, BoxEnding, ::testing::Values(Ending::Quit, Ending::WindowDestroyed),
                         [](const auto& info) {
                             return info.param == Ending::Quit ? "Quit" : "WindowDestroyed";
                         });

INSTANTIATE_TEST_SUITE_P(Fronts, BoxOwner,
                         ::testing::Values(Front::MainWindowMinimised, Front::AnotherWindowActive),
                         ::testing::PrintToStringParamName());

// A helper program built beside this test.
std::wstring HelperPath(const wchar_t* name)
{
    std::wstring path(MAX_PATH, L'\0');
    path.resize(GetModuleFileNameW(nullptr, path.data(), MAX_PATH));
    return path.replace(path.find_last_of(L'\\') + 1, std::wstring::npos, name);
}

// --- the foreground ------------------------------------------------------------------

// The test's helper program while it lives, its window in front of this
// program's once it has come there.
class ProgramInFront {
public:
    ProgramInFront()
    {
        const std::wstring path = HelperPath(L"program_in_front.exe");
        std::wstring command = L"\"" + path + L"\" другая-программа";
        STARTUPINFOW startup{};
        startup.cb = sizeof startup;
        if (!CreateProcessW(path.c_str(), command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                            &startup, &process_))
            return;
        for (int wait = 0; wait < 200 && !InFront(); ++wait) Sleep(50);
    }
    ~ProgramInFront()
    {
        if (!process_.hProcess) return;
        EnumWindows(
            [](HWND window, LPARAM process) {
                DWORD owner = 0;
                GetWindowThreadProcessId(window, &owner);
                if (owner == static_cast<DWORD>(process)) PostMessageW(window, WM_CLOSE, 0, 0);
                return TRUE;
            },
            static_cast<LPARAM>(process_.dwProcessId));
        if (WaitForSingleObject(process_.hProcess, 10000) != WAIT_OBJECT_0)
            TerminateProcess(process_.hProcess, 1);
        CloseHandle(process_.hThread);
        CloseHandle(process_.hProcess);
    }
    ProgramInFront(const ProgramInFront&) = delete;
    ProgramInFront& operator=(const ProgramInFront&) = delete;

    bool InFront() const
    {
        DWORD front = 0;
        return process_.hProcess && GetWindowThreadProcessId(GetForegroundWindow(), &front) &&
               front == process_.dwProcessId;
    }

private:
    PROCESS_INFORMATION process_{};
};

class BoxInFront : public BoxOverForm, public ::testing::WithParamInterface<bool> {};

// The box comes in front where the program is, and not in front of another
// program, where it would take the keys typed there: shown there inactive,
// it has the focus on OK once the user activates it.
TEST_P(BoxInFront, TheBoxComesInFrontOnlyOfThisProgram)
{
    const bool other_program = GetParam();
    std::optional<ProgramInFront> other;
    if (other_program) {
        other.emplace();
        ASSERT_TRUE(other->InFront());
    } else {
        SetForegroundWindow(Window());
        Pump(Window(), 50);
        ASSERT_EQ(GetForegroundWindow(), Window());
    }
    bool box_in_front = false, box_shown = false, other_in_front = false, ok_focused = false;
    const auto boxes = AnswerBoxes([] { toolkit::ShowFailureText("File access denied."); },
                                   [&](HWND box) {
                                       Pump(box, 50);
                                       box_shown = IsWindowVisible(box);
                                       box_in_front = GetForegroundWindow() == box;
                                       other_in_front = other && other->InFront();
                                       SetForegroundWindow(box);
                                       Pump(box, 50);
                                       ok_focused = GetFocus() == GetDlgItem(box, IDOK);
                                   });
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_TRUE(box_shown);
    EXPECT_EQ(box_in_front, !other_program);
    EXPECT_EQ(other_in_front, other_program);
    EXPECT_TRUE(ok_focused);
}

INSTANTIATE_TEST_SUITE_P(Fronts, BoxInFront, ::testing::Bool(), [](const auto& info) {
    return info.param ? "AnotherProgram" : "ThisProgram";
});

// --- pasting and copying -----------------------------------------------------------

// Runs the test's helper program, which puts `text` on the clipboard; whether
// it could open the clipboard.
bool AnotherProgramCopies(const std::wstring& text)
{
    const std::wstring path = HelperPath(L"clipboard_user.exe");
    std::wstring command = L"\"" + path + L"\" " + text;
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    if (!CreateProcessW(path.c_str(), command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                        &startup, &process))
        return false;
    DWORD code = 1;
    if (WaitForSingleObject(process.hProcess, 30000) == WAIT_OBJECT_0)
        GetExitCodeProcess(process.hProcess, &code);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return code == 0;
}

// Every way a user pastes into a field: the message other programs send,
// and the keys and the context menu's item through the system's input
// queue, the control's own handling of each left to it.
enum class PasteWay { PasteMessage, CtrlV, ShiftInsert, ContextMenu };
constexpr const char* kPasteWayNames[] = {"PasteMessage", "CtrlV", "ShiftInsert", "ContextMenu"};

void PrintTo(PasteWay way, std::ostream* out)
{
    *out << kPasteWayNames[static_cast<int>(way)];
}

// The context menu's Paste, clicked as the user does, by a timer that the
// menu's own loop delivers once the menu is up.
void CALLBACK ClickMenusPaste(HWND, UINT, UINT_PTR timer, DWORD)
{
    const HWND menu_window = ThreadWindowOfClass(L"#32768");
    if (!menu_window || !IsWindowVisible(menu_window)) return;
    KillTimer(nullptr, timer);
    const auto menu = reinterpret_cast<HMENU>(SendMessageW(menu_window, MN_GETHMENU, 0, 0));
    for (int item = 0; item < GetMenuItemCount(menu); ++item) {
        RECT place{};
        if (GetMenuItemID(menu, item) != WM_PASTE || !GetMenuItemRect(nullptr, menu, item, &place))
            continue;
        POINT at{(place.left + place.right) / 2, (place.top + place.bottom) / 2};
        ScreenToClient(menu_window, &at);
        SendClick(menu_window, at);
    }
}

void PasteBy(PasteWay way, HWND main_window, HWND edit)
{
    SetForegroundWindow(main_window);
    SetFocus(edit);  // which selects the field's text
    switch (way) {
    case PasteWay::PasteMessage:
        SendMessageW(edit, WM_PASTE, 0, 0);
        return;
    case PasteWay::CtrlV:
        SendKeys({VK_CONTROL, 'V'});
        break;
    case PasteWay::ShiftInsert:
        SendKeys({VK_SHIFT, VK_INSERT});
        break;
    case PasteWay::ContextMenu: {
        RECT area{};
        GetClientRect(edit, &area);
        SetTimer(nullptr, 0, 30, &ClickMenusPaste);
        SendClick(edit, {area.right / 2, area.bottom / 2}, MouseButton::Right);
        break;
    }
    }
    Pump(main_window, 300);
}

class PastesBox : public BoxOverForm, public ::testing::WithParamInterface<PasteWay> {};

TEST_P(PastesBox, LeavesTheClipboardToOtherProgramsAndCopiesItsMessage)
{
    toolkit::NumericEdit& field = Field("E_med");
    int changes = 0;
    field.OnChange = [&] {
        ++changes;
        throw std::runtime_error("'" + field.Text() + "' is not a valid integer value");
    };
    bool other_copied = false;
    std::wstring after_other;
    SetClipboardText(L"abc");
    const auto boxes = AnswerBoxes([&] { PasteBy(GetParam(), Window(), field.Native()->Handle()); },
                                   [&](HWND box) {
                                       other_copied = AnotherProgramCopies(L"из-другой-программы");
                                       after_other = ClipboardText();
                                       PressWithControl(box, 'C', 3);
                                   });
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_TRUE(other_copied);
    EXPECT_EQ(after_other, L"из-другой-программы");
    EXPECT_EQ(ClipboardText(), L"'abc' is not a valid integer value.");
    EXPECT_EQ(field.Text(), "abc");
    EXPECT_EQ(changes, 1);
}

INSTANTIATE_TEST_SUITE_P(Ways, PastesBox,
                         ::testing::Values(PasteWay::PasteMessage, PasteWay::CtrlV,
                                           PasteWay::ShiftInsert, PasteWay::ContextMenu),
                         ::testing::PrintToStringParamName());

struct PasteCase {
    const char* name;
    const wchar_t* before;
    int select_from, select_to;
    const wchar_t* clipboard;
    const char* after;

    friend void PrintTo(const PasteCase& paste, std::ostream* out) { *out << paste.name; }
};

class Pasting : public BoxOverForm, public ::testing::WithParamInterface<PasteCase> {};

TEST_P(Pasting, APasteReplacesTheSelectionOnceAndCanBeUndone)
{
    const PasteCase& paste = GetParam();
    toolkit::NumericEdit& field = Field("E_max");
    HWND edit = field.Native()->Handle();
    SetWindowTextW(edit, paste.before);
    int changes = 0;
    field.OnChange = [&] { ++changes; };
    SetClipboardText(paste.clipboard);
    SendMessageW(edit, EM_SETSEL, paste.select_from, paste.select_to);
    SendMessageW(edit, WM_PASTE, 0, 0);
    EXPECT_EQ(field.Text(), paste.after);
    EXPECT_EQ(changes, field.Text() == runtime::Utf8Text(paste.before) ? 0 : 1);
    SendMessageW(edit, EM_UNDO, 0, 0);
    EXPECT_EQ(WindowText(edit), paste.before);
}

INSTANTIATE_TEST_SUITE_P(Cases, Pasting,
                         ::testing::Values(PasteCase{"IntoTheMiddle", L"1234", 1, 3, L"пять", "1пять4"},
                                           PasteCase{"AtTheCaret", L"12", 2, 2, L"-5", "12-5"},
                                           PasteCase{"OnlyTheFirstLine", L"0", 0, 1, L"42\r\n43", "42"},
                                           PasteCase{"AnEmptyTextDeletesTheSelection", L"100", 0, 1,
                                                     L"", "00"}),
                         [](const auto& info) { return std::string(info.param.name); });

struct CopyCase {
    const char* name;
    const char* message;
    int select_from, select_to;  // in the shown text; equal: none
    const wchar_t* copied;

    friend void PrintTo(const CopyCase& copy, std::ostream* out) { *out << copy.name; }
};

class ConversionCopy : public BoxOverForm, public ::testing::WithParamInterface<CopyCase> {};

TEST_P(ConversionCopy, CopyingLeavesOutTheIsolatesAroundTheQuote)
{
    const CopyCase& copy = GetParam();
    const std::string given = toolkit::ErrorText(copy.message);
    SetClipboardText(L"before");
    const auto boxes =
        AnswerBoxes([&] { toolkit::ShowErrorBox(&form, "Project_tormik", given); },
                    [&](HWND box) {
                        SetFocus(BoxText(box));
                        SendMessageW(BoxText(box), EM_SETSEL, copy.select_from, copy.select_to);
                        PressWithControl(box, 'C', 3);
                    });
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(runtime::WideText(boxes[0].text), IsolatedOnScreen(given));  // on screen they stay
    EXPECT_EQ(ClipboardText(), copy.copied);
}

// "'\u2068" "12a" "\u2069' is not…": the quote's text at 2..4.
INSTANTIATE_TEST_SUITE_P(
    Cases, ConversionCopy,
    ::testing::Values(CopyCase{"TheWholeMessage", "'12a' is not a valid integer value", 0, 0,
                               L"'12a' is not a valid integer value."},
                      CopyCase{"TheQuoteWithItsApostrophes", "'12a' is not a valid integer value", 0, 7,
                               L"'12a'"},
                      CopyCase{"FromAnIsolateToTheEnd", "'12a' is not a valid integer value", 1, 40,
                               L"12a' is not a valid integer value."},
                      CopyCase{"PastedIsolatesKept",
                               "'\u2068"
                               "7\u2069' is not a valid integer value",
                               0, 0, L"'\u20687\u2069' is not a valid integer value."},
                      // Shown, a pasted isolate at an end of the quote looks like the box's.
                      CopyCase{"PastedTerminatorLast", "'7\u2069' is not a valid integer value", 0, 0,
                               L"'7\u2069' is not a valid integer value."},
                      CopyCase{"ApostrophesInsideTheQuote", "'it's 5' is not a valid integer value", 0,
                               0, L"'it's 5' is not a valid integer value."}),
    [](const auto& info) { return std::string(info.param.name); });

// A screen reader is told the message as given, as Ctrl+C copies it, where
// the system keeps annotations at all; what Wine's proxy reads from the
// edit itself is the text on screen.
TEST_F(BoxOverForm, AScreenReaderIsToldTheMessageWithoutTheIsolates)
{
    const std::string given = toolkit::ErrorText("'12a' is not a valid integer value");
    bool kept = true;
    std::optional<std::wstring> name, value;
    AnswerBoxes([&] { toolkit::ShowErrorBox(&form, "Project_tormik", given); },
                [&](HWND box) {
                    kept = AnnotationsKept(BoxText(box));
                    name = Accessible(BoxText(box), AccessibleText::Name);
                    value = Accessible(BoxText(box), AccessibleText::Value);
                });
    if (!kept) GTEST_SKIP() << Lacks("an annotation service that keeps a text (it answers E_NOTIMPL)");
    EXPECT_EQ(name, runtime::WideText(given));
    EXPECT_EQ(value, runtime::WideText(given));
}

// An error is announced as an alert, which tells it from a message at once;
// a message stays the dialog the system makes of the box's class.
struct BoxKind {
    const char* name;
    bool error;
    long role;

    friend void PrintTo(const BoxKind& kind, std::ostream* out) { *out << kind.name; }
};

class BoxAnnounced : public BoxOverForm, public ::testing::WithParamInterface<BoxKind> {};

TEST_P(BoxAnnounced, AsWhatItTells)
{
    const BoxKind& kind = GetParam();
    bool kept = true;
    std::optional<long> role;
    AnswerBoxes(
        [&] {
            if (kind.error)
                toolkit::ShowErrorBox(&form, "Project_tormik", "File access denied.");
            else
                toolkit::ShowMessageBox(form, "Project_tormik", "Готово");
        },
        [&](HWND box) {
            kept = AnnotationsKept(box);
            role = AccessibleRole(box);
        });
    if (kind.error && !kept)
        GTEST_SKIP() << Lacks(
            "the annotation service (it answers E_NOTIMPL): the error box keeps the dialog's role");
    if (!kind.error && role == ROLE_SYSTEM_CLIENT)
        GTEST_SKIP() << Lacks(
            "a dialog's role for the system's dialog class: the box's object is a plain client area");
    EXPECT_EQ(role, kind.role);
}

INSTANTIATE_TEST_SUITE_P(Kinds, BoxAnnounced,
                         ::testing::Values(BoxKind{"Error", true, ROLE_SYSTEM_ALERT},
                                           BoxKind{"Message", false, ROLE_SYSTEM_DIALOG}),
                         [](const auto& info) { return std::string(info.param.name); });

// --- line breaking --------------------------------------------------------------------

std::string Repeated(std::string_view part, std::size_t times)
{
    std::string text;
    for (std::size_t i = 0; i < times; ++i) text += part;
    return text;
}

struct BreakCase {
    const char* name;
    bool error;  // the error box (its text as the error display makes it), else the message box
    std::string text;

    friend void PrintTo(const BreakCase& given, std::ostream* out) { *out << given.name; }
};

class LineBreaking : public BoxOverForm, public ::testing::WithParamInterface<BreakCase> {};

TEST_P(LineBreaking, EveryCharacterOfEveryLineLiesInsideTheEdit)
{
    const BreakCase& given = GetParam();
    const std::string text = given.error ? toolkit::ErrorText(given.text) : given.text;
    const std::wstring shown = given.error ? IsolatedOnScreen(text) : runtime::WideText(text);
    LaidOutLines read;
    AnswerBoxes(
        [&] {
            if (given.error)
                toolkit::ShowErrorBox(&form, "Project_tormik", text);
            else
                toolkit::ShowMessageBox(form, "Project_tormik", text);
        },
        [&](HWND box) { read = EditLines(BoxText(box)); });
    ASSERT_FALSE(read.lines.empty());
    std::wstring joined;
    for (std::size_t line = 0; line < read.lines.size(); ++line) {
        EXPECT_LE(read.widths[line], read.format.right - read.format.left)
            << "line " << line << " of " << read.lines.size() << ": "
            << runtime::Utf8Text(read.lines[line]);
        EXPECT_LE(read.drawn_ends[line], read.format.right) << "line " << line << " as drawn";
        joined += read.lines[line];
    }
    EXPECT_EQ(joined, WithoutLineEnds(shown));  // no character lost at a break
    // Every line shown without scrolling, either way.
    EXPECT_FALSE(read.scrolls);
    EXPECT_EQ(read.first_visible, 0);
    EXPECT_EQ(read.first_x, read.format.left);
    EXPECT_LE(static_cast<int>(read.lines.size()) * read.line_height,
              read.format.bottom - read.format.top);
}

const std::string kDigits = "0123456789";

INSTANTIATE_TEST_SUITE_P(
    Texts, LineBreaking,
    ::testing::Values(BreakCase{"ThousandSevens", true,
                                "'" + std::string(1000, '7') + "' is not a valid integer value"},
                      BreakCase{"TokenOf400Digits", true,
                                "'" + Repeated(kDigits, 40) + "' is not a valid integer value"},
                      BreakCase{"TokenOf400Ones", true,
                                "'" + std::string(400, '1') + "' is not a valid integer value"},
                      BreakCase{
                          "WordsAndDigits", true,
                          "'" + Repeated("пять 5555555555 -5 ", 20) + "' is not a valid integer value"},
                      BreakCase{"DigitsThenWords", true,
                                "'" + std::string(150, '9') + " и ещё " + std::string(150, '8') +
                                    "' is not a valid integer value"},
                      BreakCase{"ALongMessageOfDigits", false, std::string(2000, '7')},
                      BreakCase{"ALongMessageOfWords", false,
                                Repeated("Сохранение завершено!! Файл generated_eeprom.bin ", 30)}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    toolkit::Application application(argc, argv);
    return RUN_ALL_TESTS();
}
