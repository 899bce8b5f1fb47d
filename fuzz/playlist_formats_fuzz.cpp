// libFuzzer entry: the readers of other players' lists and the .m3u8 writer.
#include "fuzz_checks.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    tarvina::fuzz::checkPlaylistFormats(data, size);
    return 0;
}
