#include "platform/Files.h"

#include <SDL.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <nlohmann/json.hpp>
#include <sstream>

namespace fs = std::filesystem;

namespace platform {

std::optional<std::string> DiskAssets::read(const std::string& relPath) {
  std::ifstream in(dir_ + "/" + relPath, std::ios::binary);
  if (!in) return std::nullopt;
  std::stringstream ss;
  ss << in.rdbuf();
  if (in.bad()) return std::nullopt;
  return ss.str();
}

// The extension is compared with its dot, as in ".svg". A missing folder only sets ec and gives an
// empty list.
std::vector<std::string> DiskAssets::list(const std::string& relDir, const std::string& ext) {
  std::vector<std::string> out;
  std::error_code ec;
  for (auto& e : fs::directory_iterator(dir_ + "/" + relDir, ec)) {
    if (e.is_regular_file() && e.path().extension() == ext) out.push_back(relDir + "/" + e.path().filename().string());
  }
  // Directory order is unspecified, so sorting makes the result repeatable.
  std::sort(out.begin(), out.end());
  return out;
}

bool DiskAssets::exists(const std::string& relPath) {
  std::error_code ec;
  return fs::is_regular_file(dir_ + "/" + relPath, ec);
}

bool DiskAssets::inside(const std::string& relPath) {
  std::error_code ec;
  fs::path root = fs::canonical(dir_, ec);
  if (ec) return true;  // no folder: reading it fails with its own message
  fs::path p = fs::weakly_canonical(fs::path(dir_) / relPath, ec);
  if (ec) return true;
  return std::mismatch(root.begin(), root.end(), p.begin(), p.end()).first == root.end();
}

std::string JsonStoreFile::pathOf(const std::string& name) const { return dir_ + "/" + name + ".json"; }

static std::string stamp() {
  std::time_t t = std::time(nullptr);
  char buf[32];
  std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", std::localtime(&t));
  return buf;
}

// A killed run can leave its temp file behind: the fixed name of earlier
// versions, or NAME.json.tmp-XXXXXX from mkstemp.
void JsonStoreFile::removeLeftovers(const std::string& name) {
  const std::string base = name + ".json.tmp";
  std::error_code ec;
  for (auto& e : fs::directory_iterator(dir_, ec)) {
    std::string f = e.path().filename().string();
    bool ours = f == base || (f.size() == base.size() + 7 && f.compare(0, base.size() + 1, base + "-") == 0);
    if (ours && !e.is_directory(ec)) ::unlink(e.path().c_str());  // a link goes, not what it points at
  }
}

static bool readAll(int fd, std::string& out) {
  char buf[65536];
  for (;;) {
    ssize_t n = ::read(fd, buf, sizeof buf);
    if (n == 0) return true;
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    out.append(buf, static_cast<size_t>(n));
  }
}

clips::StoreData JsonStoreFile::load(const std::string& name) {
  removeLeftovers(name);
  clips::StoreData data;
  std::string path = pathOf(name);
  std::string problem, text;
  // Non-blocking, so that a FIFO at the path opens at once (and is then
  // refused) instead of waiting for a writer for ever.
  int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    if (errno == ENOENT || errno == ENOTDIR) return data;  // no save yet
    problem = std::string("cannot be opened: ") + std::strerror(errno);
  } else {
    struct stat st {};
    if (::fstat(fd, &st) != 0) problem = std::string("cannot be examined: ") + std::strerror(errno);
    else if (!S_ISREG(st.st_mode)) problem = "is not a regular file";
    else if (!readAll(fd, text)) problem = std::string("cannot be read: ") + std::strerror(errno);
    ::close(fd);
  }
  nlohmann::json j;
  if (problem.empty()) {
    try {
      j = nlohmann::json::parse(text);
      if (!j.is_object()) problem = "is not a JSON object";
    } catch (const std::exception& e) {
      problem = std::string("is not valid JSON (") + e.what() + ")";
    }
  }
  if (problem.empty()) {
    for (auto& [k, v] : j.items()) {
      if (v.is_string()) data[k] = v.get<std::string>();
      else if (v.is_boolean()) data[k] = v.get<bool>();
      else if (v.is_number()) data[k] = v.get<double>();
      else if (!v.is_null()) problem = "holds a value of no known kind at key '" + k + "'";
    }
  }
  if (problem.empty()) return data;
  // Keep the unreadable file for whoever wants to look at it; start afresh.
  std::string aside = path + ".broken-" + stamp();
  std::error_code ec;
  fs::rename(path, aside, ec);
  trace_.line("save file " + path + " " + problem + "; " +
              (ec ? "it could not be moved aside (" + ec.message() + ")" : "moved aside to " + aside) +
              "; starting with an empty store");
  return {};
}

bool JsonStoreFile::fail(const std::string& why) {
  lastError_ = why;
  return false;
}

bool JsonStoreFile::save(const std::string& name, const clips::StoreData& data) {
  nlohmann::json j = nlohmann::json::object();
  for (auto& [k, v] : data) {
    if (v.isText()) j[k] = v.text();
    else if (v.isBool()) j[k] = v.boolean();
    else if (v.isNumber()) j[k] = v.number();
  }
  std::string text;
  try {
    // Text that is not UTF-8 (a behaviour may store anything) is saved with
    // U+FFFD in place of the bad bytes rather than lost.
    text = j.dump(1, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
  } catch (const std::exception& e) {
    return fail(e.what());
  }
  std::string path = pathOf(name);
  std::error_code ec;
  fs::create_directories(dir_, ec);
  if (ec) return fail("cannot create " + dir_ + ": " + ec.message());
  // A new file of a name no one else has (O_EXCL: never through a link
  // someone left at it), in the save folder so that the rename is atomic.
  std::string tmp = path + ".tmp-XXXXXX";
  int fd = ::mkostemp(tmp.data(), O_CLOEXEC);
  if (fd < 0) return fail("cannot create a file in " + dir_ + ": " + std::strerror(errno));
  const char* p = text.data();
  size_t left = text.size();
  while (left > 0) {
    ssize_t n = ::write(fd, p, left);
    if (n < 0) {
      if (errno == EINTR) continue;
      std::string why = std::strerror(errno);
      ::close(fd);
      ::unlink(tmp.c_str());
      return fail("cannot write " + tmp + ": " + why);
    }
    p += n;
    left -= static_cast<size_t>(n);
  }
  bool ok = ::fsync(fd) == 0;
  ok = (::close(fd) == 0) && ok;
  if (!ok || std::rename(tmp.c_str(), path.c_str()) != 0) {
    std::string why = std::strerror(errno);
    ::unlink(tmp.c_str());
    return fail("cannot replace " + path + ": " + why);
  }
  return true;
}

void StderrTrace::line(const std::string& text) {
  if (!quiet_) std::cerr << "[trace] " << text << "\n";
}

std::string defaultSaveDir() {
  char* p = SDL_GetPrefPath("Lanternwick", "Veilcrest");
  if (!p) return "";
  std::string dir = p;
  SDL_free(p);
  // SDL ends the path with a separator and pathOf adds its own, so one is dropped.
  if (!dir.empty() && dir.back() == '/') dir.pop_back();
  return dir;
}

}  // namespace platform
