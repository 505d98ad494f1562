// The save loader on any bytes at the save path: loading never ends the
// game, and what it loads saves and loads back unchanged.
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/Files.h"

namespace fs = std::filesystem;

namespace {

struct NoTrace : clips::TraceOut {
  void line(const std::string&) override {}
};

const fs::path& saveDir() {
  static const fs::path dir = [] {
    fs::path base = fs::exists("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path();
    fs::path d = base / ("veilcrest-fuzz-save-" + std::to_string(::getpid()));
    fs::create_directories(d);
    return d;
  }();
  return dir;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const fs::path& dir = saveDir();
  std::error_code ec;
  for (auto& e : fs::directory_iterator(dir, ec)) fs::remove_all(e.path(), ec);
  {
    std::ofstream out(dir / "saveData.json", std::ios::binary);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  NoTrace trace;
  platform::JsonStoreFile file(dir.string(), trace);
  clips::StoreData first = file.load("saveData");
  if (!file.save("saveData", first)) std::abort();  // the folder is writable: a save must succeed
  clips::StoreData again = file.load("saveData");
  if (again != first) std::abort();  // a load-save-load round trip changed the store
  return 0;
}
