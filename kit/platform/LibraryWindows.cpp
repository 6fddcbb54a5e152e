/*
 * Loads libraries with LoadLibraryW after converting the name with Wide, finds calls with
 * GetProcAddress, and releases them with FreeLibrary when the Library is destroyed.
 */
#include "kit/platform/Library.h"

#include <windows.h>

#include "kit/platform/WideText.h"

namespace platform {

std::unique_ptr<Library> Library::Open(const char* name) {
    HMODULE handle = LoadLibraryW(Wide(name).c_str());
    return handle ? std::unique_ptr<Library>(new Library(handle)) : nullptr;
}

Library::~Library() { FreeLibrary(static_cast<HMODULE>(Handle)); }

void* Library::Find(const char* symbol) const {
    return reinterpret_cast<void*>(GetProcAddress(static_cast<HMODULE>(Handle), symbol));
}

}  // namespace platform
