#pragma once
// SHA-256 of a byte string, as lower-case hex. The back-end stand-in keeps only this digest of
// an account's credential, never the credential itself.
#include <string>
#include <string_view>

namespace eng {

std::string sha256Hex(std::string_view bytes);

}  // namespace eng
