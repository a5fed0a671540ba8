// A fresh directory under the system's temporary directory, removed with everything in it.
#pragma once

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

// The constructor makes the directory and keeps its path in root, to which the helpers join file
// names; the destructor deletes the tree, so the object must outlive the use of its paths.
class TempDir {
public:
  TempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "velox-test-XXXXXX").string();
    // mkdtemp writes the final name over the six X's in place, so pattern itself becomes the path.
    root = mkdtemp(pattern.data()) ? pattern : std::string();
  }
  ~TempDir() {
    std::error_code ignored;
    // Gives back owner rights a test may have taken away, without which remove_all could not empty
    // the directory.
    std::filesystem::permissions(root, std::filesystem::perms::owner_all, std::filesystem::perm_options::add, ignored);
    std::filesystem::remove_all(root, ignored);
  }
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  std::string path(const std::string& name) const { return root + "/" + name; }
  const std::string& dir() const { return root; }

  void write(const std::string& name, const std::string& contents) const {
    std::ofstream(path(name), std::ios::binary) << contents;
  }
  std::string read(const std::string& name) const {
    std::ifstream in(path(name), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  std::vector<std::string> names() const {
    std::vector<std::string> result;
    // The names come in no particular order.
    for (const auto& entry : std::filesystem::directory_iterator(root)) result.push_back(entry.path().filename().string());
    return result;
  }

private:
  std::string root;
};
