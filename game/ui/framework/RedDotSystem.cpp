/*
 * Keeps a tree of counters, built from a fixed list of dotted paths, in which an inner count is
 * the sum of its direct children. Init must run before a path can be found: it fills the map from
 * full path to node that Set, GetRedDotCount and the callback methods go through. A new leaf count
 * climbs the parent pointers to the root, firing callbacks on the way. The child maps own the
 * nodes; the path map and the parent links are plain pointers into that tree.
 */
#include "game/ui/framework/RedDotSystem.h"

#include "engine/core/Log.h"

#include <algorithm>
#include <sstream>

namespace Hearthold {
namespace {
RedDotSystem* g_instance = nullptr;
const char* kRootName = "Root";
} // namespace

// Only a node without children takes a count, since an inner count is derived from below.
// Callbacks fire even when the count is unchanged, and they run before the parent is summed, so a
// callback that reads an ancestor still sees the old total.
void RedDotNode::SetRedDotCount(int count) {
    if (!rdChildrenDic.empty()) {
        engine::logError("不可直接设定根节点的红点数");
        return;
    }
    RdCount = count;
    NotifyRedDotCountChange();
    if (parent) parent->CheckRedDotCount();
}

// Direct children are enough, as their counts already include what lies below them. With Room at 2
// and Special at 1, Level1 becomes 3. The climb goes on even where the sum did not change, but
// callbacks there stay silent.
void RedDotNode::CheckRedDotCount() {
    int sum = 0;
    for (auto& [name, child] : rdChildrenDic) sum += child->RdCount;
    if (sum != RdCount) {
        RdCount = sum;
        NotifyRedDotCountChange();
    }
    if (parent) parent->CheckRedDotCount();
}

void RedDotNode::NotifyRedDotCountChange() {
    // A callback may unsubscribe itself: walk a copy.
    auto callbacks = onCountChange_;
    for (auto& cb : callbacks) cb(*this);
}

// Drops the first equal entry, so a callback added twice needs two removals.
void RedDotNode::RemoveOnCountChange(const Callback& cb) {
    auto it = std::find(onCountChange_.begin(), onCountChange_.end(), cb);
    if (it != onCountChange_.end()) onCountChange_.erase(it);
}

const std::vector<std::string>& RedDotSystem::RedDotTreeList() {
    static const std::vector<std::string> paths = [] {
        std::vector<std::string> p = {"Root", "Root.Main", "Root.Main.GameManagerEntry",
                                      "Root.Main.GameManagerEntry.Build"};
        for (int level = 1; level <= 4; ++level) {
            std::string base = "Root.Main.GameManagerEntry.Build.Level" + std::to_string(level);
            p.push_back(base);
            for (const char* kind : {".Room", ".NonRoom", ".Manager", ".Special"}) p.push_back(base + kind);
        }
        for (const char* group : {"Tenant", "Pet"}) {
            p.push_back(std::string("Root.Main.GameManagerEntry.") + group);
            for (int level = 1; level <= 4; ++level)
                p.push_back(std::string("Root.Main.GameManagerEntry.") + group + ".Level" + std::to_string(level));
        }
        for (const char* tail : {"Root.Main.PhoneEntry", "Root.Main.PhoneEntry.CardCollection",
                                 "Root.Main.PhoneEntry.CardCollection.CardPack", "Root.TurntableEntry",
                                 "Root.FirstDayChallengeEntry", "Root.Main.ZevedizAdozEntry", "Root.Main.PigBankEntry"})
            p.push_back(tail);
        return p;
    }();
    return paths;
}

RedDotSystem* RedDotSystem::Instance() { return g_instance; }

RedDotSystem::RedDotSystem() { g_instance = this; }

// Leaves the pointer alone if a later instance has taken it over.
RedDotSystem::~RedDotSystem() {
    if (g_instance == this) g_instance = nullptr;
}

void RedDotSystem::Init() {
    // Cleared first because its pointers lead into the tree that the next line replaces. A
    // repeated Init also drops the old nodes' counts and callbacks.
    _dicRedDotNode.clear();
    _mRootNode = std::make_unique<RedDotNode>();
    _mRootNode->RdName = kRootName;
    for (const auto& path : RedDotTreeList()) {
        std::vector<std::string> segments;
        std::stringstream ss(path);
        for (std::string seg; std::getline(ss, seg, '.');) segments.push_back(seg);
        if (segments.empty() || segments[0] != _mRootNode->RdName) {
            engine::logError("根节点必须为Root，检查 " + (segments.empty() ? std::string() : segments[0]));
            continue;
        }
        // The bare root gets no map entry; it is reached through RootNode.
        if (segments.size() == 1) continue;
        RedDotNode* node = _mRootNode.get();
        for (std::size_t i = 1; i < segments.size(); ++i) {
            // Paths with a common prefix share nodes: a child is created on first use and found
            // again afterwards.
            auto& child = node->rdChildrenDic[segments[i]];
            if (!child) child = std::make_unique<RedDotNode>();
            child->RdName = segments[i];
            child->parent = node;
            node = child.get();
        }
        _dicRedDotNode.emplace(path, node);   // the first registration stays
    }
}

RedDotNode* RedDotSystem::find(const std::string& nodePath) const {
    auto it = _dicRedDotNode.find(nodePath);
    if (it == _dicRedDotNode.end()) {
        engine::logError("Get Wrong Node! nodePath is " + nodePath);
        return nullptr;
    }
    return it->second;
}

void RedDotSystem::Set(const std::string& nodePath, int rdCount) {
    if (auto* node = find(nodePath)) node->SetRedDotCount(std::max(0, rdCount));
}

int RedDotSystem::GetRedDotCount(const std::string& nodePath) const {
    auto* node = find(nodePath);
    return node ? node->RdCount : 0;
}

void RedDotSystem::AddRedDotNodeCallBack(const std::string& nodePath, RedDotNode::Callback callBack) {
    if (auto* node = find(nodePath)) node->AddOnCountChange(std::move(callBack));
}

void RedDotSystem::RemoveRedDotNodeCallBack(const std::string& nodePath, const RedDotNode::Callback& callBack) {
    if (auto* node = find(nodePath)) node->RemoveOnCountChange(callBack);
}

} // namespace Hearthold
