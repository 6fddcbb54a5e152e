// Names inside archives through the code-page conversion. The first byte picks the code page, the
// rest is a name, taken both as a path component the game asks for (UTF-8) and as a name stored in
// an archive. In a Unicode code page every name that converts must come back unchanged, and the
// lookup record of any name must be whole: padded to its word count with the byte sum it states.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "kit/files/ArchiveName.h"
#include "kit/files/CodePage.h"

namespace {

constexpr uint32_t CodePages[] = {932, 936, 949, 950, 1200, 1201, 32766, 32767, 65001};

bool IsUnicode(uint32_t codePage) { return codePage == 65001 || kit::CodeUnitSize(codePage) > 1; }

void CheckRecord(const std::string& encoded, uint32_t codePage) {
    const kit::ArchiveName name = kit::ArchiveName::Make(encoded, codePage);
    if (name.Upper.size() != 4 * size_t{name.Words}) std::abort();
    uint32_t sum = 0;
    for (char c : name.Upper) sum += static_cast<uint8_t>(c);
    if (static_cast<uint16_t>(sum) != name.Sum) std::abort();
    if (name.Record(encoded).size() != 4 + 8 * size_t{name.Words}) std::abort();
    const std::string stripped = kit::StripNamePadding(name.Upper, codePage);
    if (stripped.size() > encoded.size() || stripped.size() % kit::CodeUnitSize(codePage) != 0 &&
                                                stripped.size() != encoded.size())
        std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0 || size > 4096) return 0;
    const uint32_t codePage = CodePages[data[0] % std::size(CodePages)];
    const std::string bytes(reinterpret_cast<const char*>(data + 1), size - 1);

    std::string encoded;
    if (kit::FromUtf8(bytes, codePage, encoded)) {
        CheckRecord(encoded, codePage);
        std::string back;
        if (IsUnicode(codePage) && (!kit::ToUtf8(encoded, codePage, back) || back != bytes))
            std::abort();
    }
    std::string utf8;
    if (kit::ToUtf8(bytes, codePage, utf8)) CheckRecord(bytes, codePage);
    if (kit::AsciiUpperCase(bytes, codePage).size() != bytes.size()) std::abort();
    return 0;
}
