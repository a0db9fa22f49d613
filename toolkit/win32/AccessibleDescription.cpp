#include "toolkit/win32/AccessibleDescription.h"

#include <windows.h>
#include <initguid.h>  // the service's identifiers defined here, not imported
#include <oleacc.h>

#include <string>

namespace toolkit::native {
namespace {

bool service_made = false;

// Made on first use, so that a window that never describes a control loads
// no COM; kept for the process's life, on its one GUI thread.
IAccPropServices* Service()
{
    static IAccPropServices* const service = [] {
        service_made = true;
        CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
        IAccPropServices* made = nullptr;
        if (FAILED(CoCreateInstance(CLSID_AccPropServices, nullptr, CLSCTX_INPROC_SERVER,
                                    IID_IAccPropServices, reinterpret_cast<void**>(&made))))
            return static_cast<IAccPropServices*>(nullptr);
        return made;
    }();
    return service;
}

void Clear(IAccPropServices* service, HWND control)
{
    MSAAPROPID property = PROPID_ACC_DESCRIPTION;
    service->ClearHwndProps(control, OBJID_CLIENT, CHILDID_SELF, &property, 1);
}

}  // namespace

void SetAccessibleDescription(HWND__* control, std::wstring_view description)
{
    IAccPropServices* service = Service();
    if (!service) return;
    if (description.empty()) {
        Clear(service, control);
        return;
    }
    std::wstring text(description);
    service->SetHwndPropStr(control, OBJID_CLIENT, CHILDID_SELF, PROPID_ACC_DESCRIPTION, text.data());
}

void ForgetAccessibleDescription(HWND__* control)
{
    if (!service_made) return;
    if (IAccPropServices* service = Service()) Clear(service, control);
}

}  // namespace toolkit::native
