#pragma once

// What the system's accessibility proxies tell a screen reader of a window
// (Microsoft Active Accessibility), read in-process from the program's own
// thread, and the value-change events a reader hears: a test executable that
// includes this links oleacc.

#include "support/win32/SystemName.h"

#include <windows.h>
#include <initguid.h>
#include <oleacc.h>

#include <optional>
#include <string>
#include <string_view>

namespace test_support {

// IAccessible's interface identifier, spelled out: some import libraries
// define IID_IAccessible wrongly, and the proxy then answers E_NOINTERFACE.
inline constexpr GUID kAccessibleInterface{
    0x618736E0, 0x3C3D, 0x11CF, {0x81, 0x0C, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71}};

// Why a reader's check is skipped: the system it ran on, and what it lacks.
inline std::string Lacks(std::string_view what)
{
    return SystemName() + " lacks " + std::string(what);
}

// The proxy's object of a window's client area, as a reader gets it, held
// while this lives; empty where there is none.
class AccessibleClient {
public:
    explicit AccessibleClient(HWND window)
    {
        if (FAILED(AccessibleObjectFromWindow(window, static_cast<DWORD>(OBJID_CLIENT),
                                              kAccessibleInterface,
                                              reinterpret_cast<void**>(&object_))))
            object_ = nullptr;
    }
    ~AccessibleClient()
    {
        if (object_) object_->Release();
    }
    AccessibleClient(const AccessibleClient&) = delete;
    AccessibleClient& operator=(const AccessibleClient&) = delete;

    IAccessible* operator->() const { return object_; }
    explicit operator bool() const { return object_ != nullptr; }

private:
    IAccessible* object_ = nullptr;
};

inline VARIANT Self()
{
    VARIANT self{};
    self.vt = VT_I4;
    self.lVal = CHILDID_SELF;
    return self;
}

// One text of a window's client object as a reader asks for it; none where
// the proxy gives none.
enum class AccessibleText { Name, Value, Description };

inline std::optional<std::wstring> Accessible(HWND window, AccessibleText which)
{
    const AccessibleClient object(window);
    if (!object) return std::nullopt;
    BSTR text = nullptr;
    const HRESULT got = which == AccessibleText::Name    ? object->get_accName(Self(), &text)
                        : which == AccessibleText::Value ? object->get_accValue(Self(), &text)
                                                         : object->get_accDescription(Self(), &text);
    if (got != S_OK || !text) return std::nullopt;
    std::wstring answer(text, SysStringLen(text));
    SysFreeString(text);
    return answer;
}

// The role a reader announces a window's client object by (ROLE_SYSTEM_...);
// none where the proxy gives none.
inline std::optional<long> AccessibleRole(HWND window)
{
    const AccessibleClient object(window);
    if (!object) return std::nullopt;
    VARIANT role{};
    if (object->get_accRole(Self(), &role) != S_OK || role.vt != VT_I4) return std::nullopt;
    return role.lVal;
}

// Whether the system's annotation service, which the program describes its
// controls through, keeps what it is given (Wine's answers E_NOTIMPL).
inline bool AnnotationsKept(HWND window)
{
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    IAccPropServices* service = nullptr;
    if (FAILED(CoCreateInstance(CLSID_AccPropServices, nullptr, CLSCTX_INPROC_SERVER,
                                IID_IAccPropServices, reinterpret_cast<void**>(&service))))
        return false;
    wchar_t probe[] = L"probe";
    const HRESULT set = service->SetHwndPropStr(window, static_cast<DWORD>(OBJID_CLIENT), CHILDID_SELF,
                                                PROPID_ACC_HELP, probe);
    if (SUCCEEDED(set)) {
        MSAAPROPID help = PROPID_ACC_HELP;
        service->ClearHwndProps(window, static_cast<DWORD>(OBJID_CLIENT), CHILDID_SELF, &help, 1);
    }
    service->Release();
    return SUCCEEDED(set);
}

// Counts the value-change events raised for a window's client object while
// this lives, as a reader's hook in the program's process hears them: inside
// the call that raises each. One at a time.
class ValueChanges {
public:
    explicit ValueChanges(HWND window)
        : hook_(SetWinEventHook(EVENT_OBJECT_VALUECHANGE, EVENT_OBJECT_VALUECHANGE,
                                GetModuleHandleW(nullptr), &Hear, GetCurrentProcessId(), 0,
                                WINEVENT_INCONTEXT))
    {
        Listened() = window;
        Count() = 0;
    }
    ~ValueChanges()
    {
        if (hook_) UnhookWinEvent(hook_);
        Listened() = nullptr;
    }
    ValueChanges(const ValueChanges&) = delete;
    ValueChanges& operator=(const ValueChanges&) = delete;

    bool Listening() const { return hook_ != nullptr; }
    int Heard() const { return Count(); }

private:
    static HWND& Listened()
    {
        static HWND window = nullptr;
        return window;
    }
    static int& Count()
    {
        static int count = 0;
        return count;
    }
    static void CALLBACK Hear(HWINEVENTHOOK, DWORD, HWND window, LONG object, LONG child, DWORD, DWORD)
    {
        if (window == Listened() && object == OBJID_CLIENT && child == CHILDID_SELF) ++Count();
    }

    HWINEVENTHOOK hook_;
};

}  // namespace test_support
