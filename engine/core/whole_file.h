#pragma once
// Writing a file whole or not at all: the bytes go to a private temporary name beside the file and
// are renamed into place once written, so a reader never sees half a file and two writers of the
// same file leave one whole file.
#include <functional>
#include <ostream>
#include <string>

namespace eng {

// `write` puts the file's bytes on the stream; false when the folder cannot be made or the bytes
// cannot be written or moved into place (nothing is left behind then).
bool writeFileWhole(const std::string& folder, const std::string& path, const std::function<void(std::ostream&)>& write);

}  // namespace eng
