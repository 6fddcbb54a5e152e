/*
 * Converts with the system's MultiByteToWideChar and WideCharToMultiByte, going through UTF-16 in
 * both directions, for code pages 932, 936, 949, 950 and 65001 only. Each function clears its
 * output first, so a failure leaves it empty. Each one also sizes its buffer with a first call
 * that only measures.
 */
#include "kit/platform/CodePages.h"

#include <windows.h>

#include "kit/platform/WideText.h"

namespace platform {

namespace {

bool Known(uint32_t codePage) {
    return codePage == 932 || codePage == 936 || codePage == 949 || codePage == 950 || codePage == 65001;
}

}  // namespace

// The system's own converter, which knows code page 932's NEC and IBM rows. UTF-16 and UTF-32
// have no code page of the system's converter; the archives here name their files in 932.
bool ConvertToUtf8(const std::string& encoded, uint32_t codePage, std::string& utf8) {
    utf8.clear();
    if (!Known(codePage)) return false;
    // Empty input converts to empty here; otherwise it would reach the length check, where 0 means
    // failure.
    if (encoded.empty()) return true;
    const int length = MultiByteToWideChar(codePage, MB_ERR_INVALID_CHARS, encoded.data(),
                                           static_cast<int>(encoded.size()), nullptr, 0);
    if (length <= 0) return false;
    std::wstring wide(static_cast<size_t>(length), L'\0');
    MultiByteToWideChar(codePage, MB_ERR_INVALID_CHARS, encoded.data(), static_cast<int>(encoded.size()),
                        wide.data(), length);
    utf8 = Utf8(wide);
    return true;
}

bool ConvertFromUtf8(const std::string& utf8, uint32_t codePage, std::string& encoded) {
    encoded.clear();
    if (!Known(codePage)) return false;
    if (utf8.empty()) return true;
    const int wideLength =
        MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
    if (wideLength <= 0) return false;
    const std::wstring wide = Wide(utf8);
    BOOL lost = FALSE;
    // For UTF-8 the system refuses a lost-character flag, so none is passed. For the other code
    // pages, lost turns true when a character had to be replaced by the default one.
    const BOOL* lostFlag = codePage == 65001 ? nullptr : &lost;
    const int length = WideCharToMultiByte(codePage, 0, wide.data(), static_cast<int>(wide.size()), nullptr, 0,
                                           nullptr, const_cast<BOOL*>(lostFlag));
    if (length <= 0 || lost) return false;
    encoded.assign(static_cast<size_t>(length), '\0');
    WideCharToMultiByte(codePage, 0, wide.data(), static_cast<int>(wide.size()), encoded.data(), length, nullptr,
                        nullptr);
    return true;
}

}  // namespace platform
