#pragma once
// A slot showing one gift-pack banner: the first available pack of its high-priority list, else one of its
// available low-priority packs at random; it looks again when packs change or the player levels up.
#include "engine/scene/Component.h"
#include "game/framework/events/Event.h"

#include <vector>

namespace engine {
class RectTransform;
namespace data {
template <class T> class Describe;
}
} // namespace engine

namespace AppLogic {

class GoodsUIContainerBase;
class GoodsUIContainerModel;

class CommonPackGroup final : public engine::Behaviour {
public:
    bool IsHideWhenEmpty = false;
    bool isShowHighPriorityPackIdList_UnLocked = false;
    engine::Ref<engine::RectTransform> _rectPackContent, _rectPackEmpty;
    std::vector<int> _highPriorityPackIdList, _lowPriorityPackIdList;

    void onEnable() override;
    void onDisable() override;
    void RefreshData();
    // The goods shown now, 0 for none.
    int ShownGoodsId() const { return _shownGoodsId; }
    GoodsUIContainerBase *Banner() const { return _goodsUIContainer; }
    static void describe(engine::data::Describe<CommonPackGroup> &d);

private:
    void ShowBanner(const GoodsUIContainerModel &model);
    std::vector<GoodsUIContainerModel *> _highPriorityPackLModelList, _lowPriorityPackModelList;
    GoodsUIContainerBase *_goodsUIContainer = nullptr;
    int _shownGoodsId = 0;
    Nerith::Framework::SubscriptionToken _extPackContainerUpdateToken, _globalPlayerLevelChangeEventToken;
};

} // namespace AppLogic
