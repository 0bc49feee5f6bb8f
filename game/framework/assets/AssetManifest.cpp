/*
 * Implements the manifest records' run-time queries, the counting of wanted packages, and the
 * descriptions that tie stored field names to members. Files and assets keep no load state of
 * their own; they report that of the bundle they were linked to when the manifest was indexed.
 * Wanting a package becomes a count on each of its bundles, and those counts later decide which
 * bundles open and close.
 */
#include "game/framework/assets/AssetManifest.h"

#include "engine/core/Engine.h"

namespace Nerith::Framework {

using engine::data::Describe;

LoadState GameAssetFileRuntime::GetLoadState() const { return AssetBundle ? AssetBundle->State : LoadState::None; }

const std::string& GameAssetRuntime::AssetPath() const {
    // Static, so the reference returned for a record without a file stays valid after the call.
    static const std::string none;
    return AssetFile ? AssetFile->AssetPath : none;
}

LoadState GameAssetRuntime::GetLoadState() const { return AssetBundle ? AssetBundle->State : LoadState::None; }

std::filesystem::path AssetBundleRuntime::FilePath() const {
    return engine::Engine::current().config().dataPath / "AssetBundles" / FileName;
}

void GameAssetPackageRuntime::SetIsNeedLoad(bool value) {
    if (_isNeedLoad == value) return;
    _isNeedLoad = value;
    // A bundle listed by two wanted packages stands at 2; releasing one package leaves 1, so the
    // bundle stays open until the other is released too.
    for (auto& b : AssetBundles) b->RefCount += value ? 1 : -1;
    // Dropped at once, before any bundle closes, so a package wanted again has to be confirmed as
    // ready again.
    if (!value) IsLoad = false;
}

std::string AssetAddressText(const engine::Guid& guid, std::int64_t localId) {
    return guid.toString() + "_" + std::to_string(localId);
}

void GameAssetFileRuntime::describe(Describe<GameAssetFileRuntime>& d) { d.field("AssetPath", &GameAssetFileRuntime::AssetPath); }

void GameAssetRuntime::describe(Describe<GameAssetRuntime>& d) {
    d.field("AssetGuid", &GameAssetRuntime::AssetGuid)
        .field("LocalId", &GameAssetRuntime::LocalId)
        .field("Aliases", &GameAssetRuntime::Aliases)
        .field("AssetFile", &GameAssetRuntime::AssetFile);
}

void AssetBundleRuntime::describe(Describe<AssetBundleRuntime>& d) {
    d.field("Name", &AssetBundleRuntime::Name)
        .field("FileName", &AssetBundleRuntime::FileName)
        .field("Crc", &AssetBundleRuntime::Crc)
        .field("IsContainScene", &AssetBundleRuntime::IsContainScene)
        .field("GameAssetRuntimes", &AssetBundleRuntime::GameAssetRuntimes)
        .field("Dependencies", &AssetBundleRuntime::Dependencies);
}

void GameAssetPackageRuntime::describe(Describe<GameAssetPackageRuntime>& d) {
    d.field("Name", &GameAssetPackageRuntime::Name).field("AssetBundles", &GameAssetPackageRuntime::AssetBundles);
}

void Manifest::describe(Describe<Manifest>& d) {
    d.field("GameAssetPackages", &Manifest::GameAssetPackages).field("AssetBundleList", &Manifest::AssetBundleList);
}

void AssetBundleManifest::Entry::describe(Describe<Entry>& d) {
    d.field("Guid", &Entry::Guid).field("LocalId", &Entry::LocalId).field("Asset", &Entry::Address);
}

void AssetBundleManifest::FileEntry::describe(Describe<FileEntry>& d) {
    d.field("Guid", &FileEntry::Guid).field("Assets", &FileEntry::Addresses);
}

void AssetBundleManifest::describe(Describe<AssetBundleManifest>& d) {
    d.base<engine::data::SettingsAsset>()
        .field("GameAssetMap", &AssetBundleManifest::GameAssetMap)
        .field("GameAssetFileMap", &AssetBundleManifest::GameAssetFileMap);
}

void AssetBundleRuntimeConfig::describe(Describe<AssetBundleRuntimeConfig>& d) {
    d.base<GameConfig<AssetBundleRuntimeConfig>>()
        .field("Manifest", &AssetBundleRuntimeConfig::Manifest)
        .field("EnableCdn", &AssetBundleRuntimeConfig::EnableCdn)
        .field("CdnUrl", &AssetBundleRuntimeConfig::CdnUrl);
}

void AssetBundleRuntimeConfig::RegisterTypes(engine::data::TypeRegistry& registry) {
    registry.add<GameAssetFileRuntime>("GameAssetFileRuntime");
    registry.add<GameAssetRuntime>("GameAssetRuntime");
    registry.add<AssetBundleRuntime>("AssetBundleRuntime");
    registry.add<GameAssetPackageRuntime>("GameAssetPackageRuntime");
    // Written with its namespace because the config class has a member also called Manifest, which
    // would hide the type here.
    registry.add<Nerith::Framework::Manifest>("Manifest");
}

void RegisterAssetTypes(engine::data::TypeRegistry& registry) {
    // The graph's record types and the embedded manifest type go into the registry before the
    // config registers itself.
    AssetBundleRuntimeConfig::RegisterTypes(registry);
    registry.add<AssetBundleManifest>("AssetBundleManifest");
    AssetBundleRuntimeConfig::Register();
}

} // namespace Nerith::Framework
