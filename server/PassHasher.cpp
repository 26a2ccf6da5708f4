/*
 * Turns pass codes into storable hashes and checks them in two steps: Keyed mixes the code with a
 * key derived from the pepper, then Argon2id works on that 32-byte result. Hash and Verify share
 * Keyed, so a changed pepper makes every hash stored before it fail. The free functions supply
 * secret comparison, random text and digests.
 */
#include "server/PassHasher.h"

#include <sodium.h>

#include <stdexcept>
#include <vector>

namespace server {
namespace {

// The static runs sodium_init once, even with several threads arriving together; a failure is
// remembered, and each later call throws again.
void InitSodium() {
    static const bool ready = sodium_init() >= 0;
    if (!ready) throw std::runtime_error("libsodium could not start");
}

// sodium_bin2hex also writes a closing NUL, hence the extra character that is removed again: 16
// bytes need 33 places and give 32 digits.
std::string Hex(const unsigned char* data, size_t n) {
    std::string out(n * 2 + 1, '\0');
    sodium_bin2hex(out.data(), out.size(), data, n);
    out.pop_back();
    return out;
}

}  // namespace

PassHasher::PassHasher(const std::string& pepper, int ops, int memKib)
    : _ops(static_cast<unsigned long long>(ops)), _memBytes(static_cast<size_t>(memKib) * 1024) {
    InitSodium();
    crypto_generichash(_pepperKey.data(), _pepperKey.size(), reinterpret_cast<const unsigned char*>(pepper.data()),
                       pepper.size(), nullptr, 0);
    // Must come last, because Hash already uses the pepper key and both cost settings.
    _dummyHash = Hash(RandomHex(16));
}

std::array<unsigned char, 32> PassHasher::Keyed(const std::string& pass) const {
    std::array<unsigned char, 32> out{};
    crypto_auth_hmacsha256_state st;
    crypto_auth_hmacsha256_init(&st, _pepperKey.data(), _pepperKey.size());
    crypto_auth_hmacsha256_update(&st, reinterpret_cast<const unsigned char*>(pass.data()), pass.size());
    crypto_auth_hmacsha256_final(&st, out.data());
    return out;
}

// libsodium picks a fresh salt for each call, so hashing one code twice gives different strings;
// compare through Verify, never by equality.
std::string PassHasher::Hash(const std::string& pass) const {
    auto keyed = Keyed(pass);
    char out[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str_alg(out, reinterpret_cast<const char*>(keyed.data()), keyed.size(), _ops, _memBytes,
                              crypto_pwhash_ALG_ARGON2ID13) != 0)
        throw std::runtime_error("out of memory while hashing a pass code");
    sodium_memzero(keyed.data(), keyed.size());
    return out;
}

// Salt and cost are read from `stored`, so hashes made under earlier cost settings still verify. A
// malformed string gives false.
bool PassHasher::Verify(const std::string& stored, const std::string& pass) const {
    auto keyed = Keyed(pass);
    bool ok = crypto_pwhash_str_verify(stored.c_str(), reinterpret_cast<const char*>(keyed.data()), keyed.size()) == 0;
    sodium_memzero(keyed.data(), keyed.size());
    return ok;
}

void PassHasher::VerifyNothing(const std::string& pass) const { (void)Verify(_dummyHash, pass); }

bool SameSecret(const std::string& given, const std::string& expected) {
    InitSodium();
    // Compare digests so neither the length nor the content leaks through timing.
    unsigned char a[32], b[32];
    crypto_generichash(a, sizeof a, reinterpret_cast<const unsigned char*>(given.data()), given.size(), nullptr, 0);
    crypto_generichash(b, sizeof b, reinterpret_cast<const unsigned char*>(expected.data()), expected.size(), nullptr, 0);
    return sodium_memcmp(a, b, sizeof a) == 0;
}

std::string RandomHex(size_t bytes) {
    InitSodium();
    std::vector<unsigned char> buf(bytes);
    randombytes_buf(buf.data(), buf.size());
    return Hex(buf.data(), buf.size());
}

std::string Sha256Hex(const std::string& data) {
    InitSodium();
    unsigned char digest[crypto_hash_sha256_BYTES];
    crypto_hash_sha256(digest, reinterpret_cast<const unsigned char*>(data.data()), data.size());
    return Hex(digest, sizeof digest);
}

}  // namespace server
