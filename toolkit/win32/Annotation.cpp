#include "toolkit/win32/Annotation.h"

#include <windows.h>
#include <initguid.h>  // the service's identifiers defined here, not imported
#include <oleacc.h>

#include <algorithm>
#include <string>
#include <vector>

namespace toolkit::native {
namespace {

struct Kept {
    HWND control;
    Annotated which;
    std::wstring text;
};

// What was set before any reader asked; the one GUI thread's.
std::vector<Kept>& KeptTexts()
{
    static std::vector<Kept> kept;
    return kept;
}

bool requested = false;

// Made when a reader first asks, kept for the process's life.
IAccPropServices* Service()
{
    static IAccPropServices* const service = [] {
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

void Apply(IAccPropServices* service, HWND control, Annotated which, std::wstring_view text)
{
    MSAAPROPID property = Property(which);
    if (text.empty()) {
        service->ClearHwndProps(control, OBJID_CLIENT, CHILDID_SELF, &property, 1);
        return;
    }
    std::wstring copy(text);
    service->SetHwndPropStr(control, OBJID_CLIENT, CHILDID_SELF, property, copy.data());
}

void Drop(HWND control, const Annotated* which)
{
    std::erase_if(KeptTexts(), [&](const Kept& kept) {
        return kept.control == control && (!which || kept.which == *which);
    });
}

}  // namespace

void Annotate(HWND__* control, Annotated which, std::wstring_view text)
{
    if (!requested) {
        Drop(control, &which);
        if (!text.empty()) KeptTexts().push_back({control, which, std::wstring(text)});
        return;
    }
    if (IAccPropServices* service = Service()) Apply(service, control, which, text);
}

void ObjectRequested()
{
    if (requested) return;
    requested = true;
    if (IAccPropServices* service = Service())
        for (const Kept& kept : KeptTexts()) Apply(service, kept.control, kept.which, kept.text);
    KeptTexts().clear();
}

void ForgetAnnotations(HWND__* control)
{
    Drop(control, nullptr);
    if (!requested) return;
    IAccPropServices* service = Service();
    if (!service) return;
    MSAAPROPID properties[] = {PROPID_ACC_NAME, PROPID_ACC_VALUE, PROPID_ACC_DESCRIPTION};
    service->ClearHwndProps(control, OBJID_CLIENT, CHILDID_SELF, properties, 3);
}

}  // namespace toolkit::native
