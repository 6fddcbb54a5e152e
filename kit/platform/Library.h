// A library loaded while the program runs, for what the game can do without (the font).
#pragma once

#include <memory>

namespace platform {

class Library {
public:
    // The library by its installed name, or nullptr when it cannot be loaded.
    static std::unique_ptr<Library> Open(const char* name);
    ~Library();
    Library(const Library&) = delete;
    Library& operator=(const Library&) = delete;
    // The address of a call, or nullptr.
    void* Find(const char* symbol) const;
    // The call into `call`, typed; false when the library lacks it.
    template <typename Call>
    bool Find(const char* symbol, Call& call) const {
        call = reinterpret_cast<Call>(Find(symbol));
        return call != nullptr;
    }

private:
    explicit Library(void* handle) : Handle(handle) {}
    void* Handle;
};

}  // namespace platform
