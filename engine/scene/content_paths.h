#pragma once
// Where content lives: $KAASU_CONTENT, else the content folder of the source tree the binary
// was built from.
#include <string>

namespace eng {

std::string contentRoot();
void setContentRoot(std::string root);   // tests and the app's --content flag

}  // namespace eng
