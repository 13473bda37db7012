// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/support/TempDir.h"

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace kivo::test {

TempDir::TempDir()
{
    std::string pattern = (std::filesystem::temp_directory_path() / "kivo-test-XXXXXX").string();
    // mkdtemp fills in the six X's in place, so `pattern` becomes the path of the directory it
    // made.
    if (!::mkdtemp(pattern.data()))
        throw std::runtime_error("cannot create a temporary directory");
    path_ = pattern;
}

TempDir::~TempDir()
{
    std::error_code ec;
    // The error_code form keeps a failed removal from throwing out of the destructor.
    std::filesystem::remove_all(path_, ec);
}

std::string TempDir::read(const std::string& name) const
{
    // Binary mode, so bytes come back as written, line ends included.
    std::ifstream in(file(name), std::ios::binary);
    std::ostringstream content;
    content << in.rdbuf();
    return content.str();
}

void TempDir::write(const std::string& name, const std::string& content) const
{
    // The temporary stream empties the file, writes, and closes at the end of the statement.
    std::ofstream(file(name), std::ios::binary) << content;
}

} // namespace kivo::test
