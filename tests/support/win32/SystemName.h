#pragma once

// The system a Windows test runs on, as a skip names it: Wine tells its
// version through ntdll, which Windows' own lacks.

#include <windows.h>

#include <string>

namespace test_support {

inline std::string SystemName()
{
    using WineVersion = const char* (*)();
    const FARPROC found = GetProcAddress(GetModuleHandleW(L"ntdll.dll"), "wine_get_version");
    if (!found) return "Windows";
    return std::string("Wine ") + reinterpret_cast<WineVersion>(reinterpret_cast<void*>(found))();
}

}  // namespace test_support
