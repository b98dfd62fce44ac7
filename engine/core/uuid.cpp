/*
 * Draws sixteen random bytes, stamps the version and variant bits over them, and spells them out
 * as 36 lower-case characters.
 */
#include "engine/core/uuid.h"

#include <array>
#include <cstdint>
#include <random>

namespace eng {

std::string randomUuid() {
    std::random_device device;   // the OS's entropy source
    std::array<std::uint8_t, 16> bytes{};
    for (std::size_t i = 0; i < bytes.size(); i += 4) {
        const std::uint32_t word = device();
        // Each 32-bit word fills four bytes, lowest first; 16 is a multiple of 4, so i + b stays
        // inside the array.
        for (std::size_t b = 0; b < 4; ++b) bytes[i + b] = static_cast<std::uint8_t>(word >> (8 * b));
    }
    bytes[6] = static_cast<std::uint8_t>((bytes[6] & 0x0F) | 0x40);   // version 4
    bytes[8] = static_cast<std::uint8_t>((bytes[8] & 0x3F) | 0x80);   // the standard variant
    static const char* digits = "0123456789abcdef";
    std::string out;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (i == 4 || i == 6 || i == 8 || i == 10) out.push_back('-');
        out.push_back(digits[bytes[i] >> 4]);
        out.push_back(digits[bytes[i] & 0x0F]);
    }
    return out;
}

}  // namespace eng
