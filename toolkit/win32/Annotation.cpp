#include "toolkit/win32/Annotation.h"

#include "toolkit/Dispatch.h"

#include <windows.h>
#include <commctrl.h>
#include <initguid.h>  // the service's identifiers defined here, not imported
#include <oleacc.h>

#include <map>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace toolkit::native {
namespace {

// UI Automation takes an annotation of one of its own properties under the
// property's identifier; mingw-w64's headers name neither this property nor
// the control type.
constexpr MSAAPROPID kControlTypeProperty{
    0xca774fea, 0x28ac, 0x4bc2, {0x94, 0xca, 0xac, 0xec, 0x6d, 0x6c, 0x10, 0xa3}};
constexpr long kSpinnerControlType = 50016;

// A property's value: the texts are strings, the roles numbers.
using Value = std::variant<std::wstring, long>;

struct Kept {
    MSAAPROPID property;
    Value value;
};

// What is set for one control, from the first value set until its window
// goes, while a subclass watches the control for a reader.
struct Annotations {
    std::vector<Kept> kept;
    bool asked = false;  // a reader has asked the control for its object
};

// COM is the reader's cost alone: ole32 is loaded, not imported, so that a
// run without a reader maps none of it.
template <typename Function>
Function* FromOle(const char* name)
{
    static const HMODULE ole = LoadLibraryW(L"ole32.dll");
    return ole ? reinterpret_cast<Function*>(reinterpret_cast<void*>(GetProcAddress(ole, name)))
               : nullptr;
}

// Made when a reader first asks, kept for the process's life.
IAccPropServices* Service()
{
    static IAccPropServices* const service = [] {
        auto* initialise = FromOle<decltype(CoInitializeEx)>("CoInitializeEx");
        auto* create = FromOle<decltype(CoCreateInstance)>("CoCreateInstance");
        IAccPropServices* made = nullptr;
        if (!initialise || !create) return made;
        initialise(nullptr, COINIT_APARTMENTTHREADED);
        if (FAILED(create(CLSID_AccPropServices, nullptr, CLSCTX_INPROC_SERVER, IID_IAccPropServices,
                          reinterpret_cast<void**>(&made))))
            return static_cast<IAccPropServices*>(nullptr);
        return made;
    }();
    return service;
}

void Hand(IAccPropServices* service, HWND control, const Kept& kept)
{
    if (const auto* text = std::get_if<std::wstring>(&kept.value)) {
        std::wstring copy(*text);  // the service takes a string it may write
        service->SetHwndPropStr(control, OBJID_CLIENT, CHILDID_SELF, kept.property, copy.data());
        return;
    }
    VARIANT number{};
    number.vt = VT_I4;
    number.lVal = std::get<long>(kept.value);
    service->SetHwndProp(control, OBJID_CLIENT, CHILDID_SELF, kept.property, number);
}

void Asked(HWND control, Annotations& annotations)
{
    if (annotations.asked) return;
    annotations.asked = true;
    if (annotations.kept.empty()) return;
    if (IAccPropServices* service = Service())
        for (const Kept& kept : annotations.kept) Hand(service, control, kept);
}

void Gone(HWND control, const Annotations& annotations)
{
    if (!annotations.asked || annotations.kept.empty()) return;
    IAccPropServices* service = Service();
    if (!service) return;
    std::vector<MSAAPROPID> properties;
    for (const Kept& kept : annotations.kept) properties.push_back(kept.property);
    service->ClearHwndProps(control, OBJID_CLIENT, CHILDID_SELF, properties.data(),
                            static_cast<int>(properties.size()));
}

// Every watched control's annotations; the one GUI thread's.
std::map<HWND, Annotations>& Watched()
{
    static std::map<HWND, Annotations> watched;
    return watched;
}

LRESULT CALLBACK Watch(HWND control, UINT message, WPARAM wparam, LPARAM lparam, UINT_PTR,
                       DWORD_PTR data)
{
    auto& annotations = *reinterpret_cast<Annotations*>(data);
    if (message == WM_GETOBJECT) Dispatch([&] { Asked(control, annotations); });
    if (message == WM_NCDESTROY) {
        RemoveWindowSubclass(control, &Watch, 0);
        Dispatch([&] { Gone(control, annotations); });
        Watched().erase(control);
    }
    return DefSubclassProc(control, message, wparam, lparam);
}

Annotations* Find(HWND control)
{
    const auto found = Watched().find(control);
    return found == Watched().end() ? nullptr : &found->second;
}

// The control's annotations, watched from the first one on; none for a
// control that cannot be watched (another thread's).
Annotations* Of(HWND control)
{
    if (Annotations* found = Find(control)) return found;
    Annotations& made = Watched()[control];
    if (SetWindowSubclass(control, &Watch, 0, reinterpret_cast<DWORD_PTR>(&made))) return &made;
    Watched().erase(control);
    return nullptr;
}

// Sets one property; none clears it.
void Set(HWND control, const MSAAPROPID& property, std::optional<Value> value)
{
    // Clearing what was never set watches nothing.
    Annotations* annotations = value ? Of(control) : Find(control);
    if (!annotations) return;
    std::erase_if(annotations->kept,
                  [&](const Kept& kept) { return IsEqualGUID(kept.property, property); });
    if (value) annotations->kept.push_back({property, std::move(*value)});
    if (!annotations->asked) return;
    IAccPropServices* service = Service();
    if (!service) return;
    if (value)
        Hand(service, control, annotations->kept.back());
    else
        service->ClearHwndProps(control, OBJID_CLIENT, CHILDID_SELF, &property, 1);
}

MSAAPROPID Property(Annotated which)
{
    switch (which) {
    case Annotated::Name:
        return PROPID_ACC_NAME;
    case Annotated::Value:
        return PROPID_ACC_VALUE;
    case Annotated::Description:
        break;
    }
    return PROPID_ACC_DESCRIPTION;
}

// A role's Active Accessibility role and UI Automation control type; none
// leaves the proxy's own.
struct RoleValues {
    std::optional<Value> role;
    std::optional<Value> control_type;
};

RoleValues ValuesOf(Role role)
{
    switch (role) {
    case Role::SpinButton:
        return {long{ROLE_SYSTEM_SPINBUTTON}, kSpinnerControlType};
    case Role::Alert:
        // UI Automation has no control type for an alert: the box stays the
        // window its proxy makes it.
        return {long{ROLE_SYSTEM_ALERT}, std::nullopt};
    case Role::OfItsClass:
        break;
    }
    return {};
}

}  // namespace

void Annotate(HWND__* control, Annotated which, std::wstring_view text)
{
    Set(control, Property(which),
        text.empty() ? std::nullopt : std::optional<Value>(std::wstring(text)));
}

void Annotate(HWND__* control, Role role)
{
    RoleValues values = ValuesOf(role);
    Set(control, PROPID_ACC_ROLE, std::move(values.role));
    Set(control, kControlTypeProperty, std::move(values.control_type));
}

}  // namespace toolkit::native
