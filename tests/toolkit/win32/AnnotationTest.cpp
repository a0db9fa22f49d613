// What the controls hand the system's annotation service, and when, read
// from a stand-in for the service: this test program registers its own
// class for the service in COM's class table of its process, where the
// controls' unchanged code creates it. So it runs alike where the real
// service keeps nothing (Wine's answers E_NOTIMPL) and on Windows; what a
// reader then hears of the real service is the other suites' part.
#include "app/U_TormikLayout.h"
#include "support/win32/Accessible.h"
#include "support/win32/NativeUi.h"
#include "toolkit/Application.h"
#include "toolkit/MessageDialog.h"
#include "toolkit/win32/Form.h"
#include "toolkit/win32/NumericEdit.h"
#include "toolkit/win32/UpDown.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <optional>
#include <ostream>
#include <string>
#include <variant>
#include <vector>

using namespace test_support;

namespace {

// UI Automation's ControlType property and its Spinner type.
constexpr GUID kControlTypeProperty{
    0xca774fea, 0x28ac, 0x4bc2, {0x94, 0xca, 0xac, 0xec, 0x6d, 0x6c, 0x10, 0xa3}};
constexpr long kSpinnerControlType = 50016;

using Value = std::variant<std::wstring, long>;

// The annotation service's stand-in: each value it is handed for a
// control's client object, until it is cleared. What the controls do not
// use it refuses.
class StandInService final : public IAccPropServices {
public:
    std::optional<Value> Of(HWND control, const MSAAPROPID& property) const
    {
        for (const Annotation& annotation : annotations_)
            if (annotation.control == control && IsEqualGUID(annotation.property, property))
                return annotation.value;
        return std::nullopt;
    }
    bool HoldsAnyFor(HWND control) const
    {
        for (const Annotation& annotation : annotations_)
            if (annotation.control == control) return true;
        return false;
    }

    HRESULT WINAPI QueryInterface(REFIID asked, void** object) override
    {
        *object =
            IsEqualIID(asked, IID_IUnknown) || IsEqualIID(asked, IID_IAccPropServices) ? this : nullptr;
        return *object ? S_OK : E_NOINTERFACE;
    }
    // One for the process's life.
    ULONG WINAPI AddRef() override { return 2; }
    ULONG WINAPI Release() override { return 1; }

    HRESULT WINAPI SetHwndProp(HWND control, DWORD object, DWORD child, MSAAPROPID property,
                               VARIANT value) override
    {
        if (value.vt != VT_I4) return E_INVALIDARG;
        return Keep(control, object, child, property, value.lVal);
    }
    HRESULT WINAPI SetHwndPropStr(HWND control, DWORD object, DWORD child, MSAAPROPID property,
                                  LPCWSTR text) override
    {
        return Keep(control, object, child, property, std::wstring(text));
    }
    HRESULT WINAPI ClearHwndProps(HWND control, DWORD object, DWORD child, const MSAAPROPID* properties,
                                  int count) override
    {
        if (!OfTheClient(object, child)) return E_INVALIDARG;
        for (int at = 0; at < count; ++at) Drop(control, properties[at]);
        return S_OK;
    }

    HRESULT WINAPI SetPropValue(const BYTE*, DWORD, MSAAPROPID, VARIANT) override { return E_NOTIMPL; }
    HRESULT WINAPI SetPropServer(const BYTE*, DWORD, const MSAAPROPID*, int, IAccPropServer*,
                                 AnnoScope) override
    {
        return E_NOTIMPL;
    }
    HRESULT WINAPI ClearProps(const BYTE*, DWORD, const MSAAPROPID*, int) override { return E_NOTIMPL; }
    HRESULT WINAPI SetHwndPropServer(HWND, DWORD, DWORD, const MSAAPROPID*, int, IAccPropServer*,
                                     AnnoScope) override
    {
        return E_NOTIMPL;
    }
    HRESULT WINAPI ComposeHwndIdentityString(HWND, DWORD, DWORD, BYTE**, DWORD*) override
    {
        return E_NOTIMPL;
    }
    HRESULT WINAPI DecomposeHwndIdentityString(const BYTE*, DWORD, HWND*, DWORD*, DWORD*) override
    {
        return E_NOTIMPL;
    }
    HRESULT WINAPI SetHmenuProp(HMENU, DWORD, MSAAPROPID, VARIANT) override { return E_NOTIMPL; }
    HRESULT WINAPI SetHmenuPropStr(HMENU, DWORD, MSAAPROPID, LPCWSTR) override { return E_NOTIMPL; }
    HRESULT WINAPI SetHmenuPropServer(HMENU, DWORD, const MSAAPROPID*, int, IAccPropServer*,
                                      AnnoScope) override
    {
        return E_NOTIMPL;
    }
    HRESULT WINAPI ClearHmenuProps(HMENU, DWORD, const MSAAPROPID*, int) override { return E_NOTIMPL; }
    HRESULT WINAPI ComposeHmenuIdentityString(HMENU, DWORD, BYTE**, DWORD*) override
    {
        return E_NOTIMPL;
    }
    HRESULT WINAPI DecomposeHmenuIdentityString(const BYTE*, DWORD, HMENU*, DWORD*) override
    {
        return E_NOTIMPL;
    }

private:
    struct Annotation {
        HWND control;
        MSAAPROPID property;
        Value value;
    };

    static bool OfTheClient(DWORD object, DWORD child)
    {
        return object == static_cast<DWORD>(OBJID_CLIENT) && child == CHILDID_SELF;
    }
    HRESULT Keep(HWND control, DWORD object, DWORD child, const MSAAPROPID& property, Value value)
    {
        if (!OfTheClient(object, child)) return E_INVALIDARG;
        Drop(control, property);
        annotations_.push_back({control, property, std::move(value)});
        return S_OK;
    }
    void Drop(HWND control, const MSAAPROPID& property)
    {
        std::erase_if(annotations_, [&](const Annotation& annotation) {
            return annotation.control == control && IsEqualGUID(annotation.property, property);
        });
    }

    std::vector<Annotation> annotations_;
};

StandInService& Service()
{
    static StandInService service;
    return service;
}

// What COM hands whoever creates the service in this process.
class StandInFactory final : public IClassFactory {
public:
    HRESULT WINAPI QueryInterface(REFIID asked, void** object) override
    {
        *object =
            IsEqualIID(asked, IID_IUnknown) || IsEqualIID(asked, IID_IClassFactory) ? this : nullptr;
        return *object ? S_OK : E_NOINTERFACE;
    }
    ULONG WINAPI AddRef() override { return 2; }
    ULONG WINAPI Release() override { return 1; }
    HRESULT WINAPI CreateInstance(IUnknown* outer, REFIID asked, void** object) override
    {
        if (outer) return CLASS_E_NOAGGREGATION;
        return Service().QueryInterface(asked, object);
    }
    HRESULT WINAPI LockServer(BOOL) override { return S_OK; }
};

const char* const kFields[] = {"E_min", "E_med", "E_max"};
const std::wstring kZero = L"Яркость равна нулю";

class Annotations : public ::testing::Test {
protected:
    void SetUp() override
    {
        form.Native()->Show(SW_SHOWNORMAL);
        Pump(Window(), 50);
    }

    HWND Window() const { return form.Native()->Handle(); }
    toolkit::NumericEdit& Field(const char* name) const { return *form.FindNumericEdit(name); }
    HWND Handle(const char* field) const { return Field(field).Native()->Handle(); }

    toolkit::Form form{TormikLayout};
};

}  // namespace

// Until a reader asks a control for its object, what is set for it is only
// kept; the request hands the service what is kept then, and from then on
// every change goes to the service as it is made.
TEST_F(Annotations, WhatIsSetBeforeAReadersFirstRequestReachesTheServiceWithIt)
{
    Field("E_min").SetDescription(runtime::Utf8Text(kZero));
    Field("E_med").SetDescription(runtime::Utf8Text(kZero));
    Field("E_med").SetDescription("");
    for (const char* field : kFields) EXPECT_FALSE(Service().HoldsAnyFor(Handle(field))) << field;

    for (const char* field : kFields) {
        const AccessibleClient asked(Handle(field));
        EXPECT_EQ(Service().Of(Handle(field), PROPID_ACC_ROLE), Value(long{ROLE_SYSTEM_SPINBUTTON}))
            << field;
        EXPECT_EQ(Service().Of(Handle(field), kControlTypeProperty), Value(kSpinnerControlType))
            << field;
    }
    EXPECT_EQ(Service().Of(Handle("E_min"), PROPID_ACC_DESCRIPTION), Value(kZero));
    EXPECT_EQ(Service().Of(Handle("E_med"), PROPID_ACC_DESCRIPTION), std::nullopt);

    Field("E_min").SetDescription("");
    Field("E_max").SetDescription(runtime::Utf8Text(kZero));
    EXPECT_EQ(Service().Of(Handle("E_min"), PROPID_ACC_DESCRIPTION), std::nullopt);
    EXPECT_EQ(Service().Of(Handle("E_max"), PROPID_ACC_DESCRIPTION), Value(kZero));
    // A field its spinner lets go of is the edit it is again.
    form.FindUpDown("UpDown3")->Native()->Associate(nullptr);
    EXPECT_EQ(Service().Of(Handle("E_max"), PROPID_ACC_ROLE), std::nullopt);
    EXPECT_EQ(Service().Of(Handle("E_max"), kControlTypeProperty), std::nullopt);
}

// The service keeps what it is given apart from the window, whose handle the
// system may give to another.
TEST(AnnotationsOfAWindowThatGoes, AreClearedWithIt)
{
    std::vector<HWND> fields;
    {
        toolkit::Form form{TormikLayout};
        form.FindNumericEdit("E_min")->SetDescription(runtime::Utf8Text(kZero));
        for (const char* field : kFields) {
            fields.push_back(form.FindNumericEdit(field)->Native()->Handle());
            const AccessibleClient asked(fields.back());
        }
        ASSERT_TRUE(Service().HoldsAnyFor(fields[0]));
    }
    for (HWND field : fields) EXPECT_FALSE(Service().HoldsAnyFor(field));
}

// Each box's text is told as it was given; the error box is an alert, the
// message box the dialog the system makes of its class.
struct BoxKind {
    const char* name;
    bool error;
    std::optional<Value> role;

    friend void PrintTo(const BoxKind& kind, std::ostream* out) { *out << kind.name; }
};

class BoxAnnotations : public Annotations, public ::testing::WithParamInterface<BoxKind> {};

TEST_P(BoxAnnotations, TellTheBoxesKindAndItsMessageAsGiven)
{
    const BoxKind& kind = GetParam();
    const std::string given = "'12a' is not a valid integer value.";
    std::optional<Value> role, name, value;
    HWND shown = nullptr, text = nullptr;
    AnswerBoxes(
        [&] {
            if (kind.error)
                toolkit::ShowErrorBox(&form, "Project_tormik", given);
            else
                toolkit::ShowMessageBox(form, "Project_tormik", given);
        },
        [&](HWND box) {
            shown = box;
            text = BoxText(box);
            const AccessibleClient asked_box(box), asked_text(text);
            role = Service().Of(box, PROPID_ACC_ROLE);
            name = Service().Of(text, PROPID_ACC_NAME);
            value = Service().Of(text, PROPID_ACC_VALUE);
        });
    ASSERT_TRUE(shown);
    EXPECT_EQ(role, kind.role);
    EXPECT_EQ(name, Value(runtime::WideText(given)));
    EXPECT_EQ(value, Value(runtime::WideText(given)));
    EXPECT_FALSE(Service().HoldsAnyFor(shown));
    EXPECT_FALSE(Service().HoldsAnyFor(text));
}

INSTANTIATE_TEST_SUITE_P(Kinds, BoxAnnotations,
                         ::testing::Values(BoxKind{"Error", true, Value(long{ROLE_SYSTEM_ALERT})},
                                           BoxKind{"Message", false, std::nullopt}),
                         [](const auto& info) { return std::string(info.param.name); });

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    static StandInFactory factory;
    DWORD registration = 0;
    if (FAILED(CoRegisterClassObject(CLSID_AccPropServices, &factory, CLSCTX_INPROC_SERVER,
                                     REGCLS_MULTIPLEUSE, &registration))) {
        std::fputs("cannot register the annotation service's stand-in\n", stderr);
        return 1;
    }
    toolkit::Application application(argc, argv);
    const int result = RUN_ALL_TESTS();
    CoRevokeClassObject(registration);
    return result;
}
