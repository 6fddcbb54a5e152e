/*
 * Loads libraries with dlopen, resolving every symbol at load and keeping them from later loaded
 * libraries; dlclose releases each on destruction.
 */
#include "kit/platform/Library.h"

#include <dlfcn.h>

namespace platform {

std::unique_ptr<Library> Library::Open(const char* name) {
    void* handle = dlopen(name, RTLD_NOW | RTLD_LOCAL);
    return handle ? std::unique_ptr<Library>(new Library(handle)) : nullptr;
}

Library::~Library() { dlclose(Handle); }

void* Library::Find(const char* symbol) const { return dlsym(Handle, symbol); }

}  // namespace platform
