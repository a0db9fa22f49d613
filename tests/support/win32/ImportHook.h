#pragma once

#include <windows.h>

#include <cstring>

namespace test_support {

// While it lives, calls this executable makes to `function` of `library`
// go to `replacement`: its entry in the executable's import table is
// replaced, so that a test sees what the program asks of the system without
// the program offering any seam for it. Found() is false where the
// executable imports no such function.
class ImportHook {
public:
    ImportHook(const char* library, const char* function, const void* replacement)
    {
        auto* const base = reinterpret_cast<BYTE*>(GetModuleHandleW(nullptr));
        const auto* const dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(base);
        const auto* const headers = reinterpret_cast<const IMAGE_NT_HEADERS*>(base + dos->e_lfanew);
        const IMAGE_DATA_DIRECTORY& imports =
            headers->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT];
        for (auto* import =
                 reinterpret_cast<const IMAGE_IMPORT_DESCRIPTOR*>(base + imports.VirtualAddress);
             imports.VirtualAddress && import->Name; ++import) {
            if (_stricmp(reinterpret_cast<const char*>(base + import->Name), library) != 0) continue;
            const auto* names =
                reinterpret_cast<const IMAGE_THUNK_DATA*>(base + import->OriginalFirstThunk);
            auto* addresses = reinterpret_cast<IMAGE_THUNK_DATA*>(base + import->FirstThunk);
            for (; names->u1.AddressOfData; ++names, ++addresses) {
                if (IMAGE_SNAP_BY_ORDINAL(names->u1.Ordinal)) continue;
                const auto* named =
                    reinterpret_cast<const IMAGE_IMPORT_BY_NAME*>(base + names->u1.AddressOfData);
                if (std::strcmp(reinterpret_cast<const char*>(named->Name), function) != 0) continue;
                entry_ = reinterpret_cast<const void**>(&addresses->u1.Function);
                original_ = Swap(replacement);
                return;
            }
        }
    }
    ~ImportHook()
    {
        if (entry_) Swap(original_);
    }
    ImportHook(const ImportHook&) = delete;
    ImportHook& operator=(const ImportHook&) = delete;

    bool Found() const { return entry_ != nullptr; }

private:
    const void* Swap(const void* address)
    {
        DWORD protection = 0;
        VirtualProtect(entry_, sizeof *entry_, PAGE_READWRITE, &protection);
        const void* previous = *entry_;
        *entry_ = address;
        VirtualProtect(entry_, sizeof *entry_, protection, &protection);
        return previous;
    }

    const void** entry_ = nullptr;
    const void* original_ = nullptr;
};

}  // namespace test_support
