// The native backend's controls against the toolkit's contracts, on the
// system's real controls (run under Wine here).
#include "app/U_TormikLayout.h"
#include "runtime/ShortenedText.h"
#include "support/SpinnerPickUpCases.h"
#include "support/win32/Accessible.h"
#include "support/win32/EditLines.h"
#include "support/win32/NativeUi.h"
#include "toolkit/Application.h"
#include "toolkit/Dispatch.h"
#include "toolkit/MessageDialog.h"
#include "toolkit/TextRules.h"
#include "toolkit/win32/Application.h"
#include "toolkit/win32/Form.h"
#include "toolkit/win32/ValueChange.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <ostream>
#include <stdexcept>
#include <tuple>
#include <utility>
#include <vector>

using namespace test_support;

namespace {

const char* const kFields[] = {"E_min", "E_med", "E_max"};

// What the window measures at the densities the tests run at, in Wine's
// own Tahoma: at 96 dpi the stored layout as it is; at 144 the font of 17
// pixels, whose "0" is 21 high, and every stored geometry times 21 / 13.
// The client width asked for there, 1031, is held to 1028 by the null
// driver's screen of 1024 pixels.
struct Density {
    int dpi;
    int font_pixels;
    int text_height;
    SIZE client;
};
constexpr Density kDensities[] = {{96, 11, 13, {638, 322}}, {144, 17, 21, {1028, 520}}};

int ScreenDpi()
{
    return GetDeviceCaps(ScreenDc(), LOGPIXELSY);
}

const Density* ScreenDensity()
{
    for (const Density& density : kDensities)
        if (density.dpi == ScreenDpi()) return &density;
    return nullptr;
}

// The width of `text` in a control's font.
int TextWidthIn(HWND control, const std::wstring& text)
{
    SIZE extent{};
    GetTextExtentPoint32W(ScreenDc(FontOf(control)), text.c_str(), static_cast<int>(text.size()),
                          &extent);
    return extent.cx;
}

// The window's layout realised and shown (the form attaches the spinners to
// their fields), every change event counted per field.
class ShownForm : public ::testing::Test {
protected:
    void SetUp() override
    {
        for (const char* name : kFields) {
            toolkit::NumericEdit* field = form.FindNumericEdit(name);
            field->OnChange = [this, name] {
                ++changes[name];
                texts[name].push_back(form.FindNumericEdit(name)->Text());
            };
        }
        form.Native()->Show(SW_SHOWNORMAL);
        form.FocusFirst();
        Pump(Window(), 50);
        changes.clear();
        texts.clear();
    }

    HWND Window() const { return form.Native()->Handle(); }
    toolkit::NumericEdit& Field(const char* name) const { return *form.FindNumericEdit(name); }
    HWND Handle(const char* name) const
    {
        if (auto* field = form.FindNumericEdit(name)) return field->Native()->Handle();
        if (auto* button = form.FindButton(name)) return button->Native()->Handle();
        if (auto* spinner = form.FindUpDown(name)) return spinner->Native()->Handle();
        return form.FindLabel(name)->Native()->Handle();
    }
    std::wstring Selected(const char* name) const { return SelectedText(Handle(name)); }
    void PressArrow(const char* spinner, int direction, int held_milliseconds = 0)
    {
        ClickArrow(Window(), Handle(spinner), direction, held_milliseconds);
    }

    toolkit::Form form{TormikLayout};
    std::map<std::string, int> changes;
    std::map<std::string, std::vector<std::string>> texts;
};

}  // namespace

// --- the window --------------------------------------------------------------

TEST_F(ShownForm, WindowHasItsClassStyleClientSizeAndCaption)
{
    const Density* density = ScreenDensity();
    ASSERT_TRUE(density) << ScreenDpi() << " dpi";
    RECT client{};
    GetClientRect(Window(), &client);
    EXPECT_EQ(client.right, density->client.cx);
    EXPECT_EQ(client.bottom, density->client.cy);
    const LONG style = GetWindowLongW(Window(), GWL_STYLE);
    EXPECT_EQ(style & WS_OVERLAPPEDWINDOW, WS_OVERLAPPEDWINDOW);
    EXPECT_FALSE(GetWindow(Window(), GW_OWNER));  // its own taskbar button
    EXPECT_EQ(runtime::Utf8Text(WindowText(Window())),
              "Генератор EEPROM содержимого для ШИМ-регулятора яркости");
    EXPECT_EQ(GetClassLongPtrW(Window(), GCLP_HBRBACKGROUND), COLOR_BTNFACE + 1);
}

struct Placement {
    int dpi;
    const char* name;
    const wchar_t* native_class;
    RECT place;  // labels: left and top only, they size themselves
    bool bold;

    friend void PrintTo(const Placement& placement, std::ostream* out) { *out << placement.name; }
};

class ControlPlacement : public ShownForm, public ::testing::WithParamInterface<Placement> {};

TEST_P(ControlPlacement, ControlSitsAtItsStoredPlaceWithTheWindowFont)
{
    const Placement& expected = GetParam();
    if (expected.dpi != ScreenDpi()) GTEST_SKIP() << "the screen has " << ScreenDpi() << " dpi";
    const HWND control = Handle(expected.name);
    EXPECT_EQ(_wcsicmp(ClassName(control).c_str(), expected.native_class), 0) << expected.name;
    const RECT place = PlaceInParent(control);
    EXPECT_EQ(place.left, expected.place.left);
    EXPECT_EQ(place.top, expected.place.top);
    if (expected.place.right) {
        EXPECT_EQ(place.right, expected.place.right);
        EXPECT_EQ(place.bottom, expected.place.bottom);
    }
    if (expected.native_class == std::wstring(UPDOWN_CLASSW)) return;  // arrows, no text
    LOGFONTW font{};
    GetObjectW(reinterpret_cast<HFONT>(SendMessageW(control, WM_GETFONT, 0, 0)), sizeof font, &font);
    EXPECT_STREQ(font.lfFaceName, L"Tahoma");
    EXPECT_EQ(font.lfHeight, -ScreenDensity()->font_pixels);
    EXPECT_EQ(font.lfWeight, expected.bold ? FW_BOLD : FW_NORMAL);
}

INSTANTIATE_TEST_SUITE_P(
    AtDesignDensity, ControlPlacement,
    ::testing::Values(Placement{96, "E_min", L"Edit", {96, 80, 137, 101}, false},
                      Placement{96, "E_med", L"Edit", {282, 80, 323, 101}, false},
                      Placement{96, "E_max", L"Edit", {464, 80, 505, 101}, false},
                      Placement{96, "UpDown1", UPDOWN_CLASSW, {137, 80, 153, 101}, false},
                      Placement{96, "UpDown2", UPDOWN_CLASSW, {323, 80, 339, 101}, false},
                      Placement{96, "UpDown3", UPDOWN_CLASSW, {505, 80, 521, 101}, false},
                      Placement{96, "B_generate", L"Button", {68, 136, 563, 193}, false},
                      Placement{96, "Label1", L"Static", {68, 61, 0, 0}, false},
                      Placement{96, "Label2", L"Static", {260, 61, 0, 0}, false},
                      Placement{96, "Label3", L"Static", {428, 61, 0, 0}, false},
                      Placement{96, "Label4", L"Static", {28, 245, 0, 0}, true}),
    [](const auto& info) { return std::string(info.param.name); });

// Pinned for a 144 dpi screen (ctest runs these in a prefix set to it).
INSTANTIATE_TEST_SUITE_P(
    At144Dpi, ControlPlacement,
    ::testing::Values(Placement{144, "E_min", L"Edit", {155, 129, 221, 163}, false},
                      Placement{144, "E_med", L"Edit", {456, 129, 522, 163}, false},
                      Placement{144, "E_max", L"Edit", {750, 129, 816, 163}, false},
                      Placement{144, "UpDown1", UPDOWN_CLASSW, {221, 129, 247, 163}, false},
                      Placement{144, "UpDown2", UPDOWN_CLASSW, {522, 129, 548, 163}, false},
                      Placement{144, "UpDown3", UPDOWN_CLASSW, {816, 129, 842, 163}, false},
                      Placement{144, "B_generate", L"Button", {110, 220, 910, 312}, false},
                      Placement{144, "Label1", L"Static", {110, 99, 0, 0}, false},
                      Placement{144, "Label2", L"Static", {420, 99, 0, 0}, false},
                      Placement{144, "Label3", L"Static", {691, 99, 0, 0}, false},
                      Placement{144, "Label4", L"Static", {45, 396, 0, 0}, true}),
    [](const auto& info) { return std::string(info.param.name); });

// The face the system realised for the window's font, not the one asked
// for: where the prefix lacks Tahoma, Wine quietly draws another sans.
TEST_F(ShownForm, TheWindowIsDrawnInTahomaWhoseZeroHasTheDesignHeight)
{
    const Density* density = ScreenDensity();
    ASSERT_TRUE(density) << ScreenDpi() << " dpi";
    for (const char* name : {"E_min", "Label4", "B_generate"}) {
        const ScreenDc dc(FontOf(Handle(name)));
        wchar_t face[LF_FACESIZE]{};
        GetTextFaceW(dc, LF_FACESIZE, face);
        SIZE zero{};
        GetTextExtentPoint32W(dc, L"0", 1, &zero);
        EXPECT_STREQ(face, L"Tahoma") << name;
        EXPECT_EQ(zero.cy, density->text_height) << name;
    }
}

TEST_F(ShownForm, EachFieldFollowsItsLabelAmongTheWindowsChildren)
{
    // Screen readers name an edit control after the static text before it.
    const std::pair<const char*, const char*> named[] = {
        {"Label1", "E_min"}, {"Label2", "E_med"}, {"Label3", "E_max"}};
    for (const auto& [label, field] : named)
        EXPECT_EQ(GetWindow(Handle(field), GW_HWNDPREV), Handle(label)) << field;
}

// What a screen reader is told, as far as the accessibility proxies go: each
// field by its label, each spinner by its field's label (its arrows are the
// system's parts of it), the window by its caption.
TEST_F(ShownForm, ScreenReadersNameTheFieldsTheSpinnersAndTheWindow)
{
    const std::tuple<const char*, const char*, const char*> named[] = {
        {"E_min", "UpDown1", "Минимальная яркость, %"},
        {"E_med", "UpDown2", "Средняя яркость, %"},
        {"E_max", "UpDown3", "Максимальная яркость, %"}};
    for (const auto& [field, spinner, caption] : named) {
        EXPECT_EQ(Accessible(Handle(field), AccessibleText::Name), runtime::WideText(caption)) << field;
        EXPECT_EQ(Accessible(Handle(spinner), AccessibleText::Name), runtime::WideText(caption))
            << spinner;
    }
    EXPECT_EQ(Accessible(Window(), AccessibleText::Name),
              L"Генератор EEPROM содержимого для ШИМ-регулятора яркости");
}

// Each field with its arrows is the system's spin control: the field, which
// has the focus, is announced as the spin button, and the control beside it
// is the system's own, named after the caption.
TEST_F(ShownForm, EachFieldIsAnnouncedAsASpinButton)
{
    if (!AnnotationsKept(Window()))
        GTEST_SKIP() << Lacks(
            "the annotation service (it answers E_NOTIMPL): each field keeps the edit's role");
    for (const char* field : kFields)
        EXPECT_EQ(AccessibleRole(Handle(field)), ROLE_SYSTEM_SPINBUTTON) << field;
}

TEST_F(ShownForm, EachSpinnerIsTheSystemsSpinButtonWithItsFieldsNumberAsValue)
{
    Field("E_med").SetText("42");
    if (AccessibleRole(Handle("UpDown2")) == ROLE_SYSTEM_CLIENT)
        GTEST_SKIP() << Lacks(
            "a proxy for the up-down control: its object is a plain client area, with no value");
    EXPECT_EQ(AccessibleRole(Handle("UpDown2")), ROLE_SYSTEM_SPINBUTTON);
    EXPECT_EQ(Accessible(Handle("UpDown2"), AccessibleText::Value), L"42");
}

// A step by key or by arrow, from the field's text: what a reader then reads
// as the field's value, and how many value changes it hears of the field.
struct ReadStep {
    const char* name;
    bool by_key;  // Up or Down in the field, else a click on an arrow
    int direction;
    const char* from;
    const wchar_t* read;
    int heard;

    friend void PrintTo(const ReadStep& step, std::ostream* out) { *out << step.name; }
};

class ReaderHearsAStep : public ShownForm, public ::testing::WithParamInterface<ReadStep> {};

TEST_P(ReaderHearsAStep, AsOneChangeOfTheFieldsValue)
{
    const ReadStep& step = GetParam();
    Field("E_med").SetText(step.from);
    SetFocus(Handle("E_med"));
    const ValueChanges changes(Handle("E_med"));
    ASSERT_TRUE(changes.Listening());
    if (step.by_key)
        PressKey(Window(), step.direction > 0 ? VK_UP : VK_DOWN);
    else
        PressArrow("UpDown2", step.direction);
    EXPECT_EQ(Accessible(Handle("E_med"), AccessibleText::Value), step.read);
    EXPECT_EQ(changes.Heard(), step.heard);
}

INSTANTIATE_TEST_SUITE_P(Steps, ReaderHearsAStep,
                         ::testing::Values(ReadStep{"UpKey", true, +1, "5", L"6", 1},
                                           ReadStep{"DownKey", true, -1, "5", L"4", 1},
                                           ReadStep{"UpArrow", false, +1, "5", L"6", 1},
                                           ReadStep{"DownArrow", false, -1, "5", L"4", 1},
                                           ReadStep{"DownKeyFromBeyondTheTop", true, -1, "250", L"99",
                                                    1},
                                           ReadStep{"UpKeyAtTheTop", true, +1, "100", L"100", 0},
                                           ReadStep{"DownArrowAtTheBottom", false, -1, "0", L"0", 0}),
                         [](const auto& info) { return std::string(info.param.name); });

// A change of a control's value is told once: by the control where it raises
// its own event (as Windows' edit control does for each change of its
// text), else by the system's event raised for it; a change that changes
// nothing tells nothing.
struct ToldChange {
    const char* name;
    bool changed;
    bool control_tells;
    int heard;

    friend void PrintTo(const ToldChange& change, std::ostream* out) { *out << change.name; }
};

class ValueChangeTold : public ShownForm, public ::testing::WithParamInterface<ToldChange> {};

TEST_P(ValueChangeTold, Once)
{
    const ToldChange& told = GetParam();
    const HWND field = Handle("E_max");
    const ValueChanges changes(field);
    ASSERT_TRUE(changes.Listening());
    const bool changed = toolkit::native::ChangeValue(field, [&] {
        if (told.control_tells)
            NotifyWinEvent(EVENT_OBJECT_VALUECHANGE, field, OBJID_CLIENT, CHILDID_SELF);
        return told.changed;
    });
    EXPECT_EQ(changed, told.changed);
    EXPECT_EQ(changes.Heard(), told.heard);
}

INSTANTIATE_TEST_SUITE_P(Changes, ValueChangeTold,
                         ::testing::Values(ToldChange{"ByTheControl", true, true, 1},
                                           ToldChange{"ForTheControl", true, false, 1},
                                           ToldChange{"Unchanged", false, false, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

// A font whose "0" is not 13 pixels high: at 96 dpi the stored layout
// applies as it is; only another density measures the font.
TEST(DesignDensity, TheStoredLayoutAppliesWhateverZeroMeasures)
{
    if (ScreenDpi() != 96) GTEST_SKIP() << "the screen has " << ScreenDpi() << " dpi";
    toolkit::FormLayout large = TormikLayout;
    large.font_pixel_height = 20;
    toolkit::Form form{large};
    RECT client{};
    GetClientRect(form.Native()->Handle(), &client);
    EXPECT_EQ(client.right, 638);
    EXPECT_EQ(client.bottom, 322);
    const RECT button = PlaceInParent(form.FindButton("B_generate")->Native()->Handle());
    EXPECT_EQ(button.left, 68);
    EXPECT_EQ(button.top, 136);
    EXPECT_EQ(button.right, 563);
    EXPECT_EQ(button.bottom, 193);
}

TEST_F(ShownForm, FieldsTakeDigitsFromTheKeyboardWithoutALengthLimit)
{
    const LONG style = GetWindowLongW(Handle("E_min"), GWL_STYLE);
    EXPECT_TRUE(style & ES_NUMBER);
    EXPECT_TRUE(style & ES_AUTOHSCROLL);
    EXPECT_GE(SendMessageW(Handle("E_min"), EM_GETLIMITTEXT, 0, 0), 0x7FFFFFFELL);
    const LONG spinner = GetWindowLongW(Handle("UpDown1"), GWL_STYLE);
    EXPECT_TRUE(spinner & UDS_ALIGNRIGHT);
    EXPECT_TRUE(spinner & UDS_ARROWKEYS);
    EXPECT_TRUE(spinner & UDS_NOTHOUSANDS);
    EXPECT_FALSE(spinner & UDS_WRAP);
    EXPECT_FALSE(spinner & WS_TABSTOP);
    EXPECT_EQ(reinterpret_cast<HWND>(SendMessageW(Handle("UpDown1"), UDM_GETBUDDY, 0, 0)),
              Handle("E_min"));
}

TEST_F(ShownForm, LabelsAreSizedToTheirText)
{
    const HWND label = Handle("Label1");
    const RECT place = PlaceInParent(label);
    EXPECT_EQ(place.right - place.left, TextWidthIn(label, WindowText(label)));
    EXPECT_EQ(place.bottom - place.top, ScreenDensity()->text_height);
}

TEST_F(ShownForm, AFieldsTextComesBackWholeAtAnyLength)
{
    // Around the length read in one message, also with a character of two
    // UTF-16 units across its end.
    for (std::size_t digits = 60; digits <= 66; ++digits) {
        for (const bool emoji : {false, true}) {
            std::string text(digits, '7');
            if (emoji) text += "\U0001F600";
            SetWindowTextW(Handle("E_max"), runtime::WideText(text).c_str());
            EXPECT_EQ(Field("E_max").Text(), text)
                << digits << (emoji ? " digits and an emoji" : " digits");
        }
    }
}

// --- change events -------------------------------------------------------------

TEST_F(ShownForm, SettingTheSameTextRaisesNothingAndAnotherExactlyOne)
{
    Field("E_med").SetText("0");
    EXPECT_EQ(changes["E_med"], 0);
    Field("E_med").SetText("42");
    EXPECT_EQ(changes["E_med"], 1);
    Field("E_med").SetText("42");
    EXPECT_EQ(changes["E_med"], 1);
    Paste(Handle("E_med"), L"42");  // the control notifies, the text stays
    EXPECT_EQ(changes["E_med"], 1);
    EXPECT_EQ(Field("E_med").Text(), "42");
}

TEST_F(ShownForm, ATextSetInsideTheChangeEventRaisesItsOwnEventNested)
{
    std::vector<std::string> seen;
    Field("E_max").OnChange = [&] {
        seen.push_back(Field("E_max").Text());
        if (Field("E_max").Text() == "") Field("E_max").SetText("0");
        seen.push_back("end " + Field("E_max").Text());
    };
    Field("E_max").SetText("7");
    Field("E_max").SetText("");
    EXPECT_EQ(seen, (std::vector<std::string>{"7", "end 7", "", "0", "end 0", "end 0"}));
}

TEST_F(ShownForm, TypingTakesDigitsOnlyAndPastingTakesAnyText)
{
    Type(Window(), L"5a7");  // after the selected "0"
    EXPECT_EQ(Field("E_min").Text(), "57");
    EXPECT_EQ(texts["E_min"], (std::vector<std::string>{"5", "57"}));
    Paste(Handle("E_min"), L"пять -5");
    EXPECT_EQ(Field("E_min").Text(), "пять -5");
    EXPECT_EQ(changes["E_min"], 3);
}

// --- focus ---------------------------------------------------------------------

TEST_F(ShownForm, StartSelectsTheFirstFieldAndTypingReplacesIt)
{
    EXPECT_EQ(GetFocus(), Handle("E_min"));
    EXPECT_EQ(Selected("E_min"), L"0");
    Type(Window(), L"5");
    EXPECT_EQ(Field("E_min").Text(), "5");
}

TEST_F(ShownForm, TabCyclesFieldsAndButtonSelectingEachText)
{
    for (const char* next : {"E_med", "E_max", "B_generate", "E_min", "E_med"}) {
        PressKey(Window(), VK_TAB);
        ASSERT_EQ(GetFocus(), Handle(next)) << next;
        if (form.FindNumericEdit(next)) {
            EXPECT_EQ(Selected(next), L"0") << next;
        }
    }
}

TEST_F(ShownForm, ALeftClickPlacesTheCaretAndTheProgramSelectsAll)
{
    RECT area{};
    GetClientRect(Handle("E_med"), &area);
    Click(Window(), Handle("E_med"), {area.right - 3, area.bottom / 2});
    ASSERT_EQ(GetFocus(), Handle("E_med"));
    EXPECT_EQ(Selected("E_med"), L"");
    Type(Window(), L"5");
    EXPECT_EQ(Field("E_med").Text(), "05");
    SetFocus(Handle("E_max"));
    EXPECT_EQ(Selected("E_max"), L"0");
}

TEST_F(ShownForm, SetTextSelectedSelectsOnlyInTheFocusedField)
{
    Field("E_min").SetTextSelected("0");
    Type(Window(), L"12");
    Field("E_min").SetTextSelected("0");
    EXPECT_EQ(Selected("E_min"), L"0");
    Field("E_max").SetTextSelected("3");
    EXPECT_EQ(Selected("E_min"), L"0");
    DWORD start = 1, end = 1;
    SendMessageW(Handle("E_max"), EM_GETSEL, reinterpret_cast<WPARAM>(&start),
                 reinterpret_cast<LPARAM>(&end));
    EXPECT_EQ(end - start, 0u);
}

// --- spinners ------------------------------------------------------------------

TEST_F(ShownForm, ArrowClicksStepByOneAndStopAtTheEnds)
{
    for (int i = 0; i < 5; ++i) PressArrow("UpDown3", +1);
    EXPECT_EQ(Field("E_max").Text(), "5");
    EXPECT_EQ(texts["E_max"], (std::vector<std::string>{"1", "2", "3", "4", "5"}));
    Field("E_max").SetText("100");
    changes.clear();
    PressArrow("UpDown3", +1);
    EXPECT_EQ(Field("E_max").Text(), "100");
    Field("E_max").SetText("0");
    changes.clear();
    PressArrow("UpDown3", -1);
    EXPECT_EQ(Field("E_max").Text(), "0");
    EXPECT_EQ(changes["E_max"], 0);
}

class SpinnerPickUp : public ShownForm,
                      public ::testing::WithParamInterface<test_support::SpinnerPickUpCase> {};

TEST_P(SpinnerPickUp, AStepStartsFromTheNumberInTheField)
{
    for (int i = 0; i < 3; ++i) PressArrow("UpDown2", +1);  // its own last position is 3
    Field("E_med").SetText(GetParam().typed);
    PressArrow("UpDown2", GetParam().direction);
    EXPECT_EQ(Field("E_med").Text(), GetParam().after);
}

INSTANTIATE_TEST_SUITE_P(Cases, SpinnerPickUp, ::testing::ValuesIn(test_support::kSpinnerPickUpCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ShownForm, UpAndDownKeysInTheFieldStep)
{
    PressKey(Window(), VK_UP);
    PressKey(Window(), VK_UP);
    PressKey(Window(), VK_DOWN);
    EXPECT_EQ(Field("E_min").Text(), "1");
    EXPECT_EQ(texts["E_min"], (std::vector<std::string>{"1", "2", "1"}));
}

// How far a plain up-down control, with the system's own repeat rate and
// accelerations, moves while its up arrow is held.
int PlainSpinnerStepsWhileHeld(int held_milliseconds)
{
    // A parent of a system class, which lets every step happen.
    HWND parent = CreateWindowExW(0, L"STATIC", L"", WS_OVERLAPPED | WS_VISIBLE, 0, 0, 200, 100,
                                  nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
    HWND plain = CreateWindowExW(0, UPDOWN_CLASSW, nullptr, WS_CHILD | WS_VISIBLE, 10, 10, 16, 21,
                                 parent, nullptr, GetModuleHandleW(nullptr), nullptr);
    SendMessageW(plain, UDM_SETRANGE32, 0, 1000000);
    SendMessageW(plain, UDM_SETPOS32, 0, 0);
    // The system's accelerations step by 1 for the first two seconds.
    ClickArrow(parent, plain, +1, held_milliseconds);
    const int steps = static_cast<int>(SendMessageW(plain, UDM_GETPOS32, 0, 0));
    DestroyWindow(parent);
    return steps;
}

TEST_F(ShownForm, AHeldArrowRepeatsOneStepAtATimeAtTheSystemsRate)
{
    PressArrow("UpDown1", +1, 1500);
    const auto& seen = texts["E_min"];
    ASSERT_GE(seen.size(), 3u);
    for (std::size_t i = 0; i < seen.size(); ++i) EXPECT_EQ(seen[i], std::to_string(i + 1));
    // A step every few milliseconds would reach 100 before a value can be
    // chosen; the system's control repeats about every 50.
    const int plain = PlainSpinnerStepsWhileHeld(1500);
    EXPECT_LE(static_cast<int>(seen.size()), plain * 3 / 2 + 2) << plain << " plain steps";
}

TEST_F(ShownForm, TheControlsOwnRangeHasEndsItsPositionNeverReaches)
{
    for (const char* spinner : {"UpDown1", "UpDown2", "UpDown3"}) {
        int low = 0, high = 0;
        SendMessageW(Handle(spinner), UDM_GETRANGE32, reinterpret_cast<WPARAM>(&low),
                     reinterpret_cast<LPARAM>(&high));
        EXPECT_LT(low, 0) << spinner;
        EXPECT_GT(high, 100) << spinner;
    }
    Field("E_max").SetText("100");
    PressArrow("UpDown3", +1);
    EXPECT_EQ(Field("E_max").Text(), "100");
    Field("E_max").SetText("7");  // picked up, though the control was at 100
    // The control's own value, which the system's accessibility reports,
    // follows the field.
    EXPECT_EQ(SendMessageW(Handle("UpDown3"), UDM_GETPOS32, 0, 0), 7);
    PressArrow("UpDown3", +1);
    EXPECT_EQ(Field("E_max").Text(), "8");
    EXPECT_EQ(SendMessageW(Handle("UpDown3"), UDM_GETPOS32, 0, 0), 8);
    Field("E_max").SetText("0");
    PressArrow("UpDown3", -1);
    EXPECT_EQ(Field("E_max").Text(), "0");
}

TEST(SpinnerOnScreen, AppearingWritesThePositionAsAChangeEvenWhereTheTextStays)
{
    toolkit::Form form{TormikLayout};
    int changes = 0;
    auto* field = form.FindNumericEdit("E_min");
    field->OnChange = [&] { ++changes; };
    form.FindUpDown("UpDown1")->Native()->Associate(field->Native());
    EXPECT_EQ(changes, 0);  // attaching writes only a differing text
    form.Native()->Show(SW_SHOWNORMAL);
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(field->Text(), "0");
}

// --- the button ------------------------------------------------------------------

TEST_F(ShownForm, TheButtonClicksByMouseSpaceAndEnter)
{
    int clicks = 0;
    form.FindButton("B_generate")->OnClick = [&] { ++clicks; };
    RECT area{};
    GetClientRect(Handle("B_generate"), &area);
    Click(Window(), Handle("B_generate"), {area.right / 2, area.bottom / 2});
    EXPECT_EQ(clicks, 1);
    SetFocus(Handle("B_generate"));
    PressKey(Window(), VK_SPACE, L' ');
    EXPECT_EQ(clicks, 2);
    PressKey(Window(), VK_RETURN, L'\r');
    EXPECT_EQ(clicks, 3);
    SetFocus(Handle("E_min"));
    PressKey(Window(), VK_RETURN, L'\r');  // Enter in a field is no click
    EXPECT_EQ(clicks, 3);
}

TEST_F(ShownForm, EnterHeldDownOnTheButtonClicksOnce)
{
    int clicks = 0;
    form.FindButton("B_generate")->OnClick = [&] { ++clicks; };
    SetFocus(Handle("B_generate"));
    const LPARAM first = 1 | (static_cast<LPARAM>(MapVirtualKeyW(VK_RETURN, MAPVK_VK_TO_VSC)) << 16);
    const LPARAM repeated = first | (1LL << 30);  // the key was already down
    PostMessageW(Handle("B_generate"), WM_KEYDOWN, VK_RETURN, first);
    for (int i = 0; i < 5; ++i) PostMessageW(Handle("B_generate"), WM_KEYDOWN, VK_RETURN, repeated);
    PostMessageW(Handle("B_generate"), WM_KEYUP, VK_RETURN, repeated | (1LL << 31));
    Pump(Window());
    EXPECT_EQ(clicks, 1);
}

// --- boxes and the dispatch ----------------------------------------------------------

TEST_F(ShownForm, TheMessageBoxHasNoIconAndOneButton)
{
    const auto boxes =
        AnswerBoxes([this] { toolkit::ShowMessageBox(form, "Project_tormik", "Готово"); });
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].title, "Project_tormik");
    EXPECT_EQ(boxes[0].text, "Готово");
    EXPECT_EQ(boxes[0].owner, Window());
    EXPECT_FALSE(boxes[0].icon);
    EXPECT_EQ(boxes[0].buttons.size(), 1u);
}

TEST_F(ShownForm, AFailureLeavingAHandlerShowsTheErrorBoxAndTheWindowGoesOn)
{
    const auto boxes = AnswerBoxes([] {
        toolkit::Dispatch([] { throw std::runtime_error("'5 ' is not a valid integer value"); });
    });
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].title, "win32_toolkit_tests");  // the executable's name, by the title rule
    // The quoted text isolated from the sentence, the full stop added.
    EXPECT_EQ(boxes[0].text,
              "'\u2068"
              "5 "
              "\u2069' is not a valid integer value.");
    EXPECT_EQ(boxes[0].icon, LoadIconW(nullptr, IDI_ERROR));
    EXPECT_EQ(boxes[0].buttons.size(), 1u);
    EXPECT_EQ(boxes[0].owner, Window());
    EXPECT_EQ(GetFocus(), Handle("E_min"));  // given back after the box
}

TEST_F(ShownForm, WhatIsNoStdExceptionStillShowsAGenericFailure)
{
    const auto boxes = AnswerBoxes([] { toolkit::Dispatch([] { throw 42; }); });
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, "The action failed for an unknown reason.");
    EXPECT_EQ(boxes[0].icon, LoadIconW(nullptr, IDI_ERROR));
}

TEST_F(ShownForm, AFailureInsideTheControlsProcedureStaysOnOurSide)
{
    Field("E_med").OnChange = [] { throw std::runtime_error("from a change"); };
    const auto boxes = AnswerBoxes([&] { Paste(Handle("E_med"), L"9"); });
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, "from a change.");
    EXPECT_EQ(Field("E_med").Text(), "9");
}

// --- the boxes' layout, selection and copying --------------------------------------

// How a box laid its text out, read from the dialog and its edit control.
struct BoxLayout {
    RECT window{};
    RECT work{};
    LaidOutLines text;
    int button_width = 0;
};

BoxLayout ReadLayout(HWND box)
{
    BoxLayout layout;
    GetWindowRect(box, &layout.window);
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &layout.work, 0);
    layout.text = EditLines(BoxText(box));
    RECT button{};
    GetWindowRect(GetDlgItem(box, IDOK), &button);
    layout.button_width = button.right - button.left;
    return layout;
}

// Whether a character's cell lies inside the edit's client area.
bool CharacterShown(HWND edit, std::size_t index, int line_height)
{
    const auto at = static_cast<DWORD>(SendMessageW(edit, EM_POSFROMCHAR, index, 0));
    RECT client{};
    GetClientRect(edit, &client);
    const int x = static_cast<short>(LOWORD(at)), y = static_cast<short>(HIWORD(at));
    return x >= client.left && x < client.right && y >= client.top && y + line_height <= client.bottom;
}

// A conversion failure's message for a text of `length` digits, as the error
// display shows it.
std::string ConversionText(std::size_t length)
{
    std::string digits;
    while (digits.size() < length) digits += "0123456789";
    digits.resize(length);
    return toolkit::ErrorText("'" + digits + "' is not a valid integer value");
}

class LongMessageBox : public ShownForm, public ::testing::WithParamInterface<std::size_t> {};

TEST_P(LongMessageBox, WrapsEveryLineInsideTheBoxWithinTheWorkArea)
{
    const std::string text = ConversionText(GetParam());
    BoxLayout layout;
    bool ellipsis_shown = false, end_shown = false;
    const auto boxes = AnswerBoxes([&] { toolkit::ShowErrorBox(&form, "Project_tormik", text); },
                                   [&](HWND box) {
                                       layout = ReadLayout(box);
                                       const std::wstring shown = WindowText(BoxText(box));
                                       const std::size_t ellipsis = shown.find(L'\u2026');
                                       const int line = layout.text.line_height;
                                       ellipsis_shown = ellipsis == std::wstring::npos ||
                                                        CharacterShown(BoxText(box), ellipsis, line);
                                       end_shown =
                                           CharacterShown(BoxText(box), shown.size() - 2, line) &&
                                           CharacterShown(BoxText(box), shown.size() - 1, line);
                                   });
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(WithoutLineEnds(runtime::WideText(boxes[0].text)), IsolatedOnScreen(text));
    EXPECT_GE(layout.window.left, layout.work.left);
    EXPECT_GE(layout.window.top, layout.work.top);
    EXPECT_LE(layout.window.right, layout.work.right);
    EXPECT_LE(layout.window.bottom, layout.work.bottom);
    const LaidOutLines& lines = layout.text;
    std::wstring joined;
    for (std::size_t line = 0; line < lines.lines.size(); ++line) {
        // The edit measures the isolates as the invisible controls they are;
        // a space at a line's end counts here too.
        EXPECT_LE(lines.ends[line], lines.format.right)
            << "line " << line << ": " << runtime::Utf8Text(lines.lines[line]);
        joined += lines.lines[line];
    }
    EXPECT_EQ(joined, WithoutLineEnds(lines.text));  // no character lost at a break
    EXPECT_GE(lines.client.bottom, static_cast<int>(lines.lines.size()) * lines.line_height);
    EXPECT_TRUE(ellipsis_shown);
    EXPECT_TRUE(end_shown);  // the closing quote and the full stop
    if (GetParam() > runtime::MaxShownLength) {
        EXPECT_NE(lines.text.find(L'\u2026'), std::wstring::npos);
        EXPECT_GT(lines.lines.size(), 1u);  // the unbroken token broken
    }
}

INSTANTIATE_TEST_SUITE_P(Lengths, LongMessageBox, ::testing::Values(120, 100000));

TEST_F(ShownForm, AShortMessagesBoxIsAsWideAsItsTitleNeeds)
{
    const std::string title = "Project_tormik — " + toolkit::Application::Title();
    BoxLayout layout;
    AnswerBoxes([&] { toolkit::ShowErrorBox(&form, title, "File access denied."); },
                [&](HWND box) { layout = ReadLayout(box); });
    NONCLIENTMETRICSW metrics{};
    metrics.cbSize = sizeof metrics;
    SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0);
    HFONT caption = CreateFontIndirectW(&metrics.lfCaptionFont);
    const std::wstring wide_title = runtime::WideText(title);
    SIZE extent{};
    GetTextExtentPoint32W(ScreenDc(caption), wide_title.c_str(), static_cast<int>(wide_title.size()),
                          &extent);
    DeleteObject(caption);
    // The title, the close button beside it, and the text on one line.
    EXPECT_GE(layout.window.right - layout.window.left, extent.cx + metrics.iCaptionWidth);
    EXPECT_EQ(layout.text.lines.size(), 1u);
    EXPECT_GT(layout.button_width, 0);
}

TEST_F(ShownForm, TheBoxIsCentredOnItsOwnerWithTheWindowsFont)
{
    RECT box{}, owner{};
    HFONT font = nullptr;
    HWND focus = nullptr;
    LONG button_style = 0;
    AnswerBoxes([this] { toolkit::ShowMessageBox(form, "Project_tormik", "Готово"); },
                [&](HWND shown) {
                    GetWindowRect(shown, &box);
                    font = reinterpret_cast<HFONT>(SendMessageW(BoxText(shown), WM_GETFONT, 0, 0));
                    focus = GetFocus() == GetDlgItem(shown, IDOK) ? GetFocus() : nullptr;
                    button_style = GetWindowLongW(GetDlgItem(shown, IDOK), GWL_STYLE);
                });
    GetWindowRect(Window(), &owner);
    EXPECT_LE(std::abs((box.left + box.right) - (owner.left + owner.right)), 1);
    EXPECT_LE(std::abs((box.top + box.bottom) - (owner.top + owner.bottom)), 1);
    EXPECT_EQ(font, reinterpret_cast<HFONT>(SendMessageW(Handle("E_min"), WM_GETFONT, 0, 0)));
    EXPECT_TRUE(focus);  // the OK button
    EXPECT_EQ(button_style & BS_TYPEMASK, BS_DEFPUSHBUTTON);
}

struct CopyCase {
    const char* name;
    bool in_text;                // the focus in the text, else on the button
    int select_from, select_to;  // in the shown text (CR LF line ends); equal: none
    bool select_all_first;       // Ctrl+A before Ctrl+C
    const wchar_t* copied;

    friend void PrintTo(const CopyCase& copy, std::ostream* out) { *out << copy.name; }
};

class BoxCopying : public ShownForm, public ::testing::WithParamInterface<CopyCase> {};

TEST_P(BoxCopying, CtrlCCopiesTheSelectionOrTheWholeMessageAsGiven)
{
    const CopyCase& copy = GetParam();
    SetClipboardText(L"before");
    AnswerBoxes([this] { toolkit::ShowErrorBox(&form, "Project_tormik", "line one\nline two"); },
                [&](HWND box) {
                    HWND text = BoxText(box);
                    if (copy.in_text) SetFocus(text);
                    SendMessageW(text, EM_SETSEL, copy.select_from, copy.select_to);
                    if (copy.select_all_first) PressWithControl(box, 'A', 1);
                    PressWithControl(box, 'C', 3);
                });
    EXPECT_EQ(ClipboardText(), copy.copied);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BoxCopying,
    ::testing::Values(CopyCase{"NothingSelectedOnTheButton", false, 0, 0, false, L"line one\nline two"},
                      CopyCase{"NothingSelectedInTheText", true, 3, 3, false, L"line one\nline two"},
                      CopyCase{"AcrossTheLineEnd", true, 5, 12, false, L"one\nli"},
                      CopyCase{"WithinALine", true, 10, 14, false, L"line"},
                      CopyCase{"SelectAllThenCopy", true, 2, 4, true, L"line one\nline two"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ShownForm, TheTextIsSelectedWithTheMouse)
{
    std::wstring selected;
    AnswerBoxes([this] { toolkit::ShowErrorBox(&form, "Project_tormik", "File access denied."); },
                [&](HWND box) {
                    HWND text = BoxText(box);
                    const auto at = [&](int index) {
                        const auto place =
                            static_cast<DWORD>(SendMessageW(text, EM_POSFROMCHAR, index, 0));
                        return MAKELPARAM(LOWORD(place) + 1, HIWORD(place) + 2);
                    };
                    PostMessageW(text, WM_LBUTTONDOWN, MK_LBUTTON, at(5));
                    Pump(box);
                    PostMessageW(text, WM_MOUSEMOVE, MK_LBUTTON, at(11));
                    Pump(box);
                    PostMessageW(text, WM_LBUTTONUP, 0, at(11));
                    Pump(box);
                    selected = SelectedText(text);
                    PressWithControl(box, 'C', 3);
                });
    EXPECT_EQ(selected, L"access");
    EXPECT_EQ(ClipboardText(), L"access");
}

struct BoxKey {
    const char* name;
    WPARAM key;
    bool after_tab;

    friend void PrintTo(const BoxKey& key, std::ostream* os) { *os << key.name; }
};

class BoxKeys : public ShownForm, public ::testing::WithParamInterface<BoxKey> {};

// Tab leaves the focus on OK, the text being reached with the mouse only, as
// on the system's box and on Linux: each of these keys after it still
// closes the box.
TEST_P(BoxKeys, EscEnterAndSpaceCloseTheBox)
{
    const auto [name, key, after_tab] = GetParam();
    bool closed = false, on_ok = false;
    AnswerBoxes([this] { toolkit::ShowMessageBox(form, "Project_tormik", "Готово"); },
                [&](HWND box) {
                    if (after_tab) PressKey(box, VK_TAB, L'\t');
                    on_ok = GetFocus() == GetDlgItem(box, IDOK);
                    PressKey(box, key, key == VK_SPACE ? L' ' : key == VK_RETURN ? L'\r' : L'\x1b');
                    closed = !IsWindowVisible(box);
                });
    EXPECT_TRUE(closed);
    EXPECT_TRUE(on_ok);
}

INSTANTIATE_TEST_SUITE_P(Keys, BoxKeys,
                         ::testing::Values(BoxKey{"Esc", VK_ESCAPE, false},
                                           BoxKey{"Enter", VK_RETURN, false},
                                           BoxKey{"Space", VK_SPACE, false},
                                           BoxKey{"EscAfterTab", VK_ESCAPE, true},
                                           BoxKey{"EnterAfterTab", VK_RETURN, true},
                                           BoxKey{"SpaceAfterTab", VK_SPACE, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// Alt+F4 is the system's close command, which the box takes as a cancel:
// closed, and the window behind enabled and active again.
TEST_F(ShownForm, AltF4ClosesTheBox)
{
    bool closed = false;
    AnswerBoxes([this] { toolkit::ShowMessageBox(form, "Project_tormik", "Готово"); },
                [&](HWND box) {
                    constexpr LPARAM alt_held = 1 | (1LL << 29);
                    PostMessageW(GetFocus(), WM_SYSKEYDOWN, VK_F4, alt_held);
                    Pump(box);
                    closed = !IsWindowVisible(box);
                });
    EXPECT_TRUE(closed);
    EXPECT_TRUE(IsWindowEnabled(Window()));
    EXPECT_EQ(GetActiveWindow(), Window());
}

// --- colours ---------------------------------------------------------------------

namespace {

// System colours set for this process while it lives, as a user's change of
// scheme sets them (the system tells the top-level windows), and set back.
class ChangedSystemColors {
public:
    ChangedSystemColors(std::vector<int> indices, const std::vector<COLORREF>& colors)
        : indices_(std::move(indices))
    {
        for (const int index : indices_) before_.push_back(GetSysColor(index));
        SetSysColors(static_cast<int>(indices_.size()), indices_.data(), colors.data());
    }
    ~ChangedSystemColors()
    {
        SetSysColors(static_cast<int>(indices_.size()), indices_.data(), before_.data());
    }
    ChangedSystemColors(const ChangedSystemColors&) = delete;
    ChangedSystemColors& operator=(const ChangedSystemColors&) = delete;

private:
    std::vector<int> indices_;
    std::vector<COLORREF> before_;
};

struct FieldPaint {
    COLORREF background;
    COLORREF text;
    bool operator==(const FieldPaint&) const = default;
};

std::ostream& operator<<(std::ostream& out, const FieldPaint& paint)
{
    return out << std::hex << "background " << paint.background << ", text " << paint.text;
}

// What the field has the control paint it in: the background brush and
// colour and the text's colour it answers the control's WM_CTLCOLOREDIT
// with; a brush and a colour that differ are no paint.
FieldPaint PaintOf(HWND form, HWND field)
{
    HDC dc = CreateCompatibleDC(nullptr);
    const auto brush = reinterpret_cast<HBRUSH>(SendMessageW(
        form, WM_CTLCOLOREDIT, reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(field)));
    LOGBRUSH logical{};
    GetObjectW(brush, sizeof logical, &logical);
    const FieldPaint paint{logical.lbColor == GetBkColor(dc) ? logical.lbColor : CLR_INVALID,
                           GetTextColor(dc)};
    DeleteDC(dc);
    return paint;
}

COLORREF Colorref(toolkit::Rgb color)
{
    return RGB(color.red, color.green, color.blue);
}

}  // namespace

// High Contrast Black chosen while the window is open: the fields in the
// window colour take the new one, a red field stays pure red, both with the
// new text colour, and no field's rule runs. Choosing the old scheme again
// brings the old colour back.
TEST_F(ShownForm, AChangeOfTheSystemsColoursRepaintsTheNormalFieldsAndLeavesRedOnesRed)
{
    const toolkit::Rgb red{255, 0, 0};
    const toolkit::Rgb before = Field("E_med").WindowColor();
    Field("E_min").SetColor(red);
    const auto painted_beside = [&](const char* name) {
        RedrawWindow(Window(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
        Pump(Window(), 100);
        RECT area{};
        GetClientRect(Handle(name), &area);
        return ScreenPixel(Handle(name), {area.right - 2, 1});
    };
    {
        const ChangedSystemColors high_contrast({COLOR_WINDOW, COLOR_WINDOWTEXT},
                                                {RGB(0, 0, 0), RGB(255, 255, 255)});
        Pump(Window(), 50);
        for (const char* name : {"E_med", "E_max"}) {
            EXPECT_EQ(Field(name).WindowColor(), (toolkit::Rgb{0, 0, 0})) << name;
            EXPECT_EQ(Field(name).Color(), (toolkit::Rgb{0, 0, 0})) << name;
            EXPECT_EQ(PaintOf(Window(), Handle(name)), (FieldPaint{RGB(0, 0, 0), RGB(255, 255, 255)}))
                << name;
            if (HasDisplay()) {
                EXPECT_EQ(painted_beside(name), RGB(0, 0, 0)) << name;
            }
        }
        EXPECT_EQ(Field("E_min").Color(), red);
        EXPECT_EQ(PaintOf(Window(), Handle("E_min")), (FieldPaint{RGB(255, 0, 0), RGB(255, 255, 255)}));
        if (HasDisplay()) {
            EXPECT_EQ(painted_beside("E_min"), RGB(255, 0, 0));
        }
    }
    Pump(Window(), 50);
    EXPECT_EQ(Field("E_med").Color(), before);
    EXPECT_EQ(PaintOf(Window(), Handle("E_med")).background, Colorref(before));
    if (HasDisplay()) {
        EXPECT_EQ(painted_beside("E_med"), Colorref(before));
    }
    EXPECT_EQ(Field("E_min").Color(), red);
    EXPECT_TRUE(changes.empty());
}

TEST_F(ShownForm, AFieldIsPaintedInItsColour)
{
    const toolkit::Rgb red{255, 0, 0};
    EXPECT_EQ(Field("E_med").WindowColor(), Field("E_med").Color());
    Field("E_med").SetColor(red);
    EXPECT_EQ(Field("E_med").Color(), red);
    if (!HasDisplay()) GTEST_SKIP() << "Wine's null display driver draws no pixels";
    UpdateWindow(Window());
    Pump(Window(), 100);
    RECT area{};
    GetClientRect(Handle("E_med"), &area);
    // Beside the text, and inside the glyph cell of its "0", in the hollow
    // of the digit, where only the text's own background is drawn.
    const POINT beside{area.right - 2, 1};
    const LRESULT origin = SendMessageW(Handle("E_med"), EM_POSFROMCHAR, 0, 0);
    const POINT in_glyph{static_cast<short>(LOWORD(origin)) + TextWidthIn(Handle("E_med"), L"0") / 2,
                         static_cast<short>(HIWORD(origin)) + ScreenDensity()->text_height / 2};
    for (const POINT at : {beside, in_glyph})
        EXPECT_EQ(ScreenPixel(Handle("E_med"), at), RGB(255, 0, 0)) << at.x << "," << at.y;
    const toolkit::Rgb window = Field("E_med").WindowColor();
    Field("E_med").SetColor(window);
    UpdateWindow(Window());
    Pump(Window(), 100);
    for (const POINT at : {beside, in_glyph})
        EXPECT_EQ(ScreenPixel(Handle("E_med"), at), RGB(window.red, window.green, window.blue))
            << at.x << "," << at.y;
    EXPECT_EQ(ScreenPixel(Window(), {5, 5}), GetSysColor(COLOR_BTNFACE));
}

// --- labels and the folder --------------------------------------------------------------

// The line's width: the client width less the label's left margin on both
// sides, followed as the window is resized.
int LineWidth(HWND window, HWND label)
{
    RECT client{};
    GetClientRect(window, &client);
    return client.right - 2 * PlaceInParent(label).left;
}

void ResizeClient(HWND window, int width, int height)
{
    RECT frame{0, 0, width, height};
    AdjustWindowRectEx(&frame, GetWindowLongW(window, GWL_STYLE), FALSE,
                       GetWindowLongW(window, GWL_EXSTYLE));
    SetWindowPos(window, nullptr, 0, 0, frame.right - frame.left, frame.bottom - frame.top,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

std::wstring Tooltip(HWND window, HWND label)
{
    // The tooltip control is the window's owned popup of its class.
    HWND tooltip = nullptr;
    while ((tooltip = FindWindowExW(nullptr, tooltip, TOOLTIPS_CLASSW, nullptr)))
        if (GetWindow(tooltip, GW_OWNER) == window) break;
    if (!tooltip) return {};
    std::wstring text(4096, L'\0');
    TTTOOLINFOW tool{};
    tool.cbSize = sizeof tool;
    tool.hwnd = window;
    tool.uId = reinterpret_cast<UINT_PTR>(label);
    tool.lpszText = text.data();
    SendMessageW(tooltip, TTM_GETTEXTW, text.size(), reinterpret_cast<LPARAM>(&tool));
    text.resize(wcslen(text.c_str()));
    return text;
}

TEST_F(ShownForm, ALongFolderIsShortenedToTheWindowsWidthAndTheSentenceKept)
{
    toolkit::Label& label = *form.FindLabel("Label4");
    const HWND line = Handle("Label4");
    const std::string kept = "Файл generated_eeprom.bin сохраняется в текущую папку: ";
    // A folder whose whole line just fits the stored window: narrower
    // windows shorten it, the stored width shows it whole again.
    RECT client{};
    GetClientRect(Window(), &client);
    const int margins = 2 * PlaceInParent(line).left;
    std::string folder = "C:\\start\\";
    while (TextWidthIn(line, runtime::WideText(kept + folder + "ж\\end")) <= client.right - margins)
        folder += "ж";
    folder += "\\end";
    const std::wstring whole = runtime::WideText(kept + folder);
    label.SetTextShortening(kept, folder);

    std::size_t shown_before = std::string::npos;
    // The sentence alone takes most of the line: a few per cent narrower
    // leaves room for some of the folder.
    const int widths[] = {static_cast<int>(client.right), static_cast<int>(client.right * 31 / 32),
                          static_cast<int>(client.right * 30 / 32), static_cast<int>(client.right)};
    for (const int width : widths) {
        ResizeClient(Window(), width, client.bottom);
        Pump(Window());
        const std::string shown = runtime::Utf8Text(WindowText(line));
        const RECT place = PlaceInParent(line);
        EXPECT_LE(place.right - place.left, LineWidth(Window(), line)) << width;
        EXPECT_EQ(shown.rfind(kept + "C:\\", 0), 0u) << shown;
        EXPECT_EQ(shown.substr(shown.size() - 4), "\\end");
        if (width == client.right) {
            EXPECT_EQ(WindowText(line), whole);  // room for the whole line
        } else {
            EXPECT_NE(shown.find("…"), std::string::npos) << width;
            EXPECT_GT(place.right - place.left, LineWidth(Window(), line) * 9 / 10) << width;
            EXPECT_LT(shown.size(), shown_before) << width;  // narrower, shorter
            shown_before = shown.size();
        }
        // Made with the first shortening; a line shown whole needs none.
        if (shown_before != std::string::npos) {
            EXPECT_EQ(Tooltip(Window(), line), whole) << width;
        }
    }

    label.SetTextShortening(kept, "C:\\Tormik");
    EXPECT_EQ(runtime::Utf8Text(WindowText(line)), kept + "C:\\Tormik");
}

// --- start-up ------------------------------------------------------------------

// A main window that fails once its own window and controls exist.
struct UnmakeableForm : toolkit::Form {
    UnmakeableForm() : toolkit::Form(TormikLayout)
    {
        throw std::runtime_error("cannot create the window's controls");
    }
};

TEST(StartFailure, AMainWindowThatCannotBeMadeIsReportedAndTheProgramEndsWithOne)
{
    int argc = 0;
    toolkit::Application application(argc, nullptr);
    UnmakeableForm* form = nullptr;
    const auto boxes = AnswerBoxes([&] { application.CreateForm(form); });
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].title, "win32_toolkit_tests");  // the executable's name, by the title rule
    EXPECT_EQ(boxes[0].text, "cannot create the window's controls.");
    EXPECT_EQ(boxes[0].icon, LoadIconW(nullptr, IDI_ERROR));
    EXPECT_FALSE(form);
    // Nothing of the window is left, and no quit was asked for by its going.
    EXPECT_FALSE(ThreadWindowOfClass(L"TormikForm"));
    MSG quit;
    EXPECT_FALSE(PeekMessageW(&quit, nullptr, WM_QUIT, WM_QUIT, PM_NOREMOVE));
    EXPECT_EQ(application.Run(), 1);
}

// The window destroyed under the form, as by the user closing it: the form
// lets go of its handle then, and no box shown later is given the window
// that is gone as its owner.
TEST(FormWindow, AWindowDestroyedUnderTheFormIsForgotten)
{
    toolkit::Form form{TormikLayout};
    const HWND window = form.Native()->Handle();
    ASSERT_TRUE(window);
    DestroyWindow(window);
    EXPECT_FALSE(IsWindow(window));
    EXPECT_FALSE(form.Native()->Handle());
    MSG quit;
    EXPECT_TRUE(PeekMessageW(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));  // the loop's end
    const auto boxes = AnswerBoxes([&] { toolkit::ShowMessageBox(form, "Project_tormik", "Готово"); });
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_FALSE(boxes[0].owner);
}

TEST(CurrentFolder, ACyrillicFolderComesBackAsUtf8)
{
    const std::filesystem::path before = std::filesystem::current_path();
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / L"Прошивка тест";
    std::filesystem::create_directories(folder);
    std::filesystem::current_path(folder);
    const std::string current = toolkit::CurrentFolder();
    std::filesystem::current_path(before);
    std::filesystem::remove(folder);
    EXPECT_EQ(current, runtime::Utf8Text(folder.wstring()));
    EXPECT_NE(current.find("\\Прошивка тест"), std::string::npos);
}

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    toolkit::Application application(argc, argv);
    return RUN_ALL_TESTS();
}
