#include "game/config/TableManager.h"

#include <stdexcept>

#include "engine/async/MainThread.h"
#include "engine/core/Engine.h"
#include "engine/core/FileSystem.h"
#include "engine/core/Log.h"

namespace cfg {

namespace {
// Owns the set. A function's static, so the set lives until the same point of the exit as ever; the kept
// pointer goes with it.
struct Owner {
    std::unique_ptr<::cfg::Tables> tables;
    void (*drop)() = nullptr;
    ~Owner() {
        if (drop)
            drop();
    }
};

Owner &TheOwner() {
    static Owner owner;
    return owner;
}

::cfg::Tables::Loader &Loader() {
    static ::cfg::Tables::Loader loader;
    return loader;
}
} // namespace

// Main thread only, without a lock: the launch sequence makes the first read before any other thread runs.
::cfg::Tables &TableManager::Build() {
    if (engine::Engine::exists() && !engine::mainthread::isMainThread())
        engine::logError("TableManager: the table set is being built off the main thread");
    ReloadTable();
    return *built_;
}

void TableManager::ReloadTable() {
    Owner &owner = TheOwner();
    const ::cfg::Tables::Loader &custom = Loader();
    // Built aside and stored only when whole, so a failure leaves the earlier state.
    auto fresh =
        custom ? std::make_unique<::cfg::Tables>(custom) : std::make_unique<::cfg::Tables>(&TableManager::LoadByteBuf);
    owner.drop = [] { built_ = nullptr; };
    // The new set is the current one before the old one goes.
    built_ = fresh.get();
    owner.tables = std::move(fresh);
}

ByteBuf TableManager::LoadByteBuf(const std::string &file) {
    if (!engine::Engine::exists())
        throw std::runtime_error("cannot load Data/" + file + ": no engine, so no data folder");
    const auto path = engine::Engine::current().config().dataPath / "Resources" / "Data" / (file + ".bytes");
    try {
        return ByteBuf(engine::PosixFileSystem().readAtMost(path, kMaxTableFileBytes));
    } catch (const engine::FileSystemError &e) {
        if (e.error() == engine::FileError::NotFound)
            throw std::runtime_error("missing built-in resource Data/" + file + " (" + path.string() + ")");
        throw std::runtime_error("unreadable built-in resource Data/" + file + ": " + e.what());
    }
}

void TableManager::SetLoader(::cfg::Tables::Loader loader) {
    Loader() = std::move(loader);
}

void TableManager::Unload() {
    built_ = nullptr;
    TheOwner().tables.reset();
}

} // namespace cfg
