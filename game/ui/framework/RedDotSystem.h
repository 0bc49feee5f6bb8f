#pragma once
// The red-dot tree: badges addressed by dot-separated paths under "Root". Leaves are set by features;
// inner nodes count the sum of their leaves. Memory only: features recompute their leaves after a restart.
#include "engine/core/Delegate.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Hearthold {

class RedDotNode {
public:
    using Callback = engine::Delegate<void(RedDotNode&)>;

    std::string RdName;
    int RdCount = 0;
    RedDotNode* parent = nullptr;
    std::map<std::string, std::unique_ptr<RedDotNode>> rdChildrenDic;

    void SetRedDotCount(int count);
    void CheckRedDotCount();
    void NotifyRedDotCountChange();

    void AddOnCountChange(Callback cb) { onCountChange_.push_back(std::move(cb)); }
    void RemoveOnCountChange(const Callback& cb);

private:
    std::vector<Callback> onCountChange_;
};

class RedDotSystem {
public:
    static const std::vector<std::string>& RedDotTreeList();
    // One per run; made by the scene root at start-up.
    static RedDotSystem* Instance();

    RedDotSystem();
    ~RedDotSystem();

    void Init();
    void Set(const std::string& nodePath, int rdCount);
    int GetRedDotCount(const std::string& nodePath) const;
    void AddRedDotNodeCallBack(const std::string& nodePath, RedDotNode::Callback callBack);
    void RemoveRedDotNodeCallBack(const std::string& nodePath, const RedDotNode::Callback& callBack);

    RedDotNode* RootNode() { return _mRootNode.get(); }

private:
    RedDotNode* find(const std::string& nodePath) const;

    std::map<std::string, RedDotNode*> _dicRedDotNode;
    std::unique_ptr<RedDotNode> _mRootNode;
};

} // namespace Hearthold
