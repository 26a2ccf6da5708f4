#pragma once
#include <array>
#include <string>

namespace server {

/// Argon2id hashes of pass codes. The code is first keyed with the server's pepper (HMAC-SHA-256),
/// so a stolen database alone cannot be searched for codes.
class PassHasher {
  public:
    PassHasher(const std::string& pepper, int ops, int memKib);

    /// The encoded hash to store; throws std::runtime_error when memory for it cannot be had.
    std::string Hash(const std::string& pass) const;
    /// True only when `pass` made `stored`.
    bool Verify(const std::string& stored, const std::string& pass) const;
    /// Costs as much as a real check, for IDs that have no save, so timing tells nothing.
    void VerifyNothing(const std::string& pass) const;

  private:
    std::array<unsigned char, 32> Keyed(const std::string& pass) const;

    std::array<unsigned char, 32> _pepperKey{};
    unsigned long long _ops;
    size_t _memBytes;
    std::string _dummyHash;
};

/// True when the text matches `expected`, in time that does not depend on where they differ.
bool SameSecret(const std::string& given, const std::string& expected);

/// `bytes` random bytes as lowercase hex.
std::string RandomHex(size_t bytes);

/// SHA-256 of `data` as lowercase hex.
std::string Sha256Hex(const std::string& data);

}  // namespace server
