#pragma once

// What the system's accessibility proxies tell a screen reader of a window
// (Microsoft Active Accessibility): a test executable that includes this
// links oleacc.

#include <windows.h>
#include <initguid.h>
#include <oleacc.h>

#include <optional>
#include <string>

namespace test_support {

// One text of a window's client object as a reader asks for it; none where
// the proxy gives none.
enum class AccessibleText { Name, Value, Description };

inline std::optional<std::wstring> Accessible(HWND window, AccessibleText which)
{
    IAccessible* object = nullptr;
    if (FAILED(AccessibleObjectFromWindow(window, static_cast<DWORD>(OBJID_CLIENT), IID_IAccessible,
                                          reinterpret_cast<void**>(&object))))
        return std::nullopt;
    VARIANT self{};
    self.vt = VT_I4;
    self.lVal = CHILDID_SELF;
    BSTR text = nullptr;
    const HRESULT got = which == AccessibleText::Name    ? object->get_accName(self, &text)
                        : which == AccessibleText::Value ? object->get_accValue(self, &text)
                                                         : object->get_accDescription(self, &text);
    object->Release();
    if (got != S_OK || !text) return std::nullopt;
    std::wstring answer(text, SysStringLen(text));
    SysFreeString(text);
    return answer;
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

}  // namespace test_support
