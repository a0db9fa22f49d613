// The program's window on the native controls, driven as a user drives it:
// the field rule, the start-up state, a few actions through the system's
// input queue, the save with its boxes (through the file-system seam where
// faults are needed), and the real executable.
#include "app/U_Tormik.h"
#include "support/FaultyFileSystem.h"
#include "support/FieldRuleCases.h"
#include "support/TempDirectory.h"
#include "support/win32/Accessible.h"
#include "support/win32/NativeUi.h"
#include "support/win32/SystemName.h"
#include "toolkit/Application.h"
#include "toolkit/win32/Application.h"
#include "toolkit/win32/Button.h"
#include "toolkit/win32/Form.h"
#include "toolkit/win32/Label.h"
#include "toolkit/win32/NumericEdit.h"
#include "toolkit/win32/UpDown.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

using namespace test_support;
namespace fs = std::filesystem;

namespace {

// The title rule on this test program's own name.
const std::string kTitle = "win32_window_tests";
const std::string kCompletion =
    "Сохранение завершено!! Файл находится в папке с программой. Имя: generated_eeprom.bin";
const toolkit::Rgb kRed{255, 0, 0};

// The built Project_Tormik.exe, named on the command line.
fs::path& ProgramPath()
{
    static fs::path path;
    return path;
}

// The conversion message as the error display shows it: the quoted text
// isolated from the sentence around it, the full stop added.
std::string NotAnInteger(const std::string& text)
{
    return "'\u2068" + text + "\u2069' is not a valid integer value.";
}

std::vector<std::uint8_t> Image(std::uint8_t min, std::uint8_t med, std::uint8_t max)
{
    return {0x7F, 0x7F, 0x7F, min, med, max, 0x7F, 0x7F, 0x7F};
}

// The main window shown as the program shows it, in a fresh current folder,
// saving through `file_system`.
class ShownWindow {
public:
    explicit ShownWindow(runtime::FileSystem& file_system = runtime::SystemFileSystem())
        : window(std::make_unique<TF_Tormik>(file_system))
    {
        toolkit::native::Application::ShowAsStarted(*window->Native());
        Pump(Handle(), 50);
    }

    HWND Handle() const { return window->Native()->Handle(); }

    // Replaces the field's whole text through the clipboard, answering every
    // box that appears.
    std::vector<BoxReading> Paste(toolkit::NumericEdit* field, const std::string& text) const
    {
        return AnswerBoxes([&] {
            test_support::Paste(field->Native()->Handle(), runtime::WideText(text));
            Pump(Handle());
        });
    }

    std::vector<BoxReading> ClickButton() const
    {
        RECT area{};
        GetClientRect(window->B_generate->Native()->Handle(), &area);
        return AnswerBoxes([&] {
            Click(Handle(), window->B_generate->Native()->Handle(), {area.right / 2, area.bottom / 2});
        });
    }

    // Red in its colour, and on screen where there is one.
    bool IsRed(const toolkit::NumericEdit* field) const
    {
        if (field->Color() != kRed) return false;
        return !HasDisplay() || PixelOf(field) == RGB(255, 0, 0);
    }

    // Inside the field's frame, right of any digit.
    COLORREF PixelOf(const toolkit::NumericEdit* field) const
    {
        RedrawWindow(Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
        Pump(Handle(), 50);
        RECT area{};
        GetClientRect(field->Native()->Handle(), &area);
        return ScreenPixel(field->Native()->Handle(), {area.right - 2, 1});
    }

    TempDirectory directory;
    std::unique_ptr<TF_Tormik> window;
};

bool IsWindowColored(const ShownWindow& shown, const toolkit::NumericEdit* field)
{
    const toolkit::Rgb window = field->WindowColor();
    if (field->Color() != window) return false;
    return !HasDisplay() || shown.PixelOf(field) == RGB(window.red, window.green, window.blue);
}

void ExpectErrorBox(const std::vector<BoxReading>& boxes, const std::string& text)
{
    ASSERT_EQ(boxes.size(), 1u) << "expected only the box for " << text;
    EXPECT_EQ(boxes[0].text, text);
    EXPECT_EQ(boxes[0].title, kTitle);
    EXPECT_EQ(boxes[0].icon, LoadIconW(nullptr, IDI_ERROR));
    EXPECT_EQ(boxes[0].buttons, std::vector<std::string>{"OK"});
}

}  // namespace

// --- start-up ---------------------------------------------------------------

TEST(Window, LoadingRunsNoRule)
{
    TempDirectory directory;
    TF_Tormik window;
    for (auto* field : {window.E_min, window.E_med, window.E_max}) {
        EXPECT_EQ(field->Text(), "0");
        EXPECT_EQ(field->Color(), field->WindowColor());
    }
}

TEST(Window, FirstAppearanceShowsRedZerosAndSelectsTheFirstField)
{
    ShownWindow shown;
    TF_Tormik& window = *shown.window;
    for (auto* field : {window.E_min, window.E_med, window.E_max}) {
        EXPECT_EQ(field->Text(), "0");
        EXPECT_TRUE(shown.IsRed(field));
    }
    EXPECT_TRUE(IsWindowEnabled(window.B_generate->Native()->Handle()));
    EXPECT_EQ(GetFocus(), window.E_min->Native()->Handle());
    EXPECT_EQ(SelectedText(window.E_min->Native()->Handle()), L"0");
    Type(shown.Handle(), L"5");
    EXPECT_EQ(window.E_min->Text(), "5");
    EXPECT_TRUE(IsWindowColored(shown, window.E_min));
    EXPECT_FALSE(fs::exists("generated_eeprom.bin"));
}

// A zero is told to a screen reader in the field's description as well as
// painted red, and the description goes with the red; where the system
// keeps annotations at all.
TEST(Window, AZeroIsDescribedToScreenReadersAsLongAsItIsRed)
{
    ShownWindow shown;
    TF_Tormik& window = *shown.window;
    if (!AnnotationsKept(shown.Handle()))
        GTEST_SKIP() << SystemName()
                     << "'s annotation service keeps no description: SetHwndPropStr answers E_NOTIMPL";
    const std::wstring zero = runtime::WideText(TF_Tormik::ZeroDescription);
    for (auto* field : {window.E_min, window.E_med, window.E_max})
        EXPECT_EQ(Accessible(field->Native()->Handle(), AccessibleText::Description), zero);
    EXPECT_TRUE(shown.Paste(window.E_med, "5").empty());
    EXPECT_EQ(Accessible(window.E_med->Native()->Handle(), AccessibleText::Description), std::nullopt);
    EXPECT_TRUE(shown.Paste(window.E_med, "").empty());
    EXPECT_EQ(Accessible(window.E_med->Native()->Handle(), AccessibleText::Description), zero);
}

// The window made in `folder`, the current folder put back afterwards.
std::unique_ptr<TF_Tormik> WindowIn(const fs::path& folder)
{
    const fs::path previous = fs::current_path();
    fs::current_path(folder);
    auto window = std::make_unique<TF_Tormik>();
    fs::current_path(previous);
    return window;
}

std::string Label4Text(const TF_Tormik& window)
{
    return runtime::Utf8Text(WindowText(window.Label4->Native()->Handle()));
}

const std::string kInformationSentence = "Файл generated_eeprom.bin сохраняется в текущую папку: ";

TEST(Window, InformationLineShowsTheCurrentFolder)
{
    EXPECT_EQ(Label4Text(*WindowIn(L"C:\\windows")), kInformationSentence + "C:\\windows");
    // A short Cyrillic folder, so that the whole line fits.
    const fs::path cyrillic = L"C:\\прошивка";
    fs::create_directory(cyrillic);
    const std::string shown = Label4Text(*WindowIn(cyrillic));
    fs::remove(cyrillic);
    EXPECT_EQ(shown, kInformationSentence + "C:\\прошивка");
}

TEST(Window, InformationLineShortensALongFolderInTheMiddle)
{
    TempDirectory directory;
    const fs::path deep = directory.path() / std::string(120, 'a') / std::string(120, 'b') / "end";
    fs::create_directories(deep);
    const auto window = WindowIn(deep);
    const std::string shown = Label4Text(*window);
    EXPECT_EQ(shown.rfind(kInformationSentence + "C:\\", 0), 0u) << shown;
    EXPECT_NE(shown.find("…"), std::string::npos);
    EXPECT_EQ(shown.substr(shown.size() - 4), "\\end");
    // The client width less the line's left margin on both sides.
    const RECT place = PlaceInParent(window->Label4->Native()->Handle());
    EXPECT_LE(place.right - place.left, 638 - 2 * 28);
    EXPECT_GT(place.right - place.left, 560);
}

// --- the field rule ---------------------------------------------------------

class FieldRule : public ::testing::TestWithParam<PastedRuleCase> {};

TEST_P(FieldRule, PastedTextIsCheckedAndMarked)
{
    const PastedRuleCase& rule = GetParam();
    ShownWindow shown;
    auto* field = shown.window->E_med;
    ASSERT_TRUE(shown.Paste(field, rule.before).empty());
    const auto boxes = shown.Paste(field, rule.pasted);
    EXPECT_EQ(field->Text(), rule.after);
    if (rule.red)
        EXPECT_TRUE(shown.IsRed(field));
    else
        EXPECT_TRUE(IsWindowColored(shown, field));
    if (*rule.refused)
        ExpectErrorBox(boxes, NotAnInteger(rule.refused));
    else
        EXPECT_TRUE(boxes.empty());
    EXPECT_EQ(shown.window->E_min->Text(), "0");  // the others untouched
    EXPECT_EQ(shown.window->E_max->Text(), "0");
}

INSTANTIATE_TEST_SUITE_P(Cases, FieldRule, ::testing::ValuesIn(kPastedRuleCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Window, AResetRunsTheRuleOnceMoreNestedAndEndsInZero)
{
    ShownWindow shown;
    auto* field = shown.window->E_max;
    std::vector<std::string> runs;
    const auto rule = field->OnChange;
    field->OnChange = [&, rule] {
        runs.push_back("start " + field->Text());
        rule();
        runs.push_back("end " + field->Text());
    };
    EXPECT_TRUE(shown.Paste(field, "101").empty());
    EXPECT_EQ(runs, (std::vector<std::string>{"start 101", "start 0", "end 0", "end 0"}));
    EXPECT_TRUE(shown.IsRed(field));
}

class ResetZero : public ::testing::TestWithParam<TypedRuleCase> {};

TEST_P(ResetZero, IsSelectedForTheNextDigit)
{
    const TypedRuleCase& typing = GetParam();
    ShownWindow shown;
    auto* field = shown.window->E_min;
    for (const char* key = typing.keys; *key; ++key) {
        if (*key == 'B')
            PressKey(shown.Handle(), VK_BACK, L'\b');
        else
            Type(shown.Handle(), std::wstring(1, static_cast<wchar_t>(*key)));
    }
    EXPECT_EQ(field->Text(), typing.text);
    EXPECT_EQ(field->Color() == kRed, typing.red);
    // Only the rule's own reset (or the start's selection, where no digit
    // came) leaves a selection behind.
    EXPECT_EQ(runtime::Utf8Text(SelectedText(field->Native()->Handle())), typing.selected);
}

INSTANTIATE_TEST_SUITE_P(Keys, ResetZero, ::testing::ValuesIn(kTypedRuleCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Window, SpinnersStepTheirFields)
{
    ShownWindow shown;
    TF_Tormik& window = *shown.window;
    for (int i = 0; i < 5; ++i) ClickArrow(shown.Handle(), window.UpDown3->Native()->Handle(), +1);
    EXPECT_EQ(window.E_max->Text(), "5");
    EXPECT_TRUE(IsWindowColored(shown, window.E_max));
    ASSERT_TRUE(shown.Paste(window.E_max, "100").empty());
    ClickArrow(shown.Handle(), window.UpDown3->Native()->Handle(), +1);
    EXPECT_EQ(window.E_max->Text(), "100");
    SetFocus(window.E_max->Native()->Handle());
    PressKey(shown.Handle(), VK_DOWN);
    EXPECT_EQ(window.E_max->Text(), "99");
    ClickArrow(shown.Handle(), window.UpDown1->Native()->Handle(), +1);
    ClickArrow(shown.Handle(), window.UpDown1->Native()->Handle(), -1);
    EXPECT_EQ(window.E_min->Text(), "0");
    EXPECT_TRUE(shown.IsRed(window.E_min));
}

// --- the system's input queue ----------------------------------------------

// The same actions sent through the system's input queue (SendInput) rather
// than posted to the control: the routing to the focus or to the window
// under the pointer, the keyboard state and the translation to characters
// are the system's own.

TEST(SystemInput, ADigitTypedReplacesTheSelectedZero)
{
    ShownWindow shown;
    SendKeys({'5'});
    Pump(shown.Handle(), 100);
    EXPECT_EQ(shown.window->E_min->Text(), "5");
    EXPECT_TRUE(IsWindowColored(shown, shown.window->E_min));
}

TEST(SystemInput, AClickOnAnArrowStepsItsField)
{
    ShownWindow shown;
    const HWND spinner = shown.window->UpDown3->Native()->Handle();
    RECT area{};
    GetClientRect(spinner, &area);
    SendClick(spinner, {area.right / 2, area.bottom / 4});
    Pump(shown.Handle(), 100);
    EXPECT_EQ(shown.window->E_max->Text(), "1");
    SendClick(spinner, {area.right / 2, area.bottom * 3 / 4});
    Pump(shown.Handle(), 100);
    EXPECT_EQ(shown.window->E_max->Text(), "0");
    EXPECT_TRUE(shown.IsRed(shown.window->E_max));
}

TEST(SystemInput, CtrlCInTheConversionBoxCopiesItsMessage)
{
    ShownWindow shown;
    SetClipboardText(L"before");
    const auto boxes = AnswerBoxes(
        [&] {
            test_support::Paste(shown.window->E_med->Native()->Handle(), L"abc");
            Pump(shown.Handle());
        },
        [](HWND box) {
            SendKeys({VK_CONTROL, 'C'});
            Pump(box, 100);
        });
    ExpectErrorBox(boxes, NotAnInteger("abc"));
    EXPECT_EQ(ClipboardText(), L"'abc' is not a valid integer value.");
}

// --- the save ---------------------------------------------------------------

TEST(Save, WritesTheImageAndConfirms)
{
    ShownWindow shown;
    TF_Tormik& window = *shown.window;
    auto boxes = shown.ClickButton();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].title, kTitle);
    EXPECT_EQ(boxes[0].text, kCompletion);
    EXPECT_FALSE(boxes[0].icon);
    EXPECT_EQ(boxes[0].buttons, std::vector<std::string>{"OK"});
    EXPECT_EQ(boxes[0].owner, shown.Handle());
    EXPECT_EQ(ReadBytes("generated_eeprom.bin"), Image(0x00, 0x00, 0x00));

    ASSERT_TRUE(shown.Paste(window.E_med, "50").empty());
    ASSERT_TRUE(shown.Paste(window.E_max, "100").empty());
    boxes = shown.ClickButton();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, kCompletion);
    EXPECT_EQ(ReadBytes("generated_eeprom.bin"), Image(0x00, 0x80, 0xFF));
}

class SaveByKey : public ::testing::TestWithParam<std::pair<WPARAM, wchar_t>> {};

TEST_P(SaveByKey, OnTheFocusedButton)
{
    ShownWindow shown;
    TF_Tormik& window = *shown.window;
    ASSERT_TRUE(shown.Paste(window.E_min, "30").empty());
    SetFocus(window.B_generate->Native()->Handle());
    const auto boxes =
        AnswerBoxes([&] { PressKey(shown.Handle(), GetParam().first, GetParam().second); });
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, kCompletion);
    EXPECT_EQ(ReadBytes("generated_eeprom.bin"), Image(0x4C, 0x00, 0x00));
}

INSTANTIATE_TEST_SUITE_P(Keys, SaveByKey,
                         ::testing::Values(std::pair<WPARAM, wchar_t>{VK_SPACE, L' '},
                                           std::pair<WPARAM, wchar_t>{VK_RETURN, L'\r'}),
                         [](const auto& info) {
                             return std::string(info.param.first == VK_SPACE ? "Space" : "Enter");
                         });

// A file call made to fail through the seam: only the error box, never the
// completion box, and what the failed save leaves.
struct SaveFault {
    const char* name;
    FaultyFileSystem::Call call;
    int nth;
    int error_code;  // 0 with a write: a short write
    std::string shown;
    std::size_t bytes_left;

    friend void PrintTo(const SaveFault& fault, std::ostream* out) { *out << fault.name; }
};

class SaveFailure : public ::testing::TestWithParam<SaveFault> {};

TEST_P(SaveFailure, ShowsOnlyTheErrorAndTheWindowGoesOn)
{
    const SaveFault& fault = GetParam();
    FaultyFileSystem file_system(fault.call, fault.nth, fault.error_code);
    ShownWindow shown(file_system);
    ExpectErrorBox(shown.ClickButton(), fault.shown);
    EXPECT_EQ(fs::file_size("generated_eeprom.bin"), fault.bytes_left);
    EXPECT_EQ(GetFocus(), shown.window->B_generate->Native()->Handle());  // given back after the box
    // The fault was one call: the next save goes through.
    const auto boxes = shown.ClickButton();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, kCompletion);
    EXPECT_EQ(ReadBytes("generated_eeprom.bin"), Image(0x00, 0x00, 0x00));
}

INSTANTIATE_TEST_SUITE_P(Faults, SaveFailure,
                         ::testing::Values(SaveFault{"failed_close", FaultyFileSystem::Call::Close, 1,
                                                     ERROR_INVALID_HANDLE, "I/O error 6.", 9},
                                           SaveFault{"short_write", FaultyFileSystem::Call::Write, 4, 0,
                                                     "Disk full.", 3},
                                           SaveFault{"disk_full", FaultyFileSystem::Call::Write, 1,
                                                     ERROR_DISK_FULL, "I/O error 112.", 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Save, ADirectoryInTheWayIsAccessDenied)
{
    ShownWindow shown;
    fs::create_directory("generated_eeprom.bin");
    ExpectErrorBox(shown.ClickButton(), "File access denied.");
    EXPECT_TRUE(fs::is_directory("generated_eeprom.bin"));
}

// Texts pasted into the three fields (the rule's boxes answered), and the
// one the save then reports.
struct BadFields {
    const char* name;
    std::string min, med, max;
    std::string reported;

    friend void PrintTo(const BadFields& fields, std::ostream* out) { *out << fields.name; }
};

class SaveWithBadFields : public ::testing::TestWithParam<BadFields> {};

TEST_P(SaveWithBadFields, ReportsTheFirstOfMinimumMediumMaximum)
{
    const BadFields& fields = GetParam();
    ShownWindow shown;
    shown.Paste(shown.window->E_min, fields.min);
    shown.Paste(shown.window->E_med, fields.med);
    shown.Paste(shown.window->E_max, fields.max);
    ExpectErrorBox(shown.ClickButton(), NotAnInteger(fields.reported));
    EXPECT_FALSE(fs::exists("generated_eeprom.bin"));
}

INSTANTIATE_TEST_SUITE_P(Cases, SaveWithBadFields,
                         ::testing::Values(BadFields{"all_three", "1 ", "2 ", "3 ", "1 "},
                                           BadFields{"medium_and_maximum", "0", "2 ", "3 ", "2 "},
                                           BadFields{"minimum_and_maximum", "x", "5", "3 ", "x"},
                                           BadFields{"maximum_only", "7", "8", "пять", "пять"}),
                         [](const auto& info) { return std::string(info.param.name); });

// --- the real executable ----------------------------------------------------

namespace {

struct Found {
    DWORD process;
    const wchar_t* window_class;
    HWND window = nullptr;
};

BOOL CALLBACK FindProcessWindow(HWND window, LPARAM into)
{
    auto& found = *reinterpret_cast<Found*>(into);
    DWORD process = 0;
    GetWindowThreadProcessId(window, &process);
    if (process != found.process || !IsWindowVisible(window) || ClassName(window) != found.window_class)
        return TRUE;
    found.window = window;
    return FALSE;
}

// A visible top-level window of that class in that process, waited for.
HWND WaitForWindow(DWORD process, const wchar_t* window_class)
{
    Found found{process, window_class};
    for (int attempt = 0; attempt < 400 && !found.window; ++attempt) {
        EnumWindows(&FindProcessWindow, reinterpret_cast<LPARAM>(&found));
        if (!found.window) Sleep(50);
    }
    return found.window;
}

// Another process's window text; WM_GETTEXT reaches a control's own text.
std::string TextOf(HWND window)
{
    wchar_t text[512] = {};
    SendMessageTimeoutW(window, WM_GETTEXT, 512, reinterpret_cast<LPARAM>(text), SMTO_ABORTIFHUNG, 5000,
                        nullptr);
    return runtime::Utf8Text(text);
}

BOOL CALLBACK CollectChild(HWND child, LPARAM into)
{
    reinterpret_cast<std::vector<HWND>*>(into)->push_back(child);
    return TRUE;
}

std::vector<HWND> Children(HWND window)
{
    std::vector<HWND> children;
    EnumChildWindows(window, &CollectChild, reinterpret_cast<LPARAM>(&children));
    return children;
}

// Starts the built program as a user's shortcut would, with `show_command`
// as the start-up information's show state where one is given.
PROCESS_INFORMATION StartProgram(std::optional<WORD> show_command = std::nullopt)
{
    std::wstring command = L"\"" + ProgramPath().wstring() + L"\"";
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    if (show_command) {
        startup.dwFlags = STARTF_USESHOWWINDOW;
        startup.wShowWindow = *show_command;
    }
    PROCESS_INFORMATION process{};
    if (!CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                        &process))
        ADD_FAILURE() << "cannot start the program: " << GetLastError();
    return process;
}

// The built program started in a fresh current folder, its main window
// waited for; Close ends it as the user does and answers its exit code.
struct StartedProgram {
    TempDirectory directory;
    PROCESS_INFORMATION process;
    HWND window;

    explicit StartedProgram(std::optional<WORD> show_command = std::nullopt)
        : process(StartProgram(show_command)),
          window(process.hProcess ? WaitForWindow(process.dwProcessId, L"TormikForm") : nullptr)
    {
    }

    DWORD Close() const
    {
        PostMessageW(window, WM_CLOSE, 0, 0);
        DWORD exit_code = STILL_ACTIVE;
        if (WaitForSingleObject(process.hProcess, 20000) == WAIT_OBJECT_0)
            GetExitCodeProcess(process.hProcess, &exit_code);
        else
            ADD_FAILURE() << "the program did not end";
        CloseHandle(process.hThread);
        CloseHandle(process.hProcess);
        return exit_code;
    }
};

// The program's fields, from left to right: E_min, E_med, E_max.
std::vector<HWND> FieldsOf(HWND window)
{
    std::vector<HWND> fields;
    for (HWND child : Children(window))
        if (ClassName(child) == L"Edit") fields.push_back(child);
    std::sort(fields.begin(), fields.end(),
              [](HWND a, HWND b) { return PlaceInParent(a).left < PlaceInParent(b).left; });
    return fields;
}

// Another process's focus: that of its window's thread, waited for.
HWND FocusOf(DWORD thread)
{
    GUITHREADINFO gui{};
    gui.cbSize = sizeof gui;
    for (int attempt = 0; attempt < 200; ++attempt) {
        if (GetGUIThreadInfo(thread, &gui) && gui.hwndFocus) break;
        Sleep(50);
    }
    return gui.hwndFocus;
}

// Another process's edit's selection, its start and end: EM_GETSEL answers
// them packed where no pointers are given.
std::pair<int, int> SelectionOf(HWND edit)
{
    DWORD_PTR packed = 0;
    SendMessageTimeoutW(edit, EM_GETSEL, 0, 0, SMTO_ABORTIFHUNG, 5000, &packed);
    return {LOWORD(packed), HIWORD(packed)};
}

// A field's colour on screen inside its frame, right of the digit, waited
// for until it is drawn.
COLORREF DrawnColourOf(HWND field, COLORREF expected)
{
    RECT area{};
    GetClientRect(field, &area);
    COLORREF colour = CLR_INVALID;
    for (int attempt = 0; attempt < 100 && colour != expected; ++attempt) {
        Sleep(50);
        colour = ScreenPixel(field, {area.right - 2, 1});
    }
    return colour;
}

}  // namespace

TEST(Program, StartsWritingNothingTitlesItsBoxesAndEndsWithZero)
{
    if (ProgramPath().empty()) GTEST_SKIP() << "no Project_Tormik.exe named on the command line";
    const StartedProgram program;
    const HWND window = program.window;
    ASSERT_TRUE(window);
    EXPECT_EQ(TextOf(window), "Генератор EEPROM содержимого для ШИМ-регулятора яркости");
    const fs::path& directory = program.directory.path();
    EXPECT_TRUE(fs::is_empty(directory));  // nothing written at start

    HWND button = nullptr;
    for (HWND child : Children(window))
        if (TextOf(child) == "Сохранить BIN файл") button = child;
    ASSERT_TRUE(button);
    PostMessageW(button, BM_CLICK, 0, 0);
    const HWND box = WaitForWindow(program.process.dwProcessId, test_support::kBoxClass);
    ASSERT_TRUE(box);
    EXPECT_EQ(TextOf(box), "Project_tormik");
    EXPECT_EQ(GetWindow(box, GW_OWNER), window);
    std::vector<std::string> texts;
    for (HWND child : Children(box)) texts.push_back(TextOf(child));
    EXPECT_NE(std::find(texts.begin(), texts.end(), kCompletion), texts.end());
    PostMessageW(box, WM_COMMAND, IDOK, 0);
    EXPECT_EQ(ReadBytes(directory / "generated_eeprom.bin"), Image(0x00, 0x00, 0x00));

    EXPECT_EQ(program.Close(), 0u);
    EXPECT_EQ(fs::file_size(directory / "generated_eeprom.bin"), 9u);  // nothing at exit
}

TEST(Program, AppearsWithTheFirstFieldFocusedAndSelectedAndTheZerosRed)
{
    if (ProgramPath().empty()) GTEST_SKIP() << "no Project_Tormik.exe named on the command line";
    const StartedProgram program;
    ASSERT_TRUE(program.window);
    const std::vector<HWND> fields = FieldsOf(program.window);
    ASSERT_EQ(fields.size(), 3u);
    EXPECT_EQ(FocusOf(program.process.dwThreadId), fields[0]);
    EXPECT_EQ(SelectionOf(fields[0]), (std::pair{0, 1}));
    for (HWND field : fields) {
        EXPECT_EQ(TextOf(field), "0");
        if (HasDisplay()) {
            EXPECT_EQ(DrawnColourOf(field, RGB(255, 0, 0)), RGB(255, 0, 0));
        }
    }
    EXPECT_EQ(program.Close(), 0u);
}

// Launched maximised or minimised (a shortcut's "Run" setting), the window
// opens so; launched plainly, neither. Launched minimised it stays in the
// background, as asked: focusing its first field does not activate it.
struct LaunchState {
    const char* name;
    WORD show_command;
    bool zoomed;
    bool iconic;
    bool active;

    friend void PrintTo(const LaunchState& state, std::ostream* os) { *os << state.name; }
};

class ProgramLaunch : public testing::TestWithParam<LaunchState> {};

TEST_P(ProgramLaunch, OpensAsLaunched)
{
    if (ProgramPath().empty()) GTEST_SKIP() << "no Project_Tormik.exe named on the command line";
    const StartedProgram program(GetParam().show_command);
    const HWND window = program.window;
    ASSERT_TRUE(window);
    for (int attempt = 0; attempt < 200 && !IsWindowVisible(window); ++attempt) Sleep(50);
    EXPECT_TRUE(IsWindowVisible(window));
    EXPECT_EQ(IsZoomed(window) != FALSE, GetParam().zoomed);
    EXPECT_EQ(IsIconic(window) != FALSE, GetParam().iconic);
    if (GetParam().active) FocusOf(program.process.dwThreadId);  // the start is over
    GUITHREADINFO gui{};
    gui.cbSize = sizeof gui;
    ASSERT_TRUE(GetGUIThreadInfo(program.process.dwThreadId, &gui));
    EXPECT_EQ(gui.hwndActive == window, GetParam().active);
    program.Close();
}

INSTANTIATE_TEST_SUITE_P(
    ShowCommands, ProgramLaunch,
    testing::Values(LaunchState{"plain", SW_SHOWNORMAL, false, false, true},
                    LaunchState{"maximised", SW_SHOWMAXIMIZED, true, false, true},
                    LaunchState{"minimised", SW_SHOWMINNOACTIVE, false, true, false}),
    [](const testing::TestParamInfo<LaunchState>& info) { return std::string(info.param.name); });

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    // Made absolute before any test changes the current folder.
    if (argc > 1) ProgramPath() = fs::absolute(argv[1]);
    toolkit::Application application(argc, argv);
    return RUN_ALL_TESTS();
}
