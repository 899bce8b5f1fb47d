// libFuzzer entry: the playlist reader and writer.
#include "fuzz_checks.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    tarvina::fuzz::checkPlaylist(data, size);
    return 0;
}
