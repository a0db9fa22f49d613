#include "toolkit/win32/Annotation.h"

#include <windows.h>
#include <initguid.h>  // the service's identifiers defined here, not imported
#include <oleacc.h>

#include <string>

namespace toolkit::native {
namespace {

bool service_made = false;

// Made on first use, so that a window that annotates nothing loads no COM;
// kept for the process's life, on its one GUI thread.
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

}  // namespace

void Annotate(HWND__* control, Annotated which, std::wstring_view text)
{
    IAccPropServices* service = Service();
    if (!service) return;
    MSAAPROPID property = Property(which);
    if (text.empty()) {
        service->ClearHwndProps(control, OBJID_CLIENT, CHILDID_SELF, &property, 1);
        return;
    }
    std::wstring copy(text);
    service->SetHwndPropStr(control, OBJID_CLIENT, CHILDID_SELF, property, copy.data());
}

void ForgetAnnotations(HWND__* control)
{
    if (!service_made) return;
    IAccPropServices* service = Service();
    if (!service) return;
    MSAAPROPID properties[] = {PROPID_ACC_NAME, PROPID_ACC_VALUE, PROPID_ACC_DESCRIPTION};
    service->ClearHwndProps(control, OBJID_CLIENT, CHILDID_SELF, properties, 3);
}

}  // namespace toolkit::native
