/*
 * Loads and releases asset packages on request and finds assets, files and scenes through the
 * indexed manifest. Init comes first: it indexes the manifest and inserts a step that runs each
 * frame. LoadPackage and UnloadGameAssetPackage change what is wanted and raise
 * _isNeedUpdateLoadState; Update then moves the bundles through their states, and a waiting
 * LoadPackage reads the outcome from IsLoad or FailedReason. Asset lookups demand that the owning
 * bundle has reached LoadedManifest and turn stored addresses into objects on first use.
 */
#include "game/framework/assets/GameAssetHelper.h"

#include "engine/core/Engine.h"

#include <charconv>
#include <stdexcept>

namespace Nerith::Framework {
namespace {

// One instance, held as an engine service, is shared by all functions here. The manifest stays
// null until Init has found one, which is what the initialisation checks test. The backend is made
// on first use unless one was set before, and loadTimeout is in seconds.
struct State {
    std::shared_ptr<Manifest> manifest;
    std::shared_ptr<AssetBundleBackend> backend;
    engine::StepHandle step;
    double loadTimeout = 60;
};

State& state() { return engine::service<State>(); }

AssetBundleBackend& backend() {
    auto& s = state();
    if (!s.backend) s.backend = std::make_shared<EngineAssetBundleBackend>();
    return *s.backend;
}

Manifest& manifest() {
    auto& s = state();
    if (!s.manifest) throw std::logic_error("GameAssetHelper.Init() has not run");
    return *s.manifest;
}

// Shortest text that reads back as the same float, as the log's seconds.
std::string floatText(float v) {
    char buf[32];
    // to_chars writes no terminating zero, so the end of the text has to come from r.ptr.
    auto r = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, r.ptr);
}

void warn(const std::string& text) { engine::log(engine::LogLevel::Warning, text); }

std::string notLoadedByAddress(const std::string& address, const std::string& assetPath) {
    return "目标资产未加载！Address：" + address + " AssetPath：" + assetPath;
}

void indexManifest(Manifest& m, const AssetBundleRuntimeConfig& config) {
    // The map pointer doubles as the mark that indexing is done, so a repeated Init neither
    // rebuilds the maps nor takes the download settings from the config again.
    if (m.GameAssetPackageMap) return;
    m._enableCdn = config.EnableCdn;
    m._cdnUrl = config.CdnUrl;
    m.GameAssetPackageMap = std::make_unique<std::unordered_map<std::string, GameAssetPackageRuntime*>>();
    for (auto& p : m.GameAssetPackages) {
        (*m.GameAssetPackageMap)[p->Name] = p.get();
        for (auto& b : p->AssetBundles) {
            // A bundle name met again keeps its place in the order, but the later record takes the
            // slot, in step with AssetBundleMap. If the packages list A, B and then a second
            // record named A, the order is the second A, then B. For one record shared by several
            // packages this changes nothing.
            if (!m.AssetBundleMap.count(b->Name)) m.AssetBundleMapOrder.push_back(b.get());
            else
                for (auto& slot : m.AssetBundleMapOrder)
                    if (slot->Name == b->Name) slot = b.get();
            m.AssetBundleMap[b->Name] = b.get();
        }
    }
    for (AssetBundleRuntime* b : m.AssetBundleMapOrder) {
        for (auto& a : b->GameAssetRuntimes) {
            AssetKey key{a->AssetGuid, a->LocalId};
            // The first bundle in order to list a GUID and local id owns that key; later records
            // with the same key stay out of this map.
            if (!m.GameAssetMap.count(key)) {
                m.GameAssetMap[key] = a.get();
                a->AssetBundle = b;
                // One file record is shared by all objects of the file. The first object indexed
                // links it to a bundle and a GUID, and IsInit keeps later ones from moving it
                // elsewhere.
                if (auto& f = a->AssetFile; f && !f->IsInit) {
                    f->AssetBundle = b;
                    f->AssetGuid = a->AssetGuid;
                    f->IsInit = true;
                    m._gameAssetFileMap[f->AssetGuid] = f.get();
                    m._gameAssetFileMap2[f->AssetPath] = f.get();
                }
            }
            // The first record wins its address text; its aliases go with it, and the last record wins an alias.
            engine::Guid fileGuid = a->AssetFile && a->AssetFile->IsInit ? a->AssetFile->AssetGuid : a->AssetGuid;
            // Uses the GUID the file was indexed under where there is one: file GUID G with local
            // id 42 gives the address G_42.
            std::string address = AssetAddressText(fileGuid, a->LocalId);
            if (!m.GameAssetMap2.count(address)) {
                m.GameAssetMap2[address] = a.get();
                for (auto& alias : a->Aliases) m.GameAssetMap2[alias] = a.get();
            }
        }
    }
    m._forceLoadAssetBundle = true;
}

// Links a freshly opened bundle to the index: each embedded entry is matched by GUID and local id,
// and its record receives either the object itself or the address to read it from later. Entries
// the main manifest does not know are skipped.
void registerEmbedded(Manifest& m, AssetBundleManifest& embedded) {
    std::unordered_map<GameAssetFileRuntime*, bool> met;
    for (auto& e : embedded.GameAssetMap) {
        auto it = m.GameAssetMap.find({e.Guid, e.LocalId});
        if (it == m.GameAssetMap.end()) continue;
        GameAssetRuntime* record = it->second;
        record->Asset = e.Asset;
        record->AssetAddress.reset();
        // An address is kept only when the entry brought no object and the address names
        // something, by text or by GUID. Otherwise lookups return Asset as it stands.
        if (!e.Asset && (!e.Address.address.empty() || e.Address.guid)) record->AssetAddress = e.Address;
        GameAssetFileRuntime* file = record->AssetFile.get();
        // The file's lists are filled once per call, at the first of its objects. If a file holds
        // objects 1 and 2, object 2 finds it already met and leaves the lists alone.
        if (file && !met[file]) {
            met[file] = true;
            file->Assets.clear();
            file->AssetAddresses.clear();
            for (auto& fe : embedded.GameAssetFileMap)
                if (fe.Guid == e.Guid) {
                    file->Assets = fe.Assets;
                    file->AssetAddresses = fe.Addresses;
                }
        }
    }
}

// Reverses registerEmbedded for the same entries, so that records and files keep neither objects
// nor addresses of a bundle about to be unloaded. Clearing a file again for its second object has
// no further effect.
void unregisterEmbedded(Manifest& m, AssetBundleManifest& embedded) {
    for (auto& e : embedded.GameAssetMap) {
        auto it = m.GameAssetMap.find({e.Guid, e.LocalId});
        if (it == m.GameAssetMap.end()) continue;
        it->second->Asset = {};
        it->second->AssetAddress.reset();
        if (it->second->AssetFile) {
            it->second->AssetFile->Assets.clear();
            it->second->AssetFile->AssetAddresses.clear();
        }
    }
}

// An object of a ready bundle, read from its file the first time it is asked for.
engine::Object* resolveAsset(const engine::data::AssetAddress& a) {
    engine::Object* o = engine::bundles::resolve(a);
    if (!o) warn("asset '" + a.text() + "' not found");
    return o;
}

engine::Object* assetOf(GameAssetRuntime& r) {
    if (r.AssetAddress) {
        r.Asset = resolveAsset(*r.AssetAddress);
        // Dropped even when nothing was found, so a missing object is warned about once and then
        // stays null until the bundle's manifest is registered again.
        r.AssetAddress.reset();
    }
    return r.Asset.get();
}

const std::vector<engine::Ref<engine::Object>>& assetsOf(GameAssetFileRuntime& f) {
    if (!f.AssetAddresses.empty()) {
        // Objects that cannot be resolved still take a slot, as null, which is why callers test
        // each element before using it.
        for (auto& a : f.AssetAddresses) f.Assets.emplace_back(resolveAsset(a));
        f.AssetAddresses.clear();
    }
    return f.Assets;
}

// A dependency holds a bundle back only until its own file is open; its embedded manifest need not
// be loaded. Two bundles that depend on each other can therefore both go on once both are at
// LoadedAB. Dependencies that no longer exist are ignored.
bool dependencyNotOpen(const AssetBundleRuntime& b) {
    for (auto& w : b.Dependencies) {
        auto d = w.lock();
        if (!d) continue;
        if (d->State == LoadState::None || d->State == LoadState::LoadingAB || d->State == LoadState::Unloading)
            return true;
    }
    return false;
}

// The reason is stored on the bundle, so one failed bundle fails each package that lists it.
const AssetBundleRuntime* failedBundle(const GameAssetPackageRuntime& p) {
    for (auto& b : p.AssetBundles)
        if (!b->FailedReason.empty()) return b.get();
    return nullptr;
}

} // namespace

// May be called again: an indexed manifest is not indexed twice and the step is inserted only
// once. A config without a manifest throws before the state is changed.
void GameAssetHelper::Init() {
    // The record types must be known before the config is fetched, because its manifest graph is
    // built from them.
    RegisterAssetTypes(engine::data::TypeRegistry::instance());
    auto& s = state();
    auto* config = AssetBundleRuntimeConfig::Instance();
    if (!config->Manifest) throw std::runtime_error("Manifest is null");
    s.manifest = config->Manifest;
    indexManifest(*s.manifest, *config);
    // Most frames want no load state change: the step, which belongs to the state, reads it directly for that.
    if (!s.step) s.step = engine::Engine::current().insertStep(engine::Anchor::AfterPostLateUpdate, "GameAssetHelper.Update", [&s] {
        if (s.manifest && s.manifest->_isNeedUpdateLoadState) Update();
    });
}

// Asks for the engine first, since the state is looked up as one of its services.
bool GameAssetHelper::IsInit() { return engine::Engine::exists() && state().manifest != nullptr; }
Manifest* GameAssetHelper::GetManifest() { return state().manifest.get(); }
void GameAssetHelper::SetBackend(std::shared_ptr<AssetBundleBackend> b) { state().backend = std::move(b); }
void GameAssetHelper::SetLoadTimeout(double seconds) { state().loadTimeout = seconds; }

// Handlers exist only on the engine's own backend; with another backend the call does nothing. It
// creates the default backend if none is set, so it also works before Init. Empty handlers send
// scene requests back to the world, and a later SetBackend replaces the backend along with its
// handlers.
void GameAssetHelper::SetSceneHandlers(SceneLoadHandler load, SceneUnloadHandler unload) {
    auto* engineBackend = dynamic_cast<EngineAssetBundleBackend*>(&backend());
    if (!engineBackend) return;
    engineBackend->loadScene = std::move(load);
    engineBackend->unloadScene = std::move(unload);
}

// Marks the package as wanted and waits frame by frame until Update reports it ready. Several
// callers may wait for one package, but it is counted once, so a single release ends the wait for
// all of them. The name is taken by value because the coroutine still uses it after suspending.
engine::Task<GameAssetPackageRuntime*> GameAssetHelper::LoadPackage(std::string packageName) {
    Manifest& m = manifest();
    auto it = m.GameAssetPackageMap->find(packageName);
    if (it == m.GameAssetPackageMap->end()) throw std::runtime_error("游戏资产包[" + packageName + "]，不存在！");
    GameAssetPackageRuntime* package = it->second;
    if (!package->IsNeedLoad()) {
        package->SetIsNeedLoad(true);
        m._isNeedUpdateLoadState = true;
    }
    const double started = engine::time().realtimeSinceStartup();
    // Read once, so SetLoadTimeout does not affect a wait already under way.
    const double timeout = state().loadTimeout;
    while (package->IsNeedLoad() && !package->IsLoad) {
        // Checked before the time limit, so a known cause is reported rather than a timeout. The
        // package stays wanted after the throw, and the reason stays on the bundle until nothing
        // wants it, so calling again before that fails with the same text.
        if (auto* failed = failedBundle(*package)) {
            std::string text = "游戏资产包[" + packageName + "]加载失败：资源包[" + failed->Name + "] " + failed->FailedReason;
            engine::log(engine::LogLevel::Error, text);
            throw std::runtime_error(text);
        }
        if (engine::time().realtimeSinceStartup() - started > timeout) {
            std::string text = "游戏资产包[" + packageName + "]加载超时：" + floatText(static_cast<float>(timeout)) + "秒内未完成";
            engine::log(engine::LogLevel::Error, text);
            throw std::runtime_error(text);
        }
        co_await engine::loop::nextFrame(engine::Timing::FrameStart);
    }
    if (!package->IsLoad) {
        // Released while waiting: the caller gets no package rather than one whose bundles are closing.
        warn("游戏资产包[" + packageName + "]在加载完成前已被卸载");
        co_return nullptr;
    }
    const double elapsed = engine::time().realtimeSinceStartup() - started;
    engine::log(engine::LogLevel::Info,
                "游戏资产包[" + packageName + "]加载耗时：" + floatText(static_cast<float>(elapsed)) + "秒");
    co_return package;
}

// Only withdraws the request: the bundles close in a later Update, and only those whose count has
// dropped to zero. Unlike LoadPackage, an unknown name is ignored.
void GameAssetHelper::UnloadGameAssetPackage(const std::string& packageName) {
    Manifest& m = manifest();
    auto it = m.GameAssetPackageMap->find(packageName);
    if (it == m.GameAssetPackageMap->end()) return;
    if (it->second->IsNeedLoad()) {
        it->second->SetIsNeedLoad(false);
        m._isNeedUpdateLoadState = true;
    }
}

// Makes four passes over the manifest, ordered so that a bundle can advance through several states
// in one call when its operations are already done. It never blocks: unfinished work is noted in
// pending and looked at again next frame.
void GameAssetHelper::Update() {
    auto& s = state();
    if (!s.manifest) return;
    Manifest& m = *s.manifest;
    if (!m._isNeedUpdateLoadState) return;
    // Lowered first and raised again at the end if something is pending. With nothing pending, the
    // step stays idle until a package is next wanted or released.
    m._isNeedUpdateLoadState = false;
    bool pending = false;
    auto& be = backend();

    // 1. Open wanted bundles.
    for (auto& b : m.AssetBundleList) {
        if (b->RefCount <= 0) continue;
        if ((b->State == LoadState::None || b->State == LoadState::Unloading) && b->FailedReason.empty()) {
            if (m._enableCdn)
                throw std::runtime_error("Loading asset bundles from a download server (EnableCdn) is not supported");
            // A bundle wanted again while closing stops tracking that unload; from here its state
            // follows the new open request.
            b->UnloadOperation.reset();
            b->State = LoadState::LoadingAB;
            b->CreateRequest = be.OpenBundle(b->FilePath());
        }
        if (b->State == LoadState::LoadingAB) {
            if (!b->CreateRequest || !b->CreateRequest->isDone()) {
                pending = true;
                continue;
            }
            auto request = std::move(b->CreateRequest);
            if (!request->result()) {
                b->FailedReason = request->error().empty() ? "打开失败" : request->error();
                // The state returns to None, but the reason now set keeps this pass from opening
                // the bundle again on the next run.
                b->State = LoadState::None;
                engine::log(engine::LogLevel::Error, "资源包[" + b->Name + "]打开失败：" + b->FailedReason);
                continue;
            }
            b->AssetBundle = request->result();
            // Bundles that hold a scene or list no assets have no embedded manifest to read, so
            // they skip the second pass and are ready as soon as they are open.
            b->State = b->HasAssetsAndNoScene() ? LoadState::LoadedAB : LoadState::LoadedManifest;
        }
    }

    // 2. Embedded manifests, once the dependencies are open.
    for (auto& b : m.AssetBundleList) {
        if (b->RefCount <= 0) continue;
        if (b->State == LoadState::LoadedAB && b->FailedReason.empty()) {
            // The first pass has been through the whole list by now, so a dependency that finished
            // opening in this call counts whatever its position.
            if (dependencyNotOpen(*b)) {
                pending = true;
                continue;
            }
            if (!b->AssetBundle) {
                b->FailedReason = "资源包已被卸载";
                engine::log(engine::LogLevel::Error, "资源包[" + b->Name + "]清单加载失败：" + b->FailedReason);
                continue;
            }
            b->LoadManifestRequest = be.LoadManifest(*b->AssetBundle, b->ManifestAssetPath());
            b->State = LoadState::LoadingManifest;
        }
        if (b->State == LoadState::LoadingManifest) {
            if (!b->LoadManifestRequest || !b->LoadManifestRequest->isDone()) {
                pending = true;
                continue;
            }
            auto request = std::move(b->LoadManifestRequest);
            if (request->failed()) {
                b->FailedReason = request->error();
                // Back to LoadedAB rather than None because the file is still open; the third pass
                // unloads it from this state once nobody wants it.
                b->State = LoadState::LoadedAB;
                engine::log(engine::LogLevel::Error, "资源包[" + b->Name + "]清单加载失败：" + b->FailedReason);
                continue;
            }
            if (b->HasAssetsAndNoScene()) {
                auto embedded = request->result().as<AssetBundleManifest>();
                if (embedded) {
                    // Held until the bundle closes, because the third pass walks the same entries
                    // to take the objects out of the index.
                    b->AssetBundleManifest = embedded.get();
                    registerEmbedded(m, *embedded);
                }
            }
            b->State = LoadState::LoadedManifest;
        }
    }

    // 3. Close bundles nobody wants. One still opening or loading its manifest waits as it is.
    for (auto& b : m.AssetBundleList) {
        if (b->RefCount > 0) continue;
        // Forgetting the failure here is what allows a new attempt when the bundle is next wanted.
        b->FailedReason.clear();
        if (b->State == LoadState::LoadedAB || b->State == LoadState::LoadedManifest) {
            // The order matters: the records are emptied while the embedded manifest can still be
            // read, and the unload is started while the bundle reference is still held. Unloading
            // takes the bundle's objects with it, so no record may point at them by then.
            if (auto embedded = b->AssetBundleManifest.as<AssetBundleManifest>()) unregisterEmbedded(m, *embedded);
            b->AssetBundleManifest = {};
            if (b->AssetBundle) b->UnloadOperation = be.UnloadBundle(*b->AssetBundle);
            b->AssetBundle = {};
            b->State = LoadState::Unloading;
        }
        if (b->State == LoadState::Unloading) {
            // Having no operation counts as finished, as when there was no bundle left to unload.
            // An unload that completes at once brings the bundle to None within this same call.
            if (!b->UnloadOperation || b->UnloadOperation->isDone()) {
                b->UnloadOperation.reset();
                b->State = LoadState::None;
            } else {
                pending = true;
            }
        }
    }

    // 4. Packages whose bundles are all ready.
    for (auto& p : m.GameAssetPackages) {
        if (!p->IsNeedLoad() || p->IsLoad) continue;
        bool ready = true;
        // One bundle short of LoadedManifest holds back the whole package: with two of three
        // ready, another frame is requested. If one of them has failed, the package requests none,
        // since waiting would not make it ready. A package without bundles is ready at once.
        for (auto& b : p->AssetBundles)
            if (b->State != LoadState::LoadedManifest) ready = false;
        if (ready) p->IsLoad = true;
        else if (!failedBundle(*p)) pending = true;
    }

    if (pending) m._isNeedUpdateLoadState = true;
}

// Takes the address as a file path first, then as a GUID address or alias, and returns the first
// object that isT accepts. notLoaded is filled as soon as a record is found, even if the lookup
// then succeeds; for an unknown address it is left untouched.
engine::Object* GameAssetHelper::FindByAddress(const std::string& address,
                                               const std::function<bool(engine::Object*)>& isT,
                                               std::shared_ptr<const std::string>& notLoaded) {
    Manifest& m = manifest();
    if (auto f = m._gameAssetFileMap2.find(address); f != m._gameAssetFileMap2.end()) {
        GameAssetFileRuntime* file = f->second;
        notLoaded = std::make_shared<const std::string>(notLoadedByAddress(address, file->AssetPath));
        if (file->GetLoadState() != LoadState::LoadedManifest) {
            warn(*notLoaded);
            return nullptr;
        }
        for (auto& o : assetsOf(*file))
            if (o && isT(o.get())) return o.get();
        return nullptr;
    }
    auto it = m.GameAssetMap2.find(address);
    if (it == m.GameAssetMap2.end()) {
        warn("资产查找失败！Address无效，请检查资产是否被收集！ Address：" + address);
        return nullptr;
    }
    GameAssetRuntime* record = it->second;
    notLoaded = std::make_shared<const std::string>(notLoadedByAddress(address, record->AssetPath()));
    if (record->GetLoadState() != LoadState::LoadedManifest) {
        warn(*notLoaded);
        return nullptr;
    }
    if (engine::Object* o = assetOf(*record); o && isT(o)) return o;
    // The addressed object may be of another type than the caller wants, so the other objects of
    // its file are tried as well, in file order.
    if (record->AssetFile)
        for (auto& o : assetsOf(*record->AssetFile))
            if (o && isT(o.get())) return o.get();
    return nullptr;
}

// Matches exactly one object: there is no type test and no fallback to others in the same file. A
// null result with notLoaded set means the record exists, but its bundle is not ready or its
// object could not be resolved.
engine::Object* GameAssetHelper::FindByGuid(const engine::Guid& guid, std::int64_t fileId,
                                            std::shared_ptr<const std::string>& notLoaded) {
    Manifest& m = manifest();
    auto it = m.GameAssetMap.find({guid, fileId});
    if (it == m.GameAssetMap.end()) {
        warn("资产加载失败！AssetGuid_FileId无效，请检查资产是否被收集！ AssetGuid：" + guid.toString() +
             " FileId：" + std::to_string(fileId));
        return nullptr;
    }
    GameAssetRuntime* record = it->second;
    notLoaded = std::make_shared<const std::string>("目标资产未加载！AssetGuid：" + guid.toString() + " FileId：" +
                                                    std::to_string(fileId) + " AssetPath：" + record->AssetPath());
    if (record->GetLoadState() != LoadState::LoadedManifest) {
        warn(*notLoaded);
        return nullptr;
    }
    return assetOf(*record);
}

// Accepts the same addresses as FindByAddress. The address or alias of a single object leads to
// all objects of its file.
std::vector<engine::Object*> GameAssetHelper::FileObjects(const std::string& address,
                                                          std::shared_ptr<const std::string>& notLoaded) {
    Manifest& m = manifest();
    GameAssetFileRuntime* file = nullptr;
    if (auto f = m._gameAssetFileMap2.find(address); f != m._gameAssetFileMap2.end()) {
        file = f->second;
    } else {
        auto it = m.GameAssetMap2.find(address);
        if (it == m.GameAssetMap2.end()) {
            warn("资产查找失败！Address无效，请检查资产是否被收集！ Address：" + address);
            return {};
        }
        file = it->second->AssetFile.get();
        // A record without a file gives an empty list, with no warning and notLoaded unchanged.
        if (!file) return {};
    }
    notLoaded = std::make_shared<const std::string>(notLoadedByAddress(address, file->AssetPath));
    if (file->GetLoadState() != LoadState::LoadedManifest) {
        warn(*notLoaded);
        return {};
    }
    // Copied into a new list so that objects which failed to resolve are left out.
    std::vector<engine::Object*> out;
    for (auto& o : assetsOf(*file))
        if (o) out.push_back(o.get());
    return out;
}

// Answers from the index alone, so no bundle has to be open. No value means the key is unknown,
// while a known record without a file gives an empty string.
std::optional<std::string> GameAssetHelper::GetAssetPath(const engine::Guid& guid, std::int64_t fileId) {
    Manifest& m = manifest();
    auto it = m.GameAssetMap.find({guid, fileId});
    if (it == m.GameAssetMap.end()) {
        warn("资产查找失败！AssetGuid_FileId无效，请检查资产是否被收集！ AssetGuid：" + guid.toString() +
             " FileId：" + std::to_string(fileId));
        return std::nullopt;
    }
    return it->second->AssetPath();
}

// Says only that the manifest lists the asset, not that it is loaded, and does not warn when it is
// absent.
bool GameAssetHelper::IsAssetExistInManifest(const engine::Guid& guid, std::int64_t fileId) {
    return manifest().GameAssetMap.count({guid, fileId}) > 0;
}

std::shared_ptr<engine::AsyncOpBase> GameAssetHelper::LoadSceneAsync(const std::string& sceneAlias, LoadSceneMode mode) {
    auto& s = state();
    if (!s.manifest) throw std::runtime_error("加载场景失败, 没有清单文件, 请先尝试调用GameAssetHelper.Init()");
    // Only GUID addresses and aliases are looked up here, not the file map, so a scene's path
    // works only if it is also one of its aliases.
    auto it = s.manifest->GameAssetMap2.find(sceneAlias);
    if (it == s.manifest->GameAssetMap2.end())
        throw std::runtime_error("加载场景失败，资产别名[" + sceneAlias + "]不存在,请检查配置");
    const std::string& path = it->second->AssetPath();
    auto op = backend().LoadScene(path, mode);
    // The bundle's state is not checked beforehand; a scene whose bundle is not open shows up
    // here, as a backend that started no load.
    if (!op) throw std::runtime_error("加载场景失败, 没有找到名为[" + path + "]的场景");
    return op;
}

// Waits for the scene and turns a failed operation into an exception. A bad alias or a load that
// never started throws from LoadSceneAsync before any waiting. The alias is a copy because a
// coroutine can outlive its caller's string.
engine::Task<void> GameAssetHelper::LoadSceneTask(std::string sceneAlias, LoadSceneMode mode) {
    auto op = LoadSceneAsync(sceneAlias, mode);
    // Named first: g++ 12 destroys a capturing lambda written inside a co_await expression twice.
    auto done = [op] { return op->isDone(); };
    co_await engine::loop::waitUntil(done, engine::Timing::Update);
    if (op->failed()) throw std::runtime_error("加载场景失败, " + op->error());
}

std::shared_ptr<engine::AsyncOpBase> GameAssetHelper::UnloadSceneAsync(const std::string& sceneAlias) {
    auto& s = state();
    if (!s.manifest) throw std::runtime_error("卸载场景失败, 没有清单文件, 请先尝试调用GameAssetHelper.Init()");
    auto it = s.manifest->GameAssetMap2.find(sceneAlias);
    if (it == s.manifest->GameAssetMap2.end())
        throw std::runtime_error("卸载场景失败，资产别名[" + sceneAlias + "]不存在,请检查配置");
    const std::string& path = it->second->AssetPath();
    auto op = backend().UnloadScene(path);
    // Unloading a scene that is not loaded is reported as an error, not passed over.
    if (!op) throw std::runtime_error("卸载场景失败, 此场景没有被加载过[" + path + "]");
    return op;
}

engine::Task<void> GameAssetHelper::LoadScenePackage(std::string packageName, LoadSceneMode loadScene1Mode,
                                                     std::string sceneName1, std::optional<std::string> sceneName2) {
    // The package has to be ready first, since the scenes come from its bundles. It stays wanted
    // after this task ends, so releasing it is left to the caller.
    GameAssetPackageRuntime* package = co_await LoadPackage(packageName);
    if (!package)
        throw std::runtime_error("LoadScenePackage packageName:" + packageName + " gameAssetPackageRuntime is null");
    // Finished before the second scene starts. The second is always additive, so it joins the
    // first even when the first was loaded with Single.
    co_await LoadSceneTask(sceneName1, loadScene1Mode);
    if (sceneName2) co_await LoadSceneTask(*sceneName2, LoadSceneMode::Additive);
}

} // namespace Nerith::Framework
