#include "bench/support/program_folders.h"

#include <fstream>
#include <stdexcept>
#include <string>

#include "tools/pack/pack_builder.h"
#include "tools/pack/pack_manifest.h"

namespace bench_support {

namespace {

namespace fs = std::filesystem;

const fs::path kClassicSources = TANDREL_SOURCE_DIR "/resources/packs/classic";

// A fresh folder holding the build's language modules.
fs::path folderWithLanguageModules(const std::string& name) {
    const fs::path folder = fs::path(TANDREL_BENCH_WORK_DIR) / name;
    fs::create_directories(folder);
    for (const auto& entry : fs::directory_iterator(TANDREL_PROGRAM_DIR)) {
        if (entry.path().extension() == ".mui") {
            fs::copy_file(entry.path(), folder / entry.path().filename(),
                          fs::copy_options::update_existing);
        }
    }
    return folder;
}

// Newer than the levels it holds and than this program, which carries the
// pack builder: a builder that now stores pictures differently makes the
// packs again.
bool isUpToDate(const fs::path& pack) {
    std::error_code noPack;
    const auto built = fs::last_write_time(pack, noPack);
    return !noPack && built > fs::last_write_time(kClassicSources / "manifest.json") &&
           built > fs::last_write_time("/proc/self/exe");
}

}  // namespace

fs::path programFolderWithLevels(int levels) {
    const fs::path folder = folderWithLanguageModules("levels-" + std::to_string(levels));
    const fs::path pack = folder / "pack" / "classic.pac";
    if (isUpToDate(pack)) {
        return folder;
    }
    const pack_tool::PackManifest classic =
        pack_tool::readPackManifest(kClassicSources / "manifest.json");
    pack_tool::PackManifest manifest = classic;
    manifest.levels.clear();
    for (int k = 0; k < levels; ++k) {
        manifest.levels.push_back(
            classic.levels[static_cast<std::size_t>(k) % classic.levels.size()]);
    }
    const std::vector<std::uint8_t> bytes = pack_tool::buildPack(manifest, kClassicSources);
    fs::create_directories(pack.parent_path());
    // Renamed into place once whole, so an interrupted run leaves no pack
    // that looks up to date.
    const fs::path partial = pack.string() + ".partial";
    {
        std::ofstream out(partial, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()),
                  static_cast<std::streamsize>(bytes.size()));
        if (!out) {
            throw std::runtime_error("cannot write " + partial.string());
        }
    }
    fs::rename(partial, pack);
    return folder;
}

fs::path programFolderWithoutPack() {
    const fs::path folder = folderWithLanguageModules("no-pack");
    fs::remove_all(folder / "pack");
    return folder;
}

}  // namespace bench_support
