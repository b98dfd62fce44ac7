/*
 * Creates the folder, fills a temporary file and renames it over the target, reporting failure as
 * false.
 */
#include "engine/core/whole_file.h"

#include <atomic>
#include <filesystem>
#include <fstream>

#include <unistd.h>

namespace eng {

bool writeFileWhole(const std::string& folder, const std::string& path, const std::function<void(std::ostream&)>& write) {
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec) return false;
    static std::atomic<unsigned> serial{0};
    // The process id separates processes, the serial calls within one.
    const std::string temp = path + ".tmp" + std::to_string(::getpid()) + "-" + std::to_string(serial++);
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        write(out);
        // Closing flushes buffered bytes, so a failure that shows only then is caught before the
        // rename.
        out.close();
        if (!out) {
            std::filesystem::remove(temp, ec);
            return false;
        }
    }
    std::filesystem::rename(temp, path, ec);
    if (!ec) return true;
    std::filesystem::remove(temp, ec);
    return false;
}

}  // namespace eng
