#pragma once
// RC4, the stream cipher of the package sections. A fresh Rc4 per section:
// every section is enciphered with the keystream from its start.

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

namespace package {

class Rc4 {
public:
    // `key` must hold 1 to 256 bytes.
    explicit Rc4(std::span<const std::uint8_t> key);

    // Enciphers or deciphers (the same operation) in place.
    void apply(std::span<std::uint8_t> bytes);

private:
    std::array<std::uint8_t, 256> state_{};
    std::uint8_t i_ = 0;
    std::uint8_t j_ = 0;
};

}  // namespace package
