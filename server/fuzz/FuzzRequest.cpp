// Feeds arbitrary bytes to one endpoint's request reader (chosen by FUZZ_ENDPOINT at build time).
// Beyond not crashing, a body the reader accepts must agree with the key check that runs first.
#include <cstdlib>
#include <string>

#include "server/Protocol.h"

#define FUZZ_CAT2(a, b) a##b
#define FUZZ_CAT(a, b) FUZZ_CAT2(a, b)

namespace {

template <typename Parsed>
void Check(const Parsed& parsed, std::string_view body) {
    auto key = server::PeekKey(body);
    if (parsed.value) {
        if (!key || *key != parsed.value->key) std::abort();
        if (!parsed.error.empty()) std::abort();
        if (server::CodePointCount(parsed.value->key) < 0) std::abort();
    } else if (parsed.error.empty()) {
        std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, size_t size) {
    std::string_view body(reinterpret_cast<const char*>(data), size);
    Check(server::FUZZ_CAT(Parse, FUZZ_ENDPOINT)(body), body);
    (void)server::ResponseRefusal(server::Endpoint::FUZZ_ENDPOINT, std::string(body.substr(0, 8)), 1);
    return 0;
}
